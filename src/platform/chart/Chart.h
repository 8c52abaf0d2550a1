#pragma once
// The chart layer: a chart with a title, a legend, a left (value) and a
// bottom (category) axis and bar, horizontal-bar and line series, painted
// with QPainter into any rectangle, so that the same chart shows in a window
// (TChartView) and prints on a report page.
//
// The series keep their points (X, Y, label, colour); the chart computes
// the axis ranges when it draws, then each series draws its points through
// virtual steps that the in-house series classes override (zero points,
// stacking bases, the bar shape).
#include "platform/vcl/Graphics.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

class QPainter;
class TChart;
class TChartView;

// The colour value that stands for "the chart's default colour".
constexpr TColor clTeeColor = static_cast<TColor>(0xFF000000u);

enum class TMultiBar { mbNone, mbSide, mbStacked, mbStacked100 };

// The shape of a bar. In 2D the cylinder is a plain rectangle; the
// gradient fills from white (at the top) to the bar colour.
enum class TBarStyle { bsRectangle, bsPyramid, bsInvPyramid, bsCylinder, bsEllipse, bsArrow, bsRectGradient };

// A colour darkened by HowMuch on each of its components (none below 0).
QColor ChartApplyDark(const QColor& Color, int HowMuch);

class TChartAxis {
public:
    explicit TChartAxis(bool AHorizontal) : FHorizontal(AHorizontal) {}
    bool Horizontal() const { return FHorizontal; }
    // With Automatic the chart fits the range to the series on each draw
    // and leaves the computed bounds in Minimum/Maximum.
    bool Automatic = true;
    bool Inverted = false;
    bool Visible = true;
    bool Grid = true;
    TFont LabelsFont;
    QString Title;
    double Minimum() const { return FMinimum; }
    double Maximum() const { return FMaximum; }
    // Fixes the range (turns Automatic off); bounds are swapped when given
    // the wrong way round.
    void SetMinMax(double AMin, double AMax);
    // The increment between labels, 0 = chosen from the space available.
    double Increment = 0;
    // Where the axis starts and ends along the plot rectangle, in percent
    // of its length (fractions allowed, so that a caller can line points
    // up with pixels outside the chart); 0 and 100 span the whole plot.
    double StartPosition = 0;
    double EndPosition = 100;
    // Category labels are the point texts of every series alone: a point
    // without a text has no label (no number stands in for it).
    bool LabelsText = false;

    // Pixel position of a value (valid after the chart laid itself out).
    int CalcPosValue(double Value) const;
    int IStartPos() const { return FStart; }
    int IEndPos() const { return FEnd; }
    // The label step used at the last draw.
    double LabelStep() const { return FStep; }

private:
    friend class TChart;
    bool FHorizontal;
    double FMinimum = 0;
    double FMaximum = 0;
    int FStart = 0;
    int FEnd = 0;
    double FStep = 1;
};

struct TChartMarks {
    bool Visible = false;
    TFont Font;
    TColor BackColor = RGB(255, 255, 225);
    // The arrow from the point to its mark, ArrowLength pixels long; the
    // mark stands that far from its point whether the arrow shows or not.
    bool ArrowVisible = true;
    int ArrowLength = 4;
};

// One series: points and the virtual drawing steps.
class TChartSeries {
public:
    TChartSeries();
    virtual ~TChartSeries();
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    QString Name;
    QString Title;
    bool Active = true;
    TChartMarks Marks;
    // clTeeColor: the chart's default colour of the series' position.
    TColor SeriesColor = clTeeColor;
    bool ColorEachPoint() const { return FColorEachPoint; }
    virtual void SetColorEachPoint(bool Value) { FColorEachPoint = Value; }

    TChart* ParentChart() const { return FParent; }
    // Adds the series to a chart (nullptr takes it off); the chart does not
    // own the series.
    virtual void SetParentChart(TChart* Value);
    // Asks the windows showing the series' chart to paint it again (a
    // property that changes the look calls it).
    void Repaint() const;

    // Adds a point; X is its index unless given. Answers the point index.
    int Add(double AValue, const QString& ALabel = QString(), TColor AColor = clTeeColor);
    int AddXY(double AXValue, double AYValue, const QString& ALabel = QString(), TColor AColor = clTeeColor);
    // A point without a value: it keeps its place and its label but draws
    // nothing and takes no part in the value range.
    int AddNull(const QString& ALabel = QString());
    int AddNullXY(double AXValue, const QString& ALabel = QString());
    bool IsNull(int i) const { return FNull.at(static_cast<std::size_t>(i)); }
    virtual void Clear();
    int Count() const { return static_cast<int>(FY.size()); }
    double XValue(int i) const { return FX.at(static_cast<std::size_t>(i)); }
    double YValue(int i) const { return FY.at(static_cast<std::size_t>(i)); }
    // The value shown by the series' value axis (Y; X for horizontal bars).
    virtual double MandatoryValue(int i) const { return YValue(i); }
    QString Label(int i) const { return FLabels.at(static_cast<std::size_t>(i)); }
    // The colour a point draws with.
    TColor ValueColor(int i) const;
    // The series colour after the default is resolved.
    TColor ResolvedSeriesColor() const;

    // Pixel position of a point's X and Y value (after a draw).
    int CalcXPos(int i) const;
    int CalcYPos(int i) const;
    virtual bool HorizontalValues() const { return false; }
    // Whether the series draws over the axes (a pie does not).
    virtual bool UsesAxes() const { return true; }

    // Range the series needs on its category and value axes.
    virtual void CalcRange(double& XMin, double& XMax, double& VMin, double& VMax) const;
    // Draws the whole series on the chart's plot rectangle.
    virtual void DrawAllValues(QPainter& P) = 0;
    // The little shape beside the series' title (index -1) or a point's
    // label in the legend.
    virtual void DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R);
    // Text of a point's mark.
    virtual QString MarkText(int i) const;
    // The box of a point's mark at the last draw (empty when not drawn).
    QRect MarkBounds(int i) const;

protected:
    // The mark of a point at (X, Y): above it for vertical values, to the
    // right for horizontal ones, at the arrow's length.
    void DrawMark(QPainter& P, int i, int X, int Y);
    // The same with the arrow pointing from (X, Y) along (Dx, Dy): (0, -1)
    // up, (0, 1) down, (1, 0) right.
    void DrawMarkArrow(QPainter& P, int i, int X, int Y, int Dx, int Dy);
    // The size of a point's mark box.
    QSize MarkSize(int i) const;
    // Draws a point's mark in Box and keeps the box (MarkBounds).
    void DrawMarkBox(QPainter& P, int i, const QRect& Box);
    // Emptied by the chart before each draw of the series.
    std::vector<QRect> FMarkBounds;
    friend class TChart;
    std::vector<double> FX;
    std::vector<double> FY;
    QStringList FLabels;
    std::vector<TColor> FColors;
    std::vector<bool> FNull;
    TChart* FParent = nullptr;
    bool FColorEachPoint = false;
};

// Vertical bars over the bottom axis.
class TBarSeries : public TChartSeries {
public:
    TMultiBar MultiBar = TMultiBar::mbSide;
    int BarWidthPercent = 70;
    // Shifts every bar across its category by this percent of its own
    // width (negative: towards the axis start), so that side-by-side bars
    // can stand apart instead of touching.
    int OffsetPercent = 0;
    TPen BarPen;
    TBarStyle BarStyle = TBarStyle::bsRectangle;
    // In 3D the faces beside and on top of the front are darkened.
    bool Dark3D = true;
    // Bars grow from the origin (0 unless changed).
    double Origin = 0;

    void CalcRange(double& XMin, double& XMax, double& VMin, double& VMax) const override;
    void DrawAllValues(QPainter& P) override;
    // The rectangle of the last draw of a point (empty when not drawn).
    QRect BarBounds(int i) const;

protected:
    // Whether a point draws at all (bar and mark).
    virtual bool DrawValueAllowed(int i) const { (void)i; return true; }
    // The value a stacked bar starts at: the sum of the same point of the
    // bar series before this one.
    virtual double StackBase(int i) const;
    // The pixel where a bar starts across its category axis; Size is the
    // bar's pixel size, Default the start from its own X position.
    virtual int BarStart(int i, double Size, int Default) const { (void)i; (void)Size; return Default; }
    // Draws one bar in its rectangle (pixels; may be zero wide or high).
    virtual void DrawBar(QPainter& P, int i, const QRect& R);
    // Draws a bar's shape by its style: the front (in 2D the whole shape)
    // with Face, the other faces of a 3D shape in FaceColor, darkened by
    // 128 with Dark3D; outlined with Pen. TopFace: whether a 3D cube shows
    // the face on its top (of a horizontal bar: at its value's end).
    void DrawBarShape(QPainter& P, int i, const QRect& R, const QBrush& Face, const QColor& FaceColor, const QPen& Pen,
                      bool TopFace = true) const;
    // The gradient of the gradient style over a bar: white at the top to
    // the bar colour at the bottom.
    static QBrush GradientBrush(const QRect& R, const QColor& Color);
    // Draws the mark of a drawn bar, Bar being its rectangle: at the bar's
    // end (the top of a vertical bar, the bottom of a negative one, the
    // right end of a horizontal one).
    virtual void DrawBarMark(QPainter& P, int i, const QRect& Bar);
    // Position of this series among the chart's side-by-side bar series.
    void SideSlot(int& Index, int& Count) const;
    std::vector<QRect> FBounds;
};

// Horizontal bars over the left axis: X holds the value, Y the category.
class THorizBarSeries : public TBarSeries {
public:
    bool HorizontalValues() const override { return true; }
    double MandatoryValue(int i) const override { return XValue(i); }
    // Adds a bar of length AValue at the next category.
    int AddBar(double AValue, const QString& ALabel = QString(), TColor AColor = clTeeColor);
};

class TLineSeries : public TChartSeries {
public:
    TPen LinePen;
    bool PointerVisible = true;
    int PointerSize = 4;
    void DrawAllValues(QPainter& P) override;
    void DrawLegendShape(QPainter& P, int ValueIndex, const QRect& R) override;

protected:
    virtual bool DrawValueAllowed(int i) const { (void)i; return true; }
    // Called for each drawn point before its pointer.
    virtual void DrawPointer(QPainter& P, int i, int X, int Y);
};

// A line with the area down to the origin filled in the series colour.
class TAreaSeries : public TLineSeries {
public:
    TAreaSeries() { PointerVisible = false; }
    void DrawAllValues(QPainter& P) override;
};

// Pointers without lines.
class TPointSeries : public TLineSeries {
public:
    TPointSeries() { LinePen.Style = TPenStyle::psClear; }
};

// A plain line without pointers.
class TFastLineSeries : public TLineSeries {
public:
    TFastLineSeries() { PointerVisible = false; }
};

// A pie over the whole plot area, one slice per point, counter-clockwise
// from three o'clock.
class TPieSeries : public TChartSeries {
public:
    TPieSeries() { FColorEachPoint = true; }
    bool UsesAxes() const override { return false; }
    // Darkens the 3D faces of the slices.
    bool Dark3D = true;
    // The outline of the slices.
    TPen PiePen;
    // Radii in pixels; 0 = fitted to the plot area.
    int CustomXRadius = 0;
    int CustomYRadius = 0;
    void CalcRange(double&, double&, double&, double&) const override {}
    void DrawAllValues(QPainter& P) override;
    QPoint Center() const { return FCenter; }
    int XRadius() const { return FXRadius; }
    int YRadius() const { return FYRadius; }
    // Angle in degrees (counter-clockwise from three o'clock) of the middle
    // of a slice at the last draw.
    double MidAngle(int i) const;

protected:
    virtual bool DrawValueAllowed(int i) const { (void)i; return true; }
    virtual void DrawSlice(QPainter& P, int i, const QRect& Box, int StartAngle16, int SpanAngle16);
    // The radius (fraction of the radii) on which marks sit.
    virtual double MarkRadiusFactor() const { return 1.15; }
    QPoint FCenter;
    int FXRadius = 0;
    int FYRadius = 0;
    std::vector<double> FMid;
};

// The character that separates lines of chart texts.
constexpr QChar ChartLineSeparator = QChar(13);

struct TChartTitle {
    QStringList Text;
    TFont Font;
    bool Visible = true;
};

struct TChartLegend {
    bool Visible = true;
    TFont Font;
};

class TChart {
public:
    TChart();
    virtual ~TChart();
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    TChartTitle Title;
    TChartLegend Legend;
    TColor Color = clWhite;
    TColor BackColor = clTeeColor;
    // Draws the bars as solids seen from the front, above and right; the
    // depth is Chart3DPercent % of half the plot's smaller side.
    bool View3D = false;
    int Chart3DPercent = 15;
    // The depth of 3D shapes in pixels at the last draw (0 in 2D).
    int Depth3D() const { return FDepth3D; }
    // Space kept free between the chart's edge and its plot rectangle (the
    // axis labels included), in percent of the chart's height (top,
    // bottom) or width (left, right); a negative margin leaves the side to
    // the chart's own layout.
    double MarginLeft = -1;
    double MarginTop = -1;
    double MarginRight = -1;
    double MarginBottom = -1;
    // Points are cut off at the plot rectangle (by default marks may stand
    // a little outside it).
    bool ClipToPlot = false;
    TChartAxis* LeftAxis() { return &FLeft; }
    TChartAxis* BottomAxis() { return &FBottom; }
    const TChartAxis* LeftAxis() const { return &FLeft; }
    const TChartAxis* BottomAxis() const { return &FBottom; }

    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    TChartSeries* Series(int i) const { return FSeries.at(static_cast<std::size_t>(i)); }
    int SeriesIndex(const TChartSeries* s) const;
    void AddSeries(TChartSeries* s) { s->SetParentChart(this); }
    void RemoveSeries(TChartSeries* s) { s->SetParentChart(nullptr); }
    // The default colour of the series at a position of the series list.
    static TColor DefaultSeriesColor(int Index);

    // Paints the chart into the rectangle of the painter.
    void Draw(QPainter& P, const QRect& R);
    // Asks every window showing the chart to paint it again.
    void Repaint() const;
    QImage ToImage(int W, int H);
    // The plot rectangle of the last draw.
    QRect ChartRect() const { return FChartRect; }
    // The labels of the value axis as the last draw printed them: each
    // text with the box its characters cover.
    struct TAxisLabel {
        QString Text;
        QRect Box;
    };
    const std::vector<TAxisLabel>& ValueAxisLabels() const { return FValueLabels; }
    // The labels of a category axis: value and text (First: the series the
    // labels come from unless the axis takes every series' texts).
    std::vector<std::pair<double, QString>> CategoryLabels(const TChartAxis& Axis, const TChartSeries* First) const;

protected:
    // The drawing proper; descendants adjust axes before calling it.
    virtual void InternalDraw(QPainter& P, const QRect& R);

private:
    friend class TChartSeries;
    friend class TChartView;
    void CalcAxisRanges();
    void DrawAxes(QPainter& P);
    void DrawLegend(QPainter& P, const QRect& R);
    std::vector<TChartSeries*> FSeries;
    TChartAxis FLeft{false};
    TChartAxis FBottom{true};
    QRect FChartRect;
    int FDepth3D = 0;
    std::vector<TAxisLabel> FValueLabels;
    // The windows showing the chart (they register themselves).
    std::vector<TChartView*> FViews;
};

// Window that shows a chart (not owned). A desktop walk reads it as the
// labels of its value axis as they show in the window, a label that runs
// past the window's edge cut there and ended with "…".
class TChartView : public QWidget {
public:
    explicit TChartView(TChart* AChart, QWidget* parent = nullptr);
    ~TChartView() override;
    TChart* Chart() const { return FChart; }
    void SetChart(TChart* c);
    // The value axis's labels as they show in the window.
    QString ShownValueLabels() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    friend class TChart;
    TChart* FChart;
};

// A value as the chart prints labels and marks: thousands separated, up
// to three decimals.
QString ChartFormatValue(double v);
// The painter's pen for a chart pen: none for a clear pen; a width of 1
// is the device's thinnest line.
QPen ChartQPen(const TPen& pen);
// Picks a label step of 1, 2 or 5 times a power of ten so that at most
// MaxLabels labels fit the range.
double ChartNiceStep(double Range, int MaxLabels);
