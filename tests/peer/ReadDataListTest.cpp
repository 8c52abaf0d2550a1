// The read-data check lists: which work rows they list, their sections,
// pages, total, transfer and bill rows and the read status texts, and the
// printed PDF.
#include "peer/QBPRREADDATA.h"

#include "ReadDataFixture.h"
#include "core/TDMQBSTINFO.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace {

// Test base that seeds the trade kinds and one bank record, then lets a test write slip heads and
// lines straight into the work tables. A test writes a head and its lines under the same
// DENPYO_ID, opens the PDF output, runs a new report and checks the planned Pages. The finished
// PDF is read only after EndPdfOutputState. GoogleTest builds a new fixture object for each test,
// so the slip counter starts at 0 and the folder is empty each time.
class ReadDataList : public ReadDataFixture {
protected:
    void SetUp() override
    {
        ReadDataFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the connection is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FDir.isValid());
        // With this variable set to any value, the folder outlives the fixture and its path is
        // logged, so the printed lists can be looked at by eye.
        if (qEnvironmentVariableIsSet("QB_KEEP_READDATA_PDF")) {
            FDir.setAutoRemove(false);
            qInfo("lists in %s", qPrintable(FDir.path()));
        }
        PdfPath = FDir.filePath(QStringLiteral("readdata.pdf"));
        // The work lines refer to these rows by TRADE_SEQ and repeat the TRADE_TYPE: 101 for
        // goods, 402 and 403 for a transfer and its fee, 410 for a bill. Both values in a line
        // must match the row seeded here.
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9101, 101, '掛売上', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9102, 402, '振込入金', 2)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9103, 403, '振込手数料', 2)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9104, 410, '手形受入', 2)"));
        // A transfer head names this record through BANK_HIST_SEQ 71, and the list is expected to
        // print its BANK_NAME.
        Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_SEQ, BANK_NAME, KND_YOKIN) VALUES (71, 1, 'みずほ銀行', 2)"));
    }

    // A work slip head of set 1: sales side for kinds up to 4.
    void Head(const QString& Id, int Kind, QVariantMap More = {})
    {
        // Braced initialisers are evaluated from left to right, so ++FSeq has already run when
        // SLIP_NO is built: the first head gets DENPYO_SEQ 1 and SLIP_NO 000001.
        QVariantMap v{{QStringLiteral("DATA_SEQ"), 1},
                      {QStringLiteral("DENPYO_ID"), Id},
                      {QStringLiteral("DENPYO_SEQ"), ++FSeq},
                      {QStringLiteral("TRD_YMD"), 20240405},
                      {QStringLiteral("SLIP_NO"), QStringLiteral("%1").arg(FSeq, 6, 10, QLatin1Char('0'))},
                      {QStringLiteral("CSTM_CD"), 101},
                      {QStringLiteral("CSTM_NM"), QStringLiteral("青木商店")},
                      {QStringLiteral("TANTO_NM"), QStringLiteral("佐藤")},
                      {QStringLiteral("KND_DENPYO_INP"), Kind},
                      {QStringLiteral("KND_TEMPDATA"), 1},
                      {QStringLiteral("DENPYO_OTLN"), QStringLiteral("摘要") + Id}};
        // insert replaces the value of a key that is already there, so More can override a default
        // such as KND_TEMPDATA as well as add columns.
        for (auto it = More.cbegin(); it != More.cend(); ++it)
            v.insert(it.key(), it.value());
        // Receipts (kind 4) share the sales table with the goods slips, while kind 6 goes to
        // QB_WKSIDEN.
        Insert(Kind <= 4 ? QStringLiteral("QB_WKURDEN") : QStringLiteral("QB_WKSIDEN"), v);
    }
    // Adds one line to the slip with the same Id. The table is chosen by Sales and not looked up
    // from the head, so lines of a head with a kind above 4 need Sales = false.
    void Line(const QString& Id, int No, int TradeSeq, int TradeType, double Gak, QVariantMap More = {}, bool Sales = true)
    {
        QVariantMap v{{QStringLiteral("DATA_SEQ"), 1},         {QStringLiteral("DENPYO_ID"), Id},
                      {QStringLiteral("MEISAI_NO"), No},       {QStringLiteral("TRADE_SEQ"), TradeSeq},
                      {QStringLiteral("TRADE_TYPE"), TradeType}, {QStringLiteral("KW_TRD_GAK"), Gak},
                      {QStringLiteral("GOODS_NM"), QStringLiteral("商品%1").arg(No)}};
        for (auto it = More.cbegin(); it != More.cend(); ++it)
            v.insert(it.key(), it.value());
        Insert(Sales ? QStringLiteral("QB_WKURMEI") : QStringLiteral("QB_WKSIMEI"), v);
    }
    // Gives a new report owned by the caller. The tests build one for each run, so Pages holds the
    // result of that run alone.
    std::unique_ptr<TFMQBPRREADDATA> SlipList()
    {
        return std::unique_ptr<TFMQBPRREADDATA>(TFMQBPR_001::Create<TFMQBPRREADDATA>(nullptr));
    }
    std::unique_ptr<TFMQBPRREADESDATA> EstList()
    {
        return std::unique_ptr<TFMQBPRREADESDATA>(TFMQBPR_001::Create<TFMQBPRREADESDATA>(nullptr));
    }
    // Call this before Execute. Removing an earlier file first means that a later check for the
    // file can only be met by this run.
    void BeginPdf()
    {
        QFile::remove(PdfPath);
        BeginPdfOutputState(PdfPath);
    }

    QTemporaryDir FDir;
    int FSeq = 0;
};

using TRow = TFMQBPRReadDataBase::TRow;

// Reduces the rows to their kinds, so that the number and order of the rows are checked in one
// comparison. Ordinary lines have kind 0.
QList<int> Kinds(const QList<TRow>& Rows)
{
    QList<int> k;
    for (const TRow& r : Rows)
        k << r.Kind;
    return k;
}

// A page takes 24 rows, so 30 lines leave 30 - 24 = 6 for the second page, where the total follows
// as the seventh row.
TEST_F(ReadDataList, ThirtyLinesGiveTwentyFourThenSixAndTheTotal)
{
    // The head amount equals the lines, 30 x 1000 = 30000.
    Head(QStringLiteral("A1"), 2, {{QStringLiteral("KW_TRD_GAK"), 30000}});
    for (int i = 1; i <= 30; ++i)
        Line(QStringLiteral("A1"), i, 9101, 101, 1000);
    // Receipts restart the page count in their own section.
    Head(QStringLiteral("N1"), 4, {{QStringLiteral("KW_TRD_GAK"), 5000}, {QStringLiteral("BANK_HIST_SEQ"), 71}});
    // Transfer and fee add up to the head amount, 4500 + 500 = 5000.
    Line(QStringLiteral("N1"), 1, 9102, 402, 4500);
    Line(QStringLiteral("N1"), 2, 9103, 403, 500);

    BeginPdf();
    auto r = SlipList();
    ASSERT_EQ(r->Execute(), 13);
    // This must be fatal, as the checks below index pages 0 to 2.
    ASSERT_EQ(r->Pages.size(), 3);
    EXPECT_EQ(r->Pages.at(0).Rows.size(), 24);
    EXPECT_EQ(r->Pages.at(0).Title, QStringLiteral("読込データ確認リスト（売上）"));
    EXPECT_EQ(r->Pages.at(1).PageNo, 2);
    QList<int> second = Kinds(r->Pages.at(1).Rows);
    EXPECT_EQ(second, (QList<int>{0, 0, 0, 0, 0, 0, TFMQBPRReadDataBase::rkTotal}));
    const TRow& total = r->Pages.at(1).Rows.last();
    // The amount is padded on the left to 17 characters: "30,000" has 6, so 11 blanks come before
    // it.
    EXPECT_EQ(total.Cells.value(QStringLiteral("KW_TRD_GAK")),
              QStringLiteral("【合　　計】　") + QStringLiteral("30,000").rightJustified(17, u' '));
    // Only the first line of a slip names date, number and partner.
    EXPECT_EQ(r->Pages.at(0).Rows.at(0).Cells.value(QStringLiteral("CSTM_CD")), QStringLiteral("000101"));
    // Row 1 is the second line of the same slip, so its partner cell stays empty.
    EXPECT_TRUE(r->Pages.at(0).Rows.at(1).Cells.value(QStringLiteral("CSTM_NM")).isEmpty());

    // The third sheet, but numbered 1 because the receipts begin a new section.
    const auto& money = r->Pages.at(2);
    EXPECT_EQ(money.PageNo, 1);
    EXPECT_EQ(money.Title, QStringLiteral("読込データ確認リスト（入金）"));
    // Two stored lines become one row: the type 402 line supplies G_AMT, the type 403 line G_FEE,
    // and G_SET shows the 5,000 of both together.
    ASSERT_EQ(money.Rows.size(), 1) << "the fee line is printed in the transfer row";
    const TRow& g = money.Rows.at(0);
    EXPECT_EQ(g.Kind, TFMQBPRReadDataBase::rkTransfer);
    EXPECT_EQ(g.Cells.value(QStringLiteral("G_AMT")), QStringLiteral("4,500"));
    EXPECT_EQ(g.Cells.value(QStringLiteral("G_FEE")), QStringLiteral("500"));
    EXPECT_EQ(g.Cells.value(QStringLiteral("G_FEECAP")), QStringLiteral("振込料"));
    EXPECT_EQ(g.Cells.value(QStringLiteral("G_SET")), QStringLiteral("5,000"));
    EXPECT_EQ(g.Cells.value(QStringLiteral("G_BANK")), QStringLiteral("みずほ銀行"));
    EXPECT_TRUE(QFile::exists(PdfPath));
    EXPECT_GT(QFile(PdfPath).size(), 1000);
    // The output is ended before the page count is read back from the file.
    EndPdfOutputState();
    EXPECT_EQ(TestPdfPages(PdfPath), 3) << "each planned page is a sheet, the receipts' section too";
}

// The list is dated by the day the company was opened, whatever day it is
// printed on.
TEST_F(ReadDataList, TheListIsDatedByTheDayTheCompanyWasOpened)
{
    Head(QStringLiteral("A1"), 2, {{QStringLiteral("KW_TRD_GAK"), 1000}});
    Line(QStringLiteral("A1"), 1, 9101, 101, 1000);
    // The opening date is held outside the fixture, so the old value is kept and put back once the
    // list has been printed.
    const int keep = StartUpYmd();
    SetStartUpYmd(20240405);
    BeginPdf();
    auto r = SlipList();
    ASSERT_EQ(r->Execute(), 13);
    EndPdfOutputState();
    SetStartUpYmd(keep);
    // The year is that of the Japanese era, 2024 - 2018 = 6, and one-digit numbers are padded with
    // a blank to two places.
    EXPECT_EQ(r->qlaDate->Caption(), QStringLiteral(" 6年 4月 5日"));
    // The search text starts at the digit, so it does not depend on the leading blank of the
    // caption.
    EXPECT_TRUE(TestPdfText(PdfPath).contains(QStringLiteral("6年 4月 5日 現在"))) << TestPdfText(PdfPath).toStdString();
}

TEST_F(ReadDataList, StatusTextsFollowTheErrorNumber)
{
    struct Case {
        int ErrorNo, Updated;
        QString Text;
    };
    // A number other than 0 decides the text even when the updated flag is 1, as -1 and 203 show.
    // The flag counts only for 0, giving the "already read" text or an empty one. The unknown
    // number 999 still gives a prefix, with no detail after it.
    const QList<Case> cases = {{153, 0, QStringLiteral("みなし／商品組999に集計")},
                               {-1, 1, QStringLiteral("要修正／")},
                               {4, 0, QStringLiteral("要修正／担当者を入力")},
                               {203, 1, QStringLiteral("不完全／入力不可")},
                               {0, 1, QStringLiteral("読み込み済")},
                               {0, 0, QString()},
                               {999, 0, QStringLiteral("不完全／")}};
    for (const Case& c : cases)
        EXPECT_EQ(TFMQBPRReadDataBase::StatusText(c.ErrorNo, c.Updated), c.Text) << c.ErrorNo;

    // On the list: the total row of a goods slip and every money row carry it.
    Head(QStringLiteral("B1"), 2, {{QStringLiteral("ERROR_NO"), 153}});
    Line(QStringLiteral("B1"), 1, 9101, 101, 800);
    // IS_DATA_UPDATE is set together with an error number, so the list too must show the error
    // text and not the "already read" one.
    Head(QStringLiteral("B2"), 4, {{QStringLiteral("ERROR_NO"), -1}, {QStringLiteral("IS_DATA_UPDATE"), 1}});
    // Trade type 410 makes this a bill row, where 402 gave a transfer row.
    Line(QStringLiteral("B2"), 1, 9104, 410, 700);
    BeginPdf();
    auto r = SlipList();
    ASSERT_EQ(r->Execute(), 13);
    // One goods slip and one receipt give two pages, since the sections do not share a sheet.
    ASSERT_EQ(r->Pages.size(), 2);
    EXPECT_EQ(r->Pages.at(0).Rows.last().Cells.value(QStringLiteral("STATUS")), QStringLiteral("みなし／商品組999に集計"));
    const TRow& bill = r->Pages.at(1).Rows.at(0);
    EXPECT_EQ(bill.Kind, TFMQBPRReadDataBase::rkBill);
    EXPECT_EQ(bill.Cells.value(QStringLiteral("STATUS")), QStringLiteral("要修正／"));
    // No bill record: an empty due date and number.
    EXPECT_EQ(bill.Cells.value(QStringLiteral("T_DUE")), QStringLiteral("手形期日：  年  月  日"));
    EXPECT_EQ(bill.Cells.value(QStringLiteral("T_NO")), QStringLiteral("手形番号："));
}

TEST_F(ReadDataList, OnlyRowsEnteredOnThePeerAndNotVoidAreListed)
{
    // Nothing to list: the box with 353 and still 13.
    auto r = SlipList();
    EXPECT_EQ(r->Execute(), 13);
    EXPECT_EQ(Codes, QList<int>{353});
    // C1 and C2 each differ from a listed slip in one column only, KND_TEMPDATA or IS_MUKO, so
    // each condition must exclude its slip by itself. Both have a line, so 353 cannot come from
    // missing lines.
    Head(QStringLiteral("C1"), 2, {{QStringLiteral("KND_TEMPDATA"), 2}});
    Line(QStringLiteral("C1"), 1, 9101, 101, 100);
    Head(QStringLiteral("C2"), 2, {{QStringLiteral("IS_MUKO"), 1}});
    Line(QStringLiteral("C2"), 1, 9101, 101, 100);
    // Codes collects across runs. Clearing it before the next one lets the comparison prove that
    // exactly one box was shown.
    Codes.clear();
    r = SlipList();
    EXPECT_EQ(r->Execute(), 13);
    EXPECT_EQ(Codes, QList<int>{353});
    // A header without lines: the list has nothing to print (354).
    Head(QStringLiteral("C3"), 6);
    Codes.clear();
    r = SlipList();
    EXPECT_EQ(r->Execute(), 13);
    EXPECT_EQ(Codes, QList<int>{354});
    EXPECT_TRUE(r->Pages.isEmpty());
    // Estimates only: the slip list still refuses, the estimate list has none.
    Codes.clear();
    // The slip heads written above are still stored, yet the estimate list does not count them and
    // reports its own number, 355.
    auto e = EstList();
    EXPECT_EQ(e->Execute(), 13);
    EXPECT_EQ(Codes, QList<int>{355});
}

TEST_F(ReadDataList, EstimatesPrintTheirLinesAndATotalRow)
{
    // Head and lines are joined by EST_SEQ 5. The total of 11000 is the two lines of 5000 plus
    // 1000 tax. KND_INP_DLV_YMD 2 goes with a delivery date given as free text in DLV_YMD_STR.
    Insert(QStringLiteral("QB_WKESDEN"), {{QStringLiteral("DATA_SEQ"), 1},
                                          {QStringLiteral("EST_SEQ"), 5},
                                          {QStringLiteral("EST_NO"), QStringLiteral("000005")},
                                          {QStringLiteral("EST_YMD"), 20240410},
                                          {QStringLiteral("CSTM_CD"), 101},
                                          {QStringLiteral("CSTM_NM"), QStringLiteral("青木商店")},
                                          {QStringLiteral("BRANCH_NM"), QStringLiteral("本店")},
                                          {QStringLiteral("KND_INP_DLV_YMD"), 2},
                                          {QStringLiteral("DLV_YMD_STR"), QStringLiteral("受注後一週間")},
                                          {QStringLiteral("EST_KENMEI"), QStringLiteral("店舗改装")},
                                          {QStringLiteral("KW_EST_GOKEI_GAK"), 11000},
                                          {QStringLiteral("KW_EST_CMTX_GAK"), 1000},
                                          {QStringLiteral("ERROR_NO"), 104},
                                          {QStringLiteral("KND_TEMPDATA"), 1}});
    for (int i = 1; i <= 2; ++i)
        Insert(QStringLiteral("QB_WKESMEI"), {{QStringLiteral("DATA_SEQ"), 1},
                                              {QStringLiteral("EST_SEQ"), 5},
                                              {QStringLiteral("MEISAI_NO"), i},
                                              {QStringLiteral("TRADE_SEQ"), 9101},
                                              {QStringLiteral("TRADE_TYPE"), 101},
                                              {QStringLiteral("GOODS_NM"), QStringLiteral("棚")},
                                              // an estimate line keeps the code typed for goods not kept
                                              {QStringLiteral("GOODS_SEQ"), 0},
                                              {QStringLiteral("GOODS_CD"), QStringLiteral("T-100")},
                                              {QStringLiteral("KW_TRD_GAK"), 5000},
                                              {QStringLiteral("KND_KAZEI"), 1},
                                              {QStringLiteral("CMTX_RIT"), 1000}});
    BeginPdf();
    auto e = EstList();
    ASSERT_EQ(e->Execute(), 13);
    ASSERT_EQ(e->Pages.size(), 1);
    const auto& rows = e->Pages.at(0).Rows;
    EXPECT_EQ(Kinds(rows), (QList<int>{0, 0, TFMQBPRReadDataBase::rkTotal}));
    EXPECT_EQ(e->Pages.at(0).Title, QStringLiteral("読込データ確認リスト（見積書）"));
    // The partner and branch names share one cell, joined by a full-width slash.
    EXPECT_EQ(rows.at(0).Cells.value(QStringLiteral("CSTM_NM")), QStringLiteral("青木商店／本店"));
    EXPECT_EQ(rows.at(0).Cells.value(QStringLiteral("DLV_YMD")), QStringLiteral("受注後一週間"));
    EXPECT_TRUE(rows.at(1).Cells.value(QStringLiteral("EST_NO")).isEmpty());
    // The rate is stored in hundredths of a percent: 1000 / 100 = 10.0.
    EXPECT_EQ(rows.at(0).Cells.value(QStringLiteral("CMTX_RIT")), QStringLiteral("(税率 10.0%)"));
    EXPECT_EQ(rows.at(1).Cells.value(QStringLiteral("GOODS_CD")), QStringLiteral("T-100")) << "printed as stored";
    // ERROR_NO 104 is stored on the head, and its text appears on the total row, as does the
    // subject EST_KENMEI.
    EXPECT_EQ(rows.at(2).Cells.value(QStringLiteral("STATUS")), QStringLiteral("みなし／担当者999999に集計"));
    EXPECT_EQ(rows.at(2).Cells.value(QStringLiteral("EST_KENMEI")), QStringLiteral("店舗改装"));
    EXPECT_TRUE(QFile::exists(PdfPath));
}

} // namespace
