// The chart layer: axis ranges, bars and lines rendered into images and
// checked by their pixels, and the chart window grabbed as a user sees it.
#include "platform/chart/Chart.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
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

struct OffsetCase {
    const char* name;
    int offsetA, offsetB;
    bool horizontal;
};

// Side-by-side bars shifted across their category by a percent of their
// own width: the space between the two bars of a category (negative: they
// overlap) is the difference of the two shifts, and the pair stays centred
// on its category when the shifts are opposite.
TEST(ChartRender, BarOffsetsMoveSideBySideBarsApart)
{
    const OffsetCase cases[] = {
        {"no offset: the bars touch", 0, 0, false},
        {"8 % each way: apart", -8, 8, false},
        {"towards each other: overlapping", 10, -10, false},
        {"one bar only moves", 0, 25, false},
        {"horizontal bars, 8 % each way", -8, 8, true},
    };
    for (const auto& c : cases) {
        TChart chart;
        chart.Legend.Visible = false;
        std::unique_ptr<TBarSeries> a(c.horizontal ? new THorizBarSeries : new TBarSeries);
        std::unique_ptr<TBarSeries> b(c.horizontal ? new THorizBarSeries : new TBarSeries);
        a->SeriesColor = kRed;
        b->SeriesColor = kBlue;
        a->BarWidthPercent = 48;
        b->BarWidthPercent = 48;
        a->OffsetPercent = c.offsetA;
        b->OffsetPercent = c.offsetB;
        for (TBarSeries* s : {a.get(), b.get()}) {
            if (c.horizontal) {
                static_cast<THorizBarSeries*>(s)->AddBar(3);
                static_cast<THorizBarSeries*>(s)->AddBar(4);
            } else {
                s->Add(3);
                s->Add(4);
            }
        }
        chart.AddSeries(a.get());
        chart.AddSeries(b.get());
        const QImage img = chart.ToImage(600, 400);
        for (int i = 0; i < 2; ++i) {
            const QRect ra = a->BarBounds(i), rb = b->BarBounds(i);
            ASSERT_FALSE(ra.isEmpty()) << c.name;
            ASSERT_FALSE(rb.isEmpty()) << c.name;
            // Across the category axis: x for vertical bars, y for horizontal.
            const int w = c.horizontal ? ra.height() : ra.width();
            const int aStart = c.horizontal ? ra.top() : ra.left();
            const int bStart = c.horizontal ? rb.top() : rb.left();
            ASSERT_GT(w, 40) << c.name << ": wide enough for the percents to show";
            EXPECT_EQ(c.horizontal ? rb.height() : rb.width(), w) << c.name << ": the offset keeps the width";
            const int gap = bStart - (aStart + w);
            EXPECT_NEAR(gap, w * (c.offsetB - c.offsetA) / 100.0, 1) << c.name << " category " << i;
            if (c.offsetA == -c.offsetB) {
                const TChartAxis* axis = c.horizontal ? chart.LeftAxis() : chart.BottomAxis();
                EXPECT_NEAR((aStart + bStart + w) / 2.0, axis->CalcPosValue(i), 1) << c.name;
            }
            if (gap >= 3) {
                // The plot's background shows between the two bars.
                const QPoint mid = c.horizontal ? QPoint(ra.left() + 2, aStart + w + gap / 2)
                                                : QPoint(aStart + w + gap / 2, ra.bottom() - 2);
                EXPECT_FALSE(IsColor(img.pixel(mid), kRed)) << c.name;
                EXPECT_FALSE(IsColor(img.pixel(mid), kBlue)) << c.name;
            }
        }
    }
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

// What a probe of a bar's pixel expects.
enum class Ink { Bar, Back, Light, Dark, Reddish };

bool InkIs(QRgb px, Ink want)
{
    const int r = qRed(px), g = qGreen(px), b = qBlue(px);
    switch (want) {
    case Ink::Bar: return r == 255 && g == 0 && b == 0;
    case Ink::Back: return r == 255 && g == 255 && b == 255;
    case Ink::Light: return r > 235 && g > 235 && b > 235;
    case Ink::Dark: return r == 127 && g == 0 && b == 0; // the red darkened by 128
    case Ink::Reddish: return r > 245 && g < 15 && b < 15;
    }
    return false;
}

// A probe inside a bar's rectangle, in fractions of its width and height
// from the top left corner.
struct Probe {
    double fx, fy;
    Ink want;
};

QPoint ProbePoint(const QRect& R, const Probe& p)
{
    return QPoint(R.left() + static_cast<int>(std::lround(p.fx * (R.width() - 1))),
                  R.top() + static_cast<int>(std::lround(p.fy * (R.height() - 1))));
}

struct StyleCase {
    const char* name;
    TBarStyle style;
    bool horizontal;
    double value;
    std::vector<Probe> probes;
};

// Each bar style in 2D draws its own shape inside the bar's rectangle:
// where the pyramid's apex is, the ellipse's corners left unpainted, the
// arrow's narrow shaft, the gradient's white end.
TEST(ChartRender, BarStylesDrawTheirShapes)
{
    const StyleCase cases[] = {
        {"rectangle", TBarStyle::bsRectangle, false, 10, {{0.03, 0.03, Ink::Bar}, {0.97, 0.97, Ink::Bar}}},
        {"cylinder is a rectangle in 2D", TBarStyle::bsCylinder, false, 10, {{0.03, 0.03, Ink::Bar}, {0.97, 0.03, Ink::Bar}}},
        {"pyramid: apex on top", TBarStyle::bsPyramid, false, 10,
         {{0.5, 0.03, Ink::Bar}, {0.05, 0.05, Ink::Back}, {0.95, 0.05, Ink::Back}, {0.05, 0.95, Ink::Bar}}},
        {"inverted pyramid: apex below", TBarStyle::bsInvPyramid, false, 10,
         {{0.05, 0.05, Ink::Bar}, {0.95, 0.05, Ink::Bar}, {0.05, 0.95, Ink::Back}, {0.5, 0.97, Ink::Bar}}},
        {"negative pyramid: apex below", TBarStyle::bsPyramid, false, -10,
         {{0.5, 0.97, Ink::Bar}, {0.05, 0.95, Ink::Back}, {0.05, 0.05, Ink::Bar}}},
        {"horizontal pyramid: apex at the right", TBarStyle::bsPyramid, true, 10,
         {{0.97, 0.5, Ink::Bar}, {0.95, 0.05, Ink::Back}, {0.05, 0.05, Ink::Bar}}},
        {"ellipse", TBarStyle::bsEllipse, false, 10,
         {{0.02, 0.02, Ink::Back}, {0.98, 0.98, Ink::Back}, {0.5, 0.5, Ink::Bar}, {0.5, 0.02, Ink::Bar}}},
        {"arrow", TBarStyle::bsArrow, false, 10,
         {{0.5, 0.02, Ink::Bar}, {0.1, 0.05, Ink::Back}, {0.1, 0.45, Ink::Bar}, {0.1, 0.9, Ink::Back},
          {0.5, 0.9, Ink::Bar}}},
        {"gradient: white on top to the bar colour", TBarStyle::bsRectGradient, false, 10,
         {{0.5, 0.0, Ink::Light}, {0.03, 0.0, Ink::Light}, {0.5, 1.0, Ink::Reddish}}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TChart chart;
        chart.Legend.Visible = false;
        TBarSeries vbar;
        THorizBarSeries hbar;
        TBarSeries& bar = c.horizontal ? hbar : vbar;
        bar.SeriesColor = kRed;
        bar.BarPen.Style = TPenStyle::psClear;
        bar.BarStyle = c.style;
        if (c.horizontal)
            hbar.AddBar(c.value);
        else
            bar.Add(c.value);
        chart.AddSeries(&bar);
        const QImage img = chart.ToImage(400, 300);
        const QRect r = bar.BarBounds(0);
        ASSERT_GT(r.width(), 60);
        ASSERT_GT(r.height(), 60);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(InkIs(img.pixel(ProbePoint(r, p)), p.want))
                << p.fx << "," << p.fy << " " << std::hex << img.pixel(ProbePoint(r, p));
    }
}

struct SolidCase {
    const char* name;
    TBarStyle style;
    bool dark3D;
    // Probes in pixels from the bar's front rectangle: Dx, Dy in units of
    // the 3D depth (0.5 is half the depth) added to a fraction of the front.
    struct Spot {
        double fx, fy, dx, dy;
        Ink want;
    };
    std::vector<Spot> spots;
};

// In 3D the bars are solids seen from the front, above and right: the
// front in the bar colour, the other faces darkened by 128 with Dark3D.
TEST(ChartRender, BarsIn3DShowTheirSideAndTopFaces)
{
    const SolidCase cases[] = {
        {"cube", TBarStyle::bsRectangle, true,
         {{0.5, 0.5, 0, 0, Ink::Bar}, {1, 0.5, 0.5, 0, Ink::Dark}, {0.5, 0, 0.3, -0.5, Ink::Dark},
          {0, 0, 0.1, -0.8, Ink::Back}}},
        {"cube without Dark3D", TBarStyle::bsRectangle, false,
         {{0.5, 0.5, 0, 0, Ink::Bar}, {1, 0.5, 0.5, 0, Ink::Bar}, {0.5, 0, 0.3, -0.5, Ink::Bar}}},
        {"pyramid: front and right faces", TBarStyle::bsPyramid, true,
         {{0.5, 0.7, 0, 0, Ink::Bar}, {1.0, 0.9, 0.5, 0, Ink::Dark}, {0.05, 0.1, 0, 0, Ink::Back}}},
        {"inverted pyramid: its base on top", TBarStyle::bsInvPyramid, true,
         {{0.5, 0.1, 0, 0, Ink::Bar}, {0.5, 0, 0.3, -0.5, Ink::Dark}, {0.05, 0.9, 0, 0, Ink::Back}}},
        {"cylinder: a darker cap on top", TBarStyle::bsCylinder, true,
         {{0.5, 0.5, 0, 0, Ink::Bar}, {0.5, 0, 0.5, -0.5, Ink::Dark}}},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        TChart chart;
        chart.Legend.Visible = false;
        chart.View3D = true;
        TBarSeries bar;
        bar.SeriesColor = kRed;
        bar.BarPen.Style = TPenStyle::psClear;
        bar.BarStyle = c.style;
        bar.Dark3D = c.dark3D;
        bar.Add(10);
        chart.AddSeries(&bar);
        const QImage img = chart.ToImage(400, 300);
        const QRect r = bar.BarBounds(0);
        const int d = chart.Depth3D();
        ASSERT_GT(d, 10);
        ASSERT_GT(r.width(), 60);
        // The solid stays inside the chart: room for its depth above.
        EXPECT_GE(r.top() - d, 0);
        for (const SolidCase::Spot& s : c.spots) {
            const QPoint pt = ProbePoint(r, {s.fx, s.fy, Ink::Bar}) +
                              QPoint(static_cast<int>(std::lround(s.dx * d)), static_cast<int>(std::lround(s.dy * d)));
            EXPECT_TRUE(InkIs(img.pixel(pt), s.want)) << s.fx << "," << s.fy << " +" << s.dx << "," << s.dy << " "
                                                      << std::hex << img.pixel(pt);
        }
    }
    // In 2D there is no depth.
    TChart flat;
    TBarSeries bar;
    bar.Add(1);
    flat.AddSeries(&bar);
    flat.ToImage(200, 100);
    EXPECT_EQ(flat.Depth3D(), 0);
}

} // namespace chart_layer_test
