// The sales slip screen: the line grid, the line being edited and its
// fields, line deletion and the stock warnings.
#include "slips/QBIPSLIP1.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "slips/QBMsgStockCheck.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A null, hidden or disabled widget counts as not writable. The read-only test applies to TssEdit
// only, so a combo box passes once it is visible and enabled.
bool LineWritable(QWidget* W)
{
    auto* e = dynamic_cast<TssEdit*>(W);
    return W && W->isVisible() && W->isEnabled() && (!e || !e->isReadOnly());
}

// The price of the line includes its tax.
bool HasPriceMark(const TMeisai_Rec& L)
{
    return (L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4) && L.TRD_PRC1 != Currency();
}

// Formats 1234567 as "1,234,567" and zero as "0", so callers that want a blank for zero test the
// value before calling.
QString LineGak(Currency V)
{
    return FormatFloat(QStringLiteral("#,0"), V.ToDouble());
}

// The rate column: the rate of a taxable domestic goods line that has one.
QString RateColumnText(const TMeisai_Rec& L, const TSlip_Rec& S, bool GoodsLines)
{
    // The raw limit 999000 is the value LoadLine and InsertLine put into a fresh line, so a line
    // that still carries it shows no rate. It must stay the same in all three places.
    return GoodsLines && TSalesSlipCalc::IsTaxableDomestic(L, S) && L.CMTX_RIT < Currency::FromRaw(999000)
               ? FormatFloat(QStringLiteral("#,0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%")
               : QString();
}

// An amount line shows its rate in the price column.
QString AmountLineRateText(const TMeisai_Rec& L)
{
    return FormatFloat(QStringLiteral("#,0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%   ");
}

} // namespace

// Loads a grid row into CurrRec and CurrSokoList, the working copies the panel edits; nothing
// reaches MList until the line is stored. A row without a line, or IsNew, starts from a blank
// record with tax kind 1.
void TFMQBIPSLIP1::LoadLine(int ARow, bool IsNew)
{
    FSuuBeforeWindowRow = -1;
    // The lists held by the previous record are released before CurrRec is overwritten, since the
    // assignments below replace its pointers.
    MeisaiRec_FreeLists(CurrRec);
    if (IsNew || !RowHasLine(ARow)) {
        CurrRec = TMeisai_Rec{};
        CurrRec.KND_KAZEI = 1;
        CurrRec.CMTX_RIT = Currency::FromRaw(999000);
        CurrSokoList->Clear();
    } else {
        const TMeisai_Rec L = MeisaiList_Get(MList, ARow);
        CurrRec = TMeisai_Rec{};
        MeisaiRec_Copy(L, CurrRec);
        CurrSokoList->Assign(L.Soko_List);
    }
    // The trade list is filled before ShowLine, which looks up the line's trade in TradeSeqList to
    // choose the combo item.
    FillTradeCombo();
    ColourLinePanel(ARow);
    ShowLine();
    EnableFields();
    DispLineStock();
}

void TFMQBIPSLIP1::KeepEditedLine(int ARow)
{
    KeepLine(MList, ARow, CurrRec, CurrSokoList);
}

bool TFMQBIPSLIP1::EndsEmptyDictLine(QWidget* W) const
{
    // The amount is read from the edit itself, because CurrRec takes a typed amount only when the
    // field is left.
    return IsEmptyDictLine(IsUseGoodsDict, W == edtGak, CurrRec, edtGak->AsCurrency());
}

// Chooses the field that gets the focus when the grid enters a row. A line without a trade starts
// at the trade combo; otherwise a remembered PreControl wins, then, for a line with goods on a new
// goods slip, the field chosen by the KND_FIRST_INP_MEISAI setting.
QWidget* TFMQBIPSLIP1::EnterLineCell(int)
{
    QWidget* target = cbxTrade;
    if (CurrRec.TRADE_SEQ != 0 && PreControl)
        target = PreControl->Widget();
    else if (CurrRec.TRADE_SEQ != 0 && DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_New && IsGoodsSlip()
             && !FixedToStr(CurrRec.GOODS_CD).isEmpty())
        target = FirstGoodsLineField(DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_FIRST_INP_MEISAI")), edtGoodsCD,
                                     edtGoodsNM, edtUnit);
    // PreControl serves one entry only and is dropped even when the line had no trade and it was
    // not used.
    PreControl = nullptr;
    return target;
}

// Connects the grid and the line fields to their handlers. The handlers capture this and the
// controls, and the entry and exit handlers lead to FieldEnter and LineFieldExit.
void TFMQBIPSLIP1::BindLineEvents()
{
    BindRowEvents();
    BindGridKeys([this] { BackToDay(); });
    sgrMeisai->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        TCanvas& cv = sgrMeisai->Canvas();
        if (!BeginLineCell(cv, ACol, ARow, Rect))
            return;
        // The row is drawn from the stored line, not from CurrRec, so an edit shows in the grid
        // after StoreCurrentLine has written it.
        const TMeisai_Rec L = MeisaiList_Get(MList, ARow);
        const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
        // The places are those of the four-line size; the twelve-line size
        // draws them in its lower rows with a smaller font.
        const double ys = (Rect.Bottom - Rect.Top) / 45.0;
        // The canvas is shared by the cells, so the destructor of Restore puts the font size back
        // however the handler ends.
        const int fontSize = cv.Font.Size();
        struct Restore {
            TCanvas& Cv;
            int Size;
            ~Restore() { Cv.Font.SetSize(Size); }
        } restore{cv, fontSize};
        if (ys < 0.99) {
            const int size = std::max(1, int(std::lround(cv.Font.Size() * ys)));
            cv.Font.SetSize(size);
        }
        // Draws one text in a box at X, Y of width W. Only vertical places scale: in a row 30 high
        // ys is 0.67, so Y 23 lands at 15. Right-aligned text ends 3 short of the box edge: with X
        // 2, W 110 and a text 40 wide it starts at 69. The colour goes back to the window text
        // colour afterwards.
        auto at = [&](int X, int Y, int W, const QString& T, bool Right, TColor Color = clWindowText) {
            const int x = Rect.Left + X + (Right ? W - cv.TextWidth(T) - 3 : 2);
            const int y = Rect.Top + int(std::lround(Y * ys));
            cv.Font.Color = Color;
            cv.TextRect(TRect{Rect.Left + X, y, Rect.Left + X + W, y + int(std::lround(21 * ys))}, x,
                        y + int(std::lround(2 * ys)), T);
            cv.Font.Color = clWindowText;
        };
        // A minus slip's figures are red.
        const TColor num = IsMinusSlip() ? clRed : clWindowText;
        // Indexed by the stored KND_KAZEI value (0, 1, 2), which is not the item order of
        // cbxKazei; ShowLine and LineFieldExit convert between the two.
        static const char* const kazei[3] = {"非課税", "課税", "不課税"};
        at(2, 1, 96, DMQBPRMSlip ? DMQBPRMSlip->GetTradeSNM(L.TRADE_SEQ) : QString(), false);
        at(100, 1, 70, L.KND_KAZEI >= 0 && L.KND_KAZEI <= 2 ? QString::fromUtf8(kazei[L.KND_KAZEI]) : QString(), false);
        if (IsGoodsSlip()) {
            const QString code = FixedToStr(disp ? L.INP_GOODS_CD : L.GOODS_CD);
            at(172, 1, 140, code, false, code == QB_DELETED_GOODS_CD ? clRed : clWindowText);
            at(314, 1, 290, FixedToStr(L.GOODS_NM), false);
            at(606, 1, 170, FixedToStr(L.GOODS_TYPE), false);
            at(778, 1, 60, FixedToStr(L.GOODS_UNIT), false);
            if (HasPriceMark(L))
                at(236, 25, 30, QStringLiteral("内税"), false, L.WKG_IS_UTIZEI == 1 ? clBlue : clWindowText);
            if (L.TRD_SU != Currency())
                at(2, 23, 110, GridNumber(L.TRD_SU, L.WKG_UR_SURYO_KETA), true, num);
            if (L.TRD_PRC1 != Currency())
                at(114, 23, 120, GridNumber(L.TRD_PRC1, L.WKG_UR_PRICE_KETA), true);
            if (L.TRD_PRC2 != Currency() || L.WK_IS_SI_PRC)
                at(358, 23, 110, GridNumber(L.TRD_PRC2, L.WKG_SI_PRICE_KETA), true);
            if (L.ARARI_GAK != Currency())
                at(470, 23, 90, LineGak(L.ARARI_GAK), true, num);
        } else {
            at(114, 23, 120, AmountLineRateText(L), true);
        }
        at(236, 23, 120, LineGak(L.TRD_GAK), true, num);
        const QString rate = RateColumnText(L, Slip_Rec, IsGoodsSlip());
        if (!rate.isEmpty())
            at(562, 23, 56, rate, true);
        if (TSalesSlipCalc::IsTaxableDomestic(L, Slip_Rec) && L.WKG_IS_UTIZEI == 1)
            at(620, 23, 70, LineGak(L.CMTX_GAK), true, num);
        // KIND counts from 1 and 0 means none chosen, so KIND 3 reads combo item 2. The upper test
        // keeps a value beyond the combo's items from being looked up.
        if (L.KIND > 0 && L.KIND <= cbxJigyoKbn->count())
            at(692, 23, 80, cbxJigyoKbn->itemText(L.KIND - 1), false);
        at(774, 23, 200, FixedToStr(L.MEISAI_OTLN), false);
    };

    BindGridEnter();
    sgrMeisai->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        const int row = LineMenuRowAt(Button, X, Y);
        if (row < 0)
            return;
        // The clicked row becomes the current one before the menu opens, so the menu's commands
        // meet the row under the mouse.
        if (row != CurrentRow()) {
            sgrMeisai->SetFocus();
            GridCtrl->SetCellPos(1, row);
        }
        const QPoint at = sgrMeisai->mapToGlobal(sgrMeisai->ClientOrigin() + QPoint(X, Y));
        ShowLineMenu(&at);
    };

    auto bindEdit = [this](TssEdit* E) {
        E->OnEnter = [this, E](TObject*) {
            // FListOpenedOn names the field whose list was already opened on entry. Coming back
            // from that list to the same field therefore doesn't open it again, while entering
            // another field clears the mark.
            FieldEnter(E);
            if (FListOpenedOn != E)
                FListOpenedOn = nullptr;
            if (!FListOpenedOn && OpensListOnEntry(E)) {
                // After the focus has settled, and only while it stays.
                QPointer<TFMQBIPSLIP1> self(this);
                QMetaObject::invokeMethod(
                    this,
                    [self, E] {
                        // The conditions are tested again because the focus, the execution state
                        // or the quantity may have changed while the call waited in the queue.
                        // QPointer turns null if the form has been destroyed meanwhile.
                        if (self && E->hasFocus() && !self->FIsExec && !self->FListOpenedOn
                            && self->OpensListOnEntry(E)) {
                            self->FListOpenedOn = E;
                            if (E == self->edtPrice1)
                                self->OpenSpecialPrices();
                            else
                                self->RunKey(2);
                        }
                    },
                    Qt::QueuedConnection);
            }
            // Runs last in the entry handler, so the amount shown and OldValue both carry the sign
            // the user types.
            if (E == edtGak)
                ShowAmountForEntry();
        };
        E->OnExit = [this, E](TObject*) { LineFieldExit(E); };
    };
    for (TssEdit* e : {edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu, edtPrice1, edtGak, edtPrice2, edtTekiyo})
        bindEdit(e);
    for (TssComboBox* c : {cbxTrade, cbxKazei, cbxJigyoKbn}) {
        c->OnEnter = [this, c](TObject*) { FieldEnter(c); };
        c->OnExit = [this, c](TObject*) { LineFieldExit(c); };
    }
}

// Tells whether entering W should open its list at once. It is asked on entry and again when the
// queued call runs, so it must only read state.
bool TFMQBIPSLIP1::OpensListOnEntry(QWidget* W) const
{
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp || !LineWritable(W))
        return false;
    // Goods sold by the case: the breakdown while no quantity is there.
    if (W == edtSuu)
        return CurrRec.TRD_SU == Currency() && CurrRec.IRI_SU != Currency() && edtSuu->AsCurrency() == Currency();
    // The special prices, when the company asks for them on every price
    // that can be typed.
    if (W == edtPrice1)
        return DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_AUTO_PRC_LIST")) == 1;
    return false;
}

void TFMQBIPSLIP1::FillTradeCombo()
{
    FillTradeKinds(cbxTrade, TradeSeqList, Calc.SelKind(), CurrRec.TRADE_SEQ);
}

// Writes CurrRec into the panel's fields and labels without changing the record. It relies on
// TradeSeqList matching the items of cbxTrade, position by position.
void TFMQBIPSLIP1::ShowLine()
{
    const TMeisai_Rec& L = CurrRec;
    // A line without a trade shows the empty item.
    int idx = -1;
    for (int i = 0; i < int(TradeSeqList.size()); ++i)
        if (TradeSeqList[i] == L.TRADE_SEQ)
            idx = i;
    cbxTrade->SetItemIndex(idx);
    // The combo's items stand for tax kinds 1, 0 and 2 in that order, so kind 0 selects item 1.
    // LineFieldExit holds the reverse mapping and the two must change together.
    cbxKazei->SetItemIndex(L.KND_KAZEI == 1 ? 0 : L.KND_KAZEI == 0 ? 1 : L.KND_KAZEI == 2 ? 2 : -1);
    const QString code = FixedToStr(L.GOODS_CD);
    edtGoodsCD->SetAsString(code);
    // The deleted-goods marker stands out in red, as in the grid row.
    TFont font = edtGoodsCD->Font();
    font.Color = code == QB_DELETED_GOODS_CD ? clRed : clWindowText;
    edtGoodsCD->SetFont(font);
    edtGoodsNM->SetAsString(FixedToStr(L.GOODS_NM));
    edtGoodsType->SetAsString(FixedToStr(L.GOODS_TYPE));
    edtUnit->SetAsString(FixedToStr(L.GOODS_UNIT));
    // A zero is shown as an empty field, not as "0".
    auto num = [](TssEdit* E, Currency V) {
        if (V == Currency())
            E->SetAsString(QString());
        else
            E->SetAsCurrency(V);
    };
    // The edits take the goods' decimals before their values.
    SetQuantityDecimals(edtSuu, L.WKG_UR_SURYO_KETA);
    // As in the grid row: a long price drops its thousands separators, and
    // a purchase price the set's price definition fixed shows even at 0.
    SetPriceDecimals(edtPrice1, L.WKG_UR_PRICE_KETA, L.TRD_PRC1);
    SetPriceDecimals(edtPrice2, L.WKG_SI_PRICE_KETA, L.TRD_PRC2);
    num(edtSuu, L.TRD_SU);
    num(edtPrice1, L.TRD_PRC1);
    if (L.WK_IS_SI_PRC)
        edtPrice2->SetAsCurrency(L.TRD_PRC2);
    else
        num(edtPrice2, L.TRD_PRC2);
    // The amount is shown with its stored sign, zero included. Only while edtGak is being entered
    // does ShowAmountForEntry turn the sign round for trade kinds 2 and 3.
    edtGak->SetAsCurrency(L.TRD_GAK);
    lblArari->SetCaption(L.ARARI_GAK != Currency() ? LineGak(L.ARARI_GAK) : QString());
    const bool td = TSalesSlipCalc::IsTaxableDomestic(L, Slip_Rec);
    lblZeiRit->SetCaption(RateColumnText(L, Slip_Rec, IsGoodsSlip()));
    lblPrice1->SetCaption(IsGoodsSlip() ? QString() : AmountLineRateText(L));
    lblZeiGak->SetCaption(td && L.WKG_IS_UTIZEI == 1 ? LineGak(L.CMTX_GAK) : QString());
    lblPrcMark->SetCaption(HasPriceMark(L) ? QStringLiteral("内税") : QString());
    // Goods always priced with tax mark it in blue.
    lblPrcMark->setStyleSheet(L.WKG_IS_UTIZEI == 1 ? QStringLiteral("color: blue;") : QString());
    cbxJigyoKbn->SetItemIndex(L.KIND > 0 ? L.KIND - 1 : -1);
    edtTekiyo->SetAsString(FixedToStr(L.MEISAI_OTLN));
}

// Writes CurrRec back and recomputes it. An existing row is updated, a row beyond the list is
// appended once it is complete enough, and otherwise the line is computed in CurrRec alone. Append
// lets any line that isn't blank in, for example one with a text but no trade.
void TFMQBIPSLIP1::StoreCurrentLine(bool Append)
{
    const int row = CurrentRow();
    UpdateMeisaiIdx = row;
    if (RowHasLine(row)) {
        TMeisai_Rec stored = MeisaiList_Get(MList, row);
        TMeisai_Rec copy = CurrRec;
        // The stored line keeps its own warehouse list and only its contents are replaced below.
        // Putting CurrRec's pointer there would tie the stored line to the working record.
        copy.Soko_List = stored.Soko_List;
        MeisaiList_Update(MList, row, copy);
        if (stored.Soko_List) {
            stored.Soko_List->Clear();
            for (int i = 0; i < CurrSokoList->Count(); ++i)
                stored.Soko_List->Add(CurrSokoList->ItemPtr(i));
        }
    } else {
        // Without Append a line needs a trade and, on a goods slip, real goods. Until then each
        // field exit comes through here and the list stays as it is.
        const bool ok = (Append && !IsBlankLine(CurrRec))
                         || (CurrRec.TRADE_SEQ != 0 && (!IsGoodsSlip() || TSalesSlipCalc::HasRealGoods(CurrRec)));
        if (ok) {
            TMeisai_Rec copy = CurrRec;
            // The working pointer is cleared before adding; the loop below then fills the list
            // that copy holds after MeisaiList_Add. The new line must land at index row, because
            // it is read back from there.
            copy.Soko_List = nullptr;
            MeisaiList_Add(MList, copy);
            for (int i = 0; i < CurrSokoList->Count(); ++i)
                copy.Soko_List->Add(CurrSokoList->ItemPtr(i));
        } else {
            UpdateMeisaiIdx = -2; // a line not yet in the list: computed in place
        }
    }
    if (UpdateMeisaiIdx == -2) {
        // The recomputation over the whole slip doesn't reach a line outside MList, so this one is
        // calculated directly.
        Calc.IsCopyEstm = IsCopyEstm;
        if (IsGoodsSlip())
            Calc.CalcGoodsLine(row, CurrRec);
        else
            Calc.CalcAmountLine(row, CurrRec);
    } else {
        RecalcAndShow(row);
        const TMeisai_Rec L = MeisaiList_Get(MList, row);
        // The computed values are taken over but CurrRec keeps its own list pointer. Sharing the
        // stored line's pointer would let the next LoadLine release a list that MList still uses.
        TObj_List* keep = CurrRec.Soko_List;
        CurrRec = L;
        CurrRec.Soko_List = keep;
        // The recomputation turns a return's warehouse rows round or drops
        // them with the trade; the rows being edited follow, or leaving the
        // row would write the old ones back.
        CurrSokoList->Assign(L.Soko_List);
    }
    // -1 means that no line is being updated; this also ends the -2 state of the branch that skips
    // RecalcAndShow.
    UpdateMeisaiIdx = -1;
    ShowLine();
    EnableFields();
    sgrMeisai->update();
}

// Recomputes the slip and refreshes totals and grid. Index names the line just edited, and callers
// pass -1 after changing several lines, such as the members of a set. UpdateMeisaiIdx carries it
// only while ApplySlipDefaults runs.
void TFMQBIPSLIP1::RecalcAndShow(int Index)
{
    UpdateMeisaiIdx = Index;
    ApplySlipDefaults();
    UpdateMeisaiIdx = -1;
    DispTotals();
    sgrMeisai->update();
}

// Takes the value of the field being left into CurrRec, stores the line and runs what depends on
// that field. byEnter tells Enter from other ways of leaving, since only Enter may hold the focus
// or open the warehouse window.
void TFMQBIPSLIP1::LineFieldExit(QWidget* W)
{
    bool byEnter = false;
    if (!BeginLineExit(W, byEnter))
        return;
    if (W == cbxTrade) {
        const int seq = TradeSeqOf(cbxTrade, TradeSeqList);
        // Enter on an empty trade in a row without a line means that line entry is finished, so
        // the focus moves on and nothing is stored.
        if (seq == 0 && !RowHasLine(CurrentRow()) && byEnter) {
            LeaveToLinesOrOutline();
            return;
        }
        const int row = CurrentRow();
        // Compared before the new trade overwrites the old one; the set handling below depends on
        // it.
        const bool changed = seq != CurrRec.TRADE_SEQ;
        CurrRec.TRADE_SEQ = seq;
        // The line's own tax kind belonged to the earlier trade. Once it is empty,
        // GoodsCodeRefusal falls back to the tax kind of the trade now chosen.
        StrToFixed(CurrRec.WK_TRADE_WTAX, 3, QString());
        StoreCurrentLine();
        // A set returned as a whole: its members take the trade.
        if (changed && RowHasLine(row) && CurrRec.KND_SET_GOODS == 1 && Calc.TradeKind(seq) == 3) {
            SpreadSetTrade(row);
            RecalcAndShow(-1);
            GridCtrl->RefreshAll();
        }
        return;
    }
    if (W == cbxKazei) {
        const int i = cbxKazei->ItemIndex();
        CurrRec.KND_KAZEI = i == 0 ? 1 : i == 1 ? 0 : i == 2 ? 2 : -1;
        StoreCurrentLine();
        return;
    }
    if (W == cbxJigyoKbn) {
        // An empty combo has index -1, which gives KIND 0, the value for none.
        CurrRec.KIND = cbxJigyoKbn->ItemIndex() + 1;
        StoreCurrentLine();
        return;
    }
    if (W == edtGoodsCD) {
        const QString code = edtGoodsCD->AsString().trimmed();
        if (!ApplyGoodsCode(code, byEnter)) {
            // A refused code is replaced by the text the field had on entry. After Enter the focus
            // also returns to the field; any other way of leaving goes ahead.
            edtGoodsCD->SetAsString(OldValue.toString());
            if (byEnter)
                edtGoodsCD->SetFocus();
        }
        return;
    }
    if (W == edtSuu) {
        // When a quantity was remembered for this row before a window changed it, that one counts
        // as the old value. If it went from 0 to 24 in the window, CurrRec may already hold 24,
        // and comparing with that would miss the change.
        const Currency old = FSuuBeforeWindowRow == CurrentRow() ? FSuuBeforeWindow : CurrRec.TRD_SU;
        FSuuBeforeWindowRow = -1;
        CurrRec.TRD_SU = edtSuu->AsCurrency();
        CurrRec.WK_IS_SUURYO = true;
        // Without a quantity there is nothing to divide among warehouses, so the breakdown is
        // emptied before the line is stored.
        if (CurrRec.TRD_SU == Currency())
            CurrSokoList->Clear();
        StoreCurrentLine();
        if (old != CurrRec.TRD_SU && CurrRec.KND_SET_GOODS == 1 && RowHasLine(CurrentRow())) {
            // The members follow the set's quantity.
            SpreadSetQuantity(CurrentRow());
            RecalcAndShow(-1);
            GridCtrl->RefreshAll();
        }
        // Set once the warehouse breakdown has been settled, so that the stock warnings also run
        // when the quantity itself is unchanged.
        bool accepted = false;
        if (byEnter && LineWritable(edtSuu) && CurrRec.WKG_IS_STOCK_SU == 1
            && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1
            && !DMQBPRMSlip->CheckSokoMeisaiTrdSu(CurrRec.TRD_SU, CurrSokoList)) {
            // A single warehouse takes the quantity without a question.
            if (!SuryoTakeSoleWarehouse(LineSuryoMode(), CurrRec, Slip_Rec.CSTM_CD, Slip_Rec.BIL_CSTM_CD, CurrSokoList)) {
                const int r = EditLineWarehouses();
                // Any result other than 13 goes to BackFromWindow and ends the exit here, without
                // the second store or the stock warnings. The quantity itself was stored above.
                if (r != 13) {
                    BackFromWindow(r, edtSuu);
                    return;
                }
            }
            accepted = true;
            // Stored a second time because CurrSokoList changed after the first store.
            StoreCurrentLine();
        }
        if (old != CurrRec.TRD_SU || accepted)
            RunStockWarnings(CurrRec, CurrentRow());
        return;
    }
    if (TakeLineValue(W))
        StoreCurrentLine();
}

// Moves a typed value into CurrRec and returns false for a widget it doesn't handle, in which case
// nothing is stored. The WK_IS_ flags mark the value as entered; with WK_IS_SI_PRC set, a purchase
// price of 0 is shown instead of a blank.
bool TFMQBIPSLIP1::TakeLineValue(QWidget* W)
{
    if (TakeLineText(W, CurrRec))
        return true;
    if (W == edtPrice1) {
        CurrRec.TRD_PRC1 = edtPrice1->AsCurrency();
        CurrRec.WK_IS_URI_PRC = true;
    } else if (W == edtPrice2) {
        CurrRec.TRD_PRC2 = edtPrice2->AsCurrency();
        CurrRec.WK_IS_SI_PRC = true;
    } else if (W == edtGak) {
        Currency v = edtGak->AsCurrency();
        // For trade kinds 2 and 3 the amount is typed with the opposite sign to the stored one:
        // 500 typed becomes -500. ShowAmountForEntry does the reverse on entry, and changing one
        // without the other would flip the sign whenever the field is left.
        const int k = Calc.TradeKind(CurrRec.TRADE_SEQ);
        if (k == 2 || k == 3)
            v = -v;
        CurrRec.TRD_GAK = v;
        CurrRec.WK_IS_TRD_GAK = true;
    } else {
        return false;
    }
    return true;
}

// A stored -1200 of trade kind 2 or 3 appears as 1200 for typing. OldValue is read after that, so
// it matches the text on screen.
void TFMQBIPSLIP1::ShowAmountForEntry()
{
    const int k = Calc.TradeKind(CurrRec.TRADE_SEQ);
    if (k == 2 || k == 3)
        edtGak->SetAsCurrency(-CurrRec.TRD_GAK);
    OldValue = edtGak->AsString();
}

// Returns -1 when there is no usable goods, 0 when the goods may be entered, and 1 to 3 as the
// reason for GoodsRefusalText. Unless the result is -1, Q holds the goods query, which
// ApplyGoodsCode reads further.
int TFMQBIPSLIP1::GoodsCodeRefusal(const QString& Code, const TMeisai_Rec& Line, TFDQuery*& Q)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (Code.isEmpty() || Code == QB_DELETED_GOODS_CD || !M->GetQuery_Goods(Code, Q))
        return -1;
    const int utizei = SlipCol_Int(Q, "IS_UTIZEI");
    const int urKazei = SlipCol_Int(Q, "KND_UR_KAZEI");
    const int reverse = SlipCol_Int(Q, "IS_REVERSE_KAZEI_FUKAZEI");
    // A tax kind set on the line itself comes before that of its trade. If both are empty the line
    // counts as taxable.
    const QString tw = FixedToStr(Line.WK_TRADE_WTAX).isEmpty() ? Calc.TradeWTax(Line.TRADE_SEQ)
                                                                  : FixedToStr(Line.WK_TRADE_WTAX);
    const bool taxable = tw.isEmpty() || M->IsUriageKazei(tw);
    const bool export_ = Slip_Rec.WKT_IS_JAPAN != 1;
    // On an export slip, goods always priced with tax give reason 1 even if the trade is also
    // non-taxable; reason 2 is left for domestic slips.
    if (export_ && utizei == 1)
        return 1;
    if (!taxable && utizei == 1)
        return 2;
    // Concerns export slips whose trade has a non-taxable kind other than "0". Taxable goods with
    // IS_REVERSE_KAZEI_FUKAZEI 1 are refused there, while the same goods under kind "0" pass.
    if (!taxable && !(tw == QLatin1String("0") && export_) && urKazei == 1 && utizei != 1 && reverse == 1 && export_)
        return 3;
    return 0;
}

QString TFMQBIPSLIP1::GoodsRefusalText(int Reason)
{
    static const char* const msgs[4] = {"", "輸出取引では、常に内税で取引する商品は入力できません。",
                                        "非課税・不課税の取引では、常に内税で取り引きする商品は入力できません。",
                                        "輸出取引の場合、非課税の取引では、輸出時不課税となる商品は入力できません。"};
    return Reason >= 1 && Reason <= 3 ? QString::fromUtf8(msgs[Reason]) : QString();
}

// Checks a typed code, loads the goods into CurrRec, asks about differing trade and tax kinds,
// then stores the line and builds a set if needed. Each false return comes before CurrRec is
// touched, so the caller only has to restore the field's text.
bool TFMQBIPSLIP1::ApplyGoodsCode(const QString& Typed, bool ByEnter)
{
    (void)ByEnter;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    QString all;
    QString code = DMQB_MASTER ? DMQB_MASTER->ChangeAutoGoodsCD(Typed, all) : Typed;
    edtGoodsCD->SetAsString(code);
    TFDQuery* q = nullptr;
    ErrCode = 0;
    const int refusal = GoodsCodeRefusal(code, CurrRec, q);
    // An empty code, the deleted-goods marker or a goods gone from the
    // master is refused without a word, even when it is the line's own
    // goods: Enter stays on the code, leaving another way keeps the line as
    // it stands for storing to report.
    if (refusal < 0)
        return false;
    if (refusal > 0) {
        ErrCode = refusal;
        ShowMsg(GoodsRefusalText(refusal), 2, 1);
        return false;
    }
    // Read now because the link check further down is given the same query variable.
    const int isSet = SlipCol_Int(q, "IS_SET_GOODS");
    const int kind = Calc.TradeKind(CurrRec.TRADE_SEQ);
    // A set's members are appended at the end of the list, so its head must be the last line or a
    // new one. With 5 lines, rows 4 and 5 take a different set goods and rows 0 to 3 refuse it,
    // except for trade kinds 2 and 4.
    const bool lastOrNew = CurrentRow() >= MList->Count() - 1;
    if (!(kind == 2 || kind == 4) && !lastOrNew && isSet == 1 && code != FixedToStr(CurrRec.GOODS_CD))
        return false;
    if (code != FixedToStr(CurrRec.GOODS_CD) && TLK_EXEINFO.LinkCd >= 0 && !M->GetQuery_GoodsLink(code, q))
        return false;
    // Must be worked out before the new code is copied into CurrRec. Leaving the same code again
    // still reloads the goods but skips the questions and the set handling.
    const bool changed = code != FixedToStr(CurrRec.GOODS_CD);
    StrToFixed(CurrRec.GOODS_CD, 16, code);
    StrToFixed(CurrRec.INP_GOODS_CD, 16, code);
    M->SetInfo_Goods(code, CurrRec, changed);
    // The default trade is taken after the goods data is loaded. A line without a trade simply
    // gets it, so the question below arises only for a trade already chosen.
    const int defTrade = Calc.DefaultTradeSeq(CurrRec);
    if (CurrRec.TRADE_SEQ == 0)
        CurrRec.TRADE_SEQ = defTrade;
    const QString differs =
        QStringLiteral("既に入力した%1と商品マスタに登録されている%1が異なっています。\n商品マスタに登録されている%1に変更しますか？");
    if (changed && M->CtrlInteger(QStringLiteral("IS_CHK_TRADE_SEQ")) == 1 && Calc.TradeKind(CurrRec.TRADE_SEQ) != 3
        && CurrRec.TRADE_SEQ != defTrade) {
        if (ShowMsg(differs.arg(QStringLiteral("取引区分")), kBtnYesNo, kDefYes) == dmrYes) {
            CurrRec.TRADE_SEQ = defTrade;
            StrToFixed(CurrRec.WK_TRADE_WTAX, 3, QString());
        }
    }
    // A taxable goods on a line of another tax kind: the goods' own kind is
    // offered (not for goods priced with tax, nor for goods that are not
    // subject to tax on an export slip).
    const int goodsKazei = CurrRec.WKG_KND_UR_KAZEI;
    // ShowMsg stands last in the condition, so the question appears only when every other test has
    // passed.
    if (changed && M->CtrlInteger(QStringLiteral("IS_CHK_KND_KAZEI")) == 1 && CurrRec.WKG_IS_UTIZEI != 1
        && goodsKazei != 0 && goodsKazei != 2
        && (Slip_Rec.WKT_IS_JAPAN == 1 || CurrRec.WKG_IS_REVERSE_KAZEI_FUKAZEI != 1) && CurrRec.KND_KAZEI != goodsKazei
        && ShowMsg(differs.arg(QStringLiteral("課税区分")), kBtnYesNo, kDefYes) == dmrYes)
        CurrRec.KND_KAZEI = goodsKazei;
    // A different goods ends the set this line headed; a set goods makes the
    // line the head of a new set whose members are appended.
    const int row = CurrentRow();
    bool newHead = false;
    if (changed) {
        // A set goods typed over another set's head passes through both steps: the old set is
        // dissolved first, then the line becomes a head again with members of its own.
        if (CurrRec.KND_SET_GOODS == 1) {
            if (RowHasLine(row))
                DissolveSet(row);
            CurrRec.KND_SET_GOODS = 0;
        }
        const int k = Calc.TradeKind(CurrRec.TRADE_SEQ);
        if (CurrRec.WKG_IS_SET_GOODS == 1 && k != 2 && k != 4) {
            CurrRec.KND_SET_GOODS = 1;
            newHead = true;
        }
    }
    // The head has to be in MList before ExpandSetGoods, which works on the row number.
    StoreCurrentLine();
    if (newHead && RowHasLine(row)) {
        ExpandSetGoods(row);
        // The members appended take their prices; the set's price
        // definition then clears what the set does not price.
        RecalcAndShow(-1);
        ApplySetPriceDefinition(row);
        RecalcAndShow(-1);
        // The set's pricing changed the stored head, so CurrRec is read again; as in
        // StoreCurrentLine it keeps its own list pointer.
        TObj_List* keep = CurrRec.Soko_List;
        CurrRec = MeisaiList_Get(MList, row);
        CurrRec.Soko_List = keep;
        GridCtrl->RefreshAll();
        // Through the hidden number field back to the grid, which enters
        // the set line as any line it comes back to.
        PreControl = nullptr;
        // Focus changes wait in the queue because this runs inside the exit handler of the goods
        // code field.
        QPointer<TFMQBIPSLIP1> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, row] {
                if (!self)
                    return;
                self->edtNo->SetFocus();
                self->sgrMeisai->SetFocus();
                self->GridCtrl->SetCellPos(1, row);
            },
            Qt::QueuedConnection);
    }
    FillTradeCombo();
    ShowLine();
    return true;
}

void TFMQBIPSLIP1::RunStockWarnings(const TMeisai_Rec& Line, int Index)
{
    // The line itself is checked whether or not it heads a set; the rest of the method only adds
    // the members.
    WarnLineStock(Line, Index);
    // Without stock by warehouse a set's members follow its quantity with
    // no warehouse window of their own: they are warned of here too.
    if (Line.KND_SET_GOODS != 1 || !RowHasLine(Index) || DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1)
        return;
    // A set's members are the unbroken run of lines marked 2 right after the head, so the first
    // other mark ends the set.
    for (int i = Index + 1; i < MList->Count(); ++i) {
        const TMeisai_Rec m = MeisaiList_Get(MList, i);
        if (m.KND_SET_GOODS != 2)
            break;
        WarnLineStock(m, i);
    }
}

// Works out the stock left after this line and reports when it is negative or outside the goods'
// limits. Goods without stock control or stock messages, and trade kinds 2 and 4, are passed over.
void TFMQBIPSLIP1::WarnLineStock(const TMeisai_Rec& Line, int Index)
{
    const int kind = Calc.TradeKind(Line.TRADE_SEQ);
    if (Line.WKG_IS_STOCK_SU != 1 || Line.WKG_IS_STOCK_MESSAGE != 1 || kind == 2 || kind == 4)
        return;
    const Currency S = Line.WKST_STOCK_SU;
    // Trade kind 1 lowers the stock and the others that get here raise it. With a stock of 10 and
    // a sale of 4, after is 6; if the slip being edited had 3 at this index before, that is given
    // back and after becomes 9.
    Currency after = kind == 1 ? S - Line.TRD_SU : S + Line.TRD_SU;
    if (DMQBPRMSlip->Mode == SMode_Edit && DMQBPRMSlip->Get_OldCount() > 0) {
        const TSlip_Rec old = DMQBPRMSlip->Get_OldRec(0);
        if (old.Meisai_List && Index < old.Meisai_List->Count()) {
            const TMeisai_Rec o = MeisaiList_Get(old.Meisai_List, Index);
            after = kind == 1 ? after + o.TRD_SU : after - o.TRD_SU;
        }
    }
    int msg = 0;
    // A negative stock takes precedence, and a limit of 0 switches its check off. With a lower
    // limit of 20, selling 10 from 25 gives message 3, as this line crosses the limit; from 18 it
    // gives 2, already below. For the upper limit 5 is the crossing and 4 is already above.
    if (after < Currency())
        msg = 1;
    else if (Line.WKG_HATTYU_STOCK_SU != Currency() && after < Line.WKG_HATTYU_STOCK_SU)
        msg = S < Line.WKG_HATTYU_STOCK_SU ? 2 : 3;
    else if (Line.WKG_MAX_STOCK_SU != Currency() && after > Line.WKG_MAX_STOCK_SU)
        msg = S <= Line.WKG_MAX_STOCK_SU ? 5 : 4;
    if (msg == 0)
        return;
    // An installed hook replaces the message window and gets the same values.
    if (QBIPSLIP1Hooks().StockCheck) {
        QBIPSLIP1Hooks().StockCheck(this, 1, msg, FixedToStr(Line.GOODS_CD), S);
        return;
    }
    std::unique_ptr<TFMQBMsgStockCheck> f(new TFMQBMsgStockCheck(this));
    f->Execute(1, msg, FixedToStr(Line.GOODS_CD), S);
}

void TFMQBIPSLIP1::DeleteLine(int Index)
{
    if (!RowHasLine(Index))
        return;
    SetLastKey(0); // the field is left for the operation, not by Enter
    DontDispMessage = true;
    // Moving the focus to edtNo makes the field being edited run its exit first, with messages
    // held back. If the focus doesn't arrive, the field has kept it and the deletion is given up.
    edtNo->SetFocus();
    DontDispMessage = false;
    if (!edtNo->hasFocus())
        return;
    if (ShowMsg(QStringLiteral("%1を削除しますか？").arg(QString::number(Index + 1) + QStringLiteral("行目")), kBtnYesNo, kDefNo) == dmrYes) {
        // A remembered copy row would point at another line once the rows shift.
        FCopyMode = 0;
        FCopyRow = -1;
        TMeisai_Rec L = MeisaiList_Get(MList, Index);
        // Deleting the head of a set leaves its members in the slip as ordinary lines.
        if (L.KND_SET_GOODS == 1) {
            for (int i = Index + 1; i < MList->Count(); ++i) {
                TMeisai_Rec m = MeisaiList_Get(MList, i);
                if (m.KND_SET_GOODS != 2)
                    break;
                m.KND_SET_GOODS = 0;
                MeisaiList_Update(MList, i, m);
            }
        }
        // Edit mode stays off while lines are removed and recomputed, and returns before the grid
        // is refreshed.
        GridCtrl->SetEditMode(false);
        MeisaiList_Delete(MList, Index);
        // OldList runs parallel to MList by index but can be shorter, hence the bound.
        if (Index < OldList->Count())
            MeisaiList_Delete(OldList, Index);
        ApplySlipDefaults();
        DispTotals();
        GridCtrl->SetEditMode(true);
        GridCtrl->RefreshAll();
    }
    sgrMeisai->SetFocus();
    // The same row now holds the following line. Deleting the last of 5 lines, index 4, leaves a
    // count of 4 and lands on the empty row after the last line.
    GridCtrl->SetCellPos(1, std::min(Index, MList->Count()));
}

void TFMQBIPSLIP1::InsertLine(int Index)
{
    // Index may equal the count, which puts the new line at the end.
    if (Index < 0 || Index > MList->Count())
        return;
    SetLastKey(0); // the field is left for the operation, not by Enter
    DontDispMessage = true;
    edtNo->SetFocus();
    DontDispMessage = false;
    if (!edtNo->hasFocus())
        return;
    FCopyMode = 0;
    FCopyRow = -1;
    // Only a member at Index means that the new line would split a set. Inserting at the head
    // moves the whole set down, and inserting right after the last member leaves it whole.
    if (RowHasLine(Index) && MeisaiList_Get(MList, Index).KND_SET_GOODS == 2) {
        // A line inside a set dissolves the set around it.
        int head = Index;
        while (head > 0 && MeisaiList_Get(MList, head).KND_SET_GOODS == 2)
            --head;
        for (int i = head; i < MList->Count(); ++i) {
            TMeisai_Rec m = MeisaiList_Get(MList, i);
            if (i > head && m.KND_SET_GOODS != 2)
                break;
            m.KND_SET_GOODS = 0;
            MeisaiList_Update(MList, i, m);
        }
    }
    // The same starting values as a fresh line in LoadLine, but with the default trade already
    // set.
    TMeisai_Rec blank{};
    blank.KND_KAZEI = 1;
    blank.CMTX_RIT = Currency::FromRaw(999000);
    blank.TRADE_SEQ = Calc.DefaultTradeSeq(blank);
    GridCtrl->SetEditMode(false);
    MeisaiList_Insert(MList, Index, blank);
    // OldList is taken again from the changed list so that the two keep the same indexes.
    MeisaiList_Copy(MList, OldList);
    ApplySlipDefaults();
    DispTotals();
    GridCtrl->SetEditMode(true);
    GridCtrl->RefreshAll();
    sgrMeisai->SetFocus();
    GridCtrl->SetCellPos(1, Index);
}

// Opens the warehouse breakdown for the current line and returns the window's result, of which
// LineFieldExit accepts only 13. The record goes in as a copy with the quantity now in the edit,
// while CurrSokoList is handed over itself to receive the rows.
int TFMQBIPSLIP1::EditLineWarehouses()
{
    TMeisai_Rec copy = CurrRec;
    copy.TRD_SU = edtSuu->AsCurrency();
    // TColor keeps red in the lowest byte, then green, then blue: 75, 116, 188 is a blue and 9,
    // 89, 48 a dark green.
    const TColor color =
        Slip_Rec.KND_DENPYO_INP == 1 ? TColor(75 + 116 * 256 + 188 * 65536) : TColor(9 + 89 * 256 + 48 * 65536);
    const bool isNew = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_New;
    if (const auto& hook = QBIPSLIP1Hooks().LineWarehouses)
        return hook(this, color, LineSuryoMode(), copy, CurrSokoList, isNew);
    std::unique_ptr<TFMQBIPSURYOBYSOKO> w(new TFMQBIPSURYOBYSOKO(this));
    w->HasPanelColor = true;
    w->PanelColor = color;
    w->IsInpIriSu = true;
    w->IsInpBaraSu = IsInp_BaraSu;
    w->CstmCD = Slip_Rec.CSTM_CD;
    w->BilCstmCD = Slip_Rec.BIL_CSTM_CD;
    return w->ExecuteIP(LineSuryoMode(), copy, CurrSokoList, isNew);
}

TkndSuryo TFMQBIPSLIP1::LineSuryoMode() const
{
    // Trade kind 3, a return, selects srUriMod; any other kind, including a line without a trade
    // yet, counts as an ordinary sale.
    return Calc.TradeKind(CurrRec.TRADE_SEQ) == 3 ? srUriMod : srUri;
}
