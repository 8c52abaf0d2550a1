// The sales slip screen: header fields and their checks, the field rules,
// the function keys and tool bar, the keyboard navigation and the display
// mode's commands.
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBMCSLIPDISP.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBAPSLIPINFO.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBRCGOODSPRICE.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNUNIT.h"
#include "slips/QBWNPRICE.h"
#include "util/ssDate.h"
#include "slips/QBIPBILYOTEIYMD.h"
#include "masters/QBSLTOKU.h"
#include "slips/QBWNOTLN.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <memory>

namespace {

// A field takes input when it is shown, enabled and not read-only. isVisible() also answers false
// while a parent is hidden, and a null pointer counts as not writable. Controls that are neither
// an edit nor a combo box, such as the date, pass on the first test alone.
bool Writable(QWidget* W)
{
    if (!W || !W->isVisible() || !W->isEnabled())
        return false;
    if (auto* e = dynamic_cast<TssEdit*>(W))
        return !e->isReadOnly();
    if (auto* c = dynamic_cast<TssComboBox*>(W))
        return !c->ReadOnly();
    return true;
}

} // namespace

// ---- events ----------------------------------------------------------------------

void TFMQBIPSLIP1::BindEvents()
{
    // The text fields share one pair of handlers, and each lambda holds its own copy of w, so
    // HeaderFieldExit can tell the field by comparing pointers. A field added here needs a branch
    // there too, or its text is never put into Slip_Rec. The cast result is used unchecked, so the
    // list must hold edits only.
    for (QWidget* w : {static_cast<QWidget*>(edtCstmCD), static_cast<QWidget*>(edtCstmNM),
                       static_cast<QWidget*>(edtBranchNM), static_cast<QWidget*>(edtTantoCD),
                       static_cast<QWidget*>(edtClssCD), static_cast<QWidget*>(edtSlipNo),
                       static_cast<QWidget*>(edtOTLN)}) {
        auto* e = dynamic_cast<TssEdit*>(w);
        e->OnEnter = [this, w](TObject*) { FieldEnter(w); };
        e->OnExit = [this, w](TObject*) { HeaderFieldExit(w); };
    }
    // OldDate is taken on entry because HeaderFieldExit puts it back when the new date is refused.
    // The hint differs for a minus slip, where the date is the day the mistake was found instead
    // of the delivery day.
    ipdYMD->OnEnter = [this](TObject*) {
        OldDate = DateOf(ipdYMD);
        ipdYMD->SetHint(IsMinusSlip() ? QStringLiteral("誤りを発見した日付") : QStringLiteral("納品日"));
        FieldEnter(ipdYMD);
    };
    ipdYMD->OnExit = [this](TObject*) { HeaderFieldExit(ipdYMD); };
    for (TssComboBox* c : {cbxDomain, cbxSlipTenka, cbxYoteiT})
        c->OnEnter = [this, c](TObject*) { FieldEnter(c); };
    // Item 0 gives WKT_IS_JAPAN 1 and any other index, no selection included, gives 0. A change
    // that matches the slip ends early, so showing the slip's own value in the box starts no
    // recalculation.
    cbxDomain->OnChange = [this](TObject*) {
        if (IsMinusSlip() || !DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
            return;
        const int v = cbxDomain->ItemIndex() == 0 ? 1 : 0;
        if (v == Slip_Rec.WKT_IS_JAPAN)
            return;
        // The new value must be in the slip before FlipLineTaxation, which reads it to choose the
        // direction, and the lines must be flipped before ApplySlipDefaults recalculates them.
        Slip_Rec.WKT_IS_JAPAN = v;
        FlipLineTaxation();
        ApplySlipDefaults();
        DispSlip();
        EnableFields();
        SetEntryFunctionKeys();
    };
    // The box offers the values 1 and 2, so a slip with KND_CMTX_SHIFT 3 ignores it.
    // ApplySlipDefaults is not used here: on a credit slip whose customer setting is 3 it would
    // write 3 back over the choice. The recalculation and the refresh of Old_Rec and OldList are
    // therefore done directly.
    cbxSlipTenka->OnChange = [this](TObject*) {
        if (IsMinusSlip() || !(Slip_Rec.KND_CMTX_SHIFT == 1 || Slip_Rec.KND_CMTX_SHIFT == 2))
            return;
        const int v = cbxSlipTenka->ItemIndex() == 1 ? 2 : 1;
        if (v == Slip_Rec.KND_CMTX_SHIFT)
            return;
        Slip_Rec.KND_CMTX_SHIFT = v;
        Calc.RecalcLines(-1);
        Old_Rec = Slip_Rec;
        MeisaiList_Copy(MList, OldList);
        DispSlip();
        EnableFields();
    };
    cbxYoteiT->OnChange = [this](TObject*) { cbxYoteiTClick(); };
    BindConfirmField();
    BindKeyBars([this](int No) { RunKey(No); });
    // One button with two uses: in display mode it shows the quantities of a goods slip, in entry
    // mode it opens the slip settings. An accepted settings window (answer 13) may have changed
    // which fields are asked for, so the input items are read again.
    if (btnTb4)
        btnTb4->OnClick = [this](TObject*) {
            if (!DMQBPRMSlip)
                return;
            if (DMQBPRMSlip->Mode == SMode_Disp) {
                // The quantity breakdown of the lines shown.
                if (!IsGoodsSlip() || MList->Count() == 0)
                    return;
                ShowQuantityBreakdown(Slip_Rec, MList,
                                      Slip_Rec.KND_DENPYO_INP == 1 ? 75 + 116 * 256 + 188 * 65536 : 9 + 89 * 256 + 48 * 65536);
                return;
            }
            DMQBPRMSlip->CloseDataSets();
            std::unique_ptr<TFMQBAPSLIPINFO> f(new TFMQBAPSLIPINFO(this));
            if (f->Execute(QStringLiteral("T")) == 13) {
                SetInputItems();
                DispDueDate();
            }
        };
    if (btnTb5)
        btnTb5->OnClick = [this](TObject*) { ChangeDueDates(false); };
    if (btnTb6)
        btnTb6->OnClick = [this](TObject*) {
            if (Slip_Rec.CSTM_CD <= 0)
                return;
            QBShowPartnerInfo(this, true, Slip_Rec.CSTM_CD);
        };
}

// Lets the user set the billing and receipt dates of this slip. Zero in both record fields stands
// for the customer's agreed terms; other values are dates of the slip's own. Nothing happens
// without a customer or when IsSetBilYotei says the slip has no such dates.
void TFMQBIPSLIP1::ChangeDueDates(bool NextInvoice)
{
    if (!DMQBPRMSlip || Slip_Rec.CSTM_CD <= 0 || !DMQBPRMSlip->IsSetBilYotei(Slip_Rec))
        return;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    int no = 0;
    // A slip put on the next invoice is not offered the closing its trade
    // date falls in: an invoice printed since has passed it, and a receipt
    // date reckoned from it would come before the invoice that bills it.
    const int bil = NextInvoice ? M->Get_NextBilPrtYoteiYmd(Slip_Rec)
                    : Slip_Rec.BIL_PRT_YOTEI_YMD > Slip_Rec.TRD_YMD
                        ? Slip_Rec.BIL_PRT_YOTEI_YMD
                        : M->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
    // The receipt date stored in the slip is offered if it is set and not before the trade date.
    // Otherwise it is reckoned from bil, which is why bil has to be settled first. A stored
    // billing date has to be later than the trade date to be offered, while a receipt date on the
    // same day will do.
    const int rcv = !NextInvoice && Slip_Rec.RCV_PAY_YOTEI_YMD >= Slip_Rec.TRD_YMD && Slip_Rec.RCV_PAY_YOTEI_YMD > 0
                        ? Slip_Rec.RCV_PAY_YOTEI_YMD
                        : M->Get_RCV_PAY_YOTEI_YMD(bil, Slip_Rec);
    std::unique_ptr<TFMQBIPBILYOTEIYMD> d(new TFMQBIPBILYOTEIYMD(this));
    d->SetBilYMD(bil);
    d->SetRcvPayYMD(rcv);
    const Word r = d->Execute(M, Slip_Rec, false);
    // Answer 8 goes back to the agreed terms by clearing both dates. An accepted window whose
    // dates were left as offered changes nothing, so a slip holding 0 and 0 stays on the terms
    // instead of being pinned to the dates reckoned for display.
    if (r == 8) {
        Slip_Rec.BIL_PRT_YOTEI_YMD = 0;
        Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
    } else if (r == 13 && (NextInvoice || d->BilYMD() != bil || d->RcvPayYMD() != rcv)) {
        // The next invoice's dates are the slip's own even as offered: the
        // agreed terms would give the closing already passed.
        Slip_Rec.BIL_PRT_YOTEI_YMD = d->BilYMD();
        Slip_Rec.RCV_PAY_YOTEI_YMD = d->RcvPayYMD();
    }
    DispDueDate();
}

// Moves what was typed in a header field into Slip_Rec when the field is left. Names, number and
// outline are copied as they are; customer, staff, class and date pass a check first, and a
// refused value is replaced by the one held on entry.
void TFMQBIPSLIP1::HeaderFieldExit(QWidget* W)
{
    if (FieldStepsOff())
        return;
    const bool f1 = LastKey() == VK_F1;
    const bool byEnter = LastKey() == VK_RETURN;
    // Null for the date field. It is used in the customer branch alone, where the widget is known
    // to be an edit.
    auto* e = dynamic_cast<TssEdit*>(W);
    if (W == edtCstmCD) {
        // F1 back over a code already taken needs no second check; an
        // empty code was never taken and is checked whatever the key.
        const int code = CodeOf(edtCstmCD);
        if (f1 && e->AsString() == OldValue.toString() && code != 0)
            return;
        // A refused customer code brings the focus back whichever way the field was left, because
        // the rest of the slip depends on the customer. The staff, class and date branches hold
        // the user only after Enter and let a mouse click elsewhere go through.
        if (!ApplyCustomerCode(code)) {
            RestoreCode(edtCstmCD);
            edtCstmCD->SetFocus();
        }
        return;
    }
    // Leaving with F1 means going back, so the typed text is dropped before any check or message
    // can run.
    if (f1) {
        RestoreValue(W);
        return;
    }
    if (W == edtCstmNM)
        StrToFixed(Slip_Rec.CSTM_NM, 32, edtCstmNM->AsString());
    else if (W == edtBranchNM)
        StrToFixed(Slip_Rec.BRANCH_NM, 32, edtBranchNM->AsString());
    else if (W == edtSlipNo) {
        StrToFixed(Slip_Rec.SLIP_NO, 6, edtSlipNo->AsString());
    } else if (W == edtOTLN)
        StrToFixed(Slip_Rec.DENPYO_OTLN, 52, edtOTLN->AsString());
    else if (W == edtTantoCD) {
        if (!ApplyStaffText(edtTantoCD->AsString())) {
            edtTantoCD->SetAsString(OldValue.toString());
            if (byEnter)
                edtTantoCD->SetFocus();
        }
    } else if (W == edtClssCD) {
        if (!ApplyClassText(edtClssCD->AsString())) {
            edtClssCD->SetAsString(OldValue.toString());
            if (byEnter)
                edtClssCD->SetFocus();
        }
    } else if (W == ipdYMD) {
        // An unchanged date is still checked but not applied, so passing through the field neither
        // recalculates the slip nor shows the notices of ApplyTradeDate.
        const int ymd = DateOf(ipdYMD);
        if (!CheckTradeDate(ymd, byEnter)) {
            SetDate(ipdYMD, OldDate);
            if (byEnter)
                ipdYMD->SetFocus();
        } else if (ymd != Slip_Rec.TRD_YMD) {
            ApplyTradeDate(ymd);
        }
    }
}

// ---- header checks -----------------------------------------------------------------

bool TFMQBIPSLIP1::ApplyCustomerCode(int Code)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TFDQuery* q = nullptr;
    ErrCode = 0;
    // A code that is no customer, or one outside the link group, is refused
    // without a word; the old code comes back.
    if (Code == 0 || Code == 999999 || !M->GetQuery_Toku(Code, q))
        return false;
    // A new slip made from an estimate stays with the estimate's customer; typing that same
    // customer again is allowed.
    if (M->Mode == SMode_New && Slip_Rec.EST_SEQ > 0 && Code != Slip_Rec.CSTM_CD) {
        ErrCode = 1;
        ShowMsg(QStringLiteral("見積書と異なる取引先には変更できません。"), 2, 1);
        return false;
    }
    // Customers are opened separately for cash and credit slips. A customer with IS_USE_GENKIN 1
    // and IS_USE_KAKE 0 is accepted on a cash slip and refused on a credit one. The flag has to be
    // read before q is handed to GetQuery_TokuLink.
    const bool cash = Slip_Rec.KND_DENPYO_INP == 1;
    const int usable = SlipCol_Int(q, cash ? "IS_USE_GENKIN" : "IS_USE_KAKE");
    if (M->Mode != SMode_Disp && usable != 1) {
        ShowMsg(QStringLiteral("当取引先には%1伝票の入力はできません。").arg(cash ? QStringLiteral("現金売上") : QStringLiteral("掛売上")), 2, 1);
        return false;
    }
    // The link group is tested for a change of customer only, so a slip keeps the customer it
    // already has. A negative LinkCd switches the test off.
    if (Code != Slip_Rec.CSTM_CD && TLK_EXEINFO.LinkCd >= 0 && !M->GetQuery_TokuLink(Code, q))
        return false;
    const int oldJapan = Slip_Rec.WKT_IS_JAPAN;
    // The third argument is false only when the code equals both the slip's customer and the one
    // in Old_Rec, that is when the same code was entered again. Old_Rec must still hold the
    // earlier customer here; ApplySlipDefaults below overwrites it.
    M->SetInfo_Toku(Code, Slip_Rec, Code != Old_Rec.CSTM_CD || Slip_Rec.CSTM_CD != Code, false);
    if (Slip_Rec.WKT_IS_JAPAN != oldJapan)
        FlipLineTaxation();
    ApplySlipDefaults();
    // A number is drawn once, for a new slip that has none. A number the user typed, or one drawn
    // for an earlier customer choice, is kept.
    if (M->Mode == SMode_New && FixedToStr(Slip_Rec.SLIP_NO).isEmpty())
        StrToFixed(Slip_Rec.SLIP_NO, 6, M->GetSlipNo(1));
    DispSlip();
    EnableFields();
    return true;
}

// An empty field means no staff and is carried as 999999. That number typed by hand is refused, so
// it can't be mistaken for a real code. Text that is no number becomes 0 in toInt() and is left
// for TakeStaff to judge.
bool TFMQBIPSLIP1::ApplyStaffText(const QString& Text)
{
    const QString t = Text.trimmed();
    const int code = t.isEmpty() ? 999999 : t.toInt();
    if (!t.isEmpty() && code == 999999)
        return false;
    // As with the customer, a slip made from an estimate keeps its staff. Emptying the field
    // counts as a change too, since 999999 differs from the estimate's code.
    if (DMQBPRMSlip->Mode == SMode_New && Slip_Rec.EST_SEQ > 0 && code != Slip_Rec.TANTO_CD) {
        ShowMsg(QStringLiteral("見積書と異なる担当者には変更できません。"), 2, 1);
        return false;
    }
    if (!TakeStaff(Slip_Rec, code))
        return false;
    DispSlip();
    EnableFields();
    return true;
}

// The screen is redrawn only after TakeClassText has accepted the text. On a refusal the false
// result makes HeaderFieldExit put the old text back.
bool TFMQBIPSLIP1::ApplyClassText(const QString& Text)
{
    if (!TakeClassText(Slip_Rec, Text))
        return false;
    DispSlip();
    EnableFields();
    return true;
}

// Answers whether a trade date may be used, without changing the slip. ByEnter is handed on to
// BeyondWorkingDay, which needs to know how the field was left.
bool TFMQBIPSLIP1::CheckTradeDate(int Ymd, bool ByEnter)
{
    ErrCode = 0;
    if (Ymd <= 0)
        return false;
    if (BeyondWorkingDay(Ymd, ByEnter))
        return false;
    // The permitted span runs from the start of period 60 to the end of period 62, both days
    // included. Without DM_MOSINFO, or with no start date set, st is 0 and the span is not
    // checked.
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    const int ed = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    if (st > 0 && (Ymd < st || Ymd > ed))
        return false;
    return true;
}

// Puts an already checked date into the slip and renews what hangs on it: the due dates, the tax
// rate table, the list of business kinds and the rates of the lines. The old date is kept first,
// as the rate tables of both days are compared below.
void TFMQBIPSLIP1::ApplyTradeDate(int Ymd)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const int oldYmd = Slip_Rec.TRD_YMD;
    Slip_Rec.TRD_YMD = Ymd;
    // Neither due date may lie before the trade date. If the trade date moves from the 10th to the
    // 25th and billing was set to the 20th, both dates go back to 0, even when the receipt date is
    // still later than the 25th, because the two are kept as a pair.
    if ((Slip_Rec.BIL_PRT_YOTEI_YMD > 0 && Slip_Rec.BIL_PRT_YOTEI_YMD < Ymd)
        || (Slip_Rec.RCV_PAY_YOTEI_YMD > 0 && Slip_Rec.RCV_PAY_YOTEI_YMD < Ymd)) {
        Slip_Rec.BIL_PRT_YOTEI_YMD = 0;
        Slip_Rec.RCV_PAY_YOTEI_YMD = 0;
        InfoMessage(QStringLiteral("納品日を%1以降の日付に変更したため、\n%2は「約定通り」に変更されます。")
                        .arg(QStringLiteral("請求日または入金予定日"), QStringLiteral("請求日および入金予定日")));
    }
    // Must come before the line loop, which takes its rates from ZeiTbl.
    M->SetZeiTable(Ymd);
    TStringList kinds;
    M->SetKindList(Ymd, &kinds);
    cbxJigyoKbn->Clear();
    for (int i = 0; i < kinds.Count(); ++i)
        cbxJigyoKbn->AddItem(kinds.Strings(i));
    // Lines are looked at only when the two days use different rate tables. A minus slip is left
    // out and keeps the rates it has, and a slip that had no date yet has nothing to compare with.
    if (!IsMinusSlip() && DMQB_MASTER && oldYmd > 0
        && DMQB_MASTER->SelectZeirituTable(Ymd) != DMQB_MASTER->SelectZeirituTable(oldYmd)) {
        bool notice = false;
        for (int i = 0; i < MList->Count(); ++i) {
            TMeisai_Rec L = MeisaiList_Get(MList, i);
            if (!TSalesSlipCalc::IsTaxableDomestic(L, Slip_Rec))
                continue;
            if (IsGoodsSlip()) {
                // Only goods that follow the date get a new rate. A line with a rate of its own is
                // skipped altogether, so it doesn't raise the notice either.
                if (L.WKG_IS_USE_UR_CMTX_NO != 1)
                    continue;
                const int no = L.WKG_UR_CMTX_NO;
                // The goods' rate number picks the entry in the new table: with number 2 the line
                // takes ZeiTbl[2]. Anything outside 1 to 5 leaves the line's rate as it is.
                if (no >= 1 && no <= 5) {
                    L.CMTX_RIT = M->ZeiTbl[no];
                    L.WK_CMTX_NO = no;
                    MeisaiList_Update(MList, i, L);
                }
            }
            // Lines without an amount bring no notice, as their tax does not change. On a slip
            // entered by amount the rates stay untouched and the notice tells the user to change
            // them by hand.
            if (L.TRD_GAK != Currency())
                notice = true;
        }
        if (notice)
            InfoMessage(IsGoodsSlip()
                            ? QStringLiteral("「%1」を変更したことで消費税率を「日付判定」する商品の\n税率が変わります。\n"
                                             "変更後の税率で、消費税額を再計算します。")
                                  .arg(QStringLiteral("納品日"))
                            : QStringLiteral("参照先の税率テーブルが変更されました。\n明細の税率は自動で変更されません。"
                                             "税率を変更する場合は、\n「金額」欄にカーソルを移動し、「F2税率」ボタンをクリック\n"
                                             "してください。"));
    }
    // Runs after the rates are in the lines, because this call recalculates the amounts from them.
    ApplySlipDefaults();
    DispSlip();
    EnableFields();
}

// Settles the tax method and the business kind from the customer and control settings,
// recalculates the lines and takes the result as the new comparison state. It is called after
// every header change that can touch one of these, and does nothing on a minus slip.
void TFMQBIPSLIP1::ApplySlipDefaults()
{
    if (IsMinusSlip() || !DMQBPRMSlip)
        return;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const bool credit = Slip_Rec.KND_DENPYO_INP != 1;
    const int ctrlShift = M->CtrlInteger(QStringLiteral("KND_CMTX_SHIFT"));
    bool billTime = false;
    // Method 3 exists for credit slips only. billTime is set when the slip already has it, or when
    // the customer's setting, or failing a valid one the control setting, asks for it. The method
    // is then chosen again below even though the customer is the same.
    if (credit) {
        if (Slip_Rec.KND_CMTX_SHIFT == 3)
            billTime = true;
        else if (Slip_Rec.WKT_KND_CMTX_SHIFT >= 1 && Slip_Rec.WKT_KND_CMTX_SHIFT <= 3)
            billTime = Slip_Rec.WKT_KND_CMTX_SHIFT == 3;
        else
            billTime = ctrlShift == 3;
    }
    // A method the user picked survives as long as the customer stays the same and 3 is not
    // involved: a credit slip switched to 1 keeps it although the customer's setting is 2. With a
    // new customer it becomes 2.
    if (Slip_Rec.CSTM_CD != Old_Rec.CSTM_CD || Slip_Rec.KND_CMTX_SHIFT == 0 || billTime) {
        Slip_Rec.KND_CMTX_SHIFT = (Slip_Rec.WKT_KND_CMTX_SHIFT >= 1 && Slip_Rec.WKT_KND_CMTX_SHIFT <= 3)
                                      ? Slip_Rec.WKT_KND_CMTX_SHIFT
                                      : ctrlShift;
        // Brings the result into range. No customer setting and a control setting of 0 give 1, and
        // a cash slip whose customer has 3 also gets 1.
        if (Slip_Rec.KND_CMTX_SHIFT < 1 || Slip_Rec.KND_CMTX_SHIFT > 3)
            Slip_Rec.KND_CMTX_SHIFT = 1;
        if (!credit && Slip_Rec.KND_CMTX_SHIFT == 3)
            Slip_Rec.KND_CMTX_SHIFT = 1;
    }
    // The trade date decides which table of business kinds applies, and with it which control
    // setting serves as the default. A customer kind outside 1 to FJigyoMaxValue falls back to
    // that default, and a date without a table clears the kind.
    const int table = M->GetJigyoTableNo(Slip_Rec.TRD_YMD);
    if (table == 1 || table == 2) {
        const int fallback = M->CtrlInteger(table == 1 ? QStringLiteral("OLD_MAIN_KIND") : QStringLiteral("NEW_MAIN_KIND"));
        Slip_Rec.KIND = (Slip_Rec.WKT_KIND >= 1 && Slip_Rec.WKT_KIND <= FJigyoMaxValue) ? Slip_Rec.WKT_KIND : fallback;
    } else {
        Slip_Rec.KIND = 0;
    }
    // Calc works from these two values, so they have to be set before the lines are recalculated.
    Calc.MaxKind = FJigyoMaxValue;
    Calc.IsCopyEstm = IsCopyEstm;
    Calc.RecalcLines(UpdateMeisaiIdx);
    // From here on the customer counts as unchanged, so the next call no longer resets the tax
    // method for that reason.
    Old_Rec = Slip_Rec;
    MeisaiList_Copy(MList, OldList);
}

// Switches the taxation of goods lines after WKT_IS_JAPAN has changed; the caller sets the flag
// first and recalculates afterwards. Slips entered by amount are not touched.
void TFMQBIPSLIP1::FlipLineTaxation()
{
    if (!IsGoodsSlip())
        return;
    for (int i = 0; i < MList->Count(); ++i) {
        // L is a copy, so a change reaches the list only through MeisaiList_Update.
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        // Only goods marked as reversible take part. Goods with WKG_KND_UR_KAZEI 0 or 2 and those
        // with WKG_IS_UTIZEI 1 keep their taxation wherever the customer is.
        if (L.WKG_KND_UR_KAZEI == 0 || L.WKG_KND_UR_KAZEI == 2 || L.WKG_IS_UTIZEI == 1
            || L.WKG_IS_REVERSE_KAZEI_FUKAZEI != 1)
            continue;
        // A line with KND_KAZEI 1 becomes 2 when the slip leaves Japan and 1 again when it
        // returns. On the way back values other than 2 are left alone. A line that was already 2
        // before leaving also returns as 1.
        if (Slip_Rec.WKT_IS_JAPAN == 1) {
            if (L.KND_KAZEI == 2)
                L.KND_KAZEI = 1;
        } else {
            L.KND_KAZEI = 2;
        }
        MeisaiList_Update(MList, i, L);
    }
}

// ---- field rules ---------------------------------------------------------------------

void TFMQBIPSLIP1::EnableFields()
{
    if (!DMQBPRMSlip)
        return;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const bool minus = IsMinusSlip();
    // Read-only state and tab stop are changed together, so the Tab key doesn't halt on a locked
    // edit.
    auto ro = [](TssEdit* E, bool ReadOnly) {
        E->setReadOnly(ReadOnly);
        E->SetTabStop(!ReadOnly);
    };
    ro(edtCstmCD, minus);
    ro(edtCstmNM, minus);
    ro(edtBranchNM, minus);
    cbxDomain->SetReadOnly(minus);
    ro(edtTantoCD, minus || M->CtrlInteger(QStringLiteral("IS_USE_TANTO")) != 1);
    ro(edtClssCD, minus || M->CtrlInteger(QStringLiteral("IS_USE_CLSS")) != 1);
    // The slip number stays open even on a minus slip, where the customer, staff and class fields
    // are locked.
    ro(edtSlipNo, false);
    cbxSlipTenka->SetReadOnly(minus || !(Slip_Rec.KND_CMTX_SHIFT == 1 || Slip_Rec.KND_CMTX_SHIFT == 2));

    const TMeisai_Rec& L = CurrRec;
    const int kind = Calc.TradeKind(L.TRADE_SEQ);
    // Lines of trade kinds 2 and 4 take neither quantity nor prices; those fields are locked
    // below.
    const bool k24 = kind == 2 || kind == 4;
    const QString tw = FixedToStr(L.WK_TRADE_WTAX);
    // The taxation can't be chosen when the trade has a tax class that IsUriageKazei rejects, or
    // when the goods fix it. The last condition covers reversible goods on a slip outside Japan,
    // whose value was set by FlipLineTaxation.
    bool kazeiRO = false;
    if (!tw.isEmpty() && !M->IsUriageKazei(tw))
        kazeiRO = true;
    else if (IsGoodsSlip() && !FixedToStr(L.GOODS_CD).isEmpty())
        kazeiRO = L.WKG_IS_UTIZEI == 1 || L.WKG_KND_UR_KAZEI == 0 || L.WKG_KND_UR_KAZEI == 2
                  || (Slip_Rec.WKT_IS_JAPAN != 1 && L.WKG_KND_UR_KAZEI == 1 && L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1);
    cbxKazei->SetReadOnly(kazeiRO);
    cbxKazei->SetTabStop(!kazeiRO);
    const bool goods = IsGoodsSlip();
    // A slip entered by amount has no goods, quantity or price fields. Hiding them also keeps the
    // cursor out, because Writable refuses a field that isn't visible.
    for (TssEdit* e : {edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit, edtSuu, edtPrice1, edtPrice2})
        e->setVisible(goods);
    lblPrice1->setVisible(!goods);
    if (goods) {
        for (TssEdit* e : {edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit})
            ro(e, false);
        ro(edtSuu, k24);
        ro(edtPrice2, k24);
        ro(edtPrice1, k24 || L.WKG_IS_UTIZEI == 1);
    }
    // With quantity 3 and unit price 100 the amount is locked on a goods line. If either of them
    // is 0 it can be typed directly. On a slip entered by amount it is always open.
    ro(edtGak, goods && !(L.TRD_SU == Currency() || L.TRD_PRC1 == Currency()));
    const int table = M->GetJigyoTableNo(Slip_Rec.TRD_YMD);
    const QString w = FixedToStr(L.WTAX);
    // The business kind can be chosen on a taxable domestic line when the trade date has a kind
    // table and the line's tax class is 1 or 11.
    cbxJigyoKbn->SetReadOnly(!(TSalesSlipCalc::IsTaxableDomestic(L, Slip_Rec) && (table == 1 || table == 2)
                               && (w == QLatin1String("1") || w == QLatin1String("11"))));
    ro(edtTekiyo, false);
}

// Reads from the control settings which fields the user stops at and what the lines display. It is
// called again after the slip settings window, as that window can change these settings.
void TFMQBIPSLIP1::SetInputItems()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    // Without a model every setting counts as off, which leaves the fields marked true below as
    // the only stops.
    auto on = [M](const char* Col) { return M && M->CtrlInteger(QString::fromLatin1(Col)) == 1; };
    SelectFields({
        {edtCstmCD, true},
        {edtCstmNM, on("IS_INP_CSTM_NM")},
        {edtBranchNM, on("IS_INP_BRANCH_NM")},
        {edtTantoCD, on("IS_INP_TANTO_CD")},
        {edtClssCD, on("IS_INP_CLSS_CD")},
        {edtSlipNo, on("IS_INP_SLIP_NO")},
        {ipdYMD, true},
        {cbxDomain, false},
        {cbxSlipTenka, false},
        {cbxYoteiT, false},
        {cbxTrade, true},
        {cbxKazei, on("IS_INP_WTAX")},
        {edtGoodsCD, true},
        {edtGoodsNM, on("IS_INP_GOODS_CD")},
        {edtGoodsType, on("IS_INP_GOODS_TYPE")},
        {edtUnit, on("IS_INP_UNIT")},
        {edtSuu, true},
        {edtPrice1, true},
        {edtGak, true},
        {edtPrice2, true},
        {cbxJigyoKbn, false},
        {edtTekiyo, on("IS_INP_MEISAI_OTLN")},
        {edtOTLN, on("IS_INP_DENPYO_OTLN")},
    });
    DspFlg_Zeiritu = on("IS_INP_CMTX_RIT");
    DspFlg_Kind = on("IS_INP_KIND");
    IsInp_BaraSu = on("IS_INP_BARA_SU");
    IsDsp_RcvYotei = on("IS_DSP_RCV_YOTEI");
}

// ---- navigation ---------------------------------------------------------------------

void TFMQBIPSLIP1::ConfirmFieldEntered()
{
    ClearGuideMessage();
}

bool TFMQBIPSLIP1::CanEnterField(QWidget* W) const
{
    return Writable(W);
}

// Finds the first edit or combo box that takes input; the date is neither and is passed over. F1On
// uses the answer as the point where going back ends. The result is null when no field is
// writable.
QWidget* TFMQBIPSLIP1::FirstInputItem() const
{
    for (QWidget* w : FldSelItems)
        if ((dynamic_cast<TssEdit*>(w) || dynamic_cast<TssComboBox*>(w)) && Writable(w))
            return w;
    return nullptr;
}

// Takes the user out of the header or the lines to the outline, if that is an input item, and
// otherwise straight to the confirm field.
void TFMQBIPSLIP1::LeaveToLinesOrOutline()
{
    if (IsSelectedField(edtOTLN) && Writable(edtOTLN)) {
        FocusControl(edtOTLN);
        return;
    }
    // Set before the focus moves, so that handlers run by the move already find it.
    IsLastKakunin = true;
    edtNo->SetFocus();
}

void TFMQBIPSLIP1::OpenSpecialPrices()
{
    DMQBPRMSlip->CloseDataSets();
    Currency price;
    std::unique_ptr<TFMQBWNPRICE> w(new TFMQBWNPRICE(this));
    // The window has to show prices with or without tax as the line holds them: 2 and 4 ask for
    // prices including tax.
    const bool komi = CurrRec.KND_CMTX_SHIFT == 2 || CurrRec.KND_CMTX_SHIFT == 4;
    const int r = w->Execute(FixedToStr(CurrRec.GOODS_CD), komi, price);
    if (r == 13) {
        // The customer's price rate is applied to the chosen price. A price of 1000 with a rate of
        // 80 hands 800 to ProcHasuu_Tanka, which finishes it for the number of places the goods
        // allow.
        if (Slip_Rec.WKT_IS_USE_PRC_RIT == 1)
            price = DMQBPRMSlip->ProcHasuu_Tanka(CurrRec.WKG_UR_PRICE_KETA,
                                                 price.ToDouble() * Slip_Rec.WKT_PRC_RIT.ToDouble() / 100.0);
        TakeWindowAnswer(edtPrice1, [this, price] { edtPrice1->SetAsCurrency(price); });
    } else {
        BackFromWindow(r, edtPrice1);
    }
}

// ---- function keys ----------------------------------------------------------------

void TFMQBIPSLIP1::SetViewFunctionKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    // The step keys appear when a handler is set for any one of the three slip sources; MoveSlip
    // chooses the one that fits the slip shown.
    const bool anyPrev = FOnPrevSlip || FOnPrevSlipWK || FOnPrevSlipCSV;
    const bool anyNext = FOnNextSlip || FOnNextSlipWK || FOnNextSlipCSV;
    SetFunctionButton(2, anyPrev ? 542 : 0);
    SetFunctionButton(3, anyNext ? 567 : 0);
    SetFunctionButton(4, 586);
    SetFunctionButton(5, CanCorrectSlip() ? 614 : 0);
    SetFunctionButton(6, CanDeleteSlip() ? 632 : 0);
    SetFunctionButton(7, CanPrintSlip() ? (Slip_Rec.KND_DENPYO_INP == 1 ? 5616 : 5602) : 0);
    SetControlButton(3, Slip_Rec.DSP_AZU_SOKO_CD > 0 ? 3818 : 0);
    SetControlButton(4, IsGoodsSlip() && MList->Count() > 0 ? 3819 : 0);
    SetControlButton(6, Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD < 999999 ? 3760 : 0);
    SetControlButton(7, FMeisaiDispCnt == SLIP_DISP_12 ? 3813 : 3814);
    EndFunctionButtonUpdate();
}

// Labels the keys of entry mode for the field that has the focus. Later assignments replace
// earlier ones for the same key, so the order of the blocks is their priority. The conditions have
// to be kept in step with EntryKeyAction, which tests the field again when a key is pressed.
void TFMQBIPSLIP1::SetEntryFunctionKeys()
{
    if (!BeginEntryKeys({5601, 728, 731}))
        return;
    const TSlip_Mode mode = DMQBPRMSlip->Mode;
    QWidget* f = ActiveField();
    const bool line = InLineArea(f) || (f && pnlLine->isAncestorOf(f));
    const bool headNoDate = f == edtSlipNo || (f && (f == ipdYMD || ipdYMD->isAncestorOf(f)));
    if (line && FMeisaiDispCnt == SLIP_DISP_12)
        SetFunctionButton(3, IsDispHeaderPanel ? 5209 : 5208);
    if (line) {
        SetFunctionButton(5, 5417);
        if (RowHasLine(CurrentRow()))
            SetFunctionButton(6, 645);
    }
    if (f == edtCstmCD || f == edtTantoCD || f == edtClssCD || f == edtOTLN
        || ((f == edtGoodsCD || f == edtUnit) && Writable(f)))
        SetFunctionButton(2, 538);
    else if (headNoDate && mode == SMode_New && IsGoodsSlip())
        SetFunctionButton(2, 5100);
    // The display of recent slips needs its form to be present, and is offered for a new slip
    // only.
    if ((f == edtCstmCD || headNoDate) && mode == SMode_New && LK_FMQBMCSLIPDISP)
        SetFunctionButton(6, 5517);
    // On the slip number and the date, F3 and F8 switch tax method and domain. The F3 label
    // depends on the present method, and with method 3 the key gets none.
    if (headNoDate) {
        if (!IsMinusSlip()) {
            if (Slip_Rec.KND_CMTX_SHIFT == 1)
                SetFunctionButton(3, 5200);
            else if (Slip_Rec.KND_CMTX_SHIFT == 2)
                SetFunctionButton(3, 5201);
            SetFunctionButton(8, Slip_Rec.WKT_IS_JAPAN == 1 ? 5719 : 5718);
        }
        if (mode == SMode_New)
            SetFunctionButton(5, 5400);
    }
    // On the trade kind F6 deletes the line if the row has one. On an empty row it copies the line
    // above, which the first row doesn't have, so the key is empty there. This replaces the label
    // set for the line area above.
    if (f == cbxTrade)
        SetFunctionButton(6, RowHasLine(CurrentRow()) ? 645 : (CurrentRow() > 0 ? 633 : 0));
    const int lineKind = Calc.TradeKind(CurrRec.TRADE_SEQ);
    // The price keys need a writable price field, goods in the line and a trade kind that has a
    // price. Each of the keys below adds its own condition to this.
    const bool priced = f == edtPrice1 && Writable(f) && !FixedToStr(CurrRec.GOODS_CD).isEmpty()
                        && CurrRec.WKG_IS_UTIZEI != 1 && lineKind != 2 && lineKind != 4;
    if (priced && CurrRec.WKG_IS_USE_SPECIAL_PRC == 1)
        SetFunctionButton(2, 5101);
    if (priced && mode == SMode_New)
        SetFunctionButton(7, 5600);
    if (priced && (CanUpdateMenu(QStringLiteral("H3_3")) || CanUpdateMenu(QStringLiteral("H3_4"))))
        SetFunctionButton(8, 5714);
    if (f == edtSuu) {
        // F3 on the quantity is the warehouse breakdown or nothing.
        SetFunctionButton(3, 0);
        if (Writable(f)) {
            SetFunctionButton(2, 5103);
            // The warehouse breakdown splits a quantity, so it is offered once one other than 0 is
            // typed, for goods kept in stock and with stock held by warehouse.
            if (edtSuu->AsCurrency() != Currency() && CurrRec.WKG_IS_STOCK_SU == 1
                && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1)
                SetFunctionButton(3, 5213);
        }
    }
    if (f == edtTekiyo && DspFlg_Kind && Calc.KindApplies(CurrRec))
        SetFunctionButton(3, 5202);
    if (f == edtTekiyo && CurrentRow() > 0)
        SetFunctionButton(8, 5708);
    // The tax rate is switched from the description on a goods slip and from the amount on a slip
    // entered by amount.
    if ((f == edtTekiyo && IsGoodsSlip()) || (f == edtGak && !IsGoodsSlip()))
        if (DspFlg_Zeiritu && TSalesSlipCalc::IsTaxableDomestic(CurrRec, Slip_Rec) && CurrRec.WKG_IS_UTIZEI != 1)
            SetFunctionButton(2, 540);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (Slip_Rec.CSTM_CD > 0 && mode == SMode_New && CanUseMenu(QStringLiteral("E1_1")))
        SetControlButton(1, TLK_EXEINFO.PcRole == 1 || Slip_Rec.KND_DENPYO_INP == 1 ? 3762 : 3763);
    if (!IsMinusSlip() && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1
        && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_USE_AZU_STOCK")) == 1)
        SetControlButton(3, 3818);
    SetControlButton(4, 3758);
    // Uses the same conditions under which ChangeDueDates opens its window, so the button is not
    // shown where it would do nothing.
    SetControlButton(5, Slip_Rec.CSTM_CD > 0 && DMQBPRMSlip->IsSetBilYotei(Slip_Rec) ? 3759 : 0);
    SetControlButton(6, Slip_Rec.CSTM_CD > 0 ? 3760 : 0);
    if (line && GridCtrl->EditMode())
        SetControlButton(7, FMeisaiDispCnt == SLIP_DISP_12 ? 3813 : 3814);
    EndControlButtonUpdate();
}

// Common ending of the selection lists: 13 puts the chosen text in the field and goes on as if it
// had been typed, any other answer returns to the field with nothing changed.
void TFMQBIPSLIP1::TakeListAnswer(int Result, TssEdit* Field, const QString& Text)
{
    if (Result == 13) {
        TakeWindowAnswer(Field, [Field, Text] { Field->SetText(Text); });
        return;
    }
    BackFromWindow(Result, Field);
}

void TFMQBIPSLIP1::TakeWindowAnswer(TssEdit* Field, const std::function<void()>& Put)
{
    // The answer goes on as Enter typed in the field: its exit applies the
    // value first, and only then is the next stop found, from the line as
    // the value left it.
    Field->SetFocus();
    Put();
    PressEnter();
}

bool TFMQBIPSLIP1::QuantityTypedIsNumber()
{
    // The quantity windows start from what is typed: text the field itself
    // would refuse on leaving opens none of them.
    if (edtSuu->isGoodNumeric())
        return true;
    QApplication::beep();
    return false;
}

void TFMQBIPSLIP1::BackFromWindow(int Result, TssEdit* Field)
{
    Field->SetFocus();
    // The window's F1 is the field's, whether or not the screen has its
    // activation back yet.
    if (Result == 112) {
        TFMWGPR_011::btnF1Click(btnF1);
        // F1On gets the field directly, because ActiveField may not yet name it while the window
        // is closing.
        F1On(Field);
    }
}

// The part is chosen before the focus is given, so that the cursor lands on the day, the last part
// passed on the way forward.
void TFMQBIPSLIP1::BackToDay()
{
    ipdYMD->SetInFocus(ifDD);
    ipdYMD->SetFocus();
}

void TFMQBIPSLIP1::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    F1On(ActiveField());
}

// Goes one step back from field f. It is separate from btnF1Click so that BackFromWindow can name
// the field itself. On the first input item there is nothing to go back to.
void TFMQBIPSLIP1::F1On(QWidget* f)
{
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
        return;
    if (!f || f == FirstInputItem())
        return;
    if (f == sgrMeisai || (f && pnlLine->isAncestorOf(f))) {
        // From the trade kind the row above is entered at its trade kind.
        BackInLine(f, cbxTrade, true);
        return;
    }
    // The outline follows the lines on an ordinary slip. On a minus slip Enter goes from the date
    // past the lines, so the way back skips them as well.
    if (f == edtOTLN) {
        if (IsMinusSlip())
            BackToDay();
        else
            GoToGrid();
        return;
    }
    // Within the date F1 moves between its parts first. Only when BackInDate finds no earlier part
    // does it leave for the previous field.
    if (f == ipdYMD || ipdYMD->isAncestorOf(f)) {
        if (!BackInDate(ipdYMD, QApplication::focusWidget()))
            FocusControl(PrevInputItem(ipdYMD));
        return;
    }
    if (f == cbxDomain || f == cbxSlipTenka || f == cbxYoteiT) {
        BackToDay();
        return;
    }
    FocusControl(PrevInputItem(f));
}

// Runs a function key according to the mode. Keys 2 to 7 can open windows that handle events while
// they are up, so FIsExec keeps a second press from starting another command inside the first.
void TFMQBIPSLIP1::RunKey(int No)
{
    if (!DMQBPRMSlip)
        return;
    const bool guarded = No >= 2 && No <= 7;
    if (guarded && FIsExec)
        return;
    if (guarded)
        FIsExec = true;
    try {
        if (DMQBPRMSlip->Mode == SMode_Disp)
            DispKeyAction(No);
        else
            EntryKeyAction(No);
    } catch (...) {
        // The flag must be cleared on an exception too; left set, it would make keys 2 to 7 dead
        // from then on.
        if (guarded)
            FIsExec = false;
        throw;
    }
    if (guarded)
        FIsExec = false;
}

void TFMQBIPSLIP1::DispKeyAction(int No)
{
    switch (No) {
    case 2: MoveSlip(false); break;
    case 3: MoveSlip(true); break;
    case 4:
    case 10: Close(); break;
    case 5: CorrectSlip(); break;
    case 6: DeleteSlip(); break;
    case 7: PrintSlip(); break;
    default: break;
    }
}

// Carries out a key for the field with the focus. The field and its state are tested here again,
// as a key can be pressed without its label being shown. Within each key the first matching branch
// wins.
void TFMQBIPSLIP1::EntryKeyAction(int No)
{
    QWidget* f = ActiveField();
    const bool headNoDate = f == edtSlipNo || (f && (f == ipdYMD || ipdYMD->isAncestorOf(f)));
    switch (No) {
    case 2:
        if (f == edtCstmCD) {
            DMQBPRMSlip->CloseDataSets();
            int code = edtCstmCD->AsInteger();
            const QString kbn = Slip_Rec.KND_DENPYO_INP == 1 ? QStringLiteral("GEN") : QStringLiteral("KAKE");
            int r = 0;
            // A hook, when one is set, replaces the list window and must give the same answers: 13
            // for accepted, with the code in its last argument.
            if (QBIPSLIP1Hooks().SelectCustomer) {
                r = QBIPSLIP1Hooks().SelectCustomer(this, kbn, code);
            } else {
                std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
                // The list's own record is kept in SLTOKU_AP_Rec between openings, so it is handed
                // in before and taken back after, even when nothing was chosen.
                l->SetLK_APRecord(SLTOKU_AP_Rec);
                r = l->Execute(true, kbn, code);
                SLTOKU_AP_Rec = l->LK_APRecord();
            }
            TakeListAnswer(r, edtCstmCD, QString::number(code));
        } else if (f == edtTantoCD || f == edtClssCD) {
            const bool staff = f == edtTantoCD;
            DMQBPRMSlip->CloseDataSets();
            // The list starts from the code in the slip and not from text that is typed but not
            // yet checked.
            int code = staff ? Slip_Rec.TANTO_CD : Slip_Rec.CLSS_CD;
            int r = 0;
            if (staff && QBIPSLIP1Hooks().SelectStaff) {
                r = QBIPSLIP1Hooks().SelectStaff(this, code);
            } else if (!staff && QBIPSLIP1Hooks().SelectClass) {
                r = QBIPSLIP1Hooks().SelectClass(this, code);
            } else if (staff) {
                std::unique_ptr<TFMQBSLTANT> l(new TFMQBSLTANT(this));
                r = l->Execute(code);
            } else {
                std::unique_ptr<TFMQBWNCLSS> l(new TFMQBWNCLSS(this));
                r = l->Execute(code);
            }
            TakeListAnswer(r, staff ? edtTantoCD : edtClssCD, QString::number(code));
        } else if (f == edtUnit && Writable(edtUnit)) {
            DMQBPRMSlip->CloseDataSets();
            // The list opens on the line's unit, not on text typed over it.
            QString unit = FixedToStr(CurrRec.GOODS_UNIT);
            int r = 0;
            if (QBIPSLIP1Hooks().SelectUnit) {
                r = QBIPSLIP1Hooks().SelectUnit(this, unit);
            } else {
                std::unique_ptr<TFMQBWNUNIT> l(new TFMQBWNUNIT(this));
                r = l->Execute(unit);
            }
            TakeListAnswer(r, edtUnit, unit);
        } else if (headNoDate && DMQBPRMSlip->Mode == SMode_New) {
            // An estimate holds goods lines: a slip entered by amount takes none.
            if (IsGoodsSlip())
                CopyEstimate();
        } else if (f == edtOTLN) {
            // The text is put into the field without Enter, so the user can go on editing it. It
            // reaches the slip when the field is left.
            QString otln = edtOTLN->AsString();
            std::unique_ptr<TFMQBWNOTLN> w(new TFMQBWNOTLN(this));
            if (w->Execute(1, otln) == 13)
                edtOTLN->SetAsString(otln);
            edtOTLN->SetFocus();
        } else if (f == edtGoodsCD) {
            // The list opens on the line's goods (none on a new row), not on
            // text typed over it.
            QString code = FixedToStr(CurrRec.GOODS_CD);
            const QString price = Slip_Rec.KND_CMTX_SHIFT == 2 ? QStringLiteral("KOMI") : QStringLiteral("NUKI");
            DMQBPRMSlip->CloseDataSets();
            int r = 0;
            if (QBIPSLIP1Hooks().SelectGoods) {
                r = QBIPSLIP1Hooks().SelectGoods(this, Slip_Rec.CSTM_CD, price, code);
            } else {
                std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
                l->SetLK_APRecord(SLGOODS_AP_Rec);
                r = l->Execute(true, QStringLiteral("T"), Slip_Rec.CSTM_CD, QStringLiteral("R"), price, code);
                SLGOODS_AP_Rec = l->LK_APRecord();
            }
            TakeListAnswer(r, edtGoodsCD, code);
        } else if (f == edtPrice1 && Writable(edtPrice1) && CurrRec.WKG_IS_USE_SPECIAL_PRC == 1) {
            OpenSpecialPrices();
        } else if (f == edtSuu && Writable(edtSuu) && !QuantityTypedIsNumber()) {
            edtSuu->SetFocus();
        } else if (f == edtSuu && Writable(edtSuu)) {
            // The window works on a copy, so leaving it without accepting changes nothing in the
            // line. On acceptance IRI_SU goes into the line at once, while the quantity goes into
            // the field and is taken over like a typed one.
            TMeisai_Rec copy = CurrRec;
            copy.TRD_SU = edtSuu->AsCurrency();
            int keta = CurrRec.WKG_UR_SURYO_KETA;
            std::unique_ptr<TFMQBIPSuryo> w(new TFMQBIPSuryo(this));
            // In the colour of the line headings.
            w->SetPanelColor(Slip_Rec.KND_DENPYO_INP == 1 ? TColor(75 + 116 * 256 + 188 * 65536)
                                                          : TColor(9 + 89 * 256 + 48 * 65536));
            w->SetIsInpIriSu(true);
            w->SetIsInpBaraSu(IsInp_BaraSu);
            const int r = w->Execute(keta, copy);
            if (r == 13) {
                CurrRec.IRI_SU = copy.IRI_SU;
                edtSuu->SetAsCurrency(copy.TRD_SU);
                edtSuu->SetFocus();
            } else {
                BackFromWindow(r, edtSuu);
            }
        } else if ((f == edtTekiyo || f == edtGak) && DspFlg_Zeiritu) {
            // What was typed goes into the line with the rate, as leaving
            // the field would store it: the line is drawn again from it.
            TakeLineValue(f);
            const int no = DMQBPRMSlip->GetNextZeiNo(CurrRec.WK_CMTX_NO);
            // Without a following rate number the line keeps its rate. Rate and number are set
            // together, since the number refers to the table entry.
            if (no > 0) {
                CurrRec.CMTX_RIT = DMQBPRMSlip->ZeiTbl[no];
                CurrRec.WK_CMTX_NO = no;
            }
            StoreCurrentLine();
            // Still in the field: shown as on entry, F1 out of it keeps
            // what was taken in.
            if (f == edtGak)
                ShowAmountForEntry();
            else
                RememberValue(edtTekiyo);
        }
        break;
    case 3:
        if (f == edtSuu && Writable(edtSuu) && !QuantityTypedIsNumber()) {
            edtSuu->SetFocus();
        } else if (f == edtSuu && Writable(edtSuu)) {
            // A sale takes the goods out of the issuing warehouse, any other
            // trade brings them into the receiving one: only a breakdown that
            // moved stock there is warned of again.
            const bool issue = Calc.TradeKind(CurrRec.TRADE_SEQ) == 1;
            // The split is taken before the window changes CurrSokoList, to be compared with the
            // one after it.
            const auto before = SokoMeisaiSplit(CurrSokoList, issue);
            const int r = EditLineWarehouses();
            if (r == 13) {
                // The quantity from before the first window on this row is kept. If 5 becomes 8
                // and a second opening makes it 10, FSuuBeforeWindow is still 5. It must be saved
                // before TRD_SU is overwritten below.
                if (FSuuBeforeWindowRow != CurrentRow()) {
                    FSuuBeforeWindow = CurrRec.TRD_SU;
                    FSuuBeforeWindowRow = CurrentRow();
                }
                CurrRec.TRD_SU = edtSuu->AsCurrency();
                StoreCurrentLine();
                if (SokoMeisaiSplit(CurrSokoList, issue) != before)
                    RunStockWarnings(CurrRec, CurrentRow());
                edtSuu->SetFocus();
            } else {
                BackFromWindow(r, edtSuu);
            }
        } else if (f == edtTekiyo && DspFlg_Kind && Calc.KindApplies(CurrRec)) {
            // The business kind has no tab stop: F3 leads there.
            cbxJigyoKbn->SetFocus();
        } else if (InLineArea(f) && FMeisaiDispCnt == SLIP_DISP_12) {
            ToggleHeaderInLines();
        } else if (headNoDate && !IsMinusSlip()) {
            // Switches 1 to 2 and anything else to 1. On a credit slip whose customer setting is
            // 3, ApplySlipDefaults puts 3 back, so such a slip stays as it was.
            Slip_Rec.KND_CMTX_SHIFT = Slip_Rec.KND_CMTX_SHIFT == 1 ? 2 : 1;
            ApplySlipDefaults();
            DispSlip();
            EnableFields();
            SetEntryFunctionKeys();
        }
        break;
    case 4:
        if (f == edtOTLN) {
            EndHeadAtOutline(Slip_Rec.DENPYO_OTLN, edtOTLN);
        } else {
            LeaveToLinesOrOutline();
        }
        break;
    case 5:
        if (headNoDate && DMQBPRMSlip->Mode == SMode_New)
            CopyLastSlip();
        else if (InLineArea(f))
            ShowLineMenu();
        break;
    case 6:
        // The order matters: on the customer, number and date the key shows recent slips, on the
        // trade kind of an empty row it copies the line above, and elsewhere in the lines it
        // deletes the current one.
        if ((f == edtCstmCD || headNoDate) && DMQBPRMSlip->Mode == SMode_New)
            ShowLastSlips();
        else if (f == cbxTrade && !RowHasLine(CurrentRow()))
            CopyPreviousLine();
        else if (InLineArea(f) && RowHasLine(CurrentRow()))
            DeleteLine(CurrentRow());
        break;
    case 7:
        if (f == edtPrice1 && DMQBPRMSlip->Mode == SMode_New && Writable(edtPrice1)
            && !FixedToStr(CurrRec.GOODS_CD).isEmpty()) {
            // The last sales price of this goods for this customer.
            const int st26 = DM_MOSINFO ? DM_MOSINFO->AsInteger(26, QStringLiteral("ST_YMD")) : 0;
            qryCopyPrice->Close();
            qryCopyPrice->ParamByName(QStringLiteral("GOODS_CD"))->SetValue(FixedToStr(CurrRec.GOODS_CD));
            qryCopyPrice->ParamByName(QStringLiteral("ST_YMD"))->SetValue(st26);
            qryCopyPrice->ParamByName(QStringLiteral("CSTM_CD"))->SetValue(Slip_Rec.CSTM_CD);
            qryCopyPrice->ParamByName(QStringLiteral("KND_DENPYO_INP"))->SetValue(Slip_Rec.KND_DENPYO_INP);
            qryCopyPrice->ParamByName(QStringLiteral("KND_MEISAI_INP"))->SetValue(Slip_Rec.KND_MEISAI_INP);
            qryCopyPrice->Open();
            if (qryCopyPrice->Eof()) {
                ShowMsg(QStringLiteral("当得意先、商品の伝票は検索対象月（%1～%2）にはありませんでした。")
                            .arg(DM_MOSINFO ? DM_MOSINFO->ProcYMText(26) : QString(),
                                 DM_MOSINFO ? DM_MOSINFO->ProcYMText(62) : QString()),
                        2, 1);
            } else {
                // The price found is only put into the field. The user still confirms it with
                // Enter, which makes it pass the same way as a typed price.
                edtPrice1->SetAsCurrency(SlipCol_Su(qryCopyPrice, "TRD_PRC1"));
            }
            qryCopyPrice->Close();
            edtPrice1->SetFocus();
        } else if (FKnd_ReadData == 2) {
            Close();
        } else if (DMQBPRMSlip->Mode == SMode_Edit) {
            SlipIndex = 0;
            DMQBPRMSlip->Mode = SMode_Disp;
            RestartSlip();
        }
        break;
    case 8:
        if (headNoDate && !IsMinusSlip()) {
            // Same order as in the domain box: the flag first, then the lines, then the
            // recalculation.
            Slip_Rec.WKT_IS_JAPAN = Slip_Rec.WKT_IS_JAPAN == 1 ? 0 : 1;
            FlipLineTaxation();
            ApplySlipDefaults();
            DispSlip();
            EnableFields();
            SetEntryFunctionKeys();
        } else if (f == edtPrice1 && Writable(edtPrice1) && !FixedToStr(CurrRec.GOODS_CD).isEmpty()
                   && (CanUpdateMenu(QStringLiteral("H3_3")) || CanUpdateMenu(QStringLiteral("H3_4")))) {
            DMQBPRMSlip->CloseDataSets();
            Currency nuki, komi;
            std::unique_ptr<TFMQBRCGOODSPRICE> w(new TFMQBRCGOODSPRICE(this));
            // The window returns both prices, without and with tax, and the line's own method
            // decides which of them is used.
            const int r = w->Execute(Slip_Rec.CSTM_CD, CurrRec.GOODS_SEQ, CurrRec.KND_CMTX_SHIFT == 2 ? 2 : 1, nuki, komi);
            if (r == 13) {
                const Currency price = CurrRec.KND_CMTX_SHIFT == 2 ? komi : nuki;
                TakeWindowAnswer(edtPrice1, [this, price] { edtPrice1->SetAsCurrency(price); });
            } else {
                BackFromWindow(r, edtPrice1);
            }
        } else if (f == edtTekiyo && CurrentRow() > 0) {
            // The test for a row above 0 keeps this index from going negative on the first line.
            // The text is only placed in the field, so it can still be changed.
            const TMeisai_Rec above = MeisaiList_Get(MList, CurrentRow() - 1);
            edtTekiyo->SetAsString(FixedToStr(above.MEISAI_OTLN));
        }
        break;
    case 10: Close(); break;
    default: break;
    }
}

// ---- keyboard -----------------------------------------------------------------------

void TFMQBIPSLIP1::cbxYoteiTClick()
{
    // Item 1 shows the receipt date, any other item the billing date. This changes the display
    // alone and not the dates in the slip.
    IsDsp_RcvYotei = cbxYoteiT->ItemIndex() == 1;
    DispDueDate();
}

// ComboNavigationKey handles the key itself, so the display is brought up to date here directly.
// Returning true tells the caller that the key is used up.
bool TFMQBIPSLIP1::SelectorKey(QWidget* Focus, Word& Key, TShiftState Shift)
{
    if (Focus != cbxYoteiT || !ComboNavigationKey(cbxYoteiT, Key, Shift))
        return false;
    cbxYoteiTClick();
    return true;
}

bool TFMQBIPSLIP1::EntryKeyFirst(QWidget* Focus, Word& Key, TShiftState Shift)
{
    // The form previews the keys: Enter moves through the date's parts here.
    return EnterInDate(ipdYMD, Focus, Key, Shift, [this] {
        // Runs when Enter leaves the last part of the date. A minus slip skips the lines, an
        // ordinary one enters them.
        if (IsMinusSlip())
            LeaveToLinesOrOutline();
        else
            GoToGrid();
    });
}

void TFMQBIPSLIP1::FormKeyPress(TObject* Sender, char16_t& Key)
{
    // In an entry mode a digit on a combo box picks that item first.
    if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp && ComboDigitKey(QApplication::focusWidget(), Key))
        return;
    TFMQBIPSlipFrame::FormKeyPress(Sender, Key);
}

// Decides where Enter leads from fields that do not simply go to the next one. True means the key
// was dealt with; false leaves the usual step to the caller.
bool TFMQBIPSLIP1::EnterOnField(QWidget* F, char16_t& Key)
{
    if (F == ipdYMD || ipdYMD->isAncestorOf(QApplication::focusWidget()))
        return true; // the date moves between its parts itself
    if (F == cbxDomain || F == cbxSlipTenka || F == cbxYoteiT) {
        // Clearing the key keeps Enter from being handled once more by the control.
        Key = 0;
        if (IsMinusSlip())
            LeaveToLinesOrOutline();
        else
            GoToGrid();
        return true;
    }
    if (F == edtOTLN) {
        Key = 0;
        EndHeadAtOutline(Slip_Rec.DENPYO_OTLN, edtOTLN);
        return true;
    }
    return false;
}

// ---- display-mode commands ---------------------------------------------------------

bool TFMQBIPSLIP1::CanCorrectSlip()
{
    if (FModify == 1 || !CanUpdateMenu(QStringLiteral("Y2_1")) || IsFromCSV)
        return false;
    // Work data can be corrected while it is valid, temporary and not yet taken over. The limit of
    // 200 is the same one CorrectSlip applies to the result of MakeReadDataSlip.
    if (FKnd_ReadData > 0)
        return Slip_Rec.IS_MUKO == 0 && Slip_Rec.KND_TEMPDATA == 1 && Slip_Rec.IS_DATA_UPDATE == 0
               && Slip_Rec.ERROR_NO <= 200;
    // A stored slip must also have been entered in the way now set, by goods or by amount, because
    // the entry screen follows that setting.
    return DMQBPRMSlip->CanModifySlip(Slip_Rec)
           && Slip_Rec.KND_MEISAI_INP == DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_UR_INP"));
}

bool TFMQBIPSLIP1::CanDeleteSlip()
{
    if (FModify == 1 || !CanUpdateMenu(QStringLiteral("Y2_1")) || IsFromCSV || FKnd_ReadData > 0)
        return false;
    if (!DMQBPRMSlip->CanModifySlip(Slip_Rec))
        return false;
    // Deleting is less strict than correcting: a slip entered in the other way can still be
    // deleted, unless CheckPastModify reports true for it.
    const bool kinds = Slip_Rec.KND_MEISAI_INP == DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_UR_INP"));
    return kinds || !DMQBPRMSlip->CheckPastModify(Slip_Rec);
}

// Decides whether the slip can be printed. The tests run from general to special: content, output
// rights, the FPrint setting, the slip's state, the PC's role and finally the date.
bool TFMQBIPSLIP1::CanPrintSlip()
{
    if (IsFromCSV || FKnd_ReadData > 0 || MList->Count() == 0)
        return false;
    const bool cash = Slip_Rec.KND_DENPYO_INP == 1;
    if (cash ? !(CanOutputMenu(QStringLiteral("Y3_1")) || CanOutputMenu(QStringLiteral("Y3_2")))
             : !CanOutputMenu(QStringLiteral("Y3_1")))
        return false;
    // FPrint 1 allows printing without looking at the slip's state, but not without content or
    // output rights, which were tested above.
    if (FPrint == 1)
        return true;
    if (FPrint == 2 || Slip_Rec.IS_MUKO == 1 || Slip_Rec.CSTM_CD == 999999 || Slip_Rec.KND_PRT_DLV == 9)
        return false;
    if (TLK_EXEINFO.PcRole == 1) {
        // A peer PC prints what it has not yet sent to the main installation.
        const bool temp = Slip_Rec.KND_TEMPDATA == 1;
        // A credit slip already sent can't be printed here. A cash slip can, if receipts may be
        // output, because its receipt remains available.
        if (cash ? !(temp || CanOutputMenu(QStringLiteral("Y3_2"))) : !temp)
            return false;
    }
    // For such a trade date only the receipt of a cash slip is left, which matches receiptOnly in
    // PrintSlip.
    if (DMQBPRMSlip->IsMakeMOBook(Slip_Rec.TRD_YMD))
        return cash && CanOutputMenu(QStringLiteral("Y3_2"));
    return true;
}

void TFMQBIPSLIP1::MoveSlip(bool Next)
{
    // CSV is tested first, so it wins when FKnd_ReadData is set as well. The screen is rebuilt
    // only if a neighbouring slip was found.
    const TSlipSource source = IsFromCSV ? TSlipSource::CSV : FKnd_ReadData > 0 ? TSlipSource::Work : TSlipSource::Stored;
    if (StepToNeighbourSlip(DMQBPRMSlip, Slip_Rec, source, Next ? FOnNextSlip : FOnPrevSlip,
                            Next ? FOnNextSlipWK : FOnPrevSlipWK, Next ? FOnNextSlipCSV : FOnPrevSlipCSV, SlipIndex))
        RestartSlip();
}

void TFMQBIPSLIP1::CorrectSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (IsFromCSV)
        return;
    if (FKnd_ReadData > 0) {
        TErrorTypes errs;
        // A result up to 200 can still be edited; above it the data is too incomplete and the slip
        // stays in display mode. The screen is restarted in both cases.
        const int r = M->MakeReadDataSlip(Slip_Rec.DATA_SEQ, FixedToStr(Slip_Rec.DENPYO_ID), true, errs);
        if (r <= 200) {
            SlipIndex = 0;
            M->Mode = SMode_Edit;
        } else {
            ShowMsg(QStringLiteral("この伝票は不完全データとなるため訂正できません。"), 2, 1);
        }
        RestartSlip();
        return;
    }
    // When the check fails the held slip list is dropped, so that the restart reads the slip again
    // and doesn't show the old copy.
    if (!M->CheckUpdDel(Slip_Rec)) {
        M->ClearSlipList();
        RestartSlip();
        return;
    }
    // 0 ends the command, 1 opens the slip itself for editing, and any other answer corrects it by
    // way of a minus slip.
    const int how = M->CheckModifySlip(Slip_Rec);
    if (how == 0)
        return;
    if (how == 1)
        M->MakeEditSlip(Slip_Rec.KND_DENPYO_INP, true);
    else
        M->MakeMinusSlip(Slip_Rec.KND_DENPYO_INP, true);
    // Index and mode are set before RestartSlip, which starts the screen from them.
    SlipIndex = 0;
    M->Mode = SMode_Edit;
    RestartSlip();
}

void TFMQBIPSLIP1::DeleteSlip()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (IsFromCSV)
        return;
    if (!M->CheckUpdDel(Slip_Rec)) {
        M->ClearSlipList();
        RestartSlip();
        return;
    }
    const int how = M->CheckDeleteSlip(Slip_Rec);
    if (how == 0)
        return;
    // Answer 1 deletes the slip at once. Any other answer but 0 makes a minus slip and opens it in
    // edit mode, so there the user still has to confirm it.
    if (how == 1) {
        // The keys and messages are cleared and repaint() draws at once, since the screen may not
        // be redrawn while the deletion is running.
        ClearGuideMessage();
        ClearFunctionButtons();
        ClearControlButtons();
        repaint();
        // FIsRN records that a deletion took place. The list is cleared and the screen restarted
        // whether or not it succeeded.
        if (M->Call_SlipDL())
            FIsRN = true;
        SlipIndex = 0;
        M->Mode = SMode_Disp;
        M->ClearSlipList();
        RestartSlip();
        return;
    }
    M->MakeMinusSlip(Slip_Rec.KND_DENPYO_INP, false);
    SlipIndex = 0;
    M->Mode = SMode_Edit;
    RestartSlip();
}

void TFMQBIPSLIP1::PrintSlip()
{
    if (IsFromCSV)
        return;
    const QString id = FixedToStr(Slip_Rec.DENPYO_ID);
    // The delivery note and receipt go through the model's print calls; a
    // cash slip asks which of them in the print menu of the slip documents.
    if (Slip_Rec.KND_DENPYO_INP == 1 && QBIPSLIP1Hooks().SlipPrintMenu) {
        // The menu is limited to the receipt under the conditions in which CanPrintSlip allows
        // nothing else for a cash slip.
        const bool receiptOnly = DMQBPRMSlip->IsMakeMOBook(Slip_Rec.TRD_YMD)
                                 || (TLK_EXEINFO.PcRole == 1 && Slip_Rec.KND_TEMPDATA != 1);
        int choice = 0;
        if (QBIPSLIP1Hooks().SlipPrintMenu(this, receiptOnly ? 3 : 1, choice) != 13)
            return;
        if (choice == 1)
            DMQBPRMSlip->Call_PrintDLV(id);
        else
            DMQBPRMSlip->Call_PrintRCT2(id);
    } else if (Slip_Rec.KND_DENPYO_INP == 1 && CanOutputMenu(QStringLiteral("Y3_2"))
               && !CanOutputMenu(QStringLiteral("Y3_1"))) {
        DMQBPRMSlip->Call_PrintRCT2(id);
    } else {
        DMQBPRMSlip->Call_PrintDLV(id);
    }
    // The slip is read again after printing, so the screen does not go on showing the state from
    // before it.
    DMQBPRMSlip->ClearSlipList();
    RestartSlip();
}
