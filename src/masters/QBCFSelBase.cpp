/*
 * Common part of the windows that take chosen entries out of a list. Run copies the caller's list
 * into SelList, shows the window and writes back what is left. The grid mirrors SelList: row 0
 * holds the titles and row i + 1 shows entry i, a match that FillRows sets up and RemoveCurrent
 * keeps by deleting from both. Cols gives the present grid column of the code (entry 0) and of the
 * name (entry 1), so cells are written through it once the user can move columns.
 */
#include "masters/QBCFSelBase.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"

TFMQBCFSelBase::TFMQBCFSelBase(TComponent* AOwner, const QString& ClassName, const QString& GridName,
                               int ClientWidth, int CodeWidth)
    : TFMWGPR_021(AOwner), FLayoutSection(ClassName + QLatin1Char('/') + GridName)
{
    // The object name is the class name without its leading T.
    SetName(ClassName.mid(1));
    setProperty("QBClassName", ClassName);
    SetClientSize(ClientWidth, 420);
    FGrid = new TssStringGrid(this, this);
    FGrid->SetName(GridName);
    FGrid->SetColCount(2);
    FGrid->SetFixedCols(0);
    FGrid->SetFixedRows(1);
    FGrid->SetRowCount(2);
    FGrid->SetColWidths(0, CodeWidth);
    FGrid->SetColWidths(1, 294);
    FGrid->SetOptions(FGrid->Options() << goRowSelect << goColSizing << goColMoving);
    // The titles hold no goods: only a double click on a row asks.
    FGrid->OnDblClick = [this](TObject*) {
        if (!SelList.isEmpty() && FGrid->CellOfLastPress().Y >= 1)
            RemoveCurrent();
    };
    FGrid->OnColumnMoved = [this](TObject*, int From, int To) {
        // Cols has to be updated first, because ApplyAlignments reads it.
        MoveGridColumnOrder(From, To, Cols);
        ApplyAlignments();
    };
    // Paging is left to the grid, which is sent the Page Up or Page Down key.
    btnF2->OnClick = [this](TObject*) { SendKey(FGrid, VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(FGrid, VK_NEXT, {}); };
    btnF4->OnClick = [this](TObject*) {
        RetKey = 115;
        Close();
    };
    btnF5->OnClick = [this](TObject*) {
        RetKey = 116;
        Close();
    };
    FormResize(this);
}

TFMQBCFSelBase::~TFMQBCFSelBase() = default;

// A null List shows an empty window and gets nothing written back. RetKey is reset first, so
// closing without F4 or F5 returns 0.
Word TFMQBCFSelBase::Run(TStringList* List)
{
    SelList.clear();
    for (int i = 0; List && i < List->Count(); ++i)
        SelList << List->Strings(i);
    RetKey = 0;
    ShowModal();
    if (List) {
        List->Clear();
        for (const QString& c : SelList)
            List->Add(c);
    }
    return RetKey;
}

void TFMQBCFSelBase::FormShow(TObject* Sender)
{
    TFMWGPR_021::FormShow(Sender);
    const QString kind = KindText();
    SetCaption(QStringLiteral("選択済み%1の取り消し").arg(kind));
    // The saved layout can change Cols, so it is loaded before the alignments and titles are
    // placed by it.
    LoadGridLayout(FLayoutSection, FGrid, Cols, 2);
    ApplyAlignments();
    FGrid->SetCells(Cols.value(0, 0), 0, QStringLiteral("コード"));
    FGrid->SetCells(Cols.value(1, 1), 0, NameTitle());
    const struct {
        TssButton* Button;
        QString Caption;
    } keys[] = {{btnF2, QStringLiteral("前頁")},
                {btnF3, QStringLiteral("次頁")},
                {btnF4, QStringLiteral("選択終了")},
                {btnF5, QStringLiteral("取消終了")}};
    for (const auto& k : keys) {
        k.Button->SetCaption(k.Caption);
        k.Button->SetEnabled(true);
    }
    DspGuideMessage(QStringLiteral("選択を取り消す%1を選択してください。").arg(kind));
    FGrid->SetFocus();
}

void TFMQBCFSelBase::ApplyAlignments()
{
    for (int c = 0; c < FGrid->ColCount(); ++c)
        FGrid->SetFixedColAlignment(c, TAlignment::taCenter);
    FGrid->SetColAlignment(Cols.value(0, 0), CodeAlignment);
    FGrid->SetColAlignment(Cols.value(1, 1), TAlignment::taLeftJustify);
}

void TFMQBCFSelBase::FillRows()
{
    // Old cells are blanked first; with no entries one empty row remains and would otherwise keep
    // its former text.
    for (int r = 1; r < FGrid->RowCount(); ++r)
        for (int c = 0; c < FGrid->ColCount(); ++c)
            FGrid->SetCells(c, r, QString());
    // One title row plus at least one more: no entry gives 2 rows, five entries give 6.
    FGrid->SetRowCount(std::max<int>(int(SelList.size()), 1) + 1);
    const QList<QPair<QString, QString>> rows = RowTexts(SelList);
    for (int i = 0; i < rows.size(); ++i) {
        FGrid->SetCells(Cols.value(0, 0), i + 1, rows.at(i).first);
        FGrid->SetCells(Cols.value(1, 1), i + 1, rows.at(i).second);
    }
    UpdateF4();
}

void TFMQBCFSelBase::UpdateF4()
{
    // FormShow enables the button regardless of the list, so this has to follow whenever SelList
    // is filled or shortened.
    btnF4->SetEnabled(!SelList.isEmpty());
}

void TFMQBCFSelBase::FormActivate(TObject* Sender)
{
    TFMWGPR_021::FormActivate(Sender);
    FillRows();
}

void TFMQBCFSelBase::RemoveCurrent()
{
    if (SelList.isEmpty())
        return;
    if (ConfirmMessage(QStringLiteral("選択を取り消しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
        return;
    // Grid row 3 is entry 2, because row 0 holds the titles.
    const int index = FGrid->Row() - 1;
    if (index < 0 || index >= SelList.size())
        return;
    SelList.removeAt(index);
    DeleteGridRow(FGrid, FGrid->Row());
    UpdateF4();
}

void TFMQBCFSelBase::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_021::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        // Enter counts as handled here even when the list is empty.
        Key = 0;
        if (!SelList.isEmpty())
            RemoveCurrent();
    }
}

void TFMQBCFSelBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(FLayoutSection, FGrid, Cols);
    TFMWGPR_021::FormClose(Sender, Action);
}

void TFMQBCFSelBase::FormResize(TObject* Sender)
{
    TFMWGPR_021::FormResize(Sender);
    // The constructor sets the client size before it creates the grid, so a resize may find no
    // grid yet.
    if (FGrid)
        FGrid->SetBounds(8, 8, width() - 16, std::max(40, height() - BottomHeight() - 16));
}
