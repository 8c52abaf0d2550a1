// The demo company's masters are stored through the masters' own stores:
// a demo customer, supplier, staff member and warehouse carry the same rows
// (links, totals, ids, defaults, operation log) as one the administrator
// enters on the master screen with F4; the goods carry their opening stock
// where the company keeps it; a store that is refused names the master.
#include "app/FreshDemoCompany.h"
#include "app/DemoCompany.h"
#include "app/QBDemoMasters.h"

#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "inventory/QBRCSOKO.h"
#include "masters/QBRCSIIRE.h"
#include "masters/QBRCTANT.h"
#include "masters/QBRCTOKU.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct DemoMasterKeys : WidgetFixture {
    using WidgetFixture::Process;
};

class DemoMasters : public FreshDemoCompany {
protected:

    // Runs Screen's Execute as the menu does; User acts once it is active.
    template <class S, class... A>
    void RunScreen(S& Screen, const std::function<void()>& User, A&&... Args)
    {
        QTimer::singleShot(0, [&Screen, User] {
            EXPECT_TRUE(WaitForWindowActive(&Screen));
            User();
            DemoMasterKeys::Process();
            if (Screen.isVisible())
                Screen.Close();
        });
        Screen.Execute(std::forward<A>(Args)...);
    }

    // A new partner on its master screen, opened from the menu: Fill's
    // values into the record shown, then F4.
    template <class S, class R>
    void EnterPartner(const std::function<void(R&)>& Fill)
    {
        S screen;
        int code = 0;
        RunScreen(screen, [&screen, &Fill] {
            R r;
            screen.GetRec(r);
            Fill(r);
            screen.SetRec(r);
            screen.ShowCurrentPage();
            screen.btnF4Click();
        }, true, code);
    }

    // Each row of Table for Key = Code, as column=value texts, leaving out
    // the columns that differ between two masters by nature.
    QStringList Rows(const QString& Table, const QString& Key, int Code, const QStringList& Own)
    {
        TFDConnection db;
        db.Params->SetDatabase(FPath);
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        QSqlQuery q(db.SqlDatabase());
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = :C").arg(Table, Key));
        q.bindValue(0, Code);
        EXPECT_TRUE(q.exec()) << Table.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString name = q.record().fieldName(i);
                if (name != Key && !Own.contains(name))
                    cols << name + QLatin1Char('=') + q.value(i).toString();
            }
            out << cols.join(QLatin1Char(' '));
        }
        out.sort();
        return out;
    }
    int Int(const QString& Sql, const QVariantList& Params = {})
    {
        TFDConnection db;
        db.Params->SetDatabase(FPath);
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        return db.ExecSQLScalar(Sql, Params).toInt();
    }
};

// The demo's customer 1 and supplier 1 against a customer 4 and supplier 3
// entered with the same values on their screens by the administrator.
TEST_F(DemoMasters, PartnersCarryTheRowsOfAPartnerEnteredOnTheScreen)
{
    {
        TDemoSession session(FPath, QString(), 20250710);
        ASSERT_EQ(session.Error(), QString());
        EnterPartner<TFMQBRCTOKU, TLK_TokuRec>([](TLK_TokuRec& r) {
            r.CSTM_Rec.QB_TOKU_CD = 4;
            StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("四商事"));
            r.CSTM_Rec.RCV_CLOSE1 = 20;
            r.CSTM_Rec.RCV_SIGHT1 = 1;
            r.CSTM_Rec.RCV_DAY1 = 99;
            r.CSTM_Rec.IS_USE_KAKE = 1;
            r.CSTM_Rec.IS_USE_GENKIN = 1;
        });
        EnterPartner<TFMQBRCSIIRE, TLK_SiireRec>([](TLK_SiireRec& r) {
            r.CSTM_Rec.QB_SIIRE_CD = 3;
            StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("三商店"));
            r.CSTM_Rec.PAY_CLOSE = 99;
            r.CSTM_Rec.PAY_SIGHT = 1;
            r.CSTM_Rec.PAY_DAY = 99;
            // As the demo's banking has it: paid on the next business day.
            r.CSTM_Rec.KND_PAY_HOLIDAY = 2;
            r.CSTM_Rec.IS_USE_KAKE = 1;
            r.CSTM_Rec.IS_USE_GENKIN = 1;
        });
        EXPECT_TRUE(session.Messages().filter(QStringLiteral("登録されて")).isEmpty()) << session.Messages().join('|').toStdString();
    }
    const QStringList own{QStringLiteral("TOKU_ID"), QStringLiteral("SIIRE_ID"), QStringLiteral("CSTM_NM"),
                          QStringLiteral("CSTM_KANA"), QStringLiteral("DSP_ORDER"), QStringLiteral("BIL_CSTM_CD")};
    ASSERT_EQ(Rows(QStringLiteral("QB_TOKUMSTR"), QStringLiteral("CSTM_CD"), 4, own).size(), 1) << "the screen stored it";
    ASSERT_EQ(Rows(QStringLiteral("QB_SIREMSTR"), QStringLiteral("CSTM_CD"), 3, own).size(), 1);
    for (const char* t : {"QB_TOKUMSTR", "QB_TOKULINK", "QB_TOKUAMNT"})
        EXPECT_EQ(Rows(QLatin1String(t), QStringLiteral("CSTM_CD"), 1, own),
                  Rows(QLatin1String(t), QStringLiteral("CSTM_CD"), 4, own))
            << t;
    for (const char* t : {"QB_SIREMSTR", "QB_SIRELINK", "QB_SIREAMNT"})
        EXPECT_EQ(Rows(QLatin1String(t), QStringLiteral("CSTM_CD"), 1, own),
                  Rows(QLatin1String(t), QStringLiteral("CSTM_CD"), 3, own))
            << t;
    EXPECT_FALSE(Rows(QStringLiteral("QB_TOKUAMNT"), QStringLiteral("CSTM_CD"), 1, own).isEmpty());
    // The ids are counted as for any new partner, and each store is logged
    // under the administrator.
    EXPECT_EQ(Int(QStringLiteral("SELECT TOKU_ID FROM QB_TOKUMSTR WHERE CSTM_CD = 4")), 4);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 4);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE USER_ID = 'ADMIN' AND KND_PROC = 7 "
                                 "AND LOG_OTLN = :N"),
                  {QStringLiteral("得意先")}),
              4);
}

// The demo's staff member 1 and warehouse 1 against ones entered on their
// screens: the same link, total and log rows.
TEST_F(DemoMasters, StaffAndWarehouseCarryTheRowsOfOnesEnteredOnTheScreen)
{
    {
        TDemoSession session(FPath, QString(), 20250710);
        ASSERT_EQ(session.Error(), QString());
        TFMQBRCTANT tant;
        int code = -1;
        RunScreen(tant, [&tant] {
            tant.edtCode->SetText(QStringLiteral("7"));
            tant.edtName->SetText(QStringLiteral("七 担当"));
            tant.Store();
        }, false, code);
        TFMQBRCSOKO soko;
        RunScreen(soko, [&soko] {
            soko.EntryMode(0);
            soko.edtSoko_CD->SetText(QStringLiteral("7"));
            soko.edtSoko_NM->SetText(QStringLiteral("第二倉庫"));
            soko.Store();
        });
    }
    const QStringList own{QStringLiteral("TANTO_ID"), QStringLiteral("TANTO_NM"), QStringLiteral("SOKO_NM")};
    ASSERT_EQ(Rows(QStringLiteral("QB_TANTMSTR"), QStringLiteral("TANTO_CD"), 7, own).size(), 1) << "the screen stored it";
    ASSERT_EQ(Rows(QStringLiteral("QB_SOKOMSTR"), QStringLiteral("SOKO_CD"), 7, own).size(), 1);
    for (const char* t : {"QB_TANTMSTR", "QB_TANTLINK"})
        EXPECT_EQ(Rows(QLatin1String(t), QStringLiteral("TANTO_CD"), 1, own),
                  Rows(QLatin1String(t), QStringLiteral("TANTO_CD"), 7, own))
            << t;
    EXPECT_EQ(Rows(QStringLiteral("QB_SOKOMSTR"), QStringLiteral("SOKO_CD"), 1, own),
              Rows(QStringLiteral("QB_SOKOMSTR"), QStringLiteral("SOKO_CD"), 7, own));
    // A warehouse added after the goods gets their rows, as the demo's
    // goods got theirs from the goods store.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(DISTINCT GOODS_SEQ) FROM QB_SOKOAMNT WHERE SOKO_CD = 7")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TANTO_ID FROM QB_CTRLINFO")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE USER_ID = 'ADMIN' AND LOG_OTLN = :N"),
                  {QStringLiteral("担当者")}),
              3);
}

// The goods: stored with their group's links, prices with and without
// tax, their opening stock in the collecting warehouse (the demo keeps no
// stock per warehouse) valued at the purchase price in every open month.
TEST_F(DemoMasters, GoodsCarryTheirStockTotalsAndLinks)
{
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR WHERE GOODS_GR = 1 AND UR_KOMI_PRC1 > UR_NUKI_PRC1")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_CD = '1'")), 5000000);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSAMNT A JOIN QB_GODSMSTR G ON G.GOODS_SEQ = A.GOODS_SEQ "
                                 "WHERE G.GOODS_CD = '1' AND A.PROC_YM = 202507 AND A.SI_LAST_PRC_NUKI = 700000")),
              1);
    EXPECT_EQ(Int(QStringLiteral("SELECT A.STOCK_SU FROM QB_SOKOAMNT A JOIN QB_GODSMSTR G ON G.GOODS_SEQ = A.GOODS_SEQ "
                                 "WHERE G.GOODS_CD = '1' AND A.PROC_YM = 202507 AND A.SOKO_CD = 999999")),
              5000000);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK L JOIN QB_GODSMSTR G ON G.GOODS_SEQ = L.GOODS_SEQ "
                                 "WHERE L.LINK_CD = -1")),
              3);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GDGRLINK WHERE GOODS_GR = 1 AND LINK_CD = -1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE USER_ID = 'ADMIN' AND LOG_OTLN = :N"),
                  {QStringLiteral("商品")}),
              3);
}

// The demo company uses firm banking: supplier 1 is paid by transfer to
// its account at the demo bank's second branch from the company's main
// account, on the next business day when its payment day is none.
TEST_F(DemoMasters, TheFirstSupplierCanBePaidByTransfer)
{
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_USE_FIRM_BANKING FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_PAY_HOLIDAY FROM QB_SIREMSTR WHERE CSTM_CD = 1")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_PAY1 * 10 + KND_PAY2 FROM QB_SIREMSTR WHERE CSTM_CD = 1")), 22);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA K JOIN QB_BANKBROF B ON B.BANK_CD = K.BANK_CD AND "
                                 "B.BANK_BO_CD = K.BANK_BO_CD JOIN QB_BANKMSTR M ON M.BANK_SEQ = K.JISYA_BANK_SEQ WHERE "
                                 "K.IS_TOKUISAKI = 0 AND K.CSTM_CD = 1 AND K.KOUZA_ID = 1 AND K.BANK_BO_CD = 200 AND "
                                 "K.KOUZA_KANA <> '' AND B.BANK_BO_KANA <> '' AND M.IS_MAIN_KOUZA = 1")),
              1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA")), 1);
}

// Without the administrator's update right for a master the demo stores
// nothing and says which master it could not store.
TEST_F(DemoMasters, ARefusedStoreNamesTheMaster)
{
    const int staff = Int(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR"));
    TDemoSession session(FPath, QString(), 20250710);
    ASSERT_EQ(session.Error(), QString());
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    const QString why = StoreDemoMasters(&session.Messages());
    EXPECT_TRUE(why.contains(QStringLiteral("担当者"))) << why.toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TANTMSTR")), staff);
}

} // namespace
