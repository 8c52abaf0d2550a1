// The printed daily reports, read back from their PDF files: the goods
// report by goods group with a page per group, its group subtotals and row
// numbers from 1, the heading of the goods without group, the stock where
// the purchase side has no gross profit, and an empty report that is no
// cancel. Set QB_REPORTS_PNG_DIR to keep page images for a look.
#include "reports/QBPRNippo.h"

#include "NippoFixture.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// Prints reports into PDF files in a temporary directory and reads them back. FDir deletes the
// directory with the fixture, so the files last for one test only.
class NippoReport : public NippoFixture {
protected:
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    int Print(const QString& Name, int Mode, const TAPNippoRec& C, bool FromMenu)
    {
        std::unique_ptr<TFMPRNippo> r(TFMQBPR_001::Create<TFMPRNippo>(nullptr));
        // Takes the print output into the file. End has to come before the pages are counted, so
        // that the file is complete when it is read.
        TTestPdfPrint out(Pdf(Name));
        EXPECT_TRUE(r->Execute(Mode, C, FromMenu));
        out.End();
        return TestPdfPages(Pdf(Name));
    }
    QString Text(const QString& Name, int Page = 0) { return Packed(TestPdfText(Pdf(Name), Page)); }
    QTemporaryDir FDir;
};

// Three groups give three pages, with the goods of group 999 last. Each amount is 1000 times the
// goods number, so group 1 sums to 11,000 + 12,000 = 23,000 and the report to 50,000.
TEST_F(NippoReport, GoodsByGroupPrintAGroupPerPage)
{
    Group(1, QStringLiteral("金物"));
    Group(2, QStringLiteral("木材"));
    Goods(11, QStringLiteral("A-1"), QStringLiteral("釘"), 1);
    Goods(12, QStringLiteral("A-2"), QStringLiteral("ねじ"), 1);
    Goods(13, QStringLiteral("B-1"), QStringLiteral("板材"), 2);
    Goods(14, QStringLiteral("C-1"), QStringLiteral("麻紐"), 999);
    int n = 0;
    // The number serves as goods key and as factor of the amounts; the nested choice repeats the
    // group each item was given in its master row.
    for (int s : {11, 12, 13, 14})
        NpSlip(true, QStringLiteral("S%1").arg(++n), {kDay, 1}, {{101, 20000, 1000.0 * s, 0, 100.0 * s, s, s == 14 ? 999 : (s == 13 ? 2 : 1)}});
    TAPNippoRec c = Cond(107);
    c.GroupVisible = true;
    // Fatal on a mismatch, because the texts of pages 1 to 3 are read next.
    ASSERT_EQ(Print(QStringLiteral("groups.pdf"), 107, c, true), 3);
    const QString p1 = Text(QStringLiteral("groups.pdf"), 1);
    const QString p2 = Text(QStringLiteral("groups.pdf"), 2);
    const QString p3 = Text(QStringLiteral("groups.pdf"), 3);
    EXPECT_TRUE(p1.contains(QStringLiteral("商品別売上日報(商品組ごと)"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("商品組:金物"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("(001)")));
    EXPECT_TRUE(p1.contains(QStringLiteral("釘")) && p1.contains(QStringLiteral("ねじ")));
    EXPECT_TRUE(p1.contains(QStringLiteral("商品組小計")));
    EXPECT_TRUE(p1.contains(QStringLiteral("23,000"))) << "the group's sales";
    EXPECT_FALSE(p1.contains(QStringLiteral("板材")));
    EXPECT_TRUE(p2.contains(QStringLiteral("商品組:木材"))) << p2.toStdString();
    // Row number 1 and code B-1 run together in the packed text; a count running on from page 1
    // would put another number before the code.
    EXPECT_TRUE(p2.contains(QStringLiteral("1B-1"))) << "numbered from 1 again";
    EXPECT_TRUE(p2.contains(QStringLiteral("商品組小計")));
    EXPECT_TRUE(p3.contains(QStringLiteral("その他の商品"))) << p3.toStdString();
    // Group 999 stands for goods without a group, so its page has the heading for other goods and
    // no group caption.
    EXPECT_FALSE(p3.contains(QStringLiteral("商品組:")));
    EXPECT_TRUE(p3.contains(QStringLiteral("1C-1")));
    EXPECT_TRUE(p3.contains(QStringLiteral("合計"))) << "the total follows the last group on its page";
    EXPECT_TRUE(p3.contains(QStringLiteral("50,000")));
    // 2024 is year 6 of the Reiwa era, which began in 2019.
    EXPECT_TRUE(p3.contains(QStringLiteral("令和6年4月15日分")));
    Render(Pdf(QStringLiteral("groups.pdf")), 1, Pdf(QStringLiteral("nippo-groups")));
}

TEST_F(NippoReport, PurchaseGoodsPrintTheStockWhereSalesPrintTheProfit)
{
    // The stock has four implied decimals; dffirst prints one of them, giving 12,345.0.
    Goods(11, QStringLiteral("A-1"), QStringLiteral("釘"), 999, true, 123450000);
    // The two amounts differ, so finding 765,432 shows that the one without tax was printed.
    GoodsStockGak(11, kYm, 765432, 800000);
    NpSlip(true, QStringLiteral("S1"), {kDay, 1}, {{101, 20000, 5000, 0, 1500, 11}});
    NpSlip(false, QStringLiteral("P1"), {kDay, 1}, {{501, 30000, 4000, 0, 0, 11}});
    TAPNippoRec c = Cond(102);
    c.DecimalFormat = dffirst;
    TAPNippoRec cp = Cond(202);
    cp.DecimalFormat = dffirst;
    ASSERT_EQ(Print(QStringLiteral("sales.pdf"), 102, c, false), 1);
    ASSERT_EQ(Print(QStringLiteral("purchase.pdf"), 202, cp, false), 1);
    // Read unpacked, since the column comparison below needs the blanks and line breaks.
    const QString s = TestPdfText(Pdf(QStringLiteral("sales.pdf")));
    const QString p = TestPdfText(Pdf(QStringLiteral("purchase.pdf")));
    EXPECT_TRUE(s.contains(QStringLiteral("粗利益額"))) << s.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("粗利益額"))) << p.toStdString();
    for (const QString* t : {&s, &p}) {
        EXPECT_TRUE(t->contains(QStringLiteral("月末在庫数量"))) << t->toStdString();
        EXPECT_TRUE(t->contains(QStringLiteral("765,432")));
        EXPECT_TRUE(t->contains(QStringLiteral("12,345.0")));
    }
    // The purchase side prints the stock in the ninth column, the place
    // of the sales side's gross profit: left of where the sales side's
    // stock stands.
    auto column = [](const QString& Text, const QString& What) {
        // Gives the character position in the first line that holds the text, or -1 if there is
        // none. Positions from the two files can be compared because the extracted text keeps the
        // layout.
        for (const QString& line : Text.split(u'\n'))
            if (line.contains(What))
                return static_cast<int>(line.indexOf(What));
        return -1;
    };
    const int salesProfit = column(s, QStringLiteral("1,500"));
    const int salesStock = column(s, QStringLiteral("765,432"));
    const int purchaseStock = column(p, QStringLiteral("765,432"));
    EXPECT_GT(salesStock, salesProfit);
    // The same amount is compared in both reports, so the difference comes from the column and not
    // from the width of the figure.
    EXPECT_LT(purchaseStock, salesStock);
    Render(Pdf(QStringLiteral("purchase.pdf")), 1, Pdf(QStringLiteral("nippo-purchase-goods")));
    Render(Pdf(QStringLiteral("sales.pdf")), 1, Pdf(QStringLiteral("nippo-sales-goods")));
    // The sort caption stands in its ruled box, and no text of the page
    // touches a rule of the form.
    EXPECT_TRUE(s.contains(QStringLiteral("コード順"))) << s.toStdString();
    for (const char* name : {"sales.pdf", "purchase.pdf"}) {
        // A page without words would have none on a rule either, so the next check means something
        // only if words were found.
        EXPECT_FALSE(TestPdfWords(Pdf(QString::fromLatin1(name)), 1).isEmpty()) << name;
        const QStringList crossed = TestPdfWordsOnRules(Pdf(QString::fromLatin1(name)), 1);
        EXPECT_TRUE(crossed.isEmpty()) << name << ": " << crossed.join(QLatin1Char('\n')).toStdString();
    }
}

// Customer 2 has a master row but no slip, so it is counted in the others row. The return of 2,000
// against a gross of 12,000 gives the 16.7 percent looked for.
TEST_F(NippoReport, CustomerReportWithStaffAndAnEmptyReport)
{
    Staff(5, QStringLiteral("山田"));
    Partner(true, 1, QStringLiteral("甲商事"), 5);
    Partner(true, 2, QStringLiteral("乙商会"));
    NpSlip(true, QStringLiteral("S1"), {kDay, 1}, {{101, 0, 12000, 0, 3000}, {120, 1, -2000, 0, -500}});
    ASSERT_EQ(Print(QStringLiteral("cust.pdf"), 101, Cond(101), false), 1);
    const QString t = Text(QStringLiteral("cust.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("得意先別売上日報"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("000001")));
    // The staff code is padded to six digits, and the name beside it is the branch name that
    // Partner derives.
    EXPECT_TRUE(t.contains(QStringLiteral("(000005)甲商事支店"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("16.7"))) << "discounts and returns of the gross";
    EXPECT_TRUE(t.contains(QStringLiteral("その他の得意先(1件)")));
    EXPECT_TRUE(t.contains(QStringLiteral("(得意先コード順)")));
    EXPECT_TRUE(t.contains(QStringLiteral("当日")) && t.contains(QStringLiteral("当月")));
    Render(Pdf(QStringLiteral("cust.pdf")), 1, Pdf(QStringLiteral("nippo-customers")));
    // A report without rows prints nothing and is no cancel.
    std::unique_ptr<TFMPRNippo> r(TFMQBPR_001::Create<TFMPRNippo>(nullptr));
    // No purchase slip exists in this test, so mode 206 has no rows. Execute still returns true,
    // while BuildReport returns false to tell that there is nothing to print. Print is not used
    // here because there would be no pages to count.
    EXPECT_TRUE(r->Execute(206, Cond(206), false));
    EXPECT_FALSE(r->BuildReport(206, Cond(206), false));
}

} // namespace
