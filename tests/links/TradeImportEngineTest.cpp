// The reading pass of the trade import on a company database: what each
// line check sets, how files are refused, provisional numbers, the balance
// check, storing through the slip posting and the archive of read files.
#include "TradeImportFixture.h"

#include "support/ReaderMutation.h"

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

    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    Write(QStringLiteral("h.csv"), QStringLiteral("伝票区分,種類,日付\r\n"));
    const QString err2 = Read();
    EXPECT_EQ(DM->FErrCode, 132);
    EXPECT_TRUE(err2.contains(QStringLiteral("0行目")));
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
        if (!err.isEmpty())
            EXPECT_TRUE(DM->FErrCode == 132 || DM->FErrCode == 707) << err.toStdString();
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
