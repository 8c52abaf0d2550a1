#pragma once
// The in-house chart and series classes of the management-analysis graphs,
// and the printable that prints such a chart on a report page.
//
// The series add to the chart layer's series: suppression of zero values
// (ZeroVisible), drop lines, monochrome fill patterns per series or point,
// and a bar series that stacks positive and negative values apart.
// TssChart fits its left axis to the stacks of those bar series.
#include "platform/chart/Chart.h"
#include "report/ssquickrpt.h"

#include <QPixmap>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

enum class TssMonoPatternType {
    mpTeePattern,
    mpNone,
    mpDot1,
    mpDot2,
    mpDot3,
    mpDot4,
    mpLine1,
    mpLine2,
    mpLine3,
    mpCross1,
    mpCross2,
    mpCross3,
    mpSolid
};

// The bitmap name of a pattern in the maker's resource library.
QString ssMonoPatternName(TssMonoPatternType Value);
// The default pattern of a point or series index: index + 1 up to 11
// (mpNone .. mpSolid), beyond that index mod 11.
TssMonoPatternType ssDefaultMonoPattern(int Index);
// The named pattern bitmap: from the maker's resource library
// (LoadResourceBitmap), else the program's own drawing of the 13 pattern
// names; a null pixmap for any other name (the fill then goes without it).
QPixmap ssChartPatternBitmap(const QString& Name);

// Monochrome patterns shared by the bar series: the series pattern, the
// per-point entries, PatternCompress and the pattern-fill switch.
class TssPatternSupport {
public:
    // Fill with pattern bitmaps instead of colours.
    bool UseMonoPattern = false;
    TssMonoPatternType SeriesMonoPattern() const { return FSeriesMonoPattern; }
    int PatternCompress() const { return FPatternCompress; }
    // Values not greater than 0 are ignored.
    void SetPatternCompress(int Value)
    {
        if (Value > 0)
            FPatternCompress = Value;
    }
    TssMonoPatternType GetMonoPatterns(int Index) const;
    // Grows the list with empty entries up to the index.
    void SetMonoPatterns(int Index, TssMonoPatternType Value);
    int MonoPatternCount() const { return static_cast<int>(FPatterns.size()); }

protected:
    // The pattern a point fills with (own entry, else the index default
    // with ColorEachPoint, else the series pattern).
    TssMonoPatternType PointPattern(int Index, bool ColorEachPoint) const;
    void ClearPatterns() { FPatterns.clear(); }
    // The series pattern of Self: Value, or with mpTeePattern the default
    // pattern of Self's place in its chart (the series of the chart with
    // Self's name, Self itself when it has none).
    void SetSeriesPattern(TssMonoPatternType Value, const TChartSeries* Self);
    void ResetPatterns()
    {
        for (auto& p : FPatterns)
            p = TssMonoPatternType::mpTeePattern;
    }
    TssMonoPatternType FSeriesMonoPattern = TssMonoPatternType::mpNone;
    // Set until a pattern other than mpTeePattern is chosen: the series
    // pattern then follows the series' place in its chart.
    bool FPatternByPosition = true;
    int FPatternCompress = 46;
    std::vector<TssMonoPatternType> FPatterns;
};

class TssBarSeries : public TBarSeries, public TssPatternSupport {
public:
    TssBarSeries() = default;
    // Points with a value of 0 draw neither bar nor mark when cleared.
    bool ZeroVisible() const { return FZeroVisible; }
    void SetZeroVisible(bool Value);
    // mpTeePattern takes the default pattern of the series' place in its
    // chart (again whenever the series is put on a chart).
    void SetSeriesMonoPattern(TssMonoPatternType Value);
    void SetParentChart(TChart* Value) override;
    void SetColorEachPoint(bool Value) override;
    void Clear() override;
    // AValue: the value, ALabel: the category label, AColor: the point's
    // colour, MonoPattern: the point's own pattern.
    virtual int Add(double AValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern);
    int AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern);
    using TBarSeries::Add;
    using TBarSeries::AddXY;
    // The pattern a point of this series fills with.
    TssMonoPatternType PointPattern(int Index) const { return TssPatternSupport::PointPattern(Index, ColorEachPoint()); }
    void DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R) override;

protected:
    bool DrawValueAllowed(int i) const override { return FZeroVisible || MandatoryValue(i) != 0; }
    // With patterns every style but the gradient is filled by the point's
    // pattern bitmap.
    void DrawBar(QPainter& P, int i, const QRect& R) override;
    // Whether a 3D bar of the point shows its top face.
    virtual bool DrawsTopFace(int i) const;
    // Edge to edge: at 100 % width in stacked modes a bar continues the run
    // of bars of the consecutive X values before it, so rounding leaves no
    // gaps between them.
    int BarStart(int i, double Size, int Default) const override;
    // Without mark arrows the mark sits on the middle of the bar: across
    // the bar's middle, and along the value axis half way between the
    // value and the origin, moved by half the mark font's (negative)
    // Height; a horizontal bar's mark starts half its text's width (the
    // character count times the font size) before the middle. A 3D
    // rectangle's middles allow for its depth: across, the front and the
    // depth together; along, the span lengthened by the depth (a vertical
    // bar) or shortened by it (a horizontal one). With arrows the mark
    // stands at the bar's end.
    void DrawBarMark(QPainter& P, int i, const QRect& Bar) override;

private:
    bool FZeroVisible = true;
};

class TssHorizBarSeries : public TssBarSeries {
public:
    bool HorizontalValues() const override { return true; }
    double MandatoryValue(int i) const override { return XValue(i); }
    int AddBar(double AValue, const QString& ALabel = QString(), TColor AColor = clTeeColor)
    {
        return TChartSeries::AddXY(AValue, Count(), ALabel, AColor);
    }
    // The value goes on the value axis (X), the point's place on the
    // category axis.
    int Add(double AValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern) override;
    using TssBarSeries::Add;
};

// Bars that stack their positive and negative values apart.
class TssBarExSeries : public TssBarSeries {
public:
    // Widens MaxValue/MinValue to the greatest positive and smallest
    // negative stack over this series' point indices (stacked modes only).
    virtual void CheckMinMax(double& MaxValue, double& MinValue) const;
    // Hook for charts that group their points; leaves the bases unchanged.
    virtual void AdjustStackBases(int ValueIndex, double& PositiveBase, double& NegativeBase, double PositiveTotal,
                                  double NegativeTotal) const;

protected:
    double StackBase(int i) const override;
    // In a stack a 3D part shows its top face only when it is the topmost
    // positive (or lowest negative) part.
    bool DrawsTopFace(int i) const override;
    // The mark of a stacked part: on its middle without arrows; with
    // arrows the arrow starts at the value's end and points away from the
    // part's base (down for a negative value).
    void DrawBarMark(QPainter& P, int i, const QRect& Bar) override;
};

class TssLineSeries : public TLineSeries {
public:
    bool ZeroVisible() const { return FZeroVisible; }
    void SetZeroVisible(bool Value);
    // A visible pen draws a line from each point down to the origin.
    TPen DropLine{clBlack, 1, TPenStyle::psClear};

protected:
    bool DrawValueAllowed(int i) const override { return FZeroVisible || YValue(i) != 0; }
    void DrawPointer(QPainter& P, int i, int X, int Y) override;

private:
    bool FZeroVisible = true;
};

// Registered classes that add nothing to their parents.
class TssAreaSeries : public TAreaSeries {};
class TssPointSeries : public TPointSeries {};
class TssFastLineSeries : public TFastLineSeries {};

// One entry of the series gallery: the page, the caption, how many sample
// series the gallery shows and the series it creates.
struct TssSeriesGalleryEntry {
    QString Page;
    QString Caption;
    int SampleSeries = 2;
    std::function<std::unique_ptr<TChartSeries>()> Create;
};
// Registers the in-house series on the gallery page "ssStandard" (run at
// program start-up; a second run changes nothing).
void RegisterSeriesGallery();
const std::vector<TssSeriesGalleryEntry>& SeriesGallery();

class TssPieSeries;

// The inner title of a ring pie. Every change repaints the owner's chart.
class TssTitleInfo {
public:
    explicit TssTitleInfo(TssPieSeries* AOwner = nullptr) : Owner(AOwner) {}
    TssTitleInfo(const TssTitleInfo&) = delete;
    TssTitleInfo& operator=(const TssTitleInfo&) = delete;
    TssPieSeries* Owner;
    // clTeeColor: the hole colour, then the chart's colours.
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value) { Change(FBackColor, Value); }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value) { Change(FFont, Value); }
    const TPen& Frame() const { return FFrame; }
    void SetFrame(const TPen& Value) { Change(FFrame, Value); }
    // Lines separated by the chart's line separator (a carriage return).
    const QString& Text() const { return FText; }
    void SetText(const QString& Value) { Change(FText, Value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { Change(FTransparent, Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { Change(FVisible, Value); }
    // Copies background colour, font, frame, text and visibility.
    void Assign(const TssTitleInfo& Source);

private:
    // The chart's form scaling sets the font in place (the form repaints);
    // the pie sets its default colour before it is shown.
    friend class TssChart;
    friend class TssPieSeries;
    template <typename T>
    void Change(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    void Changed() const;
    TColor FBackColor = clTeeColor;
    TFont FFont;
    TPen FFrame{clBlack, 1, TPenStyle::psClear};
    QString FText;
    bool FTransparent = false;
    bool FVisible = true;
};

class TssPieSeries : public TPieSeries, public TssPatternSupport {
public:
    TssPieSeries();
    bool ZeroVisible() const { return FZeroVisible; }
    void SetZeroVisible(bool Value);
    int HoleSize() const { return FHoleSize; }
    // Clamped to 0..100 (percent of the radii).
    void SetHoleSize(int Value);
    // clTeeColor: the chart's back colour, else the chart's colour.
    TColor HoleColor() const { return FHoleColor; }
    void SetHoleColor(TColor Value);
    TssTitleInfo* InnerTitle() { return &FInnerTitle; }
    void SetInnerTitle(const TssTitleInfo& Value);
    // Whether the inner title belongs to the stored properties.
    bool InnerTitleStored() const { return FHoleSize > 0; }
    void SetColorEachPoint(bool Value) override;
    // As the bar series: mpTeePattern takes the default pattern of the
    // pie's place in its chart, again whenever it is put on a chart.
    void SetSeriesMonoPattern(TssMonoPatternType Value) { SetSeriesPattern(Value, this); }
    void SetParentChart(TChart* Value) override;
    void Clear() override;
    int Add(double AValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern);
    int AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor, TssMonoPatternType MonoPattern);
    using TPieSeries::Add;
    using TPieSeries::AddXY;
    TssMonoPatternType PointPattern(int Index) const { return TssPatternSupport::PointPattern(Index, ColorEachPoint()); }
    void DrawAllValues(QPainter& P) override;
    // With patterns the legend shows each slice's pattern (the series
    // pattern for the series' own entry), as the slices are filled.
    void DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R) override;
    // The box of the inner title's lines at the last draw (empty when
    // none was drawn) and the lines written.
    QRect InnerTitleRect() const { return FTitleRect; }
    QStringList InnerTitleLines() const;

protected:
    bool DrawValueAllowed(int i) const override { return FZeroVisible || YValue(i) != 0; }
    void DrawSlice(QPainter& P, int i, const QRect& Box, int StartAngle16, int SpanAngle16) override;
    // Marks without arrows sit on the middle of a ring; with arrows they
    // stand outside the pie as on a full one.
    double MarkRadiusFactor() const override
    {
        return FHoleSize > 0 && !Marks.ArrowVisible ? (1.0 + FHoleSize / 100.0) / 2.0 : TPieSeries::MarkRadiusFactor();
    }

private:
    bool FZeroVisible = true;
    int FHoleSize = 0;
    TColor FHoleColor = clTeeColor;
    TssTitleInfo FInnerTitle{this};
    QRect FTitleRect;
};

class TssChart : public TChart {
protected:
    // Fits the left axis to the stacks of the active positive/negative bar
    // series, then draws as the chart layer does.
    void InternalDraw(QPainter& P, const QRect& R) override;

public:
    // Applies the left-axis fit alone (what a draw does first).
    void FitStackedAxis();
    // Form scaling by M/D: every font of the chart (title, legend, axis
    // labels, marks, inner titles) takes MulDiv(size, M, D), one point less
    // when M is 1024 on a screen above 96 pixels per inch; the custom radii
    // of the first pie are scaled too. ScreenPixelsPerInch: the screen's
    // resolution. The first scaling notes the designed sizes.
    void ChangeScale(int M, int D, int ScreenPixelsPerInch = kScreenPixelsPerInch);
    // The sizes noted before the first scaling return (the form back at its
    // design width); nothing when the chart was not scaled.
    void RestoreScale();

private:
    // The fonts that the scaling changes, in a fixed order.
    std::vector<TFont*> ScaledFonts();
    TPieSeries* FirstPie() const;
    struct TScaleMemo {
        bool Noted = false;
        std::vector<int> Sizes;
        int XRadius = 0;
        int YRadius = 0;
    } FScaleMemo;
};

// A chart printed on a report page: the chart is laid out at screen
// resolution in the printable's size and scaled onto the page canvas.
class TssQRChart : public TssQRPrintable {
public:
    explicit TssQRChart(TComponent* AOwner = nullptr);
    ~TssQRChart() override;
    TssChart* Chart() const { return FChart.get(); }
    void Print(double OfsX, double OfsY) override;

private:
    std::unique_ptr<TssChart> FChart;
};
