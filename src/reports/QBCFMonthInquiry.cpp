/*
 * Gives the month inquiry screens a common frame: the constructor builds the header and ties every
 * key and tool button to a virtual hook, so a screen only supplies the work behind them. Paging,
 * export and focus go through VisibleGrid(), asked anew at each use, so they follow a switch of
 * tables. F4 and F10 both end in CloseWith, which stores the key that Return later hands to the
 * caller. The protected helpers make a list grid and wire its rows or cells to a choice.
 */
#include "reports/QBCFMonthInquiry.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "report/QBReportConds.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

TFMCFMonthInquiry::TFMCFMonthInquiry(TComponent* AOwner, const QString& ClassName, int ClientHeight, bool MonthList)
    : TFMWGPR_011(AOwner)
{
    // The form name is the class name without its first letter: "TFMCFNippo" gives "FMCFNippo".
    SetName(ClassName.mid(1));
    setProperty("QBClassName", ClassName);
    SetClientSize(1016, ClientHeight);
    OtherNote = [](bool IsTokui, bool IsZero, bool IsDspGepo) { GetDeletedCustomerNote2(IsTokui, IsZero, IsDspGepo); };
    // Without the month list cbxKikan stays null, so such a screen must override whatever here
    // uses it, as PeriodKey does.
    if (MonthList) {
        FHeader = MakeMonthHeader(this, [this] { MonthChosen(); }, [this](int Delta) { StepMonth(Delta); });
        cbxKikan = FHeader.Kikan;
    }
    // The handlers call the hooks when clicked, not now, so they reach the overrides of the
    // derived screen although the base constructor wires them.
    btnF2->OnClick = [this](TObject*) { PageGridRows(VisibleGrid(), -1); };
    btnF3->OnClick = [this](TObject*) { PageGridRows(VisibleGrid(), 1); };
    btnF4->OnClick = [this](TObject*) { CloseWith(115); };
    btnF5->OnClick = [this](TObject*) { NameKey(); };
    btnF8->OnClick = [this](TObject*) { PeriodKey(); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
    btnTb1->OnClick = [this](TObject*) { SwitchGrid(); };
    btnTb2->OnClick = [this](TObject*) {
        if (AskConditions())
            VisibleGrid()->SetFocus();
    };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };
}

TFMCFMonthInquiry::~TFMCFMonthInquiry() = default;

Word TFMCFMonthInquiry::Return(int /*LK_Code*/) const
{
    return RetKey;
}

void TFMCFMonthInquiry::CloseWith(Word Key)
{
    // Both fields are set before Close(), so that close handlers can already read them.
    RetKey = Key;
    FClosedByKey = true;
    Close();
}

void TFMCFMonthInquiry::StepMonth(int Delta)
{
    // The table is rebuilt only when the list really moved; the grid gets the focus back either
    // way, but only on a visible screen.
    if (StepMonthList(cbxKikan, Delta))
        MonthChosen();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

void TFMCFMonthInquiry::PeriodKey()
{
    cbxKikan->SetFocus();
    cbxKikan->SetDroppedDown(true);
}

QString TFMCFMonthInquiry::OutputMenu() const
{
    return MenuString();
}

bool TFMCFMonthInquiry::ExportList()
{
    if (!CanOutputMenu(OutputMenu()))
        return false;
    return ExportGridText2(VisibleGrid(), MenuString(), true);
}

void TFMCFMonthInquiry::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (MonthInquiryNavKey(cbxKikan, VisibleGrid(), focusWidget(), Key, Shift))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMCFMonthInquiry::SwitchTable(const std::function<void()>& Flip)
{
    // The grid shown keeps its own cursor: its lines are other lines than
    // those of the grid it replaces.
    TssStringGrid* from = VisibleGrid();
    // The old grid must be fetched before Flip, since VisibleGrid() answers differently
    // afterwards.
    Flip();
    TssStringGrid* to = VisibleGrid();
    from->hide();
    to->show();
    SetKeys();
    // The focus comes last because a hidden grid cannot take it.
    to->SetFocus();
}

void TFMCFMonthInquiry::WireChooseRow(TssStringGrid* Grid, const std::function<void(int Row)>& Choose)
{
    WireChooseKeys(Grid, [Grid, Choose] { Choose(Grid->Row()); });
    Grid->OnDblClick = [Grid, Choose](TObject*) { Choose(Grid->Row()); };
}

void TFMCFMonthInquiry::WireDblClickCell(TssStringGrid* Grid, const std::function<void(int Col, int Row)>& Choose)
{
    // The cell of a double click is the one under the last press.
    Grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) { FMouse = QPoint(X, Y); };
    Grid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) { FMouse = QPoint(X, Y); };
    Grid->OnDblClick = [this, Grid, Choose](TObject*) {
        int col = -1;
        int row = -1;
        Grid->MouseToCell(FMouse.x(), FMouse.y(), col, row);
        Choose(col, row);
    };
}

TssStringGrid* TFMCFMonthInquiry::MakeListGrid(const QString& Name, int FixedCols, int FixedRows, QList<int>* Cols)
{
    auto* g = new TssStringGrid(this, this);
    g->SetName(Name);
    g->SetFixedCols(FixedCols);
    g->SetFixedRows(FixedRows);
    g->SetOptions(g->Options() << goColMoving << goColSizing);
    // Cols is kept as a pointer, so the list must live as long as the grid; a member of the screen
    // does.
    if (Cols)
        g->OnColumnMoved = [Cols](TObject*, int From, int To) { MoveGridColumnOrder(From, To, *Cols); };
    return g;
}
