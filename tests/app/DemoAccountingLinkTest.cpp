// The demo company's journal link: switched on from its first open month
// through the settings' store, every trade kind of sales, purchases,
// receipts and payments with both of its accounts among the account items,
// and a credit sale stored through the slip model made into the newest
// generation's journal line, byte for byte.
#include "app/FreshDemoCompany.h"
#include "app/DemoCompany.h"
#include "app/QBDemoMasters.h"

#include "core/TDM_CTRLINFO.h"
#include "links/QBSTKWSLIP.h"
#include "masters/QBSlipRecords.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "shell/QBDialogs.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/TDM_001.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DemoAccountingLink : public FreshDemoCompany {
protected:
    TFDConnection* Conn() const { return FDManager()->FindConnection(DMConnectionName()); }
    QVariant Scalar(const QString& Sql, const QVariantList& P = {}) const { return Conn()->ExecSQLScalar(Sql, P); }
};

TEST_F(DemoAccountingLink, TheLinkIsOnAndEveryTradeKindNamesItsAccounts)
{
    TDemoSession session(FPath, QString(), 20250710);
    ASSERT_TRUE(session.Error().isEmpty()) << session.Error().toStdString();
    // from the first open month, over a folder or a medium, to the newest
    // generation, stored with its operation log
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RENDO_START_YMD || ',' || KND_RENDO || ',' || KND_RENDO_SYSTEM FROM QB_CTRLINFO"))
                  .toString(),
              QStringLiteral("20250701,2,4"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT URK_ITEM_CD || ',' || KAK_ITEM_CD FROM QB_CTRLINFO")).toString(),
              QStringLiteral("1122,2112"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND T WHERE T.KND_SEL_TRADE IN (1, 2, 4, 5, 6, 8) AND ("
                                    "NOT EXISTS (SELECT 1 FROM QB_ITEMMSTR I WHERE I.REAL_CD = T.DC_REAL_CD) OR "
                                    "NOT EXISTS (SELECT 1 FROM QB_ITEMMSTR I WHERE I.REAL_CD = T.CC_REAL_CD))"))
                  .toInt(),
              0);

    // The accounts a line takes from its trade kind, as the slip screens
    // give them: a sale debits the cash or the receivable and credits the
    // sales, a receipt credits the receivable, purchases and payments the
    // other way round.
    const struct {
        int SelKind, TradeType;
        int Dc;
        const char* DcNm;
        int Cc;
        const char* CcNm;
    } cases[] = {
        {1, 101, 1111, "現金", 4111, "売上高"},     {2, 201, 1122, "売掛金", 4111, "売上高"},
        {2, 290, 1122, "売掛金", 2191, "仮受消費税"}, {4, 401, 1111, "現金", 1122, "売掛金"},
        {4, 402, 1112, "普通預金", 1122, "売掛金"}, {5, 501, 5111, "仕入高", 1111, "現金"},
        {6, 601, 5111, "仕入高", 2112, "買掛金"},   {6, 690, 1191, "仮払消費税", 2112, "買掛金"},
        {8, 801, 2112, "買掛金", 1111, "現金"},     {8, 810, 2112, "買掛金", 2111, "支払手形"},
    };
    std::unique_ptr<TDMQBPRMSLIP> model(new TDMQBPRMSLIP(nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TradeType);
        const int seq = Scalar(QStringLiteral("SELECT FIRST 1 TRADE_SEQ FROM QB_TRADKIND WHERE KND_SEL_TRADE = :K AND TRADE_TYPE = :T"),
                               {c.SelKind, c.TradeType})
                            .toInt();
        ASSERT_GT(seq, 0);
        TMeisai_Rec line{};
        model->SetInfo_Trade(seq, 1, line);
        EXPECT_EQ(line.DC_ITEM_CD, c.Dc);
        EXPECT_EQ(QBFixedText(line.DC_ITEM_NM), QString::fromUtf8(c.DcNm));
        EXPECT_EQ(line.CC_ITEM_CD, c.Cc);
        EXPECT_EQ(QBFixedText(line.CC_ITEM_NM), QString::fromUtf8(c.CcNm));
    }
}

TEST_F(DemoAccountingLink, ACreditSaleBecomesItsJournalLine)
{
    TDemoSession session(FPath, QString(), 20250710);
    ASSERT_TRUE(session.Error().isEmpty()) << session.Error().toStdString();
    // Customer 1 buys two of goods 1 at 1,000 on credit, the line's trade
    // kind and accounts as the slip screen gives them.
    std::unique_ptr<TDMQBPRMSLIP> model(new TDMQBPRMSLIP(nullptr));
    const int seq = Scalar(QStringLiteral("SELECT FIRST 1 TRADE_SEQ FROM QB_TRADKIND WHERE KND_SEL_TRADE = 2 AND TRADE_TYPE = 201"))
                        .toInt();
    const int goods = Scalar(QStringLiteral("SELECT FIRST 1 GOODS_SEQ FROM QB_GODSMSTR ORDER BY GOODS_SEQ")).toInt();
    TSlip_Rec s{};
    s.KND_DENPYO_INP = 2;
    s.CSTM_CD = s.BIL_CSTM_CD = 1;
    s.TRD_YMD = 20250710;
    s.KND_MEISAI_INP = 1;
    s.TANTO_CD = 999999;
    s.CLSS_CD = 999;
    s.CSTM_CAT = 999;
    s.RCV_PAY_YOTEI_YMD = 20250831;
    model->SetInfo_Toku(1, s, true, false);
    model->AddSlipRec(s);
    s = model->GetSlipRec(0);
    TMeisai_Rec l{};
    l.TRADE_SEQ = seq;
    l.TRADE_TYPE = 201;
    l.GOODS_SEQ = goods;
    l.GOODS_GR = 999;
    l.KND_CMTX_SHIFT = 1;
    l.CMTX_RIT = Currency(10);
    l.QB_WTAX = 1;
    l.TRD_SU = Currency(2);
    l.TRD_PRC1 = Currency(1000);
    l.TRD_GAK = Currency(2000);
    l.CMTX_GAK = Currency(200);
    model->SetInfo_Trade(seq, 1, l);
    MeisaiList_Add(s.Meisai_List, l);
    s.TRD_GAK = Currency(2200);
    model->UpdateSlipRec(0, s);
    ASSERT_TRUE(model->Call_SlipRN());

    // The journal pair of the newest generation, into a folder of the test.
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    auto oldSave = QBDialogHooks().SaveFile;
    QBDialogHooks().SaveFile = [&target](TQBSaveFileRequest& R) {
        R.FileName = target.filePath(QStringLiteral("DEMO.slp"));
        return true;
    };
    {
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20250731));
        ASSERT_TRUE(dm.MakeShiwakeFileKW4(20250731));
    }
    QBDialogHooks().SaveFile = oldSave;

    // The stored goods line, as journal making reads it.
    QStringList stored;
    {
        TFDConnection* c = Conn();
        const QString id = c->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_URDENPYO")).toString();
        for (const char* col : {"TRIM(WTAX)", "KIND", "CAST(KW_TRD_GAK AS BIGINT)", "CAST(KW_CMTX_GAK AS BIGINT)", "CMTX_RIT"})
            stored << c->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_URMEISAI WHERE DENPYO_ID = :I AND TRADE_TYPE = 201")
                                           .arg(QString::fromLatin1(col)),
                                       {id})
                          .toString();
        EXPECT_EQ(c->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 2) << "passed on";
    }
    // company, "51", the entry's position, date, "0", "", tax category (two
    // characters), business category, debit account and sub-code, credit account and
    // sub-code, "", "", amount, tax, "0", rate, partner code (not carried),
    // partner name, "0" three times, description, "", "0", "0", department
    // (none), departments, department tax, "0", journal number, the
    // purchase side's due date (0), the sales side's due date
    const QStringList fields = {QString::number(TLK_EXEINFO.CompanyCd),
                                QStringLiteral("51"),
                                QStringLiteral("1"),
                                QStringLiteral("20250710"),
                                QStringLiteral("0"),
                                QString(),
                                QStringLiteral("%1").arg(stored[0], -2),
                                stored[1],
                                QStringLiteral("1122"),
                                QStringLiteral("   "),
                                QStringLiteral("4111"),
                                QStringLiteral("   "),
                                QString(),
                                QString(),
                                stored[2],
                                stored[3],
                                QStringLiteral("0"),
                                stored[4],
                                QString(),
                                QStringLiteral("株式会社青空商事"),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QString(),
                                QString(),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QString(),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QStringLiteral("0"),
                                QStringLiteral("1"),
                                QStringLiteral("0"),
                                QStringLiteral("20250831")};
    QFile slp(target.filePath(QStringLiteral("DEMO.slp")));
    ASSERT_TRUE(slp.open(QIODevice::ReadOnly));
    const QByteArray bytes = slp.readAll();
    const QByteArray first = bytes.left(bytes.indexOf("\r\n") + 2);
    EXPECT_EQ(first, StringToAnsi(fields.join(QLatin1Char('\t')) + QStringLiteral("\t\r\n")))
        << AnsiToString(bytes).toStdString();
}

} // namespace
