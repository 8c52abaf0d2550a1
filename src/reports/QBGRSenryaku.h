#pragma once
// The frame the graph screens of the management-analysis menu share: F4
// "確認終了" (back one step) and F10 "ﾌﾙﾒﾆｭｰ" (end of the flow) with their
// return keys, a caption strip with the unit label, grid-and-chart areas
// with a legend of coloured shapes, the month items the screens read from
// monthly totals, and the texts of months, amounts and ratios.
#include "controls/ssFormScaled.h"
#include "platform/chart/Chart.h"
#include "platform/rtl/Currency.h"
#include "report/ssqrchart.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class TFDQuery;
class TLabel;
class TPanel;
class TShape;
class TssStringGrid;
class TGridChartSplit;

// Colour of the totals rows below the month rows (light yellow).
constexpr TColor clSenryakuTotalRow = static_cast<TColor>(15073279);
// Colour of a closing ratio below the threshold, and of Sundays.
constexpr TColor clSenryakuRed = static_cast<TColor>(2704588);
// Colour of Saturdays.
constexpr TColor clSenryakuSaturday = static_cast<TColor>(10046720);

// ---- months and texts -------------------------------------------------------

// yyyymm moved by Months calendar months.
int SenryakuAddYm(int Ym, int Months);
// Months from From to To, both counted; 0 when From lies after To.
int SenryakuMonthCount(int From, int To);
// 'ze"."zm' of a month (era year and month, blank-padded).
QString SenryakuMonthText(int Ym);
// The month part of a month text: what follows the ".".
QString SenryakuMonthNo(const QString& MonthText);
// 'gggze"年"zm"月"' of a month.
QString SenryakuEraYM(int Ym);
// Thousand yen "#,###" (empty for 0) of a yen amount.
QString SenryakuThousand(Currency Yen);
// Value x 100 / Base rounded half away from zero to one decimal, "0.0;;#";
// empty when Base is 0 (or the ratio shows as 0.0).
QString SenryakuRatio(Currency Value, Currency Base);
// The ratio a ratio text stands for (0 when empty).
Currency SenryakuRatioValue(const QString& Text);
// A count "#" (empty for 0).
QString SenryakuCount(Currency Count);

// One month of monthly totals: the month and up to four figures.
struct TSenryakuMonth {
    int Ym = 0;
    std::array<Currency, 4> V{};
};
using TSenryakuMonthList = QList<TSenryakuMonth>;
// Count consecutive months from StartYm, each with the figures (Fields, in
// order) of the query row of the same PROC_YM, zeros where there is none.
// The query is opened when closed and left open.
TSenryakuMonthList BuildSenryakuMonths(TFDQuery* Query, int StartYm, int Count, const QStringList& Fields);

// ---- charts -----------------------------------------------------------------

// A chart in a window; the view owns the chart and the series made for it.
// Its fonts follow the form's zoom.
class TSenryakuChartView : public TChartView, public TssFormScaled {
public:
    explicit TSenryakuChartView(QWidget* Parent);
    ~TSenryakuChartView() override;
    TssChart* Chart() const { return FChart.get(); }
    TssBarSeries* AddBars(TColor Color, int WidthPercent);
    TssHorizBarSeries* AddHorizBars(TColor Color, int WidthPercent);
    TssLineSeries* AddLine(TColor Color, int PenWidth);
    // The chart drawn into an image of the window's size.
    QImage Image();
    void FormScaled(int M, int D, int PixelsPerInch) override;
    void FormScaledBack() override;

private:
    template <class S>
    S* AddSeries(TColor Color);
    std::unique_ptr<TssChart> FChart;
    std::vector<std::unique_ptr<TChartSeries>> FSeries;
};

// Adds a point at a category (X of vertical series, Y of horizontal bars):
// a null point with its label when Null, else the value in Color.
void AddSenryakuPoint(TChartSeries* Series, double Category, double Value, const QString& Label, TColor Color, bool Null);
// The month axis of the twelve-month charts: -1 to Max, labels from the
// point texts.
void SetSenryakuMonthAxis(TChart* Chart, double Max);
// The value axis from the smallest and largest value plotted by the
// chart's series (null points left out; both bounds start from 0).
void SetSenryakuValueAxis(TChart* Chart, bool Horizontal = false);

// A small panel of coloured shapes with captions, the legend of a chart.
// How large a legend's captions stand: four points above the panel's font,
// or with the font's (negative) pixel height raised by 4, which makes them
// four pixels smaller.
enum class TSenryakuLegendSize { Large, Smaller };
TPanel* MakeSenryakuLegend(TComponent* Owner, QWidget* Parent, const QList<std::pair<QString, TColor>>& Items,
                           TSenryakuLegendSize Size = TSenryakuLegendSize::Large);
// Renames one caption of such a legend; it and the entries after it take
// the room the new text needs.
void SetSenryakuLegendCaption(TPanel* Legend, TLabel* Label, const QString& Caption);

// A grid (left) beside a chart (right) in one host panel, a splitter
// between them: moving it stretches the grid's columns except the fixed
// ones (Split->FixedCols, the first and the last column unless the screen
// says otherwise).
struct TSenryakuGraphArea {
    TPanel* Host = nullptr;
    TPanel* GridPanel = nullptr;
    TssStringGrid* Grid = nullptr;
    TSenryakuChartView* View = nullptr;
    TPanel* Legend = nullptr;
    std::shared_ptr<TGridChartSplit> Split;
    // Lays the parts out in the host: the grid panel as wide as the user
    // put the splitter, else fitted to the columns within Percent of the
    // width; the chart the rest, the legend centred at chart height -
    // height / 11.
    void Layout(int Percent = 90);
};
TSenryakuGraphArea MakeSenryakuGraphArea(TComponent* Owner, QWidget* Parent, const QStringList& Headers,
                                         const QList<int>& Widths, int Rows, const QList<std::pair<QString, TColor>>& Legend,
                                         TSenryakuLegendSize LegendSize = TSenryakuLegendSize::Large);
// Rows from FirstTotalRow on are painted in the totals colour and cannot be
// selected; column 0 centred, the others right-aligned, headers centred.
void SetSenryakuGridLook(TssStringGrid* Grid, int FirstTotalRow);
// Empties every cell below the header.
void ClearSenryakuGrid(TssStringGrid* Grid);

// ---- the frame --------------------------------------------------------------

class TFMGRSenryaku : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMGRSenryaku(TComponent* AOwner = nullptr);
    ~TFMGRSenryaku() override;

    // The caption strip at the top: the caption (left) and the unit label.
    TPanel* pnlCaption = nullptr;
    TLabel* lblTitle = nullptr;
    TLabel* lblUnit = nullptr;

    Word FReturnKey = 115;

    // The area between the caption strip and the guide line.
    QRect ContentRect() const;
    // The strip's height (0 hides it).
    int FCaptionHeight = 30;

    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;

protected:
    // F4 and F10 with their keys; screens call it when they set their keys.
    void SetCloseKeys();
    void CloseWith(Word Key);
    // Function key No with a caption of its own (empty clears it).
    void SetKeyText(int No, const QString& Caption);
    // Tool button No with a caption of its own (empty clears it).
    void SetToolText(int No, const QString& Caption);
    // Lays the screen's own parts out in the content rectangle.
    virtual void LayoutContent(const QRect& R) { (void)R; }
};
