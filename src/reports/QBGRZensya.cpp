/*
 * Shows twelve months of company sales or gross profit beside the same months a year earlier, on
 * three tabs that each pair a grid with a chart. Execute stores the request and shows the form;
 * activation then loads two lists of 24 months and fills the tabs from them. FIsArari decides
 * through Value which figure the fills read, so switching the view needs no new query. FillMonthly
 * has to run before FillRolling, which copies its total row. Choosing a month closes the form with
 * 13, and Return then reads the active tab and row.
 */
#include "reports/QBGRZensya.h"

#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/F_Senryaku.h"
#include "reports/QBDMZensya.h"
#include "reports/QBMonthInquiry.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

namespace {

// The order counts: Value takes figure 0 for the sales view and figure 1 for the gross profit
// view.
const QStringList kZensyaFields{QStringLiteral("UR_GAK"), QStringLiteral("ARARI_GAK")};

// The current month: the processing month that holds the working date.
int ZensyaCurrentMonth()
{
    // With 0 as the current month no real month counts as reached, so current figures stay blank
    // on the fiscal tabs and ChooseRow refuses the rows.
    if (!DM_MOSINFO)
        return 0;
    return DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), QStringLiteral("PROC_YM"));
}

} // namespace

TFMGRZensya::TFMGRZensya(TComponent* AOwner) : TFMGRSenryaku(AOwner)
{
    SetName(QStringLiteral("FMGRZensya"));
    setProperty("QBClassName", QStringLiteral("TFMGRZensya"));
    SetCaption(QStringLiteral("全社売上実績　月別グラフ"));
    lblTitle->SetCaption(QStringLiteral(" 全社"));
    pgcZensya = new TssPageControl(this, this);
    pgcZensya->SetName(QStringLiteral("pgcZensya"));
    const QString names[3] = {QStringLiteral("tbsTukibetu"), QStringLiteral("tbsUtiwake"), QStringLiteral("tbsRuike")};
    const QString captions[3] = {QStringLiteral("各月発生"), QStringLiteral("移動内訳"), QStringLiteral("累計残高")};
    for (int t = 0; t < 3; ++t) {
        Tabs[t] = new TssTabSheet(this, pgcZensya);
        Tabs[t]->SetName(names[t]);
        Tabs[t]->SetPageControl(pgcZensya);
        Tabs[t]->SetCaption(captions[t]);
        // The cumulative tab has no difference column, so its ratio stands in column 3, while the
        // other tabs have the difference in 3 and the ratio in 4. The empty captions of columns 1
        // and 2 are filled by SetHeaders.
        const bool cum = t == tabRuikei;
        const QStringList headers = cum ? QStringList{QStringLiteral("年月"), QString(), QString(), QStringLiteral("対比")}
                                        : QStringList{QStringLiteral("年月"), QString(), QString(), QStringLiteral("差額"),
                                                      QStringLiteral("対比")};
        const QList<int> widths = cum ? QList<int>{54, 134, 134, 51} : QList<int>{54, 89, 89, 89, 51};
        const bool year = t == tabIdo;
        // Of the 15 rows, 0 is the header, 1 to 12 are the months, 13 is the fiscal total and 14
        // the rolling total, which the rolling tab alone fills.
        Areas[t] = MakeSenryakuGraphArea(this, Tabs[t], headers, widths, 15,
                                         {{year ? QStringLiteral("前年") : QStringLiteral("前期"), clSenryakuPrev},
                                          {year ? QStringLiteral("当年") : QStringLiteral("当期"), clSenryakuCur}},
                                         TSenryakuLegendSize::Smaller);
        SetSenryakuGridLook(Areas[t].Grid, 13);
        TSenryakuChartView* v = Areas[t].View;
        if (cum) {
            PrevSeries[t] = v->AddLine(clSenryakuPrev, 4);
            CurSeries[t] = v->AddLine(clSenryakuCur, 4);
        } else {
            // Side by side in the order added: the current bar first.
            CurSeries[t] = v->AddBars(clSenryakuCur, 44);
            PrevSeries[t] = v->AddBars(clSenryakuPrev, 44);
            TssStringGrid* g = Areas[t].Grid;
            // The handlers run long after this loop, so t and g are captured by value. The
            // cumulative tab gets no handlers, as no month can be chosen there.
            WireChooseKeys(g, [this, t, g] { ChooseRow(t, g->Row()); });
            // A double click on the header chooses no month.
            WireDblClickCell(g, [this, t, g](int, int Row) {
                if (Row >= 1 && Row == g->Row())
                    ChooseRow(t, Row);
            });
        }
    }
    Areas[tabTuki].Grid->SetName(QStringLiteral("sgrTukibetu"));
    Areas[tabIdo].Grid->SetName(QStringLiteral("sgrUtiwake"));
    Areas[tabRuikei].Grid->SetName(QStringLiteral("sgrRuikei"));
    pgcZensya->OnChange = [this](TObject*) { TabChanged(); };
    // Steps through the tabs in a circle: 0, 1, 2 and back to 0.
    btnF6->OnClick = [this](TObject*) { SetActiveTab((ActiveTab() + 1) % 3); };
    btnF7->OnClick = [this](TObject*) { ToggleView(); };
    DoCreate();
}

TFMGRZensya::~TFMGRZensya()
{
    DoDestroy();
}

// All fields are set before Show, because FormShow and FormActivate read them. The form starts in
// the sales view even when gross profit is wanted; the first activation switches it by ToggleView
// once the lists exist.
void TFMGRZensya::Execute(TDMZensya* LK_MDMZensya, bool LK_HibiUriRet, int LK_SelNengetu, bool LK_IsIdo, bool LK_IsArari)
{
    FDMZensya = LK_MDMZensya;
    FHibiUriRet = LK_HibiUriRet;
    FSelNengetu = LK_SelNengetu;
    FIsIdo = LK_IsIdo;
    FIsArari = false;
    FReturnKey = 115;
    // The view chosen before the daily graph comes back at activation.
    FWantArari = LK_IsArari;
    Show();
}

// Fills the three arguments only for key 13; with another key they keep the caller's values. A
// selected row outside 1 to 12, such as a total row, gives month 0.
Word TFMGRZensya::Return(int& LK_Nengetu, bool& LK_IsIdo, bool& LK_IsArari)
{
    if (FReturnKey == 13) {
        const int t = ActiveTab();
        const int r = Areas[t].Grid->Row();
        LK_Nengetu = r >= 1 && r <= 12 ? FRowYm[t][r] : 0;
        LK_IsIdo = t == tabIdo;
        LK_IsArari = FIsArari;
    }
    return FReturnKey;
}

int TFMGRZensya::ActiveTab() const
{
    for (int t = 0; t < 3; ++t)
        if (pgcZensya->ActivePage() == Tabs[t])
            return t;
    return tabTuki;
}

void TFMGRZensya::SetActiveTab(int Tab)
{
    pgcZensya->SetActivePage(Tabs[std::clamp(Tab, 0, 2)]);
    // Called directly, so that guide, caption and focus follow the new tab without relying on the
    // page control's own change event.
    TabChanged();
}

void TFMGRZensya::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    SetCloseKeys();
    SetFunctionButton(6, 5501);
    // The key names the view it leads to, not the one on screen.
    SetKeyText(7, FIsArari ? QStringLiteral("売上表示") : QStringLiteral("粗利表示"));
    EndFunctionButtonUpdate();
}

void TFMGRZensya::SetHeaders()
{
    const QString v = FIsArari ? QStringLiteral("粗利") : QStringLiteral("売上");
    auto set = [this](int t, const QString& Cur, const QString& Prev) {
        Areas[t].Grid->SetCells(1, 0, Cur);
        Areas[t].Grid->SetCells(2, 0, Prev);
    };
    set(tabTuki, QStringLiteral("当期") + v, QStringLiteral("前期") + v);
    set(tabIdo, QStringLiteral("当年") + v, QStringLiteral("前年") + v);
    set(tabRuikei, QStringLiteral("当期累計") + v, QStringLiteral("前期累計") + v);
}

// Loads the two lists the fills work on. Each must hold 24 months, oldest first, since the fills
// read positions 0 to 11 as the earlier year and 12 to 23 as the later one.
void TFMGRZensya::BuildLists()
{
    FTogetu = ZensyaCurrentMonth();
    // Taking 100 from a year and month number goes back one year: 202404 becomes 202304, the first
    // month of the previous fiscal year.
    const int start = GetKisyuYM() - 100;
    // A query that is still open is used again, so a repeated activation costs no new search;
    // mnuitmRefreshClick closes the queries to force one.
    if (!FDMZensya->qrycompany->Active())
        FDMZensya->SetSQL(start, FTogetu);
    FTukiList = BuildSenryakuMonths(FDMZensya->qrycompany, start, 24, kZensyaFields);
    const int idx = DM_MOSINFO ? DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd) : 0;
    // Going back 23 places makes the current month the last of 24: with index 50 the list runs
    // from 27 to 50.
    const int rollStart = DM_MOSINFO ? DM_MOSINFO->AsInteger(idx - 23, QStringLiteral("PROC_YM")) : 0;
    if (!FDMZensya->qrycmpuch->Active())
        FDMZensya->SetSQL2(rollStart, FTogetu);
    FUciWakeList = BuildSenryakuMonths(FDMZensya->qrycmpuch, rollStart, 24, kZensyaFields);
}

void TFMGRZensya::Rebuild()
{
    BuildLists();
    SetHeaders();
    // The order matters here, as FillRolling takes its row 13 from the grid that FillMonthly has
    // just filled.
    FillMonthly();
    FillRolling();
    FillCumulative();
}

void TFMGRZensya::FillMonthly()
{
    TssStringGrid* g = Areas[tabTuki].Grid;
    ClearSenryakuGrid(g);
    TChartSeries* prev = PrevSeries[tabTuki];
    TChartSeries* cur = CurSeries[tabTuki];
    prev->Clear();
    cur->Clear();
    Currency prevTot, curTot;
    for (int r = 1; r <= 12; ++r) {
        // Pairs each month with the one twelve places earlier: row 1 takes positions 12 and 0, row
        // 12 takes 23 and 11.
        const TSenryakuMonth& c = FTukiList.at(r + 11);
        const TSenryakuMonth& p = FTukiList.at(r - 1);
        // ChooseRow, Return and the reselection in FormActivate find the month of a row through
        // this table.
        FRowYm[tabTuki][r] = c.Ym;
        const QString month = SenryakuMonthText(c.Ym);
        const Currency C = Value(c), P = Value(p);
        // Months still to come stay out of both totals, so that equal spans are compared. With a
        // year from 202404 and 202409 as the current month, six months are added on each side,
        // though all twelve earlier figures are listed.
        const bool passed = c.Ym <= FTogetu;
        g->SetCells(0, r, month);
        g->SetCells(2, r, SenryakuThousand(P));
        if (passed) {
            prevTot += P;
            curTot += C;
            g->SetCells(1, r, SenryakuThousand(C));
            g->SetCells(3, r, SenryakuThousand(C - P));
            g->SetCells(4, r, SenryakuRatio(C, P));
        } else {
            // A month to come counts as zero against last year, so the difference is the earlier
            // figure with its sign turned; the current figure and the ratio stay blank.
            g->SetCells(3, r, FormatThousandCell(-ToThousandYen(P)));
        }
        const Currency pk = ToThousandYen(P), ck = ToThousandYen(C);
        AddSenryakuPoint(prev, r - 1, pk.ToDouble(), QString(), clSenryakuPrev, pk == Currency(0));
        AddSenryakuPoint(cur, r - 1, ck.ToDouble(), SenryakuMonthNo(month), clSenryakuCur, ck == Currency(0) || !passed);
    }
    // The sums are kept in full amounts and converted once. The difference below is taken from the
    // converted totals, so the three figures of the row agree with each other.
    const Currency ct = ToThousandYen(curTot), pt = ToThousandYen(prevTot);
    g->SetCells(0, 13, QStringLiteral("当　期"));
    g->SetCells(1, 13, FormatThousandCell(ct));
    g->SetCells(2, 13, FormatThousandCell(pt));
    g->SetCells(3, 13, FormatThousandCell(ct - pt));
    g->SetCells(4, 13, SenryakuRatio(ct, pt));

    // The averages count the months that hold stored totals only.
    TFDQuery* q = FDMZensya->qrySelJissekiPeriod;
    if (!q->Active())
        q->Open();
    const int minYm = q->FieldByName(QStringLiteral("MIN_PROC_YM"))->AsInteger;
    const int maxYm = q->FieldByName(QStringLiteral("MAX_PROC_YM"))->AsInteger;
    const int kisyu = FTukiList.at(12).Ym;
    // The divisor is the overlap of the months with stored totals and the part of the year
    // compared. With totals from 202306 on, a list from 202304 and 202409 as the current month,
    // the previous year counts from 202306 to 202309.
    const int nPrev = SenryakuMonthCount(std::max(minYm, FTukiList.at(0).Ym), std::min(maxYm, FTogetu - 100));
    const int nCur = SenryakuMonthCount(std::max(minYm, kisyu), std::min(maxYm, FTogetu));
    // Without an overlap the count is not positive; the average is then 0 and no division takes
    // place.
    const Currency avgPrev = nPrev > 0 ? ToThousandYen(prevTot / Currency(nPrev)) : Currency(0);
    const Currency avgCur = nCur > 0 ? ToThousandYen(curTot / Currency(nCur)) : Currency(0);
    // The months stand at 0 to 11, so 12.25 sets the average a little apart from the last of them.
    // The axis therefore gets 13 places.
    AddSenryakuPoint(prev, 12.25, avgPrev.ToDouble(), QString(), clSenryakuPrev, avgPrev == Currency(0));
    AddSenryakuPoint(cur, 12.25, avgCur.ToDouble(), QStringLiteral("均"), clSenryakuCur, avgCur == Currency(0));
    TssChart* ch = Areas[tabTuki].View->Chart();
    SetSenryakuValueAxis(ch);
    SetSenryakuMonthAxis(ch, 13);
    Areas[tabTuki].View->update();
}

// Every month of this list has been reached, because it ends with the current one, so there is no
// test for months to come and all twelve enter the totals.
void TFMGRZensya::FillRolling()
{
    TssStringGrid* g = Areas[tabIdo].Grid;
    ClearSenryakuGrid(g);
    TChartSeries* prev = PrevSeries[tabIdo];
    TChartSeries* cur = CurSeries[tabIdo];
    prev->Clear();
    cur->Clear();
    Currency prevTot, curTot;
    for (int r = 1; r <= 12; ++r) {
        const TSenryakuMonth& c = FUciWakeList.at(r + 11);
        const TSenryakuMonth& p = FUciWakeList.at(r - 1);
        FRowYm[tabIdo][r] = c.Ym;
        const QString month = SenryakuMonthText(c.Ym);
        const Currency C = Value(c), P = Value(p);
        prevTot += P;
        curTot += C;
        g->SetCells(0, r, month);
        g->SetCells(1, r, SenryakuThousand(C));
        g->SetCells(2, r, SenryakuThousand(P));
        g->SetCells(3, r, SenryakuThousand(C - P));
        g->SetCells(4, r, SenryakuRatio(C, P));
        const Currency pk = ToThousandYen(P), ck = ToThousandYen(C);
        AddSenryakuPoint(prev, r - 1, pk.ToDouble(), QString(), clSenryakuPrev, pk == Currency(0));
        AddSenryakuPoint(cur, r - 1, ck.ToDouble(), SenryakuMonthNo(month), clSenryakuCur, ck == Currency(0));
    }
    g->SetCells(0, 13, QStringLiteral("当　期"));
    // The fiscal total is copied as text from the monthly tab, so both tabs show the same figures.
    for (int c = 1; c <= 4; ++c)
        g->SetCells(c, 13, Areas[tabTuki].Grid->Cells(c, 13));
    const Currency ct = ToThousandYen(curTot), pt = ToThousandYen(prevTot);
    g->SetCells(0, 14, QStringLiteral("移　動"));
    g->SetCells(1, 14, FormatThousandCell(ct));
    g->SetCells(2, 14, FormatThousandCell(pt));
    g->SetCells(3, 14, FormatThousandCell(ct - pt));
    g->SetCells(4, 14, SenryakuRatio(ct, pt));
    // Divides by twelve whatever months hold totals, unlike the averages of the monthly tab.
    const Currency avgPrev = ToThousandYen(prevTot / Currency(12));
    const Currency avgCur = ToThousandYen(curTot / Currency(12));
    AddSenryakuPoint(prev, 12.25, avgPrev.ToDouble(), QString(), clSenryakuPrev, avgPrev == Currency(0));
    AddSenryakuPoint(cur, 12.25, avgCur.ToDouble(), QStringLiteral("均"), clSenryakuCur, avgCur == Currency(0));
    TssChart* ch = Areas[tabIdo].View->Chart();
    SetSenryakuValueAxis(ch);
    SetSenryakuMonthAxis(ch, 13);
    Areas[tabIdo].View->update();
}

void TFMGRZensya::FillCumulative()
{
    TssStringGrid* g = Areas[tabRuikei].Grid;
    ClearSenryakuGrid(g);
    TChartSeries* prev = PrevSeries[tabRuikei];
    TChartSeries* cur = CurSeries[tabRuikei];
    prev->Clear();
    cur->Clear();
    Currency prevCum, curCum;
    for (int r = 1; r <= 12; ++r) {
        const TSenryakuMonth& c = FTukiList.at(r + 11);
        const TSenryakuMonth& p = FTukiList.at(r - 1);
        FRowYm[tabRuikei][r] = c.Ym;
        // Both sums run on through all twelve months, but the current one is shown only up to the
        // current month.
        prevCum += Value(p);
        curCum += Value(c);
        const QString month = SenryakuMonthText(c.Ym);
        g->SetCells(0, r, month);
        g->SetCells(2, r, SenryakuThousand(prevCum));
        const bool passed = c.Ym <= FTogetu;
        if (passed) {
            g->SetCells(1, r, SenryakuThousand(curCum));
            g->SetCells(3, r, SenryakuRatio(curCum, prevCum));
        }
        prev->AddXY(r - 1, ToThousandYen(prevCum).ToDouble(), SenryakuMonthNo(month), clSenryakuPrev);
        // Adding no point, rather than a zero, ends the current line at the current month. The
        // previous line has all twelve points and carries the month labels too.
        if (passed)
            cur->AddXY(r - 1, ToThousandYen(curCum).ToDouble(), SenryakuMonthNo(month), clSenryakuCur);
    }
    TssChart* ch = Areas[tabRuikei].View->Chart();
    SetSenryakuValueAxis(ch);
    SetSenryakuMonthAxis(ch, 12);
    Areas[tabRuikei].View->update();
}

void TFMGRZensya::TabChanged()
{
    const int t = ActiveTab();
    if (t == tabTuki) {
        DspGuideMessage(QStringLiteral("年月を選択してください。"));
        SetCaption(QStringLiteral("全社売上実績　各月発生"));
    } else if (t == tabIdo) {
        // FormShow switches the tabs before the first activation has built the list, and reading
        // position 12 of an empty list would fail.
        if (FTukiList.size() == 24)
            DspGuideMessage(QStringLiteral("当期は%1から%2です。")
                                .arg(SenryakuEraYM(FTukiList.at(12).Ym), SenryakuEraYM(FTukiList.at(23).Ym)));
        SetCaption(QStringLiteral("全社売上実績　移動内訳グラフ"));
    } else {
        DspGuideMessage(1052);
        SetCaption(QStringLiteral("全社売上実績　累計残高"));
    }
    SetDrillPanelVisible(t != tabRuikei);
    if (isVisible())
        Areas[t].Grid->SetFocus();
}

// Saves the rows under the view being left and restores those of the other view. Leaving sales on
// row 5 for a first look at gross profit selects row 1; switching back selects row 5 again. The
// lists must already be built.
void TFMGRZensya::ToggleView()
{
    for (int t = 0; t < 3; ++t)
        FViewRow[FIsArari ? 1 : 0][t] = Areas[t].Grid->Row();
    FIsArari = !FIsArari;
    SetKeys();
    SetHeaders();
    FillMonthly();
    FillRolling();
    FillCumulative();
    // A remembered total row, 13 or 14, becomes row 12.
    for (int t = 0; t < 3; ++t)
        Areas[t].Grid->SetRow(std::clamp(FViewRow[FIsArari ? 1 : 0][t], 1, 12));
}

void TFMGRZensya::ChooseRow(int Tab, int Row)
{
    if (Tab == tabRuikei || Row < 1 || Row > 12)
        return;
    // The month data is read afresh and the current month worked out again, instead of trusting
    // FTogetu from the last rebuild. A later month does not close the form.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (FRowYm[Tab][Row] > ZensyaCurrentMonth())
        return;
    CloseWith(13);
}

void TFMGRZensya::LayoutContent(const QRect& R)
{
    pgcZensya->SetBounds(R.left(), R.top(), R.width(), R.height());
    for (int t = 0; t < 3; ++t) {
        // The tab sizes follow from the page control's bounds, which are therefore set first. The
        // lower limit of 1 keeps a tiny window from giving a zero or negative size.
        Areas[t].Host->SetBounds(2, 2, std::max(1, Tabs[t]->width() - 4), std::max(1, Tabs[t]->height() - 4));
        Areas[t].Layout(90);
    }
}

void TFMGRZensya::FormShow(TObject* Sender)
{
    TFMGRSenryaku::FormShow(Sender);
    // Every tab once, so that each lays itself out.
    for (int t = 0; t < 3; ++t)
        pgcZensya->SetActivePage(Tabs[t]);
    pgcZensya->SetActivePage(Tabs[FIsIdo ? tabIdo : tabTuki]);
    FormResize(this);
}

void TFMGRZensya::FormActivate(TObject* Sender)
{
    TFMGRSenryaku::FormActivate(Sender);
    SetKeys();
    // Has to come before the block below: ToggleView needs the lists, and the search for the month
    // needs the row table filled here.
    Rebuild();
    // The view and month left for the daily graph come back once, when the
    // screen opens again; later activations keep what the user chose since.
    if (!FShown) {
        FShown = true;
        if (FHibiUriRet) {
            if (FWantArari && !FIsArari)
                ToggleView();
            const int t = FIsIdo ? tabIdo : tabTuki;
            // When no row shows the wanted month, the selection stays where it is.
            for (int r = 1; r <= 12; ++r)
                if (FRowYm[t][r] == FSelNengetu)
                    Areas[t].Grid->SetRow(r);
            pgcZensya->SetActivePage(Tabs[t]);
        }
    }
    TabChanged();
}

void TFMGRZensya::mnuitmRefreshClick(TObject* Sender)
{
    TFMGRSenryaku::mnuitmRefreshClick(Sender);
    // Rebuild searches again only for closed queries, so all three are closed first, including the
    // one that bounds the averages.
    FDMZensya->qrycompany->Close();
    FDMZensya->qrycmpuch->Close();
    FDMZensya->qrySelJissekiPeriod->Close();
    Rebuild();
    for (int t = 0; t < 3; ++t)
        Areas[t].Grid->SetRow(1);
}
