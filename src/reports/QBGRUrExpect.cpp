/*
 * Turns estimate and sales query rows into a ranked list and shows it as grid, totals and bars.
 * Execute stores the caller's wishes and shows the form, FormShow works out the months, and the
 * first activation runs RefreshView, which opens the queries, calls BuildList and then fills grid
 * and chart. The view (FPeriod), the amount or count switch (FMtmZn) and the priority radio
 * buttons steer these steps. FList and FOther hold the figures between them, so toggling counts or
 * names redraws from memory without a new build.
 */
#include "reports/QBGRUrExpect.h"

#include "controls/ssButtons.h"
#include "controls/ssSplitter.h"
#include "controls/ssStringGrid.h"
#include "controls/ssSysWrappers.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/F_Senryaku.h"
#include "reports/QBDMUrExpect.h"
#include "reports/QBGridChartSplit.h"
#include "reports/QBMonthInquiry.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace QBUrExpect {

// Kind matches the Gak index used by FillColumn3, which is why 2 means a count here.
QString FormatAmountCell(int Kind, Currency Value)
{
    if (Kind == 2) {
        // The integer division drops the fraction, so a count of 0.5 gives 0 and a blank cell, and
        // 12.7 is shown as 12.
        const long long n = Value.Raw() / Currency::Scale;
        return n == 0 ? QString() : FormatFloat(QStringLiteral("#,0"), static_cast<double>(n));
    }
    const Currency k = ToThousandYen(Value);
    return k == Currency(0) ? QString() : FormatFloat(QStringLiteral("#,0"), k.ToDouble());
}

QString FormatRatioCell(Currency Value, Currency Divisor)
{
    if (Divisor == Currency(0))
        return QString();
    // Multiplying before dividing keeps more of Currency's four decimals: 1 of 3 gives 33.3333,
    // whereas dividing first would give 0.3333 and then 33.33. The blank test looks at the
    // formatted text, so 0.04 is blank as well.
    const QString t = FormatFloat(QStringLiteral("#,0.0"), (Value * Currency(100) / Divisor).ToDouble());
    return t == QLatin1String("0.0") ? QString() : t;
}

void SortByTotal(TUrExpectList& List)
{
    // Amounts are compared exactly, not in the thousands shown, so two rows with the same visible
    // total can still be ordered by the yen between them. The code as second key makes the order
    // independent of the query's order.
    std::stable_sort(List.begin(), List.end(), [](const TUrExpectItem& a, const TUrExpectItem& b) {
        if (a.Gak[4] != b.Gak[4])
            return a.Gak[4] > b.Gak[4];
        return a.Code < b.Code;
    });
}

} // namespace QBUrExpect

using namespace QBUrExpect;

namespace {

// The code whose rows go to the others line in both rankings, whatever their IS_DSP says.
constexpr int kOtherCode = 999999;

QString ReadName(TFDQuery* Q, const char* Field)
{
    return QString(Q->FieldByName(QLatin1String(Field))->AsString).trimmed();
}

// The rate of a key from a rate base: sales from estimates / estimate
// amount (four decimals), 0 without estimates.
using TRateMap = QHash<int, Currency>;
// The query must already be open. A key without a row is missing from the map, and the callers'
// value() then yields a default Currency; a key that comes twice keeps its last rate.
TRateMap ReadRates(TFDQuery* Q)
{
    TRateMap rates;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        const Currency gak = Q->FieldByName(QStringLiteral("EST_GAK"))->AsCurrency;
        const Currency ur = Q->FieldByName(QStringLiteral("EST_UR_GAK"))->AsCurrency;
        // The test for 0 also prevents a division by zero. Estimates of 500,000 with 200,000
        // turned into sales give 0.4.
        rates.insert(Q->FieldByName(QStringLiteral("KEY_CD"))->AsInteger, gak != Currency(0) ? ur / gak : Currency(0));
    }
    return rates;
}

} // namespace

// Builds the controls and wires their events, but reads no data: FDMGR is set later by Execute.
// The derived constructors call DoCreate once this one has finished.
TFMGRUrExpect::TFMGRUrExpect(TComponent* AOwner, bool IsCustomer) : TFMGRSenryaku(AOwner), FIsCustomer(IsCustomer)
{
    lblTitle->setVisible(false);
    pnlSort = new TPanel(this, pnlCaption);
    pnlSort->SetName(QStringLiteral("pnlSort"));
    pnlSort->SetCaption(QStringLiteral(" 合計（A+B）順"));
    pnlSort->Alignment = TAlignment::taLeftJustify;
    pnlSort->SetBounds(4, 2, 150, 26);
    lblPeriod = new TLabel(this, pnlCaption);
    lblPeriod->SetName(QStringLiteral("lblPeriod"));
    lblPeriod->SetBounds(160, 6, 300, 20);
    LblProcYM = new TLabel(this, pnlCaption);
    LblProcYM->SetName(QStringLiteral("LblProcYM"));
    LblProcYM->SetBounds(465, 6, 230, 20);
    ragJisseki = new TRadioButton(this, pnlCaption);
    ragJisseki->SetName(QStringLiteral("ragJisseki"));
    ragJisseki->SetCaption(QStringLiteral("実績優先"));
    ragJisseki->SetBounds(700, 4, 90, 22);
    ragYosoku = new TRadioButton(this, pnlCaption);
    ragYosoku->SetName(QStringLiteral("ragYosoku"));
    ragYosoku->SetCaption(QStringLiteral("予測優先"));
    ragYosoku->SetBounds(792, 4, 90, 22);
    ragJisseki->OnClick = [this](TObject*) { RefreshView(); };
    ragYosoku->OnClick = [this](TObject*) { RefreshView(); };

    sgrMeisai = new TssStringGrid(this, this);
    sgrMeisai->SetName(QStringLiteral("sgrMeisai"));
    sgrMeisai->SetColCount(6);
    sgrMeisai->SetRowCount(2);
    sgrMeisai->SetFixedCols(0);
    sgrMeisai->SetFixedRows(1);
    sgrMeisai->SetDefaultRowHeight(22);
    // The grid has no scroll bar of its own because scbMain scrolls the rows and, through
    // AlignChartToGrid, the bars with them.
    sgrMeisai->SetScrollBars(TScrollStyle::ssNone);
    sgrMeisai->SetOptions(sgrMeisai->Options() << goRowSelect);
    const int widths[6] = {40, 200, 90, 90, 90, 90};
    for (int c = 0; c < 6; ++c) {
        sgrMeisai->SetColWidths(c, widths[c]);
        sgrMeisai->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrMeisai->SetColAlignment(c, c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    }
    sgrGoukei = new TssStringGrid(this, this);
    sgrGoukei->SetName(QStringLiteral("sgrGoukei"));
    sgrGoukei->SetColCount(6);
    sgrGoukei->SetRowCount(2);
    sgrGoukei->SetFixedCols(0);
    sgrGoukei->SetFixedRows(0);
    sgrGoukei->SetDefaultRowHeight(22);
    sgrGoukei->SetScrollBars(TScrollStyle::ssNone);
    sgrGoukei->SetColor(clInfoBk);
    for (int c = 0; c < 6; ++c) {
        sgrGoukei->SetColWidths(c, widths[c]);
        sgrGoukei->SetColAlignment(c, c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    }
    // Row 0 is the others line and row 1 the company total. These labels are written once, since
    // FillGridAndChart clears columns 2 to 5 alone.
    sgrGoukei->SetCells(1, 0, QStringLiteral("その他") + KeyWord());
    sgrGoukei->SetCells(1, 1, QStringLiteral("全 社 合 計"));

    chtGraph = new TSenryakuChartView(this);
    chtGraph->setObjectName(QStringLiteral("chtGraph"));
    Series1 = chtGraph->AddHorizBars(clSenryakuPrev, 70);
    Series2 = chtGraph->AddHorizBars(clSenryakuCur, 70);
    TssChart* ch = chtGraph->Chart();
    ch->LeftAxis()->Visible = false;
    // Bar i belongs to grid row i + 1, so the axis has to run downwards for the first rank to
    // stand at the top.
    ch->LeftAxis()->Inverted = true;
    ch->ClipToPlot = true;
    pnlLegend = MakeSenryakuLegend(this, this, {{QStringLiteral("合計(A+B)"), clSenryakuPrev}, {QStringLiteral("予測(B)"), clSenryakuCur}});
    pnlLegend->SetName(QStringLiteral("pnlLegend"));
    const auto labels = pnlLegend->findChildren<TLabel*>();
    // The labels are taken in the order of the entries passed to MakeSenryakuLegend: the first
    // belongs to Series1, the second to Series2. Swapping the entries would put the captions
    // beside the wrong colours.
    lblTokOver = labels.value(0);
    lblTokUnder = labels.value(1);
    scbMain = new TssScrollBar(this, this);
    scbMain->SetName(QStringLiteral("scbMain"));
    scbMain->SetKind(TScrollBarKind::sbVertical);
    scbMain->OnChange = [this](TObject*) { ScrollTo(scbMain->Position()); };
    scbMain->OnEnter = [this](TObject*) { sgrMeisai->SetFocus(); };

    sgrMeisai->OnTopLeftChanged = [this](TObject*) {
        // Grid and scroll bar drive each other, so the position is set only when it differs, which
        // stops the events from going round in circles. TopRow counts the header: top row 5 is
        // position 4.
        if (scbMain->Position() != sgrMeisai->TopRow() - 1)
            scbMain->SetPosition(sgrMeisai->TopRow() - 1);
        AlignChartToGrid();
    };
    // Moving the splitter stretches the amount columns; the name and the
    // rank keep their widths, and the totals follow the columns.
    FSplit = std::make_unique<TGridChartSplit>(this, this, sgrMeisai, sgrMeisai, QList<int>{0, 1});
    ssSplitter1 = FSplit->Splitter;
    ssSplitter1->SetName(QStringLiteral("ssSplitter1"));
    // After a move of the splitter the layout is run again with the rectangle of the last
    // LayoutContent call.
    FSplit->OnLayout = [this] { LayoutContent(FContent); };
    FSplit->OnColumns = [this] {
        AlignTitleGrid(sgrMeisai, sgrGoukei, {});
        AlignChartToGrid();
    };
    WireChooseKeys(sgrMeisai, [this] { ChooseCurrentRow(); });
    // A double click chooses the row under it, and only when that row is
    // the selected one: one on the header chooses nothing.
    WireDblClickCell(sgrMeisai, [this](int, int Row) {
        if (!FList.isEmpty() && Row >= 1 && Row == sgrMeisai->Row())
            ChooseCurrentRow();
    });
    // The note on the other customers belongs to their row alone: a double
    // click on the company total below it explains nothing.
    WireDblClickCell(sgrGoukei, [this](int, int Row) {
        if (!FIsCustomer || Row != 0)
            return;
        bool any = false;
        // The note is offered when at least one figure of the others row is visible. Amounts too
        // small to be shown leave blank cells and so count as nothing.
        for (int c = 2; c <= 5; ++c)
            any = any || !sgrGoukei->Cells(c, 0).isEmpty();
        if (any && OtherNote)
            OtherNote(IsCntZero, IsDspGepo);
    });
    OtherNote = [](bool IsZero, bool ShowAll) { GetDeletedCustomerNote2(true, IsZero, ShowAll); };

    btnF1->OnClick = [this](TObject*) { ToggleNames(); };
    btnF2->OnClick = [this](TObject*) { PageGridRows(sgrMeisai, -1); };
    btnF3->OnClick = [this](TObject*) { PageGridRows(sgrMeisai, 1); };
    // F5, F6 and F7 choose views 0, 1 and 2: previous year, current year and next year.
    btnF5->OnClick = [this](TObject*) { SetPeriod(0); };
    btnF6->OnClick = [this](TObject*) { SetPeriod(1); };
    btnF7->OnClick = [this](TObject*) { SetPeriod(2); };
    btnF8->OnClick = [this](TObject*) { ToggleCounts(); };
}

// Defined here, where TGridChartSplit is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFMGRUrExpect::~TFMGRUrExpect() = default;

// Stores the start state and shows the form; the list itself is built on activation. LK_DMGR is
// kept as a plain pointer and not deleted here, so it must stay alive as long as the form uses it.
void TFMGRUrExpect::Execute(TDMUrExpect* LK_DMGR, bool LK_GraphRtn, int LK_Code, bool LK_IsYosoku, Word LK_BtnState)
{
    FDMGR = LK_DMGR;
    FReturnKey = 0;
    FCode = LK_Code;
    FIsYosoku = LK_IsYosoku;
    FGraphRtn = LK_GraphRtn;
    FAppointRow = 1;
    FMtmZn = true;
    // On return from the graph the state packs two values: the last digit is the view, and 10 is
    // added when counts were shown. So 12 means view 2 with counts. A first start ignores it and
    // takes view 1 with amounts.
    FPeriod = LK_GraphRtn ? LK_BtnState % 10 : 1;
    if (FPeriod > 2)
        FPeriod = 1;
    if (LK_GraphRtn && LK_BtnState > 9)
        FMtmZn = false;
    FList.clear();
    Show();
}

// The counterpart of Execute: code and state are written only for key 13, and otherwise keep the
// caller's values.
Word TFMGRUrExpect::Return(int& LK_Code, bool& LK_IsYosoku, Word& LK_BtnState)
{
    LK_IsYosoku = !ragJisseki->Checked();
    if (FReturnKey == 13) {
        const int r = sgrMeisai->Row() - 1;
        // The header is row 0, so grid row 3 is list item 2. A row outside the list gives code 0.
        LK_Code = r >= 0 && r < FList.size() ? FList.at(r).Code : 0;
        LK_BtnState = static_cast<Word>(FPeriod + (FMtmZn ? 0 : 10));
    }
    return FReturnKey;
}

// Derives the months that Execute1 and the captions need, so it has to run before both. Without
// DM_MOSINFO the months and period texts stay as they are.
void TFMGRUrExpect::SetMonths()
{
    if (!DM_MOSINFO)
        return;
    TDM_MOSINFO* m = DM_MOSINFO;
    auto ym = [m](int Idx) { return m->AsInteger(Idx, QStringLiteral("PROC_YM")); };
    FiTougetuYM = ym(m->Tougetu());
    const int cur = m->DateToProcIdx(m->AsInteger(62, QStringLiteral("ED_YMD")));
    FiKisyuYM = ym(m->GetKisyuIndex(cur));
    FiKimatuYM = ym(m->GetKessanIndex(cur));
    // The index after the closing month of the work date's year lies in the following year, and
    // GetKisyuIndex and GetKessanIndex then find the two ends of that year. RefreshView uses the
    // same step for its query.
    const int next = m->GetKessanIndex(m->DateToProcIdx(TLK_EXEINFO.WorkYmd)) + 1;
    const QString tail = QStringLiteral("～ ");
    FToukiPrd = SenryakuEraYM(FiKisyuYM) + QLatin1Char(' ') + tail + SenryakuEraYM(FiKimatuYM);
    FRaikiPrd = SenryakuEraYM(ym(m->GetKisyuIndex(next))) + QLatin1Char(' ') + tail + SenryakuEraYM(ym(m->GetKessanIndex(next)));
    // Turns a year and month into a date by adding the first day: 202404 * 100 + 1 = 20240401.
    LblProcYM->SetCaption(EraDateText(QStringLiteral("\"当月売上（\"gggze\"年\"zm\"月\"）"), FiTougetuYM * 100 + 1));
}

// Sets keys, headings, legend and period text for FPeriod and FMtmZn. The keys are cleared first,
// so the key of the view on screen keeps no caption, and neither does F8 in view 0, where there
// are no counts to switch to.
void TFMGRUrExpect::SetPeriodCaptions()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    SetCloseKeys();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    if (FIsCustomer)
        SetKeyText(1, ChgFlg ? QStringLiteral("略称") : QStringLiteral("得意先名"));
    // The key names what a press will switch to, so it is the opposite of the heading of column 3.
    const QString cnt = FMtmZn ? QStringLiteral("見積数") : QStringLiteral("見積残");
    QStringList heads;
    if (FPeriod == 1) {
        heads = {QStringLiteral("順位"), QString(), QStringLiteral("実績(A)"), QStringLiteral("見積残"), QStringLiteral("予測(B)"),
                 QStringLiteral("合計(A+B)")};
        SetKeyText(5, QStringLiteral("前年比較"));
        SetKeyText(7, QStringLiteral("翌期予測"));
        SetKeyText(8, cnt);
        SetSenryakuLegendCaption(pnlLegend, lblTokOver, QStringLiteral("合計(A+B)"));
        SetSenryakuLegendCaption(pnlLegend, lblTokUnder, QStringLiteral("予測(B)"));
        lblPeriod->SetCaption(FToukiPrd);
    } else if (FPeriod == 2) {
        heads = {QStringLiteral("順位"), QString(), QString(), QStringLiteral("見積残"), QStringLiteral("売上予測"), QString()};
        SetKeyText(5, QStringLiteral("前年比較"));
        SetKeyText(6, QStringLiteral("当期予測"));
        SetKeyText(8, cnt);
        SetSenryakuLegendCaption(pnlLegend, lblTokUnder, QStringLiteral("売上予測"));
        lblPeriod->SetCaption(FRaikiPrd);
    } else {
        heads = {QStringLiteral("順位"), QString(), QStringLiteral("合計(A+B)"), QStringLiteral("前年実績"), QStringLiteral("前年比"),
                 QString()};
        SetKeyText(6, QStringLiteral("当期予測"));
        SetKeyText(7, QStringLiteral("翌期予測"));
        SetSenryakuLegendCaption(pnlLegend, lblTokOver, QStringLiteral("合計(A+B)"));
        SetSenryakuLegendCaption(pnlLegend, lblTokUnder, QStringLiteral("前年実績"));
        lblPeriod->SetCaption(FToukiPrd);
    }
    if (FPeriod != 0 && !FMtmZn)
        heads[3] = QStringLiteral("見積数");
    // Column 1 is left out because FillNames writes its heading, which depends on the kind of name
    // shown.
    for (int c = 0; c < 6; ++c)
        if (c != 1)
            sgrMeisai->SetCells(c, 0, heads.at(c));
    // The first legend entry stands for Series1, which the next-year view
    // does not draw.
    const auto shapes = pnlLegend->children();
    lblTokOver->setVisible(FPeriod != 2);
    if (!shapes.isEmpty())
        if (auto* w = qobject_cast<QWidget*>(shapes.first()))
            w->setVisible(FPeriod != 2);
    EndFunctionButtonUpdate();
}

// For staff the code alone decides. For customers a row whose IS_DSP is not 1 also goes to the
// others, unless IsDspGepo asks for such customers to be listed by themselves.
bool TFMGRUrExpect::GoesToOther(int Code, int IsDsp) const
{
    if (Code == kOtherCode)
        return true;
    return FIsCustomer && IsDsp != 1 && !IsDspGepo;
}

void TFMGRUrExpect::AddToOther(int Code, const TUrExpectItem& Item)
{
    for (int k = 0; k < 5; ++k)
        FOther.Gak[k] += Item.Gak[k];
    // Records that a real customer, and not just the collective code, is part of the others row;
    // OtherNote receives this. RefreshView resets the flag before each build.
    if (Code != kOtherCode)
        IsCntZero = false;
}

// Searches from Hint to the end and then from the start up to Hint, so each item is looked at once
// at most. With Hint 3 and five items the order is 3, 4, 0, 1, 2. When the query rows come in list
// order, the match is found at the first step. A miss returns -1 and leaves Hint alone.
int TFMGRUrExpect::FindItem(int Code, int& Hint) const
{
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? Hint : 0;
        const int to = pass == 0 ? static_cast<int>(FList.size()) : std::min(Hint, static_cast<int>(FList.size()));
        for (int i = std::max(0, from); i < to; ++i)
            if (FList.at(i).Code == Code) {
                Hint = i + 1;
                return i;
            }
    }
    return -1;
}

// Fills FList and FOther in query order, with Gak[0] to Gak[4] complete. Both BuildNextYear and
// BuildPreviousYear build on this result.
void TFMGRUrExpect::BuildCurrentYear()
{
    // The cutoff is the last month counted as results. With a current month of 202401, results
    // first counts January's sales in A, while forecast first stops at 202312 and weights
    // January's estimates in B. Stepping back by index rather than subtracting 1 from the number
    // is what gets the change of year right.
    const int cutoff = ragYosoku->Checked() && DM_MOSINFO
                           ? DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu() - 1, QStringLiteral("PROC_YM"))
                           : FiTougetuYM;
    // The rates have to come from the base that belongs to the chosen priority, because the cutoff
    // moves with it.
    const TRateMap rates = ReadRates(ragYosoku->Checked() ? FDMGR->qryKijun_Ysk : FDMGR->qryKijun_Jsk);
    // The month rows of each key, read once.
    struct TMonthRow {
        int Ym;
        Currency Gak, Cnt, UrGak;
    };
    QHash<int, QList<TMonthRow>> trn;
    TFDQuery* t = FDMGR->qryToukiTrn;
    for (t->First(); !t->Eof(); t->Next())
        trn[t->FieldByName(QStringLiteral("KEY_CD"))->AsInteger].append(
            TMonthRow{t->FieldByName(QStringLiteral("PROC_YM"))->AsInteger, t->FieldByName(QStringLiteral("EST_GAK"))->AsCurrency,
                      t->FieldByName(QStringLiteral("EST_CNT"))->AsCurrency, t->FieldByName(QStringLiteral("EST_UR_GAK"))->AsCurrency});
    TFDQuery* q = FDMGR->qryTouki;
    for (q->First(); !q->Eof(); q->Next()) {
        TUrExpectItem item;
        item.Code = q->FieldByName(QStringLiteral("CODE"))->AsInteger;
        StrToFixed(item.RowNM, 32, ReadName(q, "NAME"));
        StrToFixed(item.Ryakusyo, 20, ReadName(q, "NAME2"));
        // A key without month rows gets an empty list, and its figures stay at their initial
        // values.
        for (const TMonthRow& m : trn.value(item.Code)) {
            if (m.Ym > cutoff) {
                item.Gak[1] += m.Gak;
                item.Gak[2] += m.Cnt;
            } else {
                item.Gak[0] += m.UrGak;
            }
        }
        // Open estimates of 2,000,000 at a rate of 0.4 give B = 800,000; with results of 1,000,000
        // the total is 1,800,000.
        item.Gak[3] = item.Gak[1] * rates.value(item.Code);
        item.Gak[4] = item.Gak[0] + item.Gak[3];
        const int dsp = q->FieldByName(QStringLiteral("IS_DSP"))->AsInteger;
        if (!GoesToOther(item.Code, dsp))
            FList << item;
        else if (!FIsCustomer)
            FOther = item; // the staff's 999999 row stands for the others
        else
            AddToOther(item.Code, item);
    }
}

// Set reads the current record of Q, so it is called inside the loop, while the cursor stands on
// that row. It assigns rather than adds: if a listed code came twice, the last row would count.
void TFMGRUrExpect::MergeOtherYear(TFDQuery* Q, const std::function<void(TUrExpectItem&)>& Set)
{
    // The other year's figures replace those of the current year; the
    // current-year total (Gak[4]) stays, so that the order does not change.
    for (TUrExpectItem& i : FList)
        for (int k = 0; k < 4; ++k)
            i.Gak[k] = Currency(0);
    for (int k = 0; k < 4; ++k)
        FOther.Gak[k] = Currency(0);
    int hint = 0;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        const int code = Q->FieldByName(QStringLiteral("CODE"))->AsInteger;
        if (GoesToOther(code, Q->FieldByName(QStringLiteral("IS_DSP"))->AsInteger)) {
            if (!FIsCustomer) {
                Set(FOther); // the staff's 999999 row stands for the others
            } else {
                // Several customers can share the others row, so each one's figures go through an
                // empty item and are added. Calling Set on FOther directly would keep just the
                // last customer. The item's Gak[4] is not filled, so the current-year total of the
                // others does not change.
                TUrExpectItem add;
                Set(add);
                AddToOther(code, add);
            }
            continue;
        }
        int i = FindItem(code, hint);
        // A key without a current-year row is appended with a total that Set leaves unfilled, so
        // the later sort places it among the rows without a total.
        if (i < 0) {
            TUrExpectItem item;
            item.Code = code;
            StrToFixed(item.RowNM, 32, ReadName(Q, "NAME"));
            StrToFixed(item.Ryakusyo, 20, ReadName(Q, "NAME2"));
            FList << item;
            i = static_cast<int>(FList.size()) - 1;
        }
        Set(FList[i]);
    }
}

// Puts next year's estimates into slots 1 to 3 and weights them with the same rates as the current
// year. The whole year is open, so there is no cutoff and slot 0 stays 0.
void TFMGRUrExpect::BuildNextYear()
{
    const TRateMap rates = ReadRates(ragYosoku->Checked() ? FDMGR->qryKijun_Ysk : FDMGR->qryKijun_Jsk);
    TFDQuery* q = FDMGR->qryRaiki;
    MergeOtherYear(q, [q, &rates](TUrExpectItem& I) {
        I.Gak[1] = q->FieldByName(QStringLiteral("EST_GAK"))->AsCurrency;
        I.Gak[2] = q->FieldByName(QStringLiteral("EST_CNT"))->AsCurrency;
        I.Gak[3] = I.Gak[1] * rates.value(q->FieldByName(QStringLiteral("CODE"))->AsInteger);
    });
}

void TFMGRUrExpect::BuildPreviousYear()
{
    TFDQuery* q = FDMGR->qryZenki;
    // The previous year's sales take the forecast's slot, so Series2 draws them without a case of
    // its own.
    MergeOtherYear(q, [q](TUrExpectItem& I) { I.Gak[3] = q->FieldByName(QStringLiteral("EST_UR_GAK"))->AsCurrency; });
}

// The current year is built in every view, because its total sets the ranking. The sort comes
// last: merging may append rows, and FindItem gains from the unsorted query order.
void TFMGRUrExpect::BuildList()
{
    FList.clear();
    FOther = TUrExpectItem{};
    BuildCurrentYear();
    if (FPeriod == 2)
        BuildNextYear();
    else if (FPeriod == 0)
        BuildPreviousYear();
    if (!FList.isEmpty())
        SortByTotal(FList);
}

// Needs FDMGR from Execute and the months from SetMonths. Queries that are still open are used
// again, so a change of view or priority costs a query only the first time.
void TFMGRUrExpect::RefreshView()
{
    IsDspGepo = false;
    if (FIsCustomer && DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        // Read anew on each refresh, and before BuildList, since GoesToOther depends on it.
        IsDspGepo = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
    }
    IsCntZero = true;
    if (!FDMGR->qryTouki->Active())
        FDMGR->Execute1(FiKisyuYM, FiKimatuYM);
    if (DM_MOSINFO) {
        TDM_MOSINFO* m = DM_MOSINFO;
        auto ym = [m](int Idx) { return m->AsInteger(Idx, QStringLiteral("PROC_YM")); };
        const int work = m->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        if (FPeriod == 2 && !FDMGR->qryRaiki->Active()) {
            const int next = m->GetKessanIndex(work) + 1;
            FDMGR->Execute2(ym(m->GetKisyuIndex(next)), ym(m->GetKessanIndex(next)));
        }
        if (FPeriod == 0 && !FDMGR->qryZenki->Active()) {
            // One step before the first month of this year is the last month of the previous one,
            // and from there both ends of that year are found.
            const int prev = m->GetKisyuIndex(work) - 1;
            FDMGR->Execute3(ym(m->GetKisyuIndex(prev)), ym(m->GetKessanIndex(prev)));
        }
    }
    BuildList();
    FillGridAndChart();
    SetScrollRange();
    SetSenryakuValueAxis(chtGraph->Chart(), true);
    // A remembered row 8 in a list of five becomes 5. The check for an empty list is needed
    // because clamp requires an upper bound that is not below 1.
    if (!FList.isEmpty())
        sgrMeisai->SetRow(std::clamp(FAppointRow, 1, static_cast<int>(FList.size())));
    AlignChartToGrid();
}

// Writes the column that F8 switches, in rows and totals alike. View 0 is left out because its
// column 3 holds the previous year's sales.
void TFMGRUrExpect::FillColumn3()
{
    if (FPeriod == 0)
        return;
    const int k = FMtmZn ? 1 : 2;
    // The sum starts with the others, so the company total covers them too. It adds the exact
    // values and is formatted afterwards, so it can differ from the sum of the rounded cells above
    // it.
    Currency total = FOther.Gak[k];
    for (int i = 0; i < FList.size(); ++i) {
        sgrMeisai->SetCells(3, i + 1, FormatAmountCell(k, FList.at(i).Gak[k]));
        total += FList.at(i).Gak[k];
    }
    sgrGoukei->SetCells(3, 0, FormatAmountCell(k, FOther.Gak[k]));
    sgrGoukei->SetCells(3, 1, FormatAmountCell(k, total));
}

void TFMGRUrExpect::FillNames()
{
    sgrMeisai->SetCells(1, 0, ChgFlg || !FIsCustomer ? KeyWord() + QStringLiteral("名") : QStringLiteral("略称"));
    // Staff rows show RowNM whatever ChgFlg says; customers switch between RowNM and Ryakusyo.
    for (int i = 0; i < FList.size(); ++i)
        sgrMeisai->SetCells(1, i + 1, QString::fromUtf16(ChgFlg || !FIsCustomer ? FList.at(i).RowNM : FList.at(i).Ryakusyo));
    if (FIsCustomer)
        SetKeyText(1, ChgFlg ? QStringLiteral("略称") : QStringLiteral("得意先名"));
}

void TFMGRUrExpect::FillGridAndChart()
{
    // An empty list still gets a header and one blank row, and the chosen-row checks elsewhere
    // count on that row having no rank number.
    sgrMeisai->SetRowCount(std::max(2, static_cast<int>(FList.size()) + 1));
    ClearSenryakuGrid(sgrMeisai);
    for (int r = 0; r < 2; ++r)
        for (int c = 2; c < 6; ++c)
            sgrGoukei->SetCells(c, r, QString());
    Series1->Clear();
    Series2->Clear();
    Series1->Active = FPeriod != 2;
    const int k = FMtmZn ? 1 : 2;
    // Starting from the others makes sum the company total once the rows are added. Its ratio is
    // then worked out from the summed amounts, not averaged from the rows' ratios.
    TUrExpectItem sum = FOther;
    for (int i = 0; i < FList.size(); ++i) {
        const TUrExpectItem& it = FList.at(i);
        const int row = i + 1;
        for (int g = 0; g < 5; ++g)
            sum.Gak[g] += it.Gak[g];
        // After a return from the graph, the row of the key shown there is selected again wherever
        // it now ranks. If the key is not in the list, FAppointRow keeps its value.
        if (FGraphRtn && it.Code == FCode)
            FAppointRow = row;
        sgrMeisai->SetCells(0, row, QString::number(row));
        // Both bars of a row take this flag from the current-year total, including the bar that
        // shows next or previous year's figures.
        const bool none = ToThousandYen(it.Gak[4]) == Currency(0);
        if (FPeriod == 1) {
            sgrMeisai->SetCells(2, row, FormatAmountCell(0, it.Gak[0]));
            sgrMeisai->SetCells(4, row, FormatAmountCell(0, it.Gak[3]));
            sgrMeisai->SetCells(5, row, FormatAmountCell(0, it.Gak[4]));
        } else if (FPeriod == 2) {
            sgrMeisai->SetCells(4, row, FormatAmountCell(0, it.Gak[3]));
        } else {
            sgrMeisai->SetCells(2, row, FormatAmountCell(0, it.Gak[4]));
            sgrMeisai->SetCells(3, row, FormatAmountCell(0, it.Gak[3]));
            sgrMeisai->SetCells(4, row, FormatRatioCell(it.Gak[4], it.Gak[3]));
        }
        if (FPeriod != 2)
            AddSenryakuPoint(Series1, i, ToThousandYen(it.Gak[4]).ToDouble(), QString(), clSenryakuPrev, none);
        AddSenryakuPoint(Series2, i, ToThousandYen(it.Gak[3]).ToDouble(), QString(), clSenryakuCur, none);
    }
    auto totals = [this](int Row, const TUrExpectItem& It) {
        if (FPeriod == 1) {
            sgrGoukei->SetCells(2, Row, FormatAmountCell(0, It.Gak[0]));
            sgrGoukei->SetCells(4, Row, FormatAmountCell(0, It.Gak[3]));
            sgrGoukei->SetCells(5, Row, FormatAmountCell(0, It.Gak[4]));
        } else if (FPeriod == 2) {
            sgrGoukei->SetCells(4, Row, FormatAmountCell(0, It.Gak[3]));
        } else {
            sgrGoukei->SetCells(2, Row, FormatAmountCell(0, It.Gak[4]));
            sgrGoukei->SetCells(3, Row, FormatAmountCell(0, It.Gak[3]));
            sgrGoukei->SetCells(4, Row, FormatRatioCell(It.Gak[4], It.Gak[3]));
        }
    };
    totals(0, FOther);
    totals(1, sum);
    (void)k;
    FillColumn3();
    FillNames();
}

// Positions count list items from 0, so 20 rows give a maximum of 19. The lower bounds keep the
// values valid for an empty list and for a grid too low to show a row.
void TFMGRUrExpect::SetScrollRange()
{
    const int visible = std::max(1, sgrMeisai->VisibleRowCount());
    scbMain->SetMax(std::max(0, static_cast<int>(FList.size()) - 1));
    scbMain->SetPageSize(visible);
    scbMain->SetLargeChange(visible);
    scbMain->SetPosition(std::max(0, sgrMeisai->TopRow() - 1));
}

void TFMGRUrExpect::ScrollTo(int Position)
{
    ScrollGridRowsTo(sgrMeisai, Position);
    AlignChartToGrid();
}

void TFMGRUrExpect::AlignChartToGrid()
{
    TssChart* ch = chtGraph->Chart();
    AlignBarsToGrid(sgrMeisai, chtGraph, ch);
    // Set again after the alignment so that both series keep the same bar width. The cast relies
    // on both having been created by AddHorizBars.
    for (TChartSeries* s : {Series1, Series2})
        static_cast<TBarSeries*>(s)->BarWidthPercent = 70;
    // The legend stands centred in the bottom margin.
    const int w = chtGraph->width(), h = chtGraph->height();
    pnlLegend->SetBounds(chtGraph->x() + (w - pnlLegend->Width()) / 2, chtGraph->y() + h - pnlLegend->Height() - 2,
                         pnlLegend->Width(), pnlLegend->Height());
    pnlLegend->raise();
}

// The captions are set first, then the data; RefreshView adds the heading of the name column.
void TFMGRUrExpect::SetPeriod(int Period)
{
    FPeriod = Period;
    SetPeriodCaptions();
    RefreshView();
}

// Amounts and counts are both in the list already, so changing the captions and rewriting column 3
// is enough, and the order and selection stay.
void TFMGRUrExpect::ToggleCounts()
{
    if (FPeriod == 0)
        return;
    FMtmZn = !FMtmZn;
    SetPeriodCaptions();
    FillColumn3();
}

void TFMGRUrExpect::ToggleNames()
{
    if (!FIsCustomer)
        return;
    ChgFlg = !ChgFlg;
    FillNames();
}

void TFMGRUrExpect::ChooseCurrentRow()
{
    if (FList.isEmpty())
        return;
    bool ok = false;
    // A row can be chosen only if its first cell holds a rank number, which the blank row of an
    // empty grid does not.
    sgrMeisai->Cells(0, sgrMeisai->Row()).toInt(&ok);
    if (!ok)
        return;
    // Return later tests for this 13 and then reads the selected row.
    CloseWith(13);
}

// The rectangle is remembered because the splitter's OnLayout calls this again with it.
void TFMGRUrExpect::LayoutContent(const QRect& R)
{
    FContent = R;
    const int totalsH = sgrGoukei->DefaultRowHeight() * 2 + 6;
    // With the default row height of 22 the totals take 50, so a content height of 500 leaves 446
    // for the grid. The minimum of 60 keeps some rows visible in a very low window.
    const int gridH = std::max(60, R.height() - totalsH - 4);
    const int sbW = 18;
    // The graph area: grid, splitter and chart, the scroll bar at the right.
    const int cx = FSplit->Place(QRect(R.left(), R.top(), R.width() - sbW - 4, R.height()), gridH);
    // Read after Place, so that the totals grid gets the width the detail grid has now.
    const int gridW = sgrMeisai->Width();
    sgrGoukei->SetBounds(R.left(), R.top() + gridH + 2, gridW, totalsH);
    AlignTitleGrid(sgrMeisai, sgrGoukei, {});
    chtGraph->setGeometry(cx, R.top(), std::max(1, R.right() - sbW - 4 - cx), R.height());
    scbMain->SetBounds(R.right() - sbW, R.top(), sbW, gridH);
    SetScrollRange();
    AlignChartToGrid();
}

void TFMGRUrExpect::FormShow(TObject* Sender)
{
    TFMGRSenryaku::FormShow(Sender);
    SetCaption(KeyWord() + QStringLiteral("売上予測順位表"));
    SetDrillPanelVisible(true);
    DspGuideMessage(FmtLoadStr(1103, KeyWord()));
    // The months come first because SetPeriodCaptions shows the period texts made here.
    SetMonths();
    SetPeriodCaptions();
    FormResize(this);
}

void TFMGRUrExpect::FormActivate(TObject* Sender)
{
    TFMGRSenryaku::FormActivate(Sender);
    // Later activations, such as coming back from another window, must not rebuild the list or
    // reset the priority the user has chosen.
    if (FActivated)
        return;
    FActivated = true;
    // Checking the radio button builds the view.
    if (FIsYosoku)
        ragYosoku->SetChecked(true);
    else
        ragJisseki->SetChecked(true);
    RefreshView();
    sgrMeisai->SetFocus();
}

void TFMGRUrExpect::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Stores the priority on closing: 1 for forecast first, 2 for results first.
    WriteCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen"),
                    ragYosoku->Checked() ? QStringLiteral("1") : QStringLiteral("2"));
    TFMGRSenryaku::FormClose(Sender, Action);
}

void TFMGRUrExpect::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME)
        && focusWidget() != sgrMeisai) {
        // The key pages the grid at once, not the control it came from.
        sgrMeisai->SetFocus();
        SendKey(sgrMeisai, Key, Shift);
        Key = 0;
        return;
    }
    // Remembered before the base handler runs, since that may move the focus, and the test below
    // needs the control in which Enter was pressed.
    QWidget* f = focusWidget();
    TFMGRSenryaku::FormKeyDown(Sender, Key, Shift);
    // Enter chooses in the detail grid; elsewhere it moves the focus on.
    if (Key == VK_RETURN && Shift.Empty() && f != sgrMeisai) {
        Key = 0;
        focusNextChild();
    }
}

void TFMGRUrExpect::mnuitmRefreshClick(TObject* Sender)
{
    TFMGRSenryaku::mnuitmRefreshClick(Sender);
    // Closing the queries makes the Active checks in RefreshView fail, so the data is read again.
    // Without this the refresh would show the old rows.
    FDMGR->AllClose();
    // Otherwise the refill would jump back to the key brought from the graph instead of starting
    // at the first rank.
    FGraphRtn = false;
    FAppointRow = 1;
    RefreshView();
}

// ---- the two members ------------------------------------------------------------

TFMGRUrTokuExpect::TFMGRUrTokuExpect(TComponent* AOwner) : TFMGRUrExpect(AOwner, true)
{
    SetName(QStringLiteral("FMGRUrTokuExpect"));
    setProperty("QBClassName", QStringLiteral("TFMGRUrTokuExpect"));
    SetCaption(QStringLiteral("得意先売上予測順位表"));
    // Called here, after the base constructor has made the controls and the form has its name.
    DoCreate();
}

TFMGRUrTokuExpect::~TFMGRUrTokuExpect()
{
    // Runs in the derived destructor, while the base class's controls and members still exist.
    DoDestroy();
}

TFMGRUrTantExpect::TFMGRUrTantExpect(TComponent* AOwner) : TFMGRUrExpect(AOwner, false)
{
    SetName(QStringLiteral("FMGRUrTantExpect"));
    setProperty("QBClassName", QStringLiteral("TFMGRUrTantExpect"));
    SetCaption(QStringLiteral("担当者売上予測順位表"));
    // The note concerns customers, so the staff ranking drops the handler the base constructor
    // installed.
    OtherNote = nullptr;
    DoCreate();
}

TFMGRUrTantExpect::~TFMGRUrTantExpect()
{
    DoDestroy();
}
