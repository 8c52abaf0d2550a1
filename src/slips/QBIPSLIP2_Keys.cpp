// Keys of the purchase slip screen: Enter and F1 through the fields, the
// function keys of each mode and field, browsing, correcting and deleting
// in display mode, the copy of the supplier's previous slip and the
// supplier's recent slips.
#include "slips/QBIPSLIP2.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "util/ssWareki.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/QBWNOTLN.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QDate>
#include <QScopedValueRollback>
#include <QTimer>

// Binds what F1 to F8 and F10 do. Each handler looks up the focused widget or the mode at the
// moment of the press, so one key has several meanings and the order of its tests decides which
// one wins.
void TFMQBIPSLIP2::WireKeys()
{
    btnF1->OnClick = [this](TObject* Sender) { btnF1Click(Sender); };
    // F2, F3, F5 and F6 share the one flag FIsExec: while an action of one of them still runs, for
    // instance with its dialog open, a press of another is dropped. F1, F4, F7, F8 and F10 are not
    // held back by it.
    auto guarded = [this](auto Action) {
        return [this, Action](TObject*) {
            if (FIsExec)
                return;
            // Put back however the action ends: a database error thrown out
            // of it must not leave F2-F6 dead for the rest of the window.
            QScopedValueRollback<bool> busy(FIsExec, true);
            Action();
        };
    };
    btnF2->OnClick = guarded([this] {
        QWidget* f = QApplication::focusWidget();
        // Display mode is tested before the focus. FieldF2 is called as a condition of the chain:
        // when it answers true the key is used up and the memo is not tried.
        if (IsDispMode()) {
            BrowseSlip(false);
        } else if (f == edtCstmCD) {
            OpenSupplierList();
        } else if (f == edtGoodsCD) {
            OpenGoodsList();
        } else if (FieldF2(f)) {
        } else if (f == edtOTLN) {
            TFMQBWNOTLN dlg(this);
            QString text;
            // 13 is the code of Enter; with another result the memo keeps its text.
            if (dlg.Execute(2, text) == 13)
                edtOTLN->SetText(text);
            edtOTLN->setFocus();
        }
    });
    btnF3->OnClick = guarded([this] {
        QWidget* f = QApplication::focusWidget();
        if (IsDispMode())
            BrowseSlip(true);
        else if (f == edtSlipNo || ipdYMD->isAncestorOf(f))
            SwitchTaxMethod();
        else if (f == edtSuu && btnF3->isEnabled()) {
            // The breakdown starts from what is typed: text the field itself
            // would refuse on leaving opens no window.
            if (!edtSuu->isGoodNumeric()) {
                QApplication::beep();
                return;
            }
            // The stock is checked again only when the breakdown both answers true and reports a
            // change; the focus returns to the quantity in either case.
            bool changed = false;
            if (OpenSokoBreakdown(&changed) && changed)
                CheckStock();
            edtSuu->setFocus();
        }
        else if (InLineArea(f) && FMeisaiDispCnt == SLIP_DISP_12)
            ToggleHeaderInLines();
    });
    // Ends the entry in stages. From a line, the first press goes to the outside-tax total if it
    // can be entered, the next to the memo if that is selected and enterable, the next to the
    // confirm field. From the memo it goes straight to the confirm field, not back to the total.
    btnF4->OnClick = [this](TObject*) {
        if (IsDispMode()) {
            Close();
            return;
        }
        QWidget* f = QApplication::focusWidget();
        if (f != edtSotoZeiTotal && f != edtOTLN && CanEnterField(edtSotoZeiTotal)) {
            FocusTo(edtSotoZeiTotal);
            return;
        }
        if (f != edtOTLN && IsSelectedField(edtOTLN) && CanEnterField(edtOTLN)) {
            FocusTo(edtOTLN);
            return;
        }
        // Set before the focus moves, so that handlers run by the focus change already find it.
        IsLastKakunin = true;
        edtNo->SetFocus();
    };
    btnF5->OnClick = guarded([this] {
        QWidget* f = QApplication::focusWidget();
        if (IsDispMode())
            ModifySlip();
        else if (InLineArea(f))
            ShowRowMenu(f->mapToGlobal(QPoint(10, 10)));
        else if (IsNewMode() && (f == edtSlipNo || ipdYMD->isAncestorOf(f)))
            CopyPrevSlip();
    });
    btnF6->OnClick = guarded([this] {
        QWidget* f = QApplication::focusWidget();
        // The trade combo is itself part of the line area, so the copy for a row without a line
        // has to be tested first; on a row that has a line the combo falls through to the
        // deletion.
        if (IsDispMode())
            DeleteSlip();
        else if (f == cbxTrade && !RowHasLine(CurrentRow()))
            CopyPrevMeisai();
        else if (InLineArea(f))
            DeleteLine(CurrentRow());
        else if (f == edtCstmCD || f == edtSlipNo || ipdYMD->isAncestorOf(f))
            ShowRecentSlips();
    });
    // Cancels a correction: the edited slip is dropped and the screen returns to display mode.
    // RestartSlip comes last, so it finds the mode already switched and the slip list empty.
    btnF7->OnClick = [this](TObject*) {
        if (FKnd_ReadData == 2) {
            Close();
        } else if (DMQBPRMSlip->Mode == SMode_Edit) {
            SlipIndex = 0;
            DMQBPRMSlip->Mode = SMode_Disp;
            DMQBPRMSlip->ClearSlipList();
            RestartSlip();
        }
    };
    btnF8->OnClick = [this](TObject*) {
        QWidget* f = QApplication::focusWidget();
        if (f == edtSlipNo || ipdYMD->isAncestorOf(f)) {
            SwitchJapan();
        } else if (f == edtTekiyo) {
            CopyPrevMemo();
        } else if ((f == edtPrice1 || f == edtGak) && !Calc.IsReversalSlip()) {
            // As Enter, with the tax amount asked whatever the line.
            QScopedValueRollback<bool> ask(IsOpenCmtx, true);
            SetLastKey(VK_RETURN);
            // FormKeyPress takes the key by reference and zeroes it once used, so it needs a
            // variable of its own.
            char16_t k = u'\r';
            FormKeyPress(this, k);
        }
    };
    btnF10->OnClick = [this](TObject*) {
        // 121 is the key code of F10; it is stored before Close so that it is in place while the
        // window closes.
        RetKey = 121;
        Close();
    };
    BindConfirmField();
}

void TFMQBIPSLIP2::ConfirmFieldEntered()
{
    ClearGuideMessage();
    SetEntryButtons();
}

// Rebuilds the key captions for display mode from nothing. F5 and F6 get a caption only if the
// slip on show may be corrected or deleted, by conditions that differ between read-in data and
// stored slips.
void TFMQBIPSLIP2::SetDispButtons()
{
    ClearFunctionButtons();
    auto set = [this](int No, const QString& Caption) { SetFunctionText(No, Caption); };
    // One handler out of the three slip sources is enough to offer the key.
    const bool prev = FOnPrevSlip || FOnPrevSlipWK || FOnPrevSlipCSV;
    const bool next = FOnNextSlip || FOnNextSlipWK || FOnNextSlipCSV;
    set(2, prev ? QStringLiteral("前伝票") : QString());
    set(3, next ? QStringLiteral("次伝票") : QString());
    set(4, QStringLiteral("確認終了"));
    // Only looking at slips: neither correction nor deletion.
    const bool base = FModify != 1 && !IsDisplayOnlyMode() && CanUpdateMenu(QStringLiteral("Y2_3")) && !IsFromCSV;
    bool canModify = false, canDelete = false;
    if (base && DMQBPRMSlip->GetSlipCount() > 0) {
        const TSlip_Rec s = DMQBPRMSlip->GetSlipRec(SlipIndex);
        const int inp = DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_SI_INP"));
        if (FKnd_ReadData > 0) {
            // Read-in data can be corrected while it is not void, not yet updated and its error
            // number is at most 200, the same limit ModifySlip applies: 200 passes, 201 does not.
            // Deletion stays off for such data.
            canModify = s.IS_MUKO == 0 && s.KND_TEMPDATA == 1 && s.IS_DATA_UPDATE == 0 && s.ERROR_NO <= 200;
        } else {
            const bool can = DMQBPRMSlip->CanModifySlip(s);
            // Correcting needs a slip entered with the line input kind now set in the control
            // data, KND_SI_INP.
            canModify = can && s.KND_MEISAI_INP == inp;
            // Deleting is wider than correcting: a slip of the other input kind can still be
            // deleted when CheckPastModify answers false for it.
            canDelete = can && (s.KND_MEISAI_INP == inp || !DMQBPRMSlip->CheckPastModify(s));
        }
    }
    set(5, canModify ? QStringLiteral("訂正") : QString());
    set(6, canDelete ? QStringLiteral("削除") : QString());
}

// Rebuilds the captions for the focused field. The blocks run from general to specific and later
// ones overwrite earlier ones, so moving a block can change which caption a key ends up with. It
// must run again after a change of focus, tax method or domain.
void TFMQBIPSLIP2::SetEntryButtons()
{
    if (IsDispMode())
        return;
    ClearFunctionButtons();
    auto set = [this](int No, const QString& Caption) { SetFunctionText(No, Caption); };
    set(1, QStringLiteral("前項目"));
    set(4, QStringLiteral("入力終了"));
    set(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    if (DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Edit)
        set(7, QStringLiteral("訂正取消"));
    QWidget* f = QApplication::focusWidget();
    const bool rev = Calc.IsReversalSlip();
    const TMeisai_Rec& L = CurrRec.Rec();
    if (InLineArea(f)) {
        // The caption names what the next press does: with the header shown it ends the look at
        // the totals, otherwise it opens it.
        if (FMeisaiDispCnt == SLIP_DISP_12)
            set(3, IsDispHeaderPanel ? QStringLiteral("確認終了") : QStringLiteral("合計確認"));
        set(5, QStringLiteral("行編集"));
        if (RowHasLine(CurrentRow()))
            set(6, QStringLiteral("行削除"));
    }
    if (f == edtCstmCD) {
        set(2, QStringLiteral("一覧"));
        if (IsNewMode() && LK_FMQBMCSLIPDISP)
            set(6, QStringLiteral("直前確認"));
    } else if (f == edtTantoCD || f == edtClssCD || f == edtOTLN) {
        set(2, QStringLiteral("一覧"));
    } else if ((f == edtSlipNo || ipdYMD->isAncestorOf(f)) && !rev) {
        // F3 and F8 show the state they switch to, not the present one: under method 1 F3 offers
        // method 2 and the reverse, and method 3 gets no caption. F8 names the other domain in the
        // same way.
        if (Slip_Rec.KND_CMTX_SHIFT == 1)
            set(3, QStringLiteral("内税方式"));
        else if (Slip_Rec.KND_CMTX_SHIFT == 2)
            set(3, QStringLiteral("外税方式"));
        set(8, Slip_Rec.WKT_IS_JAPAN == 1 ? QStringLiteral("輸入取引") : QStringLiteral("国内取引"));
        if (IsNewMode()) {
            set(5, QStringLiteral("直前複写"));
            if (LK_FMQBMCSLIPDISP)
                set(6, QStringLiteral("直前確認"));
        }
    } else if (f == edtGoodsCD || f == edtUnit) {
        set(2, QStringLiteral("一覧"));
    } else if ((f == edtPrice1 || f == edtGak) && !rev && Calc.HasHandTax(L, Slip_Rec)) {
        set(8, QStringLiteral("消費税等"));
    }
    // The quantity field takes F3 for the warehouse breakdown. What the line block above may have
    // put there is cleared first, and the new caption appears only if the line has a quantity, its
    // WKG_IS_STOCK_SU is 1 and the control data has IS_SOKO_STOCK on.
    if (f == edtSuu && CanEnterField(edtSuu)) {
        set(2, QStringLiteral("数量内訳"));
        set(3, QString());
        if (L.TRD_SU != Currency() && L.WKG_IS_STOCK_SU == 1
            && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1)
            set(3, QStringLiteral("倉庫内訳"));
    }
    // With line input kind 2 the tax rate is reached from the amount; with kind 1 it is reached
    // from the line memo, in the next block.
    if (f == edtGak && DspFlg_Zeiritu && Slip_Rec.KND_MEISAI_INP == 2 && Calc.IsTaxable(L))
        set(2, QStringLiteral("税率"));
    if (f == edtTekiyo) {
        if (DspFlg_Zeiritu && Slip_Rec.KND_MEISAI_INP == 1 && Calc.IsTaxable(L))
            set(2, QStringLiteral("税率"));
        // Rows count from 0, so row 0 has no line above it to copy from.
        if (CurrentRow() > 0 && RowHasLine(CurrentRow()))
            set(8, QStringLiteral("前行複写"));
    }
    if (f == edtSotoZeiTotal && DspFlg_Zeiritu && Slip_Rec.KND_CMTX_SHIFT == 3)
        set(2, QStringLiteral("税率"));
    if (f == cbxTrade && !RowHasLine(CurrentRow()) && CurrentRow() > 0)
        set(6, QStringLiteral("前行複写"));
    // Comes last because the captions above have to be final by then.
    SetToolButtons();
}

// Leaves the line field, flips the header and returns to the same row. Nothing is flipped if the
// field refuses to be left.
void TFMQBIPSLIP2::ToggleHeaderInLines()
{
    // The totals are looked at with the header and footer shown; the
    // choice holds while the lines are edited.
    QWidget* before = QApplication::focusWidget();
    KeepLineField(before);
    DummyPanel()->setFocus();
    // A field whose exit refuses takes the focus back; finding it there again means its input was
    // not accepted.
    if (before && QApplication::focusWidget() == before)
        return;
    SetHeaderShown(!IsDispHeaderPanel);
    FixDispHeader = IsDispHeaderPanel;
    GoToGrid(CurrentRow());
}

// Handles keys in stages: Enter and scrolling in display mode, then row moves in the line editor,
// then the base form, and last Enter inside the date. A key set to 0 counts as used up.
void TFMQBIPSLIP2::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (IsDispMode() && Key == VK_RETURN) {
        Key = 0;
        // Enter in display mode stands for F3, the next slip. The key is used up even when there
        // is no next slip.
        if (btnF3->isEnabled())
            btnF3->Click();
        return;
    }
    const bool moveKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (IsDispMode() && (moveKey || Key == VK_HOME || Key == VK_END) && Shift.Empty()) {
        // The grid scrolls through the slip's lines.
        const int last = std::max(0, Calc.MList->Count() - 1);
        const int cur = sgrMeisai->Row();
        const int page = std::max(1, sgrMeisai->VisibleRowCount());
        // Moves are clamped to the lines. With 10 lines, 4 rows visible and row 7 current, Page
        // Down gives min(9, 11) = 9 and Page Up gives 3. Without lines last is 0, so the row stays
        // 0.
        const int row = Key == VK_UP ? std::max(0, cur - 1)
                        : Key == VK_DOWN ? std::min(last, cur + 1)
                        : Key == VK_PRIOR ? std::max(0, cur - page)
                        : Key == VK_NEXT ? std::min(last, cur + page)
                        : Key == VK_HOME ? 0
                                         : last;
        Key = 0;
        sgrMeisai->SetRow(row);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // Row moves count only without modifier keys, while Insert and Delete count only with Ctrl;
    // plain Insert and Delete stay with the field.
    const bool lineKey = (moveKey && Shift.Empty()) || (Shift.Contains(ssCtrl) && (Key == VK_INSERT || Key == VK_DELETE));
    if (!IsDispMode() && DMQBPRMSlip && GridCtrl->EditMode() && lineKey && InLineArea(focus)) {
        // A move leaves the line and enters the same field of the other row.
        const Word before = Key;
        LineKeyDown(focus, Key, Shift);
        FPreControl = nullptr;
        // LineKeyDown shows that it used the key by changing it; an unchanged key goes on to the
        // base form.
        if (Key != before)
            return;
    }
    // In display mode F10 has no caption, so the key does nothing there.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // The date control leaves Enter to a form that previews the keys.
    QWidget* f = QApplication::focusWidget();
    // The focus was read anew because the base handler may have moved it. Enter walks year, month,
    // day and from the day on to the first line.
    if (Key == VK_RETURN && !IsDispMode() && ipdYMD->isAncestorOf(f)) {
        Key = 0;
        auto* part = dynamic_cast<TssEdit*>(f);
        // An empty or non-numeric part keeps the focus; the key has already been zeroed.
        if (part && (part->Text().trimmed().isEmpty() || !part->isGoodNumeric()))
            return;
        if (f == ipdYMD->DayEdit()) {
            // A reversal slip passes over the lines and goes to the memo, or to the confirm field
            // when the memo is not selected or cannot be entered.
            if (Calc.IsReversalSlip()) {
                if (IsSelectedField(edtOTLN) && CanEnterField(edtOTLN)) {
                    edtOTLN->setFocus();
                } else {
                    IsLastKakunin = true;
                    edtNo->SetFocus();
                }
            } else {
                GoToGrid(0);
            }
        } else {
            QWidget* n = f == ipdYMD->YearEdit() ? static_cast<QWidget*>(ipdYMD->MonthEdit())
                                                 : static_cast<QWidget*>(ipdYMD->DayEdit());
            if (n)
                n->setFocus();
        }
    }
}

// Routes Enter to the next field. The special cases for the date, the lines, the outside-tax total
// and the memo come first; the remaining fields follow NextInputItem at the end.
void TFMQBIPSLIP2::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    if (IsDispMode())
        return;
    QWidget* f = QApplication::focusWidget();
    if (ComboDigitKey(f, Key))
        return;
    if (Key != 13)
        return;
    // Shared last step of the entry: the memo if it is selected, enterable and not already
    // focused, otherwise the confirm field.
    auto toConfirm = [this] {
        if (IsSelectedField(edtOTLN) && CanEnterField(edtOTLN) && !edtOTLN->hasFocus()) {
            FocusTo(edtOTLN);
        } else {
            IsLastKakunin = true;
            edtNo->SetFocus();
        }
    };
    // Returns before the key is zeroed, so Enter on the confirm field remains for whatever handles
    // it next.
    if (f == edtNo)
        return;
    Key = 0;
    const bool rev = Calc.IsReversalSlip();
    // Without a focused widget f is null; the first test keeps a null DayEdit() from matching it.
    if ((ipdYMD->DayEdit() && f == ipdYMD->DayEdit()) || f == cbxDomain || f == cbxSlipTenka) {
        if (rev) {
            toConfirm();
            return;
        }
        // The date is checked when it is left; a refused date keeps it.
        GoToGrid(0);
        return;
    }
    if (ipdYMD->isAncestorOf(f)) {
        QWidget* n = f == ipdYMD->YearEdit() ? static_cast<QWidget*>(ipdYMD->MonthEdit()) : ipdYMD->DayEdit();
        if (n)
            n->setFocus();
        return;
    }
    if (InLineArea(f)) {
        QWidget* n = NextInputItem(f);
        // The row ends at the line memo, when there is no further field, when the next field lies
        // outside the line panel, or on an empty line as judged by EndsEmptyDictLine.
        const bool lineEnd = f == edtTekiyo || n == f || !pnlLine->isAncestorOf(n) || EndsEmptyDictLine(f);
        // The default 0 also covers an index outside the list, such as -1 when nothing is
        // selected, so that case counts as the blank trade kind too.
        if (f == cbxTrade && TradeSeqList.value(cbxTrade->ItemIndex(), 0) == 0 && !RowHasLine(CurrentRow())) {
            // The blank trade kind on the new row ends the lines as F4 does.
            DummyPanel()->setFocus();
            // Calls the handler directly, so the enabled state of the button plays no part. With
            // the focus moved off the lines, F4 goes on to the outside-tax total, the memo or the
            // confirm field.
            btnF4->OnClick(btnF4);
            return;
        }
        // The field is applied before the next one is picked: what it
        // changed decides which fields of the line can still be typed in.
        if (!lineEnd && MoveOnAfterField(f) != TLineMove::LineEnded)
            return;
        // The field is left on its own row first: an exit that refuses (a
        // cancelled tax amount) keeps it there.
        DummyPanel()->setFocus();
        // (The window's own focus: a dialog the exit opened may still hold
        // the application's.)
        if (window()->focusWidget() != DummyPanel())
            return;
        // The row is read after the field has been left. From the last line, say row 2 of 3, this
        // opens row 3, the new row.
        GoToGrid(CurrentRow() + 1);
        return;
    }
    if (f == edtSotoZeiTotal) {
        toConfirm();
        return;
    }
    if (f == edtOTLN) {
        IsLastKakunin = true;
        edtNo->SetFocus();
        return;
    }
    QWidget* n = NextInputItem(f);
    if (n && n != f)
        FocusTo(n);
}

// The amount comes from the edit field rather than from the line record, so the test sees what is
// typed there now.
bool TFMQBIPSLIP2::EndsEmptyDictLine(QWidget* W) const
{
    return IsEmptyDictLine(IsUseGoodsDict, W == edtGak, CurrRec.Rec(), edtGak->AsCurrency());
}

// Steps back one field, the reverse of Enter. The focus is read after the base handler has run,
// and the trade combo is tested before the line area because stepping back from it means changing
// rows.
void TFMQBIPSLIP2::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    if (IsDispMode())
        return;
    QWidget* f = QApplication::focusWidget();
    if (f == FirstField())
        return;
    if (f == cbxTrade) {
        // The row before, from the first row back to the date.
        BackToRowAbove(cbxTrade);
        return;
    }
    if (f == sgrMeisai) {
        // The grid itself (no line field open): its rows take F1 as a line
        // does, the first row stepping back to the date.
        BackToRowAbove(nullptr);
        return;
    }
    if (InLineArea(f)) {
        FocusTo(PrevInputItem(f));
        return;
    }
    // From the footer the way back is memo, outside-tax total if it can be entered, then the
    // lines. MList->Count() is the index after the last line: with 3 lines in rows 0 to 2 it opens
    // row 3. A reversal slip goes from the memo straight to the day.
    if (f == edtSotoZeiTotal || f == edtOTLN) {
        if (f == edtOTLN && Calc.IsReversalSlip())
            FocusTo(ipdYMD->DayEdit());
        else if (f == edtOTLN && CanEnterField(edtSotoZeiTotal))
            edtSotoZeiTotal->setFocus();
        else
            GoToGrid(Calc.MList->Count());
        return;
    }
    // Walks day, month, year. From the year the field before is looked up for the date control as
    // a whole, not for its part.
    if (ipdYMD->isAncestorOf(f)) {
        if (f == ipdYMD->DayEdit())
            ipdYMD->MonthEdit()->setFocus();
        else if (f == ipdYMD->MonthEdit())
            ipdYMD->YearEdit()->setFocus();
        else
            FocusTo(PrevInputItem(ipdYMD));
        return;
    }
    if (f == cbxDomain || f == cbxSlipTenka) {
        FocusTo(ipdYMD->DayEdit());
        return;
    }
    FocusTo(PrevInputItem(f));
}

// Toggles between methods 1 and 2; a method other than 1 becomes 1. Reversal slips keep theirs.
void TFMQBIPSLIP2::SwitchTaxMethod()
{
    if (Calc.IsReversalSlip())
        return;
    SetTaxMethod(Slip_Rec.KND_CMTX_SHIFT == 1 ? 2 : 1);
}

// The order matters: the amounts are recomputed under the new method before the header shows them,
// and the key captions come last because they depend on the method.
void TFMQBIPSLIP2::SetTaxMethod(int Shift)
{
    Slip_Rec.KND_CMTX_SHIFT = Shift;
    ReCalcSlip();
    DspHeader();
    SetFieldEnabled();
    SetEntryButtons();
}

void TFMQBIPSLIP2::SwitchJapan()
{
    if (Calc.IsReversalSlip())
        return;
    SetDomain(Slip_Rec.WKT_IS_JAPAN == 1 ? 0 : 1);
}

void TFMQBIPSLIP2::SetDomain(int IsJapan)
{
    Slip_Rec.WKT_IS_JAPAN = IsJapan;
    // Raised just for this one recomputation, which can thereby tell a change of domain from an
    // ordinary edit. It has to be lowered again before the next ReCalcSlip.
    Calc.IsChangeJapan = true;
    ReCalcSlip();
    Calc.IsChangeJapan = false;
    DspHeader();
    SetFieldEnabled();
    SetEntryButtons();
}

// Picks a supplier from the list, limited to GEN for a slip of kind 5 and KAKE otherwise. The
// list's AP record is handed in and taken back, so it carries over to the next opening.
void TFMQBIPSLIP2::OpenSupplierList()
{
    TFMQBSLSIIRE list(this);
    list.SetLK_APRecord(SLSIIRE_AP_Rec);
    int code = edtCstmCD->AsInteger();
    const Word r = list.Execute(true, KindOfSlip() == 5 ? QStringLiteral("GEN") : QStringLiteral("KAKE"), code);
    SLSIIRE_AP_Rec = list.LK_APRecord();
    // The focus must be back on the code before the result is handled: btnF1Click decides from the
    // focused widget where to step back to.
    edtCstmCD->setFocus();
    if (r == 13) {
        // The code is padded with zeros to six digits, 123 becoming 000123. Then the field's exit
        // is run as if Enter had been pressed in it.
        edtCstmCD->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
        SetLastKey(VK_RETURN);
        CstmCDExit();
    } else if (r == 112) {
        btnF1Click(btnF1);
    }
}

// Works like the supplier list, but also passes the slip's supplier and the price basis: NUKI for
// tax methods 1 and 3, KOMI for 2, empty for others.
void TFMQBIPSLIP2::OpenGoodsList()
{
    DMQBPRMSlip->CloseDataSets();
    TFMQBSLGOODS list(this);
    list.SetLK_APRecord(SLGOODS_AP_Rec);
    const int shift = Slip_Rec.KND_CMTX_SHIFT;
    const QString price = shift == 1 || shift == 3 ? QStringLiteral("NUKI") : shift == 2 ? QStringLiteral("KOMI") : QString();
    QString code = edtGoodsCD->Text();
    const Word r = list.Execute(true, QStringLiteral("S"), Slip_Rec.CSTM_CD, QStringLiteral("R"), price, code);
    SLGOODS_AP_Rec = list.LK_APRecord();
    edtGoodsCD->setFocus();
    if (r == 13) {
        edtGoodsCD->SetText(code);
        SetLastKey(VK_RETURN);
        GoodsCDExit();
    } else if (r == 112) {
        btnF1Click(btnF1);
    }
}

// ---- display mode -------------------------------------------------------------------

void TFMQBIPSLIP2::BrowseSlip(bool Next)
{
    // With no slip in the model the record on the screen serves as the starting point of the step.
    const TSlip_Rec s = DMQBPRMSlip->GetSlipCount() > 0 ? DMQBPRMSlip->GetSlipRec(SlipIndex) : Slip_Rec;
    // 99 has to be tested before the general case above 0, or CSV data would be browsed as work
    // data.
    const TSlipSource source =
        FKnd_ReadData == 99 ? TSlipSource::CSV : FKnd_ReadData > 0 ? TSlipSource::Work : TSlipSource::Stored;
    if (StepToNeighbourSlip(DMQBPRMSlip, s, source, Next ? FOnNextSlip : FOnPrevSlip, Next ? FOnNextSlipWK : FOnPrevSlipWK,
                            Next ? FOnNextSlipCSV : FOnPrevSlipCSV, SlipIndex))
        RestartSlip();
}

// Turns the slip on show into one being edited. Read-in data is built again from its source; a
// stored slip becomes an edit slip or a minus slip, depending on CheckModifySlip.
void TFMQBIPSLIP2::ModifySlip()
{
    if (FKnd_ReadData == 99)
        return;
    if (FKnd_ReadData > 0) {
        TErrorTypes errs;
        DMQBPRMSlip->ClearSlipList();
        // A result up to 200 opens the slip for editing, a higher one only brings the message. The
        // screen restarts either way, since the slip list has already been cleared.
        if (DMQBPRMSlip->MakeReadDataSlip(DMQBPRMSlip->DataSeq, DMQBPRMSlip->Denpyo_ID, false, errs) <= 200)
            DMQBPRMSlip->Mode = SMode_Edit;
        else
            ConfirmMsg(QStringLiteral("この伝票は不完全データとなるため訂正できません。"));
        RestartSlip();
        return;
    }
    const TSlip_Rec s = DMQBPRMSlip->GetSlipRec(SlipIndex);
    if (!SlipStillOpen(s))
        return;
    // 0 stops here, 1 edits the slip itself, and other answers go through MakeMinusSlip.
    const int r = DMQBPRMSlip->CheckModifySlip(s);
    if (r == 0)
        return;
    if (r == 1)
        DMQBPRMSlip->MakeEditSlip(s.KND_DENPYO_INP, true);
    else
        DMQBPRMSlip->MakeMinusSlip(s.KND_DENPYO_INP, true);
    RestartEditing();
}

// Answers whether the slip may still be worked on. On false the slip list is already cleared and
// the screen restarted, so the caller has to return at once.
bool TFMQBIPSLIP2::SlipStillOpen(const TSlip_Rec& S)
{
    if (DMQBPRMSlip->CheckUpdDel(S))
        return true;
    DMQBPRMSlip->ClearSlipList();
    RestartSlip();
    return false;
}

// Shows the slip the model has just made, from index 0. The mode is switched first so that the
// restart runs as editing.
void TFMQBIPSLIP2::RestartEditing()
{
    SlipIndex = 0;
    DMQBPRMSlip->Mode = SMode_Edit;
    RestartSlip();
}

// Deletes the slip outright when CheckDeleteSlip answers 1; for other answers except 0 it opens a
// minus slip for editing instead, and nothing is deleted here.
void TFMQBIPSLIP2::DeleteSlip()
{
    if (FKnd_ReadData == 99 || DMQBPRMSlip->GetSlipCount() == 0)
        return;
    const TSlip_Rec s = DMQBPRMSlip->GetSlipRec(SlipIndex);
    if (!SlipStillOpen(s))
        return;
    const int r = DMQBPRMSlip->CheckDeleteSlip(s);
    if (r == 0)
        return;
    if (r == 1) {
        ClearGuideMessage();
        ClearFunctionButtons();
        ClearControlButtons();
        // The deletion runs without returning to the event loop: paint the
        // cleared keys now, or the user never sees them gone.
        repaint();
        // FIsRN is raised only when the deletion succeeds; the list is cleared and the screen
        // restarted after a failure as well.
        if (DMQBPRMSlip->Call_SlipDL())
            FIsRN = true;
        DMQBPRMSlip->ClearSlipList();
        DMQBPRMSlip->Mode = SMode_Disp;
        RestartSlip();
        return;
    }
    DMQBPRMSlip->MakeMinusSlip(s.KND_DENPYO_INP, false);
    RestartEditing();
}

// ---- the supplier's earlier slips ----------------------------------------------------

void TFMQBIPSLIP2::CopyPrevSlip()
{
    // On false nothing has been switched yet, so the entry simply goes on.
    if (!LoadPartnersLastSlip(false, Slip_Rec))
        return;
    IsCopyDenpyo = true;
    SlipIndex = 0;
    RestartSlip();
    // Entry resumes at the slip number, or at the field after it when the number is not among the
    // selected fields.
    QWidget* n = IsSelectedField(edtSlipNo) ? static_cast<QWidget*>(edtSlipNo) : NextInputItem(edtSlipNo);
    FocusTo(n);
}

void TFMQBIPSLIP2::ShowRecentSlips()
{
    if (!LK_FMQBMCSLIPDISP)
        return;
    const int kind = KindOfSlip() == 5 ? 5 : 6;
    // Without DM_MOSINFO the start date is 0, which leaves the date condition in the query without
    // effect.
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    // Held in a member because the callbacks below move through this one query and must find it
    // alive; they test it for null first.
    qryRecent = std::make_unique<TFDQuery>(nullptr);
    qryRecent->ConnectionName = DMConnectionName();
    qryRecent->SQL->SetText(QStringLiteral(
        "SELECT D.DENPYO_ID, D.KND_DENPYO_INP FROM QB_SIDENPYO D JOIN QB_SIRELINK L ON L.CSTM_CD = D.CSTM_CD "
        "WHERE L.LINK_CD = :LINK AND D.KND_DENPYO_INP = :K AND D.IS_MUKO = 0 AND D.TRD_YMD >= :ST "
        "ORDER BY D.DENPYO_ID DESC"));
    qryRecent->ParamByName(QStringLiteral("LINK"))->AsInteger = TLK_EXEINFO.LinkCd;
    qryRecent->ParamByName(QStringLiteral("K"))->AsInteger = kind;
    qryRecent->ParamByName(QStringLiteral("ST"))->AsInteger = st;
    qryRecent->Open();
    // With no slip found the query is released and the display is not opened, so current() below
    // always has a row to read.
    if (qryRecent->Eof()) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        qryRecent.reset();
        return;
    }
    auto current = [this](QString& ID, int& Kind) {
        ID = qryRecent->FieldByName(QStringLiteral("DENPYO_ID"))->AsString();
        Kind = qryRecent->FieldByName(QStringLiteral("KND_DENPYO_INP"))->AsInteger();
    };
    QString id;
    int k = 0;
    current(id, k);
    // The query runs from the newest slip down, so the first callback (Next) steps to an older
    // slip and the second (Prior) to a newer one. Both report their end through IsEOF and then
    // leave ID and Kind untouched.
    LK_FMQBMCSLIPDISP->Execute(
        id, k, 0, 0,
        [this, current](QString& ID, int& Kind, bool& IsEOF) {
            if (!qryRecent)
                return;
            // Past the oldest the query stays on it, so that the next
            // newer slip is the one before the slip still on show.
            qryRecent->Next();
            if (qryRecent->Eof()) {
                IsEOF = true;
                return;
            }
            current(ID, Kind);
        },
        [this, current](QString& ID, int& Kind, bool& IsEOF) {
            if (!qryRecent)
                return;
            qryRecent->Prior();
            if (qryRecent->Bof()) {
                IsEOF = true;
                return;
            }
            current(ID, Kind);
        },
        [this](TObject*) {
            if (qryRecent)
                qryRecent->Close();
        });
}
