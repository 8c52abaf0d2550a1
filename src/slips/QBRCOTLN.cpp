/*
 * Shows the phrases of one kind in a grid and writes a row's text back when the cursor leaves it.
 * LoadList copies the records from QB_TEKIMSTR into List; the GridControl callbacks set up in the
 * constructor draw the grid from that list and hold the row being edited in CrntRec. Typed text
 * travels from edtName into the cell, from there into CrntRec, and StorePhrase sends it to the
 * database. execute has to set iMode before the window is shown, because the query, the update and
 * the length limit all depend on it.
 */
#include "slips/QBRCOTLN.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QHBoxLayout>

int TFMQBRCOTLN::PhraseLength(int Kind)
{
    // Kinds other than 3 and 4, unknown ones included, get 52, which still fits the 54 elements of
    // TDisp_Rec::Name.
    return Kind == 3 || Kind == 4 ? 40 : 52;
}

TFMQBRCOTLN::TFMQBRCOTLN(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCOTLN"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCOTLN"));
    SetCaption(QStringLiteral("伝票摘要の登録・修正"));
    SetClientSize(760, 600);
    KeyPreview = true;

    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetCaption(QStringLiteral("伝票摘要の登録"));

    sgrOtln = new TssStringGrid(this, this);
    sgrOtln->SetName(QStringLiteral("sgrOtln"));
    sgrOtln->SetColCount(2);
    sgrOtln->SetFixedCols(1);
    sgrOtln->SetFixedRows(1);
    sgrOtln->SetCells(0, 0, QStringLiteral("行"));
    sgrOtln->SetCells(1, 0, QStringLiteral("伝票摘要"));
    sgrOtln->SetColWidths(0, 48);
    sgrOtln->SetColWidths(1, 660);
    sgrOtln->SetFixedColAlignment(0, TAlignment::taCenter);
    sgrOtln->SetColAlignment(0, TAlignment::taRightJustify);
    sgrOtln->SetColAlignment(1, TAlignment::taLeftJustify);

    pnlName = new TPanel(this, this);
    pnlName->SetName(QStringLiteral("pnlName"));
    pnlName->SetBevelOuter(TPanelBevel::bvNone);
    pnlName->hide();
    edtName = new TssEdit(this, pnlName);
    edtName->SetName(QStringLiteral("edtName"));
    edtName->SetInputMode(imX_Konzai);
    edtName->setFrame(false);
    auto* fill = new QHBoxLayout(pnlName);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(edtName);

    // The list is sized for TDisp_Rec, so Item, Add and Update have to use that type. It is given
    // no owner, so the destructor deletes it.
    List = new TObj_List(sizeof(TDisp_Rec));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrOtln);
    GridControl->SetList(List);
    GridControl->SetCellPanel(1, pnlName);
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        const TDisp_Rec r = List->Item<TDisp_Rec>(Index);
        // Padded on the left to three characters: row 7 appears as two spaces and a 7.
        sgrOtln->SetCells(0, ARow, QStringLiteral("%1").arg(r.Code, 3));
        sgrOtln->SetCells(1, ARow, FixedToStr(r.Name));
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        sgrOtln->SetCells(0, ARow, QString());
        sgrOtln->SetCells(1, ARow, QString());
    };
    GridControl->OnRowEnter = [this](TObject*, int, int, int Index, bool IsNew) {
        if (IsNew || Index < 0 || Index >= List->Count())
            return;
        // The copy brings the row's Code along; StorePhrase later uses it as ROW_NO, so it has to
        // belong to the row being left.
        CrntRec = List->Item<TDisp_Rec>(Index);
    };
    GridControl->OnCellEnter = [this](TObject*, int, int ARow, int, bool) {
        edtName->SetText(sgrOtln->Cells(1, ARow));
        OldValue = edtName->Text();
        edtName->SelectAll();
    };
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) {
        if (IsNew || Index < 0 || Index >= List->Count())
            return;
        // List still holds the text from before the edit, so redrawing the row from it is what
        // undoes the typing.
        if (FDropRow) {
            // Left with F1: the change is dropped.
            FDropRow = false;
            GridControl->RefreshRow(ARow);
            return;
        }
        // The text comes from the cell, so edtName->OnExit must have copied it there first. It is
        // cut to the kind's limit: 45 characters of kind 3 become 40.
        StrToFixed(CrntRec.Name, 52, sgrOtln->Cells(1, ARow).left(PhraseLength(iMode)));
        StorePhrase(CrntRec);
        List->Update(Index, CrntRec);
    };
    GridControl->OnGridReturnKey = [this](TObject*, int, int ARow, int, bool) {
        if (ARow >= sgrOtln->RowCount() - 1)
            FinishInput();
        else
            MoveRow(VK_DOWN);
    };
    GridControl->OnGridF1Key = [this](TObject*, int, int ARow, int, bool) {
        if (ARow <= sgrOtln->FixedRows())
            return;
        // The flag is read by OnRowExit while MoveRow runs. It is cleared again afterwards in case
        // no row exit took place; otherwise the next normal exit would drop its change.
        FDropRow = true;
        MoveRow(VK_UP);
        FDropRow = false;
    };
    // Leaving the phrase puts it into the cell (and the row being edited).
    edtName->OnExit = [this](TObject*) {
        const int row = sgrOtln->Row();
        // Row 0 holds the titles, which the phrase must not overwrite.
        if (row >= sgrOtln->FixedRows()) {
            sgrOtln->SetCells(1, row, edtName->Text());
            StrToFixed(CrntRec.Name, 52, edtName->Text());
        }
    };
    btnF1->OnClick = [this](TObject* Sender) {
        btnF1Click(Sender);
        if (GridControl->IsInGrid(QApplication::focusWidget())) {
            Word k = VK_F1;
            GridControl->GridKeyDown(k, {});
        }
    };
    btnF4->OnClick = [this](TObject*) { FinishInput(); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(sgrOtln, MenuString(), true, true); };
    FormResize(this);
    DoCreate();
}

TFMQBRCOTLN::~TFMQBRCOTLN()
{
    DoDestroy();
    delete List;
}

void TFMQBRCOTLN::execute(int LK_MODE)
{
    iMode = LK_MODE;
    ShowModal();
}

// Rebuilds List and grid from the database. It runs on each activation and on refresh, so texts
// stored elsewhere appear then.
void TFMQBRCOTLN::LoadList()
{
    List->Clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT ROW_NO, OTLN FROM QB_TEKIMSTR WHERE KND_OTLN = :KND ORDER BY ROW_NO"));
    q.ParamByName(QStringLiteral("KND"))->AsInteger = iMode;
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TDisp_Rec r{};
        r.Code = q.FieldByName(QStringLiteral("ROW_NO"))->AsInteger();
        StrToFixed(r.Name, 52, q.FieldByName(QStringLiteral("OTLN"))->AsString().left(52));
        List->Add(r);
    }
    q.Close();
    // The record count is set before RefreshAll draws the rows. With no records the cursor is not
    // placed, as there is no row to enter.
    GridControl->SetMaxRec(List->Count());
    GridControl->SetEditMode(true);
    GridControl->RefreshAll();
    if (List->Count() > 0)
        GridControl->SetCellPos(1, sgrOtln->FixedRows());
}

// Updates the one record named by iMode and Rec.Code, for example kind 3, row 7. A missing
// connection and a failed statement both end in the catch block, which reports them and returns
// false.
bool TFMQBRCOTLN::StorePhrase(const TDisp_Rec& Rec)
{
    // The company's phrases: only with the update right.
    if (!FIsCanUpdate)
        return false;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_TEKIMSTR SET OTLN = :OTLN WHERE KND_OTLN = :KND AND ROW_NO = :ROW_NO"),
                                    {FixedToStr(Rec.Name), iMode, Rec.Code});
        // Any count but 1 means the row is not there as it was read; the exception skips the
        // commit.
        if (n != 1)
            RaiseRowChangedError();
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 447, 448);
        return false;
    }
    return true;
}

void TFMQBRCOTLN::MoveRow(Word Key)
{
    // GridKeyDown takes the key by reference and may change it, so it gets a local copy.
    Word k = Key;
    GridControl->GridKeyDown(k, {});
}

void TFMQBRCOTLN::FinishInput()
{
    // The focus leaves the grid first, so that the row being edited is stored.
    if (GridControl->IsInGrid(QApplication::focusWidget())) {
        DummyPanel()->setFocus();
        // If the focus is still in the grid, the row could not be left; closing now would lose the
        // edit, so the window stays open.
        if (GridControl->IsInGrid(QApplication::focusWidget()))
            return;
    }
    Close();
}

void TFMQBRCOTLN::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    SetFunctionButton(4, 585);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (CanOutputMenu(MenuString())) {
        btnTb5->SetCaption(QStringLiteral("ﾌｧｲﾙ切出"));
        btnTb5->SetEnabled(true);
    }
    EndControlButtonUpdate();
    // iMode is not known in the constructor, so the limit is set each time the window is shown.
    edtName->SetMaxLength(PhraseLength(iMode));
    edtName->setReadOnly(!FIsCanUpdate);
    if (!FIsCanUpdate)
        DspGuideMessage(QStringLiteral("伝票摘要を変更する権限がありません。"));
}

void TFMQBRCOTLN::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    LoadList();
}

void TFMQBRCOTLN::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    LoadList();
}

void TFMQBRCOTLN::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F4 bypasses the grid and goes straight to the base class. Other keys are offered to the grid
    // first and reach the base class only if the grid did not set Key to 0.
    if (Key != VK_F4 && GridControl->IsInGrid(QApplication::focusWidget())) {
        if (Key == VK_F1 && Shift.Empty())
            SetLastKey(VK_F1);
        GridControl->GridKeyDown(Key, Shift);
        if (Key == 0)
            return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCOTLN::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    // The base class sees the character first; a Key of 0 means it was used up there.
    if (Key != 0 && GridControl->IsInGrid(QApplication::focusWidget()))
        GridControl->GridKeyPress(Key);
}

void TFMQBRCOTLN::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // sgrOtln is null until the constructor creates it, and a resize may come earlier, from
    // SetClientSize.
    if (!sgrOtln)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 4 : 80;
    pnlTitle->setGeometry(8, top, 300, 26);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    // The grid fills the space between title and guide line. With top 84 and bottom 536 its height
    // is 536 - 84 - 30 = 422; it never falls below 60.
    sgrOtln->SetBounds(8, top + 30, width() - 16, std::max(60, bottom - top - 30));
}
