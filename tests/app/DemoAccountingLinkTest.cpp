// The demo company's journal link: switched on from its first open month
// through the settings' store, every trade kind of sales, purchases,
// receipts and payments with both of its accounts among the account items,
// a credit sale stored through the slip model made into the newest
// generation's journal line, byte for byte, and sales and purchases with
// their returns and discounts reaching the journal file with the totals
// this system keeps for them.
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
#include <map>
#include <memory>

namespace {

class DemoAccountingLink : public FreshDemoCompany {
protected:
    TFDConnection* Conn() const { return FDManager()->FindConnection(DMConnectionName()); }
    QVariant Scalar(const QString& Sql, const QVariantList& P = {}) const { return Conn()->ExecSQLScalar(Sql, P); }
    qint64 Amount(const QString& Sql, const QVariantList& P = {}) const { return qint64(Scalar(Sql, P).toDouble()); }

    struct TLine {
        int TradeType;
        qint64 Qty; // goods 1 in this quantity; 0: an amount line without goods
        qint64 Gak, Zei;
    };
    // One credit sale (Inp 2, customer 1) or credit purchase (6, supplier 1)
    // of 10 July 2025 with the line given, its trade kind and accounts as
    // the slip screens give them, stored through the slip model.
    bool Post(int Inp, const TLine& Line) const
    {
        std::unique_ptr<TDMQBPRMSLIP> model(new TDMQBPRMSLIP(nullptr));
        TSlip_Rec s{};
        s.KND_DENPYO_INP = Inp;
        s.CSTM_CD = s.BIL_CSTM_CD = 1;
        s.TRD_YMD = 20250710;
        s.KND_MEISAI_INP = 1;
        s.TANTO_CD = 999999;
        s.CLSS_CD = 999;
        s.CSTM_CAT = 999;
        s.RCV_PAY_YOTEI_YMD = 20250831;
        if (Inp == 2)
            model->SetInfo_Toku(1, s, true, false);
        else
            model->SetInfo_Sire(1, s, true);
        model->AddSlipRec(s);
        s = model->GetSlipRec(0);
        const int seq = Scalar(QStringLiteral("SELECT FIRST 1 TRADE_SEQ FROM QB_TRADKIND WHERE KND_SEL_TRADE = :K AND TRADE_TYPE = :T"),
                               {Inp, Line.TradeType})
                            .toInt();
        TMeisai_Rec l{};
        l.TRADE_SEQ = seq;
        l.TRADE_TYPE = Line.TradeType;
        if (Line.Qty != 0) {
            l.GOODS_SEQ = Scalar(QStringLiteral("SELECT FIRST 1 GOODS_SEQ FROM QB_GODSMSTR ORDER BY GOODS_SEQ")).toInt();
            l.TRD_SU = Currency(Line.Qty);
            l.TRD_PRC1 = Currency((Line.Gak < 0 ? -Line.Gak : Line.Gak) / Line.Qty);
        }
        l.GOODS_GR = 999;
        l.KND_CMTX_SHIFT = 1;
        l.CMTX_RIT = Currency(10);
        l.QB_WTAX = 1;
        l.TRD_GAK = Currency(Line.Gak);
        l.CMTX_GAK = Currency(Line.Zei);
        model->SetInfo_Trade(seq, 1, l);
        MeisaiList_Add(s.Meisai_List, l);
        s.TRD_GAK = l.TRD_GAK + l.CMTX_GAK;
        model->UpdateSlipRec(0, s);
        return model->Call_SlipRN();
    }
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
    // other way round; returns and discounts take their sale's or
    // purchase's accounts the other way round.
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
        {1, 120, 4111, "売上高", 1111, "現金"},     {2, 210, 4111, "売上高", 1122, "売掛金"},
        {2, 220, 4111, "売上高", 1122, "売掛金"},   {5, 520, 1111, "現金", 5111, "仕入高"},
        {6, 610, 2112, "買掛金", 5111, "仕入高"},   {6, 620, 2112, "買掛金", 5111, "仕入高"},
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
    // On the partner's ledger returns and discounts stand on the other side
    // from their sale (the customer's credit, 2) or purchase (the
    // supplier's debit, 1).
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT TRADE_TYPE || ':' || KND_DC AS R FROM QB_TRADKIND WHERE "
                                    "KND_SEL_TRADE IN (2, 6) AND TRADE_TYPE IN (201, 210, 220, 601, 610, 620) ORDER BY TRADE_TYPE)"))
                  .toString(),
              QStringLiteral("201:1 210:2 220:2 601:0 610:1 620:1"));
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

// A sale, its return and a discount, and a purchase, its return and a
// discount, each stored as its slip: the journal file's debits and credits
// add up, account by account, to what this system's totals hold: the
// sales and the purchases net of returns and discounts, their tax and the
// balances owed. Lines of returns and discounts are stored negative and
// posted with the sign turned, so they go on the accounts of their sale or
// purchase the other way round; the pending journals list them so.
TEST_F(DemoAccountingLink, ReturnsAndDiscountsReachTheJournalFileAsTheTotalsHaveThem)
{
    TDemoSession session(FPath, QString(), 20250710);
    ASSERT_TRUE(session.Error().isEmpty()) << session.Error().toStdString();
    const QString urk = QStringLiteral("SELECT URK_TOU_ZAN FROM QB_TOKUAMNT WHERE CSTM_CD = 1 AND PROC_YM = 202507");
    const QString kak = QStringLiteral("SELECT KAK_TOU_ZAN FROM QB_SIREAMNT WHERE CSTM_CD = 1 AND PROC_YM = 202507");
    const qint64 urkBefore = Amount(urk), kakBefore = Amount(kak);

    ASSERT_TRUE(Post(2, {201, 10, 10000, 1000}));
    ASSERT_TRUE(Post(2, {220, 5, -5000, -500}));
    ASSERT_TRUE(Post(2, {210, 0, -1000, -100}));
    ASSERT_TRUE(Post(6, {601, 10, 7000, 700}));
    ASSERT_TRUE(Post(6, {620, 2, -1400, -140}));
    ASSERT_TRUE(Post(6, {610, 0, -500, -50}));

    // This system's totals of the month: sales and purchases before tax
    // and their returns and discounts, the tax of each, and the balances.
    auto month = [this](const char* Columns, const char* Table) {
        return Amount(QStringLiteral("SELECT %1 FROM %2 WHERE CSTM_CD = 1 AND PROC_YM = 202507")
                          .arg(QString::fromLatin1(Columns), QString::fromLatin1(Table)));
    };
    const qint64 sales = month("UR_URK_SOU_GAK - URNM_URK_GAK", "QB_TOKUAMNT");
    const qint64 salesTax = month("UR_URK_SOU_SOTO_GAK - URNM_URK_SOTO_GAK", "QB_TOKUAMNT");
    const qint64 purchases = month("SI_KAK_SOU_GAK - SINM_KAK_GAK", "QB_SIREAMNT");
    const qint64 purchaseTax = month("SI_KAK_SOU_SOTO_GAK - SINM_KAK_SOTO_GAK", "QB_SIREAMNT");
    const qint64 receivable = Amount(urk) - urkBefore, payable = Amount(kak) - kakBefore;
    EXPECT_EQ(sales, 4000);
    EXPECT_EQ(salesTax, 400);
    EXPECT_EQ(purchases, 5100);
    EXPECT_EQ(purchaseTax, 510);
    EXPECT_EQ(receivable, 4400);
    EXPECT_EQ(payable, 5610);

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
        // The pending journals of the returns and discounts: the sale's or
        // purchase's accounts the other way round, positive, with their tax.
        const struct {
            int TradeType;
            const char* Dc;
            const char* Cc;
            qint64 Gak, Zei;
        } pending[] = {
            {201, "1122", "4111", 11000, 1000}, {220, "4111", "1122", 5500, 500}, {210, "4111", "1122", 1100, 100},
            {601, "5111", "2112", 7700, 700},   {620, "2112", "5111", 1540, 140}, {610, "2112", "5111", 550, 50},
        };
        for (const auto& p : pending) {
            SCOPED_TRACE(p.TradeType);
            int found = 0;
            for (int i = 0; i < dm.lstSiwak->Count(); ++i) {
                const TKW_SLIP& e = dm.lstSiwak->Item<TKW_SLIP>(i);
                if (e.TRADE_TYPE != p.TradeType)
                    continue;
                ++found;
                EXPECT_EQ(QBFixedText(e.DC_KCD), QString::fromLatin1(p.Dc));
                EXPECT_EQ(QBFixedText(e.CC_KCD), QString::fromLatin1(p.Cc));
                EXPECT_EQ(e.TORI_GAKU, Currency(p.Gak));
                EXPECT_EQ(e.ZEI_GAKU, Currency(p.Zei));
            }
            EXPECT_EQ(found, 1);
        }
        ASSERT_TRUE(dm.MakeShiwakeFileKW4(20250731));
    }
    QBDialogHooks().SaveFile = oldSave;

    // The journal file as the accounting side books it: each line debits
    // field 8 and credits field 10 with the amount of field 14, whose tax
    // (field 15) the sales or purchases account passes to its consumption
    // tax account. A balance is debits less credits.
    QFile slp(target.filePath(QStringLiteral("DEMO.slp")));
    ASSERT_TRUE(slp.open(QIODevice::ReadOnly));
    std::map<QString, qint64> balance;
    const QString text = AnsiToString(slp.readAll());
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_GT(f.size(), 15) << line.toStdString();
        const qint64 gak = f[14].toLongLong(), zei = f[15].toLongLong();
        auto book = [&balance, gak, zei](const QString& Account, int Sign) {
            qint64 net = gak;
            if (Account == QLatin1String("4111") || Account == QLatin1String("5111")) {
                net -= zei;
                balance[Account == QLatin1String("4111") ? QStringLiteral("2191") : QStringLiteral("1191")] += Sign * zei;
            }
            balance[Account] += Sign * net;
        };
        book(f[8], 1);
        book(f[10], -1);
    }
    EXPECT_EQ(balance[QStringLiteral("4111")], -sales) << "売上高";
    EXPECT_EQ(balance[QStringLiteral("2191")], -salesTax) << "仮受消費税";
    EXPECT_EQ(balance[QStringLiteral("1122")], receivable) << "売掛金";
    EXPECT_EQ(balance[QStringLiteral("5111")], purchases) << "仕入高";
    EXPECT_EQ(balance[QStringLiteral("1191")], purchaseTax) << "仮払消費税";
    EXPECT_EQ(balance[QStringLiteral("2112")], -payable) << "買掛金";
}

} // namespace
