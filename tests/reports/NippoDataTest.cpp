// The rows of the daily reports: the figures of the day from the slip
// lines (void slips and other days left out), the month figures from the
// month totals, the stock of an open and of a closed month, and the
// listing rules that move the "none" key, keys out of range and keys
// without trade of the day to the others row; the day's statements read
// the day's slips by the trade day instead of every line of the month.
#include "NippoFixture.h"
#include "platform/db/FDQuery.h"
#include "support/EnginePlan.h"

#include <QRegularExpression>

namespace {

class NippoData : public NippoFixture {};

TEST_F(NippoData, TheDayCountsItsValidLinesByTradeKind)
{
    Partner(true, 1, QStringLiteral("甲商事"));
    Partner(true, 2, QStringLiteral("乙商会"));
    // A sale, a discount, a return of 3 and -3,000, a receipt line that is
    // no trade of the report, a void slip and a slip of the next day.
    NpSlip(true, QStringLiteral("S1"), {kDay, 1},
           {{101, 50000, 10000, 1000, 4000}, {110, 0, -500, -50, -500}, {120, 3, -3000, 0, -1200}, {301, 0, 9999}});
    NpSlip(true, QStringLiteral("S2"), {kDay, 1, 999999, 999, 999, 1}, {{101, 10000, 77777}});
    NpSlip(true, QStringLiteral("S3"), {kDay + 1, 2}, {{101, 10000, 4000}});
    Month(1, kYm, 1, 0, 6500, 3500, 500, 3000, 50000, 3, 2300);
    Month(1, kYm, 2, 0, 4000, 0, 0, 0, 10000);

    const TNippoList l = Rows(101, Cond(101));
    const TNippoRowRec* a = Find(l, QStringLiteral("1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Mark, 1);
    EXPECT_EQ(a->TodayGrossSu, Currency(50000));
    EXPECT_EQ(a->TodayGrossGak, Currency(9000)) << "the line amount less its tax";
    EXPECT_EQ(a->TodayDiscountGak, Currency(450));
    EXPECT_EQ(a->TodayReturnSu, Currency(3));
    EXPECT_EQ(a->TodayReturnGak, Currency(3000));
    EXPECT_EQ(a->TodayDiscRetGak, Currency(3450));
    EXPECT_EQ(a->TodayNetSu, Currency(50000 - 3));
    EXPECT_EQ(a->TodayNetGak, Currency(9000 - 450 - 3000));
    EXPECT_EQ(a->TodayProfitGak, Currency(4000 - 500 - 1200));
    EXPECT_EQ(a->MonthGrossGak, Currency(10000));
    EXPECT_EQ(a->MonthGrossSu, Currency(50003));
    EXPECT_EQ(a->MonthReturnSu, Currency(3));
    EXPECT_EQ(a->MonthReturnGak, Currency(3000));
    EXPECT_EQ(a->MonthDiscountGak, Currency(500));
    EXPECT_EQ(a->MonthDiscRetGak, Currency(3500));
    EXPECT_EQ(a->MonthNetGak, Currency(6500));
    EXPECT_EQ(a->MonthProfitGak, Currency(2300));

    // Customer 2 traded only on the next day: month figures only, so with
    // the default it goes to the others, counted.
    EXPECT_EQ(Find(l, QStringLiteral("2")), nullptr);
    TAPNippoRec all = Cond(101);
    all.NoTradeVisible = false;
    const TNippoList l2 = Rows(101, all);
    const TNippoRowRec* b = Find(l2, QStringLiteral("2"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Mark, 0);
    EXPECT_EQ(b->TodayGrossGak, Currency());
    EXPECT_EQ(b->MonthNetGak, Currency(4000));
    const QStringList names = Names(l);
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names.at(2), QStringLiteral("     その他の得意先(   1件)"));
    EXPECT_EQ(names.at(3), QStringLiteral("     合　　計"));
    EXPECT_EQ(l.last().MonthNetGak, Currency(10500));
}

TEST_F(NippoData, TheCatchAllCustomerAloneGivesOthersAndTotal)
{
    Partner(true, 999999, QString());
    NpSlip(true, QStringLiteral("S1"), {kDay, 999999}, {{101, 0, 1200}});
    const TNippoList l = Rows(101, Cond(101));
    ASSERT_EQ(l.size(), 2) << Names(l).join(u'|').toStdString();
    EXPECT_EQ(FixedToStr(l.at(0).Name), QStringLiteral("     その他の得意先")) << "not counted";
    EXPECT_EQ(FixedToStr(l.at(1).Name), QStringLiteral("     合　　計"));
    EXPECT_EQ(l.at(1).TodayNetGak, Currency(1200));
    const TNippoList p = Rows(101, Cond(101), true);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(FixedToStr(p.at(0).Name), QStringLiteral("その他の得意先"));
    EXPECT_EQ(p.at(1).Mark, -1);
    // Nothing at all: an empty list.
    EXPECT_TRUE(Rows(201, Cond(201)).isEmpty());
}

TEST_F(NippoData, PartnersWithoutStaffRowAndGoodsWithoutGroupOrStockRowAreListed)
{
    Staff(5, QStringLiteral("山田"));
    Partner(true, 1, QStringLiteral("甲商事"), 5);
    Partner(true, 2, QStringLiteral("乙商会"), 777); // no staff row 777
    Goods(11, QStringLiteral("A-1"), QStringLiteral("釘"), 42); // no group row 42
    NpSlip(true, QStringLiteral("S1"), {kDay, 2}, {{101, 10000, 500, 0, 0, 11, 42}});
    TAPNippoRec c = Cond(101);
    c.NoTradeVisible = false;
    const TNippoList l = Rows(101, c);
    const TNippoRowRec* b = Find(l, QStringLiteral("2"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FixedToStr(b->Name), QStringLiteral("乙商会"));
    EXPECT_EQ(b->SubCode, 777);
    EXPECT_TRUE(FixedToStr(b->SubName).isEmpty());
    ASSERT_NE(Find(l, QStringLiteral("1")), nullptr);
    EXPECT_EQ(FixedToStr(Find(l, QStringLiteral("1"))->SubName), QStringLiteral("山田"));
    const TNippoList g = Rows(102, Cond(102));
    const TNippoRowRec* n = Find(g, QStringLiteral("A-1"));
    ASSERT_NE(n, nullptr) << "no QB_GODSAMNT row of the month, no group row";
    EXPECT_EQ(FixedToStr(n->Name), QStringLiteral("釘"));
    EXPECT_EQ(n->SubCode, 42);
    EXPECT_EQ(n->TodayNetGak, Currency(500));
}

TEST_F(NippoData, StockOfTheOpenMonthAndOfAClosedMonth)
{
    Goods(11, QStringLiteral("A-1"), QStringLiteral("釘"), 999, true, 70000);
    Goods(12, QStringLiteral("A-2"), QStringLiteral("ねじ"), 999, false, 50000);
    Soko(1, 1);
    Soko(2, 2);
    const int closed = 202403;
    SokoStock(11, 1, closed, 20000);
    SokoStock(11, 2, closed, 90000); // a warehouse of another kind
    SokoStock(11, 999999, closed, 10000);
    GoodsStockGak(11, closed, 3000, 3300);
    GoodsStockGak(11, kYm, 5000, 5500);
    TAPNippoRec c = Cond(102);
    c.NoTradeVisible = false;
    const TNippoList open = Rows(102, c);
    const TNippoRowRec* a = Find(open, QStringLiteral("A-1"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsStock);
    EXPECT_EQ(a->StockSu, Currency(70000)) << "the goods master's stock in the open month";
    EXPECT_EQ(a->StockGak, Currency(5000));
    const TNippoRowRec* b = Find(open, QStringLiteral("A-2"));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsStock);
    EXPECT_EQ(b->StockSu, Currency());

    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_DSP_STOCK_KOMI = 1"));
    c = Cond(102, 20240320);
    c.NoTradeVisible = false;
    const TNippoList march = Rows(102, c);
    a = Find(march, QStringLiteral("A-1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->StockSu, Currency(30000)) << "warehouses of kind 1 only";
    EXPECT_EQ(a->StockGak, Currency(3300)) << "the amount with tax";
}

TEST_F(NippoData, CodeRangesOrdersAndTheOthersCount)
{
    for (int c : {1, 2, 3, 12})
        Partner(true, c, QStringLiteral("得意先%1").arg(c), 999999, c == 2 ? QStringLiteral("ア") : QStringLiteral("カ"));
    for (int c : {1, 2, 3, 12})
        NpSlip(true, QStringLiteral("S%1").arg(c), {kDay, c}, {{101, 0, 100.0 * c}});
    TAPNippoRec c = Cond(101);
    StrToFixed(c.CodeStart, 16, QStringLiteral("000002"));
    StrToFixed(c.CodeEnd, 16, QStringLiteral("000003"));
    TNippoList l = Rows(101, c);
    QStringList n = Names(l);
    ASSERT_EQ(n.size(), 5);
    EXPECT_EQ(n.at(0), QStringLiteral("得意先2"));
    EXPECT_EQ(n.at(1), QStringLiteral("得意先3"));
    EXPECT_EQ(n.at(2), QStringLiteral("     小　　計"));
    EXPECT_EQ(n.at(3), QStringLiteral("     その他の得意先(   2件)"));
    EXPECT_EQ(l.at(2).TodayNetGak, Currency(500));
    EXPECT_EQ(l.at(4).TodayNetGak, Currency(1800));
    // Numeric order (12 after 3), descending, and the initial order with
    // equal initials in ascending code order.
    c = Cond(101);
    c.AscendSort = false;
    l = Rows(101, c);
    EXPECT_EQ(FixedToStr(l.at(0).Code), QStringLiteral("12"));
    EXPECT_EQ(FixedToStr(l.at(3).Code), QStringLiteral("1"));
    c.SortMode = nsmInitial;
    c.AscendSort = true;
    l = Rows(101, c);
    QStringList codes;
    for (int i = 0; i < 4; ++i)
        codes << FixedToStr(l.at(i).Code);
    EXPECT_EQ(codes, (QStringList{"2", "1", "3", "12"}));
    // Goods compare their codes as text.
    Goods(11, QStringLiteral("10"), QStringLiteral("十"));
    Goods(12, QStringLiteral("9"), QStringLiteral("九"));
    TAPNippoRec g = Cond(102);
    g.NoTradeVisible = false;
    StrToFixed(g.CodeStart, 16, QStringLiteral("1"));
    StrToFixed(g.CodeEnd, 16, QStringLiteral("5"));
    l = Rows(102, g);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(FixedToStr(l.at(0).Code), QStringLiteral("10"));
    EXPECT_EQ(FixedToStr(l.at(2).Name), QStringLiteral("     その他の商品(   1件)"));
    EXPECT_EQ(FixedToStr(Rows(102, g, true).at(2).Name), QStringLiteral("その他の商品(   1点)"));
}

TEST_F(NippoData, GoodsGroupsOfThePrintedGoodsReport)
{
    Group(1, QStringLiteral("金物"));
    Group(2, QStringLiteral("木材"));
    Goods(11, QStringLiteral("A-1"), QStringLiteral("釘"), 1);
    Goods(12, QStringLiteral("A-2"), QStringLiteral("ねじ"), 1);
    Goods(13, QStringLiteral("B-1"), QStringLiteral("板"), 2);
    Goods(14, QStringLiteral("C-1"), QStringLiteral("紐"), 999);
    for (int s : {11, 12, 13, 14})
        NpSlip(true, QStringLiteral("S%1").arg(s), {kDay, 1}, {{101, 10000, 100.0 * s, 0, 0, s}});
    TAPNippoRec c = Cond(107);
    c.GroupVisible = true;
    TNippoList l = Rows(107, c, true);
    QStringList n = Names(l);
    EXPECT_EQ(n, (QStringList{"釘", "ねじ", "商品組　小計", "板", "商品組　小計", "紐", "商品組　小計", "合　　計"}));
    EXPECT_EQ(l.at(2).Mark, -1);
    EXPECT_EQ(l.at(2).TodayNetGak, Currency(2300));
    EXPECT_EQ(l.at(4).Mark, -1);
    EXPECT_EQ(l.at(6).Mark, 0) << "the last group's subtotal keeps the closing rows on its page";
    EXPECT_EQ(l.at(6).SubCode, 999);
    EXPECT_EQ(l.last().Mark, -1);
    // The range of kind 7 is a range of groups; the last group then has no
    // kept row.
    StrToFixed(c.CodeEnd, 16, QStringLiteral("002"));
    l = Rows(107, c, true);
    n = Names(l);
    EXPECT_EQ(n, (QStringList{"釘", "ねじ", "商品組　小計", "板", "商品組　小計", "小　　計", "その他の商品(   1点)",
                              "合　　計"}));
    EXPECT_EQ(l.at(4).Mark, 0);
    // Without GroupVisible no group subtotals.
    c.GroupVisible = false;
    EXPECT_FALSE(Names(Rows(107, c, true)).contains(QStringLiteral("商品組　小計")));
}

TEST_F(NippoData, PurchaseSideAndHeaderKeys)
{
    Clss(10, QStringLiteral("営業部"));
    Partner(false, 5, QStringLiteral("仕入先五"));
    NpSlip(false, QStringLiteral("P1"), {kDay, 5, 999999, 10}, {{501, 0, 8000, 800}, {520, 2, -1000, -100}});
    NpSlip(true, QStringLiteral("S1"), {kDay, 5, 999999, 10}, {{101, 0, 99999}});
    const TNippoList p = Rows(201, Cond(201));
    const TNippoRowRec* s = Find(p, QStringLiteral("5"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TodayNetGak, Currency(7200 - 900));
    EXPECT_EQ(s->TodayReturnGak, Currency(900));
    const TNippoList d = Rows(204, Cond(204));
    const TNippoRowRec* c = Find(d, QStringLiteral("10"));
    ASSERT_NE(c, nullptr) << "the department of the slip head";
    EXPECT_EQ(c->TodayGrossGak, Currency(7200));
    EXPECT_EQ(FixedToStr(d.at(d.size() - 1).Name), QStringLiteral("     合　　計"));
}

TEST_F(NippoData, TheDaysStatementsStartFromTheDaysHeads)
{
    // A month of 3,000 slips of ten lines: a plan that starts from the
    // lines reads them all to find one day's, and the engine takes it for
    // the lines shared by a batch and for the goods groups' report while
    // the index statistics are those of the new company's empty tables.
    for (bool sales : {true, false}) {
        Partner(sales, 1, QStringLiteral("甲"));
        TFDQuery block(nullptr);
        block.Connection = Conn();
        block.ResourceOptions.ParamCreate = false;
        block.SQL->SetText(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; BEGIN WHILE (I < 3000) DO BEGIN "
                           "INSERT INTO %1 (DENPYO_ID, PROC_YM, TRD_YMD, CSTM_CD) VALUES ('X' || :I, 202404, 20240401 "
                           "+ MOD(:I, 30), 1); J = 0; WHILE (J < 10) DO BEGIN INSERT INTO %2 (DENPYO_ID, MEISAI_NO, "
                           "TRADE_TYPE, TRD_SU, KW_TRD_GAK, GOODS_SEQ) VALUES ('X' || :I, :J + 1, %3, 1, 100, 1); J = "
                           "J + 1; END I = I + 1; END END")
                .arg(sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
                     sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"),
                     sales ? QStringLiteral("101") : QStringLiteral("501")));
        block.ExecSQL();
    }
    Goods(1, QStringLiteral("A"), QStringLiteral("釘"), 1);
    Group(1, QStringLiteral("金物"));
    Staff(1, QStringLiteral("山田"));
    Clss(1, QStringLiteral("営業"));
    TDMNippo dm(nullptr);
    auto plan = [this, &dm] {
        QString sql = dm.qryNippo->SQL->Text();
        sql.replace(QRegularExpression(QStringLiteral(":[A-Z_]+")), QStringLiteral("?"));
        return EnginePlan(*Conn(), sql);
    };
    for (int side : {100, 200}) {
        for (int n = 0; n <= 7; ++n) {
            SCOPED_TRACE(side + n);
            // 0: the day's lines the reports of a batch share.
            if (n == 0)
                dm.SetDayLinesSQL(side == 100, kDay);
            else
                dm.SetToDaySQL(side + n, kDay);
            const QString p = plan();
            // The heads by an index (the trade day, or the partner and the
            // day after a small master), never every line.
            EXPECT_TRUE(p.contains(QLatin1String("D INDEX (")) && !p.contains(QLatin1String("M NATURAL")))
                << p.toStdString();
        }
    }
}

TEST_F(NippoData, RememberedCodesAreFormattedByKind)
{
    const struct {
        int Kind;
        const char* In;
        const char* Out;
    } cases[] = {{1, "12", "000012"}, {3, "7", "000007"}, {4, "12", "012"}, {7, "5", "005"},
                 {2, "12", "12"},     {1, "x", ""},       {5, "", ""}};
    for (const auto& t : cases)
        EXPECT_EQ(QBNippo::FormatRememberedCode(t.Kind, QLatin1String(t.In)), QLatin1String(t.Out)) << t.Kind << t.In;
}

} // namespace
