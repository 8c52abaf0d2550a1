/*
 * Shows the bank accounts as a modal list and hands the outcome back as a key code. Execute stores
 * the caller's wishes and opens the form; FormShow then captions the buttons and calls LoadRows,
 * which fills Rows and the grid in the same order. Grid row 0 holds the titles, so grid row n
 * stands for Rows[n - 1]. The buttons and the keyboard end the form through CloseWith, and
 * ChooseRow puts the chosen BANK_SEQ into FNo before that.
 */
#include "links/QBSLKOZA.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

TFMQBSLKOZA::TFMQBSLKOZA(TComponent* AOwner) : TFMWGPR_091(AOwner)
{
    SetName(QStringLiteral("FMQBSLKOZA"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLKOZA"));
    SetCaption(QStringLiteral("自社銀行口座一覧"));
    KeyPreview = true;
    dbgKoza = new TssStringGrid(this, this);
    dbgKoza->SetName(QStringLiteral("dbgKoza"));
    dbgKoza->SetColCount(5);
    dbgKoza->SetFixedCols(0);
    dbgKoza->SetFixedRows(1);
    dbgKoza->SetRowCount(2);
    dbgKoza->SetOptions(dbgKoza->Options() << goRowSelect);
    const QStringList titles = {QStringLiteral("行"), QStringLiteral("銀行名／支店名"), QStringLiteral("預金種別"),
                                QStringLiteral("口座番号"), QStringLiteral("口座名義")};
    // One width per title: the loop below indexes both arrays with the same c.
    const int widths[] = {36, 360, 90, 150, 300};
    for (int c = 0; c < titles.size(); ++c) {
        dbgKoza->SetCells(c, 0, titles[c]);
        dbgKoza->SetColWidths(c, widths[c]);
    }
    dbgKoza->SetColAlignment(0, TAlignment::taRightJustify);
    dbgKoza->OnDblClick = [this](TObject*) { ChooseRow(dbgKoza->Row() - 1); };
    btnF1->OnClick = [this](TObject*) {
        // The same flag decides in FormShow whether the button gets a caption.
        if (FDspF1)
            CloseWith(112);
    };
    btnF4->OnClick = [this](TObject*) { ChooseRow(dbgKoza->Row() - 1); };
    btnF7->OnClick = [this](TObject*) { CloseWith(115); };
    btnF10->OnClick = [this](TObject*) {
        if (FlgDspF10)
            CloseWith(121);
    };
    FormResize(this);
    DoCreate();
}

TFMQBSLKOZA::~TFMQBSLKOZA()
{
    DoDestroy();
}

Word TFMQBSLKOZA::Execute(bool LK_DspF1, int& LK_No)
{
    FDspF1 = LK_DspF1;
    FNo = LK_No;
    // Cleared before showing, so that a close that does not pass CloseWith returns 0 and not the
    // key of an earlier run.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_No = FNo;
    return RetKey;
}

void TFMQBSLKOZA::LoadRows()
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO, KOUZA_NM FROM QB_BANKMSTR "
                                  "ORDER BY DSP_ORDER, BANK_SEQ"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.BankSeq = q.FieldByName(QStringLiteral("BANK_SEQ"))->AsInteger();
        const int kind = q.FieldByName(QStringLiteral("KND_YOKIN"))->AsInteger();
        // The row is not yet in Rows, so size + 1 is its own line number, the one a user can type.
        r.Cells << QString::number(Rows.size() + 1) << q.FieldByName(QStringLiteral("BANK_NAME"))->AsString()
                << (DMQB_MASTER ? DMQB_MASTER->KouzaName(kind) : QString::number(kind))
                << q.FieldByName(QStringLiteral("KOUZA_NO"))->AsString()
                << q.FieldByName(QStringLiteral("KOUZA_NM"))->AsString();
        Rows << r;
    }
    q.Close();
    // An empty list still keeps the title row and one blank row; three accounts give four rows.
    dbgKoza->SetRowCount(std::max(2, int(Rows.size()) + 1));
    for (int i = 0; i < Rows.size(); ++i)
        for (int c = 0; c < Rows[i].Cells.size(); ++c)
            dbgKoza->SetCells(c, i + 1, Rows[i].Cells[c]);
    // Falls back to the first line when no account carries FNo.
    int at = 1;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].BankSeq == FNo)
            at = i + 1;
    dbgKoza->SetRow(at);
}

bool TFMQBSLKOZA::ChooseRow(int Index)
{
    // Refuses the title row (index -1) and the blank row of an empty list, so callers need not
    // check.
    if (Index < 0 || Index >= Rows.size())
        return false;
    FNo = Rows[Index].BankSeq;
    CloseWith(13);
    return true;
}

void TFMQBSLKOZA::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBSLKOZA::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    auto set = [this](int No, const QString& Caption) {
        if (TssButton* b = FunctionButton(No)) {
            b->SetCaption(Caption);
            b->setEnabled(!Caption.isEmpty());
        }
    };
    if (FDspF1)
        set(1, QStringLiteral("前項目"));
    set(4, QStringLiteral("選択終了"));
    set(7, QStringLiteral("選択中止"));
    if (FlgDspF10)
        set(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    EndFunctionButtonUpdate();
    LoadRows();
    dbgKoza->SetFocus();
}

void TFMQBSLKOZA::FormKeyPress(TObject* Sender, char16_t& Key)
{
    // Enter is consumed here and does not reach the base handler.
    if (Key == 13) {
        Key = 0;
        // A typed line number chooses that line; otherwise the current one.
        const QString t = edtNo ? edtNo->Text().trimmed() : QString();
        if (!t.isEmpty() && QApplication::focusWidget() == edtNo) {
            // toInt gives 0 for text that is no number, so index -1 is refused; the field is
            // emptied and the form stays open.
            if (!ChooseRow(t.toInt() - 1))
                edtNo->SetText(QString());
            return;
        }
        ChooseRow(dbgKoza->Row() - 1);
        return;
    }
    TFMWGPR_091::FormKeyPress(Sender, Key);
}

void TFMQBSLKOZA::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    if (!dbgKoza)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() + 8 : 60;
    const int bottom = lblGuidemes ? lblGuidemes->y() - 8 : height() - 90;
    // The grid keeps a height of 80 even when the space between top and bottom is smaller.
    dbgKoza->SetBounds(8, top, width() - 16, std::max(80, bottom - top));
}
