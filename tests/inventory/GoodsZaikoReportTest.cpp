// The printed monthly goods stock report: group pages that end with their
// subtotal and restart the numbering, the closing rows after the last
// group, ranking with a start bound, quantities cut to the chosen decimals
// and the empty last purchase date. The text is read from the PDF and the
// pages are rendered for a look.
#include "inventory/QBPRGoodsZaiko.h"

#include "GoodsZaikoFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace {

QString Packed(QString T)
{
    T.remove(QRegularExpression(QStringLiteral("\\s+")));
    return T;
}

class GoodsZaikoReport : public GoodsZaikoDb {
protected:
    int Print(const QString& Name, const TAPZaikoRec& C, bool FromMenu)
    {
        std::unique_ptr<TFMPRGoodsZaiko> r(TFMQBPR_001::Create<TFMPRGoodsZaiko>(nullptr));
        TTestPdfPrint out(Pdf(Name));
        EXPECT_EQ(r->Execute(FromMenu, C), 1);
        out.End();
        return TestPdfPages(Pdf(Name));
    }
    // Group 1 grows by its N-th goods item (sold 2) and the report prints
    // grouped without zero rows into Name; answers the pages.
    int PrintGrownGroup(int N, const QString& Name)
    {
        Goods(N, QStringLiteral("G%1").arg(N, 2, 10, QLatin1Char('0')), 1);
        Sold(N, 2);
        TAPZaikoRec c = Cond();
        c.GroupEnabled = true;
        c.Jyoken = ekZeroDisable;
        return Print(Name, c, true);
    }
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    QTemporaryDir FDir;
};

TEST_F(GoodsZaikoReport, GroupPagesEndWithTheirSubtotalAndRestartNumbering)
{
    Ctrl("IS_USE_GR", 1);
    Goods(1, QStringLiteral("F-001"), 1);
    Sold(1, 3);
    Goods(2, QStringLiteral("F-002"), 1);
    Sold(2, 4);
    Goods(3, QStringLiteral("Z-001"), 2);
    Sold(3, 5);
    Goods(4, QStringLiteral("N-001"), 999);
    Sold(4, 6);
    Goods(5, QStringLiteral("Q-001"), 2);
    TAPZaikoRec c = Cond();
    c.GroupEnabled = true;
    c.Jyoken = ekZeroDisable;
    ASSERT_EQ(Print(QStringLiteral("groups.pdf"), c, true), 3);
    const QString p1 = Packed(TestPdfText(Pdf(QStringLiteral("groups.pdf")), 1));
    const QString p2 = Packed(TestPdfText(Pdf(QStringLiteral("groups.pdf")), 2));
    const QString p3 = Packed(TestPdfText(Pdf(QStringLiteral("groups.pdf")), 3));
    EXPECT_TRUE(p1.contains(QStringLiteral("商品在庫月報"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("商品組:食品(001)"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("品F-001")));
    EXPECT_TRUE(p1.contains(QStringLiteral("商品組小計")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Z-001")));
    EXPECT_TRUE(p1.contains(QStringLiteral("(商品コード順)")));
    // The month with blanks for the leading zeros of era year and month.
    EXPECT_TRUE(p1.contains(QStringLiteral("6年4月分"))) << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("06年04月分")));
    EXPECT_TRUE(p2.contains(QStringLiteral("商品組:雑貨(002)"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("1Z-001"))) << "numbering restarts: " << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("商品組小計")));
    EXPECT_TRUE(p3.contains(QStringLiteral("商品組:"))) << p3.toStdString();
    EXPECT_FALSE(p3.contains(QStringLiteral("未分類")));
    EXPECT_TRUE(p3.contains(QStringLiteral("1N-001")));
    // After the last group: goods subtotal, others (Q-001 without
    // movements) and the total, on the same page.
    EXPECT_TRUE(p3.contains(QStringLiteral("商品小計")));
    EXPECT_TRUE(p3.contains(QStringLiteral("その他商品(1点)")));
    EXPECT_TRUE(p3.contains(QStringLiteral("合計")));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("groups.pdf")), 1, Pdf(QStringLiteral("groups-p1"))));
    EXPECT_TRUE(Render(Pdf(QStringLiteral("groups.pdf")), 3, Pdf(QStringLiteral("groups-p3"))));
}

// Whatever the size of a group, the page after its subtotal starts the
// next group at once: a subtotal that fills its page leaves no page with
// the heads alone. Group 1 grows by one goods item a case, so that one of
// the cases ends its page on the subtotal exactly.
TEST_F(GoodsZaikoReport, ASubtotalEndingItsPageLeavesNoPageWithTheHeadsAlone)
{
    Ctrl("IS_USE_GR", 1);
    Goods(100, QStringLiteral("H01"), 2);
    Sold(100, 1);
    const QRegularExpression body(QStringLiteral("G\\d\\d|H01|小計|合計"));
    int lastPages = 0;
    bool grew = false;
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const QString name = QStringLiteral("fill%1.pdf").arg(n);
        const int pages = PrintGrownGroup(n, name);
        ASSERT_GE(pages, 2);
        grew = grew || (lastPages > 0 && pages > lastPages);
        lastPages = pages;
        for (int p = 1; p <= pages; ++p) {
            const QString t = Packed(TestPdfText(Pdf(name), p));
            EXPECT_TRUE(t.contains(body)) << "page " << p << " holds no row: " << t.toStdString();
        }
        const QString last = Packed(TestPdfText(Pdf(name), pages));
        EXPECT_TRUE(last.contains(QStringLiteral("商品組:雑貨(002)"))) << last.toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("1H01"))) << "the group's numbering starts afresh";
        EXPECT_FALSE(last.contains(QStringLiteral("G01")));
    }
    EXPECT_TRUE(grew) << "group 1 came to fill more than one page";
}

// The group line names the group of the page's first row. The closing
// rows belong to no group: a page they open when they run over from the
// last goods page names no group. Group 1 grows by one goods item a case,
// so that some case pushes its closing rows onto a page of their own.
TEST_F(GoodsZaikoReport, APageOpenedByClosingRowsNamesNoGroup)
{
    Ctrl("IS_USE_GR", 1);
    // Without movements: the others row, so that all four closing rows print.
    Goods(100, QStringLiteral("Q01"), 1);
    const QRegularExpression goods(QStringLiteral("G\\d\\d"));
    int spilled = 0;
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        const QString name = QStringLiteral("spill%1.pdf").arg(n);
        const int pages = PrintGrownGroup(n, name);
        const QString first = Packed(TestPdfText(Pdf(name), 1));
        EXPECT_TRUE(first.contains(QStringLiteral("商品組:食品(001)"))) << first.toStdString();
        for (int p = 2; p <= pages; ++p) {
            const QString t = Packed(TestPdfText(Pdf(name), p));
            if (t.contains(goods))
                continue;
            ++spilled;
            EXPECT_TRUE(t.contains(QStringLiteral("合計"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("商品組:"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("食品"))) << "page " << p << ": " << t.toStdString();
        }
    }
    EXPECT_GT(spilled, 0) << "some case ran its closing rows over onto a page of their own";
}

TEST_F(GoodsZaikoReport, RankingFromElevenDecimalsAndEmptyPurchaseDate)
{
    for (int i = 1; i <= 12; ++i) {
        Goods(i, QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')));
        StockOf(i, 100 - i);
    }
    // 12.3456 in stock, never bought.
    Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 123456 WHERE GOODS_SEQ = 12"));
    Exec(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_YMD = 0 WHERE GOODS_SEQ = 12"));
    TAPZaikoRec c = Cond();
    c.SortMode = zsmRanking;
    c.AscendSort = false;
    c.RankingStart = 11;
    c.DecimalFormat = dfsecond;
    ASSERT_EQ(Print(QStringLiteral("rank.pdf"), c, true), 1);
    const QString t = TestPdfText(Pdf(QStringLiteral("rank.pdf")));
    const QString p = Packed(t);
    EXPECT_TRUE(p.contains(QStringLiteral("順位"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("(月末在庫数量順)")));
    EXPECT_TRUE(p.contains(QStringLiteral("11R11"))) << "the first printed rank is 11";
    EXPECT_FALSE(p.contains(QStringLiteral("R10")));
    EXPECT_TRUE(p.contains(QStringLiteral("12.34"))) << "cut, not rounded";
    EXPECT_FALSE(p.contains(QStringLiteral("12.35")));
    EXPECT_TRUE(p.contains(QStringLiteral("その他商品(10点)")));
    EXPECT_TRUE(t.contains(QStringLiteral("(  .  .  )")) || p.contains(QStringLiteral("(..)"))) << "never bought";
    EXPECT_TRUE(Render(Pdf(QStringLiteral("rank.pdf")), 1, Pdf(QStringLiteral("rank-p1"))));
    EXPECT_EQ(TFMPRGoodsZaiko::LastPurchaseText(20240410), QStringLiteral("( 6. 4.10)"));
    EXPECT_EQ(TFMPRGoodsZaiko::LastPurchaseText(0), QStringLiteral("(  .  .  )"));
}

TEST_F(GoodsZaikoReport, NoGoodsPrintsHeadersOnly)
{
    ASSERT_EQ(Print(QStringLiteral("empty.pdf"), Cond(), false), 1);
    const QString p = Packed(TestPdfText(Pdf(QStringLiteral("empty.pdf"))));
    EXPECT_TRUE(p.contains(QStringLiteral("前月末在庫数量"))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("合計")));
}

} // namespace
