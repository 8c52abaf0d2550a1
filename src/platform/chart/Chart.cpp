/*
 * Lays out and paints charts of bars, lines, areas and pies with a QPainter. A pass first derives
 * the axis ranges from the active series, then measures title, legend and labels to fix the plot
 * rectangle, then gives the axes their pixel ends, and only then lets the series paint, because
 * their positions come from CalcPosValue. Charts, series and views know each other by plain
 * pointers, and each side signs off when it is destroyed. Boxes of bars, marks and value labels
 * are kept from the last pass for later queries. Adding or clearing values changes the arrays
 * only; Repaint asks the attached views to update.
 */
#include "platform/chart/Chart.h"

#include "platform/vcl/WalkProbe.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Pixel positions beyond this cannot be drawn reliably and are skipped.
constexpr int kChartMaxPixel = 32766;

} // namespace

// Styles without a case of their own, solid included, keep QPen's solid line.
QPen ChartQPen(const TPen& pen)
{
    if (pen.Style == TPenStyle::psClear)
        return QPen(Qt::NoPen);
    QPen p(ColorToQColor(pen.Color));
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's scale. A width of 1 is
    // mapped to it and negative widths are raised to it.
    p.setWidth(std::max(0, pen.Width == 1 ? 0 : pen.Width));
    switch (pen.Style) {
    case TPenStyle::psDash: p.setStyle(Qt::DashLine); break;
    case TPenStyle::psDot: p.setStyle(Qt::DotLine); break;
    case TPenStyle::psDashDot: p.setStyle(Qt::DashDotLine); break;
    case TPenStyle::psDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return p;
}

// Formats with comma grouping and at most three decimals: 1234.5 becomes "1,234.500" and then
// "1,234.5", while 2 becomes "2.000", "2." and finally "2".
QString ChartFormatValue(double v)
{
    QString s = QLocale(QLocale::English).toString(v, 'f', 3);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A small negative such as -0.0001 rounds to "-0.000" and is cut to "-0" above.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Picks the smallest step of 1, 2, 5 or 10 times a power of ten that needs no more than about
// MaxLabels steps. A range of 100 with 7 labels gives raw 14.29 and mag 10; 10 is too small, so
// the step is 20.
double ChartNiceStep(double Range, int MaxLabels)
{
    // Written as a negation so that NaN is caught along with zero and negative ranges. The result
    // is then a usable divisor for the callers.
    if (!(Range > 0) || MaxLabels < 1)
        return 1;
    const double raw = Range / MaxLabels;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * mag >= raw)
            return m * mag;
    // Reached only if rounding in the logarithm leaves even ten times mag below raw.
    return 10 * mag;
}

// Subtracts the same amount from each channel and stops at 0: (200, 100, 50) darkened by 128 is
// (72, 0, 0). The result is opaque, as the alpha is not carried over.
QColor ChartApplyDark(const QColor& Color, int HowMuch)
{
    return QColor(std::max(0, Color.red() - HowMuch), std::max(0, Color.green() - HowMuch), std::max(0, Color.blue() - HowMuch));
}

// ---- TChartAxis ----

void TChartAxis::SetMinMax(double AMin, double AMax)
{
    // Switching Automatic off keeps CalcAxisRanges from overwriting these limits at the next draw.
    // The two values may come in either order.
    Automatic = false;
    FMinimum = std::min(AMin, AMax);
    FMaximum = std::max(AMin, AMax);
}

// Maps a value linearly to a pixel between FStart and FEnd. With limits 0 to 10 and pixels 20 to
// 220, the value 2.5 lies at 70 on a horizontal axis and at 170 on a vertical one; Inverted swaps
// the two directions. Values outside the limits give pixels outside the axis.
int TChartAxis::CalcPosValue(double Value) const
{
    const double range = FMaximum - FMinimum;
    // An empty range puts every value at the axis minimum instead of dividing by zero.
    const double frac = range > 0 ? (Value - FMinimum) / range : 0.0;
    const double len = FEnd - FStart;
    // Vertical axes grow upwards, horizontal ones to the right.
    const bool up = FHorizontal ? Inverted : !Inverted;
    const double pos = up ? FEnd - frac * len : FStart + frac * len;
    // The clamp keeps the result within an int. Such far positions are still beyond
    // kChartMaxPixel, so the bar and line drawing skips them.
    return static_cast<int>(std::lround(std::clamp(pos, -1e9, 1e9)));
}

// ---- TChartSeries ----

TChartSeries::TChartSeries()
{
    Marks.Font.Name = QStringLiteral("ＭＳ Ｐゴシック");
    Marks.Font.Color = clBlack;
    Marks.Font.SetSize(8);
}

// Takes the series out of the chart's list, which would otherwise keep a dangling pointer.
TChartSeries::~TChartSeries()
{
    SetParentChart(nullptr);
}

void TChartSeries::Repaint() const
{
    if (FParent)
        FParent->Repaint();
}

// Keeps FParent and the chart's FSeries in step, so a series is listed in exactly the chart it
// points to. New series go to the end, and that order decides default colours, stacking,
// side-by-side slots and what is painted over what.
void TChartSeries::SetParentChart(TChart* Value)
{
    if (Value == FParent)
        return;
    if (FParent) {
        auto& v = FParent->FSeries;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    FParent = Value;
    if (FParent)
        FParent->FSeries.push_back(this);
}

// The point's index serves as its category position, so the first value lies at 0, the second at
// 1.
int TChartSeries::Add(double AValue, const QString& ALabel, TColor AColor)
{
    return AddXY(Count(), AValue, ALabel, AColor);
}

// The five lists run in parallel and have to grow together, since one index addresses them all.
// The returned index is that of the new point.
int TChartSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor)
{
    FX.push_back(AXValue);
    FY.push_back(AYValue);
    FLabels << ALabel;
    FColors.push_back(AColor);
    FNull.push_back(false);
    return Count() - 1;
}

int TChartSeries::AddNull(const QString& ALabel)
{
    return AddNullXY(Count(), ALabel);
}

// Adds a point that holds its place on the category axis but has no value. The value coordinate, x
// for horizontal series and y for the others, is filled with 0, and the flag in FNull tells it
// from a real zero.
int TChartSeries::AddNullXY(double AXValue, const QString& ALabel)
{
    const int i = HorizontalValues() ? AddXY(0, AXValue, ALabel) : AddXY(AXValue, 0, ALabel);
    FNull[static_cast<std::size_t>(i)] = true;
    return i;
}

void TChartSeries::Clear()
{
    FX.clear();
    FY.clear();
    FLabels.clear();
    FColors.clear();
    FNull.clear();
}

// clTeeColor stands for "no colour of its own". The default then follows the series' place in the
// chart, so it can change when an earlier series is removed; a series without a chart uses the
// first palette entry.
TColor TChartSeries::ResolvedSeriesColor() const
{
    if (SeriesColor != clTeeColor)
        return SeriesColor;
    return TChart::DefaultSeriesColor(FParent ? FParent->SeriesIndex(this) : 0);
}

// The point's own colour wins, then the palette by point index if each point has its colour, then
// the series colour. An index outside the list throws, because of at().
TColor TChartSeries::ValueColor(int i) const
{
    const TColor c = FColors.at(static_cast<std::size_t>(i));
    if (c != clTeeColor)
        return c;
    return FColorEachPoint ? TChart::DefaultSeriesColor(i) : ResolvedSeriesColor();
}

int TChartSeries::CalcXPos(int i) const
{
    return FParent ? FParent->BottomAxis()->CalcPosValue(XValue(i)) : 0;
}

int TChartSeries::CalcYPos(int i) const
{
    return FParent ? FParent->LeftAxis()->CalcPosValue(YValue(i)) : 0;
}

// Widens the limits passed in rather than setting them, so that the chart can run one pair of
// limits through all its series. A null point still counts for the first pair but not for the
// value range.
void TChartSeries::CalcRange(double& XMin, double& XMax, double& VMin, double& VMax) const
{
    for (int i = 0; i < Count(); ++i) {
        XMin = std::min(XMin, XValue(i));
        XMax = std::max(XMax, XValue(i));
        if (IsNull(i))
            continue;
        VMin = std::min(VMin, YValue(i));
        VMax = std::max(VMax, YValue(i));
    }
}

// A negative ValueIndex stands for the series as a whole, as the legend passes it when it lists
// series.
void TChartSeries::DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R)
{
    P.setPen(QPen(Qt::black, 0));
    P.setBrush(ColorToQColor(ValueIndex < 0 ? ResolvedSeriesColor() : ValueColor(ValueIndex)));
    // drawRect with a pen covers one pixel more than the rectangle's width and height; the
    // adjustment keeps the outline inside R.
    P.drawRect(R.adjusted(0, 0, -1, -1));
}

QString TChartSeries::MarkText(int i) const
{
    return ChartFormatValue(MandatoryValue(i));
}

// Gives an empty rectangle for a bad index and for marks not drawn in the last pass.
QRect TChartSeries::MarkBounds(int i) const
{
    return i >= 0 && i < static_cast<int>(FMarkBounds.size()) ? FMarkBounds[static_cast<std::size_t>(i)] : QRect();
}

// Six pixels of width and two of height are the space between the text and the box's edge.
QSize TChartSeries::MarkSize(int i) const
{
    const QFontMetrics fm(Marks.Font.ToQFont());
    return QSize(fm.horizontalAdvance(MarkText(i)) + 6, fm.height() + 2);
}

void TChartSeries::DrawMarkBox(QPainter& P, int i, const QRect& Box)
{
    if (i < 0 || i >= Count())
        return;
    // InternalDraw empties the list before each pass, so the first mark drawn sizes it again.
    // Points whose marks are not drawn keep an empty rectangle.
    if (FMarkBounds.size() != static_cast<std::size_t>(Count()))
        FMarkBounds.assign(static_cast<std::size_t>(Count()), QRect());
    FMarkBounds[static_cast<std::size_t>(i)] = Box;
    P.setPen(QPen(Qt::black, 0));
    P.setBrush(ColorToQColor(Marks.BackColor));
    P.drawRect(Box.adjusted(0, 0, -1, -1));
    P.setFont(Marks.Font.ToQFont());
    P.setPen(ColorToQColor(Marks.Font.Color));
    P.drawText(Box, Qt::AlignCenter, MarkText(i));
}

// Marks of horizontal series lie to the right of their point, the others above it.
void TChartSeries::DrawMark(QPainter& P, int i, int X, int Y)
{
    if (HorizontalValues())
        DrawMarkArrow(P, i, X, Y, 1, 0);
    else
        DrawMarkArrow(P, i, X, Y, 0, -1);
}

// (Dx, Dy) is the unit direction from the point to the mark, and the box sits beyond the arrow's
// tip, centred on it. For the point (100, 50), direction (0, -1), length 10 and a box of 30 by 14,
// the tip is (100, 40) and the box starts at (85, 26). Dx takes precedence over Dy, and (0, 0) is
// treated as upwards.
void TChartSeries::DrawMarkArrow(QPainter& P, int i, int X, int Y, int Dx, int Dy)
{
    const QSize s = MarkSize(i);
    const int len = std::max(0, Marks.ArrowLength);
    const QPoint tip(X + Dx * len, Y + Dy * len);
    QRect box;
    if (Dx > 0)
        box = QRect(tip.x(), tip.y() - s.height() / 2, s.width(), s.height());
    else if (Dx < 0)
        box = QRect(tip.x() - s.width(), tip.y() - s.height() / 2, s.width(), s.height());
    else if (Dy > 0)
        box = QRect(tip.x() - s.width() / 2, tip.y(), s.width(), s.height());
    else
        box = QRect(tip.x() - s.width() / 2, tip.y() - s.height(), s.width(), s.height());
    if (Marks.ArrowVisible && len > 0) {
        P.setPen(QPen(Qt::black, 0));
        P.drawLine(QPoint(X, Y), tip);
    }
    DrawMarkBox(P, i, box);
}

// ---- TBarSeries ----

void TBarSeries::SideSlot(int& Index, int& SlotCount) const
{
    // Finds this series' place among the bars that share a category. Only active bar series of the
    // same orientation take a slot: the second of three gets Index 1 and SlotCount 3. The other
    // arrangements use one slot of full width.
    Index = 0;
    SlotCount = 1;
    if (!FParent || MultiBar != TMultiBar::mbSide)
        return;
    SlotCount = 0;
    for (int k = 0; k < FParent->SeriesCount(); ++k) {
        auto* b = dynamic_cast<TBarSeries*>(FParent->Series(k));
        if (!b || !b->Active || b->HorizontalValues() != HorizontalValues())
            continue;
        if (b == this)
            Index = SlotCount;
        ++SlotCount;
    }
    // An inactive series does not count itself, so the count can be 0 here, and DrawAllValues
    // divides by it.
    SlotCount = std::max(1, SlotCount);
}

// Adds up what the series listed before this one have at the same index, starting from Origin.
// With Origin 0 and earlier values 3 and 4, this bar starts at 7. Points are matched by index, not
// by category position, and shorter series add nothing.
double TBarSeries::StackBase(int i) const
{
    double base = Origin;
    if (!FParent)
        return base;
    for (int k = 0; k < FParent->SeriesCount(); ++k) {
        TChartSeries* s = FParent->Series(k);
        if (s == this)
            break;
        auto* b = dynamic_cast<TBarSeries*>(s);
        if (b && b->Active && b->HorizontalValues() == HorizontalValues() && i < b->Count())
            base += b->MandatoryValue(i);
    }
    return base;
}

void TBarSeries::CalcRange(double& XMin, double& XMax, double& VMin, double& VMax) const
{
    // For bars the first pair of limits carries the categories, which are the y values of
    // horizontal bars.
    const bool stacked = MultiBar == TMultiBar::mbStacked || MultiBar == TMultiBar::mbStacked100;
    for (int i = 0; i < Count(); ++i) {
        const double cat = HorizontalValues() ? YValue(i) : XValue(i);
        // Half a category on either side gives the outer bars their full room: positions 0 to 2
        // make an axis from -0.5 to 2.5.
        XMin = std::min(XMin, cat - 0.5);
        XMax = std::max(XMax, cat + 0.5);
        if (IsNull(i))
            continue;
        const double base = stacked ? StackBase(i) : Origin;
        const double end = stacked ? base + MandatoryValue(i) : MandatoryValue(i);
        // The base counts too, so the axis includes the point where the bar starts. A stacked
        // value 4 on base 3 contributes 3 and 7, an unstacked one with Origin 0 contributes 0 and
        // 4.
        VMin = std::min({VMin, base, end});
        VMax = std::max({VMax, base, end});
    }
}

QRect TBarSeries::BarBounds(int i) const
{
    return i >= 0 && i < static_cast<int>(FBounds.size()) ? FBounds[static_cast<std::size_t>(i)] : QRect();
}

// Flat rectangles, cylinders and gradients are painted here, as without depth they share one
// outline. The remaining styles and bars with depth go to DrawBarShape.
void TBarSeries::DrawBar(QPainter& P, int i, const QRect& R)
{
    const QColor c = ColorToQColor(ValueColor(i));
    if (R.width() <= 0 || R.height() <= 0) {
        // A bar without height still shows as a line in its colour.
        P.setPen(QPen(c, 0));
        P.drawLine(R.left(), R.top(), R.left() + std::max(0, R.width() - 1), R.top() + std::max(0, R.height() - 1));
        return;
    }
    const QBrush face = BarStyle == TBarStyle::bsRectGradient ? GradientBrush(R, c) : QBrush(c);
    const bool flat = !FParent || FParent->Depth3D() <= 0;
    if (flat && (BarStyle == TBarStyle::bsRectangle || BarStyle == TBarStyle::bsCylinder || BarStyle == TBarStyle::bsRectGradient)) {
        const bool outlined = BarPen.Style != TPenStyle::psClear;
        TPen pen = BarPen;
        // A bar narrower or lower than its pen would show nothing but the
        // pen's colour: the pen draws it alone, in the bar's colour.
        const bool thin = outlined && BarStyle != TBarStyle::bsRectGradient &&
                          (R.width() < BarPen.Width || R.height() < BarPen.Width);
        if (thin)
            pen.Color = ValueColor(i);
        else
            P.fillRect(R, face);
        if (outlined) {
            P.setPen(ChartQPen(pen));
            P.setBrush(Qt::NoBrush);
            // The outline's inner edge is the bar's last pixel, so a bar
            // one pixel across shows the pen alone.
            P.drawRect(QRectF(R.left() + 0.5, R.top() + 0.5, R.width() - 1, R.height() - 1));
        }
        return;
    }
    DrawBarShape(P, i, R, face, c, ChartQPen(BarPen));
}

// The gradient is laid out in painter coordinates, so a brush fits only the rectangle it was made
// for. It runs from white at the top to the colour at the bottom.
QBrush TBarSeries::GradientBrush(const QRect& R, const QColor& Color)
{
    QLinearGradient g(QPointF(R.left(), R.top()), QPointF(R.left(), R.top() + R.height()));
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, Color);
    return QBrush(g);
}

namespace {

// A point of a bar's solid: A across the bar, B along it from its base to
// its value's end, C into the depth.
struct TChartPoint3 {
    double A, B, C;
};

// One flat side of the solid. The points may run in either direction, because DrawBarShape turns
// the normals outwards itself.
struct TChartFace {
    std::vector<TChartPoint3> Points;
    // The face that shows the bar's own fill (else the darker side colour).
    bool Lit;
};

} // namespace

// Describes the bar in its own coordinates (across, along, depth) and projects that to the screen,
// so standing, hanging and horizontal bars share one set of shapes. With depth it builds the faces
// of a solid, leaves out those turned away from the viewer and paints the rest.
void TBarSeries::DrawBarShape(QPainter& P, int i, const QRect& R, const QBrush& Face, const QColor& FaceColor, const QPen& Pen,
                              bool TopFace) const
{
    const bool horiz = HorizontalValues();
    // A negative bar ends below (left of) its base.
    const bool negative = MandatoryValue(i) < 0;
    // T is the bar's thickness and L its length, whichever way it lies.
    const double T = horiz ? R.height() : R.width();
    const double L = horiz ? R.width() : R.height();
    const double D = FParent ? FParent->Depth3D() : 0;
    const double x0 = R.left(), y0 = R.top(), x1 = R.left() + R.width(), y1 = R.top() + R.height();
    // Screen position of (A, B): origin plus the matrix; the depth goes up
    // and to the right.
    double m00 = 1, m01 = 0, m10 = 0, m11 = -1;
    // A standing bar has its origin at the bottom left with B going up. For a rectangle at (10,
    // 20) of 30 by 100, the point (0, 0, 0) lands on (10, 120) and (0, 100, 0) on (10, 20).
    QPointF o(x0, y1);
    // A hanging bar starts at its top edge, so B goes down the screen.
    if (!horiz && negative) {
        m11 = 1;
        o = QPointF(x0, y0);
    } else if (horiz) {
        // For a horizontal bar the axes swap: A goes down the screen and B to the right, or to the
        // left from the right edge when the value is negative.
        m00 = 0;
        m10 = 1;
        m11 = 0;
        m01 = negative ? -1 : 1;
        o = negative ? QPointF(x1, y0) : QPointF(x0, y0);
    }
    auto project = [&](const TChartPoint3& p) {
        return QPointF(o.x() + m00 * p.A + m01 * p.B + p.C, o.y() + m10 * p.A + m11 * p.B - p.C);
    };
    auto polygon = [&](const std::vector<TChartPoint3>& pts) {
        QPolygonF poly;
        for (const TChartPoint3& p : pts)
            poly << project(p);
        return poly;
    };

    P.save();
    P.setPen(Pen);
    P.setBrush(Face);
    // Ties the texture to the bar's corner, so the pattern moves with the bar instead of being
    // fixed to the painter's origin.
    if (Face.style() == Qt::TexturePattern)
        P.setBrushOrigin(R.topLeft());
    // Ellipses and arrows have no solid form here and stay flat even in a chart with depth.
    const bool flat = D <= 0 || BarStyle == TBarStyle::bsEllipse || BarStyle == TBarStyle::bsArrow;
    if (flat) {
        switch (BarStyle) {
        case TBarStyle::bsPyramid:
            P.drawPolygon(polygon({{0, 0, 0}, {T, 0, 0}, {T / 2, L, 0}}));
            break;
        case TBarStyle::bsInvPyramid:
            P.drawPolygon(polygon({{0, L, 0}, {T, L, 0}, {T / 2, 0, 0}}));
            break;
        case TBarStyle::bsEllipse:
            P.drawEllipse(QRectF(R));
            break;
        case TBarStyle::bsArrow: {
            // A shaft half the bar wide and a head as wide as the bar.
            const double head = std::min(L, T / 2);
            // The head is at most as long as the bar. With T 20 and L 6 it is 6 long and the shaft
            // has length 0 instead of a negative one.
            P.drawPolygon(polygon({{T / 4, 0, 0},
                                   {3 * T / 4, 0, 0},
                                   {3 * T / 4, L - head, 0},
                                   {T, L - head, 0},
                                   {T / 2, L, 0},
                                   {0, L - head, 0},
                                   {T / 4, L - head, 0}}));
            break;
        }
        default:
            P.fillRect(R, Face);
            if (Pen.style() != Qt::NoPen) {
                P.setBrush(Qt::NoBrush);
                P.drawRect(R.adjusted(0, 0, -1, -1));
            }
            break;
        }
        // This branch returns early, so it has to undo the save itself.
        P.restore();
        return;
    }

    // The solids built below are convex, so faces turned towards the viewer do not cover each
    // other. Dropping the others is enough, and no sorting by depth is needed.
    std::vector<TChartFace> faces;
    auto quad = [&faces](TChartPoint3 a, TChartPoint3 b, TChartPoint3 c, TChartPoint3 d, bool lit) {
        faces.push_back({{a, b, c, d}, lit});
    };
    switch (BarStyle) {
    case TBarStyle::bsPyramid:
    case TBarStyle::bsInvPyramid: {
        // The base on the origin side (pyramid) or the value's side.
        const double base = BarStyle == TBarStyle::bsPyramid ? 0 : L;
        // The apex lies at the end opposite the base: at L for the pyramid, at 0 for the inverted
        // one.
        const TChartPoint3 apex{T / 2, L - base, D / 2};
        quad({0, base, 0}, {T, base, 0}, {T, base, D}, {0, base, D}, false);
        faces.push_back({{{0, base, 0}, {T, base, 0}, apex}, true});
        faces.push_back({{{T, base, 0}, {T, base, D}, apex}, false});
        faces.push_back({{{T, base, D}, {0, base, D}, apex}, false});
        faces.push_back({{{0, base, D}, {0, base, 0}, apex}, false});
        break;
    }
    case TBarStyle::bsCylinder: {
        // A round body along the bar, its caps in the side colour.
        constexpr int n = 32;
        // The body is approximated by 32 strips. The two rings use the same angles, so points of
        // equal index face each other, and the modulo joins the last strip to the first.
        std::vector<TChartPoint3> low, high;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * std::numbers::pi * k / n;
            low.push_back({T / 2 + T / 2 * std::cos(a), 0, D / 2 + D / 2 * std::sin(a)});
            high.push_back({low.back().A, L, low.back().C});
        }
        for (int k = 0; k < n; ++k)
            quad(low[static_cast<std::size_t>(k)], low[static_cast<std::size_t>((k + 1) % n)],
                 high[static_cast<std::size_t>((k + 1) % n)], high[static_cast<std::size_t>(k)], true);
        faces.push_back({low, false});
        faces.push_back({high, false});
        break;
    }
    default: {
        // A cube: the front in the bar's fill, the others darker.
        quad({0, 0, 0}, {T, 0, 0}, {T, L, 0}, {0, L, 0}, true);
        quad({0, 0, D}, {T, 0, D}, {T, L, D}, {0, L, D}, false);
        quad({0, 0, 0}, {0, L, 0}, {0, L, D}, {0, 0, D}, false);
        quad({T, 0, 0}, {T, L, 0}, {T, L, D}, {T, 0, D}, false);
        // The face on top of a vertical bar is at its base when the bar
        // hangs down; a horizontal bar's is at its value's end.
        const bool topAtBase = !horiz && negative;
        // Without TopFace the solid is left open on top. For a standing bar that is the face at B
        // = L, for a hanging one that at B = 0; the opposite face is added in either case.
        if (TopFace || !topAtBase)
            quad({0, 0, 0}, {T, 0, 0}, {T, 0, D}, {0, 0, D}, false);
        if (TopFace || topAtBase)
            quad({0, L, 0}, {T, L, 0}, {T, L, D}, {0, L, D}, false);
        break;
    }
    }
    // The direction along which the projection stands still: a face shows
    // when its outward normal points against it.
    const double det = m00 * m11 - m01 * m10;
    // (ka, kb, 1) solves the projection for zero movement: one step into the depth shifts the
    // screen point by (1, -1), and ka and kb undo that. A standing bar gives (-1, -1, 1). The
    // determinant is 1 or -1 in each orientation set up above, so the division is sound.
    const double ka = -(m11 * 1 - m01 * -1) / det;
    const double kb = -(-m10 * 1 + m00 * -1) / det;
    // A point inside the solid, used to tell which way is outwards.
    const TChartPoint3 centre{T / 2, L / 2, D / 2};
    const QColor side = Dark3D ? ChartApplyDark(FaceColor, 128) : FaceColor;
    for (const TChartFace& f : faces) {
        // Newell's normal, turned outwards.
        double na = 0, nb = 0, nc = 0, ca = 0, cb = 0, cc = 0;
        const std::size_t n = f.Points.size();
        for (std::size_t k = 0; k < n; ++k) {
            const TChartPoint3& p = f.Points[k];
            const TChartPoint3& q = f.Points[(k + 1) % n];
            na += (p.B - q.B) * (p.C + q.C);
            nb += (p.C - q.C) * (p.A + q.A);
            nc += (p.A - q.A) * (p.B + q.B);
            ca += p.A / static_cast<double>(n);
            cb += p.B / static_cast<double>(n);
            cc += p.C / static_cast<double>(n);
        }
        // The vector from the solid's centre to the face's own centre points outwards. A normal
        // that runs against it is reversed.
        if (na * (ca - centre.A) + nb * (cb - centre.B) + nc * (cc - centre.C) < 0) {
            na = -na;
            nb = -nb;
            nc = -nc;
        }
        // For a standing bar the front's normal points along -C and gives a negative product, so
        // it is drawn; the back's gives a positive one and is skipped. The small tolerance also
        // drops faces seen exactly edge-on.
        if (na * ka + nb * kb + nc >= -1e-9)
            continue;
        P.setBrush(f.Lit ? Face : QBrush(side));
        P.drawPolygon(polygon(f.Points));
    }
    P.restore();
}

// Works out each bar's rectangle from the two axes, records it and paints it. The axes must have
// their limits and pixel ends by then, which InternalDraw sees to.
void TBarSeries::DrawAllValues(QPainter& P)
{
    // Reset first, so that bars skipped in this pass report an empty rectangle and not their
    // former place.
    FBounds.assign(static_cast<std::size_t>(Count()), QRect());
    if (!FParent)
        return;
    // Horizontal bars lie along the bottom axis over categories of the left.
    const bool horiz = HorizontalValues();
    const TChartAxis* cat = horiz ? FParent->LeftAxis() : FParent->BottomAxis();
    const TChartAxis* val = horiz ? FParent->BottomAxis() : FParent->LeftAxis();
    // The distance between positions 0 and 1 is the width of one category in pixels.
    const double catW = std::abs(cat->CalcPosValue(1) - cat->CalcPosValue(0));
    // With 60 pixels per category and BarWidthPercent 70, the group of bars is 42 wide, and three
    // series side by side get 14 each.
    const double size = catW * BarWidthPercent / 100.0;
    int slot = 0, slotCount = 1;
    SideSlot(slot, slotCount);
    const double w = size / slotCount;
    const int offset = static_cast<int>(std::lround(w * OffsetPercent / 100.0));
    const bool stacked = MultiBar == TMultiBar::mbStacked || MultiBar == TMultiBar::mbStacked100;
    std::vector<int> marks;
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i) || !DrawValueAllowed(i))
            continue;
        const double v = MandatoryValue(i);
        const double base = stacked ? StackBase(i) : Origin;
        const double end = stacked ? base + v : v;
        // Centres the group on the category and moves on to this series' slot. With the category
        // at 100, size 42, w 14 and slot 1, the bar starts at 100 - 21 + 14 = 93 and is itself
        // centred on 100.
        const int across = BarStart(i, w, static_cast<int>(std::lround(cat->CalcPosValue(horiz ? YValue(i) : XValue(i)) - size / 2 + slot * w))) + offset;
        const int p0 = val->CalcPosValue(base);
        const int p1 = val->CalcPosValue(end);
        if (std::abs(across) > kChartMaxPixel || std::abs(p0) > kChartMaxPixel || std::abs(p1) > kChartMaxPixel)
            continue;
        const int thick = static_cast<int>(std::lround(w));
        const QRect r = horiz ? QRect(std::min(p0, p1), across, std::abs(p1 - p0), thick)
                              : QRect(across, std::min(p0, p1), thick, std::abs(p1 - p0));
        // The recorded box is at least one pixel each way, so a bar of value zero still has a
        // place for its mark. DrawBar gets the unwidened rectangle and draws its line for it.
        FBounds[static_cast<std::size_t>(i)] =
            r.isEmpty() ? QRect(r.left(), r.top(), std::max(1, r.width()), std::max(1, r.height())) : r;
        DrawBar(P, i, r);
        marks.push_back(i);
    }
    // Marks wait until all bars of the series are painted, or a neighbouring bar could cover them.
    if (Marks.Visible)
        for (int i : marks)
            DrawBarMark(P, i, FBounds[static_cast<std::size_t>(i)]);
}

// Anchors the mark at the right end of a horizontal bar, at the top of a standing one and at the
// lower edge of a negative one. QRect's right and bottom are the last pixels inside, hence the
// added 1.
void TBarSeries::DrawBarMark(QPainter& P, int i, const QRect& Bar)
{
    if (HorizontalValues())
        DrawMark(P, i, Bar.right() + 1, Bar.center().y());
    else
        DrawMark(P, i, Bar.center().x(), MandatoryValue(i) < 0 ? Bar.bottom() + 1 : Bar.top());
}

// ---- THorizBarSeries ----

int THorizBarSeries::AddBar(double AValue, const QString& ALabel, TColor AColor)
{
    // The reverse of Add: the value is the x coordinate and the running index the category on the
    // y axis.
    return AddXY(AValue, Count(), ALabel, AColor);
}

// ---- TLineSeries ----

void TLineSeries::DrawPointer(QPainter& P, int i, int X, int Y)
{
    // PointerSize is half the side, so 4 gives a square 8 pixels wide centred on the point.
    const int s = PointerSize;
    P.setPen(QPen(Qt::black, 0));
    P.setBrush(ColorToQColor(ValueColor(i)));
    P.drawRect(X - s, Y - s, 2 * s, 2 * s);
}

void TLineSeries::DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R)
{
    QPen pen = ChartQPen(LinePen);
    pen.setColor(ColorToQColor(ValueIndex < 0 ? ResolvedSeriesColor() : ValueColor(ValueIndex)));
    // At least two pixels, the same minimum as the line in the plot.
    pen.setWidth(std::max(2, LinePen.Width));
    P.setPen(pen);
    P.drawLine(R.left(), R.center().y(), R.right(), R.center().y());
}

// Draws the segments first and the pointers and marks in a second loop, so that no line of the
// series runs over them.
void TLineSeries::DrawAllValues(QPainter& P)
{
    if (!FParent)
        return;
    auto inRange = [](int x, int y) { return std::abs(x) <= kChartMaxPixel && std::abs(y) <= kChartMaxPixel; };
    QPen pen = ChartQPen(LinePen);
    // A clear pen is left alone, so no lines are drawn, while pointers and marks still are.
    if (LinePen.Style != TPenStyle::psClear)
        pen.setWidth(std::max(2, LinePen.Width));
    for (int i = 1; i < Count(); ++i) {
        // A segment needs both its ends. With five points and a null at index 2, only 0-1 and 3-4
        // are drawn, which leaves a gap in the line.
        if (IsNull(i - 1) || IsNull(i) || !DrawValueAllowed(i - 1) || !DrawValueAllowed(i))
            continue;
        const int x0 = CalcXPos(i - 1), y0 = CalcYPos(i - 1), x1 = CalcXPos(i), y1 = CalcYPos(i);
        if (!inRange(x0, y0) || !inRange(x1, y1))
            continue;
        // Each segment takes the colour of the point where it ends.
        pen.setColor(ColorToQColor(ValueColor(i)));
        P.setPen(pen);
        P.drawLine(x0, y0, x1, y1);
    }
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i) || !DrawValueAllowed(i) || !inRange(CalcXPos(i), CalcYPos(i)))
            continue;
        if (PointerVisible)
            DrawPointer(P, i, CalcXPos(i), CalcYPos(i));
        // Raised by the pointer's half height, so the arrow starts at its upper edge.
        if (Marks.Visible)
            DrawMark(P, i, CalcXPos(i), CalcYPos(i) - (PointerVisible ? PointerSize : 0));
    }
}

// ---- TAreaSeries ----

void TAreaSeries::DrawAllValues(QPainter& P)
{
    // The outline goes from the value 0 under the first point along all points and back to 0 under
    // the last. The fill is painted before the lines, which therefore stay visible on top.
    if (FParent && Count() > 0) {
        const int y0 = FParent->LeftAxis()->CalcPosValue(0);
        QPolygon poly;
        poly << QPoint(CalcXPos(0), y0);
        for (int i = 0; i < Count(); ++i)
            poly << QPoint(CalcXPos(i), CalcYPos(i));
        poly << QPoint(CalcXPos(Count() - 1), y0);
        P.setPen(Qt::NoPen);
        P.setBrush(ColorToQColor(ResolvedSeriesColor()));
        P.drawPolygon(poly);
    }
    TLineSeries::DrawAllValues(P);
}

// ---- TPieSeries ----

double TPieSeries::MidAngle(int i) const
{
    return i >= 0 && i < static_cast<int>(FMid.size()) ? FMid[static_cast<std::size_t>(i)] : 0.0;
}

// Angles are in sixteenths of a degree, as drawPie takes them: a quarter of the pie is 90 * 16 =
// 1440.
void TPieSeries::DrawSlice(QPainter& P, int i, const QRect& Box, int StartAngle16, int SpanAngle16)
{
    P.setPen(ChartQPen(PiePen));
    P.setBrush(ColorToQColor(ValueColor(i)));
    P.drawPie(Box, StartAngle16, SpanAngle16);
}

// Gives each value its share of 360 degrees, counted by absolute value so that negative ones take
// up room too. The middle angles are stored first, as the marks are placed from them.
void TPieSeries::DrawAllValues(QPainter& P)
{
    FMid.assign(static_cast<std::size_t>(Count()), 0.0);
    if (!FParent)
        return;
    const QRect area = FParent->ChartRect();
    FCenter = area.center();
    // Keeps 24 pixels around the pie free: an area of 300 by 200 gives a radius of 76. The lower
    // limit of 1 covers areas too small for that.
    const int fit = std::max(1, std::min(area.width(), area.height()) / 2 - 24);
    FXRadius = CustomXRadius > 0 ? CustomXRadius : fit;
    FYRadius = CustomYRadius > 0 ? CustomYRadius : fit;
    double total = 0;
    for (int i = 0; i < Count(); ++i)
        total += std::abs(YValue(i));
    // With no values, or only zeros, there is nothing to share out, and the division below would
    // be by zero.
    if (total <= 0)
        return;
    const QRect box(FCenter.x() - FXRadius, FCenter.y() - FYRadius, 2 * FXRadius, 2 * FYRadius);
    double angle = 0;
    for (int i = 0; i < Count(); ++i) {
        // The values 1 and 3 give spans of 90 and 270 degrees, with their middles at 45 and 225.
        const double span = std::abs(YValue(i)) / total * 360.0;
        FMid[static_cast<std::size_t>(i)] = angle + span / 2;
        if (DrawValueAllowed(i) && span > 0)
            DrawSlice(P, i, box, static_cast<int>(std::lround(angle * 16)), static_cast<int>(std::lround(span * 16)));
        // Moves on even when the slice was not drawn, so the other slices keep their places and a
        // gap remains.
        angle += span;
    }
    if (Marks.Visible)
        for (int i = 0; i < Count(); ++i) {
            if (!DrawValueAllowed(i))
                continue;
            const double a = MidAngle(i) * std::numbers::pi / 180.0;
            const double f = MarkRadiusFactor();
            const int x = FCenter.x() + static_cast<int>(std::lround(std::cos(a) * FXRadius * f));
            // Subtracted because the angles run counterclockwise while screen y grows downwards.
            const int y = FCenter.y() - static_cast<int>(std::lround(std::sin(a) * FYRadius * f));
            DrawMark(P, i, x, y + 8);
        }
}

// ---- TChart ----

TChart::TChart()
{
    Title.Font.Color = clBlack;
    Title.Font.SetSize(12);
    Title.Font.Style = fsBold;
    Legend.Font.Color = clBlack;
    FLeft.LabelsFont.Color = clBlack;
    FBottom.LabelsFont.Color = clBlack;
}

// SetParentChart removes the series from FSeries, so the first loop has to run over a copy; over
// the original it would lose its place. The list of views is not altered and can be walked
// directly.
TChart::~TChart()
{
    // Series outlive or die before the chart; either way they forget it.
    for (TChartSeries* s : std::vector<TChartSeries*>(FSeries))
        s->SetParentChart(nullptr);
    // So do the windows that showed it: they paint blank from now on.
    for (TChartView* v : FViews)
        v->FChart = nullptr;
}

// update() only schedules a paint event, so several calls in a row can end in a single paint.
void TChart::Repaint() const
{
    for (TChartView* v : FViews)
        v->update();
}

int TChart::SeriesIndex(const TChartSeries* s) const
{
    for (std::size_t i = 0; i < FSeries.size(); ++i)
        if (FSeries[i] == s)
            return static_cast<int>(i);
    return -1;
}

// The palette has 15 entries and the index wraps in both directions: 15 gives the first again, and
// -1, which SeriesIndex returns for an unknown series, the last.
TColor TChart::DefaultSeriesColor(int Index)
{
    static const TColor palette[] = {RGB(220, 40, 40), RGB(30, 150, 60), RGB(240, 200, 0), RGB(40, 80, 210),
                                     RGB(140, 140, 140), RGB(200, 60, 200), RGB(0, 140, 140), RGB(0, 0, 128),
                                     RGB(128, 0, 0), RGB(120, 220, 40), RGB(128, 128, 0), RGB(128, 0, 128),
                                     RGB(192, 192, 192), RGB(0, 220, 220), RGB(0, 0, 0)};
    constexpr int n = static_cast<int>(sizeof(palette) / sizeof(palette[0]));
    return palette[((Index % n) + n) % n];
}

// Collects the limits of the active series and hands them to the axes that are still automatic. A
// single horizontal series is enough to make the left axis the category axis for the whole chart.
void TChart::CalcAxisRanges()
{
    bool horiz = false;
    bool any = false;
    // The limits start out reversed, so that the first value met replaces both of them.
    double cMin = 1e300, cMax = -1e300, vMin = 1e300, vMax = -1e300;
    for (TChartSeries* s : FSeries) {
        if (!s->Active || s->Count() == 0 || !s->UsesAxes())
            continue;
        any = true;
        horiz = horiz || s->HorizontalValues();
        s->CalcRange(cMin, cMax, vMin, vMax);
    }
    // With nothing to show, both axes run from 0 to 1.
    if (!any) {
        cMin = 0;
        cMax = 1;
        vMin = 0;
        vMax = 1;
    }
    // A single position would leave a range of zero: 5 to 5 becomes 5 to 6.
    if (cMax <= cMin)
        cMax = cMin + 1;
    if (vMax <= vMin)
        vMax = vMin + 1;
    TChartAxis& catAxis = horiz ? FLeft : FBottom;
    TChartAxis& valAxis = horiz ? FBottom : FLeft;
    if (catAxis.Automatic) {
        catAxis.FMinimum = cMin;
        catAxis.FMaximum = cMax;
    }
    if (valAxis.Automatic) {
        valAxis.FMinimum = vMin;
        valAxis.FMaximum = vMax;
    }
}

// The clip set here bounds the whole chart to R and is removed again for the caller's painter.
void TChart::Draw(QPainter& P, const QRect& R)
{
    P.save();
    P.setClipRect(R);
    InternalDraw(P, R);
    P.restore();
}

QImage TChart::ToImage(int W, int H)
{
    QImage img(W, H, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    img.fill(Qt::white);
    QPainter p(&img);
    Draw(p, img.rect());
    // The painter has to let go of the image before it is returned.
    p.end();
    return img;
}

// The order is fixed by what depends on what: ranges decide the label widths, these and the legend
// decide the plot, and the plot decides where axes and series fall. The painter is changed freely
// on the way, since Draw saves and restores it.
void TChart::InternalDraw(QPainter& P, const QRect& R)
{
    P.setRenderHint(QPainter::TextAntialiasing, true);
    P.fillRect(R, ColorToQColor(Color));
    CalcAxisRanges();

    // Title on top.
    int top = R.top() + 4;
    if (Title.Visible && !Title.Text.isEmpty()) {
        const QFont f = Title.Font.ToQFont();
        const QFontMetrics fm(f);
        P.setFont(f);
        P.setPen(ColorToQColor(Title.Font.Color));
        for (const QString& line : Title.Text) {
            P.drawText(QRect(R.left(), top, R.width(), fm.height()), Qt::AlignHCenter | Qt::AlignVCenter, line);
            top += fm.height();
        }
        top += 4;
    }

    // Legend on the right: its width from the longest entry.
    QStringList entries;
    std::vector<std::pair<TChartSeries*, int>> shapes;
    std::vector<TChartSeries*> active;
    for (TChartSeries* s : FSeries)
        if (s->Active)
            active.push_back(s);
    // A lone series with a colour for each point gets one legend row per point, as the colours
    // tell points apart. Otherwise there is one row per series, marked by the index -1.
    if (active.size() == 1 && active[0]->ColorEachPoint()) {
        for (int i = 0; i < active[0]->Count(); ++i) {
            entries << active[0]->Label(i);
            shapes.emplace_back(active[0], i);
        }
    } else {
        for (TChartSeries* s : active) {
            entries << (s->Title.isEmpty() ? s->Name : s->Title);
            shapes.emplace_back(s, -1);
        }
    }
    const QFont legendFont = Legend.Font.ToQFont();
    const QFontMetrics lfm(legendFont);
    int legendW = 0;
    if (Legend.Visible && !entries.isEmpty()) {
        for (const QString& e : entries)
            legendW = std::max(legendW, lfm.horizontalAdvance(e));
        // The text starts 28 pixels into the box and gets legendW - 30 of width, which leaves it 4
        // to spare. A legendW of 0 later means that there is no legend.
        legendW += 34;
    }

    // Room for the value labels on the left and the category labels below.
    const QFont lf = FLeft.LabelsFont.ToQFont();
    const QFont bf = FBottom.LabelsFont.ToQFont();
    const QFontMetrics lm(lf), bm(bf);
    int leftLabelW = 0;
    {
        // Every label the finest step that can fit would print.
        const double step = ChartNiceStep(FLeft.FMaximum - FLeft.FMinimum, std::max(1, R.height() / (2 * lm.height())));
        // The first multiple of the step inside the range: a minimum of 3 with step 2 starts at 4.
        // The 1e-9 keeps a minimum that is itself a multiple from being rounded up to the next
        // one.
        const double first = std::ceil(FLeft.FMinimum / step - 1e-9) * step;
        // The cap of 200 bounds the loop, and the tolerance at the end keeps the last label
        // despite rounding.
        for (int k = 0; k <= 200 && first + k * step <= FLeft.FMaximum + step * 1e-9; ++k)
            leftLabelW = std::max(leftLabelW, lm.horizontalAdvance(ChartFormatValue(first + k * step)));
        leftLabelW = std::max(leftLabelW, lm.horizontalAdvance(ChartFormatValue(FLeft.FMaximum)));
        for (TChartSeries* s : active)
            if (s->HorizontalValues())
                for (int i = 0; i < s->Count(); ++i)
                    leftLabelW = std::max(leftLabelW, lm.horizontalAdvance(s->Label(i)));
    }
    // A negative percentage asks for the automatic margin; otherwise 5 percent of 400 pixels gives
    // 20.
    auto margin = [](double Percent, int Length, int Automatic) {
        return Percent < 0 ? Automatic : static_cast<int>(std::lround(Percent * Length / 100.0));
    };
    const int leftRoom = FLeft.Visible ? leftLabelW + 6 : 0;
    const int bottomRoom = FBottom.Visible ? bm.height() + 6 : 0;
    // A value axis along the bottom (horizontal bars) centres its labels
    // on their marks, the ends included: the sides the chart lays out
    // itself keep room for half of the widest label, so that the first and
    // the last show whole.
    int halfBottomLabel = 0;
    if (FBottom.Visible && std::any_of(active.begin(), active.end(), [](TChartSeries* s) { return s->HorizontalValues(); })) {
        const double step = ChartNiceStep(FBottom.FMaximum - FBottom.FMinimum,
                                          std::max(1, R.width() / (bm.horizontalAdvance(QStringLiteral("00,000")) + 8)));
        const double first = std::ceil(FBottom.FMinimum / step - 1e-9) * step;
        int widest = std::max(bm.horizontalAdvance(ChartFormatValue(FBottom.FMinimum)),
                              bm.horizontalAdvance(ChartFormatValue(FBottom.FMaximum)));
        for (int k = 0; k <= 200 && first + k * step <= FBottom.FMaximum + step * 1e-9; ++k)
            widest = std::max(widest, bm.horizontalAdvance(ChartFormatValue(first + k * step)));
        // Rounded up, with two pixels to spare: a widest label of 41 reserves 21 + 2 = 23.
        halfBottomLabel = (widest + 1) / 2 + 2;
    }
    // Only an automatic margin without a visible left axis has to be widened for the half label.
    const int plotLeft = R.left() + std::max(margin(MarginLeft, R.width(), 8) + leftRoom,
                                             MarginLeft < 0 && !FLeft.Visible ? halfBottomLabel : 0);
    // The automatic right margin also holds the legend and the 8 pixels between it and the plot. A
    // margin given in percent is used as it is.
    const int plotRight = R.right() - margin(MarginRight, R.width(), std::max(8, halfBottomLabel) + (legendW ? legendW + 8 : 0));
    // The automatic top leaves half a label's height, since the topmost value label is centred on
    // the plot's upper edge.
    const int plotTop = MarginTop < 0 ? top + lm.height() / 2 + 2 : R.top() + margin(MarginTop, R.height(), 0);
    const int plotBottom = R.bottom() - margin(MarginBottom, R.height(), 6) - bottomRoom;
    // The bottom is kept from rising above the top when the window is too low for the margins.
    FChartRect = QRect(QPoint(plotLeft, plotTop), QPoint(plotRight, std::max(plotTop, plotBottom)));
    // In 3D the solids reach back up and to the right by their depth.
    FDepth3D = 0;
    if (View3D) {
        // The depth is half of Chart3DPercent of the plot's shorter side, but at least 2: a plot
        // of 400 by 200 at 15 percent gets 15 pixels. The plot then gives up that much at the top
        // and on the right.
        FDepth3D = std::max(2, static_cast<int>(std::lround(std::min(FChartRect.width(), FChartRect.height()) *
                                                             std::clamp(Chart3DPercent, 0, 100) / 200.0)));
        FChartRect.adjust(0, FDepth3D, -FDepth3D, 0);
    }
    // Each axis covers its share of the plot: StartPosition and
    // EndPosition in percent of the plot's length.
    auto place = [](TChartAxis& A, int From, int To) {
        const double len = To - From;
        // For a plot from 0 to 200 with positions 25 and 75, the axis runs from 50 to 150.
        A.FStart = From + static_cast<int>(std::lround(len * A.StartPosition / 100.0));
        A.FEnd = From + static_cast<int>(std::lround(len * A.EndPosition / 100.0));
    };
    place(FLeft, FChartRect.top(), FChartRect.bottom());
    place(FBottom, FChartRect.left(), FChartRect.right());

    // A chart without active series still shows its axes; one whose active series all do without
    // them, such as a pie, shows none.
    bool axes = active.empty();
    for (TChartSeries* s : active)
        axes = axes || s->UsesAxes();
    // Takes back the room kept for labels and depth, as nothing will be drawn there.
    if (!axes)
        FChartRect = QRect(QPoint(R.left() + 8, top), QPoint(plotRight, R.bottom() - 8));
    P.fillRect(FChartRect, ColorToQColor(BackColor == clTeeColor ? clWhite : BackColor));
    if (axes)
        DrawAxes(P);

    P.save();
    // Without ClipToPlot, 40 pixels above and to the right stay open for marks and solids that
    // reach beyond the plot. Intersecting keeps the clip of Draw in force.
    P.setClipRect(ClipToPlot ? FChartRect.adjusted(0, 0, 1, 1) : FChartRect.adjusted(-1, -40, 40, 1), Qt::IntersectClip);
    for (TChartSeries* s : active) {
        // Dropped before painting, so that marks no longer drawn are not reported.
        s->FMarkBounds.clear();
        s->DrawAllValues(P);
    }
    P.restore();

    if (legendW) {
        const int rowH = lfm.height() + 2;
        const QRect box(plotRight + 8, FChartRect.top(), legendW, rowH * static_cast<int>(entries.size()) + 6);
        P.setPen(QPen(Qt::black, 0));
        P.setBrush(Qt::white);
        P.drawRect(box.adjusted(0, 0, -1, -1));
        P.setFont(legendFont);
        for (int k = 0; k < entries.size(); ++k) {
            const int y = box.top() + 3 + k * rowH;
            // Each shape is drawn by its series, which changes the pen; the text colour is
            // therefore set again for each row.
            shapes[static_cast<std::size_t>(k)].first->DrawLegendShape(P, shapes[static_cast<std::size_t>(k)].second,
                                                                      QRect(box.left() + 5, y + rowH / 2 - 4, 18, 9));
            P.setPen(ColorToQColor(Legend.Font.Color));
            P.drawText(QRect(box.left() + 28, y, legendW - 30, rowH), Qt::AlignLeft | Qt::AlignVCenter, entries[k]);
        }
    }
}

void TChart::DrawAxes(QPainter& P)
{
    // Rebuilt on each call; ShownValueLabels reads this list after the painting.
    FValueLabels.clear();
    const QFont lf = FLeft.LabelsFont.ToQFont();
    const QFont bf = FBottom.LabelsFont.ToQFont();
    const QFontMetrics lm(lf), bm(bf);
    // The category axis labels its points by their labels; the value axis
    // by steps.
    TChartSeries* labelled = nullptr;
    // The first active series with points decides both the category labels and which of the two
    // axes shows values.
    for (TChartSeries* s : FSeries)
        if (s->Active && s->Count() > 0 && s->UsesAxes()) {
            labelled = s;
            break;
        }
    const bool horiz = labelled && labelled->HorizontalValues();

    auto valueLabels = [&](TChartAxis& a, const QFontMetrics& fm) {
        const double len = std::abs(a.FEnd - a.FStart);
        // Each label is allowed a width of "00,000" plus 8 pixels on a horizontal axis, or two
        // text heights on a vertical one.
        const int maxLabels = std::max(1, static_cast<int>(len / (a.FHorizontal ? fm.horizontalAdvance(QStringLiteral("00,000")) + 8 : fm.height() * 2)));
        // A positive Increment fixes the step; otherwise it is fitted to the space. The result
        // stays in FStep.
        a.FStep = a.Increment > 0 ? a.Increment : ChartNiceStep(a.FMaximum - a.FMinimum, maxLabels);
        // Repeated adding can leave a tiny remainder where 0 is meant, and such values are set to
        // exactly 0.
        std::vector<double> v;
        for (double x = std::ceil(a.FMinimum / a.FStep - 1e-9) * a.FStep; x <= a.FMaximum + a.FStep * 1e-9; x += a.FStep)
            v.push_back(std::abs(x) < a.FStep * 1e-9 ? 0.0 : x);
        return v;
    };

    const QPen gridPen(QColor(200, 200, 200), 0, Qt::DotLine);
    const QPen axisPen(Qt::black, 0);

    // Left axis.
    if (FLeft.Visible) {
        P.setFont(lf);
        if (!horiz) {
            for (double v : valueLabels(FLeft, lm)) {
                const int y = FLeft.CalcPosValue(v);
                if (FLeft.Grid) {
                    P.setPen(gridPen);
                    P.drawLine(FChartRect.left(), y, FChartRect.right(), y);
                }
                P.setPen(ColorToQColor(FLeft.LabelsFont.Color));
                const QString t = ChartFormatValue(v);
                // The text is right-aligned in a box 200 pixels wide that ends 6 pixels left of
                // the plot.
                P.drawText(QRect(FChartRect.left() - 206, y - lm.height() / 2, 200, lm.height()), Qt::AlignRight | Qt::AlignVCenter, t);
                const int w = lm.horizontalAdvance(t);
                // Stores the extent of the text itself, not the wider drawing box, so that a later
                // check sees whether the text is cut off.
                FValueLabels.push_back({t, QRect(FChartRect.left() - 6 - w, y - lm.height() / 2, w, lm.height())});
            }
        } else {
            P.setPen(ColorToQColor(FLeft.LabelsFont.Color));
            for (const auto& [v, t] : CategoryLabels(FLeft, labelled)) {
                const int y = FLeft.CalcPosValue(v);
                P.drawText(QRect(FChartRect.left() - 206, y - lm.height() / 2, 200, lm.height()), Qt::AlignRight | Qt::AlignVCenter, t);
            }
        }
        // The axis line comes after the grid, which would otherwise dot over it.
        P.setPen(axisPen);
        P.drawLine(FChartRect.left(), FChartRect.top(), FChartRect.left(), FChartRect.bottom());
    }
    // Bottom axis.
    if (FBottom.Visible) {
        P.setFont(bf);
        const int y = FChartRect.bottom() + 4;
        if (horiz) {
            for (double v : valueLabels(FBottom, bm)) {
                const int x = FBottom.CalcPosValue(v);
                if (FBottom.Grid) {
                    P.setPen(gridPen);
                    P.drawLine(x, FChartRect.top(), x, FChartRect.bottom());
                }
                P.setPen(ColorToQColor(FBottom.LabelsFont.Color));
                const QString t = ChartFormatValue(v);
                P.drawText(QRect(x - 100, y, 200, bm.height()), Qt::AlignHCenter | Qt::AlignTop, t);
                const int w = bm.horizontalAdvance(t);
                FValueLabels.push_back({t, QRect(x - w / 2, y, w, bm.height())});
            }
        } else if (labelled) {
            P.setPen(ColorToQColor(FBottom.LabelsFont.Color));
            for (const auto& [v, t] : CategoryLabels(FBottom, labelled)) {
                const int x = FBottom.CalcPosValue(v);
                P.drawText(QRect(x - 100, y, 200, bm.height()), Qt::AlignHCenter | Qt::AlignTop, t);
            }
        }
        P.setPen(axisPen);
        P.drawLine(FChartRect.left(), FChartRect.bottom(), FChartRect.right(), FChartRect.bottom());
    }
}

// Pairs category positions with their texts. Without LabelsText only the first series is used, and
// a point without a label shows its position as a number.
std::vector<std::pair<double, QString>> TChart::CategoryLabels(const TChartAxis& Axis, const TChartSeries* First) const
{
    std::vector<std::pair<double, QString>> out;
    auto cat = [](const TChartSeries* s, int i) { return s->HorizontalValues() ? s->YValue(i) : s->XValue(i); };
    if (!Axis.LabelsText) {
        for (int i = 0; i < First->Count(); ++i)
            out.emplace_back(cat(First, i), First->Label(i).isEmpty() ? ChartFormatValue(cat(First, i)) : First->Label(i));
        return out;
    }
    // Every text once per category position, the first series that has
    // one naming it.
    for (const TChartSeries* s : FSeries) {
        if (!s->Active || !s->UsesAxes())
            continue;
        for (int i = 0; i < s->Count(); ++i) {
            if (s->Label(i).isEmpty())
                continue;
            const double v = cat(s, i);
            // Positions are compared exactly. If one series names 0 "A" and the next names 0 "B"
            // and 1 "C", the result is "A" at 0 and "C" at 1.
            if (std::none_of(out.begin(), out.end(), [v](const auto& e) { return e.first == v; }))
                out.emplace_back(v, s->Label(i));
        }
    }
    return out;
}

// ---- TChartView ----

TChartView::TChartView(TChart* AChart, QWidget* parent) : QWidget(parent), FChart(nullptr)
{
    // Promises Qt that paintEvent covers the whole widget, so Qt does not clear it first. That is
    // why paintEvent fills the window even without a chart.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // FChart is null at this point, so SetChart finds no earlier chart to sign off from.
    SetChart(AChart);
    AddWalkProbeTextOf<TChartView>([](const TChartView& v) { return v.ShownValueLabels(); });
}

// A chart that lives longer would otherwise call update() on a destroyed widget.
TChartView::~TChartView()
{
    if (FChart)
        std::erase(FChart->FViews, this);
}

// Leaves the old chart's list before joining the new one, so setting the same chart twice still
// registers the view once. Null is accepted and leaves the window blank.
void TChartView::SetChart(TChart* c)
{
    if (FChart)
        std::erase(FChart->FViews, this);
    FChart = c;
    if (FChart)
        FChart->FViews.push_back(this);
    update();
}

// Returns the value labels of the last painting as the window shows them, separated by spaces.
// Labels that are not wholly inside are cut to the part that is and end in "…".
QString TChartView::ShownValueLabels() const
{
    QStringList shown;
    if (FChart)
        for (const TChart::TAxisLabel& l : FChart->ValueAxisLabels()) {
            if (rect().contains(l.Box)) {
                shown << l.Text;
                continue;
            }
            // The characters that stand wholly inside the window.
            const QFontMetrics fm(FChart->BottomAxis()->LabelsFont.ToQFont());
            QString part;
            // Lengthens the text one character at a time until its right edge leaves the window. A
            // label that begins left of the window stops at once and contributes only the "…".
            for (int n = 1; n <= l.Text.size(); ++n) {
                const int right = l.Box.left() + fm.horizontalAdvance(l.Text.left(n));
                if (l.Box.left() < rect().left() || right > rect().right() + 1)
                    break;
                part = l.Text.left(n);
            }
            shown << part + QStringLiteral("…");
        }
    return shown.join(QLatin1Char(' '));
}

void TChartView::paintEvent(QPaintEvent* e)
{
    (void)e;
    QPainter p(this);
    if (FChart)
        FChart->Draw(p, rect());
    else
        p.fillRect(rect(), Qt::white);
}
