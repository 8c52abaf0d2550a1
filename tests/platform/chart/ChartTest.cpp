// The chart layer: axis ranges, bars and lines rendered into images and
// checked by their pixels, and the chart window grabbed as a user sees it.
#include "platform/chart/Chart.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace chart_layer_test {

constexpr TColor kRed = RGB(255, 0, 0);
constexpr TColor kBlue = RGB(0, 0, 255);

bool IsColor(QRgb px, TColor c)
{
    return (px & 0xFFFFFF) == (ColorToQColor(c).rgb() & 0xFFFFFF);
}

struct RangeCase {
    const char* name;
    std::vector<double> bars;
    std::vector<double> line;
    double min, max;
};

TEST(ChartAxis, AutomaticRangeFollowsTheSeries)
{
    const RangeCase cases[] = {
        {"bars include the origin", {5, 0, 3}, {}, 0, 5},
        {"negative and positive bars", {-10, 30}, {}, -10, 30},
        {"all negative bars end at the origin", {-4, -2}, {}, -4, 0},
        {"a line keeps its own range", {}, {2, 4, 3}, 2, 4},
        {"one flat line value still gives a range", {}, {7}, 7, 8},
        {"line above bars widens the range", {1, 2}, {9}, 0, 9},
    };
    for (const auto& c : cases) {
        TChart chart;
        TBarSeries bar;
        TLineSeries line;
        for (double v : c.bars)
            bar.Add(v);
        for (double v : c.line)
            line.Add(v);
        chart.AddSeries(&bar);
        chart.AddSeries(&line);
        chart.ToImage(300, 200);
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), c.min) << c.name;
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), c.max) << c.name;
    }
}

TEST(ChartAxis, FixedRangeAndPositions)
{
    TChart chart;
    TBarSeries bar;
    bar.Add(50);
    chart.AddSeries(&bar);
    chart.LeftAxis()->SetMinMax(30, -10); // swapped on purpose
    EXPECT_FALSE(chart.LeftAxis()->Automatic);
    chart.ToImage(300, 200);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), -10);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), 30);
    const TChartAxis* a = chart.LeftAxis();
    EXPECT_EQ(a->CalcPosValue(30), a->IStartPos());
    EXPECT_EQ(a->CalcPosValue(-10), a->IEndPos());
    EXPECT_NEAR(a->CalcPosValue(10), (a->IStartPos() + a->IEndPos()) / 2.0, 1);
    // Labels: 1, 2 or 5 times a power of ten.
    EXPECT_DOUBLE_EQ(ChartNiceStep(40, 5), 10);
    EXPECT_DOUBLE_EQ(ChartNiceStep(40, 10), 5);
    EXPECT_DOUBLE_EQ(ChartNiceStep(1, 4), 0.5);
    EXPECT_EQ(ChartFormatValue(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(ChartFormatValue(-2.5), QStringLiteral("-2.5"));
}

TEST(ChartRender, BarPixelsStandInTheirPlacesAndHeights)
{
    TChart chart;
    chart.Legend.Visible = false;
    TBarSeries bar;
    bar.SeriesColor = kRed;
    bar.Add(4, QStringLiteral("A"));
    bar.Add(2, QStringLiteral("B"));
    chart.AddSeries(&bar);
    const QImage img = chart.ToImage(400, 300);
    const QRect b0 = bar.BarBounds(0), b1 = bar.BarBounds(1);
    ASSERT_FALSE(b0.isEmpty());
    ASSERT_FALSE(b1.isEmpty());
    // Inside red, just above white (the plot background).
    EXPECT_TRUE(IsColor(img.pixel(b0.center()), kRed));
    EXPECT_TRUE(IsColor(img.pixel(b1.center()), kRed));
    EXPECT_FALSE(IsColor(img.pixel(b1.center().x(), b1.top() - 3), kRed));
    // Both grow from the bottom axis; the value 4 is twice as high as 2.
    EXPECT_EQ(b0.bottom(), b1.bottom());
    EXPECT_NEAR(b0.height(), 2.0 * b1.height(), 2);
    EXPECT_EQ(b0.top(), chart.LeftAxis()->CalcPosValue(4));
    EXPECT_LT(b0.right(), b1.left());
    // The bar's column counts red pixels only over its own height.
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        red += IsColor(img.pixel(b0.center().x(), y), kRed);
    EXPECT_NEAR(red, b0.height(), 2);
}

TEST(ChartRender, SideBySideAndStackedBars)
{
    TChart chart;
    TBarSeries a, b;
    a.SeriesColor = kRed;
    b.SeriesColor = kBlue;
    a.Add(3);
    b.Add(3);
    chart.AddSeries(&a);
    chart.AddSeries(&b);
    chart.ToImage(400, 300);
    // Side by side: next to each other, same height.
    EXPECT_LE(a.BarBounds(0).right(), b.BarBounds(0).left());
    EXPECT_EQ(a.BarBounds(0).top(), b.BarBounds(0).top());

    a.MultiBar = TMultiBar::mbStacked;
    b.MultiBar = TMultiBar::mbStacked;
    const QImage img = chart.ToImage(400, 300);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), 6);
    // Stacked: the second bar sits on the first.
    EXPECT_EQ(b.BarBounds(0).bottom() + 1, a.BarBounds(0).top());
    EXPECT_TRUE(IsColor(img.pixel(b.BarBounds(0).center()), kBlue));
    EXPECT_TRUE(IsColor(img.pixel(a.BarBounds(0).center()), kRed));
}

TEST(ChartRender, HorizontalBarsAndLines)
{
    TChart chart;
    THorizBarSeries hb;
    hb.SeriesColor = kBlue;
    hb.AddBar(10, QStringLiteral("x"));
    hb.AddBar(5, QStringLiteral("y"));
    chart.AddSeries(&hb);
    const QImage img = chart.ToImage(400, 300);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 10);
    const QRect r0 = hb.BarBounds(0), r1 = hb.BarBounds(1);
    EXPECT_EQ(r0.left(), r1.left());
    EXPECT_NEAR(r0.width(), 2.0 * r1.width(), 2);
    EXPECT_TRUE(IsColor(img.pixel(r0.center()), kBlue));

    TChart lc;
    lc.Legend.Visible = false;
    TLineSeries line;
    line.SeriesColor = kRed;
    line.PointerVisible = false;
    line.Add(0);
    line.Add(10);
    lc.AddSeries(&line);
    const QImage li = lc.ToImage(400, 300);
    const QPoint mid((line.CalcXPos(0) + line.CalcXPos(1)) / 2, (line.CalcYPos(0) + line.CalcYPos(1)) / 2);
    bool found = false;
    for (int dy = -2; dy <= 2; ++dy)
        found = found || IsColor(li.pixel(mid.x(), mid.y() + dy), kRed);
    EXPECT_TRUE(found);
}

TEST(ChartRender, WindowShowsJapaneseLabelsAndLegend)
{
    TChart chart;
    chart.Title.Text << QStringLiteral("月別売上推移");
    TBarSeries sales;
    sales.Title = QStringLiteral("売上高");
    sales.Marks.Visible = true;
    TLineSeries profit;
    profit.Title = QStringLiteral("粗利益");
    const char16_t* months[] = {u"４月", u"５月", u"６月", u"７月", u"８月", u"９月"};
    const double s[] = {120, 90, 150, 0, 80, 130};
    const double p[] = {30, 20, 45, 0, 25, 40};
    for (int i = 0; i < 6; ++i) {
        sales.Add(s[i], QString::fromUtf16(months[i]));
        profit.Add(p[i], QString::fromUtf16(months[i]));
    }
    chart.AddSeries(&sales);
    chart.AddSeries(&profit);
    TChartView view(&chart);
    view.resize(640, 400);
    const QImage img = view.grab().toImage();
    img.save(QStringLiteral("/tmp/chart.png"));
    ASSERT_EQ(img.width(), 640);
    // The title row carries ink (the text rendered, not blank).
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);
    EXPECT_FALSE(sales.BarBounds(2).isEmpty());
}

TEST(ChartNullPoints, KeepTheirPlaceAndLabelButDrawNothing)
{
    TChart chart;
    chart.Legend.Visible = false;
    TBarSeries bar;
    bar.SeriesColor = kRed;
    bar.Add(5, QStringLiteral("1"));
    const int n = bar.AddNull(QStringLiteral("2"));
    bar.Add(3, QStringLiteral("3"));
    chart.AddSeries(&bar);
    const QImage img = chart.ToImage(300, 200);
    EXPECT_TRUE(bar.IsNull(n));
    EXPECT_FALSE(bar.IsNull(0));
    EXPECT_EQ(bar.Label(n), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(bar.XValue(n), 1);
    EXPECT_TRUE(bar.BarBounds(n).isEmpty()) << "a null bar is not drawn, not even as a line";
    EXPECT_FALSE(bar.BarBounds(2).isEmpty());
    // No red pixel in the null bar's column.
    const int x = chart.BottomAxis()->CalcPosValue(1);
    for (int y = chart.ChartRect().top(); y <= chart.ChartRect().bottom(); ++y)
        ASSERT_FALSE(IsColor(img.pixel(x, y), kRed)) << y;

    // A null point takes no part in the value range; a line breaks there.
    TChart c2;
    TLineSeries line;
    line.SeriesColor = kBlue;
    line.PointerVisible = false;
    line.Add(10);
    line.AddNull();
    line.Add(20);
    line.AddNullXY(5, QStringLiteral("x"));
    c2.AddSeries(&line);
    const QImage img2 = c2.ToImage(300, 200);
    EXPECT_DOUBLE_EQ(c2.LeftAxis()->Minimum(), 10);
    EXPECT_DOUBLE_EQ(c2.LeftAxis()->Maximum(), 20);
    EXPECT_DOUBLE_EQ(c2.BottomAxis()->Maximum(), 5);
    const int xm = (line.CalcXPos(0) + line.CalcXPos(1)) / 2;
    for (int y = c2.ChartRect().top(); y <= c2.ChartRect().bottom(); ++y)
        ASSERT_FALSE(IsColor(img2.pixel(xm, y), kBlue)) << y;
}

TEST(ChartLayout, MarginsAndAxisPositionsInPercent)
{
    TChart chart;
    chart.Legend.Visible = false;
    chart.LeftAxis()->Visible = false;
    chart.BottomAxis()->Visible = false;
    chart.MarginTop = 10;
    chart.MarginBottom = 20;
    chart.MarginLeft = 5;
    chart.MarginRight = 0;
    THorizBarSeries bar;
    for (int i = 0; i < 4; ++i)
        bar.AddBar(i + 1);
    chart.AddSeries(&bar);
    chart.LeftAxis()->SetMinMax(0, 3);
    chart.LeftAxis()->Inverted = true;
    chart.LeftAxis()->StartPosition = 25;
    chart.LeftAxis()->EndPosition = 75;
    chart.ToImage(400, 200);
    const QRect r = chart.ChartRect();
    EXPECT_EQ(r.top(), 20);
    EXPECT_EQ(r.bottom(), 199 - 40);
    EXPECT_EQ(r.left(), 20);
    EXPECT_EQ(r.right(), 399);
    // Inverted: the first category at the top of its share of the plot.
    const int len = r.bottom() - r.top();
    EXPECT_EQ(chart.LeftAxis()->IStartPos(), r.top() + static_cast<int>(std::lround(len * 0.25)));
    EXPECT_EQ(chart.LeftAxis()->CalcPosValue(0), chart.LeftAxis()->IStartPos());
    EXPECT_EQ(chart.LeftAxis()->CalcPosValue(3), chart.LeftAxis()->IEndPos());
    EXPECT_NEAR(bar.BarBounds(0).center().y(), chart.LeftAxis()->IStartPos(), 1);
    EXPECT_LT(bar.BarBounds(0).center().y(), bar.BarBounds(1).center().y());
}

TEST(ChartLayout, TextLabelsComeFromEverySeries)
{
    TChart chart;
    chart.Legend.Visible = false;
    chart.BottomAxis()->LabelsText = true;
    TBarSeries prev, cur;
    prev.Add(1);
    prev.AddXY(12.25, 1);
    cur.Add(2, QStringLiteral("4"));
    cur.AddNullXY(12.25, QStringLiteral("均"));
    chart.AddSeries(&prev);
    chart.AddSeries(&cur);
    chart.ToImage(300, 200);
    // "4" at 0 and "均" at 12.25 (a null point keeps its label), and no
    // number for the unlabelled points of the first series.
    const auto labels = chart.CategoryLabels(*chart.BottomAxis(), &prev);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], std::make_pair(0.0, QStringLiteral("4")));
    EXPECT_EQ(labels[1], std::make_pair(12.25, QStringLiteral("均")));
    chart.BottomAxis()->LabelsText = false;
    EXPECT_EQ(chart.CategoryLabels(*chart.BottomAxis(), &prev)[1].second, QStringLiteral("12.25"));
}

// A value axis along the bottom (the rankings' horizontal bars, left axis
// hidden) prints its end labels whole, however wide: no label runs past
// the chart's edge, the columns at either edge stay white under the plot,
// and the window reads every label whole.
TEST(ChartLayout, BottomValueLabelsShowWholeAtBothEnds)
{
    struct Case {
        double min, max, step;
        const char* last;
    };
    const Case cases[] = {{0, 1000, 200, "1,000"}, {0, 1000000, 200000, "1,000,000"}, {-50000, 50000, 25000, "50,000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        TChart chart;
        chart.Legend.Visible = false;
        chart.LeftAxis()->Visible = false;
        chart.LeftAxis()->Inverted = true;
        THorizBarSeries bar;
        bar.AddBar(c.max / 2, QStringLiteral("a"));
        chart.AddSeries(&bar);
        chart.BottomAxis()->SetMinMax(c.min, c.max);
        chart.BottomAxis()->Increment = c.step;
        const int W = 240, H = 160;
        const QImage img = chart.ToImage(W, H);
        ASSERT_FALSE(chart.ValueAxisLabels().empty());
        EXPECT_EQ(chart.ValueAxisLabels().back().Text, QString::fromUtf8(c.last));
        for (const TChart::TAxisLabel& l : chart.ValueAxisLabels())
            EXPECT_TRUE(img.rect().contains(l.Box)) << l.Text.toStdString();
        for (int y = chart.ChartRect().bottom() + 2; y < H; ++y)
            for (int x : {0, 1, W - 2, W - 1}) {
                ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
            }

        TChartView view(&chart);
        view.resize(W, H);
        chart.ToImage(W, H);
        EXPECT_FALSE(view.ShownValueLabels().contains(QStringLiteral("…"))) << view.ShownValueLabels().toStdString();
        EXPECT_TRUE(view.ShownValueLabels().endsWith(QString::fromUtf8(c.last)));
    }
}

} // namespace chart_layer_test
