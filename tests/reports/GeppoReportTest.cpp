// The printed monthly reports, read back from their PDF files: the others
// row of excluded keys, the true ranks of a rank range, sixteen line pairs
// a page, the group pages of the page-break and two-key reports with their
// totals, and the company ratios without the company-total page. Set
// QB_REPORTS_PNG_DIR to keep page images for a look.
#include "reports/QBPRGeppo.h"
#include "reports/QBPRGeppo1.h"
#include "reports/QBPRGeppo2.h"

#include "GeppoFixture.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// Prints a report into a PDF in a temporary directory and then checks the text that can be read
// back. A test first stores partners, sales or month rows through the fixture, then takes a
// condition from Cond and changes the fields it is about. Print runs the report's Execute and
// returns the page count; Text afterwards reads a page of the same file name, so Print has to come
// first. Some tests also read the report object after the run, for its ranks, record count or line
// positions.
class GeppoReport : public GeppoFixture {
protected:
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    // Runs Fn (which executes a report) into the PDF Name; the page count.
    int Print(const QString& Name, const std::function<bool()>& Fn)
    {
        TTestPdfPrint out(Pdf(Name));
        // A false result is recorded but does not stop the helper: the fatal ASSERT form needs a
        // function returning void, and this one returns the page count.
        EXPECT_TRUE(Fn());
        // The print is ended before the pages are counted, because the count is taken from the
        // file.
        out.End();
        return TestPdfPages(Pdf(Name));
    }
    // Packing drops the blanks and turns full-width brackets into plain ones, so "（     5件）" is
    // found as "(5件)" and neighbouring columns run together.
    QString Text(const QString& Name, int Page = 0) { return Packed(TestPdfText(Pdf(Name), Page)); }
    void Customers(int Count, int Tanto = 999999, int From = 1)
    {
        for (int i = From; i < From + Count; ++i) {
            Partner(true, i, QStringLiteral("得意先%1").arg(i), Tanto);
            // The amount follows the number, which makes totals easy to foresee: customers 1 to 7
            // sell 100 to 700, together 2,800.
            Sale(i, 100 * i);
        }
    }
    // Every test gets a fixture object of its own, so this directory starts empty and is removed
    // with its PDFs when the test ends.
    QTemporaryDir FDir;
};

TEST_F(GeppoReport, ExcludedCustomersGoToTheOthersRowWithTheirCount)
{
    Customers(7);
    TAPGeppoRec c = Cond();
    // Starting at 6 keeps customers 6 and 7 (1,300) and leaves 1 to 5 (1,500) to the others row.
    StrToFixed(c.LK_CodeStart, 16, QStringLiteral("6"));
    std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
    // The count is right-aligned in six places, here five blanks and the digit.
    EXPECT_EQ(r->OthersName(5), QStringLiteral("その他の得意先（     5件）"));
    ASSERT_EQ(Print(QStringLiteral("range.pdf"), [&] { return r->Execute(crIndividual, 101, c); }), 1);
    const QString t = Text(QStringLiteral("range.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(5件)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("得意先別売上月報")));
    EXPECT_TRUE(t.contains(QStringLiteral("得意先6")));
    // The others row does not match by accident: there a bracket stands between the name and the
    // 5.
    EXPECT_FALSE(t.contains(QStringLiteral("得意先5")));
    EXPECT_TRUE(t.contains(QStringLiteral("小計")));
    EXPECT_TRUE(t.contains(QStringLiteral("2,800"))) << "the total of all seven";
    EXPECT_TRUE(t.contains(QStringLiteral("※構成比は、当期純売上高合計の構成比を表示しています。")));
    Render(Pdf(QStringLiteral("range.pdf")), 1, Pdf(QStringLiteral("range")));
}

TEST_F(GeppoReport, ARankRangePrintsTheTrueRanks)
{
    // The two equal amounts share a rank, so in descending order the ranks are 1, 2, 2, 4, 5.
    const double v[5] = {900, 800, 800, 700, 600};
    for (int i = 0; i < 5; ++i) {
        Partner(true, i + 1, QStringLiteral("得意先%1").arg(i + 1));
        Sale(i + 1, v[i]);
    }
    TAPGeppoRec c = Cond();
    c.LK_SortMode = gsmTogetuJunGaku;
    c.LK_AscendSort = false;
    // No customer has rank 3. The range 3 to 5 therefore prints two rows, and the three customers
    // ranked 1, 2 and 2 become others.
    c.LK_RankingStart = 3;
    c.LK_RankingEnd = 5;
    std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
    ASSERT_EQ(Print(QStringLiteral("rank.pdf"), [&] { return r->Execute(crIndividual, 101, c); }), 1);
    // Fatal on purpose, since first() must not be called on an empty list.
    ASSERT_EQ(r->FRankAry.size(), 1);
    EXPECT_EQ(r->FRankAry.first(), (QList<int>{4, 5, 0, 0, 0}));
    const QString t = Text(QStringLiteral("rank.pdf"));
    // Rank 4, code 000004 and the name, joined by the packing. Ranks counted afresh within the
    // range would give 1 here.
    EXPECT_TRUE(t.contains(QStringLiteral("4000004得意先4"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("5000005得意先5")));
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(3件)")));
    EXPECT_TRUE(t.contains(QStringLiteral("順位")));
    EXPECT_TRUE(t.contains(QStringLiteral("当月純売上高合計の構成比")));
}

TEST_F(GeppoReport, TheSeventeenthRowStartsPageTwo)
{
    Customers(16);
    std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
    // The customers fill page one exactly, so the total is the row that moves to the next page.
    ASSERT_EQ(Print(QStringLiteral("p16.pdf"), [&] { return r->Execute(crIndividual, 101, Cond()); }), 2)
        << "sixteen customers and the total";
    EXPECT_TRUE(Text(QStringLiteral("p16.pdf"), 1).contains(QStringLiteral("得意先16")));
    const QString p2 = Text(QStringLiteral("p16.pdf"), 2);
    EXPECT_FALSE(p2.contains(QStringLiteral("得意先16")));
    // The total row carries a running number too, 17, which continues from page one.
    EXPECT_TRUE(p2.contains(QStringLiteral("17合計"))) << p2.toStdString();
    Render(Pdf(QStringLiteral("p16.pdf")), 1, Pdf(QStringLiteral("p16")));
}

// A row's lines: the month values at 14 and the term values at 32 of the
// detail band; a name without a second line in the middle, at 22.
TEST_F(GeppoReport, TheLinesOfARowStandAtTheirTops)
{
    Customers(1);
    // A unit is 1/96 inch, so 14 units are about 3.70 mm and 32 units about 8.47 mm.
    const double unit = 25.4 / 96.0; // millimetres of a report unit
    {
        std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
        Print(QStringLiteral("tops.pdf"), [&] { return r->Execute(crIndividual, 101, Cond()); });
        EXPECT_NEAR(r->qrlTougetu->Size()->Top(), 14 * unit, 1e-6);
        EXPECT_NEAR(r->qrlRuikei->Size()->Top(), 32 * unit, 1e-6);
        EXPECT_NEAR(r->qrlName->Size()->Top(), (r->FNameMiddle ? 22 : 14) * unit, 1e-6);
    }
}

TEST_F(GeppoReport, AGroupOfTwentyRowsTakesTwoPagesAndTheNextNumbersAfresh)
{
    Staff(10, QStringLiteral("佐藤"));
    Staff(11, QStringLiteral("鈴木"));
    Customers(20, 10);
    Customers(1, 11, 21);
    std::unique_ptr<TFMQBPRGeppo1> r(TFMQBPR_001::Create<TFMQBPRGeppo1>(nullptr));
    // Staff 10 has 20 customers: 16 on page one, the other four and the subtotal on page two.
    // Staff 11 begins page three.
    ASSERT_EQ(Print(QStringLiteral("pb.pdf"), [&] { return r->Execute(131, Cond(131)); }), 3);
    const QString p1 = Text(QStringLiteral("pb.pdf"), 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("担当者:佐藤"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("(000010)")));
    const QString p2 = Text(QStringLiteral("pb.pdf"), 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("担当者小計"))) << p2.toStdString();
    const QString p3 = Text(QStringLiteral("pb.pdf"), 3);
    // Row number 1 followed by code 000021: the numbering restarts with the group.
    EXPECT_TRUE(p3.contains(QStringLiteral("1000021得意先21"))) << p3.toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("担当者:鈴木")));
    EXPECT_TRUE(p3.contains(QStringLiteral("合計")));
    // A staff range selects groups: the other staff's customers are others.
    TAPGeppoRec c = Cond(131);
    // The code is compared with the staff here, not the customer. Compared with customers, it
    // would leave out 10 of them instead of the 20 of staff 10.
    StrToFixed(c.LK_CodeStart, 16, QStringLiteral("11"));
    std::unique_ptr<TFMQBPRGeppo1> r2(TFMQBPR_001::Create<TFMQBPRGeppo1>(nullptr));
    ASSERT_EQ(Print(QStringLiteral("pb11.pdf"), [&] { return r2->Execute(131, c); }), 1);
    const QString t = Text(QStringLiteral("pb11.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(20件)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("得意先小計")));
    Render(Pdf(QStringLiteral("pb.pdf")), 3, Pdf(QStringLiteral("pb3")));
}

TEST_F(GeppoReport, TwoKeyInquiryPrintsOneGroupAndTheCompanyTotalPage)
{
    Partner(true, 1, QStringLiteral("甲商事"));
    Partner(true, 2, QStringLiteral("乙商会"));
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"));
    Goods(6, QStringLiteral("B1"), QStringLiteral("みかん"));
    // Customer 1 has 300 and 100, customer 2 has 600, which makes the company total 1,000.
    for (auto [cstm, seq, jun] : {std::tuple{1, 5, 300.0}, {1, 6, 100.0}, {2, 5, 600.0}}) {
        TTestMoth m;
        m.Cstm = cstm;
        m.GoodsSeq = seq;
        m.Jun = jun;
        m.GoodsGr = 1;
        Moth(m);
    }
    TAPGeppoRec c = Cond(105);
    // Customer 1 is the one group printed, with 400; the 600 of customer 2 reach the total page as
    // the others.
    StrToFixed(c.LK_KindCode, 16, QStringLiteral("1"));
    c.LK_PrtSummary = true;
    std::unique_ptr<TFMQBPRGeppo2> r(TFMQBPR_001::Create<TFMQBPRGeppo2>(nullptr));
    ASSERT_EQ(Print(QStringLiteral("tk.pdf"), [&] { return r->Execute(crIndividual, 105, c); }), 2);
    const QString p1 = Text(QStringLiteral("tk.pdf"), 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("(000001)得意先:甲商事"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("得意先合計")));
    EXPECT_TRUE(p1.contains(QStringLiteral("※構成比は、得意先ごとの当期純売上高合計")));
    const QString p2 = Text(QStringLiteral("tk.pdf"), 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("出力得意先合計"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("その他計")));
    EXPECT_TRUE(p2.contains(QStringLiteral("全社合計")));
    EXPECT_TRUE(p2.contains(QStringLiteral("1,000")));
    // Company ratios without the company-total page: the company total is
    // not read, so no ratio has a base and every one prints "*".
    c.LK_PrtSummary = false;
    c.LK_KouseihiALL = true;
    std::unique_ptr<TFMQBPRGeppo2> r2(TFMQBPR_001::Create<TFMQBPRGeppo2>(nullptr));
    ASSERT_EQ(Print(QStringLiteral("tk2.pdf"), [&] { return r2->Execute(crIndividual, 105, c); }), 1);
    // Kept unpacked for ShareCells, which is to find separate cells; the search for the company
    // total below packs it.
    const QString t = TestPdfText(Pdf(QStringLiteral("tk2.pdf")));
    // Three rows with two ratio cells each give the six.
    EXPECT_EQ(ShareCells(t), QStringList(6, QStringLiteral("*"))) << "two goods and the group total: " << t.toStdString();
    EXPECT_FALSE(Packed(t).contains(QStringLiteral("全社合計")));
    Render(Pdf(QStringLiteral("tk.pdf")), 1, Pdf(QStringLiteral("tk1")));
}

TEST_F(GeppoReport, TwoKeyPrintFromTheMenuGivesEachGroupItsPage)
{
    Partner(true, 1, QStringLiteral("甲商事"));
    Goods(5, QStringLiteral("A1"), QStringLiteral("りんご"));
    Goods(6, QStringLiteral("B1"), QStringLiteral("みかん"));
    for (int seq : {5, 6}) {
        TTestMoth m;
        m.Cstm = 1;
        m.GoodsSeq = seq;
        m.Jun = 100 * seq;
        m.GoodsGr = 1;
        Moth(m);
    }
    std::unique_ptr<TFMQBPRGeppo2> r(TFMQBPR_001::Create<TFMQBPRGeppo2>(nullptr));
    // No kind code is set, so both goods are printed, as two groups of a page each although they
    // have the same customer.
    ASSERT_EQ(Print(QStringLiteral("menu.pdf"), [&] { return r->Execute(crMenu, 102, Cond(102)); }), 2);
    EXPECT_TRUE(Text(QStringLiteral("menu.pdf"), 1).contains(QStringLiteral("商品:りんご")));
    EXPECT_TRUE(Text(QStringLiteral("menu.pdf"), 2).contains(QStringLiteral("商品:みかん")));
    EXPECT_TRUE(Text(QStringLiteral("menu.pdf"), 2).contains(QStringLiteral("商品合計")));
}

TEST_F(GeppoReport, NothingToPrintAnswersTrueWithoutAPage)
{
    std::unique_ptr<TFMQBPRGeppo2> r(TFMQBPR_001::Create<TFMQBPRGeppo2>(nullptr));
    // Runs without a PDF print around it: with no data the report has to answer true by itself.
    EXPECT_TRUE(r->Execute(crMenu, 102, Cond(102)));
    // A single-key report of a company without customers prints the total.
    std::unique_ptr<TFMQBPRGeppo> s(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
    EXPECT_TRUE(s->Execute(crIndividual, 101, Cond()));
    // The total row is not counted as a record.
    EXPECT_EQ(s->FRecCnt, 0);
}

} // namespace
