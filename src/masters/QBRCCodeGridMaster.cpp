/*
 * Runs a modal grid screen that edits a table of codes and names, the table being named through
 * Table(), CodeCol(), NameCol() and LinkTable(). Execute fixes the rights and shows the form, and
 * the first activation calls LoadList. From then on the grid events copy the current line into
 * CrntRec, the field exits write typed text back to it, and RowExit stores it through StoreRec.
 * FLeave tells these handlers which key is leaving the line, so it has to be set before the cursor
 * moves and reset afterwards. A refused line sets FReturnToRow, which makes LeaveGrid hold the
 * screen open.
 */
#include "masters/QBRCCodeGridMaster.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/APDaityo.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/GridPaging.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QHBoxLayout>
#include <memory>

namespace {

// The number of lines equals the number of codes that can be entered: IsFreeCode accepts 1 to 998,
// and LoadList leaves 999 out.
constexpr int kCodeGridMaxRec = 998;

// Gives 7 as "007", and 0 or less as an empty string, so a line without a code looks blank.
QString CodeGrid3(int Code)
{
    return Code > 0 ? QStringLiteral("%1").arg(Code, 3, 10, QLatin1Char('0')) : QString();
}

// Builds the editor for one grid column: a frameless edit that fills a panel, which starts hidden
// and is handed to the grid control as cell panel. The edit comes back through the Edit reference,
// the panel as the result.
TPanel* CodeGridPanel(TComponent* Owner, QWidget* Parent, const QString& Name, TssEdit*& Edit, const QString& EditName)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->hide();
    Edit = new TssEdit(Owner, p);
    Edit->SetName(EditName);
    Edit->setFrame(false);
    auto* fill = new QHBoxLayout(p);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Edit);
    return p;
}

} // namespace

TFMQBRCCodeGridMaster::TFMQBRCCodeGridMaster(TComponent* AOwner, const QString& ClassName, const QString& GridName)
    : TFMWGPR_011(AOwner)
{
    // The component name is the class name without its first letter ("TFMSample" gives
    // "FMSample"); the full name stays in the QBClassName property.
    SetName(ClassName.mid(1));
    setProperty("QBClassName", ClassName);
    SetClientSize(720, 600);
    KeyPreview = true;

    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlDel = new TPanel(this, this);
    pnlDel->SetName(QStringLiteral("pnlDel"));
    pnlDel->SetCaption(QStringLiteral("削除中です"));
    pnlDel->hide();

    Grid = new TssStringGrid(this, this);
    Grid->SetName(GridName);
    Grid->SetColCount(2);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetRowCount(2);
    Grid->SetColWidths(0, 64);
    Grid->SetColWidths(1, 300);
    Grid->SetCells(0, 0, QStringLiteral("コード"));
    Grid->SetFixedColAlignment(0, TAlignment::taCenter);
    Grid->SetFixedColAlignment(1, TAlignment::taCenter);
    Grid->SetColAlignment(0, TAlignment::taCenter);
    Grid->SetColAlignment(1, TAlignment::taLeftJustify);

    pnlCode = CodeGridPanel(this, this, QStringLiteral("pnlCode"), edtCode, QStringLiteral("edtCode"));
    edtCode->SetInputMode(imNumeric);
    edtCode->SetMaxLenSeisu(3);
    edtCode->SetMaxLenSyosu(0);
    edtCode->SetMaxLenMoji(3);
    edtCode->SetNumSpaceOK(true);
    edtCode->SetNumFormat(QStringLiteral("000"));
    pnlName = CodeGridPanel(this, this, QStringLiteral("pnlName"), edtName, QStringLiteral("edtName"));
    edtName->SetInputMode(imX_Konzai);
    edtName->SetMaxLenMoji(24);

    // The list is created with the record size alone and read back through Item<TDisp_Rec>, so the
    // size and that type must keep matching.
    List = new TObj_List(sizeof(TDisp_Rec));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(Grid);
    GridControl->SetList(List);
    GridControl->SetMaxRec(kCodeGridMaxRec);
    GridControl->SetCellPanel(0, pnlCode);
    GridControl->SetCellPanel(1, pnlName);
    // Lines are drawn from List and not from CrntRec, so redrawing a line throws away typed text
    // that has not been stored. RowExit relies on this to undo a line.
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        const TDisp_Rec r = List->Item<TDisp_Rec>(Index);
        Grid->SetCells(0, ARow, CodeGrid3(r.Code));
        Grid->SetCells(1, ARow, FixedToStr(r.Name));
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        Grid->SetCells(0, ARow, QString());
        Grid->SetCells(1, ARow, QString());
    };
    // Makes CrntRec the working copy of the line entered, blank for the entry line or an index
    // outside the list. Edits change this copy, and List keeps the stored state until RowExit has
    // saved.
    GridControl->OnRowEnter = [this](TObject*, int ACol, int ARow, int Index, bool IsNew) {
        if (IsNew || Index < 0 || Index >= List->Count())
            CrntRec = TDisp_Rec{};
        else
            CrntRec = List->Item<TDisp_Rec>(Index);
        SetKeys(IsNew);
        // An entry line starts in its code.
        if (IsNew && ACol != 0)
            GridControl->SetCellPos(0, ARow);
    };
    GridControl->OnCellEnter = [this](TObject*, int ACol, int ARow, int, bool IsNew) {
        if (ACol == 0) {
            // The field is loaded from CrntRec and its text remembered in FOldValue, so that
            // CodeExit and NameExit can put it back. The code is the key of a stored line, hence
            // read-only there and open on the entry line alone.
            edtCode->SetText(CodeGrid3(CrntRec.Code));
            edtCode->setReadOnly(!IsNew);
            FOldValue = edtCode->Text();
            edtCode->selectAll();
            if (IsNew)
                DspInputGuideMessage(edtCode);
            else
                ClearGuideMessage();
        } else {
            edtName->SetText(FixedToStr(CrntRec.Name));
            FOldValue = edtName->Text();
            edtName->selectAll();
            DspInputGuideMessage(edtName);
        }
        Q_UNUSED(ARow);
    };
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) { RowExit(ARow, Index, IsNew); };
    GridControl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool) { ReturnKey(ACol, ARow); };
    GridControl->OnGridF1Key = [this](TObject*, int ACol, int ARow, int, bool) { F1Key(ACol, ARow); };
    edtCode->OnExit = [this](TObject*) { CodeExit(); };
    edtName->OnExit = [this](TObject*) { NameExit(); };

    btnF1->OnClick = [this](TObject* Sender) {
        btnF1Click(Sender);
        // After the common F1 handling, the button acts like the key while the focus is in the
        // grid. FLeave is F1 during the call, so the line is left without being stored.
        if (GridControl->IsInGrid(QApplication::focusWidget())) {
            FLeave = TLeave::F1;
            Word k = VK_F1;
            GridControl->GridKeyDown(k, {});
            FLeave = TLeave::None;
        }
    };
    btnF2->OnClick = [this](TObject*) { PageKey(VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { PageKey(VK_NEXT); };
    btnF4->OnClick = [this](TObject*) { FinishInput(); };
    // Works only if the caller of Execute asked for this button and the current line could be
    // left. RetKey 121 here and 115 in FinishInput let the caller tell the two exits apart.
    // FClosing keeps FormCloseQuery from leaving the grid a second time.
    btnF10->OnClick = [this](TObject*) {
        if (!FDspF10 || !LeaveGrid())
            return;
        RetKey = 121;
        FClosing = true;
        Close();
    };
    btnTb3->OnClick = [this](TObject*) { DeleteCurrent(); };
    btnTb5->OnClick = [this](TObject*) {
        if (CanOutputMenu(MenuString()))
            ExportGridText(Grid, MenuString(), true, true);
    };
    btnTb7->OnClick = [this](TObject*) {
        if (!CanOutputMenu(MenuString()))
            return;
        // The smart pointer frees the print dialog when the handler ends; otherwise it would stay
        // until this form, its owner, is destroyed.
        std::unique_ptr<TFMAPDaityo> f(new TFMAPDaityo(this));
        f->SetMenuString(MenuString());
        f->Execute(PrintMode());
    };
}

// List is created without an owner, so it has to be deleted by hand.
TFMQBRCCodeGridMaster::~TFMQBRCCodeGridMaster()
{
    delete List;
}

// Shows the screen modally and returns how it was closed. LK_Code receives the code of the last
// line added in this run, or 0 if none was; changing an existing name does not set it. BeginStore
// must come before ShowModal, because loading and the buttons depend on the rights it finds.
Word TFMQBRCCodeGridMaster::Execute(bool LK_DspF10, int& LK_Code)
{
    FDspF10 = LK_DspF10;
    FCode = 0;
    RetKey = 0;
    BeginStore();
    ShowModal();
    LK_Code = FCode;
    return RetKey;
}

// The menu right is asked once and kept in FIsCanUpdate, so later checks need no new lookup.
bool TFMQBRCCodeGridMaster::BeginStore()
{
    SetMenuString(MenuIdOf());
    FIsCanUpdate = CanUpdateMenu(MenuIdOf());
    return IsUpdatable();
}

// Both conditions must hold: with PcRole 1 the screen is for viewing, whatever the menu right
// says.
bool TFMQBRCCodeGridMaster::IsUpdatable() const
{
    return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate;
}

void TFMQBRCCodeGridMaster::ApplyWords()
{
    const QString w = DisplayWord();
    SetCaption(w);
    Grid->SetCells(1, 0, w + QStringLiteral("名"));
    edtCode->SetHint(w + QStringLiteral("コード"));
    edtName->SetHint(w + QStringLiteral("名"));
}

// The range is tested first, so a blank code or text that is no number, which arrives as 0, is
// refused without a query. The count covers the whole table and not just the linked codes on
// screen, so a code can be taken although the list does not show it.
bool TFMQBRCCodeGridMaster::IsFreeCode(int Code) const
{
    if (Code < 1 || Code > 998)
        return false;
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table() + QStringLiteral(" WHERE ") + CodeCol()
                                   + QStringLiteral(" = :C"),
                               {Code})
               .toInt()
           == 0;
}

// Reads the list anew and places the cursor. Edit mode is off while the list is rebuilt, so
// CodeExit and NameExit write nothing meanwhile.
void TFMQBRCCodeGridMaster::LoadList()
{
    BeforeLoad();
    ApplyWords();
    GridControl->SetEditMode(false);
    List->Clear();
    // The join keeps only codes that have a link row for the current LinkCd; a code without one is
    // missing from the list although it exists in the table.
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // Table and column names come from the screen's own fixed words.
    q.SQL->SetText(QStringLiteral("SELECT M.%1, M.%2 FROM %3 M JOIN %4 K ON K.%1 = M.%1 AND K.LINK_CD = :L"
                                  " WHERE M.%1 <> 999 ORDER BY M.%1")
                       .arg(CodeCol(), NameCol(), Table(), LinkTable()));
    q.ParamByName(QStringLiteral("L"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.Open();
    for (; !q.Eof() && List->Count() < kCodeGridMaxRec; q.Next()) {
        TDisp_Rec r{};
        r.Code = q.Fields(0)->GetAsInteger();
        StrToFixed(r.Name, 24, q.Fields(1)->GetAsString().left(24));
        List->Add(r);
    }
    q.Close();
    const QString w = DisplayWord();
    if (IsUpdatable()) {
        GridControl->SetEditMode(true);
        // With 3 lines loaded, at indexes 0 to 2, the cursor goes to index 3, the entry line. With
        // 998 lines there is no room for an entry line, so it goes to the first line instead.
        const int row = List->Count() > kCodeGridMaxRec - 1 ? Grid->FixedRows() : GridControl->IndexToRow(List->Count());
        Grid->SetFocus();
        GridControl->SetCellPos(0, row);
    } else {
        // The title is set by hand in the read-only case, because SetKeys sets it just for users
        // who may update.
        GridControl->RefreshAll();
        pnlTitle->SetCaption(w + QStringLiteral("の確認"));
        DspGuideMessage(1045);
        SetKeys(false);
        Grid->SetFocus();
    }
}

// Rebuilds the title and both button bars for the kind of line the cursor is on. Buttons are
// cleared first and then switched on one by one, so none from the previous line remains.
void TFMQBRCCodeGridMaster::SetKeys(bool IsNew)
{
    const bool upd = IsUpdatable();
    const QString w = DisplayWord();
    if (upd)
        pnlTitle->SetCaption(w + (IsNew ? QStringLiteral("の登録") : QStringLiteral("の修正")));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (upd)
        SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, IsNew ? 588 : 587);
    if (FDspF10)
        SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    auto tool = [](TssButton* B, const QString& Caption, bool On) {
        B->SetCaption(On ? Caption : QString());
        B->SetVisible(On);
        B->SetEnabled(On);
    };
    // Deleting needs a stored line, so the button is missing on the entry line.
    tool(btnTb3, QStringLiteral("削除"), upd && !IsNew);
    tool(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), CanOutputMenu(MenuString()));
    tool(btnTb7, QStringLiteral("印刷"), CanOutputMenu(MenuString()));
    EndControlButtonUpdate();
}

void TFMQBRCCodeGridMaster::CodeExit()
{
    const int row = Grid->Row();
    // On the header row, or while edit mode is off, leaving the field changes nothing.
    if (row < Grid->FixedRows() || !GridControl->EditMode())
        return;
    const bool isNew = GridControl->IsNewRow(row);
    if (FLeave == TLeave::F1) {
        edtCode->SetText(FOldValue);
    } else if (isNew) {
        // An empty code is no code 1-998 either: it gets the previous value
        // back, and Enter keeps the cursor in it rather than going on to a
        // name the line would throw away.
        const QString t = edtCode->Text().trimmed();
        // Example: code 12 is taken. Typed and confirmed with Enter, it is cleared and the cursor
        // stays in the field. Left in another way, the previous text returns and the line goes on
        // with that.
        if (!IsFreeCode(t.toInt())) {
            edtCode->SetText(FOldValue);
            if (FLeave == TLeave::Enter) {
                // Emptied; the cursor stays in the code.
                edtCode->SetText(QString());
                edtCode->SetFocus();
                return;
            }
        }
    }
    if (!isNew)
        return; // the code of an existing line does not change
    CrntRec.Code = edtCode->Text().trimmed().toInt();
    Grid->SetCells(0, row, CodeGrid3(CrntRec.Code));
}

// Puts the name into CrntRec and the cell; the database is not touched before RowExit. Leaving
// with F1 first restores the text the field had on entry.
void TFMQBRCCodeGridMaster::NameExit()
{
    const int row = Grid->Row();
    if (row < Grid->FixedRows() || !GridControl->EditMode())
        return;
    if (FLeave == TLeave::F1)
        edtName->SetText(FOldValue);
    const QString name = edtName->Text().left(24);
    StrToFixed(CrntRec.Name, 24, name);
    Grid->SetCells(1, row, name);
}

// Decides what becomes of the line being left: F1 drops the edits, an entry line is stored on
// Enter, and an existing line is stored however else it is left. If storing fails, the line is
// kept and the cursor brought back.
void TFMQBRCCodeGridMaster::RowExit(int ARow, int Index, bool IsNew)
{
    const TLeave how = FLeave;
    if (how == TLeave::F1) {
        GridControl->RefreshRow(ARow);
        return;
    }
    const int col = Grid->Col();
    bool keep = false;
    if (IsNew) {
        // The entry line is stored only when Enter leaves it; a line
        // without a code, or left any other way, is drawn again empty.
        if (CrntRec.Code == 0 || how != TLeave::Enter) {
            GridControl->RefreshRow(ARow);
            return;
        }
        if (StoreRec(CrntRec, true)) {
            // The new line joins the end of the list, out of code order: 1, 5, 9 and then 3. The
            // next LoadList sorts it in.
            List->Add(CrntRec);
            FCode = CrntRec.Code;
            GridControl->RefreshAll();
            return;
        }
        keep = true;
    } else {
        if (Index < 0 || Index >= List->Count())
            return;
        // An unchanged line is not written, which also avoids a log entry for merely moving
        // through the list.
        const TDisp_Rec old = List->Item<TDisp_Rec>(Index);
        if (old.Code == CrntRec.Code && FixedToStr(old.Name) == FixedToStr(CrntRec.Name))
            return;
        if (StoreRec(CrntRec, false)) {
            List->Update(Index, CrntRec);
            GridControl->RefreshRow(ARow);
            return;
        }
        keep = true;
    }
    if (keep) {
        // The line keeps what was typed, and the cursor goes back to it
        // once the focus change that left it has ended.
        const TDisp_Rec kept = CrntRec;
        const int backCol = IsNew && kept.Code == 0 ? 0 : col;
        // Stays set until the queued call below has run, so that LeaveGrid refuses to close or
        // reload the screen in between.
        FReturnToRow = true;
        QMetaObject::invokeMethod(this, [this, kept, backCol, ARow] {
            FReturnToRow = false;
            // By the time the queued call runs, the grid may be hidden or out of edit mode; then
            // there is no line to go back to.
            if (!Grid->isVisible() || !GridControl->EditMode())
                return;
            Grid->SetFocus();
            GridControl->SetCellPos(backCol, ARow);
            // Must follow SetCellPos: entering the row reloads CrntRec from the list, or blanks it
            // on the entry line, and that would lose the typed values. For the same reason the
            // cells and the open field are filled again.
            CrntRec = kept;
            Grid->SetCells(0, ARow, CodeGrid3(kept.Code));
            Grid->SetCells(1, ARow, FixedToStr(kept.Name));
            if (Grid->Col() == 0)
                edtCode->SetText(CodeGrid3(kept.Code));
            else
                edtName->SetText(FixedToStr(kept.Name));
        }, Qt::QueuedConnection);
    }
}

// Writes one line to the database and returns true once it is committed. A missing right, a
// refused question or a database error gives false, on which RowExit keeps the line.
bool TFMQBRCCodeGridMaster::StoreRec(const TDisp_Rec& Rec, bool IsNew)
{
    if (!IsUpdatable())
        return false;
    const int code = Rec.Code;
    const QString name = FixedToStr(Rec.Name);
    bool exists = false;
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        exists = conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C").arg(Table(), CodeCol()), {code})
                     .toInt()
                 > 0;
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, ErrNo(0), ErrNo(1));
        return false;
    }
    // Asked before anything is written: taken by another user meanwhile.
    if (IsNew && exists
        && ConfirmMessage(QStringLiteral("入力されたコードはすでに登録されています。上書きしますか？"), {dbkYes, dbkNo}, dbkNo)
               != dmrYes)
        return false;
    const QString upd = QStringLiteral("UPDATE %1 SET %2 = :N WHERE %3 = :C").arg(Table(), NameCol(), CodeCol());
    const QString ins = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:C, :N)").arg(Table(), CodeCol(), NameCol());
    try {
        conn->StartTransaction();
        // Three cases: a new code is inserted, a new code that turned out to exist and was
        // confirmed is overwritten, and an edited line is updated. If the update touches 0 rows,
        // the line has vanished and is inserted.
        if (!IsNew || exists) {
            // Deleted elsewhere: inserted again.
            if (conn->ExecSQL(upd, {name, code}) == 0)
                conn->ExecSQL(ins, {code, name});
        } else {
            conn->ExecSQL(ins, {code, name});
        }
        // The link row and the log entry are written before Commit, so a failure in either ends in
        // the error branch and the line is not reported as stored.
        DMQB_MASTER->SetMasterUpdate(false);
        InsLink(code);
        WriteMasterLog(MenuString(), LogNote());
        conn->Commit();
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, ErrNo(0), ErrNo(1));
        return false;
    }
    return true;
}

// Enter goes from the code to the name, and from the name to the code of the next line. Moving on
// from the name makes RowExit store the line.
void TFMQBRCCodeGridMaster::ReturnKey(int ACol, int ARow)
{
    if (ACol == 0) {
        GridControl->SetCellPos(1, ARow);
        return;
    }
    if (GridControl->IsNewRow(ARow) && CrntRec.Code == 0) {
        // An entry line without a code is no row: it is drawn again empty,
        // what was typed in its name goes, and the cursor goes back to its
        // code.
        GridControl->SetCellPos(0, ARow);
        CrntRec = TDisp_Rec{};
        GridControl->RefreshRow(ARow);
        edtCode->SetText(QString());
        edtName->SetText(QString());
        FOldValue = QString();
        return;
    }
    // Has to be set before the cursor moves, because RowExit stores an entry line on Enter alone.
    // It is reset on the ways out below, so a later mouse click does not count as Enter.
    FLeave = TLeave::Enter;
    if (ARow >= GridControl->LastRow()) {
        bool isMax = false;
        GridControl->AddNewRow(0, isMax);
        if (isMax && GridControl->IsNewRow(ARow)) {
            // The entry line that fills the table is left by this Enter, so
            // it is stored before the screen closes; a line that was not
            // stored keeps the screen open with the cursor on it.
            const bool left = LeaveGrid();
            FLeave = TLeave::None;
            if (!left)
                return;
        }
        FLeave = TLeave::None;
        if (isMax) {
            // No room for another line: as F4.
            FinishInput();
        }
        return;
    }
    Grid->FocusCell(0, ARow + 1, true);
    FLeave = TLeave::None;
}

// F1 steps back: from the name to the code, and from the code to the line above. On the first data
// line it does nothing.
void TFMQBRCCodeGridMaster::F1Key(int ACol, int ARow)
{
    if (ACol == 1) {
        GridControl->SetCellPos(0, ARow);
        return;
    }
    if (ARow <= Grid->FixedRows())
        return;
    // Sends an Up key so that the grid makes its normal move, with FLeave telling the exit
    // handlers to discard the edits.
    FLeave = TLeave::F1;
    Word k = VK_UP;
    GridControl->GridKeyDown(k, {});
    FLeave = TLeave::None;
}

void TFMQBRCCodeGridMaster::PageKey(Word Key)
{
    PageGridKey(*this, *GridControl, Grid, Key);
}

// Moves the focus to a neutral panel, which makes the grid run its exit handlers and so stores an
// edited line. The result is false if a refused line is waiting for its cursor, from before or
// from this very call. An entry line left this way is dropped unless FLeave is Enter.
bool TFMQBRCCodeGridMaster::LeaveGrid()
{
    if (FReturnToRow)
        return false;
    if (GridControl->IsInGrid(QApplication::focusWidget()))
        DummyPanel()->setFocus();
    // A line that was refused keeps the cursor.
    return !FReturnToRow && !GridControl->IsInGrid(QApplication::focusWidget());
}

void TFMQBRCCodeGridMaster::FinishInput()
{
    if (!LeaveGrid())
        return;
    RetKey = 115;
    FClosing = true;
    Close();
}

// Covers closing by other ways than F4 and F10, which have already left the grid and set FClosing.
// A line that could not be stored keeps the form open.
void TFMQBRCCodeGridMaster::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (CanClose && !FClosing && !LeaveGrid())
        CanClose = false;
}

// Deletes the stored line under the cursor after a lock check and a question whose default is No.
// The entry line and read-only screens are ignored.
void TFMQBRCCodeGridMaster::DeleteCurrent()
{
    const int row = Grid->Row();
    if (!IsUpdatable() || !GridControl->EditMode() || GridControl->IsNewRow(row))
        return;
    const int index = GridControl->RowToIndex(row);
    if (index < 0 || index >= List->Count())
        return;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return;
    const TDisp_Rec rec = List->Item<TDisp_Rec>(index);
    if (ConfirmMessage(QStringLiteral("%1：%2を削除しますか？").arg(CodeGrid3(rec.Code), FixedToStr(rec.Name)), {dbkYes, dbkNo},
                       dbkNo)
        != dmrYes) {
        Grid->SetFocus();
        return;
    }
    pnlDel->show();
    pnlDel->raise();
    // Lets the notice panel paint before the database work blocks the window. User input is held
    // back, so no key or click can start a second action meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool gone = false, deleted = false;
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        // If the row has already gone from the table, nothing is deleted or logged; the line is
        // just taken off the grid below.
        if (conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C").arg(Table(), CodeCol()), {rec.Code})
                .toInt()
            == 0) {
            conn->Rollback();
            gone = true;
        } else {
            conn->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = :C").arg(Table(), CodeCol()), {rec.Code});
            DelRefs(rec.Code);
            DMQB_MASTER->SetMasterUpdate(false);
            DelLink(rec.Code);
            WriteMasterLog(MenuString(), LogNote());
            conn->Commit();
            // Set after Commit, so an exception in an earlier step leaves it false and both the
            // line and the shared data stay.
            deleted = true;
        }
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, ErrNo(2), ErrNo(3));
    }
    // The shared side follows only what the company database committed.
    if (deleted)
        DeleteShared(rec.Code);
    pnlDel->hide();
    if (gone || deleted)
        GridControl->DeleteRow(row);
    Grid->SetFocus();
}

void TFMQBRCCodeGridMaster::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    ApplyWords();
}

// A window is activated again whenever it regains the focus, for example after a dialog. The
// QBLoaded flag keeps that from reloading the list and losing the line being typed.
void TFMQBRCCodeGridMaster::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (property("QBLoaded").toBool())
        return;
    setProperty("QBLoaded", true);
    LoadList();
}

void TFMQBRCCodeGridMaster::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // LeaveGrid comes first so that a changed line is stored before the list is read again; if it
    // was refused, the reload does not happen.
    if (IsUpdatable() && LeaveGrid())
        LoadList();
}

// F4 is handled before the grid sees it. The grid gets the other plain keys first, and a key it
// sets to 0 is used up and does not reach the base form.
void TFMQBRCCodeGridMaster::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && Key == VK_F4) {
        Key = 0;
        FinishInput();
        return;
    }
    if (GridControl->IsInGrid(QApplication::focusWidget()) && Shift.Empty()) {
        if (Key == VK_F1) {
            SetLastKey(VK_F1);
            FLeave = TLeave::F1;
            GridControl->GridKeyDown(Key, Shift);
            FLeave = TLeave::None;
            if (Key == 0)
                return;
        } else {
            GridControl->GridKeyDown(Key, Shift);
            if (Key == 0)
                return;
        }
    } else if (!GridControl->EditMode() && Shift.Empty()) {
        // Read-only: the keys only scroll the grid.
        switch (Key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
            return;
        default:
            break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCCodeGridMaster::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    if (Key == 13 && GridControl->IsInGrid(QApplication::focusWidget())) {
        SetLastKey(13);
        // Set already here and not just in ReturnKey, because moving from the code to the name
        // runs CodeExit, which treats a refused code differently on Enter.
        FLeave = TLeave::Enter;
        GridControl->GridKeyPress(Key);
        FLeave = TLeave::None;
    }
}

void TFMQBRCCodeGridMaster::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive before the constructor has created the grid.
    if (!Grid)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 4 : 80;
    pnlTitle->setGeometry(8, top, 300, 26);
    pnlDel->setGeometry(320, top, 160, 26);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    // Example without head and guide panels at a form height of 600: top is 80 and bottom 520, so
    // the grid starts at 110 and is 410 high. Its width is 64 + 300 + 24 = 388 with the initial
    // columns. The floor of 60 avoids a negative height in a very low window.
    Grid->SetBounds(8, top + 30, Grid->ColWidths(0) + Grid->ColWidths(1) + 24, std::max(60, bottom - top - 30));
}
