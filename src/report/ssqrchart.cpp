/*
 * Draws charts whose bars, pie slices and legend boxes can be filled with monochrome pattern
 * bitmaps instead of colours, and prints such a chart on a report page. A print scales the page
 * painter to a 96 dpi layout and draws the chart, which first fits its left axis to the stacked
 * bars and then lets the chart layer call the series' drawing overrides. Each patterned series
 * keeps a list of patterns indexed like its points, so adding, clearing and recolouring points
 * must keep that list in step. A pattern becomes a name and then a cached bitmap, and the fill
 * falls back to plain colour when there is none. The series gallery is a shared list that stays
 * empty until RegisterSeriesGallery has run.
 */
#include "report/ssqrchart.h"

#include "controls/ssResourceBitmap.h"
#include "report/ssqrprintables.h"

#include <QHash>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

// ---- patterns ---------------------------------------------------------------

QString ssMonoPatternName(TssMonoPatternType Value)
{
    // Indexed by the enum's numeric value, so the order must match TssMonoPatternType.
    // mpTeePattern (0) and mpNone (1) share the blank bitmap name, and a value outside the table
    // takes it too.
    static const char* const names[] = {"SSMPNONE",  "SSMPNONE",  "SSMPDOT1",   "SSMPDOT2",   "SSMPDOT3",
                                        "SSMPDOT4",  "SSMPLINE1", "SSMPLINE2",  "SSMPLINE3",  "SSMPCROSS1",
                                        "SSMPCROSS2", "SSMPCROSS3", "SSMPSOLID"};
    const int i = static_cast<int>(Value);
    return i >= 0 && i < 13 ? QString::fromLatin1(names[i]) : QStringLiteral("SSMPNONE");
}

TssMonoPatternType ssDefaultMonoPattern(int Index)
{
    if (Index < 0)
        Index = 0;
    // Index 0 gives 1 (mpNone) and 11 gives 12 (mpSolid). Past that the remainder is used without
    // the added one, so 13 gives 2 (mpDot1).
    return static_cast<TssMonoPatternType>(Index <= 11 ? Index + 1 : Index % 11);
}

namespace {

// The stand-in of the maker's resource library does not carry the 13 small
// pattern bitmaps; they are drawn here under the same names, black on
// white, 8 by 8 pixels.
QPixmap ssqrchartMakePattern(const QString& Name)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Coordinates wrap at 8, so a shape running off one edge re-enters at the other and the tile
    // repeats without a seam. In SSMPLINE3, i = 5 asks for x = 9 and sets x = 1.
    auto dot = [&img](int x, int y) { img.setPixel(x & 7, y & 7, qRgb(0, 0, 0)); };
    // The empty branch is needed: the blank pattern is a valid white bitmap, while an unknown name
    // ends in the null pixmap that callers take as "no pattern".
    if (Name == QLatin1String("SSMPNONE")) {
    } else if (Name == QLatin1String("SSMPDOT1")) {
        dot(0, 0);
        dot(4, 4);
    } else if (Name == QLatin1String("SSMPDOT2")) {
        for (int y = 0; y < 8; y += 4)
            for (int x = 0; x < 8; x += 2)
                dot(x + (y / 4), y);
    } else if (Name == QLatin1String("SSMPDOT3")) {
        for (int y = 0; y < 8; y += 2)
            for (int x = 0; x < 8; x += 2)
                dot(x + (y / 2) % 2, y);
    } else if (Name == QLatin1String("SSMPDOT4")) {
        // Even rows are solid and odd rows have every second pixel set, so 48 of the 64 pixels are
        // black.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((x + y) % 2 == 0 || y % 2 == 0)
                    dot(x, y);
    } else if (Name == QLatin1String("SSMPLINE1")) {
        for (int x = 0; x < 8; ++x)
            dot(x, 0), dot(x, 4);
    } else if (Name == QLatin1String("SSMPLINE2")) {
        for (int y = 0; y < 8; ++y)
            dot(0, y), dot(4, y);
    } else if (Name == QLatin1String("SSMPLINE3")) {
        for (int i = 0; i < 8; ++i)
            dot(i, 7 - i), dot(i + 4, 7 - i);
    } else if (Name == QLatin1String("SSMPCROSS1")) {
        for (int i = 0; i < 8; ++i)
            dot(i, 0), dot(0, i);
    } else if (Name == QLatin1String("SSMPCROSS2")) {
        for (int i = 0; i < 8; ++i)
            dot(i, i), dot(i, 7 - i);
    } else if (Name == QLatin1String("SSMPCROSS3")) {
        for (int i = 0; i < 8; ++i)
            dot(i, 0), dot(0, i), dot(i, 4), dot(4, i);
    } else if (Name == QLatin1String("SSMPSOLID")) {
        img.fill(Qt::black);
    } else {
        return QPixmap();
    }
    return QPixmap::fromImage(img);
}

} // namespace

QPixmap ssChartPatternBitmap(const QString& Name)
{
    // Looked up once per name and kept for the life of the program, as the
    // library itself is kept.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(Name);
    if (it == cache.end()) {
        const QImage lib = LoadResourceBitmap(Name);
        // A null pixmap for an unknown name is stored as well, so that name is not looked up
        // again.
        it = cache.insert(Name, lib.isNull() ? ssqrchartMakePattern(Name) : QPixmap::fromImage(lib));
    }
    return it.value();
}

// An index outside the list reads as mpTeePattern, which here means "no own pattern". Points added
// without a pattern therefore need no entry.
TssMonoPatternType TssPatternSupport::GetMonoPatterns(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FPatterns.size()))
        return TssMonoPatternType::mpTeePattern;
    return FPatterns[static_cast<std::size_t>(Index)];
}

// Storing mpTeePattern takes a point's own pattern away again. Skipped indices are filled with the
// same value, so setting index 4 on an empty list leaves 0 to 3 without a pattern of their own.
void TssPatternSupport::SetMonoPatterns(int Index, TssMonoPatternType Value)
{
    if (Index < 0)
        return;
    if (Index >= static_cast<int>(FPatterns.size()))
        FPatterns.resize(static_cast<std::size_t>(Index) + 1, TssMonoPatternType::mpTeePattern);
    FPatterns[static_cast<std::size_t>(Index)] = Value;
}

// The point's own entry wins over both defaults. Without one, point 3 takes
// ssDefaultMonoPattern(3), which is mpDot3, when each point has its own colour; otherwise it
// shares the series pattern.
TssMonoPatternType TssPatternSupport::PointPattern(int Index, bool ColorEachPoint) const
{
    const TssMonoPatternType own = GetMonoPatterns(Index);
    if (own != TssMonoPatternType::mpTeePattern)
        return own;
    return ColorEachPoint ? ssDefaultMonoPattern(Index) : FSeriesMonoPattern;
}

// ---- TssBarSeries -----------------------------------------------------------

void TssPatternSupport::SetSeriesPattern(TssMonoPatternType Value, const TChartSeries* Self)
{
    // An explicit choice also stops the series from following its place, so a later move to
    // another chart leaves the pattern alone.
    if (Value != TssMonoPatternType::mpTeePattern) {
        FSeriesMonoPattern = Value;
        FPatternByPosition = false;
        return;
    }
    // Set before the chart is looked up: a series that is not on a chart yet keeps its present
    // pattern, and SetParentChart repeats the request once there is a chart to find the place in.
    FPatternByPosition = true;
    TChart* c = Self ? Self->ParentChart() : nullptr;
    if (!c)
        return;
    // The first match ends the search. A named series is matched by name, so if an earlier series
    // has the same name, that one's place decides the pattern; an unnamed series is matched by its
    // address. If nothing matches, the pattern stays as it was.
    int index = -1;
    for (int k = 0; k < c->SeriesCount() && index < 0; ++k)
        if (Self->Name.isEmpty() ? c->Series(k) == Self : c->Series(k)->Name == Self->Name)
            index = k;
    if (index >= 0)
        FSeriesMonoPattern = ssDefaultMonoPattern(index);
}

void TssBarSeries::SetSeriesMonoPattern(TssMonoPatternType Value)
{
    SetSeriesPattern(Value, this);
}

// AddBar puts the value on X and the current count on Y, so the bars stack up the category axis in
// the order they are added. It bypasses TssBarSeries::Add, which is why the pattern is stored
// here.
int TssHorizBarSeries::Add(double AValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern)
{
    const int i = AddBar(AValue, ALabel, AColor);
    if (i >= 0)
        SetMonoPatterns(i, MonoPattern);
    return i;
}

void TssBarSeries::SetZeroVisible(bool Value)
{
    if (Value == FZeroVisible)
        return;
    FZeroVisible = Value;
    Repaint();
}

void TssBarSeries::SetParentChart(TChart* Value)
{
    // The base call comes first because the search for the series' place goes through
    // ParentChart(). Taking the series off its chart (null) keeps the last pattern.
    TBarSeries::SetParentChart(Value);
    // A pattern chosen by the form stays; a positional one follows the
    // new place.
    if (Value && FPatternByPosition)
        SetSeriesMonoPattern(TssMonoPatternType::mpTeePattern);
}

void TssBarSeries::SetColorEachPoint(bool Value)
{
    TBarSeries::SetColorEachPoint(Value);
    // The entries go back to mpTeePattern but the list keeps its length, so all points fall back
    // to the one series pattern.
    if (!Value)
        ResetPatterns();
}

void TssBarSeries::Clear()
{
    TBarSeries::Clear();
    // Without this, points added after a clear would inherit the patterns of the old points at the
    // same indices.
    ClearPatterns();
}

int TssBarSeries::Add(double AValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern)
{
    const int i = TBarSeries::Add(AValue, ALabel, AColor);
    // A negative index means that no point was added, so no pattern is stored either. The same
    // check guards the other adding methods.
    if (i >= 0)
        SetMonoPatterns(i, MonoPattern);
    return i;
}

int TssBarSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern)
{
    const int i = TBarSeries::AddXY(AXValue, AYValue, ALabel, AColor);
    if (i >= 0)
        SetMonoPatterns(i, MonoPattern);
    return i;
}

namespace {

// Fills a rectangle with a pattern bitmap scaled by 100 / compress and
// outlines it with the series' pen (none when that is clear); answers
// false when there is no bitmap.
bool ssqrchartPatternFill(QPainter& P, const QRect& R, TssMonoPatternType Pattern, int Compress, const TPen& Pen)
{
    const QPixmap pix = ssChartPatternBitmap(ssMonoPatternName(Pattern));
    if (pix.isNull())
        return false;
    QBrush b(pix);
    // A larger compress value gives a finer pattern. The default of 46 scales by about 2.17, so an
    // 8 pixel tile covers about 17 units.
    const double scale = 100.0 / std::max(1, Compress);
    b.setTransform(QTransform::fromScale(scale, scale));
    P.save();
    // The tiling starts at the rectangle's own corner, so equal legend boxes look the same
    // wherever they stand.
    P.setBrushOrigin(R.topLeft());
    P.fillRect(R, b);
    if (Pen.Style != TPenStyle::psClear) {
        P.setPen(ChartQPen(Pen));
        P.setBrush(Qt::NoBrush);
        // QPainter draws a rectangle's outline one pixel beyond its width and height, so it is
        // shrunk by one to keep a thin frame inside R.
        P.drawRect(R.adjusted(0, 0, -1, -1));
    }
    P.restore();
    return true;
}

// The fill of a patterned shape: the pattern bitmap scaled by
// 100 / compress, or without a bitmap the plain brush colour.
QBrush ssqrchartPatternBrush(TssMonoPatternType Pattern, int Compress, const QColor& Brush)
{
    // When a bitmap is found it makes up the whole fill, and the Brush colour has no part in it.
    const QPixmap pix = ssChartPatternBitmap(ssMonoPatternName(Pattern));
    if (pix.isNull())
        return QBrush(Brush);
    QBrush b(pix);
    const double scale = 100.0 / std::max(1, Compress);
    b.setTransform(QTransform::fromScale(scale, scale));
    return b;
}

} // namespace

void TssBarSeries::DrawBar(QPainter& P, int i, const QRect& R)
{
    // A gradient bar shows its colours even when printing with patterns.
    const bool patterned = UseMonoPattern && BarStyle != TBarStyle::bsRectGradient;
    // A 3D rectangle is drawn here even without patterns, because only this path asks DrawsTopFace
    // whether the top may show. Flat unpatterned bars and empty rectangles go to the base class.
    const bool cube3D = ParentChart() && ParentChart()->Depth3D() > 0 && BarStyle == TBarStyle::bsRectangle;
    if (R.width() <= 0 || R.height() <= 0 || (!patterned && !cube3D)) {
        TBarSeries::DrawBar(P, i, R);
        return;
    }
    const QColor colour = ColorToQColor(ValueColor(i));
    // With Dark3D the brush is white, so that the faces beside and on top
    // print grey under a monochrome pattern rather than a darkened colour.
    const QColor brush = patterned && Dark3D ? QColor(Qt::white) : colour;
    const QBrush face = patterned ? ssqrchartPatternBrush(PointPattern(i), FPatternCompress, brush) : QBrush(colour);
    DrawBarShape(P, i, R, face, brush, ChartQPen(BarPen), DrawsTopFace(i));
}

bool TssBarSeries::DrawsTopFace(int i) const
{
    (void)i;
    return true;
}

void TssBarSeries::DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R)
{
    // A negative ValueIndex is the legend entry of the series as a whole. When no bitmap is
    // available the fill answers false and the ordinary coloured box is drawn instead.
    const TssMonoPatternType pat = ValueIndex < 0 ? FSeriesMonoPattern : PointPattern(ValueIndex);
    if (UseMonoPattern && ssqrchartPatternFill(P, R, pat, FPatternCompress, BarPen))
        return;
    TBarSeries::DrawLegendShape(P, ValueIndex, R);
}

// Looks back for bars at category values exactly 1, 2, 3... below this one, then steps whole bar
// sizes from the first of that run. With X values 3, 4, 5, 7 the bar at 5 has a run of 2, while
// the bar at 7 has none and takes Default. If the bar at 3 is centred on 100 and Size is 10.4, the
// starts are 95, 105 and 115, each exactly one rounded size apart.
int TssBarSeries::BarStart(int i, double Size, int Default) const
{
    TChart* c = ParentChart();
    if (!c || BarWidthPercent != 100 || (MultiBar != TMultiBar::mbStacked && MultiBar != TMultiBar::mbStacked100))
        return Default;
    const bool horiz = HorizontalValues();
    auto catValue = [horiz](const TChartSeries* s, int j) { return horiz ? s->YValue(j) : s->XValue(j); };
    const double own = catValue(this, i);
    int run = 0;
    for (int j = i - 1; j >= 0; --j) {
        const int steps = i - j;
        bool found = false;
        for (int k = 0; k < c->SeriesCount() && !found; ++k) {
            auto* b = dynamic_cast<TBarSeries*>(c->Series(k));
            // Any bar series of the chart with a value other than 0 at that step keeps the run
            // going, so a zero in this series alone does not break the alignment.
            found = b && j < b->Count() && b->MandatoryValue(j) != 0 && catValue(b, j) == own - steps;
        }
        if (!found)
            break;
        run = steps;
    }
    if (run == 0)
        return Default;
    const TChartAxis* axis = horiz ? c->LeftAxis() : c->BottomAxis();
    const int size = static_cast<int>(std::lround(Size));
    // The earliest bar's own start, then one bar size per step; vertical
    // category axes count downwards unless inverted.
    const int first = static_cast<int>(std::lround(axis->CalcPosValue(catValue(this, i - run)) - Size / 2));
    const bool backwards = horiz ? !axis->Inverted : axis->Inverted;
    return backwards ? first - run * size : first + run * size;
}

void TssBarSeries::DrawBarMark(QPainter& P, int i, const QRect& Bar)
{
    if (Marks.ArrowVisible) {
        TBarSeries::DrawBarMark(P, i, Bar);
        return;
    }
    const QSize size = MarkSize(i);
    // A 3D rectangle reaches back by the depth: the middles are taken over
    // the bar with its depth allowed for.
    const int depth = ParentChart() && BarStyle == TBarStyle::bsRectangle ? ParentChart()->Depth3D() : 0;
    QRect box;
    if (HorizontalValues()) {
        // The bar runs from the origin to the value: the middle of its
        // length less the depth, less the text's width as the character
        // count times the font size.
        const int middle = Bar.left() + (Bar.width() - depth) / 2;
        // Five characters at font size 8 count as 40 wide, so the text starts 20 before the
        // middle. This is an estimate; the box itself uses the measured size.
        const int left = middle - static_cast<int>(MarkText(i).size()) * Marks.Font.Size() / 2;
        box = QRect(left, Bar.top() + Bar.height() / 2 - size.height() / 2, size.width(), size.height());
    } else {
        const int middle = Bar.top() + (Bar.height() + depth) / 2;
        // The font's Height is negative, so adding half of it moves the box up: a Height of -12
        // puts the top 6 above the middle.
        box = QRect(Bar.left() + (Bar.width() + depth) / 2 - size.width() / 2, middle + Marks.Font.Height() / 2,
                    size.width(), size.height());
    }
    DrawMarkBox(P, i, box);
}

// ---- TssBarExSeries ---------------------------------------------------------

void TssBarExSeries::DrawBarMark(QPainter& P, int i, const QRect& Bar)
{
    if (!Marks.ArrowVisible || HorizontalValues()) {
        TssBarSeries::DrawBarMark(P, i, Bar);
        return;
    }
    // Screen Y grows downwards, so a negative bar's arrow starts at the bottom edge and points
    // with +1, and any other starts at the top edge and points with -1.
    if (MandatoryValue(i) < 0)
        DrawMarkArrow(P, i, Bar.left() + Bar.width() / 2, Bar.top() + Bar.height(), 0, 1);
    else
        DrawMarkArrow(P, i, Bar.left() + Bar.width() / 2, Bar.top(), 0, -1);
}

// Series stack in chart order, so only the later ones can cover this part. With 5, -2 and 3 at one
// index, the first loses its top face to the third, while the second and third keep theirs. Zero
// counts as positive.
bool TssBarExSeries::DrawsTopFace(int i) const
{
    TChart* c = ParentChart();
    if (!c || MultiBar == TMultiBar::mbNone || MultiBar == TMultiBar::mbSide)
        return true;
    // Only the outermost part of the positive (or negative) stack: no
    // active bar series after this one adds to the same side.
    const bool positive = MandatoryValue(i) >= 0;
    bool after = false;
    for (int k = 0; k < c->SeriesCount(); ++k) {
        TChartSeries* s = c->Series(k);
        if (s == this) {
            after = true;
            continue;
        }
        if (!after || !s->Active || i >= s->Count() || s->IsNull(i) || !dynamic_cast<TBarSeries*>(s))
            continue;
        if ((s->MandatoryValue(i) >= 0) == positive)
            return false;
    }
    return true;
}

void TssBarExSeries::AdjustStackBases(int ValueIndex, double& PositiveBase, double& NegativeBase, double PositiveTotal,
                                      double NegativeTotal) const
{
    (void)ValueIndex;
    (void)PositiveBase;
    (void)NegativeBase;
    (void)PositiveTotal;
    (void)NegativeTotal;
}

// Sums the values of the active bar series before this one, separately by sign. With 5, -2 and 3
// at one index, the third part starts at 5 and the second at 0. The totals over all of them (8 and
// -2) are gathered only for AdjustStackBases, which an override can use to move the bases.
double TssBarExSeries::StackBase(int i) const
{
    TChart* c = ParentChart();
    if (!c || MultiBar == TMultiBar::mbNone || MultiBar == TMultiBar::mbSide)
        return TssBarSeries::StackBase(i);
    double pos = 0, neg = 0, posTotal = 0, negTotal = 0;
    bool before = true;
    for (int k = 0; k < c->SeriesCount(); ++k) {
        TChartSeries* s = c->Series(k);
        if (s == this)
            before = false;
        if (!s->Active || i >= s->Count() || !dynamic_cast<TBarSeries*>(s))
            continue;
        const double v = s->MandatoryValue(i);
        (v >= 0 ? posTotal : negTotal) += v;
        if (before)
            (v >= 0 ? pos : neg) += v;
    }
    AdjustStackBases(i, pos, neg, posTotal, negTotal);
    return MandatoryValue(i) >= 0 ? pos : neg;
}

void TssBarExSeries::CheckMinMax(double& MaxValue, double& MinValue) const
{
    if (MultiBar != TMultiBar::mbStacked && MultiBar != TMultiBar::mbStacked100)
        return;
    TChart* c = ParentChart();
    // Stays this low when no index has a value of 0 or more, and MaxValue is then left alone. The
    // negative side starts at 0 instead, so MinValue always comes down to at least 0 in the
    // stacked modes.
    double maxPos = -1e300;
    double minNeg = 0;
    for (int i = 0; i < Count(); ++i) {
        double pos = 0, neg = 0;
        bool anyPos = false;
        for (int k = 0; c && k < c->SeriesCount(); ++k) {
            TChartSeries* s = c->Series(k);
            if (i >= s->Count())
                continue;
            const double v = s->MandatoryValue(i);
            if (v >= 0) {
                pos += v;
                anyPos = true;
            } else {
                neg += v;
            }
        }
        // A series without a chart is measured by its own values alone.
        if (!c) {
            const double v = MandatoryValue(i);
            (v >= 0 ? pos : neg) += v;
            anyPos = v >= 0;
        }
        if (anyPos)
            maxPos = std::max(maxPos, pos);
        minNeg = std::min(minNeg, neg);
    }
    if (maxPos > MaxValue)
        MaxValue = maxPos;
    if (minNeg < MinValue)
        MinValue = minNeg;
}

// ---- TssLineSeries ----------------------------------------------------------

void TssLineSeries::SetZeroVisible(bool Value)
{
    if (Value == FZeroVisible)
        return;
    FZeroVisible = Value;
    Repaint();
}

void TssLineSeries::DrawPointer(QPainter& P, int i, int X, int Y)
{
    if (DropLine.Style != TPenStyle::psClear && ParentChart()) {
        P.setPen(ChartQPen(DropLine));
        P.setBrush(Qt::NoBrush);
        // Drawn before the base class draws the pointer, so the pointer covers the upper end of
        // the line.
        P.drawLine(X, Y, X, ParentChart()->LeftAxis()->CalcPosValue(0));
    }
    TLineSeries::DrawPointer(P, i, X, Y);
}

// ---- TssPieSeries -----------------------------------------------------------

void TssTitleInfo::Assign(const TssTitleInfo& Source)
{
    // The fields are written directly rather than through the setters, so the whole copy causes
    // one repaint instead of up to five. Owner and the transparency flag keep the target's values.
    FBackColor = Source.FBackColor;
    FFont = Source.FFont;
    FFrame = Source.FFrame;
    FText = Source.FText;
    FVisible = Source.FVisible;
    Changed();
}

void TssTitleInfo::Changed() const
{
    // A title without an owner is allowed and repaints nothing, for instance one filled in just to
    // be passed to SetInnerTitle.
    if (Owner)
        Owner->Repaint();
}

TssPieSeries::TssPieSeries()
{
    // Written to the field directly, so no repaint is asked for while the pie is still being
    // constructed.
    FInnerTitle.FFont.Color = clBlack;
}

void TssPieSeries::SetZeroVisible(bool Value)
{
    if (Value == FZeroVisible)
        return;
    FZeroVisible = Value;
    Repaint();
}

void TssPieSeries::SetHoleSize(int Value)
{
    // A size of 0 leaves a full pie, and DrawAllValues then draws no inner title either.
    FHoleSize = std::clamp(Value, 0, 100);
    Repaint();
}

void TssPieSeries::SetHoleColor(TColor Value)
{
    if (Value == FHoleColor)
        return;
    FHoleColor = Value;
    Repaint();
}

void TssPieSeries::SetInnerTitle(const TssTitleInfo& Value)
{
    // Assign repaints.
    FInnerTitle.Assign(Value);
}

void TssPieSeries::SetParentChart(TChart* Value)
{
    TPieSeries::SetParentChart(Value);
    if (Value && FPatternByPosition)
        SetSeriesMonoPattern(TssMonoPatternType::mpTeePattern);
}

void TssPieSeries::SetColorEachPoint(bool Value)
{
    TPieSeries::SetColorEachPoint(Value);
    if (!Value)
        ResetPatterns();
}

void TssPieSeries::Clear()
{
    TPieSeries::Clear();
    ClearPatterns();
}

int TssPieSeries::Add(double AValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern)
{
    const int i = TPieSeries::Add(AValue, ALabel, AColor);
    if (i >= 0)
        SetMonoPatterns(i, MonoPattern);
    return i;
}

int TssPieSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern)
{
    const int i = TPieSeries::AddXY(AXValue, AYValue, ALabel, AColor);
    if (i >= 0)
        SetMonoPatterns(i, MonoPattern);
    return i;
}

void TssPieSeries::DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R)
{
    const TssMonoPatternType pat = ValueIndex < 0 ? FSeriesMonoPattern : PointPattern(ValueIndex);
    if (UseMonoPattern && ssqrchartPatternFill(P, R, pat, FPatternCompress, PiePen))
        return;
    TPieSeries::DrawLegendShape(P, ValueIndex, R);
}

QStringList TssPieSeries::InnerTitleLines() const
{
    // Empty parts are kept, so a blank line between two separators still takes up its height in
    // the title box.
    return FInnerTitle.Text().split(ChartLineSeparator);
}

void TssPieSeries::DrawSlice(QPainter& P, int i, const QRect& Box, int StartAngle16, int SpanAngle16)
{
    if (!UseMonoPattern) {
        TPieSeries::DrawSlice(P, i, Box, StartAngle16, SpanAngle16);
        return;
    }
    // With Dark3D the brush under the pattern is silver.
    const QColor brush = Dark3D ? QColor(192, 192, 192) : ColorToQColor(ValueColor(i));
    P.setPen(ChartQPen(PiePen));
    P.setBrush(ssqrchartPatternBrush(PointPattern(i), FPatternCompress, brush));
    // Qt measures these angles in sixteenths of a degree: a quarter of the pie is a span of 1440.
    P.drawPie(Box, StartAngle16, SpanAngle16);
}

void TssPieSeries::DrawAllValues(QPainter& P)
{
    // Emptied first, so that InnerTitleRect does not report an old box when one of the early
    // returns below is taken.
    FTitleRect = QRect();
    TPieSeries::DrawAllValues(P);
    if (FHoleSize <= 0 || !ParentChart() || XRadius() <= 0)
        return;
    TChart* c = ParentChart();
    // The hole is an ellipse painted over the finished slices, not a gap in them, so it needs a
    // real colour: its own, else the chart's back colour, else the chart's colour.
    TColor hole = FHoleColor;
    if (hole == clTeeColor)
        hole = c->BackColor != clTeeColor ? c->BackColor : c->Color;
    // Whole-number percentage of each radius: 80 at a hole size of 50 gives 40.
    const int rx = XRadius() * FHoleSize / 100;
    const int ry = YRadius() * FHoleSize / 100;
    P.setPen(ChartQPen(PiePen));
    P.setBrush(ColorToQColor(hole));
    P.drawEllipse(Center(), rx, ry);
    if (!FInnerTitle.Visible() || FInnerTitle.Text().isEmpty())
        return;
    const QStringList lines = InnerTitleLines();
    const QFont f = FInnerTitle.Font().ToQFont();
    const QFontMetrics fm(f);
    int w = 0;
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    // One W is added to the widest line as a margin, half of it on each side since the text is
    // centred.
    w += fm.horizontalAdvance(QLatin1Char('W'));
    int h = static_cast<int>(lines.size()) * fm.height();
    // 0 stands for "no frame" and also skips the outline below, so a visible frame counts as at
    // least 1 wide. Two lines of height 15 in a frame of 2 make a box 34 high.
    const int fw = FInnerTitle.Frame().Style == TPenStyle::psClear ? 0 : std::max(1, FInnerTitle.Frame().Width);
    w += 2 * fw;
    h += 2 * fw;
    FTitleRect = QRect(Center().x() - w / 2, Center().y() - h / 2, w, h);
    if (!FInnerTitle.Transparent()) {
        const TColor back = FInnerTitle.BackColor() != clTeeColor ? FInnerTitle.BackColor() : hole;
        P.fillRect(FTitleRect, ColorToQColor(back));
    }
    if (fw > 0) {
        P.setPen(QPen(ColorToQColor(FInnerTitle.Frame().Color), fw));
        P.setBrush(Qt::NoBrush);
        P.drawRect(FTitleRect.adjusted(0, 0, -1, -1));
    }
    P.setFont(f);
    P.setPen(ColorToQColor(FInnerTitle.Font().Color));
    // Each line gets its own strip inside the frame. In that example the first starts 2 below the
    // top of the box and the second 17 below.
    for (int k = 0; k < lines.size(); ++k)
        P.drawText(QRect(FTitleRect.left(), FTitleRect.top() + fw + k * fm.height(), w, fm.height()), Qt::AlignCenter, lines[k]);
}

// ---- gallery ----------------------------------------------------------------

namespace {

std::vector<TssSeriesGalleryEntry>& ssqrchartGallery()
{
    // A static inside the function is created at first use, so registration works even when it is
    // called during the start-up of other static objects.
    static std::vector<TssSeriesGalleryEntry> g;
    return g;
}

// The entry holds a function instead of a series: every call of Create makes a new T that belongs
// to the caller.
template <class T>
TssSeriesGalleryEntry ssqrchartEntry(const char* caption, int samples)
{
    return {QStringLiteral("ssStandard"), QString::fromLatin1(caption), samples,
            [] { return std::unique_ptr<TChartSeries>(new T()); }};
}

} // namespace

void RegisterSeriesGallery()
{
    auto& g = ssqrchartGallery();
    // Makes a repeated call harmless, as a second run would otherwise list every entry twice. The
    // two ssPie entries are separate ones that differ in their sample count.
    if (!g.empty())
        return;
    g.push_back(ssqrchartEntry<TssLineSeries>("ssLine", 2));
    g.push_back(ssqrchartEntry<TssBarSeries>("ssBar", 2));
    g.push_back(ssqrchartEntry<TssHorizBarSeries>("ssHorizBar", 2));
    g.push_back(ssqrchartEntry<TssAreaSeries>("ssArea", 2));
    g.push_back(ssqrchartEntry<TssPointSeries>("ssPoint", 2));
    g.push_back(ssqrchartEntry<TssPieSeries>("ssPie", 1));
    g.push_back(ssqrchartEntry<TssFastLineSeries>("ssFast Line", 2));
    g.push_back(ssqrchartEntry<TssPieSeries>("ssPie", 2));
    g.push_back(ssqrchartEntry<TssBarExSeries>("ssBarEx", 2));
}

const std::vector<TssSeriesGalleryEntry>& SeriesGallery()
{
    return ssqrchartGallery();
}

// ---- TssChart ---------------------------------------------------------------

void TssChart::FitStackedAxis()
{
    TChartAxis* left = LeftAxis();
    double maxV = left->Maximum();
    // The lower bound deliberately starts at the maximum, so that CheckMinMax can only bring it
    // down. With a maximum of 50 and no negative stacks the axis runs from 0; with a lowest stack
    // of -20 it starts there.
    double minV = left->Maximum();
    bool any = false;
    for (int k = 0; k < SeriesCount(); ++k) {
        auto* s = dynamic_cast<TssBarExSeries*>(Series(k));
        if (!s || !s->Active || (s->MultiBar != TMultiBar::mbStacked && s->MultiBar != TMultiBar::mbStacked100))
            continue;
        s->CheckMinMax(maxV, minV);
        any = true;
    }
    // Without such a series the axis keeps its own range (both bounds at
    // the maximum would leave it empty).
    if (any)
        left->SetMinMax(minV, maxV);
}

// RestoreScale pairs the noted sizes with these fonts by position, so the order must be the same
// on every call. The inner title's font is taken as the bare field, so changing it asks for no
// repaint.
std::vector<TFont*> TssChart::ScaledFonts()
{
    std::vector<TFont*> fonts{&Title.Font, &Legend.Font, &LeftAxis()->LabelsFont, &BottomAxis()->LabelsFont};
    for (int k = 0; k < SeriesCount(); ++k) {
        TChartSeries* s = Series(k);
        fonts.push_back(&s->Marks.Font);
        if (auto* pie = dynamic_cast<TssPieSeries*>(s))
            fonts.push_back(&pie->InnerTitle()->FFont);
    }
    return fonts;
}

TPieSeries* TssChart::FirstPie() const
{
    for (int k = 0; k < SeriesCount(); ++k)
        if (auto* pie = dynamic_cast<TPieSeries*>(Series(k)))
            return pie;
    return nullptr;
}

void TssChart::ChangeScale(int M, int D, int ScreenPixelsPerInch)
{
    if (D == 0 || M == D)
        return;
    const std::vector<TFont*> fonts = ScaledFonts();
    TPieSeries* pie = FirstPie();
    // Only the first scaling notes the sizes. Later ones multiply the already scaled values, but
    // RestoreScale still goes back to the designed ones.
    if (!FScaleMemo.Noted) {
        FScaleMemo.Noted = true;
        FScaleMemo.Sizes.clear();
        for (const TFont* f : fonts)
            FScaleMemo.Sizes.push_back(f->Size());
        FScaleMemo.XRadius = pie ? pie->CustomXRadius : 0;
        FScaleMemo.YRadius = pie ? pie->CustomYRadius : 0;
    }
    auto mulDiv = [M, D](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * M / D)); };
    const bool lessOne = M == 1024 && ScreenPixelsPerInch > 96;
    // With M 1024, D 800 and a screen above 96 pixels per inch, size 10 becomes 12.8, rounds to 13
    // and ends at 12. The lower limit keeps small fonts from reaching 0.
    for (TFont* f : fonts)
        f->SetSize(std::max(1, mulDiv(f->Size()) - (lessOne ? 1 : 0)));
    if (pie) {
        pie->CustomXRadius = mulDiv(pie->CustomXRadius);
        pie->CustomYRadius = mulDiv(pie->CustomYRadius);
    }
}

void TssChart::RestoreScale()
{
    if (!FScaleMemo.Noted)
        return;
    // Cleared so that the next ChangeScale notes the sizes afresh.
    FScaleMemo.Noted = false;
    const std::vector<TFont*> fonts = ScaledFonts();
    // Series added since the scaling were never scaled: only the same
    // fonts take their noted sizes.
    if (fonts.size() == FScaleMemo.Sizes.size())
        for (std::size_t i = 0; i < fonts.size(); ++i)
            fonts[i]->SetSize(FScaleMemo.Sizes[i]);
    if (TPieSeries* pie = FirstPie()) {
        pie->CustomXRadius = FScaleMemo.XRadius;
        pie->CustomYRadius = FScaleMemo.YRadius;
    }
}

void TssChart::InternalDraw(QPainter& P, const QRect& R)
{
    // Must come before the base class draws, because the bars are placed by the axis range that is
    // set here.
    FitStackedAxis();
    TChart::InternalDraw(P, R);
}

// ---- TssQRChart -------------------------------------------------------------

TssQRChart::TssQRChart(TComponent* AOwner) : TssQRPrintable(AOwner), FChart(std::make_unique<TssChart>()) {}

TssQRChart::~TssQRChart() = default;

void TssQRChart::Print(double OfsX, double OfsY)
{
    TssQuickRep* r = ParentReport();
    TssQRPrinter* prn = ssQRActivePrinter(this);
    TCanvas* C = PrintCanvas();
    // In a report only the final pass draws; a chart without a parent report is not held back by
    // that. Leaving here also skips the base class's Print.
    if (!prn || !C || !C->Painter() || (r && !r->FinalPass()) || !IsPrintable())
        return;
    const TRect box = PrintRect(OfsX, OfsY);
    // The chart lays itself out at 96 pixels per inch in the printable's
    // size, so fonts and line widths keep their screen proportions on any
    // device.
    const double w96 = Size()->NativeValue(3) * 96.0 / 254.0;
    const double h96 = Size()->NativeValue(0) * 96.0 / 254.0;
    if (box.Width() > 0 && box.Height() > 0 && w96 >= 1 && h96 >= 1) {
        QPainter* p = C->Painter();
        p->save();
        p->translate(box.Left, box.Top);
        // The scale divides by the same rounded size as the rectangle passed to Draw, so the chart
        // fills the print box exactly. A box 3000 wide over 480 layout pixels scales by 6.25.
        p->scale(box.Width() / std::round(w96), box.Height() / std::round(h96));
        FChart->Draw(*p, QRect(0, 0, static_cast<int>(std::round(w96)), static_cast<int>(std::round(h96))));
        p->restore();
    }
    // Runs after the painter is restored, in page coordinates again, and also when the box was too
    // small for a chart to be drawn.
    TssQRPrintable::Print(OfsX, OfsY);
}
