#include "app/DemoCompany.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DemoCompany, CreatedOnceWithARegistryEntryAndADatabaseOfTheCurrentSchema)
{
    QFile::remove(CompanyRegistryFile());
    ASSERT_EQ(EnsureDemoCompany(), QString());
    TDemoCompanyEntry e;
    ASSERT_TRUE(ReadCompanyEntry(QStringLiteral("001"), e));
    EXPECT_EQ(e.Name, QStringLiteral("デモ会社"));
    EXPECT_TRUE(e.IsDemo);
    ASSERT_TRUE(QFile::exists(e.DbPath()));
    EXPECT_FALSE(ReadCompanyEntry(QStringLiteral("002"), e));

    // A second run keeps the database it made (same file, not recreated).
    ASSERT_TRUE(ReadCompanyEntry(QStringLiteral("001"), e));
    const auto created = QFileInfo(e.DbPath()).birthTime();
    ASSERT_EQ(EnsureDemoCompany(), QString());
    EXPECT_EQ(QFileInfo(e.DbPath()).birthTime(), created);

    TFDConnection db;
    db.Params->SetDatabase(e.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    EXPECT_EQ(SchemaVersionOf(&db), QB_SCHEMA_VERSION);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
}

#include "core/TDM_MOSINFO.h"
#include "app/FreshDemoCompany.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

// The demo company opens on the month of the day it was made, with all 84
// month rows and the tax rates in force.
TEST(DemoCompany, HasItsMonthsAndTaxRates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DEMO.FDB"));
    CreateCompanyDatabase(path);
    FillDemoCompany(path, QDate(2025, 7, 10));

    TFDConnection db;
    db.SetConnectionName(QStringLiteral("DB_QB2"));
    db.Params->SetDatabase(path);
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT NEW_CMTX_RIT1 FROM QB_CTRLINFO WHERE REC_NO = 1")).toInt(), 1000);
    auto mos = std::make_unique<TDM_MOSINFO>(nullptr);
    mos->Refresh();
    EXPECT_EQ(mos->AsInteger(60, "PROC_YM"), 202507);
    EXPECT_EQ(mos->AsInteger(59, "ED_YMD"), 20250630);
    EXPECT_EQ(mos->KessanTuki(), 3);
    EXPECT_EQ(mos->DateToProcIdx(20250710), 60);
}

// Purchase slips can be entered in the demo company: it has the trade kinds
// of cash and credit purchases.
TEST(DemoCompany, HasThePurchaseTradeKinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 5")).toInt(), 3);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 6 AND TRADE_NO > 0")).toInt(), 4);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT TRADE_TYPE FROM QB_TRADKIND WHERE KND_SEL_TRADE = 6 AND TRADE_NO = 0")).toInt(), 690);
    // A cash receipt finds its trade kind (class 1, number 0), credited to
    // the customer; sales are debited.
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT TRADE_TYPE FROM QB_TRADKIND WHERE KND_SEL_TRADE = 4 AND KND_TRADE = 1 "
                                              "AND TRADE_NO = 0 AND KND_DC = 0")).toInt(), 401);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT KND_DC FROM QB_TRADKIND WHERE TRADE_TYPE = 201 AND KND_SEL_TRADE = 2")).toInt(), 1);
}

// The demo company's delivery-note styles name their issuer from the
// start, since a style's own-company block prints as it stands.
TEST(DemoCompany, DeliveryNoteStylesNameTheIssuer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    EXPECT_GT(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE")).toInt(), 0);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE JISYA_NM1 <> 'デモ会社'")).toInt(), 0);
}

// The demo company's invoice styles name their issuer and head the ruled
// form's columns from the start, since an invoice prints them as its style
// has them.
TEST(DemoCompany, InvoiceStylesNameTheIssuerAndHeadTheColumns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    EXPECT_GT(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE BIL_SEQ >= 0")).toInt(), 1);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE JISYA_NM1 IS DISTINCT FROM 'デモ会社' "
                                              "OR DLV_YMD_TITLE IS DISTINCT FROM '日付' OR GOODS_NM_TITLE IS DISTINCT "
                                              "FROM '品名' OR MEISAI_OKAIAGE_TITLE IS DISTINCT FROM '御買上額'"))
                  .toInt(),
              0);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE S WHERE S.JISYA_ADDRESS1 IS DISTINCT FROM "
                                              "(SELECT COALESCE(ADDRESS1, '') FROM QB_CTRLINFO WHERE REC_NO = 1)"))
                  .toInt(),
              0);
}

// A new demo company has masters to enter a slip with at once: sales trade
// kinds, customers with closing days, suppliers, staff, a warehouse and
// goods with prices and stock, each visible to the group of all, and the
// month rows the posting adds to.
TEST(DemoCompany, StartsWithMastersForASlip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    auto count = [&db](const char* Sql) { return db.ExecSQLScalar(QString::fromUtf8(Sql)).toInt(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 2 AND KND_TRADE = 1 AND TRADE_NO > 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 1 AND KND_TRADE = 1"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE BIL_DAY1 > 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB_TOKUMSTR T WHERE NOT EXISTS "
                    "(SELECT 1 FROM QB_TOKULINK L WHERE L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = -1)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB_GODSMSTR G WHERE NOT EXISTS "
                    "(SELECT 1 FROM QB_GODSLINK L WHERE L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = -1)"),
              0);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_SIREMSTR"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_TANTMSTR"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_GODSMSTR WHERE UR_NUKI_PRC1 > 0 AND IS_STOCK_SU = 1"), 2);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE PROC_YM = 202507 AND STOCK_SU > 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB_TOKUAMNT WHERE PROC_YM = 202507"), count("SELECT COUNT(*) FROM QB_TOKUMSTR"));
}

// The demo company uses the masters a company may choose (staff,
// departments, customer categories, goods groups), each with a few rows,
// so that their menu entries are offered; the standalone edition keeps no
// stock by warehouse.
TEST(DemoCompany, UsesTheOptionalMastersWithAFewRowsEach)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    auto count = [&db](const char* Sql) { return db.ExecSQLScalar(QString::fromUtf8(Sql)).toInt(); };
    for (const char* c : {"IS_USE_TANTO", "IS_USE_CLSS", "IS_USE_CAT", "IS_USE_GR"})
        EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CTRLINFO WHERE REC_NO = 1").arg(QLatin1String(c))).toInt(), 1)
            << c;
    EXPECT_EQ(count("SELECT IS_SOKO_STOCK FROM QB_CTRLINFO WHERE REC_NO = 1"), 0);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_TANTMSTR"), 2);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD < 999"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_CATEMSTR WHERE CSTM_CAT < 999"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR < 999"), 3);
}

#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "platform/win/SysInfo.h"

#include <QDir>

// The demo company offers the trade import (I7_2) with a folder of this
// computer for the files, below the user's data folder and made by the
// set-up; the kinds read are for the user to tick.
TEST(DemoCompany, ReadsTradeFilesFromAFolderOfThisComputer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFDConnection db;
    OpenNewDemoCompany(dir, db);
    auto ctrl = [&db](const char* Column) {
        return db.ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CTRLINFO WHERE REC_NO = 1").arg(QLatin1String(Column))).toInt();
    };
    EXPECT_EQ(ctrl("IS_IMPORT_TRD_CSV"), 1);
    for (const char* c : {"IS_IMPORT_CSV_UR", "IS_IMPORT_CSV_SI", "IS_IMPORT_CSV_RCV", "IS_IMPORT_CSV_PAY"})
        EXPECT_EQ(ctrl(c), 0) << c;
    const QString folder = db.ExecSQLScalar(QStringLiteral("SELECT IMPORT_TRD_CSV_PATH FROM QB_PCINFO WHERE COMPUTER_NM = :C"),
                                            {GetComputerName().left(15)})
                               .toString();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(IsDrivePath(folder)) << folder.toStdString();
    const QString local = ToLocalPath(folder);
    EXPECT_EQ(QDir::cleanPath(local), QDir::cleanPath(UserDataFolder() + QStringLiteral("/取引データ")));
    EXPECT_TRUE(QDir(local).exists());
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = :N"),
                               {QStringLiteral("取引データの読み込み詳細設定")})
                  .toInt(),
              1);
}
