// The stock slip inputs: the line grid, quantities, the warehouse breakdown,
// the stock warning, line operations and set goods.
#include "inventory/QBIPNyuSyuBase.h"

#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBInventoryHooks.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBMsgStockCheck.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <memory>

namespace {

// "#,0" and the decimals of the line.
QString QtyText(Currency V, int Keta)
{
    static const char* const dec[] = {".####", ".0###", ".00##", ".000#", ".0000"};
    // Keta from 1 to 4 sets how many decimals are shown at least, with four at most: 1234.5 at
    // Keta 2 becomes "1,234.50". Any other Keta shows decimals only where there are some.
    const QString tail = QString::fromLatin1(Keta >= 1 && Keta <= 4 ? dec[Keta] : dec[0]);
    QString t = FormatFloat(QStringLiteral("#,0") + tail, V.ToDouble());
    // A text over 13 characters loses its thousands separators to save room: 1,234,567,890 just
    // fits, while 12,345,678,901 has 14 and becomes 12345678901.
    if (t.size() > 13)
        t = FormatFloat(QStringLiteral("0") + tail, V.ToDouble());
    return t;
}

} // namespace

// Fills the working copy for a grid row. The line being edited lives in CurrRec and its warehouse
// breakdown in CurrSokoList, both apart from MList until StoreCurrentLine writes them back. A new
// row, or one past the last line, leaves them empty.
void TFMQBIPNyuSyuBase::LoadLine(int ARow, bool IsNew)
{
    MeisaiRec_FreeLists(CurrRec);
    CurrRec = TMeisai_Rec{};
    CurrSokoList->Clear();
    if (!IsNew && RowHasLine(ARow)) {
        const TMeisai_Rec L = MeisaiList_Get(MList, ARow);
        CurrRec = L;
        // The list still belongs to the stored line. Kept here, the pointer would be handed to
        // MeisaiRec_FreeLists at the next load; the rows are copied into CurrSokoList instead.
        CurrRec.Soko_List = nullptr;
        CurrSokoList->Assign(L.Soko_List);
    }
    ShowLine();
    DispLineStock();
}

void TFMQBIPNyuSyuBase::KeepEditedLine(int ARow)
{
    KeepLine(MList, ARow, CurrRec, CurrSokoList);
}

// Chooses the field that gets the focus when a row is entered. A row without goods starts at the
// goods code, whatever was asked for. Otherwise the field noted in PreControl wins, then the
// quantity on a new slip, then the goods code. The note is used once and cleared.
QWidget* TFMQBIPNyuSyuBase::EnterLineCell(int ARow)
{
    ColourLinePanel(ARow);
    QWidget* target = edtGoodsCD;
    if (!FixedToStr(CurrRec.GOODS_CD).isEmpty()) {
        if (PreControl)
            target = PreControl->Widget();
        else if (DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_New)
            target = edtSuu;
    }
    PreControl = nullptr;
    return target;
}

void TFMQBIPNyuSyuBase::BindLineEvents()
{
    BindRowEvents();
    BindGridKeys([this] {
        ipdYMD->SetInFocus(ifDD);
        ipdYMD->DayEdit()->SetFocus();
    });
    // Each row is painted straight from MList, so code that changes a line has to call for a
    // repaint. Rows past the last line get their background and number but no text.
    sgrMeisai->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        TCanvas& cv = sgrMeisai->Canvas();
        cv.Brush.Color = (ARow % 2 == 1) ? TColor(247 + 247 * 256 + 247 * 65536) : clWhite;
        cv.FillRect(Rect);
        cv.Font.Color = clWindowText;
        if (ACol == 0) {
            DrawLineNumber(cv, ARow, Rect, 2);
            return;
        }
        if (!RowHasLine(ARow))
            return;
        const TMeisai_Rec L = MeisaiList_Get(MList, ARow);
        const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
        auto at = [&](int X, int W, const QString& T, bool Right, TColor Color = clWindowText) {
            cv.Font.Color = Color;
            // Right-aligned text ends 3 pixels before the edge of its column: a text 50 wide in
            // the quantity column, at 674 and 120 wide, starts at 674 + 120 - 50 - 3 = 741.
            const int x = Rect.Left + X + (Right ? W - cv.TextWidth(T) - 3 : 2);
            cv.TextRect(TRect{Rect.Left + X, Rect.Top, Rect.Left + X + W, Rect.Bottom}, x, Rect.Top + 2, T);
        };
        // A displayed slip shows the goods code as it was entered, an editable one the current
        // code. The red mark goes by GOODS_CD in both cases, so a line of deleted goods stands out
        // even under its entered code.
        const QString code = FixedToStr(disp ? L.INP_GOODS_CD : L.GOODS_CD);
        at(2, 140, code, false, FixedToStr(L.GOODS_CD) == QB_DELETED_GOODS_CD ? clRed : clWindowText);
        at(146, 290, FixedToStr(L.GOODS_NM), false);
        at(440, 170, FixedToStr(L.GOODS_TYPE), false);
        at(614, 56, FixedToStr(L.GOODS_UNIT), false);
        // The open memo column lies over the quantity.
        if (MemoOpen)
            at(kMemoLeft, kMemoWidth, FixedToStr(L.MEISAI_OTLN), false);
        else if (L.TRD_SU != Currency())
            at(674, 120, QtyText(L.TRD_SU, LineKeta(L)), true);
    };
    auto bindLine = [this](TssEdit* E) {
        E->OnEnter = [this, E](TObject*) {
            FieldEnter(E);
            const bool memo = E == edtTekiyo;
            // The memo column follows the focus: entering the memo field opens it, and entering
            // the goods code or quantity closes it again.
            if (memo != MemoOpen)
                SetMemoOpen(memo);
            if (E == edtSuu && CurrRec.TRD_SU == Currency() && CurrRec.IRI_SU != Currency()) {
                // Lines with contents per case open their breakdown at once.
                QPointer<TFMQBIPNyuSyuBase> self(this);
                // Queued so that the focus change is finished before a window opens. By then the
                // user may have moved on or the form may be gone, so both are tested again.
                QMetaObject::invokeMethod(
                    this, [self] { if (self && self->edtSuu->hasFocus()) self->ListKey(self->edtSuu); },
                    Qt::QueuedConnection);
            }
            DispLineStock();
        };
        E->OnExit = [this, E](TObject*) { LineFieldExit(E); };
    };
    for (TssEdit* e : {edtGoodsCD, edtSuu, edtTekiyo})
        bindLine(e);
    // On the release: the press gives the focus to the grid, which hands it
    // straight back to the line's field, and ends there.
    sgrMeisai->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        // The line menu opens from the number column of a row that has a line, and only while the
        // grid is being edited.
        if (Button != TMouseButton::mbRight || !GridCtrl->EditMode())
            return;
        int c = -1, r = -1;
        sgrMeisai->MouseToCell(X, Y, c, r);
        if (c != 0 || !RowHasLine(r))
            return;
        // The clicked row is gone to as by any move: the line being edited
        // is left and written back, the clicked one entered and loaded.
        if (r != CurrentRow())
            GridCtrl->MoveToRow(1, r);
        if (CurrentRow() != r)
            return; // the field being left refused
        LineMenu();
    };
}

// Moves the cursor to Row and makes its line the one being edited; Field, if given, is to receive
// the focus. Row may be one past the last line, which gives an empty line for input.
void TFMQBIPNyuSyuBase::GoToRow(int Row, QWidget* Field)
{
    GridCtrl->SetEditMode(true);
    // From outside the lines (a line operation has left the field for the
    // number) the cursor goes to the row before the grid takes the focus:
    // focusing the grid enters the row it is on, and that row's field, left
    // later, would be stored with this row's line. The line is taken after
    // that entry.
    if (sgrMeisai->Row() != Row && !InLineArea(QApplication::focusWidget()))
        GridCtrl->SetCellPos(1, Row);
    sgrMeisai->SetFocus();
    MeisaiRec_FreeLists(CurrRec);
    CurrRec = TMeisai_Rec{};
    CurrSokoList->Clear();
    if (RowHasLine(Row)) {
        const TMeisai_Rec L = MeisaiList_Get(MList, Row);
        CurrRec = L;
        CurrRec.Soko_List = nullptr;
        for (int i = 0; L.Soko_List && i < L.Soko_List->Count(); ++i)
            CurrSokoList->Add(L.Soko_List->ItemPtr(i));
    }
    // Noted before the cursor is set, since entering the cell runs EnterLineCell, which reads the
    // note and clears it.
    PreControl = dynamic_cast<TWinControl*>(Field);
    GridCtrl->SetCellPos(1, Row);
    ShowLine();
    DispLineStock();
}

void TFMQBIPNyuSyuBase::ShowLine()
{
    const int keta = LineKeta(CurrRec);
    edtGoodsCD->SetAsString(FixedToStr(CurrRec.GOODS_CD));
    // The code of deleted goods cannot be typed over; the rest of the line is still shown.
    edtGoodsCD->SetReadOnly(FixedToStr(CurrRec.GOODS_CD) == QB_DELETED_GOODS_CD);
    edtGoodsNM->SetAsString(FixedToStr(CurrRec.GOODS_NM));
    edtGoodsType->SetAsString(FixedToStr(CurrRec.GOODS_TYPE));
    edtUnit->SetAsString(FixedToStr(CurrRec.GOODS_UNIT));
    // Digits and format follow the decimals of the line and are set before the value is. With keta
    // 2 the field takes 6 digits and 2 decimals and shows "#,0.00"; without decimals it takes 8
    // digits.
    if (keta >= 1 && keta <= 4) {
        edtSuu->SetMaxLenSeisu(6);
        edtSuu->SetMaxLenSyosu(keta);
        edtSuu->SetNumFormat(QStringLiteral("#,0.") + QString(keta, QLatin1Char('0')));
    } else {
        edtSuu->SetMaxLenSeisu(8);
        edtSuu->SetMaxLenSyosu(0);
        edtSuu->SetNumFormat(QStringLiteral("#,0"));
    }
    SetEditTextWidth(edtSuu);
    // A zero quantity is shown as an empty field. ApplyQuantity reads an empty field as zero
    // again, so the two agree.
    if (CurrRec.TRD_SU == Currency())
        edtSuu->SetAsString(QString());
    else
        edtSuu->SetAsCurrency(CurrRec.TRD_SU);
    edtTekiyo->SetAsString(FixedToStr(CurrRec.MEISAI_OTLN));
}

// Refreshes the stock shown for the row being edited. A figure appears only for a row with a
// stored line of stock-managed goods; otherwise the caption is blank. Receipts and issues show one
// stock figure, a transfer one for each head warehouse.
void TFMQBIPNyuSyuBase::DispLineStock()
{
    const bool editing = GridCtrl->EditMode() && InLineArea(QApplication::focusWidget());
    const int row = CurrentRow();
    const bool show = editing && RowHasLine(row) && CurrRec.WKG_IS_STOCK_SU == 1;
    if (Family != TNyuSyuFamily::Furikae) {
        lblStockRow->SetCaption(QStringLiteral("%1行目").arg(row + 1, 2));
        lblStockSu->SetCaption(show ? QtyText(CurrRec.WKST_STOCK_SU, LineKeta(CurrRec)) + QStringLiteral(" ")
                                          + FixedToStr(CurrRec.GOODS_UNIT)
                                    : QString());
        return;
    }
    // The transfer shows the stock of both head warehouses in month 62.
    if (!editing) {
        lblStockFriRow->SetCaption(QStringLiteral("行目"));
        lblStockUkeRow->SetCaption(QStringLiteral("行目"));
        lblStockFri->SetCaption(QString());
        lblStockUke->SetCaption(QString());
        return;
    }
    const QString rowText = QStringLiteral("%1行目").arg(row + 1, 2);
    lblStockFriRow->SetCaption(rowText);
    lblStockUkeRow->SetCaption(rowText);
    const int ym = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    auto stock = [&](int Soko) {
        TFDQuery* q = nullptr;
        // A warehouse without a stock record for these goods counts as zero.
        if (!DMQBPRMSlip->GetQuery_SokoAmnt(CurrRec.GOODS_SEQ, Soko, ym, q))
            return Currency();
        return SlipQtyFromColumn(q->FieldByName(QStringLiteral("STOCK_SU"))->GetAsLargeInt());
    };
    // The figures are those after the transfer: the line's quantity goes off the issuing warehouse
    // and onto the receiving one. Stocks of 100 and 30 with a quantity of 12 show 88 and 42. A
    // side whose head warehouse is empty stays blank.
    lblStockFri->SetCaption(show && Slip_Rec.FRI_SOKO_CD ? QtyText(stock(Slip_Rec.FRI_SOKO_CD) - CurrRec.TRD_SU,
                                                                    LineKeta(CurrRec))
                                                         : QString());
    lblStockUke->SetCaption(show && Slip_Rec.UKE_SOKO_CD ? QtyText(stock(Slip_Rec.UKE_SOKO_CD) + CurrRec.TRD_SU,
                                                                    LineKeta(CurrRec))
                                                         : QString());
}

void TFMQBIPNyuSyuBase::ToggleMemoColumn()
{
    SetMemoOpen(!MemoOpen);
    // The caption of F8 depends on MemoOpen, so the keys are worked out again after the switch.
    SetFunctionKeys();
}

void TFMQBIPNyuSyuBase::SetMemoOpen(bool Open)
{
    MemoOpen = Open;
    // Closing shrinks the panel to width 0 and does not hide it. A widget on a hidden panel would
    // fail the isVisible test in Writable and could no longer be entered, which is what opens the
    // column.
    pnlTekiyo->setGeometry(kMemoLeft, 0, Open ? kMemoWidth : 0, pnlTekiyo->height());
    pnlTekiyo->raise();
    lblTekiyoTitle->setVisible(Open);
    lblSuuTitle->setVisible(!Open);
    sgrMeisai->update();
}

// ---- the line being edited ----------------------------------------------------------

void TFMQBIPNyuSyuBase::StoreCurrentLine()
{
    // Writes the working copy into MList, appending it if the row has no line yet, then
    // recalculates the line and reads it back. The steps belong in this order, because RecalcSlip
    // works on the stored lines.
    const int row = CurrentRow();
    // An index of 0 or more limits RecalcSlip to that one line; -1 means the whole slip.
    UpdateMeisaiIdx = row;
    const QString code = FixedToStr(CurrRec.GOODS_CD);
    if (!RowHasLine(row)) {
        // Without goods there is no line to store. The quantity is only rounded and stays in the
        // working copy.
        if (code.isEmpty() || code == QB_DELETED_GOODS_CD) {
            CurrRec.TRD_SU = DMQBPRMSlip->ProcHasuu_Suu(LineKeta(CurrRec), CurrRec.TRD_SU.ToDouble());
            return;
        }
        TMeisai_Rec add = CurrRec;
        add.Soko_List = nullptr;
        const int i = MeisaiList_Add(MList, add);
        // MeisaiList_Add gives the new line its own list, so the breakdown is copied into that one
        // and CurrSokoList remains separate.
        MeisaiList_Get(MList, i).Soko_List->Assign(*CurrSokoList);
        UpdateMeisaiIdx = i;
    } else {
        TMeisai_Rec stored = MeisaiList_Get(MList, row);
        TMeisai_Rec copy = CurrRec;
        // The update replaces the whole record, and the pointer in CurrRec is null. Without this
        // the stored line would lose its list.
        copy.Soko_List = stored.Soko_List;
        MeisaiList_Update(MList, row, copy);
        if (stored.Soko_List)
            stored.Soko_List->Assign(*CurrSokoList);
    }
    RecalcSlip();
    // Read back because RecalcSlip may have rounded quantities or emptied the breakdown. The
    // working copy must match, or the next store would write the old values back.
    const TMeisai_Rec L = MeisaiList_Get(MList, UpdateMeisaiIdx);
    CurrRec = L;
    CurrRec.Soko_List = nullptr;
    CurrSokoList->Clear();
    for (int i = 0; L.Soko_List && i < L.Soko_List->Count(); ++i)
        CurrSokoList->Add(L.Soko_List->ItemPtr(i));
    UpdateMeisaiIdx = -1;
    sgrMeisai->update();
}

void TFMQBIPNyuSyuBase::RecalcSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const int from = UpdateMeisaiIdx >= 0 ? UpdateMeisaiIdx : 0;
    const int to = UpdateMeisaiIdx >= 0 ? std::min(UpdateMeisaiIdx + 1, MList->Count()) : MList->Count();
    for (int i = from; i < to; ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        const QString code = FixedToStr(L.GOODS_CD);
        // Empty lines and lines of deleted goods keep their quantities exactly as stored.
        if (code.isEmpty() || code == QB_DELETED_GOODS_CD)
            continue;
        L.TRD_SU = M->ProcHasuu_Suu(LineKeta(L), L.TRD_SU.ToDouble());
        M->ProcHasuu_Suu_SokoList(LineKeta(L), L.Soko_List);
        // Outside transfers, goods without stock keeping have no use for a warehouse split, so one
        // left from earlier goods is removed.
        if (Family != TNyuSyuFamily::Furikae && L.WKG_IS_STOCK_SU != 1 && L.Soko_List)
            L.Soko_List->Clear();
        MeisaiList_Update(MList, i, L);
    }
}

void TFMQBIPNyuSyuBase::LineFieldExit(QWidget* W)
{
    // Takes a line field when it is left. F1 puts the text from entry back and applies nothing. A
    // refused goods code does the same, and after Enter also gets the focus back.
    if (FieldStepsOff() || FDestroying)
        return;
    const bool f1 = LastKey() == VK_F1;
    const bool byEnter = LastKey() == VK_RETURN;
    if (W == edtGoodsCD) {
        if (f1) {
            edtGoodsCD->SetAsString(OldValue.toString());
            return;
        }
        if (!ApplyGoodsCode(edtGoodsCD->AsString(), byEnter)) {
            edtGoodsCD->SetAsString(OldValue.toString());
            if (byEnter)
                QMetaObject::invokeMethod(this, [this] { edtGoodsCD->SetFocus(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (W == edtSuu) {
        if (f1) {
            const QString old = OldValue.toString();
            // As shown on entry, separators included, which AsString :=
            // would cut at the field's digits.
            edtSuu->SetText(old.trimmed().isEmpty() || old.trimmed() == QStringLiteral("0") ? QString() : old);
            return;
        }
        // The result is not needed here: ApplyQuantity asks for the focus itself when the split is
        // not accepted.
        ApplyQuantity(byEnter);
        return;
    }
    if (W == edtTekiyo) {
        // Moving to another field of the line is left to that field's OnEnter; here the column
        // closes when the focus leaves the lines altogether.
        if (MemoOpen && !InLineArea(QApplication::focusWidget()))
            SetMemoOpen(false);
        if (f1) {
            edtTekiyo->SetAsString(OldValue.toString());
            return;
        }
        TakeLineText(edtTekiyo, CurrRec);
        // On a row without a line the memo waits in CurrRec and is stored along with the goods
        // code.
        if (RowHasLine(CurrentRow()))
            StoreCurrentLine();
    }
}

// Checks a goods code and makes the line from it. False means refused, and every refusal comes
// before CurrRec is changed, so the caller has only the text to restore.
bool TFMQBIPNyuSyuBase::ApplyGoodsCode(const QString& Code, bool ByEnter)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const int row = CurrentRow();
    if (Code.trimmed().isEmpty() && !RowHasLine(row)) {
        if (ByEnter) {
            // An empty new row ends the lines.
            QMetaObject::invokeMethod(this, [this] { edtOTLN->SetFocus(); }, Qt::QueuedConnection);
        }
        return true;
    }
    QString all;
    const QString code = DMQB_MASTER ? DMQB_MASTER->ChangeAutoGoodsCD(Code.trimmed(), all) : Code.trimmed();
    // The code may have been changed by ChangeAutoGoodsCD, so the field shows the one actually
    // looked up.
    edtGoodsCD->SetAsString(code);
    if (code == QB_DELETED_GOODS_CD)
        return false;
    TFDQuery* q = nullptr;
    if (!M->GetQuery_Goods(code, q))
        return false;
    const QString current = FixedToStr(CurrRec.GOODS_CD);
    // As with partners, the link check is for a newly chosen code. Passing over unchanged goods
    // cannot fail on it.
    if (code != current && TLK_EXEINFO.LinkCd >= 0 && !M->GetQuery_GoodsLink(code, q))
        return false;
    const bool changed = code != current;
    // The components of a set are put in below their head, so in issue input an existing line can
    // become a set only if it is the last. With five lines, row 4 may and row 2 may not. The test
    // loads a separate record, which leaves CurrRec untouched on refusal.
    if (Family == TNyuSyuFamily::Syuko && changed && RowHasLine(row) && row < MList->Count() - 1) {
        TMeisai_Rec probe{};
        M->SetInfo_Goods(code, probe, true);
        if (probe.WKG_IS_SET_GOODS == 1)
            return false; // a set goods only on the last line
    }
    // Remembered before the goods are replaced, because the head mark is reset further down.
    const bool wasHead = CurrRec.KND_SET_GOODS == 1;
    StrToFixed(CurrRec.GOODS_CD, 16, code);
    StrToFixed(CurrRec.INP_GOODS_CD, 16, code);
    M->SetInfo_Goods(code, CurrRec, changed);
    if (changed && wasHead && RowHasLine(row))
        ReleaseSet(row);
    // Other goods make this an ordinary line, except for a component, which stays part of its set.
    if (changed && CurrRec.KND_SET_GOODS != 2)
        CurrRec.KND_SET_GOODS = 0;
    StoreCurrentLine();
    ShowLine();
    // Expanding works on the stored head, so it has to follow StoreCurrentLine.
    if (Family == TNyuSyuFamily::Syuko && changed && CurrRec.WKG_IS_SET_GOODS == 1) {
        const int i = RowHasLine(row) ? row : MList->Count() - 1;
        if (i >= 0) {
            ExpandSetGoods(i);
            // The mark was set on the line in MList. CurrRec is a copy and would write a 0 over it
            // at the next store.
            if (i == row)
                CurrRec.KND_SET_GOODS = 1;
            GridCtrl->RefreshAll();
        }
    }
    return true;
}

// Takes the quantity, stores the line, asks for the warehouse split where one is needed, and then
// warns about stock. False means the split was not accepted: the quantity stays stored and the
// focus returns to the field.
bool TFMQBIPNyuSyuBase::ApplyQuantity(bool ByEnter)
{
    DM_CTRLINFO->Refresh();
    const Currency before = CurrRec.TRD_SU;
    const Currency value = edtSuu->AsString().trimmed().isEmpty() ? Currency() : edtSuu->AsCurrency();
    CurrRec.TRD_SU = value;
    CurrRec.WK_IS_SUURYO = true;
    // A quantity of zero has nothing to split, so an earlier breakdown is dropped.
    if (value == Currency())
        CurrSokoList->Clear();
    StoreCurrentLine();
    const int row = CurrentRow();
    // A changed quantity on a set head is passed on to its components. An unchanged one is not, so
    // quantities the user altered in the components survive.
    if (Family == TNyuSyuFamily::Syuko && CurrRec.KND_SET_GOODS == 1 && value != before && RowHasLine(row)) {
        SpreadSetQuantity(row);
        GridCtrl->RefreshAll();
    }
    ShowLine();
    bool windowUsed = false;
    const bool needSplit = Family == TNyuSyuFamily::Furikae
                               ? (Slip_Rec.KND_DENPYO_INP == 15 || Slip_Rec.KND_DENPYO_INP == 16)
                               : CurrRec.WKG_IS_STOCK_SU == 1;
    // The split is asked for only on Enter, and only if the breakdown does not yet agree with the
    // quantity. Leaving the field another way keeps the quantity without a question.
    if (ByEnter && needSplit && value != Currency()
        && !DMQBPRMSlip->CheckSokoMeisaiTrdSu(CurrRec.TRD_SU, CurrSokoList)) {
        // A single warehouse takes the quantity without a question (a
        // transfer always asks: its header warehouse takes the other side).
        const bool sole = Family != TNyuSyuFamily::Furikae
                          && SuryoTakeSoleWarehouse(SuryoMode(), CurrRec, Slip_Rec.CSTM_CD, Slip_Rec.BIL_CSTM_CD, CurrSokoList);
        if (!sole && EditLineWarehouses() != 13) {
            QMetaObject::invokeMethod(this, [this] { edtSuu->SetFocus(); }, Qt::QueuedConnection);
            return false;
        }
        // Stored a second time, because the breakdown was filled in after the first.
        StoreCurrentLine();
        windowUsed = true;
    }
    // Passing through the field without a change raises no warning again.
    if ((value != before || windowUsed) && RowHasLine(row)) {
        CheckCurrentStock();
        if (Family == TNyuSyuFamily::Syuko && CurrRec.KND_SET_GOODS == 1
            && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) != 1)
            for (int i = row + 1; i < MList->Count() && MeisaiList_Get(MList, i).KND_SET_GOODS == 2; ++i)
                CheckStock(MeisaiList_Get(MList, i), i);
    }
    SetFunctionKeys();
    return true;
}

// Opens the split for the current line and returns its result, 13 being acceptance. It gets a copy
// of the line carrying the quantity now in the field, as F3 can be pressed before that is taken,
// while CurrSokoList itself is passed in to be filled.
int TFMQBIPNyuSyuBase::EditLineWarehouses()
{
    TMeisai_Rec copy = CurrRec;
    copy.Soko_List = nullptr;
    if (edtSuu->isGoodNumeric() && !edtSuu->AsString().trimmed().isEmpty())
        copy.TRD_SU = edtSuu->AsCurrency();
    const TkndSuryo mode = SuryoMode();
    // The head warehouse that goes with the mode. The window is given it only for a transfer.
    const int head = mode == srFuriUke ? Slip_Rec.UKE_SOKO_CD : Slip_Rec.FRI_SOKO_CD;
    const bool isNew = DMQBPRMSlip->Mode == SMode_New;
    DMQBPRMSlip->CloseDataSets();
    int r = 0;
    if (QBInventoryHooks().SuryoBySoko) {
        r = QBInventoryHooks().SuryoBySoko(this, mode, head, copy, CurrSokoList, isNew);
    } else {
        std::unique_ptr<TFMQBIPSURYOBYSOKO> f(new TFMQBIPSURYOBYSOKO(this));
        f->PanelColor = HeadColor(Slip_Rec.KND_DENPYO_INP);
        f->HasPanelColor = true;
        f->IsInpIriSu = true;
        f->IsInpBaraSu = IsInp_BaraSu;
        f->CstmCD = Slip_Rec.CSTM_CD;
        f->BilCstmCD = Slip_Rec.BIL_CSTM_CD;
        if (Family == TNyuSyuFamily::Furikae)
            f->HeadSokoCD = head;
        r = f->ExecuteIP(mode, copy, CurrSokoList, isNew);
    }
    return r;
}

// ---- the stock warning --------------------------------------------------------------

Currency TFMQBIPNyuSyuBase::LineStockMove(const TMeisai_Rec& L, const TSlip_Rec& Head) const
{
    // Gives the own stock a line takes out, where own means a warehouse of kind 1. A transfer
    // counts outgoing minus incoming; return kinds turn the sign round.
    TObj_List* s = L.Soko_List;
    const int Kind = Head.KND_DENPYO_INP;
    if (Family == TNyuSyuFamily::Furikae) {
        // The stored copy of a transfer carries its head warehouses without
        // their kinds: those come from the warehouse master.
        auto kindOf = [this](int Code, int Known) {
            TFDQuery* q = nullptr;
            if (Known != 0 || Code == 0 || !DMQBPRMSlip->GetQuery_Soko(Code, q))
                return Known;
            return q->FieldByName(QStringLiteral("KND_SOKO"))->GetAsInteger();
        };
        // Outgoing minus incoming own stock, by the head warehouses of the
        // slip the line belongs to (a corrected slip's stored line counts by
        // the stored head).
        auto side = [&](bool Fri) {
            const int headCd = Fri ? Head.FRI_SOKO_CD : Head.UKE_SOKO_CD;
            // A warehouse in the head stands for the full quantity of the line, otherwise the
            // breakdown is added up. Suppose a kind 15 line of 10 takes 6 from an own warehouse
            // and 4 from another, into an own one: 6 - 10 = -4, so own stock grows by 4.
            if (headCd != 0)
                return kindOf(headCd, Fri ? Head.WK_KND_SOKO_FRI : Head.WK_KND_SOKO_UKE) == 1 ? L.TRD_SU : Currency();
            Currency sum;
            for (int i = 0; s && i < s->Count(); ++i) {
                auto* r = static_cast<const TSokoMeisai_Rec*>(s->ItemPtr(i));
                if ((Fri ? r->KND_SOKO_FRI : r->KND_SOKO_UKE) == 1)
                    sum = sum + r->TRD_SU;
            }
            return sum;
        };
        return side(true) - side(false);
    }
    const bool uke = Kind == 13 || Kind == 11;
    Currency q;
    // A line without a breakdown is counted in full, as if it came from own stock.
    if (!s || s->Count() == 0) {
        q = L.TRD_SU;
    } else {
        for (int i = 0; i < s->Count(); ++i) {
            auto* r = static_cast<const TSokoMeisai_Rec*>(s->ItemPtr(i));
            if ((uke ? r->KND_SOKO_UKE : r->KND_SOKO_FRI) == 1)
                q = q + r->TRD_SU;
        }
    }
    return IsReturnKind(Kind) ? Currency() - q : q;
}

// Works out the stock after the slip and picks the warning: 0 none, 1 below zero, 2 or 3 below the
// lower limit, 4 or 5 above the upper. Goods without stock keeping, or with their message switched
// off, give 0.
int TFMQBIPNyuSyuBase::StockWarningKind(const TMeisai_Rec& L, int Index) const
{
    if (L.WKG_IS_STOCK_SU != 1 || L.WKG_IS_STOCK_MESSAGE != 1)
        return 0;
    const Currency q = LineStockMove(L, Slip_Rec);
    Currency old;
    if (DMQBPRMSlip->Mode == SMode_Edit && DMQBPRMSlip->Get_OldCount() > 0) {
        const TSlip_Rec o = DMQBPRMSlip->Get_OldRec(0);
        // In a correction the move of the stored line is taken back first. With a stock of 20, a
        // stored issue of 5 and a new one of 8, the result is 20 - 8 + 5 = 17. A line past the end
        // of the stored slip has nothing to take back.
        if (o.Meisai_List && Index >= 0 && Index < o.Meisai_List->Count())
            old = LineStockMove(MeisaiList_Get(o.Meisai_List, Index), o);
    }
    // A transfer that moves no own stock (between two own warehouses, or
    // between two held-stock ones) changes nothing to warn about, unless a
    // correction takes back own stock the stored slip moved.
    if (Family == TNyuSyuFamily::Furikae && q == Currency() && old == Currency())
        return 0;
    const Currency S = L.WKST_STOCK_SU;
    Currency after;
    if (Family == TNyuSyuFamily::Nyuko)
        after = S + q - old;
    else
        after = S - q + old; // issues, and transfers (outgoing minus incoming)
    const Currency low = L.WKG_HATTYU_STOCK_SU, up = L.WKG_MAX_STOCK_SU;
    if (after < Currency())
        return 1;
    if (low != Currency() && after < low)
        return low > S ? 2 : 3;
    if (up != Currency() && after > up)
        return up >= S ? 5 : 4;
    return 0;
}

// This only informs: nothing is returned, and the line stays as entered whatever the warning says.
void TFMQBIPNyuSyuBase::CheckStock(const TMeisai_Rec& L, int Index)
{
    const int kind = StockWarningKind(L, Index);
    if (kind == 0)
        return;
    const int side = Family == TNyuSyuFamily::Nyuko ? 2 : Family == TNyuSyuFamily::Syuko ? 1 : 3;
    const QString code = FixedToStr(L.GOODS_CD);
    if (QBInventoryHooks().StockCheck) {
        QBInventoryHooks().StockCheck(this, side, kind, code, L.WKST_STOCK_SU);
        return;
    }
    std::unique_ptr<TFMQBMsgStockCheck> f(new TFMQBMsgStockCheck(this));
    f->Execute(side, kind, code, L.WKST_STOCK_SU);
}

void TFMQBIPNyuSyuBase::CheckCurrentStock()
{
    TMeisai_Rec L = CurrRec;
    // CurrRec keeps no list of its own, so the local copy borrows CurrSokoList. Without it
    // LineStockMove would find no breakdown and judge the line by the wrong amounts. The list is
    // not owned by L and must not be freed through it.
    L.Soko_List = CurrSokoList;
    CheckStock(L, CurrentRow());
}

// ---- line operations ----------------------------------------------------------------

void TFMQBIPNyuSyuBase::LineMenu()
{
    if (!GridCtrl->EditMode())
        return;
    const int row = CurrentRow();
    const bool line = RowHasLine(row);
    // Pasting is open whenever a line is marked, even on an empty row; the other four entries need
    // a line under the cursor.
    const bool enabled[5] = {line, line, FCopyMode != 0, line, line};
    // The menu appears at the lower edge of the row, counting 21 pixels a row: row 3 with row 1 at
    // the top gives (3 - 1 + 1) * 21 = 63.
    OfferLineMenu(enabled, sgrMeisai->mapToGlobal(QPoint(30, (row - sgrMeisai->TopRow() + 1) * 21)), true);
}

void TFMQBIPNyuSyuBase::InsertLine(int Row)
{
    // LeaveFieldForLineOp stands last in the test, since it takes the field being edited and may
    // refuse; it should run only when the operation is otherwise possible.
    if (!GridCtrl->EditMode() || !RowHasLine(Row) || !LeaveFieldForLineOp())
        return;
    // A mark is an index into MList, which is about to shift, so it is dropped.
    FCopyMode = 0;
    FCopyRow = -1;
    // An empty line in front of a component would split the set, so the set is turned into
    // ordinary lines first.
    if (Family == TNyuSyuFamily::Syuko && MeisaiList_Get(MList, Row).KND_SET_GOODS == 2)
        DissolveSet(Row);
    TMeisai_Rec empty{};
    MeisaiList_Insert(MList, Row, empty);
    UpdateMeisaiIdx = -1;
    RecalcSlip();
    GridCtrl->RefreshAll();
    GoToRow(Row, edtGoodsCD);
}

void TFMQBIPNyuSyuBase::DeleteLine(int Row)
{
    if (!GridCtrl->EditMode() || !RowHasLine(Row) || !LeaveFieldForLineOp())
        return;
    const QString text = QStringLiteral("%1を削除しますか？").arg(QStringLiteral("%1行目").arg(Row + 1));
    if (ShowMsg(text, 5, 2) == 6) {
        FCopyMode = 0;
        FCopyRow = -1;
        // Done while Row still points at the head, as its components are found from there. They
        // are not deleted with it.
        if (Family == TNyuSyuFamily::Syuko && MeisaiList_Get(MList, Row).KND_SET_GOODS == 1)
            ReleaseSet(Row);
        // The line goes with its warehouse lines; the grid is out of edit
        // mode meanwhile, so no row is left or entered on the way.
        GridCtrl->SetEditMode(false);
        MeisaiList_Delete(MList, Row);
        GridCtrl->SetEditMode(true);
        UpdateMeisaiIdx = -1;
        RecalcSlip();
        GridCtrl->RefreshAll();
    }
    // Reached after a "no" as well, because the field was already left for the question. If the
    // last line was deleted, the cursor lands on the empty row behind the rest.
    GoToRow(std::min(Row, MList->Count()), edtGoodsCD);
}

void TFMQBIPNyuSyuBase::MarkLine(int Mode)
{
    // A move or copy is marked only once the field being left was accepted;
    // a refused field keeps the cursor and no mark is set.
    // The cursor then goes back where it was.
    const int row = CurrentRow();
    // Noted before LeaveFieldForLineOp moves the focus away, so the user gets back to the same
    // field.
    QPointer<QWidget> was = QApplication::focusWidget();
    if (!GridCtrl->EditMode() || !RowHasLine(row) || !LeaveFieldForLineOp())
        return;
    TFMQBIPSlipFrame::MarkLine(Mode);
    if (was && InLineArea(was))
        GoToRow(row, was);
    else if (was)
        was->setFocus();
}

// Puts the marked line at the cursor, as a move when FCopyMode is 1 and otherwise as a copy, and
// keeps sets in one piece. A mark whose line no longer exists is dropped without pasting.
void TFMQBIPNyuSyuBase::PasteLine()
{
    if (FCopyMode == 0 || !RowHasLine(FCopyRow)) {
        FCopyMode = 0;
        FCopyRow = -1;
        return;
    }
    const int target = CurrentRow();
    if (!LeaveFieldForLineOp())
        return;
    TMeisai_Rec src{};
    // The copy has a breakdown list of its own, so it survives when a move deletes the source line
    // below.
    MeisaiRec_Copy(MeisaiList_Get(MList, FCopyRow), src);
    // The head of the component's set is looked up while the source is still in the list, to be
    // compared with the set at the paste position.
    const int srcHead = Family == TNyuSyuFamily::Syuko && src.KND_SET_GOODS == 2 ? [&] {
        int h = FCopyRow;
        while (h > 0 && MeisaiList_Get(MList, h).KND_SET_GOODS == 2)
            --h;
        return h;
    }() : -1;
    if (FCopyMode == 1) {
        if (Family == TNyuSyuFamily::Syuko && src.KND_SET_GOODS == 1)
            ReleaseSet(FCopyRow);
        // Target is not adjusted for the gap. Moving A of A, B, C, D to row 2 leaves B, C, D and
        // gives B, C, A, D, so the line ends up at the row the cursor was on.
        MeisaiList_Delete(MList, FCopyRow);
    }
    if (Family == TNyuSyuFamily::Syuko) {
        // A pasted head comes without its components and so becomes an ordinary line.
        if (src.KND_SET_GOODS == 1)
            src.KND_SET_GOODS = 0;
        // A component, moved or copied, stays one only inside its own set.
        // A move has already taken the source out, which lies below its
        // head, so the head keeps its index.
        if (src.KND_SET_GOODS == 2) {
            // Looks up from the line above the paste position to the head it belongs to. With the
            // head at 1 and components at 2 and 3, a copy of row 3 pasted at row 3 finds head 1
            // and remains a component; anywhere outside the set it becomes ordinary.
            int h = std::min(target, MList->Count()) - 1;
            while (h >= 0 && MeisaiList_Get(MList, h).KND_SET_GOODS == 2)
                --h;
            if (h < 0 || h != srcHead)
                src.KND_SET_GOODS = 0;
        }
        // An ordinary line in front of a component would cut the set in
        // two: the set above the paste position is broken up.
        if (src.KND_SET_GOODS == 0 && target > 0 && target < MList->Count()
            && MeisaiList_Get(MList, target).KND_SET_GOODS == 2)
            DissolveSet(target - 1);
    }
    // Inserting gives the line fresh lists: its warehouse lines are copied
    // in afterwards.
    TObj_List* sokoLines = src.Soko_List;
    src.Soko_List = nullptr;
    const int at = target < MList->Count() ? target : MList->Count();
    if (at < MList->Count())
        MeisaiList_Insert(MList, at, src);
    else
        MeisaiList_Add(MList, src);
    if (sokoLines) {
        MeisaiList_Get(MList, at).Soko_List->Assign(*sokoLines);
        delete sokoLines;
    }
    FCopyMode = 0;
    FCopyRow = -1;
    UpdateMeisaiIdx = -1;
    RecalcSlip();
    GridCtrl->RefreshAll();
    // Pasting on the empty last row appends the line, and the cursor goes to that line and not
    // past it.
    GoToRow(std::min(target, MList->Count() - 1), edtGoodsCD);
}

void TFMQBIPNyuSyuBase::CopyPreviousLine()
{
    const int row = CurrentRow();
    // Works only on an empty row directly below a line.
    if (row <= 0 || RowHasLine(row) || !RowHasLine(row - 1))
        return;
    // The code being typed is taken (or refused) first: one it takes is a
    // line of its own, which the copy then follows.
    if (!LeaveFieldForLineOp())
        return;
    TMeisai_Rec copy{};
    MeisaiRec_Copy(MeisaiList_Get(MList, row - 1), copy);
    TObj_List* keep = copy.Soko_List;
    const int i = MeisaiList_Add(MList, copy);
    MeisaiList_Get(MList, i).Soko_List->Assign(*keep);
    // The copied list belongs to this method; the stored line has received its contents in a list
    // of its own.
    delete keep;
    UpdateMeisaiIdx = -1;
    RecalcSlip();
    GridCtrl->RefreshAll();
    GoToRow(i, edtGoodsCD);
}

void TFMQBIPNyuSyuBase::AddListedGoods(const QStringList& Seqs)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    for (const QString& s : Seqs) {
        TMeisai_Rec L{};
        M->SetInfo_GoodsBySEQ(s.toInt(), L, true);
        // A number that yields no goods leaves the code empty and is passed over.
        if (FixedToStr(L.GOODS_CD).isEmpty())
            continue;
        StrToFixed(L.INP_GOODS_CD, 16, FixedToStr(L.GOODS_CD));
        const int i = MeisaiList_Add(MList, L);
        // Expanded before the next goods are added, so the components stand directly below their
        // head.
        if (Family == TNyuSyuFamily::Syuko && L.WKG_IS_SET_GOODS == 1)
            ExpandSetGoods(i);
    }
    UpdateMeisaiIdx = -1;
    RecalcSlip();
}

// ---- set goods (issue input) --------------------------------------------------------

void TFMQBIPNyuSyuBase::ExpandSetGoods(int HeadIndex)
{
    // Puts the components of a set below its head. If no parts can be read, the line is left
    // unmarked as an ordinary one.
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    std::vector<TSetPart> parts;
    if (!ReadSetParts(head.GOODS_SEQ, parts))
        return;
    head.KND_SET_GOODS = 1;
    MeisaiList_Update(MList, HeadIndex, head);
    // The components must follow the head without a gap: the walks in PasteLine, DissolveSet and
    // ApplyQuantity find a set by its run of lines of kind 2.
    int at = HeadIndex + 1;
    for (const TSetPart& p : parts) {
        TMeisai_Rec L{};
        M->SetInfo_GoodsBySEQ(p.Seq, L, true);
        StrToFixed(L.INP_GOODS_CD, 16, FixedToStr(L.GOODS_CD));
        L.GOODS_SEQ = p.Seq;
        // The quantity per set is kept in the line, because SpreadSetQuantity multiplies by it
        // when the head's quantity changes.
        L.WKS_GOODS_SU = p.Su;
        L.KND_SET_GOODS = 2;
        // A fresh component starts at its quantity per set; the head's own
        // quantity reaches it only through a change of that quantity.
        L.TRD_SU = M->ProcHasuu_Suu(LineKeta(L), p.Su.ToDouble());
        L.WK_IS_SUURYO = true;
        if (at >= MList->Count())
            MeisaiList_Add(MList, L);
        else
            MeisaiList_Insert(MList, at, L);
        ++at;
    }
    UpdateMeisaiIdx = -1;
    RecalcSlip();
}

void TFMQBIPNyuSyuBase::ReleaseSet(int HeadIndex)
{
    ReleaseSetLines(MList, HeadIndex, false);
}

// Turns the set around Index into ordinary lines, keeping goods and quantities. For the kinds 1,
// 2, 2, 0, 1 and Index 2 it goes up to row 0, clears rows 0 to 3 and stops at the next head in row
// 4.
void TFMQBIPNyuSyuBase::DissolveSet(int Index)
{
    int h = Index;
    while (h > 0 && MeisaiList_Get(MList, h).KND_SET_GOODS == 2)
        --h;
    for (int i = h; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        if (i > h && L.KND_SET_GOODS == 1)
            break;
        L.KND_SET_GOODS = 0;
        MeisaiList_Update(MList, i, L);
    }
}

// Gives each component the head's quantity times its quantity per set, rounded to its own
// decimals: 4 sets at 2.5 each make 10. A quantity typed into a component by hand is replaced.
void TFMQBIPNyuSyuBase::SpreadSetQuantity(int HeadIndex)
{
    const TMeisai_Rec head = MeisaiList_Get(MList, HeadIndex);
    ForSetMembers(MList, HeadIndex, [this, &head](TMeisai_Rec& L) {
        L.TRD_SU = DMQBPRMSlip->ProcHasuu_Suu(LineKeta(L), (head.TRD_SU * L.WKS_GOODS_SU).ToDouble());
        DMQBPRMSlip->ProcHasuu_Suu_SokoList(LineKeta(L), L.Soko_List);
    });
    UpdateMeisaiIdx = -1;
    RecalcSlip();
}
