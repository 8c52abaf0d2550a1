// The shared helpers of the analysis screens: the value-axis scaling in its
// worked values, the thousand-yen conversion, the close-terms caption and
// the slow-moving stock condition captions.
#include "reports/F_Senryaku.h"

#include "platform/chart/Chart.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the data's ends go in, the axis ends and label step are expected out, with
// the maximum before the minimum in both pairs.
struct AxisCase {
    double DataMax, DataMin, AxisMax, AxisMin, Step;
};

TEST(SenryakuAxis, WorkedValues)
{
    // The top need not be a multiple of the step: 92000 gives 110000 with step 21000. All-negative
    // data mirrors the positive case, so -12345 gives 0 to -14000, and the step stays positive.
    const AxisCase cases[] = {
        {0, 0, 1000, 0, 200},          {7, 0, 11, 0, 2},
        {10, 0, 12, 0, 2},             {95, 0, 96, 0, 16},
        {100, 0, 120, 0, 20},          {12345, 0, 14000, 0, 2000},
        {20000, 0, 24000, 0, 4000},    {89000, 0, 100000, 0, 20000},
        {92000, 0, 110000, 0, 21000},  {0, -12345, 0, -14000, 2000},
        {30000, -2000, 32000, -2400, 7000}, {500, -50, 540, -100, 120},
        {9.5, 0, 11, 0, 2},            {3, -1, 11, -100, 4},
    };
    for (const AxisCase& c : cases) {
        Currency mx, mn, st;
        CalcAxisRange(Currency(c.DataMax), Currency(c.DataMin), mx, mn, st);
        // The inputs are printed because a failure inside the loop would not otherwise tell which
        // row it came from.
        EXPECT_EQ(mx.ToDouble(), c.AxisMax) << c.DataMax << " " << c.DataMin;
        EXPECT_EQ(mn.ToDouble(), c.AxisMin) << c.DataMax << " " << c.DataMin;
        EXPECT_EQ(st.ToDouble(), c.Step) << c.DataMax << " " << c.DataMin;
    }
}

TEST(SenryakuAxis, InvertedRangeRaisesItsMessage)
{
    Currency mx, mn, st;
    try {
        // The maximum 0 lies below the minimum 1. Only ENoRangeError is caught, so an exception of
        // another type fails the test too.
        CalcAxisRange(Currency(0), Currency(1), mx, mn, st);
        FAIL() << "no exception";
    } catch (const ENoRangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("最大値と最小値の範囲が不正です。"));
    }
}

TEST(SenryakuAxis, RoundingAndTheNextLead)
{
    // Rounding keeps two leading digits and goes away from zero: 12345 becomes 13000 and -12345
    // becomes -13000, while 2400 and 96 already fit and stay.
    EXPECT_EQ(RoundUpTo2Digits(Currency(12345)).ToDouble(), 13000);
    EXPECT_EQ(RoundUpTo2Digits(Currency(2400)).ToDouble(), 2400);
    EXPECT_EQ(RoundUpTo2Digits(Currency(96)).ToDouble(), 96);
    EXPECT_EQ(RoundUpTo2Digits(Currency(-12345)).ToDouble(), -13000);
    // The lead is replaced in place and d receives the number of steps. 92 becomes 105 in 5 steps
    // of 21, which is the 21000 step of the 92000 row above.
    Currency lead = 92, d;
    NextAxisTop(lead, d);
    EXPECT_EQ(lead.ToDouble(), 105);
    EXPECT_EQ(d.ToDouble(), 5);
    lead = 13;
    NextAxisTop(lead, d);
    EXPECT_EQ(lead.ToDouble(), 14);
    EXPECT_EQ(d.ToDouble(), 7);
}

TEST(SenryakuAxis, SetValueAxisFixesTheRange)
{
    TChart chart;
    // Here the minimum comes first, unlike in CalcAxisRange. The results equal the table's row for
    // 500 and -50.
    SetValueAxis(chart.LeftAxis(), -50, 500);
    EXPECT_FALSE(chart.LeftAxis()->Automatic);
    EXPECT_EQ(chart.LeftAxis()->Minimum(), -100);
    EXPECT_EQ(chart.LeftAxis()->Maximum(), 540);
    EXPECT_EQ(chart.LeftAxis()->Increment, 120);
}

TEST(SenryakuAmounts, ThousandYenTruncatesTowardZero)
{
    // Flooring or rounding would both give -2 here.
    EXPECT_EQ(ToThousandYen(Currency(-1999)).ToDouble(), -1);
    EXPECT_EQ(ToThousandYen(Currency(1999)).ToDouble(), 1);
    EXPECT_EQ(ToThousandYen(Currency(-1500)).ToDouble(), -1);
    EXPECT_EQ(ToThousandYen(Currency(999.9999)).ToDouble(), 0);
    EXPECT_EQ(ToThousandYen(Currency(123456789)).ToDouble(), 123456);
    EXPECT_EQ(FormatAmount(Currency(-1234567)), QStringLiteral("-1,234,567"));
    EXPECT_EQ(FormatAmount(Currency(0)), QStringLiteral("0"));
    // A grid cell leaves zero blank, whereas FormatAmount writes it as "0".
    EXPECT_EQ(FormatThousandCell(Currency(0)), QString());
    EXPECT_EQ(FormatThousandCell(Currency(-1)), QStringLiteral("-1"));
}

TEST(SenryakuTexts, CloseTermsAndStockCaptions)
{
    // Closing day 99 prints as the month's end; for the last argument both 0 and 99 do. Month
    // offsets 0 and 1 have words of their own, 6 becomes a full-width digit.
    EXPECT_EQ(FormatCloseTerms(99, 1, 10), QStringLiteral("末 翌 10"));
    EXPECT_EQ(FormatCloseTerms(5, 0, 0), QStringLiteral(" 5 当 末"));
    EXPECT_EQ(FormatCloseTerms(20, 6, 99), QStringLiteral("20 ６ 末"));

    TAPStockRec r = InitAPStockRec();
    EXPECT_EQ(StockMonthCount(r), 3);
    EXPECT_EQ(StockSortIndex(r), 1);
    EXPECT_EQ(StockMonthCaption(r), QStringLiteral(" 過去３か月間出荷実績のない商品"));
    EXPECT_EQ(StockSortCaption(r), QStringLiteral(" 在庫金額の多い順"));
    r.Month = TStockMonth::smSixMonth;
    r.SortMode = TStockSortMode::ssmQuantity;
    EXPECT_EQ(StockMonthCount(r), 6);
    EXPECT_EQ(StockSortIndex(r), 2);
    EXPECT_TRUE(IsSortByQuantity(StockSortIndex(r)));
    EXPECT_FALSE(IsSortByQuantity(1));
    // A value outside the enumeration falls back to three months, in the count and the caption
    // alike.
    r.Month = static_cast<TStockMonth>(7);
    EXPECT_EQ(StockMonthCount(r), 3);
    EXPECT_EQ(StockMonthCaption(r), QStringLiteral(" 過去３か月間出荷実績のない商品"));

    // The range is stretched to take in zero and its other end moves a tenth outwards: 10 to 20
    // becomes 0 to 22, and -10 to -5 becomes -11 to 0.
    double mn = 10, mx = 20;
    WidenRange(mn, mx);
    EXPECT_EQ(mn, 0);
    EXPECT_DOUBLE_EQ(mx, 22);
    mn = -10;
    mx = -5;
    WidenRange(mn, mx);
    EXPECT_DOUBLE_EQ(mn, -11);
    EXPECT_EQ(mx, 0);
}

} // namespace
