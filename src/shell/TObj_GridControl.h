#pragma once
// TObj_GridControl: the grid-editing object of every grid input screen. It
// binds a string grid to a record list (one record per grid row, row =
// record index + fixed rows) and lays one editor panel per editable column
// over the current cell.
//
// Edit mode: the grid shows the records and, while the list holds fewer
// than MaxRec records (or MaxRec is -1), one new row below them; at least
// MinRec rows are shown (-1: no minimum). The controller tracks the row
// being edited: entering a row fires OnRowEnter, leaving it (to another row,
// or with the focus leaving the grid and its panels inside the window)
// fires OnRowExit, every entered cell fires OnCellEnter and shows that
// column's panel with the focus in it. A move by the keys or AddNewRow
// leaves the panel and then the row before the cursor moves (the exit
// handlers still see the row they edit as current); a click on another row
// has moved the cursor already when the row exit fires (the event names the
// row left). Selection mode (EditMode false): the
// records only, no row or cell events, and the key and row operations are
// refused with a message naming the operation.
//
// The grid's drawing and mouse events stay with the form; the controller
// takes the grid's cell entry and exit and top-left events and calls a
// handler that was there before it. The form passes its key events to
// GridKeyDown and GridKeyPress (KeyPreview).
#include "platform/vcl/Controls.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

class QObject;
class TObj_List;
class TssStringGrid;

// One signature for the row, cell and key events of the controller:
//   Sender - the bound grid (the TssStringGrid)
//   ACol   - the grid column (the current column; -1 for OnDispRow/OnClearRow)
//   ARow   - the grid row
//   Index  - the record index of the row (ARow - fixed rows)
//   IsNew  - the row lies after the last record (the new row, or a blank row)
using TObj_GridRowEvent = std::function<void(TObject* Sender, int ACol, int ARow, int Index, bool IsNew)>;

class TObj_GridControl : public TComponent {
public:
    explicit TObj_GridControl(TComponent* AOwner = nullptr);
    ~TObj_GridControl() override;

    // ---- binding ----
    TssStringGrid* Grid() const { return FGrid; }
    void SetGrid(TssStringGrid* AGrid);
    // The record list (not owned; none allowed: no records).
    TObj_List* List() const { return FList; }
    void SetList(TObj_List* AList) { FList = AList; }
    // At least this many rows are shown (-1: no minimum).
    int MinRec() const { return FMinRec; }
    void SetMinRec(int Value) { FMinRec = Value; }
    // At most this many records (-1: unlimited). No row is added while the
    // current row's index is at or above MaxRec - 1, so 0 never adds one.
    int MaxRec() const { return FMaxRec; }
    void SetMaxRec(int Value) { FMaxRec = Value; }
    // The editor panel laid over column ACol of the current row (nullptr
    // removes it).
    void SetCellPanel(int ACol, TWinControl* APanel);
    TWinControl* CellPanel(int ACol) const;
    // A standing panel (off by default): in edit mode the panel stands over
    // the grid's current row whether or not a row is being edited (placed
    // when the mode is set, the rows are shown again, the grid scrolls or a
    // row is entered); only selection mode or its row out of sight hides
    // it, unless it holds the focus. The screen places the focus: the
    // controller focuses the grid only to leave a panel's field on a move,
    // SetCellPos neither leaves the field nor waits for the focus (the row
    // is entered at once), and the grid's own cell moves (a click) move no
    // row. A row entered shows the panel over it before OnCellEnter.
    bool PanelStands() const { return FStanding; }
    void SetPanelStands(bool Value) { FStanding = Value; }

    // ---- state ----
    bool EditMode() const { return FEditMode; }
    // Switches between edit and selection mode and redraws every row (also
    // when the mode stays). The row being edited ends without OnRowExit: the
    // screen stores it first (moving the focus out of the grid does).
    void SetEditMode(bool Value);
    // The row lies after the last record.
    bool IsNewRow(int ARow) const;
    int RowToIndex(int ARow) const;
    int IndexToRow(int Index) const;
    // Edit mode, and the control is the grid or lies in one of the cell
    // panels.
    bool IsInGrid(const QWidget* AControl) const;
    bool IsInGrid(const TWinControl* AControl) const;
    // A control of the control set is both.
    template <class W>
        requires(std::is_base_of_v<QWidget, W> && std::is_base_of_v<TWinControl, W>)
    bool IsInGrid(const W* AControl) const
    {
        return IsInGrid(static_cast<const QWidget*>(AControl));
    }
    // The last row the keys reach: the new row in edit mode (when there is
    // one), else the last record's row (the first row when there is none).
    int LastRow() const;

    // ---- operations ----
    // Moves the current cell without row entry and exit events (the grid's
    // cell selection still applies), then enters the cell in edit mode:
    // OnCellEnter and the column's panel with the focus. The row being
    // edited becomes ARow. When no row is being edited, the cell is entered
    // in full (OnRowEnter first) if the focus is in the grid, else when the
    // focus comes to the grid. A row that the focus coming back to the grid
    // has just entered at the cell the grid had kept, before the user had a
    // turn, counts as no row being edited: ARow is entered in full in its
    // place, without OnRowExit (nothing of that row was edited).
    void SetCellPos(int ACol, int ARow);
    // Moves to cell (ACol, ARow) as the arrow keys do: the row being edited
    // is left (OnRowExit, while the grid still shows it as current) and
    // ARow entered (OnRowEnter, OnCellEnter, the panel). For Enter and F1
    // handlers that go on to another stored line, so that the line left is
    // kept and the next one loaded (SetCellPos would carry the line being
    // edited over to ARow). Refused in selection mode.
    void MoveToRow(int ACol, int ARow);
    // Moves to the row after the last record (at least the next row) in
    // column DefaultCol, adding a grid row when needed, with the row events.
    // Refused, with IsMax true, when the current row's index is at or above
    // MaxRec - 1. Answers whether it moved.
    bool AddNewRow(int DefaultCol, bool& IsMax);
    // Deletes row ARow's record and the grid row (the rows below move up).
    // When a row was being edited, the row now under the cursor is entered
    // afresh (OnRowEnter); the deleted row gets no OnRowExit.
    void DeleteRow(int ARow);
    // Shows one row again: OnDispRow for a record, OnClearRow otherwise.
    void RefreshRow(int ARow);
    // Sets the grid's row count for the mode and shows every row again.
    void RefreshAll();
    // Shows row ARow inverted (highlight colour) until ResetInvert.
    void SetInvert(int ARow);
    void ResetInvert();
    int InvertRow() const { return FInvertRow; }

    // ---- keys, from the form's key events ----
    // F1: OnGridF1Key. Page Up, Page Down, Home, End, Up, Down: move between
    // the rows up to LastRow. The keys taken are set to 0.
    void GridKeyDown(Word& Key, TShiftState Shift);
    // Enter (13): from a cell panel the focus returns to the grid first;
    // then OnGridReturnKey, whose handler moves on. Key is set to 0.
    void GridKeyPress(char16_t& Key);

    // ---- events ----
    TObj_GridRowEvent OnDispRow;
    TObj_GridRowEvent OnClearRow;
    TObj_GridRowEvent OnGridReturnKey;
    TObj_GridRowEvent OnGridF1Key;
    TObj_GridRowEvent OnRowEnter;
    TObj_GridRowEvent OnRowExit;
    TObj_GridRowEvent OnCellEnter;

    // The message of a refused operation in selection mode ("<operation>は
    // ..."); by default an error box. Tests and callers may replace it.
    static std::function<void(const QString& Message)> RefuseMessageProc;
    static QString RefuseMessageText(const QString& Operation);

private:
    QPointer<TssStringGrid> FGrid;
    TObj_List* FList = nullptr;
    int FMinRec = -1;
    int FMaxRec = -1;
    bool FEditMode = false;
    bool FStanding = false;
    // The cell a standing panel's grid keeps.
    int FStandCol = 0;
    int FStandRow = 0;
    std::map<int, QPointer<QWidget>> FPanels;
    std::map<int, TWinControl*> FPanelControls;
    int FInvertRow = -1;
    // The row being edited (entered and not yet left).
    bool FRowEntered = false;
    int FEnteredRow = -1;
    int FEnteredCol = -1;
    // The row being edited was entered only because the focus came to the
    // grid, at the cell the grid had kept, and the user has had no turn
    // since (cleared once the event loop runs).
    bool FFocusEntry = false;
    // The cell of the grid's last cell entry: a cell entered again without
    // a move is the focus coming to the grid.
    int FSeenCol = -1;
    int FSeenRow = -1;
    // Moves of our own: the grid's cell events are not ours to act on.
    int FGuard = 0;
    std::unique_ptr<QObject> FFocusWatch;
    // The grid's handlers from before the binding, called after ours.
    std::function<void(TObject*, int, int)> FPrevEnterCell;
    std::function<void(TObject*, int, int, bool&)> FPrevExitCell;
    TNotifyEvent FPrevTopLeftChanged;

    int RecordCount() const;
    int DisplayRowCount() const;
    bool HasNewRow() const;
    bool Refuse(const char* Operation) const;
    void Fire(const TObj_GridRowEvent& Event, int ACol, int ARow);
    void GridEnterCell(int ACol, int ARow);
    void EnterCell(int ACol, int ARow);
    void ExitEnteredRow();
    void ShowPanel(int ACol, int ARow, bool FocusIt);
    void PlacePanel(QWidget* Panel, int ACol, int ARow);
    void PlaceStandingPanels();
    void HidePanels();
    QWidget* PanelOf(const QWidget* W) const;
    void FocusMoved();
    void MoveToCell(int ACol, int ARow);
    bool LeavePanel();
    void GuardedFocusCell(int ACol, int ARow);
    void Unbind();
};
