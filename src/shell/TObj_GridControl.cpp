#include "shell/TObj_GridControl.h"

#include "controls/ssMessageDialog.h"
#include "controls/ssStringGrid.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QObject>
#include <QWidget>
#include <algorithm>

namespace {

// Counts a move of the controller's own while it runs.
struct TObj_GridControlGuard {
    int& Count;
    explicit TObj_GridControlGuard(int& c) : Count(c) { ++Count; }
    ~TObj_GridControlGuard() { --Count; }
};

void TObj_GridControlDefaultRefuse(const QString& Message)
{
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("エラー");
    dlg.Msg = Message;
    dlg.SetButtons({dbkOk});
    dlg.DefaultButton = dbkOk;
    dlg.IconType = mtError;
    dlg.Execute();
}

} // namespace

std::function<void(const QString&)> TObj_GridControl::RefuseMessageProc = TObj_GridControlDefaultRefuse;

QString TObj_GridControl::RefuseMessageText(const QString& Operation)
{
    return QStringLiteral("%1は選択状態では実行できません。").arg(Operation);
}

TObj_GridControl::TObj_GridControl(TComponent* AOwner) : TComponent(AOwner)
{
    // The row being edited ends when the focus leaves the grid and its panels
    // for another control of the same window (not for another window: a
    // message box does not end the row).
    FFocusWatch = std::make_unique<QObject>();
    // The focus rules answer a focus change first (their exit handlers may
    // send the focus back); this watch looks at where it ended.
    TFocusRules::Instance();
    if (qApp)
        QObject::connect(qApp, &QApplication::focusChanged, FFocusWatch.get(), [this](QWidget*, QWidget*) { FocusMoved(); });
}

TObj_GridControl::~TObj_GridControl()
{
    FFocusWatch.reset();
    Unbind();
}

// ---- binding ----

void TObj_GridControl::Unbind()
{
    if (!FGrid)
        return;
    FGrid->OnEnterCell = FPrevEnterCell;
    FGrid->OnExitCell = FPrevExitCell;
    FGrid->OnTopLeftChanged = FPrevTopLeftChanged;
    FPrevEnterCell = nullptr;
    FPrevExitCell = nullptr;
    FPrevTopLeftChanged = nullptr;
    FGrid = nullptr;
}

void TObj_GridControl::SetGrid(TssStringGrid* AGrid)
{
    if (AGrid == FGrid)
        return;
    Unbind();
    FRowEntered = false;
    FFocusEntry = false;
    FGrid = AGrid;
    if (!FGrid)
        return;
    FSeenCol = FGrid->Col();
    FSeenRow = FGrid->Row();
    FPrevEnterCell = FGrid->OnEnterCell;
    FPrevExitCell = FGrid->OnExitCell;
    FPrevTopLeftChanged = FGrid->OnTopLeftChanged;
    FGrid->OnEnterCell = [this](TObject* Sender, int ACol, int ARow) {
        GridEnterCell(ACol, ARow);
        if (FPrevEnterCell)
            FPrevEnterCell(Sender, ACol, ARow);
    };
    // Leaving a cell is not yet leaving the row: the row is left when the
    // next cell entered lies in another row, or when the focus goes.
    FGrid->OnExitCell = [this](TObject* Sender, int ACol, int ARow, bool& CanExit) {
        if (FPrevExitCell)
            FPrevExitCell(Sender, ACol, ARow, CanExit);
    };
    FGrid->OnTopLeftChanged = [this](TObject* Sender) {
        // The panel follows its cell when the grid scrolls.
        if (FGrid && FStanding && FEditMode)
            PlaceStandingPanels();
        else if (FGrid && FRowEntered && FEditMode) {
            for (auto& [col, panel] : FPanels)
                if (panel && panel->isVisible() && col == FGrid->Col())
                    PlacePanel(panel, col, FGrid->Row());
        }
        if (FPrevTopLeftChanged)
            FPrevTopLeftChanged(Sender);
    };
}

void TObj_GridControl::SetCellPanel(int ACol, TWinControl* APanel)
{
    if (!APanel) {
        FPanels.erase(ACol);
        FPanelControls.erase(ACol);
        return;
    }
    FPanels[ACol] = APanel->Widget();
    FPanelControls[ACol] = APanel;
    APanel->SetVisible(false);
}

TWinControl* TObj_GridControl::CellPanel(int ACol) const
{
    const auto it = FPanels.find(ACol);
    if (it == FPanels.end() || !it->second)
        return nullptr;
    return FPanelControls.at(ACol);
}

// ---- rows and indexes ----

int TObj_GridControl::RecordCount() const
{
    return FList ? FList->Count() : 0;
}

bool TObj_GridControl::HasNewRow() const
{
    return FEditMode && (FMaxRec < 0 || RecordCount() < FMaxRec);
}

int TObj_GridControl::DisplayRowCount() const
{
    int rows = RecordCount() + (HasNewRow() ? 1 : 0);
    rows = std::max(rows, FMinRec);
    // A grid keeps at least one row below its fixed rows.
    return std::max(rows, 1);
}

int TObj_GridControl::LastRow() const
{
    const int usable = RecordCount() + (HasNewRow() ? 1 : 0);
    return IndexToRow(std::max(usable, 1) - 1);
}

int TObj_GridControl::RowToIndex(int ARow) const
{
    return ARow - (FGrid ? FGrid->FixedRows() : 0);
}

int TObj_GridControl::IndexToRow(int Index) const
{
    return Index + (FGrid ? FGrid->FixedRows() : 0);
}

bool TObj_GridControl::IsNewRow(int ARow) const
{
    return RowToIndex(ARow) >= RecordCount();
}

QWidget* TObj_GridControl::PanelOf(const QWidget* W) const
{
    for (const auto& [col, panel] : FPanels)
        if (panel && W && (W == panel || panel->isAncestorOf(W)))
            return panel;
    return nullptr;
}

bool TObj_GridControl::IsInGrid(const QWidget* AControl) const
{
    if (!FEditMode || !FGrid || !AControl)
        return false;
    if (AControl == FGrid || FGrid->isAncestorOf(AControl))
        return true;
    return PanelOf(AControl) != nullptr;
}

bool TObj_GridControl::IsInGrid(const TWinControl* AControl) const
{
    return AControl && IsInGrid(AControl->Widget());
}

// ---- events ----

void TObj_GridControl::Fire(const TObj_GridRowEvent& Event, int ACol, int ARow)
{
    if (Event)
        Event(FGrid, ACol, ARow, RowToIndex(ARow), IsNewRow(ARow));
}

bool TObj_GridControl::Refuse(const char* Operation) const
{
    if (FEditMode)
        return false;
    if (RefuseMessageProc)
        RefuseMessageProc(RefuseMessageText(QString::fromLatin1(Operation)));
    return true;
}

void TObj_GridControl::GridEnterCell(int ACol, int ARow)
{
    // The grid enters its cell again without a move when the focus comes to
    // it.
    const bool again = ACol == FSeenCol && ARow == FSeenRow;
    FSeenCol = ACol;
    FSeenRow = ARow;
    if (FStanding && FGrid) {
        // The grid's own move (a click) goes back to the row the panel
        // stands over; the controller's moves and those outside edit mode
        // set that row.
        if (FGuard > 0 || !FEditMode) {
            FStandCol = ACol;
            FStandRow = ARow;
        } else if (ACol != FStandCol || ARow != FStandRow) {
            GuardedFocusCell(FStandCol, FStandRow);
        }
        return;
    }
    if (FGuard > 0 || !FEditMode || !FGrid)
        return;
    // Rows below the usable ones (the blank rows up to MinRec) are not
    // edited: the cursor goes to the last usable row.
    const int last = LastRow();
    if (ARow > last) {
        FGrid->FocusCell(ACol, last, true);
        return;
    }
    const bool byFocus = again && !FRowEntered;
    EnterCell(ACol, ARow);
    if (byFocus && FRowEntered && FEnteredRow == ARow) {
        // Until the user has had a turn, the screen may still place the
        // cursor where the focus should have come back to.
        FFocusEntry = true;
        QMetaObject::invokeMethod(FFocusWatch.get(), [this] { FFocusEntry = false; }, Qt::QueuedConnection);
    }
}

void TObj_GridControl::ExitEnteredRow()
{
    FFocusEntry = false;
    if (!FRowEntered)
        return;
    const int col = FEnteredCol;
    const int row = FEnteredRow;
    FRowEntered = false;
    HidePanels();
    Fire(OnRowExit, col, row);
}

// Enters cell (ACol, ARow) with the events it needs: the row exit of the
// row left, the row entry, the cell entry and the panel. A handler that
// moves the cursor itself ends this entry.
void TObj_GridControl::EnterCell(int ACol, int ARow)
{
    FFocusEntry = false;
    auto moved = [&] { return !FGrid || FGrid->Col() != ACol || FGrid->Row() != ARow; };
    if (FRowEntered && FEnteredRow != ARow) {
        ExitEnteredRow();
        if (moved() || FRowEntered)
            return;
    }
    if (!FRowEntered) {
        FRowEntered = true;
        FEnteredRow = ARow;
        FEnteredCol = ACol;
        Fire(OnRowEnter, ACol, ARow);
        if (moved() || !FRowEntered || FEnteredRow != ARow)
            return;
    }
    FEnteredCol = ACol;
    if (FStanding)
        PlaceStandingPanels();
    Fire(OnCellEnter, ACol, ARow);
    if (FStanding || moved() || !FRowEntered || FEnteredCol != ACol)
        return;
    ShowPanel(ACol, ARow, true);
}

void TObj_GridControl::FocusMoved()
{
    if (FGuard > 0 || !FEditMode || !FRowEntered || !FGrid)
        return;
    QWidget* now = QApplication::focusWidget();
    // A hidden window (a form being closed or freed) ends no row.
    if (!now || now->window() != FGrid->window() || !FGrid->window()->isVisible())
        return;
    if (now == FGrid || FGrid->isAncestorOf(now) || PanelOf(now))
        return;
    ExitEnteredRow();
}

// ---- panels ----

void TObj_GridControl::HidePanels()
{
    // A standing panel is hidden by selection mode only.
    if (FStanding)
        return;
    for (auto& [col, panel] : FPanels)
        if (panel && panel->isVisible()) {
            // A hidden widget gives up the focus: keep it on the grid rather
            // than let Qt pass it to the next control of the window.
            if (FGrid && PanelOf(QApplication::focusWidget()) == panel && FGrid->isVisible()) {
                TObj_GridControlGuard g(FGuard);
                FGrid->setFocus(Qt::OtherFocusReason);
            }
            panel->hide();
        }
}

void TObj_GridControl::PlacePanel(QWidget* Panel, int ACol, int ARow)
{
    const TRect r = FGrid->CellRect(ACol, ARow);
    const QPoint inGrid = QPoint(r.Left, r.Top) + FGrid->ClientOrigin();
    QWidget* parent = Panel->parentWidget();
    QPoint at = inGrid;
    if (parent == FGrid)
        at = inGrid;
    else if (parent && parent->isAncestorOf(FGrid))
        at = FGrid->mapTo(parent, inGrid);
    else if (parent)
        at = parent->mapFromGlobal(FGrid->mapToGlobal(inGrid));
    Panel->setGeometry(at.x(), at.y(), std::max(0, r.Width()), std::max(0, r.Height()));
}

void TObj_GridControl::PlaceStandingPanels()
{
    if (!FGrid)
        return;
    for (auto& [col, panel] : FPanels) {
        if (!panel)
            continue;
        const TRect r = FGrid->CellRect(col, FGrid->Row());
        if (!FEditMode || r.Width() <= 0 || r.Height() <= 0) {
            // Selection mode, or its row is out of sight: it stays where it
            // is while it holds the focus.
            if (PanelOf(QApplication::focusWidget()) != panel)
                panel->hide();
            continue;
        }
        PlacePanel(panel, col, FGrid->Row());
        panel->show();
        panel->raise();
    }
}

void TObj_GridControl::ShowPanel(int ACol, int ARow, bool FocusIt)
{
    if (FStanding) {
        PlaceStandingPanels();
        return;
    }
    QWidget* target = nullptr;
    const auto it = FPanels.find(ACol);
    if (it != FPanels.end() && it->second)
        target = it->second;
    // Hide the others (the focus may sit in one of them).
    for (auto& [col, panel] : FPanels)
        if (panel && panel != target && panel->isVisible()) {
            if (PanelOf(QApplication::focusWidget()) == panel && FGrid->isVisible()) {
                TObj_GridControlGuard g(FGuard);
                FGrid->setFocus(Qt::OtherFocusReason);
            }
            panel->hide();
        }
    if (!target) {
        // A column without panel is edited on the grid itself.
        if (FocusIt && FGrid->isVisible() && !FGrid->GridOrEditorFocused()) {
            TObj_GridControlGuard g(FGuard);
            FGrid->SetFocus();
        }
        return;
    }
    PlacePanel(target, ACol, ARow);
    target->show();
    target->raise();
    if (!FocusIt || !target->isVisible())
        return;
    // The panel is entered afresh for every cell, so that its entry handler
    // fills it from the row.
    FPanelControls[ACol]->SetFocus();
    // A panel does not keep the focus itself: unless its entry handler put
    // the focus on one of its controls, the first one takes it.
    if (QApplication::focusWidget() == target) {
        for (QWidget* w = target->nextInFocusChain(); w && w != target && target->isAncestorOf(w); w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    }
}

// Takes the focus from a cell panel back to the grid; false when the
// panel's exit handler keeps it.
bool TObj_GridControl::LeavePanel()
{
    QWidget* panel = PanelOf(QApplication::focusWidget());
    if (!panel || !FGrid || TFocusRules::Instance().ExitingIn(FGrid))
        return true;
    {
        TObj_GridControlGuard g(FGuard);
        FGrid->SetFocus();
    }
    QWidget* now = QApplication::focusWidget();
    return !(now == panel || panel->isAncestorOf(now));
}

// ---- modes and drawing ----

void TObj_GridControl::SetEditMode(bool Value)
{
    // The rows are shown afresh: no row is being edited any more (the screen
    // has stored or dropped it before).
    FRowEntered = false;
    FFocusEntry = false;
    HidePanels();
    FEditMode = Value;
    RefreshAll();
}

void TObj_GridControl::RefreshRow(int ARow)
{
    if (!FGrid || ARow < FGrid->FixedRows() || ARow >= FGrid->RowCount())
        return;
    if (RowToIndex(ARow) < RecordCount())
        Fire(OnDispRow, -1, ARow);
    else
        Fire(OnClearRow, -1, ARow);
    FGrid->InvalidateRow(ARow);
}

void TObj_GridControl::GuardedFocusCell(int ACol, int ARow)
{
    TObj_GridControlGuard g(FGuard);
    FGrid->FocusCell(ACol, ARow, true);
}

void TObj_GridControl::RefreshAll()
{
    if (!FGrid)
        return;
    {
        TObj_GridControlGuard g(FGuard);
        FGrid->SetRowCount(FGrid->FixedRows() + DisplayRowCount());
    }
    for (int r = FGrid->FixedRows(); r < FGrid->RowCount(); ++r)
        RefreshRow(r);
    if (FEditMode) {
        const int last = LastRow();
        if (FGrid->Row() > last)
            GuardedFocusCell(FGrid->Col(), last);
        if (FRowEntered && FEnteredRow > last)
            FRowEntered = false;
        if (FRowEntered && !FStanding) {
            for (auto& [col, panel] : FPanels)
                if (panel && panel->isVisible())
                    PlacePanel(panel, col, FEnteredRow);
        }
    }
    if (FStanding)
        PlaceStandingPanels();
    FGrid->InvalidateGrid();
}

void TObj_GridControl::SetInvert(int ARow)
{
    ResetInvert();
    if (!FGrid || ARow < 0 || ARow >= FGrid->RowCount())
        return;
    FInvertRow = ARow;
    FGrid->SetRowColor(ARow, clHighlight);
}

void TObj_GridControl::ResetInvert()
{
    if (FGrid && FInvertRow >= 0 && FInvertRow < FGrid->RowCount())
        FGrid->SetRowColor(FInvertRow, FInvertRow < FGrid->FixedRows() ? FGrid->FixedColor() : FGrid->Color());
    FInvertRow = -1;
}

// ---- operations ----

void TObj_GridControl::SetCellPos(int ACol, int ARow)
{
    if (!FGrid)
        return;
    // A standing panel's screen has left the field being edited.
    if (!FStanding && !LeavePanel())
        return;
    if (!FStanding && FRowEntered && FFocusEntry && FEnteredRow != ARow) {
        // The row the returning focus entered at the grid's old cell holds
        // nothing edited: carried over, its record would be written into
        // ARow. ARow is entered in its place.
        FRowEntered = false;
        FFocusEntry = false;
        HidePanels();
    }
    if (ACol != FGrid->Col() || ARow != FGrid->Row())
        GuardedFocusCell(ACol, ARow);
    if (FGrid->Col() != ACol || FGrid->Row() != ARow)
        return; // the grid's cell selection refused the cell
    if (!FEditMode)
        return;
    if (FRowEntered) {
        // The row being edited becomes this row, without leaving the one
        // before or entering this one.
        FEnteredRow = ARow;
        FEnteredCol = ACol;
        Fire(OnCellEnter, ACol, ARow);
        if (FGrid->Col() != ACol || FGrid->Row() != ARow || !FRowEntered)
            return;
        ShowPanel(ACol, ARow, true);
        return;
    }
    // No row is being edited: with the focus in the grid the cell is entered
    // in full (the screen's row entry loads the row it will store at its
    // exit); with the focus elsewhere the cell is entered when the focus
    // comes to the grid.
    QWidget* focus = QApplication::focusWidget();
    if (FStanding || (focus && (focus == FGrid || FGrid->isAncestorOf(focus) || PanelOf(focus))))
        EnterCell(ACol, ARow);
}

void TObj_GridControl::MoveToCell(int ACol, int ARow)
{
    FFocusEntry = false;
    if (ACol == FGrid->Col() && ARow == FGrid->Row())
        return;
    if (!LeavePanel())
        return;
    // The row is left before the cursor moves, so that its exit handler
    // still sees the row it edits as the grid's current row.
    if (FRowEntered && FEnteredRow != ARow) {
        const int col = FGrid->Col();
        const int row = FGrid->Row();
        ExitEnteredRow();
        if (FGrid->Col() != col || FGrid->Row() != row || FRowEntered)
            return;
    }
    if (FStanding) {
        GuardedFocusCell(ACol, ARow);
        if (FGrid->Col() == ACol && FGrid->Row() == ARow)
            EnterCell(ACol, ARow);
        return;
    }
    // The grid fires its cell events; ours turn them into the row entry.
    FGrid->FocusCell(ACol, ARow, true);
}

void TObj_GridControl::MoveToRow(int ACol, int ARow)
{
    if (!FGrid || Refuse("MoveToRow"))
        return;
    MoveToCell(ACol, ARow);
}

bool TObj_GridControl::AddNewRow(int DefaultCol, bool& IsMax)
{
    IsMax = false;
    if (!FGrid || Refuse("AddNewRow"))
        return false;
    const int current = FGrid->Row();
    if (FMaxRec >= 0 && RowToIndex(current) >= FMaxRec - 1) {
        IsMax = true;
        return false;
    }
    // The row after the last record: the next row when the screen has taken
    // the current row into the list (or takes it at its row exit).
    const int target = std::max(current + 1, IndexToRow(RecordCount()));
    if (target >= FGrid->RowCount()) {
        TObj_GridControlGuard g(FGuard);
        FGrid->SetRowCount(target + 1);
    }
    if (RowToIndex(target) >= RecordCount())
        Fire(OnClearRow, -1, target);
    FGrid->InvalidateRow(target);
    MoveToCell(DefaultCol, target);
    return FGrid->Row() == target;
}

void TObj_GridControl::DeleteRow(int ARow)
{
    if (!FGrid || Refuse("DeleteRow"))
        return;
    const int index = RowToIndex(ARow);
    if (index < 0)
        return;
    const bool wasEntered = FRowEntered;
    FFocusEntry = false;
    // The deleted row is not left: its record is gone, and a row exit would
    // write the edited copy over the record that moves up into its place.
    FRowEntered = false;
    HidePanels();
    if (FList && index < FList->Count())
        FList->Delete(index);
    RefreshAll();
    if (wasEntered && FEditMode)
        EnterCell(FGrid->Col(), FGrid->Row());
}

// ---- keys ----

void TObj_GridControl::GridKeyDown(Word& Key, TShiftState Shift)
{
    if (!FGrid || Key == 0)
        return;
    FFocusEntry = false;
    const bool ctrlOrAlt = Shift.Contains(ssCtrl) || Shift.Contains(ssAlt);
    switch (Key) {
    case VK_F1:
        if (Refuse("GridKeyDown")) {
            Key = 0;
            return;
        }
        Key = 0;
        Fire(OnGridF1Key, FGrid->Col(), FGrid->Row());
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        break;
    default:
        return;
    }
    if (ctrlOrAlt)
        return;
    if (Refuse("GridKeyDown")) {
        Key = 0;
        return;
    }
    const int first = FGrid->FixedRows();
    const int last = LastRow();
    const int row = std::clamp(FGrid->Row(), first, last);
    const int page = std::max(1, FGrid->VisibleRowCount());
    int target = row;
    switch (Key) {
    case VK_PRIOR: target = row - page; break;
    case VK_NEXT: target = row + page; break;
    case VK_HOME: target = first; break;
    case VK_END: target = last; break;
    case VK_UP: target = row - 1; break;
    case VK_DOWN: target = row + 1; break;
    default: break;
    }
    Key = 0;
    MoveToCell(FGrid->Col(), std::clamp(target, first, last));
}

void TObj_GridControl::GridKeyPress(char16_t& Key)
{
    if (!FGrid || Key != 13)
        return;
    FFocusEntry = false;
    Key = 0;
    if (Refuse("GridKeyPress"))
        return;
    // Back to the grid, without the row events: the row is still the one
    // being edited. The panel's own exit handler may refuse.
    QWidget* panel = PanelOf(QApplication::focusWidget());
    if (!LeavePanel())
        return;
    if (panel && !FStanding)
        panel->hide();
    Fire(OnGridReturnKey, FGrid->Col(), FGrid->Row());
}
