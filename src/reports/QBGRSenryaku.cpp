/*
 * Supplies what the sales graph screens share: month arithmetic and cell texts, a chart view that
 * owns its chart and series, legends, a grid beside a chart, and the base form. Months are yyyymm
 * integers throughout, and BuildSenryakuMonths turns query rows into a gapless list of them. The
 * legend and graph area functions create controls and place them, and their layout code runs again
 * when a caption or the split changes. The form computes the area between its head and its guide
 * line and hands it to LayoutContent on every resize that finds the caption panel in place.
 */
#include "reports/QBGRSenryaku.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Shape.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "reports/F_Senryaku.h"
#include "reports/QBGridChartSplit.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "util/ssRound.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>

// ---- months and texts -------------------------------------------------------

int SenryakuAddYm(int Ym, int Months)
{
    // Counts months from zero so that year changes need no special case: 202401 and -1 give 24288
    // - 1 = 24287, which is 2023 * 12 + 11 and so 202312.
    const int n = (Ym / 100) * 12 + (Ym % 100 - 1) + Months;
    return (n / 12) * 100 + n % 12 + 1;
}

int SenryakuMonthCount(int From, int To)
{
    if (From > To)
        return 0;
    // Both ends count: 202311 to 202402 is 24290 - 24287 + 1 = 4 months. A reversed range gives 0,
    // not a negative count.
    return ((To / 100) * 12 + To % 100) - ((From / 100) * 12 + From % 100) + 1;
}

QString SenryakuMonthText(int Ym)
{
    // The day 01 completes the month to a full date, so the first of the month decides which era
    // is shown.
    return EraDateText(QStringLiteral("ze\".\"zm"), Ym * 100 + 1);
}

QString SenryakuMonthNo(const QString& MonthText)
{
    // Takes the month back out of a text made by SenryakuMonthText: "6.4" gives "4", and a text
    // without a dot gives an empty string.
    const int p = MonthText.indexOf(QLatin1Char('.'));
    return p < 0 ? QString() : MonthText.mid(p + 1);
}

QString SenryakuEraYM(int Ym)
{
    return EraDateText(QStringLiteral("gggze\"年\"zm\"月\""), Ym * 100 + 1);
}

QString SenryakuThousand(Currency Yen)
{
    return FormatThousandCell(ToThousandYen(Yen));
}

QString SenryakuRatio(Currency Value, Currency Base)
{
    if (Base == Currency(0))
        return QString();
    // The factor 100 goes in before the division, ahead of any rounding the division brings. 150
    // against 200 gives 75 and the text "75.0"; a result of zero is left blank by the last part of
    // the format.
    const double r = RoundOff(-2, (Value * Currency(100) / Base).ToDouble());
    return FormatFloat(QStringLiteral("0.0;;#"), r);
}

Currency SenryakuRatioValue(const QString& Text)
{
    bool ok = false;
    // Reads a displayed number back: "1,234.5" gives 1234.5. A blank or unreadable cell counts as
    // 0.
    const double v = QString(Text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? Currency(v) : Currency(0);
}

QString SenryakuCount(Currency Count)
{
    // The "#" format prints nothing for zero, so empty counts stay blank.
    return FormatFloat(QStringLiteral("#"), Count.ToDouble());
}

TSenryakuMonthList BuildSenryakuMonths(TFDQuery* Query, int StartYm, int Count, const QStringList& Fields)
{
    // The query is opened if necessary and left open. Starting from First() lets the same open
    // query be read again with other fields.
    if (!Query->Active())
        Query->Open();
    QHash<int, std::array<Currency, 4>> rows;
    for (Query->First(); !Query->Eof(); Query->Next()) {
        std::array<Currency, 4> v{};
        // At most four fields are used; with fewer, the remaining values stay at their default.
        for (int i = 0; i < Fields.size() && i < 4; ++i)
            v[static_cast<std::size_t>(i)] = Query->FieldByName(Fields.at(i))->AsCurrency;
        const int ym = Query->FieldByName(QStringLiteral("PROC_YM"))->AsInteger;
        // Several rows of one month (another key) add up.
        auto& acc = rows[ym];
        for (std::size_t i = 0; i < 4; ++i)
            acc[i] += v[i];
    }
    TSenryakuMonthList list;
    int ym = StartYm;
    // The list follows the calendar, not the rows: it has Count entries from StartYm on, months
    // without a row get default values, and rows outside the range are ignored.
    for (int i = 0; i < Count; ++i) {
        TSenryakuMonth m;
        m.Ym = ym;
        m.V = rows.value(ym);
        list << m;
        ym = SenryakuAddYm(ym, 1);
    }
    return list;
}

// ---- charts -----------------------------------------------------------------

TSenryakuChartView::TSenryakuChartView(QWidget* Parent) : TChartView(nullptr, Parent), FChart(std::make_unique<TssChart>())
{
    // The base is constructed before the member FChart exists, so it starts with a null chart and
    // gets the real one here.
    SetChart(FChart.get());
    FChart->Legend.Visible = false;
    FChart->Title.Visible = false;
    FChart->Color = clWhite;
    FChart->BackColor = clWhite;
}

TSenryakuChartView::~TSenryakuChartView()
{
    // The series forget the chart before it goes.
    FSeries.clear();
}

template <class S>
S* TSenryakuChartView::AddSeries(TColor Color)
{
    // The chart receives a plain pointer while FSeries keeps the ownership, so callers may use the
    // returned series as long as the view lives and must not delete it.
    auto s = std::make_unique<S>();
    s->SeriesColor = Color;
    S* p = s.get();
    FChart->AddSeries(p);
    FSeries.push_back(std::move(s));
    return p;
}

TssBarSeries* TSenryakuChartView::AddBars(TColor Color, int WidthPercent)
{
    auto* s = AddSeries<TssBarSeries>(Color);
    s->BarWidthPercent = WidthPercent;
    // Bars of several series stand side by side within a category, so current and previous values
    // do not cover each other.
    s->MultiBar = TMultiBar::mbSide;
    return s;
}

TssHorizBarSeries* TSenryakuChartView::AddHorizBars(TColor Color, int WidthPercent)
{
    auto* s = AddSeries<TssHorizBarSeries>(Color);
    s->BarWidthPercent = WidthPercent;
    s->MultiBar = TMultiBar::mbSide;
    return s;
}

TssLineSeries* TSenryakuChartView::AddLine(TColor Color, int PenWidth)
{
    auto* s = AddSeries<TssLineSeries>(Color);
    s->LinePen.Width = PenWidth;
    s->LinePen.Color = Color;
    s->PointerVisible = false;
    return s;
}

QImage TSenryakuChartView::Image()
{
    // At least one pixel each way, so a view that has not been laid out yet still asks for a valid
    // image size.
    return FChart->ToImage(std::max(1, width()), std::max(1, height()));
}

void TSenryakuChartView::FormScaled(int M, int D, int PixelsPerInch)
{
    FChart->ChangeScale(M, D, PixelsPerInch);
    update();
}

void TSenryakuChartView::FormScaledBack()
{
    FChart->RestoreScale();
    update();
}

void AddSenryakuPoint(TChartSeries* Series, double Category, double Value, const QString& Label, TColor Color, bool Null)
{
    if (Null)
        Series->AddNullXY(Category, Label);
    else if (Series->HorizontalValues())
        Series->AddXY(Value, Category, Label, Color);
    else
        Series->AddXY(Category, Value, Label, Color);
}

void SetSenryakuMonthAxis(TChart* Chart, double Max)
{
    TChartAxis* a = Chart->BottomAxis();
    // Starting at -1 leaves one unit free before category 0, so the first month does not stand on
    // the value axis.
    a->SetMinMax(-1, Max);
    a->StartPosition = 0;
    a->EndPosition = 100;
    a->LabelsText = true;
    a->Grid = false;
}

void SetSenryakuValueAxis(TChart* Chart, bool Horizontal)
{
    // Both limits start at 0, so the range always includes zero: values from 300 to 900 give 0 to
    // 900. Inactive series and null points do not affect it.
    double mn = 0, mx = 0;
    for (int k = 0; k < Chart->SeriesCount(); ++k) {
        TChartSeries* s = Chart->Series(k);
        if (!s->Active)
            continue;
        for (int i = 0; i < s->Count(); ++i) {
            if (s->IsNull(i))
                continue;
            mn = std::min(mn, s->MandatoryValue(i));
            mx = std::max(mx, s->MandatoryValue(i));
        }
    }
    SetValueAxis(Horizontal ? Chart->BottomAxis() : Chart->LeftAxis(), mn, mx);
}

namespace {

// Swatch and caption side by side, each caption as wide as its text, and the
// panel around them; a caption renamed later moves the entries after it.
void PlaceSenryakuLegend(TPanel* Legend)
{
    int x = 4;
    // Relies on the order in which the children were created, each swatch directly before its
    // label. With a text 48 wide, the swatch stands at 4, the label at 24 with width 52, and the
    // next swatch at 88.
    for (QObject* o : Legend->children()) {
        if (auto* s = dynamic_cast<TShape*>(o)) {
            s->SetBounds(x, 6, 16, 12);
            x += 20;
        } else if (auto* l = dynamic_cast<TLabel*>(o)) {
            const int w = QFontMetrics(l->Font().ToQFont()).horizontalAdvance(l->Caption()) + 4;
            l->SetBounds(x, 0, w, 24);
            x += w + 12;
        }
    }
    Legend->SetBounds(Legend->x(), Legend->y(), x, 24);
}

} // namespace

TPanel* MakeSenryakuLegend(TComponent* Owner, QWidget* Parent, const QList<std::pair<QString, TColor>>& Items,
                           TSenryakuLegendSize Size)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->SetColor(clWhite);
    TFont f = p->Font();
    // A font height given as a negative number is a character height, so adding 4 makes the text
    // smaller, for example -16 becomes -12. The other size adds 4 points instead.
    if (Size == TSenryakuLegendSize::Smaller)
        f.SetHeight(f.Height() + 4);
    else
        f.SetSize(f.Size() + 4);
    for (const auto& [caption, colour] : Items) {
        auto* s = new TShape(Owner, p);
        TBrush b = s->Brush();
        b.Color = colour;
        s->SetBrush(b);
        auto* l = new TLabel(Owner, p);
        l->SetCaption(caption);
        l->SetFont(f);
    }
    PlaceSenryakuLegend(p);
    return p;
}

void SetSenryakuLegendCaption(TPanel* Legend, TLabel* Label, const QString& Caption)
{
    // Captions of a placed legend should be changed through here, because the positions depend on
    // the text widths and are not recalculated by SetCaption alone.
    Label->SetCaption(Caption);
    PlaceSenryakuLegend(Legend);
}

namespace {

void LayoutGraphArea(TPanel* Host, TPanel* GridPanel, TssStringGrid* Grid, QWidget* View, TPanel* Legend, TGridChartSplit* Split)
{
    const int w = Host->ClientWidth();
    const int h = Host->ClientHeight();
    // Place returns the x position where the chart begins; the view takes the rest of the width,
    // at least one pixel.
    const int cx = Split->Place(QRect(0, 0, w, h));
    Grid->SetBounds(0, 0, GridPanel->Width(), h);
    View->setGeometry(cx, 0, std::max(1, w - cx), h);
    if (Legend) {
        // The legend is centred under the chart and starts in the bottom eleventh: at a height of
        // 550 its top is 500. It overlaps the view, so it has to be raised above it.
        Legend->SetBounds(cx + (View->width() - Legend->Width()) / 2, h - h / 11, Legend->Width(), Legend->Height());
        Legend->raise();
    }
}

} // namespace

void TSenryakuGraphArea::Layout(int Percent)
{
    // Stored before the layout runs, because the layout takes the split position from this object.
    Split->Percent = Percent;
    LayoutGraphArea(Host, GridPanel, Grid, View, Legend, Split.get());
    // A screen whose rows fill the grid names their count in the grid's
    // Tag; the others keep their row height.
    TFMWGPR_001::FitGridRowHeight(Grid);
}

TSenryakuGraphArea MakeSenryakuGraphArea(TComponent* Owner, QWidget* Parent, const QStringList& Headers,
                                         const QList<int>& Widths, int Rows, const QList<std::pair<QString, TColor>>& Legend,
                                         TSenryakuLegendSize LegendSize)
{
    TSenryakuGraphArea a;
    a.Host = new TPanel(Owner, Parent);
    a.Host->SetBevelOuter(TPanelBevel::bvNone);
    a.GridPanel = new TPanel(Owner, a.Host);
    a.GridPanel->SetBevelOuter(TPanelBevel::bvNone);
    a.Grid = new TssStringGrid(Owner, a.GridPanel);
    a.Grid->SetColCount(static_cast<int>(Headers.size()));
    a.Grid->SetRowCount(Rows);
    a.Grid->SetFixedCols(0);
    a.Grid->SetFixedRows(1);
    a.Grid->SetDefaultRowHeight(25);
    a.Grid->SetOptions(a.Grid->Options() << goRowSelect);
    for (int c = 0; c < Headers.size(); ++c) {
        a.Grid->SetCells(c, 0, Headers.at(c));
        // Columns for which Widths has no entry are 89 wide.
        a.Grid->SetColWidths(c, Widths.value(c, 89));
    }
    a.View = new TSenryakuChartView(a.Host);
    a.Split = std::make_shared<TGridChartSplit>(Owner, a.Host, a.GridPanel, a.Grid,
                                                QList<int>{0, static_cast<int>(Headers.size()) - 1});
    if (!Legend.isEmpty()) {
        a.Legend = MakeSenryakuLegend(Owner, a.Host, Legend, LegendSize);
        // The legend stands in the bottom eleventh, below the month labels.
        a.View->Chart()->MarginBottom = 100.0 / 11;
    }
    TGridChartSplit* split = a.Split.get();
    // The handler holds copies of the pointers, since the local struct is gone when it runs, and
    // is set only after the legend exists. It takes the split as a plain pointer: a shared one
    // would make the split keep itself alive through its own handler.
    split->OnLayout = [host = a.Host, panel = a.GridPanel, grid = a.Grid, view = a.View, legend = a.Legend, split] {
        LayoutGraphArea(host, panel, grid, view, legend, split);
    };
    return a;
}

void SetSenryakuGridLook(TssStringGrid* Grid, int FirstTotalRow)
{
    for (int c = 0; c < Grid->ColCount(); ++c) {
        Grid->SetFixedColAlignment(c, TAlignment::taCenter);
        Grid->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
    }
    // A FirstTotalRow at or beyond the row count colours nothing and blocks none of the present
    // rows.
    for (int r = FirstTotalRow; r < Grid->RowCount(); ++r)
        Grid->SetRowColor(r, clSenryakuTotalRow);
    // An existing handler is kept and still asked for the rows above the totals. A handler
    // assigned after this call would replace the check, so it has to be set before.
    auto previous = Grid->OnSelectCell;
    Grid->OnSelectCell = [FirstTotalRow, previous](TObject* S, int C, int R, bool& Can) {
        if (R >= FirstTotalRow)
            Can = false;
        else if (previous)
            previous(S, C, R, Can);
    };
}

void ClearSenryakuGrid(TssStringGrid* Grid)
{
    // Row 0 keeps its headings. Only texts are emptied; colours and fonts of the cells stay as
    // they are.
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c)
            Grid->SetCells(c, r, QString());
}

// ---- the frame --------------------------------------------------------------

TFMGRSenryaku::TFMGRSenryaku(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    pnlCaption = new TPanel(this, this);
    pnlCaption->SetName(QStringLiteral("pnlCaption"));
    pnlCaption->SetBevelOuter(TPanelBevel::bvNone);
    lblTitle = new TLabel(this, pnlCaption);
    lblTitle->SetName(QStringLiteral("lblTitle"));
    TFont f = lblTitle->Font();
    f.SetSize(f.Size() + 2);
    f.Style = TFontStyles(fsBold);
    lblTitle->SetFont(f);
    lblUnit = new TLabel(this, pnlCaption);
    lblUnit->SetName(QStringLiteral("lblUnit"));
    lblUnit->SetCaption(SenryakuUnitCaption);
    btnF4->OnClick = [this](TObject*) { CloseWith(115); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
}

TFMGRSenryaku::~TFMGRSenryaku() = default;

void TFMGRSenryaku::SetCloseKeys()
{
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
}

void TFMGRSenryaku::SetKeyText(int No, const QString& Caption)
{
    TssButton* b = FunctionButton(No);
    if (!b)
        return;
    // An empty caption switches the key off altogether: no text, no glyph and not enabled. A
    // number without a button is ignored.
    b->SetCaption(Caption.isEmpty() ? QString() : PadText(Caption, 8, true));
    b->SetGlyph(Caption.isEmpty() ? QImage() : TWGPR_FunctionGlyph(No));
    b->SetEnabled(!Caption.isEmpty());
}

void TFMGRSenryaku::SetToolText(int No, const QString& Caption)
{
    TssButton* b = ControlButton(No);
    if (!b)
        return;
    b->SetCaption(Caption);
    b->SetEnabled(!Caption.isEmpty());
}

void TFMGRSenryaku::CloseWith(Word Key)
{
    // Must be stored before Close(), because the closing handler of a derived form may read it, as
    // TFMQBGRHibiUri::FormClose does.
    FReturnKey = Key;
    Close();
}

QRect TFMGRSenryaku::ContentRect() const
{
    // If the head or guide panel is absent, the form's own edge takes its place; the height never
    // becomes negative in a very small window.
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() : 0;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height();
    return QRect(0, top, width(), std::max(0, bottom - top));
}

void TFMGRSenryaku::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // The base constructor runs before the caption panel is created, so a resize without it has
    // nothing to lay out yet.
    if (!pnlCaption)
        return;
    const QRect r = ContentRect();
    pnlCaption->SetVisible(FCaptionHeight > 0);
    pnlCaption->SetBounds(r.left(), r.top(), r.width(), FCaptionHeight);
    lblTitle->SetBounds(4, 2, r.width() / 2, FCaptionHeight - 4);
    lblUnit->SetBounds(r.width() - 110, 2, 104, FCaptionHeight - 4);
    // Leaves 4 pixels at each side and 2 above and below: a content area 1000 wide is passed on as
    // 992, starting at 4.
    LayoutContent(QRect(r.left() + 4, r.top() + FCaptionHeight + 2, r.width() - 8, std::max(0, r.height() - FCaptionHeight - 4)));
}
