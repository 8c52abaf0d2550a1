// The reading pass of the trade import on a company database: what each
// line check sets, how files are refused, provisional numbers, the balance
// check, storing through the slip posting and the archive of read files.
#include "TradeImportFixture.h"

#include "platform/db/FDQuery.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "slips/QBIPBILYOTEIYMD.h"
#include "support/ReaderMutation.h"

#include <QApplication>
#include <QTimer>

class TradeImportRead : public TradeImportDb {};

TEST_F(TradeImportRead, GoodsLineChecks)
{
    const struct {
        const char* Name;
        QString Line;
        QString Result;
        qint64 Qty; // expected quantity (whole pieces)
    } cases[] = {
        {"tax-included at 1,080", SalesLine("1", 12, "UZ", "", "", "", "1", "1080", "", "", "", "", 20240410), "ＯＫ", 1},
        {"tax-included at 1,000", SalesLine("1", 12, "UZ", "", "", "", "1", "1000", "", "", "", "", 20240410), "売上単価エラー", 1},
        {"cases and loose", SalesLine("1", 12, "G7", "12", "2", "5", "0", "100", ""), "ＯＫ", 29},
        {"quantity disagrees", SalesLine("1", 12, "G7", "12", "2", "5", "30", "100", ""), "数量エラー", 30},
        {"loose = per case", SalesLine("1", 12, "G7", "12", "1", "12", "", "100", ""), "バラ数エラー", 24},
        {"cases -2, loose 5", SalesLine("1", 12, "G7", "12", "-2", "5", "", "100", ""), "バラ数エラー", -19},
        {"amount mismatch", SalesLine("1", 12, "G7", "", "", "", "3", "1234.5", "3704"), "金額エラー", 3},
        {"unknown goods", SalesLine("1", 12, "NOPE", "", "", "", "1", "100", ""), "商品コードエラー", 1},
        {"bad rate", SalesLine("1", 12, "G7", "", "", "", "1", "100", "", "5"), "税率エラー", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        Write(QStringLiteral("a.csv"), c.Line + QStringLiteral("\r\n"));
        ASSERT_EQ(Read(), QString());
        ASSERT_EQ(DM->GetResultCount(), 1);
        EXPECT_EQ(Result(0), c.Result);
        const TSlip_Rec s = Slip(0);
        ASSERT_EQ(LineCount(s), 1);
        EXPECT_EQ(Line(s, 0).TRD_SU, Currency(c.Qty));
    }
}

TEST_F(TradeImportRead, AmountsTaxesAndKinds)
{
    // Quantity 3 at 1,234.5 rounds down to 3,703; a return trade negates it.
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "3", "1234.5", "") + QStringLiteral("\r\n")
                                       + SalesLine("1", 12, "G7", "", "", "", "3", "1234.5", "", "10", "", "", 20240410,
                                                   QStringLiteral("返品"))
                                       + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 2);
    EXPECT_EQ(Result(0), QStringLiteral("ＯＫ"));
    EXPECT_EQ(Line(Slip(0), 0).TRD_GAK, Currency(3703));
    EXPECT_EQ(Line(Slip(1), 0).TRD_GAK, Currency(-3703));

    // Amount entry: an empty amount sets "金額" and the goods columns are ignored.
    Ctrl(QStringLiteral("KND_UR_INP"), 2);
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "NOPE", "", "", "", "", "", "") + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    EXPECT_EQ(Result(0), QStringLiteral("金額エラー"));
}

TEST_F(TradeImportRead, SlipTaxOfPurchasesAndSales)
{
    // Credit purchase, shift 1, 1,000 plus tax 1,001: the supplier's figure stands.
    QStringList p(29);
    p[0] = "1", p[1] = "22", p[2] = "20240410", p[3] = "2", p[6] = "1", p[11] = QStringLiteral("掛仕"), p[12] = "1";
    p[13] = "G7", p[20] = "10", p[22] = "1000", p[24] = "10", p[26] = "1001";
    Write(QStringLiteral("p.csv"), p.join(',') + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    EXPECT_EQ(Result(0), QStringLiteral("ＯＫ"));
    EXPECT_EQ(Slip(0).CMTX_GAK, Currency(1001));

    // The same on a credit sale: "伝票消費税額".
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    Write(QStringLiteral("s.csv"),
          SalesLine("1", 12, "G7", "", "", "", "10", "1000", "", "10", "", "1001") + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    EXPECT_EQ(Result(0), QStringLiteral("伝票消費税額エラー"));
}

// The line amount is a decimal of up to four places, taken as read where the
// line does not compute it; a fifth place that is not zero refuses it.
TEST_F(TradeImportRead, LineAmountTakesDecimals)
{
    const struct {
        const char* Name;
        int Entry; // KND_UR_INP
        QString Qty, Amount;
        const char* Result;
        qint64 Raw; // TRD_GAK in ten-thousandths
    } cases[] = {
        {"amount entry, one place", 2, "", "1000.5", "ＯＫ", 10005000},
        {"amount entry, four places", 2, "", "-12.3456", "ＯＫ", -123456},
        {"amount entry, trailing zeros", 2, "", "7.50000", "ＯＫ", 75000},
        {"amount entry, a fifth place", 2, "", "7.00001", "金額エラー", 0},
        {"goods entry, quantity 0", 1, "", "250.25", "ＯＫ", 2502500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ctrl(QStringLiteral("KND_UR_INP"), c.Entry);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", c.Qty, "100", c.Amount) + QStringLiteral("\r\n"));
        ASSERT_EQ(Read(), QString());
        ASSERT_EQ(DM->GetResultCount(), 1);
        EXPECT_EQ(Result(0), QString::fromUtf8(c.Result));
        const TSlip_Rec s = Slip(0);
        ASSERT_EQ(LineCount(s), 1);
        EXPECT_EQ(Line(s, 0).TRD_GAK.Raw(), c.Raw);
    }
}

// A receipt's department: a bad code leaves no department (999, no name),
// not the name of the customer's staff member's department.
TEST_F(TradeImportRead, ReceiptDepartment)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CLSS = 1"));
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    Row("QB_CLSSMSTR", {{"CLSS_CD", 7}, {"CLSS_NM", "営業部"}});
    Row("QB_CLSSMSTR", {{"CLSS_CD", 8}, {"CLSS_NM", "管理部"}});
    Row("QB_TANTMSTR", {{"TANTO_CD", 5}, {"TANTO_NM", "担当五"}, {"CLSS_CD", 7}});
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 5 WHERE CSTM_CD = 1"));
    const struct {
        const char* Clss;
        const char* Result;
        int Code;
        const char* Name;
    } cases[] = {
        {"", "ＯＫ", 7, "営業部"},
        {"8", "ＯＫ", 8, "管理部"},
        {"777", "部門コードエラー", 999, ""},
        {"x", "部門コードエラー", 999, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clss);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        Write(QStringLiteral("r.csv"), QStringLiteral("1,31,20240410,1,%1,,5000\r\n").arg(QString::fromLatin1(c.Clss)));
        ASSERT_EQ(Read(), QString());
        ASSERT_EQ(DM->GetResultCount(), 1);
        EXPECT_EQ(Result(0), QString::fromUtf8(c.Result));
        const TSlip_Rec s = Slip(0);
        EXPECT_EQ(s.CLSS_CD, c.Code);
        EXPECT_EQ(Text(s.CLSS_NM, 24), QString::fromUtf8(c.Name));
    }
}

// A credit purchase of 10 at 1,000 with the supplier's shift 1: the tax is
// computed only for an empty column; a refused value leaves the tax at 0.
TEST_F(TradeImportRead, PurchaseSlipTaxComputedOnlyForAnEmptyColumn)
{
    const struct {
        const char* Tax;
        const char* Result;
        int CmtxGak;
    } cases[] = {
        {"", "ＯＫ", 1000},
        {"1001", "ＯＫ", 1001},
        {"12.5", "伝票消費税額エラー", 0},
        {"abc", "伝票消費税額エラー", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tax);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        QStringList p(29);
        p[0] = "1", p[1] = "22", p[2] = "20240410", p[3] = "2", p[6] = "1", p[11] = QStringLiteral("掛仕"), p[12] = "1";
        p[13] = "G7", p[20] = "10", p[22] = "1000", p[24] = "10", p[26] = QString::fromLatin1(c.Tax);
        Write(QStringLiteral("p.csv"), p.join(',') + QStringLiteral("\r\n"));
        ASSERT_EQ(Read(), QString());
        ASSERT_EQ(DM->GetResultCount(), 1);
        EXPECT_EQ(Result(0), QString::fromUtf8(c.Result));
        const TSlip_Rec s = Slip(0);
        EXPECT_EQ(s.CMTX_GAK, Currency(c.CmtxGak));
        EXPECT_EQ(s.TRD_GAK, Currency(10000 + c.CmtxGak));
    }
}

// With stock kept by warehouse, a line of a stock-counted goods takes the
// warehouse of its column (an empty one is the collecting warehouse) with the
// line's quantity: the stored slip holds that warehouse row and the
// warehouse's stock moves. A code that is no stock warehouse is the line's
// error.
TEST_F(TradeImportRead, AGoodsLineStoresItsWarehouseAndMovesItsStock)
{
    Ctrl("IS_SOKO_STOCK", 1);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1 WHERE GOODS_SEQ = 7"));
    Row("QB_SOKOMSTR", {{"SOKO_CD", 2}, {"SOKO_NM", "第二倉庫"}, {"KND_SOKO", 1}});
    Row("QB_SOKOMSTR", {{"SOKO_CD", 3}, {"SOKO_NM", "預り"}, {"KND_SOKO", 2}});
    for (int soko : {2, 999999})
        for (int ym : {202404, 202405, 202406})
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", 7}, {"SOKO_CD", soko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(100) * 10000}});
    const struct {
        const char* Name;
        bool Sales;
        const char* Soko; // column 22
        const char* Result;
        int Stored;       // the warehouse of the stored row (0: none is stored)
        qint64 Qty;
        qint64 Stock;     // the warehouse's stock after the store
    } cases[] = {
        {"sales from warehouse 2", true, "2", "ＯＫ", 2, 3, 97},
        {"purchase into the collecting warehouse", false, "", "ＯＫ", 999999, 10, 110},
        {"unknown warehouse", true, "5", "倉庫コードエラー", 0, 3, 0},
        {"warehouse kept for others", true, "3", "倉庫コードエラー", 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        QStringList f(30);
        if (c.Sales) {
            f = SalesLine("1", 12, "G7", "", "", "", QString::number(c.Qty), "100", "").split(',');
        } else {
            f[0] = "1", f[1] = "22", f[2] = "20240410", f[3] = "2", f[6] = "1", f[11] = QStringLiteral("掛仕"), f[12] = "1";
            f[13] = "G7", f[20] = QString::number(c.Qty), f[22] = "100", f[24] = "10";
        }
        f[21] = QString::fromLatin1(c.Soko);
        Write(QStringLiteral("w.csv"), f.join(',') + QStringLiteral("\r\n"));
        ASSERT_EQ(Read(), QString());
        ASSERT_EQ(DM->GetResultCount(), 1);
        EXPECT_EQ(Result(0), QString::fromUtf8(c.Result));
        if (c.Stored == 0)
            continue;
        DM->Set_BeforeUpdate(DM->GetTradeRec(0));
        DM->BackupSlipList();
        QString log;
        ASSERT_EQ(DM->Execute_ReadSlip(0, log), 0);
        DM->RestoreSlipList();
        const QString rows = c.Sales ? QStringLiteral("QB_URSOKO") : QStringLiteral("QB_SISOKO");
        const QString side = c.Sales ? QStringLiteral("FRI_SOKO_CD") : QStringLiteral("UKE_SOKO_CD");
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(rows)), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2").arg(side, rows)), c.Stored);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_SU FROM %1").arg(rows)), c.Qty * 10000);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = 7 AND SOKO_CD = :S"
                                        " AND PROC_YM = 202404"),
                         {c.Stored}),
                  c.Stock * 10000);
    }
}

// An error found when a slip is completed names the slip's last line,
// whether the next slip begins there or the file ends.
TEST_F(TradeImportRead, ACompletionErrorNamesTheSlipsLastLine)
{
    Write(QStringLiteral("s.csv"),
          SalesLine("1", 12, "G7", "", "", "", "10", "1000", "", "10", "", "1001") + QStringLiteral("\r\n")
              + SalesLine("", 12, "G7", "", "", "", "1", "100", "", "10", "", "1001") + QStringLiteral("\r\n")
              + SalesLine("1", 12, "G7", "", "", "", "10", "1000", "", "10", "", "1001") + QStringLiteral("\r\n")
              + SalesLine("", 12, "G7", "", "", "", "1", "100", "", "10", "", "1001") + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Result(i), QStringLiteral("伝票消費税額エラー"));
        EXPECT_EQ(DM->GetTradeRec(i).GYO_NO, 2 * i + 2);
    }
}

TEST_F(TradeImportRead, ReceiptsWithFeesAndBusinessKind)
{
    Row("QB_BANKMSTR", {{"BANK_SEQ", 3}, {"ITEM_CD", 1112}});
    // Kind 32, amount empty, fee 660: an amount line of 0 and a fee line of 660.
    Write(QStringLiteral("r.csv"), QStringLiteral("1,32,20240410,1,,,,,,3,660\r\n,32,20240411,1,,,,,,3,\r\n"));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 2); // every receipt line is a slip
    EXPECT_EQ(Result(0), QStringLiteral("ＯＫ"));
    const TSlip_Rec s = Slip(0);
    ASSERT_EQ(LineCount(s), 2);
    EXPECT_EQ(Line(s, 0).TRD_GAK, Currency(0));
    EXPECT_EQ(Line(s, 1).TRD_GAK, Currency(660));
    EXPECT_EQ(s.TRD_GAK, Currency(660));
    // Fee empty too: "金額".
    EXPECT_EQ(Result(1), QStringLiteral("金額エラー"));

    // Business kind 6 on a sale of 31 March 2015.
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    Write(QStringLiteral("k.csv"),
          SalesLine("1", 12, "G7", "", "", "", "1", "100", "", "10", "6", "", 20150331) + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    EXPECT_TRUE(DM->GetTradeRec(0).ERR_TYPES.Contains(ietJIGYO) || DM->GetTradeRec(0).ERR_TYPES.Contains(ietDATE));
}

// Business kind 6 exists from April 2015: on 31 March 2015 it is refused
// with "事業区分", a day later it is taken; kind 5 is taken on either day.
TEST_F(TradeImportRead, BusinessKindSixStartsInApril2015)
{
    OpenMonth(201502);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_MAIN_KIND = 1, OLD_KIND_SYMD = 20140401, OLD_KIND_EYMD = 0,"
                                   " NEW_MAIN_KIND = 0, NEW_KIND_SYMD = 0, NEW_KIND_EYMD = 0"));
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    const struct {
        int Ymd;
        const char* Kind;
        const char* Result;
        int Stored;
    } cases[] = {
        {20150331, "6", "事業区分エラー", 0},
        {20150401, "6", "ＯＫ", 6},
        {20150331, "5", "ＯＫ", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Ymd) + " kind " + c.Kind);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        Write(QStringLiteral("k.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "", "10", QString::fromLatin1(c.Kind),
                                                 "", c.Ymd)
                                           + QStringLiteral("\r\n"));
        ASSERT_EQ(Read(), QString());
        ASSERT_EQ(DM->GetResultCount(), 1);
        EXPECT_EQ(Result(0), QString::fromUtf8(c.Result));
        EXPECT_EQ(Line(Slip(0), 0).KIND, c.Stored);
    }
}

// A blank line inside a slip of the second file: 707 with its line; the
// first file's slips are read; a file of headings only is refused (132).
TEST_F(TradeImportRead, RefusedFiles)
{
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    Write(QStringLiteral("b.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n\r\n")
                                       + SalesLine("", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    Write(QStringLiteral("c.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    const QString err = Read();
    EXPECT_EQ(DM->FErrCode, 707);
    EXPECT_TRUE(err.contains(QStringLiteral("ﾌｧｲﾙ名：b.csv"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("行番号：2"))) << err.toStdString();
    EXPECT_EQ(DM->GetResultCount(), 2); // a.csv and b.csv's first slip; c.csv is not read

    // A file without a slip of a known kind is refused with line number 0
    // (the program's own sales extraction starts with its captions).
    const struct {
        const char* Name;
        QString Text;
        int Line;
    } refused[] = {
        {"captions only", QStringLiteral("伝票区分,種類,日付\r\n"), 0},
        {"extraction", QStringLiteral("伝票日付,伝票番号,得意先コード\r\n2024/04/10,000001,1\r\n"), 0},
        {"blank lines, then captions", QStringLiteral("\r\n,,\r\n伝票区分,種類\r\n"), 0},
        {"an unknown kind", QStringLiteral("1,99,20240410\r\n"), 0},
        {"unknown kinds, then a blank line", QStringLiteral("1,99,20240410\r\n1,98,20240411\r\n\r\n1,97,20240412\r\n"), 0},
        {"empty", QString(), 0},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        Write(QStringLiteral("uriage.csv"), c.Text);
        const QString err2 = Read();
        EXPECT_EQ(DM->FErrCode, 132);
        EXPECT_TRUE(err2.endsWith(QStringLiteral("uriage.csv\r\n%1行目").arg(c.Line))) << err2.toStdString();
    }
}

// A sales file as the senders write it: a heading line, a credit sale of
// two goods lines (the second continuing the slip), its number in quotes
// and a remark with a comma, then a cash sale. Both slips are read and
// stored with their figures.
TEST_F(TradeImportRead, ASalesFileInTheDocumentedFormBecomesSlipsWithItsFigures)
{
    QStringList first = SalesLine("1", 12, "G7", "", "", "", "3", "1200", "").split(QLatin1Char(','));
    first[7] = QStringLiteral("1"); // domestic
    first[10] = QStringLiteral("\"\"\"000123\"\"\"");
    first[29] = QStringLiteral("\"掛売上, 二行\"");
    QStringList l;
    l << QStringLiteral("開始,伝票種類,伝票日付,得意先コード");
    l << first.join(QLatin1Char(','));
    l << SalesLine("", 12, "G7", "", "", "", "2", "200", "");
    l << SalesLine("1", 11, "G7", "", "", "", "1", "500", "", "10", "", "", 20240411, QStringLiteral("現売"));
    Write(QStringLiteral("uriage.csv"), l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 2);
    EXPECT_EQ(Result(0), QStringLiteral("ＯＫ"));
    EXPECT_EQ(Result(1), QStringLiteral("ＯＫ"));
    const TSlip_Rec credit = Slip(0);
    EXPECT_EQ(credit.KND_DENPYO_INP, 2);
    EXPECT_EQ(Text(credit.SLIP_NO), QStringLiteral("000123"));
    ASSERT_EQ(LineCount(credit), 2);
    EXPECT_EQ(Line(credit, 0).TRD_GAK, Currency(3600));
    EXPECT_EQ(Line(credit, 1).TRD_GAK, Currency(400));
    EXPECT_EQ(Slip(1).KND_DENPYO_INP, 1);

    for (int i = 0; i < 2; ++i)
        DM->Set_BeforeUpdate(DM->GetTradeRec(i));
    DM->Set_SlipInfo();
    DM->BackupSlipList();
    QString log;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(DM->Execute_ReadSlip(i, log), 0) << i;
    DM->RestoreSlipList();
    const QString lines = QStringLiteral("SELECT SUM(M.TRD_GAK) FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID"
                                         " WHERE D.KND_DENPYO_INP = :K AND D.IS_FROM_CSV = 1");
    EXPECT_EQ(Scalar(lines, {2}), 4000);
    EXPECT_EQ(Scalar(lines, {1}), 500);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE SLIP_NO = '000123' AND TRD_YMD = 20240410")), 1);
    // The credit sale with its 10 % tax is owed; the cash sale is not.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 4400);
}

// Per-user numbering continues the user's last number; a five-digit number
// moves no counter.
TEST_F(TradeImportRead, ProvisionalNumbers)
{
    Ctrl(QStringLiteral("KND_UR_SLIPNO"), 2);
    Ctrl(QStringLiteral("UR_SLIPNO"), QStringLiteral("000900"));
    Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PSWDMSTR (USER_ID, UR_SLIPNO) VALUES ('user1', '000040') MATCHING (USER_ID)"));
    QStringList l;
    l << SalesLine("1", 12, "G7", "", "", "", "1", "100", "");
    QStringList five = SalesLine("1", 12, "G7", "", "", "", "1", "100", "").split(',');
    five[10] = "12345";
    l << five.join(',');
    l << SalesLine("1", 12, "G7", "", "", "", "1", "100", "");
    Write(QStringLiteral("a.csv"), l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    EXPECT_EQ(Text(Slip(0).SLIP_NO), QStringLiteral("000041"));
    EXPECT_EQ(Text(Slip(1).SLIP_NO), QStringLiteral("12345"));
    EXPECT_EQ(Text(Slip(2).SLIP_NO), QStringLiteral("000042"));
}

// The balance check: a receipt lowers the balance, a credit sale past the
// range fails at its slip.
TEST_F(TradeImportRead, BalanceCheck)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 99999999900 WHERE CSTM_CD = 1"));
    Write(QStringLiteral("r.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    ASSERT_EQ(Read(), QString());
    int idx = -2;
    EXPECT_TRUE(DM->CheckSaikenZandaka(idx));
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    Write(QStringLiteral("s.csv"), SalesLine("1", 12, "G7", "", "", "", "3", "100", "", "10") + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    EXPECT_FALSE(DM->CheckSaikenZandaka(idx));
    EXPECT_EQ(idx, 0);
}

// Storing all: every slip posted, the files archived under their new names.
TEST_F(TradeImportRead, StoreAndArchive)
{
    Write(QStringLiteral("URIAGE.Csv"), SalesLine("1", 12, "G7", "", "", "", "2", "100", "") + QStringLiteral("\r\n")
                                            + SalesLine("", 12, "G7", "", "", "", "1", "50", "") + QStringLiteral("\r\n")
                                            + QStringLiteral("1,31,20240411,1,,,300\r\n"));
    const QString archive = QDir(Folder).filePath(QStringLiteral("読込済み"));
    TouchTestFile(QDir(archive).filePath(QStringLiteral("URIAGE_20250630-001.csv")));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 2);
    for (int i = 0; i < 2; ++i)
        DM->Set_BeforeUpdate(DM->GetTradeRec(i));
    DM->BackupSlipList();
    QString log;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(DM->Execute_ReadSlip(i, log), 0) << i;
    DM->RestoreSlipList();
    EXPECT_EQ(log, QStringLiteral("売上伝票、入金伝票"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 2 AND IS_FROM_CSV = 1")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID"
                                    " WHERE D.KND_DENPYO_INP = 2")),
              2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4")), 1);
    // 250 plus 10 % tax, less the receipt of 300.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 275 - 300);
    ASSERT_TRUE(DM->MoveCsvFile());
    EXPECT_FALSE(QFile::exists(QDir(Folder).filePath(QStringLiteral("URIAGE.Csv"))));
    EXPECT_TRUE(QFile::exists(QDir(archive).filePath(QStringLiteral("URIAGE_20250630-002.csv"))));
    // Nothing but the archive is left in the folder (the move's own folder is gone).
    EXPECT_EQ(QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("読込済み")});
}

// Damaged copies of a valid file: read or refused with the system's text,
// never a crash; nothing is stored by reading.
TEST_F(TradeImportRead, MutatedFilesAreReadOrRefused)
{
    QStringEncoder enc("windows-31j");
    const QByteArray valid =
        enc.encode(SalesLine("1", 12, "G7", "12", "2", "5", "0", "100", "") + QStringLiteral("\r\n")
                   + SalesLine("", 12, "G7", "", "", "", "1", "50", "") + QStringLiteral("\r\n")
                   + QStringLiteral("1,32,20240410,1,,\"摘要,です\",500,,,3,660\r\n1,41,20240410,2,,,300\r\n"));
    const QString path = QDir(Folder).filePath(QStringLiteral("m.csv"));
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        ReaderMutator mut(seed);
        TouchTestFile(path, mut.Mutate(valid));
        const QString err = Read();
        if (!err.isEmpty()) {
            EXPECT_TRUE(DM->FErrCode == 132 || DM->FErrCode == 707) << err.toStdString();
        }
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
    EXPECT_TRUE(QFile::exists(path));
}

// A credit sale in an invoiced period answered "次回請求" and then "約定" in
// the invoice-date window: both scheduled dates become 0; a cancel in the
// question answers false.
TEST_F(TradeImportRead, InvoicedPeriodQuestion)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240420 WHERE CSTM_CD = 1"));
    Write(QStringLiteral("s.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    QStringList asked;
    DM->BilQuestion = [&](const QString& Mode, int Ymd, int Cstm, int, int, int& Choice) {
        asked << QStringLiteral("%1:%2:%3").arg(Mode).arg(Ymd).arg(Cstm);
        Choice = 2;
        return 13;
    };
    DM->BilDates = [](int&, int&) { return 8; };
    TSlip_Rec s = Slip(0);
    ASSERT_TRUE(DM->MsgCheckBil(0, s));
    EXPECT_EQ(asked, QStringList{QStringLiteral("UR:20240410:1")});
    EXPECT_EQ(Slip(0).BIL_PRT_YOTEI_YMD, 0);
    EXPECT_EQ(Slip(0).RCV_PAY_YOTEI_YMD, 0);
    DM->BilQuestion = [](const QString&, int, int, int, int, int&) { return 3; };
    TSlip_Rec t = Slip(0);
    EXPECT_FALSE(DM->MsgCheckBil(0, t));
}

// A credit sale of the 10th whose closing of the 20th was printed, answered
// "次回請求": the invoice-date window offers the next closing after that
// invoice and the receipt date of that closing (closing 20, the month
// after, at its end), and OK stores them in the slip.
TEST_F(TradeImportRead, NextInvoiceOffersTheClosingAfterTheLastInvoice)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240420, BIL_DAY1 = 20, SIGHT1 = 1, "
                                   "RCV_PAY_DAY1 = 99, BIL_DAY2 = 0 WHERE CSTM_CD = 1"));
    Write(QStringLiteral("s.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    ASSERT_EQ(Read(), QString());
    DM->BilQuestion = [](const QString&, int, int, int, int, int& Choice) {
        Choice = 2;
        return 13;
    };
    int offeredBil = -1, offeredRcv = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = dynamic_cast<TFMQBIPBILYOTEIYMD*>(QApplication::activeModalWidget());
        if (!w || !w->isActiveWindow())
            return;
        poll.stop();
        offeredBil = w->BilYMD();
        offeredRcv = w->RcvPayYMD();
        w->OkClick();
    });
    poll.start();
    TSlip_Rec s = Slip(0);
    ASSERT_TRUE(DM->MsgCheckBil(0, s));
    poll.stop();
    EXPECT_EQ(offeredBil, 20240520);
    EXPECT_EQ(offeredRcv, 20240630);
    EXPECT_EQ(Slip(0).BIL_PRT_YOTEI_YMD, 20240520);
    EXPECT_EQ(Slip(0).RCV_PAY_YOTEI_YMD, 20240630);
}

// A file whose name looks like a path is read and archived inside the
// folder like any other; nothing lands outside it.
TEST_F(TradeImportRead, OddFileNameStaysInTheFolder)
{
    Write(QStringLiteral("..\\x.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 1);
    ASSERT_TRUE(DM->MoveCsvFile());
    EXPECT_TRUE(QFile::exists(QDir(Folder).filePath(QStringLiteral("読込済み/..\\x_20250630-001.csv"))));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("in")});
}

// The folder's drive is tested before anything is listed: a letter that is
// not there gives 195 with the folder, and nothing is read. The cloud
// edition tests no drive (they are the client's) and reads copies in the
// user's work folder, while the originals are what the archive receives.
TEST_F(TradeImportRead, DriveStatusAndCloudCopies)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PCINFO SET IMPORT_TRD_CSV_PATH = 'Q:\\in'"));
    Boxes.clear();
    EXPECT_EQ(DM->MakeFileList(), 0);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 195);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("指定された装置が見つかりません。"))) << Boxes[0].Text.toStdString();
    EXPECT_TRUE(Boxes[0].Text.endsWith(QStringLiteral("\r\n\r\nQ:\\in"))) << Boxes[0].Text.toStdString();
    EXPECT_NE(TDMQBImpTrade::ImportDriveStatus(QStringLiteral("Q:\\in")), 0u);
    EXPECT_EQ(TDMQBImpTrade::ImportDriveStatus(Folder), 0u); // no letter: nothing to test

    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PCINFO SET IMPORT_TRD_CSV_PATH = :P"), {Folder});
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    EXPECT_EQ(TDMQBImpTrade::ImportDriveStatus(QStringLiteral("Q:\\in")), 0u);
    const QString work = GetWorkFolder(0);
    TouchTestFile(QDir(work).filePath(QStringLiteral("stale.csv")));
    TouchTestFile(QDir(work).filePath(QStringLiteral("STALE2.CSV")));
    TouchTestFile(QDir(work).filePath(QStringLiteral("keep.txt")));
    ASSERT_EQ(DM->MakeFileList(), 1);
    const QString copy = DM->FileList().value(0);
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(QDir(work).filePath(QStringLiteral("a.csv"))).absolutePath());
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(QDir(work).filePath(QStringLiteral("stale.csv"))));
    EXPECT_FALSE(QFile::exists(QDir(work).filePath(QStringLiteral("STALE2.CSV"))));
    EXPECT_TRUE(QFile::exists(QDir(work).filePath(QStringLiteral("keep.txt"))));
    QString err;
    DM->Execute_ReadCSV(err);
    EXPECT_EQ(err, QString());
    ASSERT_EQ(DM->GetResultCount(), 1);
    EXPECT_EQ(QString::fromUtf16(DM->GetTradeRec(0).FILE_NM), QStringLiteral("a.csv"));
    ASSERT_TRUE(DM->MoveCsvFile());
    EXPECT_FALSE(QFile::exists(QDir(Folder).filePath(QStringLiteral("a.csv"))));
    EXPECT_TRUE(QFile::exists(QDir(Folder).filePath(QStringLiteral("読込済み/a_20250630-001.csv"))));
    DM.reset(); // the copies go with the module
    EXPECT_FALSE(QFile::exists(copy));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
}

// A file that cannot be copied into the work folder (its name there is a
// folder) stops the reading: the message names the file and the system's
// reason, and nothing is listed or left behind in the work folder.
TEST_F(TradeImportRead, ACloudCopyThatFailsSaysWhyAndListsNothing)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    Write(QStringLiteral("b.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PCINFO SET IMPORT_TRD_CSV_PATH = :P"), {Folder});
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    const QDir work(GetWorkFolder(0));
    ASSERT_TRUE(QDir().mkpath(work.filePath(QStringLiteral("b.csv"))));
    const QStringList before = work.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    Boxes.clear();
    EXPECT_EQ(DM->MakeFileList(), 0);
    EXPECT_TRUE(DM->FileList().isEmpty());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("ファイル「b.csv」を作業フォルダに複写できませんでした。\r\n("))) << Boxes[0].Text.toStdString();
    EXPECT_EQ(work.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before) << "the copy of a.csv stayed";
    QDir(work.filePath(QStringLiteral("b.csv"))).removeRecursively();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
}

namespace {

// The rows of Table for one key value, every column but those left out,
// in the order of the other columns: a picture to compare two partners'
// or two goods' totals by.
QStringList TradeRowsPicture(TFDConnection* C, const QString& Table, const QString& Key, int Value,
                             const QStringList& Skip)
{
    QStringList cols;
    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"
                                  " ORDER BY RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("T"))->SetAsString(Table);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString c = q.Fields(0)->GetAsString();
        if (c != Key && !Skip.contains(c))
            cols << c;
    }
    q.Close();
    QStringList rows;
    TFDQuery r;
    r.Connection = C;
    r.SQL->SetText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V ORDER BY %1").arg(cols.join(QLatin1Char(',')), Table, Key));
    r.ParamByName(QStringLiteral("V"))->SetAsInteger(Value);
    r.Open();
    for (; !r.Eof(); r.Next()) {
        QStringList f;
        for (int i = 0; i < cols.size(); ++i)
            f << cols[i] + QLatin1Char('=') + r.Fields(i)->GetAsString();
        rows << f.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// Several slips of one partner, goods and month stored in one run give the
// totals, stock, balances and accounts that the same slips give when each
// is read and stored in a run of its own: customer 1 with goods G7 takes
// them in one run, its twin customer 3 with the twin goods G9 one by one.
// The month table in memory still agrees with the database.
TEST_F(TradeImportRead, OneRunStoresAsSeparateRunsDo)
{
    Row("QB_TOKUMSTR", {{"CSTM_CD", 3}, {"CSTM_NM", "得意先A"}, {"BIL_CSTM_CD", 3}, {"KND_CMTX_SHIFT", 1}});
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 9}, {"GOODS_CD", "G9"}, {"GOODS_NM", "商品"}, {"UR_SURYO_KETA", 0},
                        {"SI_SURYO_KETA", 0}, {"UR_PRICE_KETA", 1}, {"SI_PRICE_KETA", 1}, {"KND_UR_KAZEI", 1},
                        {"KND_SI_KAZEI", 1}});
    for (int ym : {202404, 202405, 202406}) {
        Row("QB_TOKUAMNT", {{"CSTM_CD", 3}, {"PROC_YM", ym}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", 9}, {"PROC_YM", ym}});
    }
    // Accounts on the trade kind, so that every line looks up its debit and
    // credit items.
    Row("QB_ITEMMSTR", {{"REAL_CD", 135}, {"ITEM_CD", 1350}, {"ITEM_NM", "売掛金"}});
    Row("QB_ITEMMSTR", {{"REAL_CD", 811}, {"ITEM_CD", 8110}, {"ITEM_NM", "売上高"}});
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET DC_REAL_CD = 135, CC_REAL_CD = 811 WHERE TRADE_SEQ = 2"));
    const auto slipsOf = [](int Cstm, const QString& Goods) {
        const auto line = [&](const char* Start, const char* Qty, const char* Price, int Ymd) {
            QStringList c = SalesLine(QString::fromLatin1(Start), 12, Goods, "", "", "", QString::fromLatin1(Qty),
                                      QString::fromLatin1(Price), "", "10", "", "", Ymd)
                                .split(QLatin1Char(','));
            c[3] = QString::number(Cstm);
            return c.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        };
        return QStringList{line("1", "2", "100", 20240410) + line("", "1", "55", 20240410),
                           line("1", "3", "120", 20240412), line("1", "1", "999", 20240415) + line("", "4", "10", 20240415),
                           line("1", "2", "80", 20240510),
                           QStringLiteral("1,31,20240420,%1,,,300\r\n").arg(Cstm)};
    };
    const auto storeAll = [this] {
        ASSERT_EQ(Read(), QString());
        for (int i = 0; i < DM->GetResultCount(); ++i) {
            ASSERT_EQ(DM->GetTradeRec(i).ERR_NO, 0) << Result(i).toStdString();
            DM->Set_BeforeUpdate(DM->GetTradeRec(i));
        }
        DM->Set_SlipInfo();
        DM->BackupSlipList();
        QString log;
        for (int i = 0; i < DM->GetResultCount(); ++i)
            ASSERT_EQ(DM->Execute_ReadSlip(i, log), 0) << i;
        DM->RestoreSlipList();
        ASSERT_TRUE(DM->MoveCsvFile());
    };
    const double ur0 = Scalar(QStringLiteral("SELECT COALESCE(SUM(UR_GAK), 0) FROM QB_CPNYAMNT"));

    // Customer 1: every slip in one file, one run.
    Write(QStringLiteral("all.csv"), slipsOf(1, QStringLiteral("G7")).join(QString()));
    storeAll();
    const double ur1 = Scalar(QStringLiteral("SELECT COALESCE(SUM(UR_GAK), 0) FROM QB_CPNYAMNT"));
    // Customer 3: each slip in a run of its own, a new import each time.
    for (const QString& s : slipsOf(3, QStringLiteral("G9"))) {
        DM = std::make_unique<TDMQBImpTrade>(nullptr);
        DM->Today = [] { return 20250630; };
        Write(QStringLiteral("one.csv"), s);
        storeAll();
    }
    const double ur2 = Scalar(QStringLiteral("SELECT COALESCE(SUM(UR_GAK), 0) FROM QB_CPNYAMNT"));
    EXPECT_NE(ur1, ur0);
    EXPECT_EQ(ur1 - ur0, ur2 - ur1);

    const QStringList cstmSkip{QStringLiteral("CSTM_NM"), QStringLiteral("BIL_CSTM_CD"), QStringLiteral("CSTM_CD"),
                               QStringLiteral("GOODS_SEQ")};
    for (const char* t : {"QB_TOKUMSTR", "QB_TOKUAMNT", "QB_AGEAMNT", "QB_CSTMTRAD", "QB_MOTHAMNT"}) {
        SCOPED_TRACE(t);
        const QStringList a = TradeRowsPicture(Conn(), QString::fromLatin1(t), QStringLiteral("CSTM_CD"), 1, cstmSkip);
        if (QByteArray(t).startsWith("QB_TOKU")) {
            EXPECT_FALSE(a.isEmpty());
        }
        EXPECT_EQ(a, TradeRowsPicture(Conn(), QString::fromLatin1(t), QStringLiteral("CSTM_CD"), 3, cstmSkip));
    }
    const QStringList goodsSkip{QStringLiteral("GOODS_CD"), QStringLiteral("GOODS_INI")};
    for (const char* t : {"QB_GODSMSTR", "QB_GODSAMNT", "QB_SOKOAMNT"}) {
        SCOPED_TRACE(t);
        const QStringList a = TradeRowsPicture(Conn(), QString::fromLatin1(t), QStringLiteral("GOODS_SEQ"), 7, goodsSkip);
        if (QByteArray(t).startsWith("QB_GODS")) {
            EXPECT_FALSE(a.isEmpty());
        }
        EXPECT_EQ(a, TradeRowsPicture(Conn(), QString::fromLatin1(t), QStringLiteral("GOODS_SEQ"), 9, goodsSkip));
    }
    // Every line found its accounts.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI WHERE DC_ITEM_CD = 1350 AND CC_ITEM_CD = 8110")), 12);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID"
                                    " WHERE D.KND_DENPYO_INP = 2")),
              12);
    // The marks of the months as the database holds them.
    for (int idx : {60, 61}) {
        SCOPED_TRACE(idx);
        EXPECT_EQ(DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_PRT_GEPPO")),
                  Scalar(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_IDX = :I"), {idx}));
        EXPECT_EQ(DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_PRT_SUII")),
                  Scalar(QStringLiteral("SELECT KND_PRT_SUII FROM QB_MOSINFO WHERE PROC_IDX = :I"), {idx}));
    }
}

// Storing all slips in batches: a slip refused in the middle stops the
// store there with the slips before it stored; a batch whose commit fails
// keeps none of its slips and leaves them unmarked, so a later store stores
// each slip once.
TEST_F(TradeImportRead, BatchedStoreKeepsWhatCommittedAndNothingOfAFailedCommit)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240411,1,,,200\r\n1,31,20240412,1,,,100\r\n"));
    const auto storeAll = [this](QList<std::pair<int, bool>>* Marks) {
        for (int i = 0; i < DM->GetResultCount(); ++i)
            DM->Set_BeforeUpdate(DM->GetTradeRec(i));
        DM->BackupSlipList();
        QString log;
        const int code = DM->Execute_ReadSlips(log, [Marks](int I, bool Stored) {
            if (Marks)
                Marks->append({I, Stored});
        });
        DM->RestoreSlipList();
        return code;
    };
    const QString count = QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4");
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 3);

    // The second slip is refused: the first stays stored, the third waits.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_SLIP 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_SLIP FOR QB_URDENPYO BEFORE INSERT AS BEGIN "
                                   "IF (NEW.TRD_YMD = 20240411) THEN EXCEPTION E_TEST_SLIP; END"));
    EXPECT_EQ(storeAll(nullptr), 999);
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Scalar(count), 1);
    EXPECT_EQ(Marked(), (QList<int>{1, 0, 0}));
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_SLIP"));

    // The commit of the batch of the other two fails: neither stays.
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                   "IF (EXISTS (SELECT 1 FROM QB_URDENPYO WHERE TRD_YMD = 20240412)) THEN EXCEPTION E_TEST_SLIP; END"));
    QList<std::pair<int, bool>> marks;
    EXPECT_EQ(storeAll(&marks), 999);
    EXPECT_EQ(marks, (QList<std::pair<int, bool>>{{1, true}, {2, true}, {1, false}, {2, false}}));
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Scalar(count), 1);
    EXPECT_EQ(Marked(), (QList<int>{1, 0, 0}));
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_COMMIT"));

    EXPECT_EQ(storeAll(nullptr), 0);
    EXPECT_EQ(Scalar(count), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(TRD_GAK) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4")), 600);
    EXPECT_EQ(Marked(), (QList<int>{1, 1, 1}));
}

// A store that stopped after its first batch was committed (the commit of
// the next batch lost, or the store ended by a failure out of it) leaves
// the file in the folder with part of its slips stored. A new run of the
// import reads them as stored and stores only the others: each slip is
// stored once. Once the file is archived the same file handed in again is
// read as new.
TEST_F(TradeImportRead, ANewRunAfterAStoreThatStoppedStoresEachSlipOnce)
{
    struct Interruption {
        const char* Name;
        int Day; // the slips are dated Day .. Day + 4 of April 2024
        const char* Trigger; // makes the first run stop, dropped afterwards
        bool Raises; // the store ends by an exception out of its marking
        QList<int> StoredFirst;
    };
    const Interruption cases[] = {
        {"lost commit", 10,
         "CREATE TRIGGER T_TEST_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM QB_URDENPYO"
         " WHERE TRD_YMD = 20240412)) THEN EXCEPTION E_TEST_SLIP; END",
         false, {1, 1, 0, 0, 0}},
        {"ended half-way", 20, nullptr, true, {1, 1, 1, 0, 0}},
    };
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_SLIP 'refused'"));
    const auto storeAll = [this](bool Raise) {
        for (int i = 0; i < DM->GetResultCount(); ++i)
            DM->Set_BeforeUpdate(DM->GetTradeRec(i));
        DM->BackupSlipList();
        QString log;
        int code = -1;
        try {
            code = DM->Execute_ReadSlips(log, [Raise](int I, bool Stored) {
                if (Raise && Stored && I == 2)
                    throw Exception(QStringLiteral("ended"));
            });
        } catch (const Exception&) {
        }
        DM->RestoreSlipList();
        return code;
    };
    const auto newRun = [this] {
        DM = std::make_unique<TDMQBImpTrade>(nullptr);
        DM->Today = [] { return 20250630; };
        DM->StoreBatchSize = 2;
        return Read();
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.Name);
        QString text;
        for (int d = c.Day; d < c.Day + 5; ++d)
            text += QStringLiteral("1,31,202404%1,1,,,%2\r\n").arg(d).arg(d * 10);
        Write(QStringLiteral("r.csv"), text);
        const QVariantList dates{20240400 + c.Day, 20240404 + c.Day};
        const auto stored = [&] {
            return Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE TRD_YMD BETWEEN :A AND :B"), dates);
        };
        const double zan0 = Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1"));

        ASSERT_EQ(newRun(), QString());
        ASSERT_EQ(DM->GetResultCount(), 5);
        EXPECT_EQ(Marked(), (QList<int>{0, 0, 0, 0, 0}));
        if (c.Trigger)
            Conn()->ExecSQL(QString::fromLatin1(c.Trigger));
        EXPECT_NE(storeAll(c.Raises), 0);
        if (c.Trigger)
            Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_COMMIT"));
        EXPECT_FALSE(Conn()->InTransaction());
        const int first = int(c.StoredFirst.count(1));
        EXPECT_EQ(stored(), first);

        // The next run, on the same file: the slips stored are listed as
        // such and only the others are stored.
        ASSERT_EQ(newRun(), QString());
        EXPECT_EQ(Marked(), c.StoredFirst);
        EXPECT_EQ(Result(0), QStringLiteral("読み込み済"));
        EXPECT_EQ(Result(4), QStringLiteral("ＯＫ"));
        int bad = -1;
        EXPECT_TRUE(DM->CheckSaikenZandaka(bad));
        EXPECT_EQ(storeAll(false), 0);
        EXPECT_EQ(Marked(), (QList<int>{1, 1, 1, 1, 1}));
        EXPECT_EQ(stored(), 5);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT TRD_YMD) FROM QB_URDENPYO WHERE TRD_YMD BETWEEN :A AND :B"),
                         dates),
                  5);
        double sum = 0;
        for (int d = c.Day; d < c.Day + 5; ++d)
            sum += d * 10;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), zan0 - sum);

        // Archived: the records of the file go with it.
        ASSERT_TRUE(DM->MoveCsvFile());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PCREADSLIP")), 0);
        Write(QStringLiteral("r.csv"), text);
        ASSERT_EQ(newRun(), QString());
        EXPECT_EQ(Marked(), (QList<int>{0, 0, 0, 0, 0}));
        QFile::remove(QDir(Folder).filePath(QStringLiteral("r.csv")));
    }
}

// A run of stores reads the control row and the partner once for the run:
// the slips of one customer still take consecutive numbers, the number of
// a slip refused in the middle is given back with it and taken by the next
// slip stored, and both the row and the control-row cache end on the last
// number taken; a setting changed between runs holds for the next run.
TEST_F(TradeImportRead, ARunOfStoresNumbersItsSlipsInTurn)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_UR_SLIPNO = 1, UR_SLIPNO = '41', KND_CLSS_CD_SLIP = 1"));
    DM_CTRLINFO->Refresh();
    QString text;
    for (int d = 10; d <= 13; ++d)
        text += SalesLine(QStringLiteral("1"), 12, QStringLiteral("G7"), "", "", "", QStringLiteral("2"),
                          QStringLiteral("100"), "", QStringLiteral("10"), "", "", 20240400 + d)
                + QStringLiteral("\r\n");
    Write(QStringLiteral("n.csv"), text);
    const auto storeAll = [this] {
        for (int i = 0; i < DM->GetResultCount(); ++i)
            DM->Set_BeforeUpdate(DM->GetTradeRec(i));
        DM->BackupSlipList();
        QString log;
        const int code = DM->Execute_ReadSlips(log, nullptr);
        DM->RestoreSlipList();
        return code;
    };
    const auto numbers = [this] {
        QStringList n;
        TFDQuery q;
        q.ConnectionName = QStringLiteral("DB_QB2");
        q.SQL->SetText(QStringLiteral("SELECT TRIM(SLIP_NO), KND_CLSS_CD_SLIP FROM QB_URDENPYO WHERE KND_DENPYO_INP = 2"
                                      " ORDER BY TRD_YMD"));
        for (q.Open(); !q.Eof(); q.Next())
            n << q.Fields(0)->GetAsString() + QLatin1Char('/') + q.Fields(1)->GetAsString();
        return n;
    };
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 4);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(DM->GetTradeRec(i).ERR_NO, 0) << Result(i).toStdString();

    // The third slip is refused: the two before it keep 000042 and 000043.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_SLIP 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_SLIP FOR QB_URDENPYO BEFORE INSERT AS BEGIN "
                                   "IF (NEW.TRD_YMD = 20240412) THEN EXCEPTION E_TEST_SLIP; END"));
    EXPECT_EQ(storeAll(), 999);
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_SLIP"));
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("000042/1"), QStringLiteral("000043/1")}));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT TRIM(UR_SLIPNO) FROM QB_CTRLINFO")).toString(),
              QStringLiteral("000043"));
    EXPECT_EQ(DM_CTRLINFO->AsString(QStringLiteral("UR_SLIPNO")).trimmed(), QStringLiteral("000043"));

    // A setting changed by another workstation between the runs: the next
    // run reads it. The refused slip takes 000044, the last one 000045.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CLSS_CD_SLIP = 2"));
    EXPECT_EQ(storeAll(), 0);
    EXPECT_EQ(Marked(), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("000042/1"), QStringLiteral("000043/1"), QStringLiteral("000044/2"),
                                      QStringLiteral("000045/2")}));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT TRIM(UR_SLIPNO) FROM QB_CTRLINFO")).toString(),
              QStringLiteral("000045"));
    EXPECT_EQ(DM_CTRLINFO->AsString(QStringLiteral("UR_SLIPNO")).trimmed(), QStringLiteral("000045"));
}

// A slip refused in the middle of a batch says why once its batch has
// committed the slips before it: no transaction is open while the box
// shows, and the slips before it stay stored.
TEST_F(TradeImportRead, ARefusedSlipsBoxComesWithNoTransactionOpen)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240411,1,,,200\r\n1,31,20240412,1,,,100\r\n"));
    ASSERT_EQ(Read(), QString());
    ASSERT_EQ(DM->GetResultCount(), 3);
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_SLIP 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_SLIP FOR QB_URDENPYO BEFORE INSERT AS BEGIN "
                                   "IF (NEW.TRD_YMD = 20240411) THEN EXCEPTION E_TEST_SLIP; END"));
    QStringList boxes;
    bool open = false;
    const TQBErrorBoxFunc fixture = SetQBErrorBoxFunc([&](const QString& Msg) {
        boxes << Msg;
        open = open || Conn()->InTransaction();
    });
    for (int i = 0; i < DM->GetResultCount(); ++i)
        DM->Set_BeforeUpdate(DM->GetTradeRec(i));
    DM->BackupSlipList();
    QString log;
    EXPECT_EQ(DM->Execute_ReadSlips(log, nullptr), 999);
    DM->RestoreSlipList();
    SetQBErrorBoxFunc(fixture);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("refused"))) << boxes[0].toStdString();
    EXPECT_FALSE(open) << "the box waits for the batch's commit";
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4")), 1);
    EXPECT_EQ(Marked(), (QList<int>{1, 0, 0}));
}
