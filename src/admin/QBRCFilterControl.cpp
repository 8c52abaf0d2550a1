/*
 * Maintains the stored search patterns of the operation log: a grid lists them in display order,
 * and a name field with a condition frame shows or edits the selected one. The screen is in either
 * view or edit state, held in FIsEdit; the handlers test that flag, and the grid refuses to change
 * rows while it is set. Grid rows hold plain pointers into the pattern list of the shared
 * controller, so whatever re-reads that list must be followed by new row pointers before a row is
 * used. Input goes from the frame into a local pattern, through validation and one transaction,
 * and then back into the grid.
 */
#include "admin/QBRCFilterControl.h"

#include "admin/QBDLGPrtPreSel.h"
#include "admin/QBDMInternalControl.h"
#include "admin/QBRCFilterPattern.h"
#include "admin/QBWNFilterSelectDlg.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include "platform/vcl/StdCtrls.h"
#include <QApplication>
#include <QGroupBox>

namespace {

// Process kind of the pattern store's operation-log record.
constexpr int rcfltrctrlLogKind = 7;
const char* const rcfltrctrlMenuID = "I10_2";
// WriteLockMenu on first activation and DeleteLockMenu in the destructor must be given this same
// id, otherwise the lock row would stay behind.
const char* const rcfltrctrlLockID = "LOGFLTRPTN";

// The hook is a function-local static, built on first use and shared by every instance of the
// screen. It is returned by reference so that the setter can assign to it; while nothing is set it
// tests false and sbtnCopyClick opens the dialog itself.
TFilterControlCopySelectFunc& rcfltrctrlCopyFunc()
{
    static TFilterControlCopySelectFunc f;
    return f;
}

TFilterControlPrintFunc& rcfltrctrlPrintFunc()
{
    static TFilterControlPrintFunc f;
    return f;
}

// An empty caption means the button is not in use: it is hidden and disabled whatever Enabled
// says. A null button is accepted, so SetButtons can loop over ControlButton without testing each
// result.
void rcfltrctrlButton(TssButton* B, const QString& Caption, bool Enabled)
{
    if (!B)
        return;
    B->SetCaption(Caption);
    B->SetVisible(!Caption.isEmpty());
    B->SetEnabled(Enabled && !Caption.isEmpty());
}

// Cuts half-width and full-width (U+3000) spaces from the end, in any mixture; leading and inner
// spaces stay. "AB" followed by one of each has length 4, e goes 4, 3, 2, and "AB" is returned. A
// name made of spaces alone becomes empty, and that is what Validate gets to see.
QString rcfltrctrlTrimRight(const QString& Text)
{
    qsizetype e = Text.size();
    while (e > 0 && (Text.at(e - 1) == QLatin1Char(' ') || Text.at(e - 1) == QChar(0x3000)))
        --e;
    return Text.left(e);
}

} // namespace

// Replaces the hook for all instances, open ones included, since it is looked up at each click.
// Passing an empty function brings the built-in dialog back.
void TFMQBRCFilterControl::SetCopySelectFunc(const TFilterControlCopySelectFunc& Func)
{
    rcfltrctrlCopyFunc() = Func;
}

void TFMQBRCFilterControl::SetPrintFunc(const TFilterControlPrintFunc& Func)
{
    rcfltrctrlPrintFunc() = Func;
}

TFMQBRCFilterControl::TFMQBRCFilterControl(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCFilterControl"));
    SetCaption(QStringLiteral("ログの検索パターンの事前登録"));
    SetMenuString(QString::fromLatin1(rcfltrctrlMenuID));

    sgrPattern = new TssStringGrid(this, this);
    sgrPattern->SetName(QStringLiteral("sgrPattern"));
    sgrPattern->SetBounds(8, 84, 300, 540);
    sgrPattern->SetColCount(1);
    sgrPattern->SetFixedCols(0);
    sgrPattern->SetRowCount(2);
    sgrPattern->SetFixedRows(1);
    sgrPattern->SetColWidths(0, 280);
    sgrPattern->SetCells(0, 0, QStringLiteral("検索パターン名"));
    sgrPattern->SetFixedColAlignment(0, TAlignment::taCenter);
    // Runs for moves by the user and for SetRow calls from code alike. Code that has to change the
    // row must therefore do so while FIsEdit is false.
    sgrPattern->OnSelectCell = [this](TObject*, int, int, bool& CanSelect) {
        // The list is fixed while a pattern is being edited.
        if (FIsEdit) {
            CanSelect = false;
            return;
        }
        // Shown once the move has settled, on the row the grid is at then: a
        // call queued for a row the grid has since left (a move that selects
        // several rows in turn) would move the grid back and queue again.
        QMetaObject::invokeMethod(this, [this] { SelectRow(sgrPattern->Row()); }, Qt::QueuedConnection);
    };

    pnlPattern = new TPanel(this, this);
    pnlPattern->SetName(QStringLiteral("pnlPattern"));
    pnlPattern->SetBevelOuter(TPanelBevel::bvNone);
    pnlPattern->SetBounds(316, 84, 600, 32);
    auto* lbl = new TLabel(this, pnlPattern);
    lbl->SetCaption(QStringLiteral("検索パターン名"));
    lbl->SetBounds(4, 6, 120, 22);
    edtPattern = new TssEdit(this, pnlPattern);
    edtPattern->SetName(QStringLiteral("edtPattern"));
    edtPattern->SetBounds(130, 4, 400, 24);
    edtPattern->SetMaxLength(40);

    grxFilter = new QGroupBox(QStringLiteral("検索条件"), this);
    grxFilter->setObjectName(QStringLiteral("grxFilter"));
    grxFilter->setGeometry(316, 120, 600, 440);
    pnlFilterPattern = new TPanel(this, grxFilter);
    pnlFilterPattern->SetName(QStringLiteral("pnlFilterPattern"));
    pnlFilterPattern->SetBevelOuter(TPanelBevel::bvNone);
    pnlFilterPattern->SetBounds(8, 20, 584, 412);
    FFrame = new TFRMQBRcFilterPattern(this, pnlFilterPattern, false);

    sbtnCopy = new TssButton(this, this);
    sbtnCopy->SetName(QStringLiteral("sbtnCopy"));
    sbtnCopy->SetCaption(QStringLiteral("他の検索パターンから複写"));
    sbtnCopy->SetBounds(316, 570, 240, 30);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(700, 570, 100, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(808, 570, 100, 30);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) { btnCancelClick(); };
    sbtnCopy->OnClick = [this](TObject*) { sbtnCopyClick(); };

    btnTb1->OnClick = [this](TObject*) { btnNewClick(); };
    btnTb2->OnClick = [this](TObject*) { btnModifyClick(); };
    btnTb3->OnClick = [this](TObject*) { btnDeleteClick(); };
    btnTb4->OnClick = [this](TObject*) { btnUpClick(); };
    btnTb5->OnClick = [this](TObject*) { btnDownClick(); };
    btnTb7->OnClick = [this](TObject*) {
        // The id is kept, not the pointer, because the pointer does not survive the print. -1
        // stands for a row without a pattern; the search below then finds nothing unless a pattern
        // had that id, and row 1 is selected.
        const int ucd = RowFilter(sgrPattern->Row()) ? RowFilter(sgrPattern->Row())->UCD : -1;
        if (rcfltrctrlPrintFunc()) {
            rcfltrctrlPrintFunc()();
        } else {
            // The print selection of the search-pattern list.
            TFMQBDLGPrtPreSel dlg(nullptr);
            dlg.Execute(300);
        }
        // The dialog and the print read the shared pattern list again, which
        // frees the patterns the rows point at: the rows are built again and
        // the pattern that was selected stays selected.
        MakeList();
        int row = 1;
        for (int r = 1; r < sgrPattern->RowCount(); ++r)
            if (RowFilter(r) && RowFilter(r)->UCD == ucd)
                row = r;
        SelectRow(row);
    };
    // Pages up by one row less than is visible, so one row of the old page stays in sight: with 20
    // visible rows, row 30 goes to 11. The inner max moves at least one row in a very low grid,
    // the outer one keeps the selection off the header row 0.
    btnF2->OnClick = [this](TObject*) { sgrPattern->SetRow(std::max(1, sgrPattern->Row() - std::max(1, sgrPattern->VisibleRowCount() - 1))); };
    btnF3->OnClick = [this](TObject*) {
        sgrPattern->SetRow(std::min(sgrPattern->RowCount() - 1, sgrPattern->Row() + std::max(1, sgrPattern->VisibleRowCount() - 1)));
    };
    // The inherited handler runs first in both states; the step back to the previous field is
    // added for editing.
    btnF1->OnClick = [this](TObject* S) {
        btnF1Click(S);
        if (FIsEdit)
            MoveField(false);
    };
    // Empties the conditions in the frame. The pattern name lies outside the frame and is kept.
    btnF8->OnClick = [this](TObject*) { FFrame->ClearControls(); };
    // The name is the first field: there is nothing before it to go back to.
    edtPattern->OnEnter = [this](TObject*) {
        if (FIsEdit)
            SetFunctionButton(1, 0);
    };
    edtPattern->OnExit = [this](TObject*) {
        if (FIsEdit)
            SetFunctionButton(1, 512);
    };
    btnF10->OnClick = [this](TObject*) { Close(); };

    // Creation reads the patterns.
    FFilterCtrl = TSingleton::GetCICManager()->LogFilterCtrl();
    // The shared controller may hold a list from earlier use, so it is read again before FormShow
    // builds rows from it.
    FFilterCtrl->RefreshLogFilterData();
    FIsCanUpdate = CanUpdateMenu(MenuString());
    DoCreate();
}

TFMQBRCFilterControl::~TFMQBRCFilterControl()
{
    // The lock row is deleted only if this instance wrote it, so a screen turned away by another
    // user's lock leaves that row alone. Errors are swallowed because an exception leaving a
    // destructor would end the program.
    if (FLockWritten && DMQB_LOCK) {
        try {
            DMQB_LOCK->DeleteLockMenu(QString::fromLatin1(rcfltrctrlLockID), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
        } catch (...) {
            // A lock row left behind is cleared at the next login.
        }
    }
    DoDestroy();
}

void TFMQBRCFilterControl::Execute()
{
    // The right is read again at each opening, as the constructor's value may be older than the
    // call.
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
}

// MakeList has to come before SelectRow, which takes the pattern from the row's object.
// SetViewState comes last and sets the buttons from the finished list.
void TFMQBRCFilterControl::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    FFrame->SetForm();
    MakeList();
    SelectRow(1);
    SetViewState();
}

void TFMQBRCFilterControl::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Activation also happens when the user comes back from another window; the flag limits
    // locking and the lock check to the first time.
    if (FIsFirst) {
        FIsFirst = false;
        if (DMQB_LOCK) {
            // A user without the update right writes no lock, but the check below still applies to
            // them.
            if (FIsCanUpdate)
                FLockWritten = DMQB_LOCK->WriteLockMenu(QString::fromLatin1(rcfltrctrlLockID), TLK_EXEINFO.ComputerName(),
                                                        TLK_EXEINFO.UserID);
            QString user = TLK_EXEINFO.UserID;
            QString computer = TLK_EXEINFO.ComputerName();
            if (DMQB_LOCK->IsNowLogPtnToroku(user, computer)) {
                DMQB_LOCK->LockErrorMessage_Menu(user, computer, MenuString(), QStringLiteral("ﾛｸﾞの検索ﾊﾟﾀｰﾝの事前登録・修正"));
                // Posted instead of called directly, so that this handler has returned before the
                // screen closes.
                QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
                return;
            }
        }
    }
    if (!FIsEdit)
        sgrPattern->SetFocus();
}

void TFMQBRCFilterControl::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // Enter moves to the next field while a pattern is edited (on a push
    // button it presses the button as usual; check boxes and the menu radio
    // buttons move on).
    if (Key == VK_RETURN && Shift.Empty() && FIsEdit) {
        QWidget* w = QApplication::focusWidget();
        // Push buttons are left out so that Enter still presses them. The focus must also lie
        // inside this screen.
        if (w && !dynamic_cast<TButton*>(w) && (w == edtPattern || isAncestorOf(w))) {
            MoveField(true);
            // Clearing the key marks it as used, so that Enter has no second effect after the
            // move.
            Key = 0;
        }
    }
}

// Moves the focus one field on or back. The target of the frame's jump rules is tried first; if
// there is none, or it is disabled or hidden, Qt's normal tab order decides. Nothing happens when
// the focus is outside this screen.
void TFMQBRCFilterControl::MoveField(bool Forward)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || !isAncestorOf(w))
        return;
    // The menu button and the two selection buttons are passed over (the
    // frame's jumps), and "ＯＫ" goes back to the detail edit.
    QWidget* to = !Forward && w == btnOK ? FFrame->edtRemark : FFrame->JumpOver(w, Forward);
    if (to && to->isEnabled() && to->isVisibleTo(this)) {
        to->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    focusNextPrevChild(Forward);
}

void TFMQBRCFilterControl::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // A pattern being edited is given up: the screen starts again on the
    // patterns as stored, in the view state.
    const bool wasEdit = FIsEdit;
    // Must be cleared before SelectRow: with the edit state still set, the grid would refuse the
    // move to row 1.
    FIsEdit = false;
    FFilterCtrl->RefreshLogFilterData();
    FFrame->SetForm();
    MakeList();
    SelectRow(1);
    SetViewState();
    if (wasEdit)
        sgrPattern->SetFocus();
}

// Counts the patterns in the controller, not the grid rows: neither the empty row of an empty list
// nor a row just added by btnNewClick is included.
int TFMQBRCFilterControl::PatternRowCount() const
{
    return FFilterCtrl->LogFilterCnt();
}

// Gives the pattern behind a grid row, or null for the header, a row out of range, and a row
// without a pattern (the empty list's row or a new one). Callers may therefore pass Row() - 1 or
// Row() + 1 unchecked. The pointer belongs to the controller and is good only until its list is
// read again.
TCICLogFilter* TFMQBRCFilterControl::RowFilter(int Row) const
{
    if (Row < 1 || Row >= sgrPattern->RowCount())
        return nullptr;
    return static_cast<TCICLogFilter*>(sgrPattern->Objects(0, Row));
}

// Rebuilds every row from the controller's list, sorted by display order, so that pattern i sits
// in row i + 1. It neither reads the database nor selects a row; callers do both as needed. It
// also ends the new-row mark, so FIsNewRow must be read before the call.
void TFMQBRCFilterControl::MakeList()
{
    FFilterCtrl->SortLogFilterList(&TCICLogFilterCtrl::CompareLogFilterDispOrder);
    const int n = FFilterCtrl->LogFilterCnt();
    // One row always remains under the fixed header: 0 patterns give 2 rows, 3 patterns give 4.
    sgrPattern->SetRowCount(1 + std::max(1, n));
    // Old pointers and names are wiped first, so the single row of an empty list does not keep a
    // pattern that is gone.
    for (int r = 1; r < sgrPattern->RowCount(); ++r) {
        sgrPattern->SetCells(0, r, QString());
        sgrPattern->SetObjects(0, r, nullptr);
    }
    for (int i = 0; i < n; ++i) {
        TCICLogFilter* f = FFilterCtrl->_GetLogFilterData(i);
        sgrPattern->SetCells(0, i + 1, f->FilterName);
        sgrPattern->SetObjects(0, i + 1, f);
    }
    FIsNewRow = false;
}

// Moves the grid to Row and shows that row's pattern, or empty fields if it has none. SetRow makes
// the grid queue another SelectRow, but that call finds the grid already on its row, does not move
// it again, and the chain ends there. It overwrites the name and the conditions, so it must not
// run over input that is to be kept.
void TFMQBRCFilterControl::SelectRow(int Row)
{
    if (Row < 1 || Row >= sgrPattern->RowCount())
        return;
    if (sgrPattern->Row() != Row)
        sgrPattern->SetRow(Row);
    if (TCICLogFilter* f = RowFilter(Row)) {
        edtPattern->SetText(f->FilterName);
        FFrame->ClearControls();
        FFrame->DispFilter(f, false);
    } else {
        edtPattern->SetText(QString());
        FFrame->ClearControls();
    }
    SetButtons();
}

// Sets both button bars from FIsEdit, the update right and the number of patterns. It has to be
// called again whenever one of these changes; SelectRow and both state setters do so.
void TFMQBRCFilterControl::SetButtons()
{
    const bool any = PatternRowCount() > 0;
    BeginControlButtonUpdate();
    if (FIsEdit) {
        for (int i = 1; i <= 9; ++i)
            rcfltrctrlButton(ControlButton(i), QString(), false);
    } else {
        rcfltrctrlButton(btnTb1, QStringLiteral("登録"), FIsCanUpdate);
        rcfltrctrlButton(btnTb2, QStringLiteral("修正"), FIsCanUpdate && any);
        rcfltrctrlButton(btnTb3, QStringLiteral("削除"), FIsCanUpdate && any);
        // The two move buttons stay enabled even at the ends of the list; their handlers return
        // without effect when there is no neighbour to change places with.
        rcfltrctrlButton(btnTb4, QStringLiteral("上に移動"), FIsCanUpdate);
        rcfltrctrlButton(btnTb5, QStringLiteral("下に移動"), FIsCanUpdate);
        rcfltrctrlButton(btnTb6, QString(), false);
        rcfltrctrlButton(btnTb7, QStringLiteral("印刷"), any && CanOutputMenu(MenuString()));
        rcfltrctrlButton(btnTb8, QString(), false);
        rcfltrctrlButton(btnTb9, QString(), false);
    }
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (FIsEdit) {
        // F1 is blank while the name field has the focus, since it is the first field. Later focus
        // changes are followed by the OnEnter and OnExit handlers of that field.
        SetFunctionButton(1, focusWidget() == edtPattern ? 0 : 512);
        SetFunctionButton(8, 5715);
    } else {
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    DspGuideMessage(1045);
}

// Locks the input side and frees the grid. It does not reload the fields, so callers that drop or
// replace input also call SelectRow.
void TFMQBRCFilterControl::SetViewState()
{
    FIsEdit = false;
    pnlPattern->SetEnabled(false);
    FFrame->ChangeFilterBtnStateForFltrCtrl(false);
    btnOK->SetEnabled(false);
    btnCancel->SetEnabled(false);
    sbtnCopy->SetEnabled(false);
    sgrPattern->SetEnabled(true);
    SetButtons();
}

// The counterpart of SetViewState. The grid stays enabled here and is held by its OnSelectCell
// instead, so the row to edit must be selected beforehand.
void TFMQBRCFilterControl::SetEditState()
{
    FIsEdit = true;
    pnlPattern->SetEnabled(true);
    FFrame->ChangeFilterBtnStateForFltrCtrl(true);
    btnOK->SetEnabled(true);
    btnCancel->SetEnabled(true);
    // Copying needs a stored pattern as its source, so the button stays off while the first one is
    // being entered.
    sbtnCopy->SetEnabled(PatternRowCount() > 0);
    SetButtons();
    // Comes after FIsEdit is set, because the field's OnEnter handler blanks F1 only in the edit
    // state.
    edtPattern->SetFocus();
}

void TFMQBRCFilterControl::btnNewClick()
{
    if (!FIsCanUpdate || FIsEdit)
        return;
    // The added row goes after the patterns (it replaces the empty row of
    // an empty list).
    const int row = PatternRowCount() == 0 ? 1 : sgrPattern->RowCount();
    // With 3 patterns RowCount is 4, so row is 4 and the grid grows to 5. With none, row is 1,
    // RowCount is 2, and the existing empty row is used.
    if (row == sgrPattern->RowCount())
        sgrPattern->SetRowCount(row + 1);
    sgrPattern->SetCells(0, row, QString());
    sgrPattern->SetObjects(0, row, nullptr);
    FIsNewRow = true;
    // Selects the row while the grid still allows moves, and clears the fields because the row has
    // no pattern; only then does editing begin.
    SelectRow(row);
    SetEditState();
}

void TFMQBRCFilterControl::btnModifyClick()
{
    // The empty row of an empty list has no pattern to modify.
    if (!FIsCanUpdate || FIsEdit || !RowFilter(sgrPattern->Row()))
        return;
    FIsNewRow = false;
    SetEditState();
}

// Stores or deletes one pattern in a single transaction together with its operation-log record, so
// neither is kept without the other. False means nothing was committed. A missing right returns
// silently; a missing connection or a database error has already been reported to the user, so
// callers add no message.
bool TFMQBRCFilterControl::StoreFilter(TCICLogFilter* Filter, bool Delete)
{
    if (!FIsCanUpdate)
        return false;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    if (!conn) {
        ErrorMessage(QStringLiteral("会社データベースに接続されていません。"));
        return false;
    }
    TCICManager* mgr = TSingleton::GetCICManager();
    try {
        conn->StartTransaction();
        if (Delete)
            FFilterCtrl->DeleteLogFilterData(Filter->UCD);
        else
            FFilterCtrl->UpsertLogFilterData(Filter);
        const int menuSeq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
        mgr->WriteLog(TLK_EXEINFO.UserID, menuSeq, rcfltrctrlLogKind, QString(), GetNow(), 0);
        conn->Commit();
        return true;
    } catch (const std::exception& E) {
        // StartTransaction itself may have thrown, in which case there is nothing to roll back.
        if (conn->InTransaction())
            conn->Rollback();
        // The list follows the database again (a store inside the rolled
        // back transaction may have entered the controller's list). The
        // refresh frees the patterns the grid's rows point at: each row is
        // pointed at its pattern as read again, the edit state left as it is.
        QList<int> rowUCDs;
        // Entry r - 1 belongs to grid row r; -1 marks a row without a pattern, such as the one
        // being added.
        for (int r = 1; r < sgrPattern->RowCount(); ++r)
            rowUCDs << (RowFilter(r) ? RowFilter(r)->UCD : -1);
        // The pointers are dropped before the refresh frees their targets. If the refresh fails,
        // or a pattern no longer exists, its row simply stays empty.
        for (int r = 1; r < sgrPattern->RowCount(); ++r)
            sgrPattern->SetObjects(0, r, nullptr);
        try {
            FFilterCtrl->RefreshLogFilterData();
        } catch (...) {
        }
        for (int r = 1; r < sgrPattern->RowCount(); ++r)
            for (int i = 0; rowUCDs.at(r - 1) != -1 && i < FFilterCtrl->LogFilterCnt(); ++i)
                if (TCICLogFilter* again = FFilterCtrl->_GetLogFilterData(i); again->UCD == rowUCDs.at(r - 1))
                    sgrPattern->SetObjects(0, r, again);
        // Traced first, then a key violation or a row held by another
        // client in its own words, any other error in the database's.
        TellStoreError(this, E, TKeyViolations::UniqueOrForeign, Delete ? 854 : 852, Delete ? 855 : 853);
        return false;
    }
}

// Takes over the input: builds a local pattern, validates it, stores it, and selects it in the
// rebuilt list. Returns true only after a successful store; on any failure the edit state and the
// input remain, and for a validation error the focus goes to the field concerned.
bool TFMQBRCFilterControl::btnOKClick()
{
    if (!FIsEdit)
        return false;
    TCICLogFilter f;
    // A modified pattern starts as a copy of the stored one and so keeps its UCD and whatever the
    // screen does not show. Working on a copy leaves the shared list untouched if validation or
    // the store fails.
    if (TCICLogFilter* src = RowFilter(sgrPattern->Row()); src && !FIsNewRow)
        f.Assign(src);
    f.FilterName = rcfltrctrlTrimRight(edtPattern->Text());
    FFrame->UpdateFilter(&f);
    switch (FFilterCtrl->Validate(&f)) {
    case lvFilterNameEmpty:
        ErrorMessage(QStringLiteral("検索パターン名を入力してください。"), {dbkOk}, dbkOk, 849);
        edtPattern->SetFocus();
        return false;
    case lvFilterNameOverlap:
        ErrorMessage(QStringLiteral("入力した検索パターン名は、既に登録されています。\n検索パターン名を変更してください。"), {dbkOk},
                     dbkOk, 850);
        edtPattern->SetFocus();
        return false;
    case lvNoProcSelect:
        ErrorMessage(QStringLiteral("処理区分を１件以上選択してください。"), {dbkOk}, dbkOk, 851);
        if (!FFrame->ProcBoxes().empty())
            FFrame->ProcBoxes().front()->SetFocus();
        return false;
    case lvNoErr:
        break;
    }
    if (!StoreFilter(&f, false)) {
        // The input stays on screen in the edit state.
        return false;
    }
    MakeList();
    int row = 1;
    // The list is sorted by display order, so the stored pattern is found again by its UCD; row 1
    // is the fallback.
    for (int r = 1; r < sgrPattern->RowCount(); ++r)
        if (RowFilter(r) && RowFilter(r)->UCD == f.UCD)
            row = r;
    // The view state must come before SelectRow, as the grid accepts no move while editing.
    SetViewState();
    SelectRow(row);
    sgrPattern->SetFocus();
    return true;
}

void TFMQBRCFilterControl::btnCancelClick()
{
    if (!FIsEdit)
        return;
    // Read before MakeList, which resets the flag.
    const bool wasNew = FIsNewRow;
    MakeList();
    SetViewState();
    // MakeList has already removed the added row, so a cancelled new pattern leads to the last
    // stored one: with 3 patterns RowCount is 4 again and row 3 is selected. After a cancelled
    // change the same row is shown again with its stored values.
    SelectRow(wasNew ? sgrPattern->RowCount() - 1 : std::max(1, sgrPattern->Row()));
}

void TFMQBRCFilterControl::btnDeleteClick()
{
    if (!FIsCanUpdate || FIsEdit)
        return;
    TCICLogFilter* f = RowFilter(sgrPattern->Row());
    if (!f)
        return;
    if (ConfirmMessage(QStringLiteral("選択された検索パターンを削除します。よろしいですか？"), {dbkOk, dbkCancel}, dbkCancel) != dmrOk)
        return;
    // A copy is passed because the row's pattern can be freed while StoreFilter is still working,
    // for one by the refresh after an error.
    TCICLogFilter copy;
    copy.Assign(f);
    StoreFilter(&copy, true);
    MakeList();
    SetViewState();
    SelectRow(1);
}

// Swaps the selected pattern with the one above it in a transaction and keeps it selected. On row
// 1 the neighbour is the header, for which RowFilter gives null, so nothing happens.
void TFMQBRCFilterControl::btnUpClick()
{
    if (!FIsCanUpdate || FIsEdit)
        return;
    const int row = sgrPattern->Row();
    TCICLogFilter* cur = RowFilter(row);
    TCICLogFilter* prev = RowFilter(row - 1);
    if (!cur || !prev || row < 2)
        return;
    // Taken now because cur no longer points to anything valid once the list has been refreshed.
    const int ucd = cur->UCD;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    bool ok = false;
    if (conn) {
        conn->StartTransaction();
        try {
            ok = FFilterCtrl->ChageDispOrder(cur, prev);
        } catch (const std::exception& E) {
            WriteErrorLog(this, E);
        }
        // A false result and an exception both leave ok false and end in a rollback.
        if (ok)
            conn->Commit();
        else
            conn->Rollback();
    }
    if (!ok) {
        // The order in memory may already have been changed, so the list is read again to match
        // the database.
        FFilterCtrl->RefreshLogFilterData();
        ErrorMessage(QStringLiteral("検索パターンの順序を変更できませんでした。"));
    }
    MakeList();
    for (int r = 1; r < sgrPattern->RowCount(); ++r)
        if (RowFilter(r) && RowFilter(r)->UCD == ucd)
            SelectRow(r);
}

// With A, B, C and A selected, the grid first moves to B, and btnUpClick swaps the two into B, A,
// C. That selects B in row 1, so the loop at the end looks for A and selects it in row 2. On the
// last row there is no next pattern and the method returns.
void TFMQBRCFilterControl::btnDownClick()
{
    if (!FIsCanUpdate || FIsEdit)
        return;
    const int row = sgrPattern->Row();
    if (!RowFilter(row) || !RowFilter(row + 1))
        return;
    // Moving down is moving the next pattern up.
    const int ucd = RowFilter(row)->UCD;
    // btnUpClick works on the grid's current row, so the next pattern must be current before the
    // call.
    sgrPattern->SetRow(row + 1);
    btnUpClick();
    for (int r = 1; r < sgrPattern->RowCount(); ++r)
        if (RowFilter(r) && RowFilter(r)->UCD == ucd)
            SelectRow(r);
}

void TFMQBRCFilterControl::sbtnCopyClick()
{
    if (!FIsEdit || PatternRowCount() == 0)
        return;
    int sel = -1;
    int ret = 3;
    if (rcfltrctrlCopyFunc()) {
        ret = rcfltrctrlCopyFunc()(FFilterCtrl, sel);
    } else {
        TFMQBWNFilterSelectDlg dlg(nullptr);
        ret = dlg.Execute(FFilterCtrl);
        sel = dlg.SelFilterUCD();
    }
    // Any result other than 13 leaves the conditions as they were.
    if (ret != 13)
        return;
    // Only the conditions are taken from the chosen pattern. The name field is not touched, and
    // btnOKClick takes the UCD from the grid row, so the source pattern is not overwritten by the
    // later store.
    if (TCICLogFilter* src = FFilterCtrl->_GetLogFilterFromUCD(sel)) {
        FFrame->ClearControls();
        FFrame->DispFilter(src, false);
    }
}
