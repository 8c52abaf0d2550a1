/*
 * Shows monthly sales or gross-margin results on three tabs, as tables with bar or line charts,
 * for a customer, a person in charge, an article or an article group. Execute keeps the caller's
 * conditions and shows the form; FormShow then works out the period, lets the subclass name its
 * item and load the months into FList, and ShowResults derives the tables and charts from that
 * list. FList holds 36 consecutive months in yen, with the same month a year earlier 12 places
 * before. FMode switches between the two amounts without a reload, and Return hands the closing
 * key, month, tab and mode back.
 */
#include "reports/QBCFJisseki.h"

#include "controls/ssButtons.h"
#include "controls/ssSplitter.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/chart/Chart.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBGridChartSplit.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <algorithm>

namespace QBJisseki {

namespace {

QString ThousandText(Currency V) { return FormatThousandCell(ToThousandYen(V)); }

QString MonthText(int Ym) { return FormatWareki(QStringLiteral("ze\".\"zm"), YmToDate(Ym)); }

// The difference and ratio of two amounts (yen) as the tables show them.
void Compare(Currency This, Currency Prev, TRow& R, bool RatioWhenPrevOnly)
{
    // Both tests use the thousand-yen values, so amounts that vanish in that unit leave the cells
    // blank. The difference and the ratio are computed from the full yen amounts, so they need not
    // agree exactly with the figures displayed beside them.
    const Currency t = ToThousandYen(This), p = ToThousandYen(Prev);
    if (t != Currency() || p != Currency())
        R.Diff = ThousandText(This - Prev);
    // A non-zero p implies a non-zero Prev, which keeps the division defined. For This 1,200,000
    // and Prev 1,000,000 the ratio is 120.0. The flag lets the total rows go through here even
    // when this year's amount is nothing in thousands; the month rows then stay blank.
    if (p != Currency() && (RatioWhenPrevOnly || t != Currency()))
        R.Ratio = RatioText((This * Currency(100) / Prev).ToDouble());
}

} // namespace

Currency ValueOf(const TJissekiMonth& M, bool Arari) { return Arari ? M.Arari : M.Uri; }

// The sections of the format are positive, negative and zero. The empty middle one makes negative
// ratios use the first, and the "#" prints no digit for zero, so a zero ratio is an empty cell.
QString RatioText(double Ratio) { return FormatFloat(QStringLiteral("0.0;;#"), Ratio); }

// Builds 14 rows: twelve months and two totals. L needs at least 24 entries; 0 to 11 are the
// previous year and 12 to 23 the current one, so row 1 pairs L[12] with L[0] and row 12 pairs
// L[23] with L[11].
std::vector<TRow> MonthRows(const std::vector<TJissekiMonth>& L, int KisyuYM, bool Arari)
{
    std::vector<TRow> rows;
    Currency kiThis, kiPrev, allThis, allPrev;
    for (int i = 1; i <= 12; ++i) {
        const TJissekiMonth& cur = L[i + 11];
        const Currency t = ValueOf(cur, Arari), p = ValueOf(L[i - 1], Arari);
        TRow r;
        r.Ym = MonthText(cur.Ym);
        r.This = ThousandText(t);
        r.Prev = ThousandText(p);
        Compare(t, p, r, false);
        rows.push_back(r);
        // Months from the start of the business year also count towards the period total. With
        // months 202401 to 202412 and KisyuYM 202404, nine months go into the ki sums and twelve
        // into the all sums. The previous year's amount follows the current month's test, so both
        // sides cover the same months.
        if (cur.Ym >= KisyuYM) {
            kiThis += t;
            kiPrev += p;
        }
        allThis += t;
        allPrev += p;
    }
    for (const auto& s : {std::pair{kiThis, kiPrev}, std::pair{allThis, allPrev}}) {
        TRow r;
        // The row count picks the caption: 12 rows exist when the period total is added, 13 when
        // the twelve-month total follows. Adding another row before this loop would give both
        // totals the second caption.
        r.Ym = rows.size() == 12 ? QStringLiteral("当 期") : QStringLiteral("移 動");
        r.This = ThousandText(s.first);
        r.Prev = ThousandText(s.second);
        Compare(s.first, s.second, r, true);
        rows.push_back(r);
    }
    return rows;
}

// Gives the place of the business year's first month within a twelve-month cycle starting at
// BeginYM, as 0 to 11.
int KisyuOffset(int BeginYM, int KisyuYM)
{
    const int d = TDMJisseki::MonthIndex(BeginYM, KisyuYM);
    // The remainder in C++ keeps the sign of d, so 12 is added before the second remainder: a
    // distance of 15 gives 3, and a distance of -3 gives 9.
    return ((d % 12) + 12) % 12;
}

// Builds twelve rows of running totals from the first month of the business year. With diff at
// most 11 the highest index read is 11 + 12 + 11 = 34, which is why the list must reach beyond the
// 24 months of the other tables.
std::vector<TRow> RuikeiRows(const std::vector<TJissekiMonth>& L, int BeginYM, int KisyuYM, int Togetu, bool Arari)
{
    const int diff = KisyuOffset(BeginYM, KisyuYM);
    std::vector<TRow> rows;
    Currency t, p;
    for (int i = 1; i <= 12; ++i) {
        const TJissekiMonth& cur = L[diff + i + 11];
        t += ValueOf(cur, Arari);
        p += ValueOf(L[diff + i - 1], Arari);
        TRow r;
        r.Ym = MonthText(cur.Ym);
        // Months after Togetu leave This blank, as their total would merely repeat the last one.
        // The previous period is shown for the whole twelve months.
        if (cur.Ym <= Togetu)
            r.This = ThousandText(t);
        r.Prev = ThousandText(p);
        // Depends on the cells set just above: a month after Togetu has an empty This and
        // therefore gets no ratio.
        if (!r.This.isEmpty() && !r.Prev.isEmpty())
            r.Ratio = RatioText((t * Currency(100) / p).ToDouble());
        rows.push_back(r);
    }
    return rows;
}

} // namespace QBJisseki

namespace {

constexpr TColor kJsTotal = static_cast<TColor>(15073279);

// Rows counts the data rows; the fixed heading row is added here. Data row n is therefore grid row
// n, which FillTable, Return and RowOfMonth rely on. The grid starts with five columns, and
// SetCaptions later cuts the third one to four.
TssStringGrid* JsGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Rows)
{
    auto* g = new TssStringGrid(Owner, Parent);
    g->SetName(Name);
    g->SetColCount(5);
    g->SetRowCount(Rows + 1);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetScrollBars(TScrollStyle::ssNone);
    g->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    g->SetBounds(4, 4, 440, 24 * (Rows + 1) + 4);
    g->SetDefaultRowHeight(24);
    const int widths[] = {70, 90, 90, 90, 70};
    for (int c = 0; c < 5; ++c) {
        g->SetColWidths(c, widths[c]);
        g->SetFixedColAlignment(c, TAlignment::taCenter);
        g->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
    }
    return g;
}

TLabel* JsLegendLabel(TComponent* Owner, QWidget* Parent, int X, int Y, TColor Color)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetBounds(X, Y, 110, 18);
    TFont f = l->Font();
    f.Color = Color;
    // The captions' (negative) pixel height raised by 4: four pixels smaller.
    f.SetHeight(f.Height() + 4);
    // The font was changed in a local copy, so the label takes on the colour and size through this
    // call.
    l->SetFont(f);
    return l;
}

// The chart does not own its series.
void JsClearSeries(TChart* C)
{
    // The count is read again after each delete, so the loop relies on a destroyed series leaving
    // the chart's list.
    while (C->SeriesCount() > 0)
        delete C->Series(0);
}

// Adds a bar unless its value is 0.
void JsAddBar(TBarSeries* S, double X, Currency V, const QString& Label, TColor Color)
{
    if (V != Currency())
        S->AddXY(X, V.ToDouble(), Label, Color);
}

} // namespace

// Builds the controls shared by the subjects. The subclasses call DoCreate at the end of their own
// constructors, once their extra controls exist.
TFMCFJisseki::TFMCFJisseki(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetClientSize(1016, 660);
    lblItem = new TLabel(this, this);
    lblItem->SetName(QStringLiteral("lblItem"));
    pnlItemCode = new TPanel(this, this);
    pnlItemCode->SetName(QStringLiteral("pnlItemCode"));
    pnlItemCode->Alignment = TAlignment::taLeftJustify;
    pnlItemName = new TPanel(this, this);
    pnlItemName->SetName(QStringLiteral("pnlItemName"));
    pnlItemName->Alignment = TAlignment::taLeftJustify;
    PlaceItemLine(false);
    lblTan_i = new TLabel(this, this);
    lblTan_i->SetName(QStringLiteral("lblTan_i"));
    lblTan_i->SetCaption(SenryakuUnitCaption);
    lblTan_i->SetBounds(900, 74, 100, 18);

    pgcMain = new TssPageControl(this, this);
    pgcMain->SetName(QStringLiteral("pgcMain"));
    pgcMain->SetBounds(4, 120, 1008, 476);
    const char16_t* const captions[] = {u"各月発生", u"推移グラフ", u"累計残高"};
    TssTabSheet** tabs[] = {&tabTsuki, &tabSuii, &tabRuikei};
    TssStringGrid** grids[] = {&sgrTsuki, &sgrSuii, &sgrRuikei};
    TChartView** views[] = {&chtTsuki, &chtSuii, &chtRuikei};
    const char* names[] = {"Tsuki", "Suii", "Ruikei"};
    // The pointer arrays let one loop create the three tabs and store the results in the named
    // members. The same order, Tsuki, Suii, Ruikei, is used for FCharts, the legends, FSplits and
    // FSelTab, so a change of order has to be made in them together.
    for (int t = 0; t < 3; ++t) {
        auto* sheet = new TssTabSheet(this, pgcMain);
        sheet->SetName(QStringLiteral("tab") + QLatin1String(names[t]));
        sheet->SetPageControl(pgcMain);
        sheet->SetCaption(QString::fromUtf16(captions[t]));
        *tabs[t] = sheet;
        *grids[t] = JsGrid(this, sheet, QStringLiteral("sgr") + QLatin1String(names[t]), t == 2 ? 12 : 14);
        FCharts[t] = std::make_unique<TChart>();
        FCharts[t]->Legend.Visible = false;
        FCharts[t]->Title.Visible = false;
        *views[t] = new TChartView(FCharts[t].get(), sheet);
        (*views[t])->setGeometry(452, 4, 544, 400);
        lblLegendPrev[t] = JsLegendLabel(this, sheet, 600, 410, clSenryakuPrev);
        lblLegendCur[t] = JsLegendLabel(this, sheet, 740, 410, clSenryakuCur);
    }
    // A second loop, because a splitter's layout callback works on the finished tab with its grid,
    // chart view and legends.
    for (int t = 0; t < 3; ++t) {
        // Moving a splitter widens the table's amount columns; the month
        // and the ratio keep their widths.
        TssStringGrid* g = *grids[t];
        // (the third table has four columns)
        FSplits[t] = std::make_unique<TGridChartSplit>(this, *tabs[t], g, g, QList<int>{0, t == 2 ? 3 : 4});
        FSplits[t]->OnLayout = [this, t] { LayoutTab(t); };
    }
    pgcMain->OnChange = [this](TObject*) {
        // TabIndex may be negative when no page is active; FSelTab is used as an array index, so
        // it is kept at 0 or above.
        FSelTab = std::max(0, pgcMain->TabIndex());
        ShowCaption();
    };
    for (TssStringGrid* g : {sgrTsuki, sgrSuii, sgrRuikei}) {
        // The two total rows cannot be selected.
        g->OnSelectCell = [g](TObject*, int, int ARow, bool& CanSelect) {
            // 15 rows mean the heading, twelve months and two totals in rows 13 and 14. The
            // running-total grid has 13 rows and passes the first test, so its rows are not
            // restricted here.
            CanSelect = g != nullptr && (g->RowCount() != 15 || ARow < 13);
        };
    }
    WireCloseButtons(this, FRetKey, {{btnF4, 115}, {btnF10, 121}, {btnTb1, 129}});
    btnF6->OnClick = [this](TObject*) { NextTab(); };
    // Switches between sales and margin. The captions and results are rebuilt from the FList
    // already loaded, without going to the database.
    btnF7->OnClick = [this](TObject*) {
        FMode = !FMode;
        SetCaptions();
        ShowResults();
    };
}

// The series have to be deleted while the charts still exist, so this happens in the body, before
// the FCharts members are destroyed.
TFMCFJisseki::~TFMCFJisseki()
{
    DoDestroy();
    for (auto& c : FCharts)
        JsClearSeries(c.get());
}

// Arranges one tab as table, splitter and chart with its legend. It runs for the three tabs on a
// resize and for a single tab when its splitter asks for a new layout.
void TFMCFJisseki::LayoutTab(int Tab)
{
    TssTabSheet* tabs[] = {tabTsuki, tabSuii, tabRuikei};
    TssStringGrid* grids[] = {sgrTsuki, sgrSuii, sgrRuikei};
    TChartView* views[] = {chtTsuki, chtSuii, chtRuikei};
    TssTabSheet* sheet = tabs[Tab];
    TLabel* prev = lblLegendPrev[Tab];
    TLabel* cur = lblLegendCur[Tab];
    // The lower limit of 100 keeps the rectangle usable while the sheet has little or no size.
    const QRect r(4, 4, std::max(100, sheet->width() - 8), std::max(100, sheet->height() - 8));
    // The table's rows fill the tab's height, also after a resize.
    grids[Tab]->Tag = grids[Tab]->RowCount();
    // Place lays out the table side within r and returns the x from which the chart begins; the
    // chart takes the remaining width.
    const int cx = FSplits[Tab]->Place(r, r.height());
    FitGridRowHeight(grids[Tab]);
    const int chartW = std::max(1, r.right() - cx);
    // The legend under the chart, its top 1.5 legend heights above the
    // bottom; the two captions side by side, centred on the chart.
    const int legendTop = r.top() + r.height() - prev->height() * 3 / 2;
    views[Tab]->setGeometry(cx, r.top(), chartW, std::max(1, legendTop - r.top() - 2));
    // With captions 110 wide and a gap of 30 the pair takes 250 pixels. On a chart 544 wide it
    // starts (544 - 250) / 2 = 147 pixels from the chart's left edge.
    const int both = prev->width() + 30 + cur->width();
    const int lx = cx + (chartW - both) / 2;
    prev->move(lx, legendTop);
    cur->move(lx + prev->width() + 30, legendTop);
}

TssSplitter* TFMCFJisseki::Splitter(int Tab) const
{
    return FSplits[std::clamp(Tab, 0, 2)]->Splitter;
}

void TFMCFJisseki::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive while the constructor is still running, for instance from its first size
    // setting. FSplits[2] is the last splitter created, so once it exists the controls that
    // LayoutTab uses exist too.
    if (!pgcMain || !FSplits[2])
        return;
    // The pages end 2 pixels above the guide panel, or above the form's lower edge if there is no
    // such panel.
    const int bottom = (pnlBaseGuide ? pnlBaseGuide->y() : height()) - 2;
    pgcMain->SetBounds(4, pgcMain->Top(), std::max(200, width() - 8), std::max(200, bottom - pgcMain->Top()));
    lblTan_i->move(width() - 8 - lblTan_i->width(), lblTan_i->y());
    for (int t = 0; t < 3; ++t)
        LayoutTab(t);
}

// Keeps the conditions and shows the form; reading and drawing follow in FormShow, so the fields
// must be set before Show. LK_DMJisseki is kept as a plain pointer and used again on refresh, so
// it must stay valid as long as the screen is in use.
void TFMCFJisseki::Execute(TDMJisseki* LK_DMJisseki, int LK_TransMode, const QString& LK_Code, int LK_Nengetu, int LK_SelTab,
                           Word LK_BtnState)
{
    FDMJisseki = LK_DMJisseki;
    FTransMode = LK_TransMode;
    FItemCode = LK_Code;
    FNengetu = LK_Nengetu;
    FSelTab = std::clamp(LK_SelTab, 0, 2);
    FBtnState = LK_BtnState;
    FRetKey = 0;
    Show();
}

// Reports how the screen was left. The values for tab, month and mode are in the form that Execute
// takes, so a caller can pass them back to reopen the same view.
Word TFMCFJisseki::Return(QString& LK_Name, int& LK_Nengetu, int& LK_SelTab, Word& LK_BtnState)
{
    TssStringGrid* grids[] = {sgrTsuki, sgrSuii, sgrRuikei};
    const int tab = std::clamp(FSelTab, 0, 2);
    const int row = grids[tab]->Row();
    const int diff = tab == 2 ? QBJisseki::KisyuOffset(FBeginYM, FKisyuYM) : 0;
    // Same index as in the tables: on the first two tabs row 1 is FList[12]. On the running-total
    // tab with an offset of 3, row 2 is FList[3 + 2 + 11] = FList[16].
    const int idx = diff + row + 11;
    // A total row, the heading or a list that is too short gives month 0 instead of an index out
    // of range.
    LK_Nengetu = row >= 1 && row <= 12 && idx < static_cast<int>(FList.size()) ? FList[idx].Ym : 0;
    LK_Name = FItemName;
    LK_SelTab = FSelTab;
    LK_BtnState = FMode ? 118 : 117;
    return FRetKey;
}

void TFMCFJisseki::ResetMonths()
{
    FList = TDMJisseki::EmptyMonths(FBeginYM);
}

// Order matters here: SetupItem supplies the title and name for ShowItem, the period must be known
// before the months are loaded, and mode and captions must be settled before ShowResults fills the
// grids.
void TFMCFJisseki::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(4, 586);
    SetFunctionButton(6, 5501);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    EndControlButtonUpdate();
    SetupItem();
    FMode = false;
    if (DM_MOSINFO && DM_CTRLINFO) {
        DM_MOSINFO->Refresh();
        DM_CTRLINFO->Refresh();
        const int t = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        const auto ym = [](int Idx) { return DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")); };
        // Counting back 23 entries from the current month t makes 24 months with both ends
        // included: for t = 30 these are entries 7 to 30, the previous year in 7 to 18 and the
        // current one in 19 to 30.
        FBeginYM = ym(t - 23);
        FEndYM = ym(t);
        FKisyuYM = ym(DM_MOSINFO->GetKisyuIndex(t));
        FTogetu = ym(t);
    }
    ShowItem();
    // With mode 0 the screen opens on the first tab; in the other modes it opens on the tab passed
    // to Execute. FSelTab is then read back from the control so that the two agree.
    pgcMain->SetActivePage(FTransMode != 0 ? pgcMain->GetPage(FSelTab) : tabTsuki);
    FSelTab = std::max(0, pgcMain->TabIndex());
    for (TssStringGrid* g : {sgrTsuki, sgrSuii}) {
        g->SetRowColor(13, kJsTotal);
        g->SetRowColor(14, kJsTotal);
    }
    // The list is rebuilt before loading, so no amounts from an earlier showing remain and the
    // month keys exist even if LoadMonths has no data module to work with.
    ResetMonths();
    LoadMonths();
    for (auto& c : FCharts)
        c->Color = clWhite;
    // State 118 stands for margin, matching what Return hands out; another value leaves the screen
    // on sales.
    if (FTransMode != 0)
        FMode = FBtnState == 118;
    SetCaptions();
    ShowResults();
    if (FTransMode != 0 && FRestoreRow)
        RestoreRow();
    DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));
}

void TFMCFJisseki::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Reads the amounts and the item's name again, but keeps the period that FormShow worked out, as
// well as the current tab and mode.
void TFMCFJisseki::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    ResetMonths();
    LoadMonths();
    SetupItem();
    ShowItem();
    ShowResults();
}

void TFMCFJisseki::NextTab()
{
    // Wraps around: from page 2 of three, (2 + 1) % 3 leads back to page 0.
    const int next = (std::max(0, pgcMain->TabIndex()) + 1) % pgcMain->PageCount();
    pgcMain->SetActivePage(pgcMain->GetPage(next));
    FSelTab = next;
    ShowCaption();
}

void TFMCFJisseki::ShowCaption()
{
    const TssTabSheet* page = pgcMain->ActivePage();
    SetCaption(FTitle + (FMode ? QStringLiteral("粗利実績 ") : QStringLiteral("売上実績 ")) + (page ? page->Caption() : QString()));
}

// Sets the texts that depend on FMode. It must run once before the first ShowResults, because it
// also gives the third grid its final column count.
void TFMCFJisseki::SetCaptions()
{
    const QString what = FMode ? QStringLiteral("粗利") : QStringLiteral("売上");
    for (TssStringGrid* g : {sgrTsuki, sgrSuii}) {
        g->SetCells(0, 0, QStringLiteral("年月"));
        g->SetCells(1, 0, QStringLiteral("当年") + what);
        g->SetCells(2, 0, QStringLiteral("前年") + what);
        g->SetCells(3, 0, QStringLiteral("差額"));
        g->SetCells(4, 0, QStringLiteral("対比"));
    }
    // The running-total table has no difference column. FillTable looks at this count to decide
    // whether the ratio belongs in column 3 or 4.
    sgrRuikei->SetColCount(4);
    sgrRuikei->SetCells(0, 0, QStringLiteral("年月"));
    sgrRuikei->SetCells(1, 0, QStringLiteral("当期累計") + what);
    sgrRuikei->SetCells(2, 0, QStringLiteral("前期累計") + what);
    sgrRuikei->SetCells(3, 0, QStringLiteral("対比"));
    for (int t = 0; t < 3; ++t) {
        lblLegendPrev[t]->SetCaption((t == 2 ? QStringLiteral("前期") : QStringLiteral("前年")) + what);
        lblLegendCur[t]->SetCaption((t == 2 ? QStringLiteral("当期") : QStringLiteral("当年")) + what);
    }
    BeginFunctionButtonUpdate();
    SetFunctionButton(7, FMode ? 5614 : 5613);
    EndFunctionButtonUpdate();
    ShowCaption();
}

// Up makes room for a second line underneath: the panels then cover 70 to 92, and the customer
// screen's line for the person in charge begins at 96.
void TFMCFJisseki::PlaceItemLine(bool Up)
{
    // The line sits 16 pixels lower when it is the only one.
    const int top = Up ? 70 : 86;
    lblItem->SetBounds(8, top + 4, 50, 18);
    pnlItemCode->SetBounds(60, top, 140, 22);
    pnlItemName->SetBounds(204, top, 420, 22);
}

void TFMCFJisseki::ShowItem()
{
    lblItem->SetCaption(FTitle);
    if (FItemCode.isEmpty()) {
        pnlItemCode->SetCaption(QString());
        pnlItemName->SetCaption(QString());
        return;
    }
    // Numeric codes are padded with zeros to FCodeLen, so 123 with length 6 appears as 000123. A
    // length of 0 shows the code unchanged.
    const QString code = FCodeLen > 0 ? FItemCode.rightJustified(FCodeLen, QLatin1Char('0')) : FItemCode;
    pnlItemCode->SetCaption(AddLeadingBlank(code));
    pnlItemName->SetCaption(AddLeadingBlank(FItemName));
}

void TFMCFJisseki::FillTable(TssStringGrid* Grid, const std::vector<QBJisseki::TRow>& Rows)
{
    for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
        const QBJisseki::TRow& r = Rows[i];
        Grid->SetCells(0, i + 1, r.Ym);
        Grid->SetCells(1, i + 1, r.This);
        Grid->SetCells(2, i + 1, r.Prev);
        if (Grid->ColCount() == 5) {
            Grid->SetCells(3, i + 1, r.Diff);
            Grid->SetCells(4, i + 1, r.Ratio);
        } else {
            Grid->SetCells(3, i + 1, r.Ratio);
        }
    }
}

// Fills the three tables and rebuilds the three charts from FList in the current mode. The old
// series are deleted and new ones added each time, so it can be called repeatedly.
void TFMCFJisseki::ShowResults()
{
    // The indexes below run up to 34 and are not checked again, so a list of another length is not
    // drawn.
    if (FList.size() != 36)
        return;
    const auto rows = QBJisseki::MonthRows(FList, FKisyuYM, FMode);
    FillTable(sgrTsuki, rows);
    FillTable(sgrSuii, rows);
    FillTable(sgrRuikei, QBJisseki::RuikeiRows(FList, FBeginYM, FKisyuYM, FTogetu, FMode));
    const auto k = [this](int i) { return ToThousandYen(QBJisseki::ValueOf(FList[i], FMode)); };
    const auto monthNo = [this](int i) { return QString::number(FList[i].Ym % 100); };

    // tab 1: the twelve month pairs and the average pair
    TChart* c = FCharts[0].get();
    JsClearSeries(c);
    auto* prev = new TBarSeries;
    auto* cur = new TBarSeries;
    prev->SeriesColor = clSenryakuPrev;
    cur->SeriesColor = clSenryakuCur;
    c->AddSeries(prev);
    c->AddSeries(cur);
    // The limits start at zero, so the value axis range includes the zero line even if the amounts
    // are all positive or all negative.
    Currency lo, hi, sumThis, sumPrev;
    for (int i = 1; i <= 12; ++i) {
        const Currency t = k(i + 11), p = k(i - 1);
        // The previous year's bar carries the month number of the current year's entry. It is the
        // same calendar month, so the pair at one position has one label.
        JsAddBar(prev, i - 1, p, monthNo(i + 11), clSenryakuPrev);
        JsAddBar(cur, i - 1, t, monthNo(i + 11), clSenryakuCur);
        lo = std::min({lo, t, p});
        hi = std::max({hi, t, p});
        sumThis += QBJisseki::ValueOf(FList[i + 11], FMode);
        sumPrev += QBJisseki::ValueOf(FList[i - 1], FMode);
    }
    // The averages stand at 12.25, a little apart from December's place at position 11 or
    // whichever month comes last. The yen sum is converted before the division: 24,000,000 yen
    // become 24,000 thousand and an average of 2,000.
    JsAddBar(prev, 12.25, ToThousandYen(sumPrev) / Currency(12), QString(), clSenryakuPrev);
    JsAddBar(cur, 12.25, ToThousandYen(sumThis) / Currency(12), QStringLiteral("均"), clSenryakuCur);
    c->BottomAxis()->SetMinMax(-1, 13);
    SetValueAxis(c->LeftAxis(), lo.ToDouble(), hi.ToDouble());

    // tab 2: 24 months as one trend
    c = FCharts[1].get();
    JsClearSeries(c);
    prev = new TBarSeries;
    cur = new TBarSeries;
    // Here the years do not share positions: the previous one takes 0 to 11 and the current one 12
    // to 23. With mbNone the bars stay centred on their month instead of making room for a
    // neighbour.
    prev->MultiBar = TMultiBar::mbNone;
    cur->MultiBar = TMultiBar::mbNone;
    c->AddSeries(prev);
    c->AddSeries(cur);
    for (int i = 0; i < 12; ++i) {
        JsAddBar(prev, i, k(i), monthNo(i), clSenryakuPrev);
        JsAddBar(cur, 12 + i, k(12 + i), monthNo(12 + i), clSenryakuCur);
    }
    c->BottomAxis()->SetMinMax(-1, 24);
    // The limits found for tab 1 are valid here too, because both charts draw the same entries,
    // FList[0] to FList[23].
    SetValueAxis(c->LeftAxis(), lo.ToDouble(), hi.ToDouble());

    // tab 3: the running totals as two lines
    c = FCharts[2].get();
    JsClearSeries(c);
    auto* lp = new TLineSeries;
    auto* lc = new TLineSeries;
    lp->SeriesColor = clSenryakuPrev;
    lc->SeriesColor = clSenryakuCur;
    c->AddSeries(lp);
    c->AddSeries(lc);
    // From here the sums repeat the index and cut-off rules of RuikeiRows; a change to one must be
    // made to the other, or line and table will differ.
    const int diff = QBJisseki::KisyuOffset(FBeginYM, FKisyuYM);
    Currency t, p, rlo, rhi;
    for (int i = 1; i <= 12; ++i) {
        t += QBJisseki::ValueOf(FList[diff + i + 11], FMode);
        p += QBJisseki::ValueOf(FList[diff + i - 1], FMode);
        const QString label = monthNo(diff + i + 11);
        lp->AddXY(i - 1, ToThousandYen(p).ToDouble(), label);
        rlo = std::min(rlo, ToThousandYen(p));
        rhi = std::max(rhi, ToThousandYen(p));
        // The current line stops at FTogetu, and later totals stay out of the axis limits as well.
        // The previous period's line runs the full twelve months.
        if (FList[diff + i + 11].Ym <= FTogetu) {
            lc->AddXY(i - 1, ToThousandYen(t).ToDouble(), label);
            rlo = std::min(rlo, ToThousandYen(t));
            rhi = std::max(rhi, ToThousandYen(t));
        }
    }
    SetValueAxis(c->LeftAxis(), rlo.ToDouble(), rhi.ToDouble());
    for (TChartView* v : {chtTsuki, chtSuii, chtRuikei})
        v->update();
}

// The reverse of the month lookup in Return: it finds the table row showing Ym. A month outside
// the table, including 0 from a total row, gives row 1.
int TFMCFJisseki::RowOfMonth(int Tab, int Ym) const
{
    const int diff = Tab == 2 ? QBJisseki::KisyuOffset(FBeginYM, FKisyuYM) : 0;
    for (int i = 1; i <= 12; ++i) {
        const int idx = diff + i + 11;
        if (idx < static_cast<int>(FList.size()) && FList[idx].Ym == Ym)
            return i;
    }
    return 1;
}

void TFMCFJisseki::RestoreRow()
{
    TssStringGrid* grids[] = {sgrTsuki, sgrSuii, sgrRuikei};
    grids[FSelTab]->SetRow(RowOfMonth(FSelTab, FNengetu));
}

// ---- the subjects ----

TFMCFCstmJisseki::TFMCFCstmJisseki(TComponent* AOwner) : TFMCFJisseki(AOwner)
{
    SetName(QStringLiteral("FMCFCstmJisseki"));
    setProperty("QBClassName", QStringLiteral("TFMCFCstmJisseki"));
    lblTanto = new TLabel(this, this);
    lblTanto->SetCaption(QStringLiteral("担当者"));
    lblTanto->SetBounds(8, 98, 50, 18);
    pnlTantoCode = new TPanel(this, this);
    pnlTantoCode->SetBounds(60, 96, 140, 22);
    pnlTantoCode->Alignment = TAlignment::taLeftJustify;
    pnlTantoName = new TPanel(this, this);
    pnlTantoName->SetBounds(204, 96, 420, 22);
    pnlTantoName->Alignment = TAlignment::taLeftJustify;
    DoCreate();
}

// Sets the title, the code width and the name, which ShowItem then displays. The name is cleared
// first, so a failed lookup leaves it blank rather than showing the previous customer's.
void TFMCFCstmJisseki::SetupItem()
{
    FTitle = QStringLiteral("得意先");
    FCodeLen = 6;
    FItemName.clear();
    QString name, branch;
    if (DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(FItemCode.toInt(), name, branch, true))
        FItemName = branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
    BeginControlButtonUpdate();
    SetControlButton(1, 907);
    EndControlButtonUpdate();
}

void TFMCFCstmJisseki::LoadMonths()
{
    if (FDMJisseki)
        FDMJisseki->LoadMonths(TJissekiSubject::jsCstm, FItemCode, FBeginYM, FEndYM, FList);
}

// Adds the person in charge below the customer. The base version comes first; after that the item
// line moves up or down depending on whether the second line is visible.
void TFMCFCstmJisseki::ShowItem()
{
    TFMCFJisseki::ShowItem();
    const bool tanto = UseTanto();
    for (QWidget* w : std::initializer_list<QWidget*>{lblTanto, pnlTantoCode, pnlTantoName})
        w->setVisible(tanto);
    PlaceItemLine(tanto);
    // Code and captions are cleared before the early exits, so nothing from an earlier customer
    // remains when the lookup is not made or finds nothing.
    TanCd = 0;
    pnlTantoCode->SetCaption(QString());
    pnlTantoName->SetCaption(QString());
    if (!tanto)
        return;
    bool ok = false;
    const int cd = FItemCode.toInt(&ok);
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    // A customer code that is not a number, or a missing connection, skips the query and leaves
    // TanCd at 0.
    if (ok && conn)
        TanCd = conn->ExecSQLScalar(QStringLiteral("SELECT TANTO_CD FROM QB_TOKUMSTR WHERE CSTM_CD = :C"), {cd}).toInt();
    // These two values are shown as blank panels. TanCd itself keeps 999999 in that case, so code
    // that reads it has to expect that value.
    if (TanCd == 0 || TanCd == 999999)
        return;
    QString name;
    if (DMQB_MASTER)
        DMQB_MASTER->GetName_TANTMSTR(TanCd, name, true);
    pnlTantoCode->SetCaption(AddLeadingBlank(QStringLiteral("%1").arg(TanCd, 6, 10, QLatin1Char('0'))));
    pnlTantoName->SetCaption(AddLeadingBlank(name));
}

TFMCFTantoJisseki::TFMCFTantoJisseki(TComponent* AOwner) : TFMCFJisseki(AOwner)
{
    SetName(QStringLiteral("FMCFTantoJisseki"));
    setProperty("QBClassName", QStringLiteral("TFMCFTantoJisseki"));
    DoCreate();
}

// Works like the customer version, with the name taken from GetTantoName.
void TFMCFTantoJisseki::SetupItem()
{
    FTitle = QStringLiteral("担当者");
    FCodeLen = 6;
    FItemName.clear();
    QString name;
    if (GetTantoName(FItemCode.toInt(), name))
        FItemName = name;
    BeginControlButtonUpdate();
    SetControlButton(1, 907);
    EndControlButtonUpdate();
}

void TFMCFTantoJisseki::LoadMonths()
{
    if (FDMJisseki)
        FDMJisseki->LoadMonths(TJissekiSubject::jsTanto, FItemCode, FBeginYM, FEndYM, FList);
}

TFMCFGoodsJisseki::TFMCFGoodsJisseki(TComponent* AOwner) : TFMCFJisseki(AOwner)
{
    SetName(QStringLiteral("FMCFGoodsJisseki"));
    setProperty("QBClassName", QStringLiteral("TFMCFGoodsJisseki"));
    DoCreate();
}

// The article code is a text: it is looked up without conversion to a number, and the width of 0
// stops ShowItem from padding it.
void TFMCFGoodsJisseki::SetupItem()
{
    FTitle = QStringLiteral("商品");
    FCodeLen = 0;
    FItemName.clear();
    int seq = 0;
    QString name, type;
    if (DMQB_MASTER && DMQB_MASTER->GetName_GODSMSTR(FItemCode, seq, name, type, true))
        FItemName = type.isEmpty() ? name : name + QStringLiteral("／") + type;
    BeginControlButtonUpdate();
    // Opened from the slow-moving stock flow (mode 5) it leads nowhere.
    SetControlButton(1, FTransMode == 5 ? 0 : 908);
    EndControlButtonUpdate();
}

void TFMCFGoodsJisseki::LoadMonths()
{
    if (FDMJisseki)
        FDMJisseki->LoadMonths(TJissekiSubject::jsGoods, FItemCode, FBeginYM, FEndYM, FList);
}

TFMCFGroupJisseki::TFMCFGroupJisseki(TComponent* AOwner) : TFMCFJisseki(AOwner)
{
    SetName(QStringLiteral("FMCFGroupJisseki"));
    setProperty("QBClassName", QStringLiteral("TFMCFGroupJisseki"));
    DoCreate();
}

// Sets no control button, so the bar stays empty as FormShow left it. The group code is padded to
// three digits, 7 becoming 007.
void TFMCFGroupJisseki::SetupItem()
{
    FTitle = QStringLiteral("商品組");
    FCodeLen = 3;
    FItemName.clear();
    QString name;
    if (GetGoodsGrName(FItemCode.toInt(), name))
        FItemName = name;
}

// As in the other subjects, the subject constant selects what is summed, and without a data module
// the months prepared by ResetMonths stay as they are.
void TFMCFGroupJisseki::LoadMonths()
{
    if (FDMJisseki)
        FDMJisseki->LoadMonths(TJissekiSubject::jsGroup, FItemCode, FBeginYM, FEndYM, FList);
}
