/*
 * Lists stock slips for a period on two tabs, one for goods in and out and one for transfers
 * between warehouses, and opens, exports or prints them. Both grids show the one query of the
 * search object handed to Execute, and the tab only changes the filter on it. A search starts from
 * the condition dialog, when the focus enters the tab area from the dates, or after a slip display
 * that reports a change. FStopflg keeps focus moves made by the code itself from starting a
 * search. The slip display walks the same query through callbacks, so the grid cursor follows the
 * slip being shown.
 */
#include "inventory/QBCFNyuSyu.h"

#include "controls/ssButtons.h"
#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "core/TDM_CTRLINFO.h"
#include "inventory/QBAPNyuSyu.h"
#include "inventory/QBMCNYUSYUDISP.h"
#include "inventory/QBPRNSSLIP.h"
#include "inventory/QBSTNyuSyu.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "report/QBPR_001.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QPointer>
#include <memory>

namespace {

// One function object for the whole class, built at the first call, so it can be set before a
// screen exists.
TFMQBCFNyuSyu::TCondFunc& CfNsCondFunc()
{
    static TFMQBCFNyuSyu::TCondFunc f;
    return f;
}

// The two filters share no slip kind, so a slip appears on one tab at most. A kind missing from
// both lists would be found by the search but shown on neither tab, so a new kind has to be added
// here.
const QString kCfNsFilterInOut = QStringLiteral("KND_DENPYO_INP IN (11, 12, 13, 14)");
const QString kCfNsFilterSoko = QStringLiteral("KND_DENPYO_INP IN (15, 16, 17)");
constexpr TColor kCfNsDeletedColor = static_cast<TColor>(0x2944CC);

} // namespace

// An empty function restores the built-in dialog, as ConditionSearch tests it before the call.
void TFMQBCFNyuSyu::SetConditionFunc(TCondFunc Func)
{
    CfNsCondFunc() = std::move(Func);
}

TFMQBCFNyuSyu::TFMQBCFNyuSyu(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFNyuSyu"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFNyuSyu"));
    SetCaption(QStringLiteral("取引問合せ（入出庫）"));
    SetClientSize(1016, 640);
    KeyPreview = true;

    auto* pnlKikan = new TPanel(this, this);
    pnlKikan->SetName(QStringLiteral("pnlKikan"));
    pnlKikan->SetBounds(4, 66, 480, 30);
    auto date = [this, pnlKikan](const QString& Name, const QString& Hint, int X) {
        auto* d = new TaaInputDate(this, pnlKikan);
        d->SetName(Name);
        d->SetHint(Hint);
        d->SetDisplayFormat(dfNNYYMMDD);
        // An era date or a Western one: the era part offers "西暦" first.
        d->SetSeiWaExchange(true);
        // A date may be left blank, which means an open end of the period. DateOf reports such a
        // field as 0.
        d->SetSpaceOK(true);
        d->SetBounds(X, 3, 200, 24);
        return d;
    };
    ipdStDen = date(QStringLiteral("ipdStDen"), QStringLiteral("開始年月日"), 4);
    auto* tilde = new TPanel(this, pnlKikan);
    tilde->SetCaption(QStringLiteral("～"));
    tilde->SetBevelOuter(TPanelBevel::bvNone);
    tilde->SetBounds(208, 3, 24, 24);
    ipdEdDen = date(QStringLiteral("ipdEdDen"), QStringLiteral("終了年月日"), 236);

    tabMain = new TssPageControl(this, this);
    tabMain->SetName(QStringLiteral("tabMain"));
    tabMain->SetBounds(4, 100, 1008, 440);
    tabstNyuSyu = new TssTabSheet(this, tabMain);
    tabstNyuSyu->SetName(QStringLiteral("tabstNyuSyu"));
    tabstNyuSyu->SetPageControl(tabMain);
    tabstNyuSyu->SetCaption(QStringLiteral("　入出庫　"));
    tabstSoko = new TssTabSheet(this, tabMain);
    tabstSoko->SetName(QStringLiteral("tabstSoko"));
    tabstSoko->SetPageControl(tabMain);
    tabstSoko->SetCaption(QStringLiteral("倉庫間振替"));

    // One data source serves both grids. They therefore share the cursor, and a move made on one
    // tab is a move in the query behind the other.
    dsNyuSyu = new TDataSource(this);
    dsNyuSyu->SetName(QStringLiteral("dsNyuSyu"));
    struct TColDef {
        const char* Field;
        const char* Title;
        int Width;
        TAlignment Align;
    };
    // Builds a read-only grid from a column table. The event handlers catch the grid pointer, so
    // one function serves both tabs.
    auto grid = [this](TssTabSheet* Sheet, const QString& Name, const std::vector<TColDef>& Cols) {
        auto* g = new TssDBGrid(this, Sheet);
        g->SetName(Name);
        g->SetBounds(2, 2, 996, 400);
        g->SetOptions({dgTitles, dgColumnResize, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
        g->SetReadOnly(true);
        for (const TColDef& c : Cols) {
            TssColumn* col = g->Columns()->Add();
            col->SetFieldName(QString::fromLatin1(c.Field));
            col->Title()->SetCaption(QString::fromUtf8(c.Title));
            col->Title()->SetAlignment(TAlignment::taCenter);
            col->SetWidth(c.Width);
            col->SetAlignment(c.Align);
            col->SetReadOnly(true);
        }
        g->OnDblClick = [this](TObject* S) { dbgNyuSyuDblClick(S); };
        g->OnDrawColumnCell = [this, g](TObject*, const TRect& Rect, int DataCol, TssColumn* Column, TGridDrawState) {
            DrawCell(g, Rect, DataCol, Column);
        };
        g->OnColumnMoved = [this, g](TObject*, int From, int To) {
            // dbgNyuSyu is compared when the event fires, not when the handler is made: at that
            // time the member is not yet assigned, because this lambda has still to return the
            // grid.
            MoveGridColumnOrder(From, To, g == dbgNyuSyu ? Cols1 : Cols2);
            g->SetFocus();
        };
        return g;
    };
    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    dbgNyuSyu = grid(tabstNyuSyu, QStringLiteral("dbgNyuSyu"),
                     {{"TRD_YMD", "月日", 70, R}, {"SLIP_NO", "伝番", 70, L}, {"KND_DENPYO_INP", "伝票種類", 90, C},
                      {"CSTM_NM", "相手先", 380, L}, {"DENPYO_OTLN", "伝票摘要", 360, L}});
    dbgSoko = grid(tabstSoko, QStringLiteral("dbgSoko"),
                   {{"TRD_YMD", "月日", 70, R}, {"SLIP_NO", "伝番", 70, L}, {"FRI_SOKO_NM", "振出倉庫", 240, L},
                    {"UKE_SOKO_NM", "受入倉庫", 240, L}, {"DENPYO_OTLN", "伝票摘要", 350, L}});
    // Each grid has five columns, and both order lists start as 0 to 4. They must match the column
    // tables above, since the stored layout is applied to them.
    for (int i = 0; i < 5; ++i) {
        Cols1 << i;
        Cols2 << i;
    }

    ipdStDen->OnEnter = [this](TObject* S) { ipdStDenEnter(S); };
    ipdEdDen->OnEnter = [this](TObject* S) { ipdStDenEnter(S); };
    ipdStDen->OnExit = [this](TObject* S) { ipdStDenExit(S); };
    ipdEdDen->OnExit = [this](TObject* S) { ipdEdDenExit(S); };
    for (TaaInputDate* d : {ipdStDen, ipdEdDen})
        d->OnEnterEdit = [this, d](TObject*, TInFocus Where) {
            // F1 leads back, except from the first part of the start date.
            SetFunctionButton(1, d == ipdStDen && Where == ifNengo ? 0 : 512);
        };
    tabMain->OnEnter = [this](TObject* S) { TabMainEnter(S); };
    tabMain->OnChanging = [this](TObject* S, bool& Allow) { tabMainChanging(S, Allow); };
    tabMain->OnChange = [this](TObject* S) { TabMainChange(S); };
    btnF2->OnClick = [this](TObject* S) { btnF2Click(S); };
    btnF3->OnClick = [this](TObject* S) { btnF3Click(S); };
    btnF6->OnClick = [this](TObject* S) { btnF6Click(S); };
    btnF10->OnClick = [this](TObject* S) { btnF10Click(S); };
    btnTb1->OnClick = [this](TObject* S) { btnTb1Click(S); };
    btnTb2->OnClick = [this](TObject* S) { btnTb2Click(S); };
    btnTb5->OnClick = [this](TObject* S) { btnTb5Click(S); };
    btnTb6->OnClick = [this](TObject* S) { btnTb6Click(S); };
    btnTb7->OnClick = [this](TObject* S) { btnTb7Click(S); };
    DoCreate();
}

TFMQBCFNyuSyu::~TFMQBCFNyuSyu()
{
    DoDestroy();
}

// The slip display is created once and reused for each slip opened. FormDestroy deletes it.
void TFMQBCFNyuSyu::FormCreate(TObject* Sender)
{
    TFMWGPR_011::FormCreate(Sender);
    FMQBMCNyuSyuDISP = TFMWGPR_001::Create<TFMQBMCNYUSYUDISP>(this);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

// The slip display goes first, as its callbacks point back to this form and its query. The pointer
// is then cleared so that no later code finds a deleted object.
void TFMQBCFNyuSyu::FormDestroy(TObject* Sender)
{
    delete FMQBMCNyuSyuDISP;
    FMQBMCNyuSyuDISP = nullptr;
    // The grids let go of the search data before it goes.
    dbgNyuSyu->SetDataSource(nullptr);
    dbgSoko->SetDataSource(nullptr);
    dsNyuSyu->SetDataSet(nullptr);
    TFMWGPR_011::FormDestroy(Sender);
}

// Takes the allowed date range, the start conditions and the search object, which stays the
// property of the caller and must outlive its use here. bFirst has to be set before Show, because
// the activation that follows reads it to open the condition dialog.
void TFMQBCFNyuSyu::Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APNSIPDT& pLK_APNSIPDT,
                            TFMQBSTNyuSyu* LK_FMQBSTNyuSyu)
{
    bFirst = true;
    LK_APNSIPDT = pLK_APNSIPDT;
    iMin_Trd_Ymd = Lk_Min_Trd_Ymd;
    iMax_Trd_Ymd = Lk_Max_Trd_Ymd;
    FMQBSTNyuSyu = LK_FMQBSTNyuSyu;
    dsNyuSyu->SetDataSet(FMQBSTNyuSyu ? FMQBSTNyuSyu->qryDen : nullptr);
    dbgNyuSyu->SetDataSource(dsNyuSyu);
    dbgSoko->SetDataSource(dsNyuSyu);
    Show();
}

// Any page other than the transfer page counts as the in and out page, also when no page is
// active.
TssDBGrid* TFMQBCFNyuSyu::ActiveGrid() const
{
    return tabMain->ActivePage() == tabstSoko ? dbgSoko : dbgNyuSyu;
}

// Gives the date as a Western calendar number that can be compared with the allowed range. An
// empty or half-entered date gives 0, so callers test for a value above 0 before comparing.
int TFMQBCFNyuSyu::DateOf(TaaInputDate* D)
{
    if (D->Date()->IsEmpty() || !D->isEntered())
        return 0;
    return D->Date()->SeirekiINT();
}

// Puts the period of the current conditions into the two fields. An end left open by TabMainEnter
// arrives here as -1.
void TFMQBCFNyuSyu::SetDates()
{
    auto put = [](TaaInputDate* D, int Ymd) {
        D->ShowYmd(Ymd);
    };
    put(ipdStDen, LK_APNSIPDT.St_Trd_YMD);
    put(ipdEdDen, LK_APNSIPDT.Ed_Trd_YMD);
}

// Sets up buttons and stored layouts and opens on the in and out tab. The search itself waits for
// the first activation.
void TFMQBCFNyuSyu::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    FStopflg = false;
    SetDates();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(6, 5501);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 772);
    SetControlButton(2, 778);
    const bool out = CanOutputMenu(MenuString());
    SetControlButton(5, out ? 912 : 0);
    SetControlButton(6, out ? 872 : 0);
    SetControlButton(7, out ? 896 : 0);
    EndControlButtonUpdate();
    SetDrillPanelVisible(true);
    SectionName1 = QStringLiteral("TFMQBCFNyuSyu/dsNyuSyu");
    SectionName2 = QStringLiteral("TFMQBCFNyuSyu/dbgSoko");
    LoadDBGridLayout(SectionName1, dbgNyuSyu, Cols1, 4);
    LoadDBGridLayout(SectionName2, dbgSoko, Cols2, 4);
    tabMain->SetActivePage(tabstNyuSyu);
    // Called directly so that filter, caption and guide text fit the page just set, whether or not
    // setting it by code raises the change event.
    TabMainChange(this);
}

// Opens the condition dialog once per Execute. If this first dialog is not accepted with 115 there
// is nothing to list and the form closes; a later dialog that is cancelled leaves the form open.
void TFMQBCFNyuSyu::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!bFirst)
        return;
    bFirst = false;
    ConditionSearch();
    if (wKey != 115)
        Close();
}

void TFMQBCFNyuSyu::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveDBGridLayout(SectionName1, dbgNyuSyu, Cols1, 4);
    SaveDBGridLayout(SectionName2, dbgSoko, Cols2, 4);
    TFMWGPR_011::FormClose(Sender, Action);
}

// The grids lie inside the page control, so giving one the focus can raise TabMainEnter. FStopflg
// is raised around the move; without it, each move to the grid could search again.
void TFMQBCFNyuSyu::FocusGrid()
{
    FStopflg = true;
    TssDBGrid* g = ActiveGrid();
    // A grid on a page not shown cannot take the focus, so the move is skipped.
    if (g->isVisible())
        g->SetFocus();
    FStopflg = false;
}

// Asks for conditions and searches when the answer is 115. The dates are written back to the
// fields first, so the period on screen is the one searched. The focus returns to the grid after a
// cancel as well.
void TFMQBCFNyuSyu::ConditionSearch()
{
    if (CfNsCondFunc()) {
        wKey = CfNsCondFunc()(this, LK_APNSIPDT);
    } else {
        std::unique_ptr<TFMQBAPNYUSYU> dlg(new TFMQBAPNYUSYU(this));
        wKey = dlg->Execute(iMin_Trd_Ymd, iMax_Trd_Ymd, LK_APNSIPDT);
    }
    if (wKey == 115) {
        SetDates();
        ++SearchCount;
        FMQBSTNyuSyu->Execute(LK_APNSIPDT);
        ShowResult(true);
    }
    FocusGrid();
}

// Sets the guide text to fit the result: no search object, a closed query and an empty one are all
// reported as no slips found. With CursorLast the cursor goes to the last row in the query's
// order.
void TFMQBCFNyuSyu::ShowResult(bool CursorLast)
{
    TFDQuery* q = FMQBSTNyuSyu ? FMQBSTNyuSyu->qryDen : nullptr;
    if (!q || !q->Active() || q->IsEmpty()) {
        DspGuideMessage(FmtLoadStr(1106, QStringLiteral("伝票")));
        return;
    }
    DspGuideMessage(1053);
    if (CursorLast)
        q->Last();
}

// Switching tabs does not search again; it exchanges the filter on the rows already read.
// Filtering is turned off while the text changes and then on again, so the new filter is applied
// in one step.
void TFMQBCFNyuSyu::TabMainChange(TObject*)
{
    const bool soko = tabMain->ActivePage() == tabstSoko;
    if (FMQBSTNyuSyu) {
        TFDQuery* q = FMQBSTNyuSyu->qryDen;
        q->SetFiltered(false);
        q->SetFilter(soko ? kCfNsFilterSoko : kCfNsFilterInOut);
        q->SetFiltered(true);
    }
    SetCaption(soko ? QStringLiteral("取引問合せ（倉庫間振替）") : QStringLiteral("取引問合せ（入出庫）"));
    ShowResult(true);
}

// Lets the tab change only if the dates are in order. When the focus is on a date, moving it to
// the page control runs that field's exit check and then TabMainEnter, which searches.
void TFMQBCFNyuSyu::tabMainChanging(TObject*, bool& AllowChange)
{
    QWidget* f = focusWidget();
    const bool inGrid = f && (f == dbgNyuSyu || f == dbgSoko || dbgNyuSyu->isAncestorOf(f) || dbgSoko->isAncestorOf(f));
    if (f != tabMain && !inGrid) {
        tabMain->SetFocus();
        // If a check refused the period, it has put the focus back on a date and the change is
        // stopped. After a good search the focus is already in a grid, hence the test for a child
        // of the page control as well.
        if (focusWidget() != tabMain && !(focusWidget() && tabMain->isAncestorOf(focusWidget()))) {
            AllowChange = false;
            return;
        }
    }
    FocusGrid();
}

// Runs the search when the user comes from the dates into the list area. The order of the period
// is tested first, then each end against the allowed range; the first error shows a message, sends
// the focus to the date concerned and ends without a search.
void TFMQBCFNyuSyu::TabMainEnter(TObject*)
{
    SetFunctionButton(1, 0);
    if (FStopflg || !FMQBSTNyuSyu)
        return;
    const int st = DateOf(ipdStDen);
    const int ed = DateOf(ipdEdDen);
    // The pair is checked only when both ends are filled. A single date has been checked by its
    // own exit handler.
    if (st > 0 && ed > 0) {
        if (ed < st) {
            ErrorMessage(LoadStr(4716), {dbkOk}, dbkOk, 143);
            ipdStDen->SetFocus();
            return;
        }
        if (st < iMin_Trd_Ymd || st > iMax_Trd_Ymd) {
            ErrorMessage(LoadStr(1306), {dbkOk}, dbkOk, 144);
            ipdStDen->SetFocus();
            return;
        }
        if (ed < iMin_Trd_Ymd || ed > iMax_Trd_Ymd) {
            ErrorMessage(LoadStr(1306), {dbkOk}, dbkOk, 145);
            ipdEdDen->SetFocus();
            return;
        }
    }
    // The search takes -1 for an open end, while DateOf gives 0. A blank start with a filled end
    // is thus passed as -1 and the end date.
    LK_APNSIPDT.St_Trd_YMD = st > 0 ? st : -1;
    LK_APNSIPDT.Ed_Trd_YMD = ed > 0 ? ed : -1;
    ++SearchCount;
    FMQBSTNyuSyu->Execute(LK_APNSIPDT);
    ShowResult(true);
    FocusGrid();
}

void TFMQBCFNyuSyu::ipdStDenEnter(TObject* Sender)
{
    DspInputGuideMessage(Sender);
    // The start date is the first field, so F1 has nowhere to go back to and is blanked there.
    SetFunctionButton(1, Sender == ipdStDen ? 0 : 512);
}

// A blank start date is accepted. One outside the range brings the focus back; its order against
// the end date is left to the checks made when the end date or the tab area is reached.
void TFMQBCFNyuSyu::ipdStDenExit(TObject*)
{
    const int st = DateOf(ipdStDen);
    if (st > 0 && (st < iMin_Trd_Ymd || st > iMax_Trd_Ymd)) {
        ErrorMessage(LoadStr(1306), {dbkOk}, dbkOk, 140);
        ipdStDen->SetFocus();
    }
}

void TFMQBCFNyuSyu::ipdEdDenExit(TObject*)
{
    // Checked however the date is left, F1 back to the start date too.
    const int st = DateOf(ipdStDen);
    const int ed = DateOf(ipdEdDen);
    if (ed <= 0)
        return;
    // A reversed period sends the focus to the start date, while an end outside the range keeps it
    // on the end date. Equal dates pass as a period of one day.
    if (st > 0 && ed < st) {
        ErrorMessage(LoadStr(4716), {dbkOk}, dbkOk, 141);
        ipdStDen->SetFocus();
    } else if (ed < iMin_Trd_Ymd || ed > iMax_Trd_Ymd) {
        ErrorMessage(LoadStr(1306), {dbkOk}, dbkOk, 142);
        ipdEdDen->SetFocus();
    }
}

// Draws a cell a second time in another colour when the row's IS_MUKO is 1. Other rows keep what
// the grid has drawn. The field is read from the query's current record, which during painting is
// the row being drawn.
void TFMQBCFNyuSyu::DrawCell(TssCustomDBGrid* Grid, const TRect& Rect, int DataCol, TssColumn* Column)
{
    TFDQuery* q = FMQBSTNyuSyu ? FMQBSTNyuSyu->qryDen : nullptr;
    if (!q || !q->Active() || q->IsEmpty())
        return;
    TField* muko = q->FindField(QStringLiteral("IS_MUKO"));
    if (!muko || muko->GetAsInteger() != 1)
        return;
    Grid->Canvas().Font.Color = kCfNsDeletedColor;
    Grid->DefaultDrawColumnCell(Rect, DataCol, Column, {});
}

// Opens the slip under the cursor; Enter in a grid comes here too. The callbacks let the display
// ask for the slip before or after it without knowing the query.
void TFMQBCFNyuSyu::dbgNyuSyuDblClick(TObject*)
{
    TFDQuery* q = FMQBSTNyuSyu ? FMQBSTNyuSyu->qryDen : nullptr;
    if (!q || !q->Active() || q->IsEmpty())
        return;
    const QString id = q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
    const int kind = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    if (id.isEmpty())
        return;
    FMQBMCNyuSyuDISP->Execute(
        id, kind, 0, [this](QString& ID, int& Kind, bool& IsEOF) { PrevSlip(ID, Kind, IsEOF); },
        [this](QString& ID, int& Kind, bool& IsEOF) { NextSlip(ID, Kind, IsEOF); },
        [this](TObject* S) { AfterDisplay(S); });
}

// Moves the query one row back and hands over that slip. RecNo counts from 1, so at row 1 it sets
// IsEOF and leaves ID and Kind as they were.
void TFMQBCFNyuSyu::PrevSlip(QString& ID, int& Kind, bool& IsEOF)
{
    TFDQuery* q = FMQBSTNyuSyu->qryDen;
    if (q->IsEmpty() || q->RecNo() <= 1) {
        IsEOF = true;
        return;
    }
    q->Prior();
    ID = q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
    Kind = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    IsEOF = false;
}

// The counterpart of PrevSlip. With 5 records it moves from row 4 to row 5, and at row 5 it
// reports the end without moving.
void TFMQBCFNyuSyu::NextSlip(QString& ID, int& Kind, bool& IsEOF)
{
    TFDQuery* q = FMQBSTNyuSyu->qryDen;
    if (q->IsEmpty() || q->RecNo() >= q->RecordCount()) {
        IsEOF = true;
        return;
    }
    q->Next();
    ID = q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
    Kind = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
    IsEOF = false;
}

// Searches again only when the display reports through isRN that this is needed, and in either
// case returns the focus to the grid.
void TFMQBCFNyuSyu::AfterDisplay(TObject*)
{
    bool isRN = false;
    FMQBMCNyuSyuDISP->Return(isRN);
    if (isRN) {
        TFDQuery* q = FMQBSTNyuSyu->qryDen;
        // The ID must be taken before the new search replaces the rows. It is that of the slip
        // shown last, not of the one first opened, because PrevSlip and NextSlip moved the cursor.
        const QString id = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
        ++SearchCount;
        FMQBSTNyuSyu->Execute(LK_APNSIPDT);
        if (q->IsEmpty()) {
            DspGuideMessage(FmtLoadStr(1106, QStringLiteral("伝票")));
        } else {
            DspGuideMessage(1053);
            // On the slip just shown, or the first row when it no longer
            // qualifies.
            bool found = false;
            // Breaking out leaves the cursor on the slip found. Without a match the loop ends past
            // the last row, which is why found is tested afterwards.
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString() == id) {
                    found = true;
                    break;
                }
            if (!found)
                q->First();
        }
    }
    FocusGrid();
}

// The base class sees the key first, and a key it has set to 0 is finished. Plain Enter then opens
// the slip in a grid and elsewhere moves to the next control, as Tab would.
void TFMQBCFNyuSyu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    if (Key == VK_RETURN) {
        QWidget* f = focusWidget();
        // Cleared before acting, so the focused control does not handle Enter again.
        Key = 0;
        if (f == dbgNyuSyu || f == dbgSoko || (f && (dbgNyuSyu->isAncestorOf(f) || dbgSoko->isAncestorOf(f))))
            dbgNyuSyuDblClick(this);
        else
            focusNextPrevChild(true);
    }
}

void TFMQBCFNyuSyu::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    focusNextPrevChild(false);
}

// Sends Page Up to the grid on show, so the button moves by the grid's own idea of a page.
void TFMQBCFNyuSyu::btnF2Click(TObject*)
{
    SendKey(ActiveGrid(), VK_PRIOR, {});
}

void TFMQBCFNyuSyu::btnF3Click(TObject*)
{
    SendKey(ActiveGrid(), VK_NEXT, {});
}

// Changes tabs under the same rule as a click on a tab, by calling tabMainChanging itself. A
// refused period leaves the page as it is.
void TFMQBCFNyuSyu::btnF6Click(TObject*)
{
    bool allow = true;
    tabMainChanging(this, allow);
    if (!allow)
        return;
    tabMain->SetActivePage(tabMain->ActivePage() == tabstSoko ? tabstNyuSyu : tabstSoko);
    TabMainChange(this);
    // The check above put the focus in the grid of the old page, so it has to be moved to the one
    // now shown.
    FocusGrid();
}

void TFMQBCFNyuSyu::btnF10Click(TObject*)
{
    Close();
}

// Leads to the period. Going from there into the list area starts the search through TabMainEnter.
void TFMQBCFNyuSyu::btnTb1Click(TObject*)
{
    ipdStDen->SetFocus();
}

void TFMQBCFNyuSyu::btnTb2Click(TObject*)
{
    ConditionSearch();
}

// Exports the grid on show with the shared query, whose filter limits the rows to the current tab.
void TFMQBCFNyuSyu::btnTb5Click(TObject*)
{
    if (!CanOutputMenu(MenuString()) || !FMQBSTNyuSyu)
        return;
    ExportDBGridText(ActiveGrid(), FMQBSTNyuSyu->qryDen, MenuString(), true);
}

// The tab decides the slip kinds: transfers alone, or goods in and goods out together. The report
// receives the conditions last searched with, so a date typed but not yet searched has no effect.
void TFMQBCFNyuSyu::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()) || !FMQBSTNyuSyu)
        return;
    const TPrtKbns kinds = tabMain->ActivePage() == tabstSoko ? TPrtKbns{TPrtKbn::prtFrislip}
                                                              : TPrtKbns{TPrtKbn::prtNyuslip, TPrtKbn::prtSyuslip};
    std::unique_ptr<TFMQBPRNSSLIP> r(TFMQBPR_001::Create<TFMQBPRNSSLIP>(this));
    if (Preview)
        BeginPreview();
    r->Execute(kinds, false, FMQBSTNyuSyu, LK_APNSIPDT);
    if (Preview)
        EndPreview();
}

void TFMQBCFNyuSyu::btnTb6Click(TObject*)
{
    PrintOut(true);
}

void TFMQBCFNyuSyu::btnTb7Click(TObject*)
{
    PrintOut(false);
}

// Going to the end date first makes sure the page control is entered from outside, even if the
// focus was already in a grid. That entry runs the date check and the search in TabMainEnter.
void TFMQBCFNyuSyu::mnuitmRefreshClick(TObject*)
{
    ipdEdDen->SetFocus();
    tabMain->SetFocus();
    // Back to the list only once the period was left and searched: a period
    // refused keeps the focus where the refusal put it, told once.
    if (tabMain->Focused())
        ActiveGrid()->SetFocus();
}
