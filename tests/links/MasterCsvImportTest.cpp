// Storing the rows of a master CSV file: the checks of each column and
// between columns, what a new and an overwritten record get, the stock and
// balance rows that come with them, and a database error that stops one row
// only.
#include "links/QBDMIMPEXPTEXT.h"

#include "masters/GoodsTestFixture.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatementCache.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class MasterCsvImport : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800, OLD_CMTX_RIT3 = 10000, "
                            "OLD_CMTX_RIT4 = 10000, OLD_CMTX_RIT5 = 10000, NEW_CMTX_YMD = 0, GOODS_CD_KETA = 16, LAST_TOKU_ID = 40"));
        DM_CTRLINFO->Refresh();
        DM = std::make_unique<TDMIMPEXPTEXT>();
    }
    void TearDown() override
    {
        DM.reset();
        GoodsDb::TearDown();
    }
    // Reads rows of Kind (each given by its leading fields, the rest empty).
    void Read(int Kind, const QList<QStringList>& Rows)
    {
        QString text = MasterCsvCaptions(Kind).join(QLatin1Char(',')) + QStringLiteral("\r\n");
        for (QStringList f : Rows) {
            while (f.size() < MasterCsvColumnCount(Kind))
                f << QString();
            text += f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
        const QString path = Dir.filePath(QStringLiteral("in%1.csv").arg(++No));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(StringToAnsi(text));
        file.close();
        QString err;
        ASSERT_TRUE(DM->CSVTOGRID(Kind, path, err)) << err.toStdString();
    }
    // Every row through the store; the statuses.
    QStringList Run(int Kind, bool Overwrite)
    {
        DM->CreateDM(Kind);
        if (Kind == mckCskz)
            DM->GetJisyaBankSeq();
        QStringList st;
        for (int r = 1; r < DM->TorikomiGrid.size(); ++r) {
            DM->GRIDTODB(Kind, r, Overwrite);
            st << DM->Status(r);
        }
        DM->FreeDM(Kind);
        return st;
    }
    // A customer row: code, billing party, name, then the columns given by
    // number.
    static QStringList Toku(int Cd, const QMap<int, QString>& Cols = {})
    {
        QStringList f(79);
        f[0] = QString::number(Cd);
        f[2] = QStringLiteral("得意先%1").arg(Cd);
        for (auto it = Cols.cbegin(); it != Cols.cend(); ++it)
            f[it.key()] = it.value();
        return f;
    }
    static QStringList Gods(const QString& Cd, const QMap<int, QString>& Cols = {})
    {
        QStringList f(65);
        f[0] = Cd;
        f[1] = QStringLiteral("品%1").arg(Cd);
        for (auto it = Cols.cbegin(); it != Cols.cend(); ++it)
            f[it.key()] = it.value();
        return f;
    }

    // Kind written out by the export into a new file: its path and bytes.
    std::pair<QString, QByteArray> Export(int Kind)
    {
        const QString path = Dir.filePath(QStringLiteral("out%1_%2.csv").arg(Kind).arg(++No));
        EXPECT_TRUE(DM->DBTOCSV(Kind, path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return std::make_pair(path, f.readAll());
    }

    QTemporaryDir Dir;
    int No = 0;
    std::unique_ptr<TDMIMPEXPTEXT> DM;
};

TEST_F(MasterCsvImport, ANewCustomerGetsItsNumbersBalanceLinksAndDefaults)
{
    Read(mckToku, {Toku(10, {{35, QStringLiteral("12000")}, {16, QStringLiteral("123")}, {77, QStringLiteral("3")},
                             {42, QStringLiteral("1")}, {43, QStringLiteral("85.5")}, {57, QStringLiteral("0")},
                             {18, QStringLiteral("１０００００１")}})});
    EXPECT_EQ(Run(mckToku, false), (QStringList{QStringLiteral("取り込み済(追加)")}));
    const QString q = QStringLiteral("SELECT %1 FROM QB_TOKUMSTR WHERE CSTM_CD = 10");
    EXPECT_EQ(Int(q.arg(QStringLiteral("BIL_CSTM_CD"))), 10);
    EXPECT_EQ(Int(q.arg(QStringLiteral("TANTO_CD"))), 999999) << "an unknown staff code";
    EXPECT_EQ(Int(q.arg(QStringLiteral("IS_USE_KAKE"))), 0);
    EXPECT_EQ(Int(q.arg(QStringLiteral("IS_USE_GENKIN"))), 1);
    EXPECT_EQ(Int(q.arg(QStringLiteral("PRC_RIT"))), 8550);
    EXPECT_EQ(Int(q.arg(QStringLiteral("BIL_DAY1"))), 99);
    EXPECT_EQ(Scalar(q.arg(QStringLiteral("POSTNO"))).toString(), QStringLiteral("100-0001"));
    EXPECT_EQ(Int(q.arg(QStringLiteral("TODAY_ZAN"))), 12000);
    EXPECT_EQ(Int(q.arg(QStringLiteral("START_URK_ZAN"))), 12000);
    EXPECT_EQ(Int(q.arg(QStringLiteral("BIL_LAST_PRT_GAK"))), 12000);
    EXPECT_EQ(Int(q.arg(QStringLiteral("TOKU_ID"))), 41);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 41);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD = 10 AND LINK_CD = -1")), 1);
    // the row shows what was stored
    EXPECT_EQ(DM->Cell(1, 16), QStringLiteral("999999"));
    EXPECT_EQ(DM->Cell(1, 18), QStringLiteral("100-0001"));
}

// A new customer's opening balance opens its invoice history, ledger, plan
// and month rows once, numbered after the largest; a code whose rows were
// left behind gets the amount added to them instead. Adding and
// overwriting both mark the masters changed.
TEST_F(MasterCsvImport, ANewCustomersOpeningRowsAreWrittenOnceAndTheMastersMarked)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, BIL_NOW_PRT_GAK) VALUES (7, 11, 0, 100)"));
    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD, TOU_ZAN) VALUES (4, 1, 11, 0, 100)"));
    Read(mckToku, {Toku(10, {{35, QStringLiteral("12000")}}), Toku(11, {{35, QStringLiteral("500")}})});
    EXPECT_EQ(Run(mckToku, false), (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("取り込み済(追加)")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 42);

    struct TCase {
        int Cd;
        int BilSeq, MotoSeq;
        int Total;
    };
    for (const TCase& c : {TCase{10, 8, 5, 12000}, TCase{11, 7, 4, 600}}) {
        SCOPED_TRACE(c.Cd);
        const QVariantList k{c.Cd};
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C"), k), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_SEQ FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C"), k), c.BilSeq);
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_NOW_PRT_GAK FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C"), k), c.Total);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :C"), k), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT MOTO_SEQ FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :C"), k), c.MotoSeq);
        EXPECT_EQ(Int(QStringLiteral("SELECT TOU_ZAN FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :C"), k), c.Total);
        const int opening = c.Cd == 10 ? 12000 : 500;
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :C AND TRD_GAK = :G"),
                      {c.Cd, opening}),
                  1);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(DISTINCT PROC_YM) FROM QB_TOKUAMNT WHERE CSTM_CD = :C AND URK_TOU_ZAN = :G"),
                      {c.Cd, opening}),
                  4);
    }

    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Read(mckToku, {Toku(10, {{1, QStringLiteral("10")}})});
    EXPECT_EQ(Run(mckToku, true), (QStringList{QStringLiteral("取り込み済(上書き)")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 42) << "an overwrite takes no number";
}

// The banks, the standard invoice style's accounts, the staff and category
// codes, the opening month and the link groups of new customers are the
// same for every row of a run: read
// once in a run, and anew in the next, so what changed between two runs
// counts.
TEST_F(MasterCsvImport, WhatEveryRowReadsAlikeIsReadOncePerRunAndAnewForTheNext)
{
    auto runsOf = [this](const char* Part) {
        qint64 n = 0;
        for (const auto& [text, runs] : Conn()->StatementCache().RunsByText())
            if (text.contains(QLatin1String(Part)))
                n += runs;
        return n;
    };
    const char* const once[] = {"FROM QB_BANKMSTR ORDER BY BANK_SEQ", "FROM QB_BLSTYLE WHERE BIL_SEQ = 0", "FROM QB_TANTMSTR",
                                "FROM QB_CATEMSTR", "FROM QB_MOSINFO ORDER BY PROC_YM", "FROM QB_LINKMSTR WHERE IS_LIMIT_TOKU = 0"};
    std::vector<qint64> before;
    for (const char* p : once)
        before.push_back(runsOf(p));
    Read(mckToku, {Toku(20, {{16, QStringLiteral("3")}, {35, QStringLiteral("500")}}), Toku(21, {{16, QStringLiteral("3")}}),
                   Toku(22, {{16, QStringLiteral("3")}, {50, QStringLiteral("1")}, {51, QStringLiteral("4")}})});
    EXPECT_EQ(Run(mckToku, false), (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("取り込み済(追加)"),
                                                QStringLiteral("ｴﾗｰ(請求書印刷銀行番号１)")}));
    for (std::size_t i = 0; i < std::size(once); ++i)
        EXPECT_EQ(runsOf(once[i]) - before[i], 1) << once[i];
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD IN (20, 21) AND TANTO_CD = 999999")), 2);
    // both opening balances in the month before the start month
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(DISTINCT PROC_YMD) FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD IN (20, 21)")), 1);

    // staff 3 and own account 4 come between the runs
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (3, '担当')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO) VALUES (4, 1, 1, 1, '      4')"));
    Read(mckToku, {Toku(21, {{16, QStringLiteral("3")}}), Toku(22, {{16, QStringLiteral("3")}, {50, QStringLiteral("1")}, {51, QStringLiteral("4")}})});
    EXPECT_EQ(Run(mckToku, true), (QStringList{QStringLiteral("取り込み済(上書き)"), QStringLiteral("取り込み済(追加)")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD IN (21, 22) AND TANTO_CD = 3")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_BANK_NO1 FROM QB_TOKUMSTR WHERE CSTM_CD = 22")), 4);
}

TEST_F(MasterCsvImport, RowsThatBreakARuleAreRefusedWithTheirColumn)
{
    struct {
        QMap<int, QString> Cols;
        const char16_t* Status;
    } cases[] = {
        {{{60, QStringLiteral("20")}}, u"ｴﾗｰ(約定２)"},
        {{{66, QStringLiteral("1")}, {71, QStringLiteral("50")}, {72, QStringLiteral("30")}}, u"ｴﾗｰ(回収割合)"},
        {{{16, QStringLiteral("0")}}, u"ｴﾗｰ(担当者コード)"},
        {{{8, QStringLiteral("6")}}, u"ｴﾗｰ(敬称フラグ)"},
        {{{9, QStringLiteral("20240230")}}, u"ｴﾗｰ(登録年月日)"},
        {{{3, QStringLiteral("カナ")}}, u"取り込み済(追加)"},  // converted to half-width
        {{{5, QStringLiteral("かな")}}, u"ｴﾗｰ(営業所フリガナ)"},
        {{{75, QStringLiteral("-1")}}, u"ｴﾗｰ(納品書フォーム)"},
        {{{78, QStringLiteral("1234567890123")}}, u"ｴﾗｰ(法人番号)"},
        {{{1, QStringLiteral("777")}}, u"ｴﾗｰ(請求先コード)"},
        {{{2, QStringLiteral("あ").repeated(17)}}, u"ｴﾗｰ(取引先名)"},
        {{{51, QStringLiteral("5")}}, u"ｴﾗｰ(請求書印刷銀行番号１)"},
    };
    QList<QStringList> rows;
    int cd = 100;
    for (const auto& c : cases)
        rows << Toku(cd++, c.Cols);
    rows << QStringList{QStringLiteral("ABC")};
    Read(mckToku, rows);
    const QStringList st = Run(mckToku, false);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(st[i], QString::fromUtf16(cases[i].Status)) << i;
    EXPECT_EQ(st.last(), QStringLiteral("ｴﾗｰ(取引先コード)"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD BETWEEN 100 AND 199")), 1);
    // every ratio empty with the split in force: all by deposit
    Read(mckToku, {Toku(300, {{66, QStringLiteral("1")}})});
    EXPECT_EQ(Run(mckToku, false), (QStringList{QStringLiteral("取り込み済(追加)")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT RCV_1112_RIT FROM QB_TOKUMSTR WHERE CSTM_CD = 300")), 10000);
}

// Whole numbers take a sign and one to eighteen digits, amounts a sign, up
// to fifteen digits and one to ten decimals, rounded half away from zero to
// four; nothing else (no point without decimals, no full-width digits).
TEST_F(MasterCsvImport, NumbersAreReadInTheirWrittenFormsOnly)
{
    const int zan = 35, day = 57;
    struct {
        int Col;
        const char* Text;
        bool Stored;
        double Value; // TODAY_ZAN or BIL_DAY1 as stored
    } cases[] = {
        {zan, "12.34565", true, 12.3457},   {zan, "12.34564", true, 12.3456},    {zan, "-.5", true, -0.5},
        {zan, "+7", true, 7},               {zan, "-12.00005", true, -12.0001},  {zan, "1.1234567890", true, 1.1235},
        {zan, "000000000000012", true, 12}, {zan, "1.12345678901", false, 0},    {zan, "0000000000000012", false, 0},
        {zan, "5.", false, 0},              {zan, ".", false, 0},                {zan, "+", false, 0},
        {zan, "1_000", false, 0},           {zan, "１２", false, 0},             {day, "+05", true, 5},
        {day, "-0", true, 0},              {day, "000000000000000012", true, 12}, {day, "0000000000000000012", false, 0},
        {day, "1e1", false, 0},             {day, "１２", false, 0},             {day, "+", false, 0},
    };
    QList<QStringList> rows;
    int cd = 400;
    for (const auto& c : cases)
        rows << Toku(cd++, {{c.Col, QString::fromUtf8(c.Text)}});
    Read(mckToku, rows);
    const QStringList st = Run(mckToku, false);
    const QStringList caps = MasterCsvCaptions(mckToku);
    cd = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const int i = cd - 400;
        if (!c.Stored) {
            EXPECT_EQ(st[i], QStringLiteral("ｴﾗｰ(") + caps[c.Col] + QLatin1Char(')'));
        } else {
            EXPECT_EQ(st[i], QStringLiteral("取り込み済(追加)"));
            const QString col = c.Col == zan ? QStringLiteral("TODAY_ZAN") : QStringLiteral("BIL_DAY1");
            EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT %1 FROM QB_TOKUMSTR WHERE CSTM_CD = :C").arg(col), {cd}).toDouble(), c.Value);
        }
        ++cd;
    }
}

// A closing or payment day of 30 and more is stored as the month end (99),
// and so is a day of the file that is no day of any month; the row's status
// is the plain "(追加)" or "(上書き)"; a value beyond 99 is refused.
TEST_F(MasterCsvImport, ClosingAndPaymentDaysOutsideAMonthBecomeTheMonthEnd)
{
    struct {
        const char* Day;  // 請求締日１ of a new customer
        int Stored;       // -1: refused
        const char16_t* Status;
    } cases[] = {
        {"1", 1, u"取り込み済(追加)"},
        {"29", 29, u"取り込み済(追加)"},
        {"30", 99, u"取り込み済(追加)"},
        {"31", 99, u"取り込み済(追加)"},
        {"99", 99, u"取り込み済(追加)"},
        {"0", 99, u"取り込み済(追加)"},
        {"", 99, u"取り込み済(追加)"},
        {"32", 99, u"取り込み済(追加)"},
        {"45", 99, u"取り込み済(追加)"},
        {"98", 99, u"取り込み済(追加)"},
        {"100", -1, u"ｴﾗｰ(請求締日１)"},
        {"-1", -1, u"ｴﾗｰ(請求締日１)"},
    };
    QList<QStringList> rows;
    int cd = 400;
    for (const auto& c : cases)
        rows << Toku(cd++, {{57, QString::fromLatin1(c.Day)}});
    Read(mckToku, rows);
    const QStringList st = Run(mckToku, false);
    cd = 400;
    for (int i = 0; i < int(std::size(cases)); ++i, ++cd) {
        SCOPED_TRACE(cases[i].Day);
        EXPECT_EQ(st[i], QString::fromUtf16(cases[i].Status));
        const QVariantList k{cd};
        if (cases[i].Stored < 0) {
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = :C"), k), 0);
            continue;
        }
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_DAY1 FROM QB_TOKUMSTR WHERE CSTM_CD = :C"), k), cases[i].Stored);
        // the row shows what was stored
        EXPECT_EQ(DM->Cell(i + 1, 57), QString::number(cases[i].Stored));
    }

    // An overwrite stores every such day as the month end; the status is the
    // plain one.
    Read(mckToku, {Toku(400, {{57, QStringLiteral("45")}, {59, QStringLiteral("50")}, {60, QStringLiteral("20")}, {62, QStringLiteral("60")}})});
    EXPECT_EQ(Run(mckToku, true), (QStringList{QStringLiteral("取り込み済(上書き)")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT RCV_PAY_DAY2 FROM QB_TOKUMSTR WHERE CSTM_CD = 400")), 99);

    // A supplier's closing and payment days alike.
    QStringList sire(MasterCsvColumnCount(mckSire));
    sire[0] = QStringLiteral("500");
    sire[1] = QStringLiteral("仕入先500");
    sire[42] = QStringLiteral("45");
    sire[44] = QStringLiteral("10");
    Read(mckSire, {sire});
    EXPECT_EQ(Run(mckSire, false), (QStringList{QStringLiteral("取り込み済(追加)")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT CLOSE_DAY FROM QB_SIREMSTR WHERE CSTM_CD = 500")), 99);
}

TEST_F(MasterCsvImport, AnOverwriteKeepsBillingPartyBalancesAndNumbers)
{
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, TODAY_ZAN, TOKU_ID, DSP_ORDER) VALUES (5, 5, 'old', 777, 3, 9)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, TODAY_ZAN, TOKU_ID, DSP_ORDER) VALUES (6, 5, 'child', 5, 4, 10)"));
    Read(mckToku, {Toku(6, {{1, QStringLiteral("6")}, {35, QStringLiteral("99999")}})});
    EXPECT_EQ(Run(mckToku, false), (QStringList{QStringLiteral("ｴﾗｰ重複")}));
    EXPECT_EQ(Run(mckToku, true), (QStringList{QStringLiteral("取り込み済(上書き)")}));
    const QString q = QStringLiteral("SELECT %1 FROM QB_TOKUMSTR WHERE CSTM_CD = 6");
    EXPECT_EQ(Scalar(q.arg(QStringLiteral("CSTM_NM"))).toString(), QStringLiteral("得意先6"));
    EXPECT_EQ(Int(q.arg(QStringLiteral("BIL_CSTM_CD"))), 5);
    EXPECT_EQ(Int(q.arg(QStringLiteral("TODAY_ZAN"))), 5);
    EXPECT_EQ(Int(q.arg(QStringLiteral("TOKU_ID"))), 4);
    EXPECT_EQ(Int(q.arg(QStringLiteral("DSP_ORDER"))), 10);
}

TEST_F(MasterCsvImport, ADatabaseErrorStopsItsRowOnlyAndNamesTheDuplicate)
{
    Exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TEST_TOKU_NM ON QB_TOKUMSTR (CSTM_NM2)"));
    Read(mckToku, {Toku(20, {{7, QStringLiteral("same")}}), Toku(21, {{7, QStringLiteral("same")}}), Toku(22)});
    const QStringList st = Run(mckToku, false);
    EXPECT_EQ(st, (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("(追加)"), QStringLiteral("取り込み済(追加)")}));
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("すでに登録されています。"));
    EXPECT_EQ(Boxes.back().ErrNo, 188);
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD IN (20, 21, 22)")), 2);
}

TEST_F(MasterCsvImport, GoodsGetScaledPricesTheirStockRowsAndTaxes)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Read(mckGods, {Gods(QStringLiteral("\"0012\""), {{58, QStringLiteral("12")}, {20, QStringLiteral("1500.25")}, {16, QStringLiteral("2")}, {11, QStringLiteral("1")},
                                                    {62, QStringLiteral("1")}, {12, QStringLiteral("8")}}),
                   Gods(QStringLiteral("B"), {{62, QStringLiteral("1")}, {12, QStringLiteral("8.125")}}),
                   Gods(QStringLiteral("C"), {{13, QStringLiteral("1")}, {11, QStringLiteral("0")}}),
                   Gods(QStringLiteral("D"), {{8, QStringLiteral("2")}, {11, QStringLiteral("1")}}),
                   Gods(QStringLiteral("E"), {{12, QStringLiteral("8")}}), Gods(QStringLiteral("F"), {{9, QStringLiteral("8")}, {61, QStringLiteral("0")}})});
    const QStringList st = Run(mckGods, false);
    EXPECT_EQ(st, (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("ｴﾗｰ(売上消費税率)"), QStringLiteral("ｴﾗｰ(内税フラグ)"),
                               QStringLiteral("ｴﾗｰ(課税区分)"), QStringLiteral("取り込み済(追加)"), QStringLiteral("取り込み済(追加)")}));
    const QString q = QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_CD = '0012'");
    EXPECT_EQ(Scalar(q.arg(QStringLiteral("JI_STOCK_SU"))).toLongLong(), 120000);
    EXPECT_EQ(Scalar(q.arg(QStringLiteral("SI_NUKI_PRC"))).toLongLong(), 15002500);
    EXPECT_EQ(Int(q.arg(QStringLiteral("IS_USE_UR_CMTX_NO"))), 0);
    EXPECT_EQ(Int(q.arg(QStringLiteral("UR_FIX_CMTX_RIT"))), 800);
    const int seq = Int(q.arg(QStringLiteral("GOODS_SEQ")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK WHERE GOODS_SEQ = :S"), {seq}), 1);
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE GOODS_SEQ = :S AND SOKO_CD = 999999 AND STOCK_SU = 120000"), {seq}), 0);
    // a rate of kind "0" comes back as tax number 1 on either side, even
    // where another number carries that rate (8 % is number 2 here)
    for (const char* side : {"UR", "SI"}) {
        const QString goods = QLatin1String(side) == QLatin1String("UR") ? QStringLiteral("E") : QStringLiteral("F");
        const QString g = QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_CD = '%2'");
        EXPECT_EQ(Int(g.arg(QStringLiteral("%1_CMTX_NO").arg(QLatin1String(side)), goods)), 1) << side;
        EXPECT_EQ(Int(g.arg(QStringLiteral("IS_USE_%1_CMTX_NO").arg(QLatin1String(side)), goods)), 1) << side;
        EXPECT_EQ(Int(g.arg(QStringLiteral("%1_FIX_CMTX_RIT").arg(QLatin1String(side)), goods)), 10000) << side;
    }
    // the masters are not marked as changed by goods
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
    // an overwrite clears the memos (the file has none) and keeps the
    // current stock
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET MEMO1 = 'old' WHERE GOODS_CD = '0012'"));
    Read(mckGods, {Gods(QStringLiteral("0012"), {{58, QStringLiteral("99")}})});
    EXPECT_EQ(Run(mckGods, false), (QStringList{QStringLiteral("ｴﾗｰ重複")}));
    EXPECT_EQ(Run(mckGods, true), (QStringList{QStringLiteral("取り込み済(上書き)")}));
    EXPECT_EQ(Scalar(q.arg(QStringLiteral("MEMO1"))).toString(), QString());
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Scalar(q.arg(QStringLiteral("JI_STOCK_SU"))).toLongLong(), 120000);
}

// A goods item that is not tax-inclusive and comes without a body price gets
// its level-1 inclusive price less the tax worked out from that price as the
// file gave it, before it was cut to the goods' decimals. The body price so
// agrees with the exclusive price also when the file writes more decimals.
TEST_F(MasterCsvImport, TheBodyPriceTakesTheTaxOfTheInclusivePriceAsGiven)
{
    const struct {
        const char* Rate;  // empty: tax number 1 (10 %)
        const char* Decimals;
        const char* Komi;
        const char* Nuki;
        qint64 Hontai, NukiStored, KomiStored;  // in ten-thousandths
    } cases[] = {
        // more decimals than the goods keep
        {"", "0", "16.9", "", 140000, 140000, 160000},
        {"", "0", "16.9", "14", 140000, 140000, 160000},
        {"", "1", "6.05", "", 54000, 54000, 60000},
        {"8", "0", "6.9", "", 50000, 50000, 60000},
        {"8", "2", "1.6875", "", 15500, 15500, 16800},
        // as many decimals as the goods keep
        {"", "0", "16", "", 150000, 150000, 160000},
        {"8", "1", "6.5", "", 60000, 60000, 65000},
    };
    int no = 0;
    for (const auto& c : cases) {
        const QString cd = QStringLiteral("T%1").arg(++no);
        SCOPED_TRACE(cd.toStdString() + " " + c.Komi);
        QMap<int, QString> cols{{18, QLatin1String(c.Decimals)}, {25, QLatin1String(c.Komi)}, {24, QLatin1String(c.Nuki)}};
        if (*c.Rate) {
            cols[62] = QStringLiteral("1");
            cols[12] = QLatin1String(c.Rate);
        }
        Read(mckGods, {Gods(cd, cols)});
        ASSERT_EQ(Run(mckGods, false), QStringList{QStringLiteral("取り込み済(追加)")});
        const QString q = QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_CD = '%2'");
        EXPECT_EQ(Scalar(q.arg(QStringLiteral("UR_HONTAI_PRC"), cd)).toLongLong(), c.Hontai);
        EXPECT_EQ(Scalar(q.arg(QStringLiteral("UR_NUKI_PRC1"), cd)).toLongLong(), c.NukiStored);
        EXPECT_EQ(Scalar(q.arg(QStringLiteral("UR_KOMI_PRC1"), cd)).toLongLong(), c.KomiStored);
    }
}

TEST_F(MasterCsvImport, GoodsGroupsAreAddedRefusedAsDuplicatesOrRenamed)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Read(mckGrup, {{QStringLiteral("7"), QStringLiteral("工具")}, {QStringLiteral("999"), QStringLiteral("x")}});
    EXPECT_EQ(Run(mckGrup, false), (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("ｴﾗｰ(商品組コード)")}));
    Read(mckGrup, {{QStringLiteral("7"), QStringLiteral("道具")}});
    EXPECT_EQ(Run(mckGrup, false), (QStringList{QStringLiteral("ｴﾗｰ(重複)")}));
    EXPECT_EQ(Run(mckGrup, true), (QStringList{QStringLiteral("取り込み済(上書き)")}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GOODS_GR_NM FROM QB_GODSGRUP WHERE GOODS_GR = 7")).toString(), QStringLiteral("道具"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GDGRLINK WHERE GOODS_GR = 7")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0) << "groups do not mark the masters";
}

TEST_F(MasterCsvImport, SupplierAccountsAddBanksAndBranchesAndKeepTheLastLine)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (5, '仕入先')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) VALUES (3, 1, 1, 1, '      1', 1)"));
    auto line = [](const QString& Kind, const QString& No, const QString& Bank) {
        QStringList f(16);
        f[0] = QStringLiteral("5");
        f[4] = QStringLiteral("0");
        f[6] = Bank;
        f[7] = QStringLiteral("ﾐｽﾞﾉ");
        f[8] = QStringLiteral("みずの");
        f[9] = QStringLiteral("10");
        f[10] = QStringLiteral("ﾎﾝﾃﾝ");
        f[11] = QStringLiteral("本店");
        f[12] = Kind;
        f[13] = No;
        f[14] = QStringLiteral("名義");
        f[15] = QStringLiteral("ﾒｲｷﾞ");
        return f;
    };
    Read(mckCskz, {line(QStringLiteral("3"), QStringLiteral("12345"), QStringLiteral("1")), line(QStringLiteral("2"), QStringLiteral("12345678"), QStringLiteral("1")),
                   line(QStringLiteral("4"), QStringLiteral("777"), QStringLiteral("1")), line(QStringLiteral("1"), QStringLiteral("1"), QString())});
    const QStringList st = Run(mckCskz, false);
    EXPECT_EQ(st, (QStringList{QStringLiteral("取り込み済(口座:追加、銀行名・支店名:追加)"), QStringLiteral("ｴﾗｰ(振込先口座口座番号)"),
                               QStringLiteral("取り込み済(口座:上書き)"), QStringLiteral("取り込み対象外")}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KOUZA_NO FROM QB_CSTMKOZA WHERE CSTM_CD = 5 AND KOUZA_ID = 1")).toString(), QStringLiteral("    777"));
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_YOKIN FROM QB_CSTMKOZA WHERE CSTM_CD = 5 AND KOUZA_ID = 1")), 9);
    EXPECT_EQ(Int(QStringLiteral("SELECT JISYA_BANK_SEQ FROM QB_CSTMKOZA WHERE CSTM_CD = 5 AND KOUZA_ID = 1")), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BANK_BO_NM FROM QB_BANKBROF WHERE BANK_CD = 1 AND BANK_BO_CD = 10")).toString(), QStringLiteral("本店"));
}

// A code the file writes with leading zeros or a sign is shown back after
// the store as the number that was stored, for customers, suppliers and
// supplier accounts alike. The account lines name the suppliers that the
// supplier lines before them added.
TEST_F(MasterCsvImport, AStoredRowShowsItsCodeAsTheStoredNumber)
{
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) VALUES (3, 1, 1, 1, '      1', 1)"));
    struct {
        int Kind;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {mckToku, "000012", "12"}, {mckToku, "+13", "13"}, {mckSire, "000012", "12"},
        {mckSire, "+13", "13"},    {mckCskz, "000012", "12"}, {mckCskz, "+13", "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Kind) + " " + c.Typed);
        QStringList f(MasterCsvColumnCount(c.Kind));
        f[0] = QString::fromLatin1(c.Typed);
        if (c.Kind == mckCskz) {
            f[4] = QStringLiteral("0");
            f[6] = QStringLiteral("1");
            f[7] = QStringLiteral("ﾐｽﾞﾉ");
            f[8] = QStringLiteral("みずの");
            f[9] = QStringLiteral("10");
            f[10] = QStringLiteral("ﾎﾝﾃﾝ");
            f[11] = QStringLiteral("本店");
            f[13] = QStringLiteral("123");
            f[14] = QStringLiteral("名義");
            f[15] = QStringLiteral("ﾒｲｷﾞ");
        } else {
            f[c.Kind == mckToku ? 2 : 1] = QStringLiteral("取引先");
        }
        Read(c.Kind, {f});
        const QStringList st = Run(c.Kind, false);
        ASSERT_EQ(st.size(), 1);
        EXPECT_TRUE(st[0].startsWith(QStringLiteral("取り込み済"))) << st[0].toStdString();
        EXPECT_EQ(DM->Cell(1, 0), QString::fromLatin1(c.Shown));
    }
}

// A company whose masters hold what the files can carry: written out, read
// into the emptied masters and written out again, the files are the same.
TEST_F(MasterCsvImport, AnExportedCompanyComesBackByteForByte)
{
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (3, '担当')"));
    const QString toku = QStringLiteral(
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, BRANCH_NM, KND_KEISHO, INP_YMD, IS_MAN, TANTO_CD, CSTM_CAT, "
        "POSTNO, ADDRESS1, PHONENO, TODAY_ZAN, MAX_SAIKEN_GAK, KND_CMTX_SHIFT, PRC_RIT, IS_USE_PRC_RIT, MEMO1, IS_JAPAN, IS_BIL_PRT, "
        "IS_BIL_SOFU_PRT, BIL_DAY1, SIGHT1, RCV_PAY_DAY1, IS_RCV_AITE_CHARGE, KND_RCV1, KND_RCV2, RCV_1112_RIT, IS_USE_KAKE, IS_USE_GENKIN) "
        "VALUES (:C, :B, :N, 'ﾄｸｲ', :BR, 1, 20240401, 1, 3, 999, '100-0001', '東京都, 千代田区', '03-1111-2222', :Z, 500000, 1, :R, :U, "
        "'メモ \"一\"', 1, 1, 1, 20, 1, 10, 1, 2, 2, 10000, 1, :G)");
    Exec(toku, {1, 1, QStringLiteral("本社 商事"), QStringLiteral("本店"), 12000, 10000, 0, 1});
    Exec(toku, {2, 1, QStringLiteral("支店"), QString(), 0, 8550, 1, 0});
    for (int c : {1, 2})
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {c});
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (4, 'ねじ類')"));
    Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, 4)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IS_STOCK_SU, UR_NUKI_PRC1, UR_KOMI_PRC1, "
                        "UR_HONTAI_PRC, SI_NUKI_PRC, SI_KOMI_PRC, JI_STOCK_SU, INP_YMD, UR_PRICE_KETA, UR_SURYO_KETA, SI_SURYO_KETA, "
                        "IRI_SU, UR_TRADE_NO, SI_TRADE_NO) "
                        "VALUES (1, '007', 'ボルト M8', 4, 1, 10000000, 11000000, 10000000, 5000000, 5500000, 120000, 20240401, 2, 1, 1, "
                        "120000, 0, 0)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD, INP_YMD, TANTO_CD, CLOSE_DAY, SIGHT, RCV_PAY_DAY, "
                        "KND_PAY1, KND_PAY2, PAY_1112_RIT, TODAY_ZAN) VALUES (8, '仕入 先', 'ｼ', 20240401, 999999, 20, 1, 10, 2, 2, 10000, 3000)"));
    Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, 8)"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, 'みずの銀行', 'ﾐｽﾞﾉ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, '本店', 'ﾎﾝﾃﾝ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) VALUES (3, 1, 10, 1, '      1', 1)"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_NM, "
                        "KOUZA_KANA, IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ) VALUES (0, 8, 1, 1, 10, 5, '  12345', '名義', 'ﾒｲｷﾞ', 1, 3)"));
    DM.reset();
    DM = std::make_unique<TDMIMPEXPTEXT>();

    const int kinds[] = {mckGrup, mckToku, mckGods, mckSire, mckCskz};
    QList<std::pair<QString, QByteArray>> first;
    for (int k : kinds)
        first << Export(k);
    for (const char* t : {"QB_TOKULINK", "QB_TOKUMSTR", "QB_GODSLINK", "QB_SOKOAMNT", "QB_GODSAMNT", "QB_GODSMSTR", "QB_CSTMKOZA",
                          "QB_SIRELINK", "QB_SIREMSTR", "QB_BANKBROF", "QB_BANKCPNY"})
        Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    Exec(QStringLiteral("DELETE FROM QB_GDGRLINK WHERE GOODS_GR = 4"));
    Exec(QStringLiteral("DELETE FROM QB_GODSGRUP WHERE GOODS_GR = 4"));
    for (int i = 0; i < 5; ++i) {
        QString err;
        ASSERT_TRUE(DM->CSVTOGRID(kinds[i], first[i].first, err)) << err.toStdString();
        const QStringList st = Run(kinds[i], false);
        for (const QString& s : st)
            EXPECT_TRUE(s.startsWith(QStringLiteral("取り込み済"))) << kinds[i] << ": " << s.toStdString();
    }
    for (int i = 0; i < 5; ++i) {
        const QByteArray again = Export(kinds[i]).second;
        EXPECT_EQ(AnsiToString(again).toStdString(), AnsiToString(first[i].second).toStdString()) << kinds[i];
    }
}

// The goods code is read within the company's code width: nine characters
// for a company of nine-digit codes, else sixteen, as the goods master
// screen takes them (a new company has no width of its own: 0).
TEST_F(MasterCsvImport, GoodsCodesAreReadWithinTheCompanysCodeWidth)
{
    const struct {
        int Keta;
        const char* Code;
        const char* Status;
    } cases[] = {
        {0, "1", "取り込み済(追加)"},
        {0, "ABCDEFGHIJ123456", "取り込み済(追加)"},
        {0, "ABCDEFGHIJ1234567", "ｴﾗｰ(商品コード)"},
        {16, "ABCDEFGHIJ123456", "取り込み済(追加)"},
        {9, "123456789", "取り込み済(追加)"},
        {9, "1234567890", "ｴﾗｰ(商品コード)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        Exec(QStringLiteral("DELETE FROM QB_SOKOAMNT"));
        Exec(QStringLiteral("DELETE FROM QB_GODSAMNT"));
        Exec(QStringLiteral("DELETE FROM QB_GODSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR WHERE GOODS_SEQ <> 0"));
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET GOODS_CD_KETA = :K"), {c.Keta});
        Read(mckGods, {Gods(QString::fromUtf8(c.Code))});
        EXPECT_EQ(Run(mckGods, false), QStringList{QString::fromUtf8(c.Status)});
    }
}

// The goods file the export writes for a new company (code width 0) is read
// back by the import as it stands: every row taken over its goods, and the
// goods written out again give the same file.
TEST_F(MasterCsvImport, TheGoodsExportOfANewCompanyIsReadBackUnchanged)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET GOODS_CD_KETA = 0"));
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (4, 'ねじ類')"));
    Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, 4)"));
    const QString goods = QStringLiteral(
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IS_STOCK_SU, UR_NUKI_PRC1, UR_KOMI_PRC1, UR_HONTAI_PRC, "
        "SI_NUKI_PRC, SI_KOMI_PRC, JI_STOCK_SU, INP_YMD, UR_PRICE_KETA, UR_SURYO_KETA, SI_SURYO_KETA, IRI_SU, UR_TRADE_NO, SI_TRADE_NO) "
        "VALUES (:S, :C, :N, 4, 1, 1200000, 1320000, 1200000, 700000, 770000, 50000, 20240401, 0, 0, 0, 0, 0, 0)");
    Exec(goods, {1, QStringLiteral("1"), QStringLiteral("事務用ボールペン（黒）")});
    Exec(goods, {2, QStringLiteral("ABCDEFGHIJ123456"), QStringLiteral("A4コピー用紙 500枚")});
    for (int s : {1, 2})
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {s});
    DM.reset();
    DM = std::make_unique<TDMIMPEXPTEXT>();
    const auto first = Export(mckGods);
    QString err;
    ASSERT_TRUE(DM->CSVTOGRID(mckGods, first.first, err)) << err.toStdString();
    EXPECT_EQ(Run(mckGods, true), (QStringList{QStringLiteral("取り込み済(上書き)"), QStringLiteral("取り込み済(上書き)")}));
    EXPECT_EQ(AnsiToString(Export(mckGods).second).toStdString(), AnsiToString(first.second).toStdString());
}

// The run of the preview stores and commits every row in a transaction of
// its own: a refused row in the middle undoes only itself, the rows before
// and after it stay. Each row is current before it is stored and shown
// after it, once, in order, with what GRIDTODB answered; at both moments no
// transaction is open, so every row before it is committed already (an
// interruption keeps them) and nothing of the run holds a row of another
// workstation's way.
TEST_F(MasterCsvImport, ARunCommitsEachRowAtOnceAndRefusesARowInTheMiddleOnly)
{
    Exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TEST_TOKU_NM ON QB_TOKUMSTR (CSTM_NM2)"));
    Read(mckToku, {Toku(20, {{7, QStringLiteral("same")}}), Toku(21, {{7, QStringLiteral("same")}}), Toku(0), Toku(22),
                   Toku(20)});
    DM->CreateDM(mckToku);
    // "c<row>:<customers stored>" when the row becomes current, "s<row>:<whole>"
    // when it is shown; "open" when a transaction was open then.
    QStringList events;
    const auto stored = [this] { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD IN (20, 21, 22)")); };
    DM->ImportRows(
        mckToku, false,
        [&](int Row) { events << QStringLiteral("c%1:%2%3").arg(Row).arg(stored()).arg(Conn()->InTransaction() ? " open" : ""); },
        [&](int Row, bool Whole) { events << QStringLiteral("s%1:%2%3").arg(Row).arg(int(Whole)).arg(Conn()->InTransaction() ? " open" : ""); });
    DM->FreeDM(mckToku);
    QStringList st;
    for (int r = 1; r < DM->TorikomiGrid.size(); ++r)
        st << DM->Status(r);
    EXPECT_EQ(st, (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("(追加)"), QStringLiteral("ｴﾗｰ(取引先コード)"),
                               QStringLiteral("取り込み済(追加)"), QStringLiteral("ｴﾗｰ重複")}));
    EXPECT_EQ(events, (QStringList{QStringLiteral("c1:0"), QStringLiteral("s1:1"), QStringLiteral("c2:1"), QStringLiteral("s2:0"),
                                   QStringLiteral("c3:1"), QStringLiteral("s3:0"), QStringLiteral("c4:1"), QStringLiteral("s4:1"),
                                   QStringLiteral("c5:2"), QStringLiteral("s5:1")}));
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(stored(), 2);
    // The numbers of the refused row were given back with it.
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 42);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD = 21")), 0);
}

// The rows of a run see each other: a later row may name an earlier
// one of the same file as its billing party, and an existing customer is
// overwritten among new ones. A new row that the database refuses last
// gives back its number, in the table and in the program's copy of the
// control row alike, so the next customer takes the number after the last
// one stored.
TEST_F(MasterCsvImport, ARunSeesItsOwnRowsAndGivesBackARefusedRowsNumber)
{
    Exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TEST_TOKU_NM ON QB_TOKUMSTR (CSTM_NM2)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_NM2, TODAY_ZAN, TOKU_ID, DSP_ORDER) "
                        "VALUES (5, 5, 'old', 'old', 777, 3, 9)"));
    // The last row takes the second name the overwrite gave customer 5.
    const auto name2 = [](const char* N) { return QMap<int, QString>{{7, QString::fromLatin1(N)}}; };
    Read(mckToku, {Toku(30, {{7, QStringLiteral("a")}, {35, QStringLiteral("100")}}), Toku(31, {{7, QStringLiteral("b")}, {1, QStringLiteral("30")}}),
                   Toku(5, name2("same")), Toku(32, name2("d")), Toku(33, name2("same"))});
    DM->CreateDM(mckToku);
    DM->ImportRows(mckToku, true, nullptr, nullptr);
    DM->FreeDM(mckToku);
    QStringList st;
    for (int r = 1; r < DM->TorikomiGrid.size(); ++r)
        st << DM->Status(r);
    EXPECT_EQ(st, (QStringList{QStringLiteral("取り込み済(追加)"), QStringLiteral("取り込み済(追加)"), QStringLiteral("取り込み済(上書き)"),
                               QStringLiteral("取り込み済(追加)"), QStringLiteral("(追加)")}));
    EXPECT_FALSE(Conn()->InTransaction());
    struct {
        int Cd, Bil, Id, Order;
    } stored[] = {{30, 30, 41, 10}, {31, 30, 42, 11}, {5, 5, 3, 9}, {32, 32, 43, 12}};
    for (const auto& c : stored) {
        SCOPED_TRACE(c.Cd);
        const QString q = QStringLiteral("SELECT %1 FROM QB_TOKUMSTR WHERE CSTM_CD = :C");
        EXPECT_EQ(Int(q.arg(QStringLiteral("BIL_CSTM_CD")), {c.Cd}), c.Bil);
        EXPECT_EQ(Int(q.arg(QStringLiteral("TOKU_ID")), {c.Cd}), c.Id);
        EXPECT_EQ(Int(q.arg(QStringLiteral("DSP_ORDER")), {c.Cd}), c.Order);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD = :C AND LINK_CD = -1"), {c.Cd}), 1);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_NM2 FROM QB_TOKUMSTR WHERE CSTM_CD = 5")).toString(), QStringLiteral("same"));
    EXPECT_EQ(Int(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 5")), 777) << "an overwrite keeps the balance";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 33")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUAMNT WHERE CSTM_CD = 33")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 43);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_TOKU_ID")), 43);
}

// A row whose commit fails is the only one not stored: its status reads as
// after a failed store, the database's reason is shown, and the rows before
// and after it stay. Once the cause is gone the same file stores it, and
// every row once.
TEST_F(MasterCsvImport, AFailedCommitLeavesOnlyItsOwnRowNotStored)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"));
    Exec(QStringLiteral("CREATE TRIGGER T_TEST_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                        "IF (EXISTS (SELECT 1 FROM QB_TOKUMSTR WHERE CSTM_CD = 1003)) THEN EXCEPTION E_TEST_COMMIT; END"));
    QList<QStringList> rows;
    for (int i = 1; i <= 5; ++i)
        rows << Toku(1000 + i);
    Read(mckToku, rows);
    DM->CreateDM(mckToku);
    QList<int> notStored;
    DM->ImportRows(mckToku, false, nullptr, [&notStored, this](int Row, bool Whole) {
        if (!Whole && DM->Status(Row) == QStringLiteral("(追加)"))
            notStored << Row;
    });
    DM->FreeDM(mckToku);
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(notStored, QList<int>{3});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(CSTM_CD, ',') FROM (SELECT CSTM_CD FROM QB_TOKUMSTR WHERE CSTM_CD > 1000 ORDER BY CSTM_CD)"))
                  .toString(),
              QStringLiteral("1001,1002,1004,1005"));
    for (int r : {1, 2, 4, 5})
        EXPECT_EQ(DM->Status(r), QStringLiteral("取り込み済(追加)")) << r;
    EXPECT_EQ(DM->Status(3), QStringLiteral("(追加)"));
    ASSERT_EQ(PlainBoxes.size(), 1);
    EXPECT_TRUE(PlainBoxes.back().contains(QStringLiteral("commit refused"))) << qPrintable(PlainBoxes.back());

    Exec(QStringLiteral("DROP TRIGGER T_TEST_COMMIT"));
    Read(mckToku, rows);
    Run(mckToku, false);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD > 1000")), 5);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD > 1000 AND LINK_CD = -1")), 5);
}

// The boxes of an import come with no transaction open: the billing
// party's information and refusals, and a row the database refuses, row
// by row and in the preview's run alike; the rows are stored as they would be
// without the boxes.
TEST_F(MasterCsvImport, ItsBoxesComeWithNoTransactionOpen)
{
    Exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TEST_TOKU_NM ON QB_TOKUMSTR (CSTM_NM2)"));
    struct TShown {
        int Code;
        QString Text;
        bool Open;
    };
    std::vector<TShown> shown;
    OnBox = [&shown, this](const TQBMessageRequest& R) {
        shown.push_back({R.ErrorCode, R.Text, Conn()->InTransaction()});
        return dmrOk;
    };
    const QString child = QStringLiteral("当得意先は子得意先（納品先）になり");
    // 41 billed to 40, 42 the database refuses (its name), 43 billed to 41,
    // itself billed: refused; 44 billed to 40 after them
    const QList<QStringList> rows = {Toku(40, {{7, QStringLiteral("a")}}), Toku(41, {{1, QStringLiteral("40")}, {7, QStringLiteral("b")}}),
                                     Toku(42, {{7, QStringLiteral("a")}}), Toku(43, {{1, QStringLiteral("41")}, {7, QStringLiteral("c")}}),
                                     Toku(44, {{1, QStringLiteral("40")}, {7, QStringLiteral("d")}})};
    const QStringList statuses = {QStringLiteral("取り込み済(追加)"), QStringLiteral("取り込み済(追加)"), QStringLiteral("(追加)"),
                                  QStringLiteral("ｴﾗｰ(請求先)"), QStringLiteral("取り込み済(追加)")};
    for (const bool wholeRun : {false, true}) {
        SCOPED_TRACE(wholeRun ? "the preview's run" : "row by row");
        Exec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD BETWEEN 40 AND 44"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUAMNT WHERE CSTM_CD BETWEEN 40 AND 44"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD BETWEEN 40 AND 44"));
        Read(mckToku, rows);
        shown.clear();
        QStringList st;
        if (wholeRun) {
            DM->CreateDM(mckToku);
            DM->ImportRows(mckToku, false, nullptr, nullptr);
            DM->FreeDM(mckToku);
            for (int r = 1; r < DM->TorikomiGrid.size(); ++r)
                st << DM->Status(r);
        } else {
            st = Run(mckToku, false);
        }
        EXPECT_EQ(st, statuses);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_TRUE(shown[0].Text.contains(child)) << shown[0].Text.toStdString();
        EXPECT_EQ(shown[1].Code, 188);
        EXPECT_EQ(shown[2].Code, 202);
        EXPECT_TRUE(shown[3].Text.contains(child)) << shown[3].Text.toStdString();
        for (const TShown& s : shown)
            EXPECT_FALSE(s.Open) << "open while showing " << s.Code << " " << s.Text.toStdString();
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(CSTM_CD || ':' || BIL_CSTM_CD, ',') FROM (SELECT CSTM_CD, BIL_CSTM_CD FROM "
                                        "QB_TOKUMSTR WHERE CSTM_CD BETWEEN 40 AND 44 ORDER BY CSTM_CD)"))
                      .toString(),
                  QStringLiteral("40:40,41:40,44:40"));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD BETWEEN 40 AND 44")), 3);
    }
}
