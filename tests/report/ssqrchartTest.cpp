// The in-house chart series and chart: zero suppression, patterns, the
// positive/negative stacks and their axis fit, and a chart printed on a
// report page.
#include "platform/db/FDMemTable.h"
#include "report/ssqrchart.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace ssqrchart_test {

constexpr TColor kBar = RGB(255, 0, 0);

bool IsBar(QRgb px)
{
    return (px & 0xFFFFFF) == 0xFF0000u;
}

// Ink that is not the plot's white background inside an area.
int NonWhite(const QImage& img, const QRect& area)
{
    int n = 0;
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
    return n;
}

TEST(ssQRChartSeries, ZeroBarsAreSuppressedWithTheirMarks)
{
    for (bool zeroVisible : {true, false}) {
        TssChart chart;
        chart.Legend.Visible = false;
        TssBarSeries bar;
        bar.SeriesColor = kBar;
        bar.Marks.Visible = true;
        bar.SetZeroVisible(zeroVisible);
        bar.Add(5);
        bar.Add(0);
        bar.Add(3);
        chart.AddSeries(&bar);
        const QImage img = chart.ToImage(400, 300);
        int bars = 0;
        for (int i = 0; i < bar.Count(); ++i)
            bars += !bar.BarBounds(i).isEmpty();
        EXPECT_EQ(bars, zeroVisible ? 3 : 2);
        // The zero bar is a line in the bar colour on the origin, with its
        // mark above; suppressed, both are gone.
        const int x = bar.CalcXPos(1);
        const int y0 = chart.LeftAxis()->CalcPosValue(0);
        EXPECT_EQ(IsBar(img.pixel(x, y0)), zeroVisible);
        EXPECT_EQ(NonWhite(img, QRect(x - 4, y0 - 20, 9, 15)) > 0, zeroVisible);
        // The other two bars and their marks stay.
        EXPECT_TRUE(IsBar(img.pixel(bar.BarBounds(0).center())));
        EXPECT_TRUE(IsBar(img.pixel(bar.BarBounds(2).center())));
        EXPECT_GT(NonWhite(img, QRect(bar.CalcXPos(2) - 4, bar.BarBounds(2).top() - 16, 9, 12)), 0);
    }
}

TEST(ssQRChartSeries, ZeroPointOfALineDrawsNoSegment)
{
    TssChart chart;
    chart.Legend.Visible = false;
    TssLineSeries line;
    line.SeriesColor = kBar;
    line.SetZeroVisible(false);
    line.Add(2);
    line.Add(0);
    line.Add(4);
    chart.AddSeries(&line);
    const QImage img = chart.ToImage(400, 300);
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            red += IsBar(img.pixel(x, y));
    // Only the two pointers remain (each point's square, 8 by 8 inside).
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 2 * 10 * 10);
    EXPECT_FALSE(IsBar(img.pixel(line.CalcXPos(1), line.CalcYPos(1) - 1)));

    line.SetZeroVisible(true);
    const QImage all = chart.ToImage(400, 300);
    const QPoint mid((line.CalcXPos(0) + line.CalcXPos(1)) / 2, (line.CalcYPos(0) + line.CalcYPos(1)) / 2);
    int near = 0;
    for (int dy = -2; dy <= 2; ++dy)
        near += IsBar(all.pixel(mid.x(), mid.y() + dy));
    EXPECT_GT(near, 0);
}

TEST(ssQRChartSeries, DropLineRunsDownToTheOrigin)
{
    TssChart chart;
    chart.Legend.Visible = false;
    TssLineSeries line;
    line.LinePen.Style = TPenStyle::psClear;
    line.DropLine = TPen{RGB(0, 0, 255), 1, TPenStyle::psSolid};
    line.Add(5);
    line.Add(10);
    chart.AddSeries(&line);
    chart.LeftAxis()->SetMinMax(0, 10);
    const QImage img = chart.ToImage(400, 300);
    const int x = line.CalcXPos(0);
    const int yMid = (line.CalcYPos(0) + chart.LeftAxis()->CalcPosValue(0)) / 2;
    EXPECT_EQ(img.pixel(x, yMid) & 0xFFFFFF, 0x0000FFu);
}

// A drop line keeps the style of its pen: a solid one is ink all the way
// down, a dashed or dotted one leaves gaps.
TEST(ssQRChartSeries, DropLineKeepsItsPenStyle)
{
    const std::pair<TPenStyle, bool> cases[] = {
        {TPenStyle::psSolid, false}, {TPenStyle::psDash, true}, {TPenStyle::psDot, true}};
    for (const auto& [style, gaps] : cases) {
        SCOPED_TRACE(static_cast<int>(style));
        TssChart chart;
        chart.Legend.Visible = false;
        TssLineSeries line;
        line.LinePen.Style = TPenStyle::psClear;
        line.DropLine = TPen{RGB(0, 0, 255), 1, style};
        line.Add(10);
        line.Add(10);
        chart.AddSeries(&line);
        chart.LeftAxis()->SetMinMax(0, 10);
        const QImage img = chart.ToImage(400, 300);
        const int x = line.CalcXPos(0);
        int ink = 0, blank = 0;
        for (int y = line.CalcYPos(0) + line.PointerSize + 2; y < chart.LeftAxis()->CalcPosValue(0) - 2; ++y)
            ((img.pixel(x, y) & 0xFFFFFF) == 0x0000FFu ? ink : blank)++;
        EXPECT_GT(ink, 10);
        EXPECT_EQ(blank > 0, gaps);
    }
}

TEST(ssQRChartSeries, PatternsOfPointsAndSeries)
{
    // Default pattern of each index and its bitmap name.
    const std::pair<int, const char*> cases[] = {
        {0, "SSMPNONE"}, {1, "SSMPDOT1"}, {5, "SSMPLINE1"}, {11, "SSMPSOLID"}, {12, "SSMPNONE"}, {22, "SSMPNONE"},
    };
    TssBarSeries s;
    s.SetColorEachPoint(true);
    s.UseMonoPattern = true;
    for (int i = 0; i <= 22; ++i)
        s.Add(i + 1);
    for (const auto& [index, name] : cases)
        EXPECT_EQ(ssMonoPatternName(s.PointPattern(index)), QString::fromLatin1(name)) << index;
    EXPECT_EQ(s.PointPattern(22), TssMonoPatternType::mpTeePattern);

    // A point's own entry wins; switching ColorEachPoint off clears it.
    s.SetMonoPatterns(3, TssMonoPatternType::mpCross2);
    EXPECT_EQ(s.PointPattern(3), TssMonoPatternType::mpCross2);
    s.SetColorEachPoint(false);
    s.SetSeriesMonoPattern(TssMonoPatternType::mpLine2);
    EXPECT_EQ(s.GetMonoPatterns(3), TssMonoPatternType::mpTeePattern);
    EXPECT_EQ(s.PointPattern(3), TssMonoPatternType::mpLine2);

    // Setting grows the list; Add with a pattern sets the entry; Clear empties.
    TssBarSeries t;
    t.SetMonoPatterns(4, TssMonoPatternType::mpDot3);
    EXPECT_EQ(t.MonoPatternCount(), 5);
    EXPECT_EQ(t.GetMonoPatterns(2), TssMonoPatternType::mpTeePattern);
    const int i = t.Add(7, QStringLiteral("a"), clTeeColor, TssMonoPatternType::mpSolid);
    EXPECT_EQ(t.GetMonoPatterns(i), TssMonoPatternType::mpSolid);
    t.Clear();
    EXPECT_EQ(t.MonoPatternCount(), 0);

    // PatternCompress ignores values not above 0.
    EXPECT_EQ(t.PatternCompress(), 46);
    t.SetPatternCompress(0);
    t.SetPatternCompress(-3);
    EXPECT_EQ(t.PatternCompress(), 46);
    t.SetPatternCompress(80);
    EXPECT_EQ(t.PatternCompress(), 80);

    // The third bar series of a chart defaults to mpDot2.
    TssChart chart;
    TssBarSeries a, b, c;
    a.Name = QStringLiteral("Series1");
    b.Name = QStringLiteral("Series2");
    c.Name = QStringLiteral("Series3");
    chart.AddSeries(&a);
    chart.AddSeries(&b);
    chart.AddSeries(&c);
    EXPECT_EQ(a.SeriesMonoPattern(), TssMonoPatternType::mpNone);
    EXPECT_EQ(c.SeriesMonoPattern(), TssMonoPatternType::mpDot2);
    c.SetSeriesMonoPattern(TssMonoPatternType::mpCross1);
    EXPECT_EQ(c.SeriesMonoPattern(), TssMonoPatternType::mpCross1);
    c.SetSeriesMonoPattern(TssMonoPatternType::mpTeePattern);
    EXPECT_EQ(c.SeriesMonoPattern(), TssMonoPatternType::mpDot2);
    // A chosen pattern survives moving the series to another chart; a
    // positional one follows the new place.
    TssChart other;
    b.SetSeriesMonoPattern(TssMonoPatternType::mpLine3);
    other.AddSeries(&b);
    other.AddSeries(&c);
    EXPECT_EQ(b.SeriesMonoPattern(), TssMonoPatternType::mpLine3);
    EXPECT_EQ(c.SeriesMonoPattern(), TssMonoPatternType::mpDot1);

    // A pie takes the pattern of its place as the bars do.
    TssChart pies;
    TssPieSeries first, second;
    pies.AddSeries(&first);
    pies.AddSeries(&second);
    EXPECT_EQ(second.SeriesMonoPattern(), TssMonoPatternType::mpDot1);
    second.SetSeriesMonoPattern(TssMonoPatternType::mpLine1);
    EXPECT_EQ(second.SeriesMonoPattern(), TssMonoPatternType::mpLine1);
    second.SetSeriesMonoPattern(TssMonoPatternType::mpTeePattern);
    EXPECT_EQ(second.SeriesMonoPattern(), TssMonoPatternType::mpDot1);

    // A horizontal bar's value is on the value axis, its place on the
    // category axis.
    TssHorizBarSeries h;
    h.Add(30, QStringLiteral("a"), clTeeColor, TssMonoPatternType::mpSolid);
    h.Add(40, QStringLiteral("b"), clTeeColor, TssMonoPatternType::mpDot1);
    EXPECT_EQ(h.MandatoryValue(1), 40);
    EXPECT_EQ(h.YValue(1), 1);
    EXPECT_EQ(h.GetMonoPatterns(1), TssMonoPatternType::mpDot1);

    EXPECT_FALSE(ssChartPatternBitmap(QStringLiteral("SSMPDOT1")).isNull());
    EXPECT_TRUE(ssChartPatternBitmap(QStringLiteral("NOSUCH")).isNull());
}

TEST(ssQRChartSeries, PatternFilledBarIsBlackAndWhite)
{
    TssChart chart;
    TssBarSeries bar;
    bar.SeriesColor = kBar;
    bar.UseMonoPattern = true;
    bar.SetSeriesMonoPattern(TssMonoPatternType::mpSolid);
    bar.Add(5);
    chart.AddSeries(&bar);
    const QImage img = chart.ToImage(300, 200);
    EXPECT_EQ(img.pixel(bar.BarBounds(0).center()) & 0xFFFFFF, 0u);
}

// A patterned bar is outlined with the series' bar pen, as a plain bar
// is: not at all when the pen is clear, else in its colour and width.
TEST(ssQRChartSeries, PatternedBarIsOutlinedWithTheBarPen)
{
    struct Case {
        const char* name;
        TPen pen;
        QRgb edge;  // the bar's left edge
        bool wide;  // the pen also covers the pixel inside the edge
    };
    const Case cases[] = {
        {"clear", TPen{clBlack, 1, TPenStyle::psClear}, 0xFFFFFFu, false},
        {"default", TPen{}, 0x000000u, false},
        {"red", TPen{RGB(255, 0, 0), 1, TPenStyle::psSolid}, 0xFF0000u, false},
        {"wide blue", TPen{RGB(0, 0, 255), 3, TPenStyle::psSolid}, 0x0000FFu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TssChart chart;
        TssBarSeries bar;
        bar.SeriesColor = kBar;
        bar.UseMonoPattern = true;
        bar.SetSeriesMonoPattern(TssMonoPatternType::mpNone);
        bar.BarPen = c.pen;
        bar.Add(5);
        chart.AddSeries(&bar);
        const QImage img = chart.ToImage(300, 200);
        const QRect r = bar.BarBounds(0);
        ASSERT_GT(r.width(), 10);
        const int y = r.center().y();
        const QRgb fill = img.pixel(r.center()) & 0xFFFFFF;
        EXPECT_EQ(fill, 0xFFFFFFu) << "the empty pattern";
        EXPECT_EQ(img.pixel(r.left(), y) & 0xFFFFFF, c.edge);
        EXPECT_EQ(img.pixel(r.left() + 1, y) & 0xFFFFFF, c.wide ? c.edge : fill);
    }
}

// Patterned slices and the ring's hole are outlined with the pie pen.
TEST(ssQRChartPie, PatternedSlicesAndTheHoleTakeThePiePen)
{
    struct Case {
        const char* name;
        TPen pen;
        bool red; // the outlines show red
    };
    const Case cases[] = {
        {"red", TPen{RGB(255, 0, 0), 1, TPenStyle::psSolid}, true},
        {"clear", TPen{clBlack, 1, TPenStyle::psClear}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TssChart chart;
        chart.Legend.Visible = false;
        TssPieSeries pie;
        pie.Marks.Visible = false;
        pie.UseMonoPattern = true;
        pie.SetHoleSize(50);
        pie.SetHoleColor(RGB(0, 255, 0));
        pie.PiePen = c.pen;
        pie.Add(30, QStringLiteral("A"), kBar, TssMonoPatternType::mpNone);
        pie.Add(70, QStringLiteral("B"), kBar, TssMonoPatternType::mpNone);
        chart.AddSeries(&pie);
        const QImage img = chart.ToImage(400, 400);
        // Along the middle of the first slice, from the hole to beyond the
        // pie: which radii are red, and whether anything is black.
        const QPoint centre = pie.Center();
        const int r = pie.XRadius();
        ASSERT_GT(r, 40);
        const double a = pie.MidAngle(0) * 3.14159265358979 / 180.0;
        bool holeEdge = false, outerEdge = false, black = false;
        for (int d = r / 4; d <= r + 5; ++d) {
            const QRgb px = img.pixel(centre.x() + static_cast<int>(std::lround(std::cos(a) * d)),
                                      centre.y() - static_cast<int>(std::lround(std::sin(a) * d)))
                & 0xFFFFFF;
            if (px == 0xFF0000u) {
                holeEdge = holeEdge || std::abs(d - r / 2) <= 2;
                outerEdge = outerEdge || std::abs(d - r) <= 2;
            }
            black = black || px == 0u;
        }
        EXPECT_EQ(holeEdge, c.red);
        EXPECT_EQ(outerEdge, c.red);
        EXPECT_FALSE(black);
    }
}

struct StackCase {
    const char* name;
    std::vector<std::vector<double>> series; // one row per series
    double axisMin, axisMax;
};

TEST(ssQRChart, LeftAxisFitsThePositiveAndNegativeStacks)
{
    const StackCase cases[] = {
        {"stacks reach +30 and -10", {{10, 5}, {20, -10}}, -10, 30},
        {"stacks reach only +15", {{10, 5}, {5, 10}}, 0, 20},
        {"a negative stack alone", {{-4}, {-8}}, -12, 20},
    };
    for (const auto& c : cases) {
        TssChart chart;
        std::vector<std::unique_ptr<TssBarExSeries>> s;
        for (const auto& row : c.series) {
            s.push_back(std::make_unique<TssBarExSeries>());
            s.back()->MultiBar = TMultiBar::mbStacked;
            for (double v : row)
                s.back()->Add(v);
            chart.AddSeries(s.back().get());
        }
        chart.LeftAxis()->SetMinMax(0, 20);
        chart.ToImage(400, 300);
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), c.axisMin) << c.name;
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), c.axisMax) << c.name;
    }
    // Without a stacked positive/negative series the axis keeps its range.
    TssChart plain;
    TssBarSeries b;
    b.Add(50);
    plain.AddSeries(&b);
    plain.LeftAxis()->SetMinMax(0, 20);
    plain.ToImage(300, 200);
    EXPECT_DOUBLE_EQ(plain.LeftAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(plain.LeftAxis()->Maximum(), 20);
}

TEST(ssQRChart, NegativeValuesStackApartFromPositiveOnes)
{
    TssChart chart;
    TssBarExSeries a, b, c;
    for (auto* s : {&a, &b, &c}) {
        s->MultiBar = TMultiBar::mbStacked;
        chart.AddSeries(s);
    }
    a.Add(10);
    b.Add(-5);
    c.Add(8);
    chart.ToImage(400, 300);
    const TChartAxis* ax = chart.LeftAxis();
    EXPECT_DOUBLE_EQ(ax->Minimum(), -5);
    EXPECT_DOUBLE_EQ(ax->Maximum(), 18);
    // c sits on a (10), not on 10 - 5; b hangs below the origin.
    EXPECT_EQ(c.BarBounds(0).top(), ax->CalcPosValue(18));
    EXPECT_EQ(c.BarBounds(0).bottom() + 1, ax->CalcPosValue(10));
    EXPECT_EQ(b.BarBounds(0).top(), ax->CalcPosValue(0));
    EXPECT_EQ(b.BarBounds(0).bottom() + 1, ax->CalcPosValue(-5));
}

// Marks of bars without arrows sit on the middle of the bar: across its
// middle, and half way between the value and the origin moved by half the
// mark font's (negative) Height; a horizontal bar's mark starts half the
// text (characters times font size) before the middle. With arrows a mark
// stands at the bar's end.
TEST(ssQRChartSeries, MarksWithoutArrowsSitOnTheMiddleOfTheBar)
{
    for (bool arrows : {false, true}) {
        SCOPED_TRACE(arrows ? "with arrows" : "without arrows");
        TssChart chart;
        chart.Legend.Visible = false;
        TssBarSeries bar;
        bar.Marks.Visible = true;
        bar.Marks.ArrowVisible = arrows;
        bar.Marks.Font.SetSize(10);
        bar.Add(60);
        bar.Add(-40);
        chart.AddSeries(&bar);
        chart.ToImage(400, 300);
        const TChartAxis* ax = chart.LeftAxis();
        const int origin = ax->CalcPosValue(0);
        for (int i = 0; i < 2; ++i) {
            const QRect m = bar.MarkBounds(i);
            ASSERT_FALSE(m.isEmpty()) << i;
            const int value = ax->CalcPosValue(bar.YValue(i));
            const QRect b = bar.BarBounds(i);
            EXPECT_LE(std::abs(m.center().x() - b.center().x()), 1) << i;
            if (!arrows) {
                EXPECT_EQ(m.top(), (value + origin) / 2 + bar.Marks.Font.Height() / 2) << i;
            } else if (i == 0) {
                EXPECT_EQ(m.bottom() + 1, value - bar.Marks.ArrowLength);
            }
        }
    }

    TssChart chart;
    chart.Legend.Visible = false;
    TssHorizBarSeries horiz;
    horiz.Marks.Visible = true;
    horiz.Marks.ArrowVisible = false;
    horiz.Marks.Font.SetSize(10);
    horiz.AddBar(1200);
    chart.AddSeries(&horiz);
    chart.ToImage(400, 300);
    const TChartAxis* bottom = chart.BottomAxis();
    const QRect m = horiz.MarkBounds(0);
    const int middle = (bottom->CalcPosValue(0) + bottom->CalcPosValue(1200)) / 2;
    EXPECT_EQ(m.left(), middle - static_cast<int>(horiz.MarkText(0).size()) * 10 / 2);
    EXPECT_LE(std::abs(m.center().y() - horiz.BarBounds(0).center().y()), 1);
}

// A flat bar is filled in its colour and outlined by the bar pen; one
// narrower or lower than the pen is drawn by the pen alone in the bar's
// colour, so a thin bar under the default 1-px black pen shows black and
// a wide pen widens a thinner bar in its own colour.
TEST(ssQRChartSeries, ThinBarsTakeThePenInTheirColour)
{
    struct Probe : TssBarSeries {
        using TssBarSeries::DrawBar;
    };
    constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;
    struct Case {
        const char* name;
        TBarStyle style;
        TPenStyle pen;
        int penWidth;
        QRect bar;
        // Pixels across the bar's middle (down it for a low bar), from
        // this far before the bar's first pixel.
        int from;
        std::vector<QRgb> across;
    };
    const Case cases[] = {
        {"1 px wide, 1 px pen", TBarStyle::bsRectangle, TPenStyle::psSolid, 1, QRect(10, 10, 1, 30), 1, {kWhite, kBlack, kWhite}},
        {"2 px wide", TBarStyle::bsRectangle, TPenStyle::psSolid, 1, QRect(10, 10, 2, 30), 1, {kWhite, kBlack, kBlack, kWhite}},
        {"3 px wide", TBarStyle::bsRectangle, TPenStyle::psSolid, 1, QRect(10, 10, 3, 30), 1,
         {kWhite, kBlack, kRed, kBlack, kWhite}},
        {"1 px low", TBarStyle::bsRectangle, TPenStyle::psSolid, 1, QRect(10, 20, 30, 1), 1, {kWhite, kBlack, kWhite}},
        {"cylinder 2 px wide", TBarStyle::bsCylinder, TPenStyle::psSolid, 1, QRect(10, 10, 2, 30), 1,
         {kWhite, kBlack, kBlack, kWhite}},
        {"clear pen, 1 px wide", TBarStyle::bsRectangle, TPenStyle::psClear, 1, QRect(10, 10, 1, 30), 1, {kWhite, kRed, kWhite}},
        // The pen reaches half its width beyond the bar on either side.
        {"2 px wide, 4 px pen", TBarStyle::bsRectangle, TPenStyle::psSolid, 4, QRect(10, 10, 2, 30), 1,
         {kRed, kRed, kRed, kRed}},
        {"10 px wide, 4 px pen", TBarStyle::bsRectangle, TPenStyle::psSolid, 4, QRect(10, 10, 10, 30), 0,
         {kBlack, kBlack, kBlack, kRed, kRed, kRed, kRed, kRed, kBlack, kBlack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe bar;
        bar.BarStyle = c.style;
        bar.BarPen.Style = c.pen;
        bar.BarPen.Width = c.penWidth;
        bar.Add(10, QString(), kBar);
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            bar.DrawBar(p, 0, c.bar);
        }
        const bool low = c.bar.height() < c.bar.width();
        std::vector<QRgb> got;
        for (int k = 0; k < static_cast<int>(c.across.size()); ++k) {
            const int at = (low ? c.bar.top() : c.bar.left()) - c.from + k;
            got.push_back((low ? img.pixel(c.bar.center().x(), at) : img.pixel(at, c.bar.center().y())) & 0xFFFFFF);
        }
        EXPECT_EQ(got, c.across);
    }

    // The gradient style is outlined whenever the pen shows, however thin.
    Probe gradient;
    gradient.BarStyle = TBarStyle::bsRectGradient;
    gradient.Add(10, QString(), kBar);
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        gradient.DrawBar(p, 0, QRect(10, 10, 2, 30));
    }
    EXPECT_EQ(img.pixel(10, 25) & 0xFFFFFF, kBlack);
    EXPECT_EQ(img.pixel(11, 25) & 0xFFFFFF, kBlack);
}

// In 3D a rectangle's mark is centred over the bar with its depth allowed
// for: across the front and the depth, and along the value axis the
// middle lowered by the depth (a vertical bar) or the length less the
// depth (a horizontal bar).
TEST(ssQRChartSeries, MarksWithoutArrowsIn3DAllowForTheDepth)
{
    TssChart chart;
    chart.Legend.Visible = false;
    chart.View3D = true;
    chart.Chart3DPercent = 40;
    TssBarSeries bar;
    bar.Marks.Visible = true;
    bar.Marks.ArrowVisible = false;
    bar.Marks.Font.SetSize(10);
    bar.Add(60);
    chart.AddSeries(&bar);
    chart.ToImage(400, 300);
    const int depth = chart.Depth3D();
    ASSERT_GT(depth, 20);
    const QRect b = bar.BarBounds(0);
    const QRect m = bar.MarkBounds(0);
    EXPECT_LE(std::abs(m.center().x() - (b.left() + (b.width() + depth) / 2)), 1);
    EXPECT_EQ(m.top(), b.top() + (b.height() + depth) / 2 + bar.Marks.Font.Height() / 2);

    TssChart hchart;
    hchart.Legend.Visible = false;
    hchart.View3D = true;
    hchart.Chart3DPercent = 40;
    TssHorizBarSeries horiz;
    horiz.Marks.Visible = true;
    horiz.Marks.ArrowVisible = false;
    horiz.Marks.Font.SetSize(10);
    horiz.AddBar(1200);
    hchart.AddSeries(&horiz);
    hchart.ToImage(400, 300);
    ASSERT_GT(hchart.Depth3D(), 20);
    const QRect hb = horiz.BarBounds(0);
    const QRect hm = horiz.MarkBounds(0);
    EXPECT_EQ(hm.left(), hb.left() + (hb.width() - hchart.Depth3D()) / 2 - static_cast<int>(horiz.MarkText(0).size()) * 10 / 2);
    EXPECT_LE(std::abs(hm.center().y() - hb.center().y()), 1);

    // Other styles keep the front's middle.
    bar.BarStyle = TBarStyle::bsPyramid;
    chart.ToImage(400, 300);
    EXPECT_LE(std::abs(bar.MarkBounds(0).center().x() - bar.BarBounds(0).center().x()), 1);
}

// A property that changes the look repaints the window showing the chart.
TEST(ssQRChartSeries, ChangesRepaintTheWindowShowingTheChart)
{
    struct CountingView : TChartView {
        using TChartView::TChartView;
        int Paints = 0;
        void paintEvent(QPaintEvent* e) override
        {
            ++Paints;
            TChartView::paintEvent(e);
        }
    };
    struct Series {
        TssBarSeries Bar;
        TssLineSeries Line;
        TssPieSeries Pie;
    };
    struct Case {
        const char* name;
        std::function<void(Series&)> change;
    };
    const Case cases[] = {
        {"bar ZeroVisible", [](Series& s) { s.Bar.SetZeroVisible(false); }},
        {"line ZeroVisible", [](Series& s) { s.Line.SetZeroVisible(false); }},
        {"pie ZeroVisible", [](Series& s) { s.Pie.SetZeroVisible(false); }},
        {"HoleColor", [](Series& s) { s.Pie.SetHoleColor(RGB(0, 255, 0)); }},
        {"HoleSize", [](Series& s) { s.Pie.SetHoleSize(40); }},
        {"InnerTitle", [](Series& s) {
             TssTitleInfo t;
             t.SetText(QStringLiteral("構成比"));
             s.Pie.SetInnerTitle(t);
         }},
        {"inner title text", [](Series& s) { s.Pie.InnerTitle()->SetText(QStringLiteral("売上")); }},
        {"inner title back colour", [](Series& s) { s.Pie.InnerTitle()->SetBackColor(RGB(0, 0, 255)); }},
        {"inner title font", [](Series& s) {
             TFont f = s.Pie.InnerTitle()->Font();
             f.SetSize(14);
             s.Pie.InnerTitle()->SetFont(f);
         }},
        {"inner title frame", [](Series& s) { s.Pie.InnerTitle()->SetFrame(TPen{clBlack, 2, TPenStyle::psSolid}); }},
        {"inner title transparent", [](Series& s) { s.Pie.InnerTitle()->SetTransparent(true); }},
        {"inner title hidden", [](Series& s) { s.Pie.InnerTitle()->SetVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TssChart chart;
        Series s;
        s.Bar.Add(0);
        s.Line.Add(0);
        s.Pie.Add(0);
        chart.AddSeries(&s.Bar);
        chart.AddSeries(&s.Line);
        chart.AddSeries(&s.Pie);
        CountingView view(&chart);
        view.resize(200, 150);
        view.show();
        QCoreApplication::processEvents();
        view.Paints = 0;
        c.change(s);
        QCoreApplication::processEvents();
        EXPECT_GT(view.Paints, 0);
    }
}

// The marks of stacked positive and negative parts: on each part's middle
// without arrows; with arrows from the value's end away from the part's
// base, so a negative part's mark hangs below it.
TEST(ssQRChartSeries, MarksOfStackedPartsOfPositiveAndNegativeBars)
{
    for (bool arrows : {false, true}) {
        SCOPED_TRACE(arrows ? "with arrows" : "without arrows");
        TssChart chart;
        chart.Legend.Visible = false;
        TssBarExSeries a, b;
        for (auto* s : {&a, &b}) {
            s->MultiBar = TMultiBar::mbStacked;
            s->Marks.Visible = true;
            s->Marks.ArrowVisible = arrows;
            s->Marks.ArrowLength = 6;
            chart.AddSeries(s);
        }
        a.Add(10);
        a.Add(-6);
        b.Add(8);
        b.Add(-4);
        chart.ToImage(400, 300);
        const TChartAxis* ax = chart.LeftAxis();
        // b's parts: 10 to 18 and -6 to -10.
        const QRect up = b.MarkBounds(0), down = b.MarkBounds(1);
        const int h2 = b.Marks.Font.Height() / 2;
        if (!arrows) {
            EXPECT_EQ(up.top(), (ax->CalcPosValue(10) + ax->CalcPosValue(18)) / 2 + h2);
            EXPECT_EQ(down.top(), (ax->CalcPosValue(-6) + ax->CalcPosValue(-10)) / 2 + h2);
        } else {
            EXPECT_EQ(up.bottom() + 1, ax->CalcPosValue(18) - 6);
            EXPECT_EQ(down.top(), ax->CalcPosValue(-10) + 6);
        }
    }
}

TEST(ssQRChart, ChartPrintsOnTheReportPage)
{
    TFDMemTable one;
    one.FieldDefs << "N";
    one.CreateDataSet();
    one.Append();
    one.FieldByName("N")->AsInteger = 1;
    one.Post();
    TssQuickRep rep;
    rep.SetDataSet(&one);
    rep.SetUnits(TssQRUnit::Native);
    rep.Page()->SetPaperSize(TssQRPaperSize::A4);
    rep.Page()->SetLeftMargin(0);
    rep.Page()->SetTopMargin(0);
    rep.Page()->SetRightMargin(0);
    rep.Page()->SetBottomMargin(0);
    TssQRCustomBand* title = rep.CreateBand(TssQRBandType::rbTitle);
    title->Size()->SetHeight(1200);
    auto* qc = new TssQRChart(&rep);
    qc->SetParent(title);
    qc->Size()->SetLeft(100);
    qc->Size()->SetTop(100);
    qc->Size()->SetWidth(1600);
    qc->Size()->SetHeight(1000);
    qc->Chart()->Title.Text << QStringLiteral("部門別売上");
    TssBarSeries bar;
    bar.SeriesColor = kBar;
    bar.SetZeroVisible(false);
    bar.Add(5, QStringLiteral("東京"));
    bar.Add(0, QStringLiteral("大阪"));
    bar.Add(3, QStringLiteral("名古屋"));
    qc->Chart()->AddSeries(&bar);
    rep.Prepare();
    ASSERT_NE(rep.QRPrinter(), nullptr);
    ASSERT_EQ(rep.QRPrinter()->PageCount(), 1);
    auto page = rep.QRPrinter()->GetPage(1);
    ASSERT_TRUE(page);
    const QImage img = page->ToImage();
    if (qEnvironmentVariableIsSet("SSQRCHART_DUMP"))
        img.save(QStringLiteral("/tmp/chart_page.png"));
    // Bar pixels inside the printable's box (100..1700 x 100..1100 tenths
    // of a millimetre), none outside it.
    auto px = [&img](double native) { return static_cast<int>(native * img.width() / 2100.0); };
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsBar(img.pixel(x, y)))
                (QRect(QPoint(px(100), px(100)), QPoint(px(1700), px(1100))).contains(x, y) ? inside : outside)++;
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    // Two bars: count red runs along a row through both bars' lower part.
    const int row = (static_cast<int>(bar.BarBounds(2).bottom() * (px(1600) / (1600 * 96.0 / 254.0)))) + px(100) - 3;
    int runs = 0;
    bool in = false;
    for (int x = px(100); x < px(1700); ++x) {
        const bool r = IsBar(img.pixel(x, row));
        runs += r && !in;
        in = r;
    }
    EXPECT_EQ(runs, 2);
}

TEST(ssQRChartPie, HoleSizeIsClampedAndTheRingShowsItsTitle)
{
    TssPieSeries pie;
    const std::pair<int, int> clamp[] = {{150, 100}, {-5, 0}, {40, 40}};
    for (const auto& [in, stored] : clamp) {
        pie.SetHoleSize(in);
        EXPECT_EQ(pie.HoleSize(), stored) << in;
    }
    EXPECT_FALSE(TssPieSeries().InnerTitleStored());

    TssChart chart;
    chart.Legend.Visible = false;
    pie.SetHoleSize(50);
    pie.SetHoleColor(RGB(0, 255, 0));
    pie.InnerTitle()->SetText(QStringLiteral("売上") + QChar(13) + QStringLiteral("構成比"));
    pie.InnerTitle()->SetTransparent(true);
    pie.Add(30, QStringLiteral("A"), kBar);
    pie.Add(70, QStringLiteral("B"), RGB(0, 0, 255));
    chart.AddSeries(&pie);
    EXPECT_TRUE(pie.InnerTitleStored());
    const QImage img = chart.ToImage(400, 400);
    if (qEnvironmentVariableIsSet("SSQRCHART_DUMP"))
        img.save(QStringLiteral("/tmp/chart_ring.png"));
    // Slices outside the hole, the hole colour inside it.
    const QPoint c = pie.Center();
    const int r = pie.XRadius();
    auto at = [&](double deg, double f) {
        const double a = deg * 3.14159265358979 / 180.0;
        return img.pixel(c.x() + static_cast<int>(std::cos(a) * r * f), c.y() - static_cast<int>(std::sin(a) * r * f)) & 0xFFFFFF;
    };
    EXPECT_EQ(at(pie.MidAngle(0), 0.75), 0xFF0000u);
    EXPECT_EQ(at(pie.MidAngle(1), 0.75), 0x0000FFu);
    EXPECT_EQ(at(45, 0.45), 0x00FF00u);
    // Two centred lines, one below the other.
    EXPECT_EQ(pie.InnerTitleLines().size(), 2);
    const QRect t = pie.InnerTitleRect();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_NEAR(t.center().x(), c.x(), 1);
    EXPECT_NEAR(t.center().y(), c.y(), 1);
    int topInk = 0, bottomInk = 0;
    for (int y = t.top(); y <= t.bottom(); ++y)
        for (int x = t.left(); x <= t.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                (y < t.center().y() ? topInk : bottomInk)++;
    EXPECT_GT(topInk, 10);
    EXPECT_GT(bottomInk, 10);
}

// With patterns on, each slice's legend shape is filled with the slice's
// own pattern, so a monochrome print keeps legend and slices matched; the
// series' own entry takes the series pattern.
TEST(ssQRChartPie, LegendShapesShowTheSlicesPatterns)
{
    TssChart chart;
    chart.Legend.Visible = false;
    TssPieSeries pie;
    pie.Marks.Visible = false;
    pie.UseMonoPattern = true;
    pie.SetSeriesMonoPattern(TssMonoPatternType::mpSolid);
    pie.AddXY(0, 30, QStringLiteral("a"), kBar, TssMonoPatternType::mpSolid);
    pie.AddXY(1, 70, QStringLiteral("b"), kBar, TssMonoPatternType::mpNone);
    chart.AddSeries(&pie);
    ASSERT_EQ(pie.GetMonoPatterns(1), TssMonoPatternType::mpNone);
    const QImage img = chart.ToImage(400, 400);
    const QPoint c = pie.Center();
    const int r = pie.XRadius();
    struct Case {
        int index;
        QRgb want;
    };
    for (const Case k : {Case{0, 0x000000u}, Case{1, 0xFFFFFFu}, Case{-1, 0x000000u}}) {
        SCOPED_TRACE(k.index);
        if (k.index >= 0) {
            const double a = pie.MidAngle(k.index) * 3.14159265358979 / 180.0;
            const QPoint mid(c.x() + static_cast<int>(std::cos(a) * r * 0.6), c.y() - static_cast<int>(std::sin(a) * r * 0.6));
            ASSERT_EQ(img.pixel(mid) & 0xFFFFFF, k.want) << "the slice";
        }
        QImage shape(20, 12, QImage::Format_RGB32);
        shape.fill(Qt::white);
        {
            QPainter p(&shape);
            pie.DrawLegendShape(p, k.index, QRect(2, 2, 16, 8));
        }
        EXPECT_EQ(shape.pixel(10, 6) & 0xFFFFFF, k.want);
    }
}

// On a ring, marks without arrows sit on the middle of the ring; marks
// with arrows stand outside the pie, as on a full pie.
TEST(ssQRChartPie, RingMarksSitOnTheRingOnlyWithoutArrows)
{
    for (bool arrows : {true, false}) {
        SCOPED_TRACE(arrows ? "arrows" : "no arrows");
        TssChart chart;
        chart.Legend.Visible = false;
        TssPieSeries pie;
        pie.Marks.Visible = true;
        pie.Marks.ArrowVisible = arrows;
        pie.SetHoleSize(50);
        pie.Add(25, QStringLiteral("a"), kBar);
        pie.Add(75, QStringLiteral("b"), RGB(0, 0, 255));
        chart.AddSeries(&pie);
        chart.ToImage(400, 400);
        const QRect m = pie.MarkBounds(0);
        ASSERT_FALSE(m.isEmpty());
        const QPoint d = m.center() - pie.Center();
        const double dist = std::hypot(d.x(), d.y());
        const int r = pie.XRadius();
        if (arrows)
            EXPECT_GT(dist, r);
        else
            EXPECT_NEAR(dist, 0.75 * r, 12);
    }
}

TEST(ssQRChartPie, ZeroSliceDrawsNoMark)
{
    for (bool zeroVisible : {true, false}) {
        TssChart chart;
        chart.Legend.Visible = false;
        TssPieSeries pie;
        pie.SetZeroVisible(zeroVisible);
        pie.Marks.Visible = true;
        pie.Add(50, QStringLiteral("a"), kBar);
        pie.Add(0, QStringLiteral("b"), kBar);
        pie.Add(50, QStringLiteral("c"), kBar);
        chart.AddSeries(&pie);
        const QImage img = chart.ToImage(400, 400);
        // The zero slice's mark sits where a and c meet, left of centre.
        const QPoint c = pie.Center();
        const int x = c.x() - static_cast<int>(pie.XRadius() * 1.15);
        const QRect markArea(x - 6, c.y() - 4, 13, 14);
        int marks = 0;
        for (int yy = markArea.top(); yy <= markArea.bottom(); ++yy)
            for (int xx = markArea.left(); xx <= markArea.right(); ++xx)
                marks += (img.pixel(xx, yy) & 0xFFFFFF) == (ColorToQColor(RGB(255, 255, 225)).rgb() & 0xFFFFFF);
        EXPECT_EQ(marks > 0, zeroVisible);
    }
}

TEST(ssQRChart, FormScalingScalesFontsAndTheFirstPie)
{
    struct Case {
        int M, D, ppi, title, marks, radius;
    };
    // Title 12 pt, marks 8 pt, pie radius 100.
    const Case cases[] = {
        {3, 2, 96, 18, 12, 150},
        {1024, 512, 96, 24, 16, 200},
        {1024, 512, 120, 23, 15, 200},
        {1, 2, 96, 6, 4, 50},
    };
    for (const auto& c : cases) {
        TssChart chart;
        TssPieSeries pie, second;
        pie.CustomXRadius = pie.CustomYRadius = 100;
        second.CustomXRadius = 100;
        TFont title = pie.InnerTitle()->Font();
        title.SetSize(8);
        pie.InnerTitle()->SetFont(title);
        chart.AddSeries(&pie);
        chart.AddSeries(&second);
        chart.ChangeScale(c.M, c.D, c.ppi);
        EXPECT_EQ(chart.Title.Font.Size(), c.title) << c.M << "/" << c.D;
        EXPECT_EQ(pie.Marks.Font.Size(), c.marks);
        EXPECT_EQ(pie.InnerTitle()->Font().Size(), c.marks);
        EXPECT_EQ(pie.CustomXRadius, c.radius);
        EXPECT_EQ(second.CustomXRadius, 100);
    }
}

TEST(ssQRChartSeries, FullWidthStackedBarsMeetEdgeToEdge)
{
    TssChart chart;
    chart.Legend.Visible = false;
    TssBarSeries bar;
    bar.MultiBar = TMultiBar::mbStacked;
    bar.BarWidthPercent = 100;
    for (int i = 0; i < 7; ++i)
        bar.Add(i % 3 + 1);
    chart.AddSeries(&bar);
    // A width where a category is a fractional number of pixels.
    chart.ToImage(437, 300);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(bar.BarBounds(i).left(), bar.BarBounds(i - 1).right() + 1) << i;
    // A zero value breaks the run: the next bar starts from its own place.
    TssChart gap;
    TssBarSeries b2;
    b2.MultiBar = TMultiBar::mbStacked;
    b2.BarWidthPercent = 100;
    b2.Add(1);
    b2.Add(0);
    b2.Add(1);
    gap.AddSeries(&b2);
    gap.ToImage(437, 300);
    const double catW = std::abs(gap.BottomAxis()->CalcPosValue(1) - gap.BottomAxis()->CalcPosValue(0));
    EXPECT_NEAR(b2.BarBounds(2).left(), gap.BottomAxis()->CalcPosValue(2) - catW / 2, 1);
}

TEST(ssQRChartSeries, GalleryAndAreaSeries)
{
    RegisterSeriesGallery();
    RegisterSeriesGallery();
    const auto& g = SeriesGallery();
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(g[0].Caption, QStringLiteral("ssLine"));
    EXPECT_EQ(g[5].Caption, QStringLiteral("ssPie"));
    EXPECT_EQ(g[5].SampleSeries, 1);
    EXPECT_EQ(g[7].SampleSeries, 2);
    EXPECT_EQ(g[6].Caption, QStringLiteral("ssFast Line"));
    for (const auto& e : g)
        EXPECT_EQ(e.Page, QStringLiteral("ssStandard"));
    auto ex = g[8].Create();
    EXPECT_NE(dynamic_cast<TssBarExSeries*>(ex.get()), nullptr);

    // The area under an area series takes its colour.
    TssChart chart;
    chart.Legend.Visible = false;
    TssAreaSeries area;
    area.SeriesColor = kBar;
    area.Add(4);
    area.Add(4);
    chart.AddSeries(&area);
    chart.LeftAxis()->SetMinMax(0, 8);
    const QImage img = chart.ToImage(300, 200);
    const int x = (area.CalcXPos(0) + area.CalcXPos(1)) / 2;
    EXPECT_TRUE(IsBar(img.pixel(x, (area.CalcYPos(0) + chart.LeftAxis()->CalcPosValue(0)) / 2)));
    EXPECT_FALSE(IsBar(img.pixel(x, area.CalcYPos(0) - 10)));
}

struct PatternStyleCase {
    const char* name;
    TBarStyle style;
    // Probes in fractions of the bar's rectangle and the ink expected.
    struct Spot {
        double fx, fy;
        QRgb want;
    };
    std::vector<Spot> spots;
};

// With patterns every bar style is filled with the pattern bitmap in its
// own shape; the gradient style keeps its colours, from white to the bar
// colour.
TEST(ssQRChartSeries, PatternedBarsKeepTheirStyleShapes)
{
    const PatternStyleCase cases[] = {
        {"rectangle", TBarStyle::bsRectangle, {{0.03, 0.03, 0x000000u}, {0.5, 0.5, 0x000000u}}},
        {"pyramid", TBarStyle::bsPyramid, {{0.5, 0.03, 0x000000u}, {0.05, 0.05, 0xFFFFFFu}, {0.05, 0.95, 0x000000u}}},
        {"inverted pyramid", TBarStyle::bsInvPyramid, {{0.05, 0.05, 0x000000u}, {0.05, 0.95, 0xFFFFFFu}}},
        {"ellipse", TBarStyle::bsEllipse, {{0.02, 0.02, 0xFFFFFFu}, {0.5, 0.5, 0x000000u}}},
        {"arrow", TBarStyle::bsArrow, {{0.5, 0.02, 0x000000u}, {0.1, 0.9, 0xFFFFFFu}, {0.5, 0.9, 0x000000u}}},
        {"gradient without pattern", TBarStyle::bsRectGradient, {{0.5, 0.5, 0xFF8080u}}},
    };
    for (const PatternStyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TssChart chart;
        chart.Legend.Visible = false;
        TssBarSeries bar;
        bar.SeriesColor = kBar;
        bar.BarPen.Style = TPenStyle::psClear;
        bar.BarStyle = c.style;
        bar.UseMonoPattern = true;
        bar.SetSeriesMonoPattern(TssMonoPatternType::mpSolid);
        bar.Add(10);
        chart.AddSeries(&bar);
        const QImage img = chart.ToImage(400, 300);
        const QRect r = bar.BarBounds(0);
        ASSERT_GT(r.width(), 60);
        for (const PatternStyleCase::Spot& s : c.spots) {
            const QPoint pt(r.left() + static_cast<int>(std::lround(s.fx * (r.width() - 1))),
                            r.top() + static_cast<int>(std::lround(s.fy * (r.height() - 1))));
            const QRgb px = img.pixel(pt) & 0xFFFFFF;
            if (c.style == TBarStyle::bsRectGradient) {
                // Half way between white and red.
                EXPECT_EQ(qRed(px), 255);
                EXPECT_NEAR(qGreen(px), 128, 8);
                EXPECT_NEAR(qBlue(px), 128, 8);
            } else {
                EXPECT_EQ(px, s.want) << s.fx << "," << s.fy;
            }
        }
        if (c.style == TBarStyle::bsRectGradient) {
            EXPECT_GT(qGreen(img.pixel(r.center().x(), r.top())), 235) << "the white end on top";
            EXPECT_LT(qGreen(img.pixel(r.center().x(), r.bottom())), 15) << "the bar colour below";
        }
    }
}

// A patterned 3D bar: the front takes the pattern; the faces beside and on
// top take the brush, darkened by 128 with Dark3D. With Dark3D the brush is
// white, so they print grey; without it they keep the bar colour.
TEST(ssQRChartSeries, Dark3DPatternedBarsTakeAWhiteBrush)
{
    struct Case {
        bool dark3D;
        QRgb side;
    };
    for (const Case c : {Case{true, 0x7F7F7Fu}, Case{false, 0xFF0000u}}) {
        SCOPED_TRACE(c.dark3D);
        TssChart chart;
        chart.Legend.Visible = false;
        chart.View3D = true;
        TssBarSeries bar;
        bar.SeriesColor = kBar;
        bar.BarPen.Style = TPenStyle::psClear;
        bar.Dark3D = c.dark3D;
        bar.UseMonoPattern = true;
        bar.SetSeriesMonoPattern(TssMonoPatternType::mpNone);
        bar.Add(10);
        chart.AddSeries(&bar);
        const QImage img = chart.ToImage(400, 300);
        const QRect r = bar.BarBounds(0);
        const int d = chart.Depth3D();
        ASSERT_GT(d, 10);
        EXPECT_EQ(img.pixel(r.center()) & 0xFFFFFF, 0xFFFFFFu) << "the empty pattern on the front";
        EXPECT_EQ(img.pixel(r.right() + d / 2, r.center().y()) & 0xFFFFFF, c.side) << "the side";
        EXPECT_EQ(img.pixel(r.center().x(), r.top() - d / 2) & 0xFFFFFF, c.side) << "the top";
    }
}

// In a 3D stack of positive and negative parts only the topmost positive
// and the lowest negative part draw their top face (darkened); a negative
// part with another below it leaves the positive bar above it showing.
TEST(ssQRChartSeries, StackedBarsIn3DDrawTheTopFaceOfTheirOuterParts)
{
    struct Case {
        const char* name;
        std::vector<double> values; // one series each: red, blue, green
        QRgb atZero;                // just above the zero line
    };
    const Case cases[] = {
        {"the only negative part is the lowest", {10, -5}, 0x00007Fu},
        {"a part below it", {10, -5, -3}, 0xFF0000u},
    };
    const TColor colours[] = {kBar, RGB(0, 0, 255), RGB(0, 255, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TssChart chart;
        chart.Legend.Visible = false;
        chart.View3D = true;
        std::vector<std::unique_ptr<TssBarExSeries>> series;
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            series.push_back(std::make_unique<TssBarExSeries>());
            series.back()->MultiBar = TMultiBar::mbStacked;
            series.back()->SeriesColor = colours[k];
            series.back()->BarPen.Style = TPenStyle::psClear;
            series.back()->Add(c.values[k]);
            chart.AddSeries(series.back().get());
        }
        const QImage img = chart.ToImage(400, 300);
        const QRect top = series[0]->BarBounds(0);
        const int d = chart.Depth3D();
        ASSERT_GT(d, 10);
        const int y0 = chart.LeftAxis()->CalcPosValue(0);
        EXPECT_EQ(img.pixel(top.center().x(), y0 - d / 2) & 0xFFFFFF, c.atZero);
        // The topmost positive part shows its top face.
        EXPECT_EQ(img.pixel(top.center().x(), top.top() - d / 2) & 0xFFFFFF, 0x7F0000u);
    }
}

} // namespace ssqrchart_test
