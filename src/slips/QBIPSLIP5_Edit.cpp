// Correction mode: taking the slip into correction, the fields and their
// input rules, the keys, and the recalculation of tax and totals.
#include "slips/QBIPSLIP5.h"

#include "slips/QBAPSLIPINFO2.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBIPRCVBase.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Rcv.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <array>

namespace {

// These three codes mark a line whose tax is entered rather than computed. Recalc keeps such a
// tax, IsFieldEnabled opens edtZeiGakC for it, and Enter on an amount opens the tax dialog for it.
// The whole string must match, so a blank code is not a typed one.
bool IsTypedTax(const QString& W)
{
    return W == QLatin1String("55") || W == QLatin1String("65") || W == QLatin1String("75");
}

// Reads an amount as shown, thousands commas included, and cuts any fraction toward zero:
// "1,234.9" gives 1234. Empty or unreadable text gives zero, so callers cannot tell it from a
// typed 0.
Currency EditYen(TssEdit* E)
{
    bool ok = false;
    const double v = QString(E->Text()).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? Currency(static_cast<qint64>(v)) : Currency();
}

// Like EditYen, but the text must be a whole number: "12.5" gives 0, not 12. Callers rely on blank
// reading as 0, for example a blank edtDrftY meaning that there is no draft date.
int EditInt(TssEdit* E)
{
    bool ok = false;
    const int v = QString(E->Text()).remove(QLatin1Char(',')).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// ---- taking the slip into correction -------------------------------------------

void TFMQBIPSLIP5::PrepareCorrection()
{
    // The steps build on each other: partner data first, then WKT_IS_JAPAN, which the fee line and
    // the tax codes read, then the per-line codes, and the recalculation last.
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    // The false passed here is the same argument TakeField fills with its "code changed" flag, so
    // the slip is treated as keeping the partner it already has.
    if (Slip_Rec.CSTM_CD > 0) {
        if (FPay)
            m->SetInfo_Sire(Slip_Rec.CSTM_CD, Slip_Rec, false);
        else
            m->SetInfo_Toku(Slip_Rec.CSTM_CD, Slip_Rec, false, true);
    }
    // A reversal derives the flag from its own lines. Any other slip takes it from the partner's
    // current data, loaded into a throwaway record so that only WKT_IS_JAPAN reaches Slip_Rec and
    // the slip's other stored values are not replaced.
    if (IsReversal()) {
        Slip_Rec.WKT_IS_JAPAN = m->IsMeisaiJapan(MList);
    } else {
        TSlip_Rec scratch{};
        if (FPay)
            m->SetInfo_Sire(Slip_Rec.CSTM_CD, scratch, true);
        else
            m->SetInfo_Toku(Slip_Rec.CSTM_CD, scratch, true, true);
        Slip_Rec.WKT_IS_JAPAN = scratch.WKT_IS_JAPAN;
    }
    // A bank slip is corrected with its fee line, even when none was stored.
    if (RcvKind() == 2 && LineCount() < 2) {
        const int side = FPay ? 2 : 1;
        // The fee line is not put together by hand: a receipt record is filled as for a new entry,
        // expanded into a scratch slip, and the resulting line is copied over. That gives it the
        // same accounts and tax code as an entered fee.
        TDMQBPRMSLIP_Rcv rcv(m);
        TSlipRcv_Rec r{};
        r.CSTM_CD = Slip_Rec.CSTM_CD;
        r.TRD_NO = 2;
        r.WK_KND_TRD = 2;
        r.TRD_YMD = Slip_Rec.TRD_YMD;
        r.BANK_SEQ = Slip_Rec.BANK_SEQ;
        if (FPay)
            rcv.RCV_SetSiireInfo(Slip_Rec.CSTM_CD, r);
        else
            rcv.RCV_SetTokuInfo(Slip_Rec.CSTM_CD, r);
        r.IS_JAPAN = Slip_Rec.WKT_IS_JAPAN;
        StrToFixed(r.WK_WTAX, 2, rcv.RCV_GetWTax2(side, true, r));
        rcv.RCV_SetCmtxRIT(side, r);
        TSlip_Rec scratch = Slip_Rec;
        // The struct copy still points at the slip's own lists. Clearing the pointers and creating
        // new lists gives the scratch slip its own, so that SlipRec_FreeLists below does not free
        // the ones Slip_Rec is using.
        scratch.Meisai_List = nullptr;
        scratch.Tegata_List = nullptr;
        SlipRec_NewLists(scratch);
        rcv.RCV_SetMeisai(side, true, r, scratch);
        if (scratch.Meisai_List->Count() > 0) {
            // The fee is the last line the expansion produces. Its amounts are zeroed, so adding
            // it leaves the slip's totals as they were until the user types a fee.
            TMeisai_Rec fee = MeisaiList_Get(scratch.Meisai_List, scratch.Meisai_List->Count() - 1);
            fee.TRD_GAK = Currency();
            fee.CMTX_GAK = Currency();
            MeisaiList_Add(MList, static_cast<const TMeisai_Rec&>(fee));
        }
        SlipRec_FreeLists(scratch);
    }
    for (int i = 0; i < LineCount(); ++i) {
        // A taxable line gets its rate index back from the stored rate, since Recalc tests the two
        // as a pair. Codes are derived afresh except on a reversal, whose lines keep the codes
        // they were stored with.
        TMeisai_Rec l = LineAt(i);
        if (m->RCV_IsKazei(FixedToStr(l.WTAX)))
            l.WK_CMTX_NO = m->SearchZeiNo(l.CMTX_RIT);
        if (!IsReversal()) {
            TSlipRcv_Rec r{};
            r.IS_JAPAN = Slip_Rec.WKT_IS_JAPAN;
            StrToFixed(l.WTAX, 2, m->RCV_GetWTax(r, l).left(2));
        }
        SetLine(i, l);
    }
    // Must be filled with the codes just set, before Recalc runs. Recalc compares old and new
    // codes, and with an empty list it would take every typed tax as newly arrived at and clear
    // it.
    FLastWTax.clear();
    for (int i = 0; i < LineCount(); ++i)
        FLastWTax << FixedToStr(LineAt(i).WTAX);
    Recalc();
}

// ---- recalculation ----------------------------------------------------------------

void TFMQBIPSLIP5::Recalc()
{
    // A reversal repeats stored figures, so nothing on it is recalculated; taxes, totals and draft
    // data stay as read.
    if (IsReversal() || !DMQBPRMSlip)
        return;
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    if (FPay) {
        Slip_Rec.KIND = 0;
    } else {
        // The slip date picks the table, and so the default kind. The slip's own WKT_KIND wins
        // while it lies in 1..FJigyoMaxValue; with a maximum of 6, a 0 or a 7 falls back to the
        // control value. Payments and dates with no such table get 0.
        const int table = m->GetJigyoTableNo(Slip_Rec.TRD_YMD);
        const int own = Slip_Rec.WKT_KIND;
        if (table == 1)
            Slip_Rec.KIND = own >= 1 && own <= FJigyoMaxValue ? own : m->CtrlInteger(QStringLiteral("OLD_MAIN_KIND"));
        else if (table == 2)
            Slip_Rec.KIND = own >= 1 && own <= FJigyoMaxValue ? own : m->CtrlInteger(QStringLiteral("NEW_MAIN_KIND"));
        else
            Slip_Rec.KIND = 0;
    }
    Currency total, tax;
    QStringList now;
    for (int i = 0; i < LineCount(); ++i) {
        TMeisai_Rec l = LineAt(i);
        TSlipRcv_Rec r{};
        r.IS_JAPAN = Slip_Rec.WKT_IS_JAPAN;
        // The code is derived again on every pass because the date, the partner flag or the trade
        // may have changed since the last one; everything below depends on it.
        const QString w = m->RCV_GetWTax(r, l).left(2);
        StrToFixed(l.WTAX, 2, w);
        const bool taxable = m->RCV_IsKazei(w);
        if (taxable) {
            m->SetZeiTable(Slip_Rec.TRD_YMD);
            // The line's rate holds only if the table of the slip date has that same rate at the
            // line's index. When a new date brings another table, or the index is 0, the line
            // falls back to entry 1. The range test comes first because it guards the array read.
            if (!(l.WK_CMTX_NO >= 1 && l.WK_CMTX_NO <= 5 && m->ZeiTbl[l.WK_CMTX_NO] == l.CMTX_RIT)) {
                l.WK_CMTX_NO = 1;
                l.CMTX_RIT = m->ZeiTbl[1];
            }
        } else {
            l.WK_CMTX_NO = 0;
            l.CMTX_RIT = Currency();
        }
        const long double rit = l.CMTX_RIT.ToDouble();
        // The amount includes tax, so the tax share is amount * rate / (100 + rate): 11000 at 10
        // gives 1000, and 10000 at 8 gives 740.74 before ProcHasuu_CMTX_GAK settles the fraction.
        // A rate of 0 gives 0.
        const long double inc = static_cast<long double>(l.TRD_GAK.ToDouble()) * rit / (100.0L + rit);
        // There are three ways to the tax. A receipt computes it when its code allows automatic
        // tax, a payment with WKT_IS_JAPAN 1 computes it when taxable, and any other payment never
        // computes it but keeps or clears what was entered.
        if (!FPay) {
            l.CMTX_GAK = m->RCV_IsAutoCalcCmtxGak(w) ? m->ProcHasuu_CMTX_GAK(Slip_Rec.WK_KND_CMTX_HASU, inc) : Currency();
        } else if (Slip_Rec.WKT_IS_JAPAN == 1) {
            l.CMTX_GAK = taxable ? m->ProcHasuu_CMTX_GAK(Slip_Rec.WK_KND_CMTX_HASU, inc) : Currency();
        } else {
            // A typed or dialog tax stays while the line keeps a typed code.
            const QString before = i < FLastWTax.size() ? FLastWTax[i] : QString();
            // Both the previous and the new code must be typed ones. Going from 55 to 65 keeps the
            // entered tax; going from 55 to any other code, or coming to 55 from one, sets it to
            // zero. A line with no previous code counts as not typed.
            if (!(IsTypedTax(w) && IsTypedTax(before)))
                l.CMTX_GAK = Currency();
        }
        // Payment lines follow the slip, whose KIND is 0 here; receipt lines keep their own.
        l.KIND = FPay ? Slip_Rec.KIND : l.KIND;
        now << w;
        total += l.TRD_GAK;
        tax += l.CMTX_GAK;
        SetLine(i, l);
    }
    // Replaced only after the loop, since each line above still compares with the codes of the
    // previous pass.
    FLastWTax = now;
    Slip_Rec.TRD_GAK = total;
    Slip_Rec.CMTX_GAK = tax;
    Slip_Rec.UTI_CMTX_GAK = tax;
    // Draft data belongs only to slips whose draft fields are open. That depends on the slip date
    // as well as the kind, so moving the date to or past RENDO_START_YMD clears the number and
    // both dates here.
    if (!IsFieldEnabled(edtDrftNo)) {
        Slip_Rec.WKD_DRFT_YMD = 0;
        StrToFixed(Slip_Rec.WKD_DRFT_NO, 8, QString());
        Slip_Rec.WKD_STL_YMD = 0;
    }
}

// Index and rate are changed together, because Recalc puts a line whose pair does not match back
// to entry 1. Lines that do not exist or are not taxable are left alone, so callers need not test
// first.
void TFMQBIPSLIP5::NextRate(int LineIndex)
{
    if (LineIndex >= LineCount())
        return;
    TMeisai_Rec l = LineAt(LineIndex);
    if (!DMQBPRMSlip->RCV_IsKazei(FixedToStr(l.WTAX)))
        return;
    DMQBPRMSlip->SetZeiTable(Slip_Rec.TRD_YMD);
    l.WK_CMTX_NO = DMQBPRMSlip->GetNextZeiNo(l.WK_CMTX_NO);
    if (l.WK_CMTX_NO >= 1 && l.WK_CMTX_NO <= 5)
        l.CMTX_RIT = DMQBPRMSlip->ZeiTbl[l.WK_CMTX_NO];
    SetLine(LineIndex, l);
    Recalc();
    ShowFields();
}

// ---- edit state and enabling ---------------------------------------------------------

bool TFMQBIPSLIP5::IsFieldEnabled(QWidget* Field) const
{
    // Gives only the rule for the slip as it stands now; visibility is added by ApplyEnabling. The
    // answer changes with the date, the trade and the tax code, which is why TakeField and
    // LeaveDateGroups call ApplyEnabling after changing them.
    const int kind = RcvKind();
    const bool rev = IsReversal();
    if (Field == edtTrdY || Field == edtTrdM || Field == edtTrdD || Field == edtOtln)
        return true;
    if (Field == edtCstmCd)
        return !rev;
    if (Field == cbxTrdNo)
        return !rev && kind == 4;
    if (Field == edtGak)
        return !rev;
    if (Field == edtFuriGak)
        return !rev && kind == 2;
    // The tax can be typed directly only on a payment of kind 4 whose first line has a typed code.
    // The other payment kinds enter it through the tax dialog.
    if (Field == edtZeiGakC)
        return FPay && !rev && kind == 4 && LineCount() > 0 && IsTypedTax(FixedToStr(LineAt(0).WTAX));
    if (Field == edtDrftNo || Field == edtDrftY || Field == edtDrftM || Field == edtDrftD) {
        if (rev || kind != 3 || !DMQBPRMSlip)
            return false;
        // Draft fields stay open while no start date is set or the slip is dated before it. With a
        // start of 20240401, a slip of 20240331 has them open and one of 20240401 has them closed.
        const int rendo = DMQBPRMSlip->CtrlInteger(QStringLiteral("RENDO_START_YMD"));
        return rendo <= 0 || rendo > Slip_Rec.TRD_YMD;
    }
    if (Field == edtClssCd)
        return !rev && DMQBPRMSlip && DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1;
    return false;
}

// Enter, F1, enabling and the focus filter all work from this one list. Two places rely on
// positions in it: a blank draft year jumps past edtDrftD, and MovePrev stops its search for the
// first field at edtClssCd.
QList<QWidget*> TFMQBIPSLIP5::FieldOrder() const
{
    return {edtCstmCd, edtTrdY,  edtTrdM,  edtTrdD,  cbxTrdNo, edtGak,    edtFuriGak,
            edtZeiGakC, edtDrftNo, edtDrftY, edtDrftM, edtDrftD, edtClssCd, edtOtln};
}

// Each result is a field that IsFieldEnabled opens for that case, so correction starts on a usable
// field.
QWidget* TFMQBIPSLIP5::FirstField() const
{
    if (IsReversal())
        return edtTrdY;
    if (RcvKind() == 4)
        return cbxTrdNo;
    return edtGak;
}

// Null while the focus rests on edtNo for the confirmation; callers must allow for that.
QWidget* TFMQBIPSLIP5::CurrentField() const
{
    return FCurrent.data();
}

// isVisibleTo asks whether the field would show if the form did, so this also works before the
// form itself is on screen.
void TFMQBIPSLIP5::ApplyEnabling()
{
    for (QWidget* w : FieldOrder())
        w->setEnabled(IsFieldEnabled(w) && w->isVisibleTo(this));
}

// The account test comes before the focus is set because it may open the account list, and the
// choice made there changes the slip's first line.
void TFMQBIPSLIP5::EnterEditState()
{
    pnlLine2->SetEnabled(true);
    pnlLine3->SetEnabled(true);
    ApplyEnabling();
    if (!IsReversal() && RcvKind() == 2)
        TestBankAccount();
    FocusField(FirstField());
}

// The stored account still counts only if its master row agrees with the slip on account number,
// item and sub-item. The line's CC codes are compared on a payment, its DC codes on a receipt. On
// any difference the account is reset to 0 and the user is asked to choose.
void TFMQBIPSLIP5::TestBankAccount()
{
    TFDQuery* q = nullptr;
    bool ok = Slip_Rec.BANK_SEQ > 0 && DMQBPRMSlip->GetQuery_Bank(Slip_Rec.BANK_SEQ, q);
    if (ok && LineCount() > 0) {
        const TMeisai_Rec l0 = LineAt(0);
        const int item = FPay ? l0.CC_ITEM_CD : l0.DC_ITEM_CD;
        const QString sitm = FPay ? FixedToStr(l0.CC_SITM_CD) : FixedToStr(l0.DC_SITM_CD);
        ok = SlipCol_Str(q, "KOUZA_NO") == FixedToStr(Slip_Rec.WK_KOUZA_NO) && SlipCol_Int(q, "ITEM_CD") == item
             && SlipCol_Str(q, "SITM_CD") == sitm;
    }
    if (!ok) {
        Slip_Rec.BANK_SEQ = 0;
        ChooseAccount();
    }
}

// Only a result of 13 with a positive number changes the slip. If the list is left without a
// choice, BANK_SEQ stays as it was on entry, which is 0 when TestBankAccount has just reset it.
void TFMQBIPSLIP5::ChooseAccount()
{
    int seq = Slip_Rec.BANK_SEQ;
    const Word r = OwnModal([&] { return KozaList(seq); });
    if (r == 13 && seq > 0) {
        Slip_Rec.BANK_SEQ = seq;
        DMQBPRMSlip->SetInfo_Bank(seq, Slip_Rec);
        if (LineCount() > 0) {
            TMeisai_Rec l0 = LineAt(0);
            TFDQuery* q = nullptr;
            // Only a first line of this trade type carries the bank's own accounts, so other lines
            // keep theirs. SetInfo_Trade follows in both cases and works on the updated copy,
            // which SetLine then writes back.
            const int type = FPay ? 802 : 402;
            if (l0.TRADE_TYPE == type && DMQBPRMSlip->GetQuery_Bank(seq, q)) {
                if (FPay) {
                    l0.CC_REAL_CD = SlipCol_Int(q, "REAL_CD");
                    l0.CC_ITEM_CD = SlipCol_Int(q, "ITEM_CD");
                    StrToFixed(l0.CC_SITM_CD, 3, SlipCol_Str(q, "SITM_CD"));
                } else {
                    l0.DC_REAL_CD = SlipCol_Int(q, "REAL_CD");
                    l0.DC_ITEM_CD = SlipCol_Int(q, "ITEM_CD");
                    StrToFixed(l0.DC_SITM_CD, 3, SlipCol_Str(q, "SITM_CD"));
                }
            }
            DMQBPRMSlip->SetInfo_Trade(l0.TRADE_SEQ, Slip_Rec.WKT_IS_JAPAN, l0);
            SetLine(0, l0);
        }
    }
    ShowFields();
}

// ---- keys ---------------------------------------------------------------------------------

void TFMQBIPSLIP5::SetEditKeys(QWidget* Field)
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    const int kind = RcvKind();
    auto taxable = [this](int i) {
        return i < LineCount() && DMQBPRMSlip->RCV_IsKazei(FixedToStr(LineAt(i).WTAX));
    };
    // The captions here have to agree with btnF2's handler in BindEditKeys, which picks its action
    // from the current field: a list for the code and outline fields, the next tax rate for the
    // amounts.
    if (Field == edtCstmCd || Field == edtClssCd || Field == edtOtln)
        SetFunctionButton(2, 538);
    else if (((Field == edtGak && (kind == 1 || kind == 5 || kind == 3 || kind == 4)) || (FPay && Field == edtZeiGakC))
             && taxable(0))
        SetFunctionButton(2, 540);
    else if (Field == edtFuriGak && taxable(1))
        SetFunctionButton(2, 540);
    if (kind == 2 && !IsReversal())
        SetFunctionButton(3, 5204);
    SetFunctionButton(4, 585);
    if (DMQBPRMSlip->Mode == SMode_Edit)
        SetFunctionButton(7, 5601);
    // Offered only where OpenTaxDialog would really open: on payments with WKT_IS_JAPAN other than
    // 1, and on a taxable line.
    if (FPay && Slip_Rec.WKT_IS_JAPAN != 1) {
        const bool fee = Field == edtFuriGak && taxable(1);
        const bool amount = ((Field == edtGak && (kind == 1 || kind == 5 || kind == 3))) && taxable(0);
        if (fee || amount)
            SetFunctionButton(8, 681);
    }
    SetFunctionButton(10, DMQBPRMSlip->Mode == SMode_New ? 728 : 731);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(4, 3758);
    if (Slip_Rec.CSTM_CD > 0)
        SetControlButton(6, FPay ? 3761 : 3760);
    EndControlButtonUpdate();
}

// The same buttons serve both modes. Outside correction F2 and F3 page through slips and F8 shows
// the tax read-only, so each of these handlers asks IsEditMode first.
void TFMQBIPSLIP5::BindEditKeys()
{
    btnF2->OnClick = [this](TObject*) {
        if (!IsEditMode()) {
            PageSlip(false);
            return;
        }
        QWidget* f = CurrentField();
        if (f == edtCstmCd) {
            int code = EditInt(edtCstmCd);
            const Word r = OwnModal([&] { return PartnerList(code); });
            // On 13 the chosen code is put in the field, zero-filled to six digits (123 becomes
            // 000123), and MoveNext tests it as if it had been typed. On 112, the F1 key code, the
            // cursor goes back a field instead.
            if (r == 13) {
                edtCstmCd->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
                MoveNext(edtCstmCd);
            } else if (r == 112) {
                MovePrev(edtCstmCd);
            } else {
                edtCstmCd->SetFocus();
            }
        } else if (f == edtClssCd) {
            int code = EditInt(edtClssCd);
            const Word r = OwnModal([&] { return ClssList(code); });
            if (r == 13) {
                edtClssCd->SetText(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
                MoveNext(edtClssCd);
            } else if (r == 112) {
                MovePrev(edtClssCd);
            }
        } else if (f == edtOtln) {
            QString t = edtOtln->Text();
            if (OwnModal([&] { return OtlnList(t); }) == 13)
                edtOtln->SetText(t);
            edtOtln->SetFocus();
        } else if (f == edtGak || f == edtZeiGakC || f == edtFuriGak) {
            // The typed amount has to be in the line before the rate changes, or ShowFields in
            // NextRate would overwrite it with the old one. Key 0 keeps a typed code from opening
            // the tax dialog. FocusField afterwards marks the panel that LeaveField unmarked.
            if (!LeaveField(f, 0))
                return;
            NextRate(f == edtFuriGak ? 1 : 0);
            FocusField(f);
        }
    };
    btnF3->OnClick = [this](TObject*) {
        if (!IsEditMode()) {
            PageSlip(true);
            return;
        }
        if (RcvKind() == 2 && !IsReversal())
            ChooseAccount();
    };
    btnF8->OnClick = [this](TObject*) {
        QWidget* f = CurrentField();
        if (!IsEditMode()) {
            // The line's tax, read-only.
            const int rl = RateLine();
            if (LineCount() <= rl)
                return;
            // The dialog works on a copy that is never written back, so nothing it does can reach
            // the slip.
            TMeisai_Rec l = LineAt(rl);
            SetRateIndex(l);
            QWidget* at = RcvKind() == 2 ? static_cast<QWidget*>(edtFuriGak) : static_cast<QWidget*>(edtGak);
            const QPoint p = at->mapToGlobal(QPoint(at->width(), 0));
            OwnModal([&] { return CmtxAsk(l, p, true); });
            return;
        }
        if (!f)
            return;
        // As Enter on the field, with the tax dialog asked for: the amount's
        // tests run first and a refused amount keeps the focus.
        IsOpenCmtx = true;
        SetLastKey(VK_RETURN);
        MoveNext(f);
        // Set only around this one move; left on, every later move from an amount on a payment
        // would ask for the tax dialog.
        IsOpenCmtx = false;
    };
    btnTb4->OnClick = [this](TObject*) {
        const QString id = TFMQBAPSLIPINFO2::MenuOfKind(!FPay, RcvKind());
        if (OwnModal([&] { return InputDefAsk(id); }) == 13) {
            const bool useClss = DMQBPRMSlip->CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1;
            DMQBPRMSlip->CloseDataSets();
            const int k = RcvKind();
            // Decides whether Enter and F1 stop at edtClssCd. It is worked out again because the
            // dialog just accepted may have changed the switch for this kind of slip.
            IsInpClssCD = useClss && k > 0 && DMQBPRMSlip->CtrlInteger(TFMQBAPSLIPINFO2::KindSwitchColumn(!FPay, k)) == 1;
        }
    };
}

// ---- moving between fields ----------------------------------------------------------------

bool TFMQBIPSLIP5::eventFilter(QObject* Watched, QEvent* Event)
{
    // FMoving is set around the form's own setFocus calls, so only focus changes made by the user,
    // by click or Tab, are handled here.
    if (Event->type() == QEvent::FocusIn && IsEditMode() && !FMoving) {
        auto* w = static_cast<QWidget*>(Watched);
        // A click or Tab out of a date group tests and takes the date as
        // Enter out of it does.
        if (w == edtNo) {
            if (QWidget* c = CurrentField()) {
                // Cleared before the tests so that focus events raised while they run find no
                // field to leave. The results are ignored: a refused value has already been put
                // back in its field, and the confirmation goes ahead.
                FCurrent = nullptr;
                LeaveField(c, 0);
                MarkFieldPanel(c, false);
                LeaveDateGroups(c, nullptr, 0);
            }
            OnArriveConfirm();
        } else if (FieldOrder().contains(w) && w != CurrentField()) {
            if (QWidget* c = CurrentField()) {
                if (!LeaveField(c, 0)) {
                    // A refused value (a customer code put back) keeps the
                    // focus however the field is left: back once the click
                    // has settled.
                    QPointer<TFMQBIPSLIP5> self(this);
                    QPointer<QWidget> field(c);
                    // Everything is checked again when the timer fires, since by then the form may
                    // be gone, correction ended or another field current. FCurrent was not
                    // changed, so the refused field still counts as the one being edited.
                    QTimer::singleShot(0, this, [self, field] {
                        if (!self || !field || !self->IsEditMode() || self->CurrentField() != field)
                            return;
                        self->FMoving = true;
                        field->setFocus();
                        self->FMoving = false;
                    });
                    return TFMWGPR_011::eventFilter(Watched, Event);
                }
                LeaveDateGroups(c, w, 0);
            }
            FCurrent = w;
            EnterField(w);
        }
    }
    // IsLastKakunin holds only while the focus is on edtNo; leaving it in any way withdraws the
    // mark.
    if (Event->type() == QEvent::FocusOut && Watched == edtNo)
        IsLastKakunin = false;
    return TFMWGPR_011::eventFilter(Watched, Event);
}

// A field that is closed or hidden is passed over through MoveNext, so callers may name a field
// without testing it. With the filter muted by FMoving, FCurrent and the entry steps have to be
// set here.
void TFMQBIPSLIP5::FocusField(QWidget* Field)
{
    if (!Field)
        return;
    if (!Field->isEnabled() || !Field->isVisibleTo(this)) {
        MoveNext(Field);
        return;
    }
    FMoving = true;
    Field->setFocus();
    FMoving = false;
    FCurrent = Field;
    EnterField(Field);
}

void TFMQBIPSLIP5::EnterField(QWidget* Field)
{
    const bool inTrd = Field == edtTrdY || Field == edtTrdM || Field == edtTrdD;
    const bool inDrft = Field == edtDrftY || Field == edtDrftM || Field == edtDrftD;
    const int group = inTrd ? 1 : (inDrft ? 2 : 0);
    // OldDate is taken only when the cursor comes into a date group from outside. Going from year
    // to month keeps the first value, so a refusal or F1 can bring back the date as it was before
    // any part was edited.
    const bool enteringGroup = group != 0 && group != FDateGroup;
    FDateGroup = group;
    if (enteringGroup) {
        TssEdit* y = inTrd ? edtTrdY : edtDrftY;
        TssEdit* m = inTrd ? edtTrdM : edtDrftM;
        TssEdit* d = inTrd ? edtTrdD : edtDrftD;
        OldDate = inTrd ? BuildDate(EditInt(y), EditInt(m), EditInt(d))
                        : TFMQBIPRCVBase::ComposeDate(EditInt(y), EditInt(m), EditInt(d), 2);
    }
    // OldValue serves the single field, as OldDate serves the group: TakeField writes it back on
    // F1 and on a refused part. The list field keeps its index as text.
    if (auto* e = dynamic_cast<TssEdit*>(Field))
        OldValue = e->Text();
    else if (Field == cbxTrdNo)
        OldValue = QString::number(cbxTrdNo->ItemIndex());
    // A blank class stands for 999, as in AcceptClssCode; TakeField turns 999 back into an empty
    // field when it restores it.
    if (Field == edtClssCd && OldValue.trimmed().isEmpty())
        OldValue = QStringLiteral("999");
    MarkFieldPanel(Field, true);
    SetEditKeys(Field);
    QString hint = Field->toolTip();
    if (IsReversal() && inTrd)
        hint = QStringLiteral("誤りを発見した日付");
    DspGuideMessage(hint + (Field == cbxTrdNo ? QStringLiteral("を選択してください。") : QStringLiteral("を入力してください。")));
}

// Works in a fixed order: the field is tested and taken, the target is chosen, the whole date is
// tested if a date group is being left, and only then does the focus move.
void TFMQBIPSLIP5::MoveNext(QWidget* From)
{
    const QList<QWidget*> order = FieldOrder();
    int i = order.indexOf(From);
    if (i < 0)
        return;
    const Word Key = VK_RETURN;
    if (!LeaveField(From, Key)) {
        FocusField(From);
        return;
    }
    if (From == edtOtln) {
        IsLastKakunin = true;
        FCurrent = nullptr;
        FMoving = true;
        edtNo->SetFocus();
        FMoving = false;
        OnArriveConfirm();
        return;
    }
    QWidget* target = nullptr;
    if (From == edtCstmCd) {
        // Enter on the partner code skips the date and goes straight to the amount, or on a
        // payment to its first field.
        target = FPay ? FirstField() : edtGak;
    } else if (From == edtDrftY && EditInt(edtDrftY) == 0) {
        // A blank draft year means no draft date, so month and day are skipped: the search goes on
        // from the field after edtDrftD.
        i = order.indexOf(edtDrftD);
    }
    if (!target) {
        for (int k = i + 1; k < order.size(); ++k) {
            QWidget* w = order[k];
            if (!w->isEnabled() || !w->isVisibleTo(this))
                continue;
            if (w == edtClssCd && !IsInpClssCD)
                continue;
            target = w;
            break;
        }
    }
    // On a refusal LeaveDateGroups has already put the focus on the year. The target was chosen
    // before the new date was taken, so that date may have closed it; FocusField then passes on to
    // the next open field.
    if (!LeaveDateGroups(From, target, Key))
        return;
    if (!target) {
        // The last field: the confirmation follows.
        IsLastKakunin = true;
        FCurrent = nullptr;
        FMoving = true;
        edtNo->SetFocus();
        FMoving = false;
        OnArriveConfirm();
        return;
    }
    FocusField(target);
}

// F1 undoes as it goes back: the field gets its old value, and a date group that is left gets its
// old date. No rule is tested on the way.
void TFMQBIPSLIP5::MovePrev(QWidget* From)
{
    if (!From)
        return;
    // F1 goes back from the amount to the date and the partner code; only
    // the first open field of the line panels has nothing before it.
    for (QWidget* w : FieldOrder()) {
        if (w == edtClssCd || w == edtOtln)
            break;
        if (w->isEnabled() && w->isVisibleTo(this)) {
            if (w == From)
                return;
            break;
        }
    }
    LeaveField(From, VK_F1);
    QWidget* target = nullptr;
    if (From == edtOtln && IsReversal()) {
        target = edtTrdD;
    } else {
        const QList<QWidget*> order = FieldOrder();
        for (int k = order.indexOf(From) - 1; k >= 0; --k) {
            QWidget* w = order[k];
            if (!w->isEnabled() || !w->isVisibleTo(this))
                continue;
            if (w == edtClssCd && !IsInpClssCD)
                continue;
            target = w;
            break;
        }
    }
    const bool fromTrd = From == edtTrdY || From == edtTrdM || From == edtTrdD;
    const bool toTrd = target == edtTrdY || target == edtTrdM || target == edtTrdD;
    const bool fromDrft = From == edtDrftY || From == edtDrftM || From == edtDrftD;
    const bool toDrft = target == edtDrftY || target == edtDrftM || target == edtDrftD;
    if ((fromTrd && !toTrd) || (fromDrft && !toDrft)) {
        // Leaving a date group with F1 shows the date it had when entered.
        int ey = 0, m = 0, d = 0;
        // An OldDate of 0 leaves all three parts at 0, which empties the fields. This comes after
        // LeaveField has restored the single part, so the group ends up consistent.
        if (OldDate > 0)
            TFMQBIPRCVBase::SplitDate(OldDate, ey, m, d);
        const std::array<TssEdit*, 3> fields = fromTrd ? std::array<TssEdit*, 3>{edtTrdY, edtTrdM, edtTrdD}
                                                       : std::array<TssEdit*, 3>{edtDrftY, edtDrftM, edtDrftD};
        fields[0]->SetText(ey > 0 ? QString::number(ey) : QString());
        fields[1]->SetText(m > 0 ? QString::number(m) : QString());
        fields[2]->SetText(d > 0 ? QString::number(d) : QString());
        OldDate = 0;
    }
    if (target)
        FocusField(target);
}

// ---- the fields' rules ----------------------------------------------------------------------

int TFMQBIPSLIP5::BuildDate(int EraYear, int Month, int Day) const
{
    // The slip date is composed with 0 as last argument and the draft date with 2; EnterField and
    // LeaveDateGroups keep to the same pair, so OldDate compares like with like.
    return TFMQBIPRCVBase::ComposeDate(EraYear, Month, Day, 0);
}

// ErrCode tells the two refusals apart: 1 for a date after WorkYmd, 0 for one outside
// ST_YMD..ED_YMD. LeaveDateGroups shows a message only for the first. Without DM_MOSINFO both
// limits are 0 and no positive date passes.
bool TFMQBIPSLIP5::TestDate(int Ymd)
{
    ErrCode = 0;
    if (Ymd > TLK_EXEINFO.WorkYmd) {
        ErrCode = 1;
        return false;
    }
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    const int ed = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    return Ymd >= st && Ymd <= ed;
}

// The code must exist, and on a receipt also be a billing target. The slip's present partner
// passes without a link row; a different one needs it. That lets an old slip keep its partner even
// if the link has since gone.
bool TFMQBIPSLIP5::AcceptPartnerCode(int Code)
{
    if (Code == 0 || Code == 999999)
        return false;
    TFDQuery* q = nullptr;
    if (FPay) {
        if (!DMQBPRMSlip->GetQuery_Sire(Code, q))
            return false;
        return Code == Slip_Rec.CSTM_CD || DMQBPRMSlip->GetQuery_SireLink(Code, q);
    }
    if (!DMQBPRMSlip->GetQuery_Toku(Code, q) || SlipCol_Int(q, "IS_BIL_TARGET") != 1)
        return false;
    return Code == Slip_Rec.CSTM_CD || DMQBPRMSlip->GetQuery_TokuLink(Code, q);
}

// 999 is the inner value for "no class" and is reached only by leaving the field blank; typing 999
// is refused. Code may have been written even when the result is false, so use it only on true.
bool TFMQBIPSLIP5::AcceptClssCode(const QString& Text, int& Code)
{
    const QString t = Text.trimmed();
    if (t.isEmpty()) {
        Code = 999;
        return true;
    }
    bool ok = false;
    Code = t.toInt(&ok);
    if (!ok || Code == 999)
        return false;
    TFDQuery* q = nullptr;
    if (!DMQBPRMSlip->GetQuery_Clss(Code, q))
        return false;
    return Code == Slip_Rec.CLSS_CD || DMQBPRMSlip->GetQuery_ClssLink(Code, q);
}

// True means nothing is wrong. Only payments with one of the six codes are tested, and only the
// four listed rates fail: code 57 at 5.0 gives false, at 7.8 true. With Show false it tests
// without a message.
bool TFMQBIPSLIP5::CheckX7X8(bool Show)
{
    if (!FPay || LineCount() <= RateLine())
        return true;
    const TMeisai_Rec l = LineAt(RateLine());
    const QString w = FixedToStr(l.WTAX);
    static const QStringList codes{QStringLiteral("57"), QStringLiteral("58"), QStringLiteral("67"),
                                   QStringLiteral("68"), QStringLiteral("77"), QStringLiteral("78")};
    if (!codes.contains(w))
        return true;
    const double r = l.CMTX_RIT.ToDouble();
    if (!(qFuzzyCompare(r, 3.0) || qFuzzyCompare(r, 5.0) || qFuzzyCompare(r, 4.5) || qFuzzyCompare(r, 6.0)))
        return true;
    if (Show) {
        // LastKey is kept over the message, so the key that closes the box does not replace the
        // one that led here.
        const Word last = LastKey();
        QString text = LoadStr(4961);
        if (text.isEmpty())
            text = QStringLiteral("「特定課税仕入れ」の%Sに誤った消費税率（5.0％、3.0％、4.5％、6.0％）\nが入力されています。\n"
                                  "正しい消費税率を入力してください。");
        OwnModal([&] {
            ErrorMessage(text.replace(QStringLiteral("%S"), QStringLiteral("支払伝票"), Qt::CaseInsensitive), {dbkOk}, dbkOk, 1015);
            return 0;
        });
        SetLastKey(last);
    }
    return false;
}

void TFMQBIPSLIP5::SetRateIndex(TMeisai_Rec& Line)
{
    // The tax dialog shows the rate by its entry in the table of the slip date.
    DMQBPRMSlip->SetZeiTable(Slip_Rec.TRD_YMD);
    // The first matching entry wins when a rate occurs twice. Without a match the line's index
    // stays as it was.
    for (int i = 1; i <= 5; ++i)
        if (DMQBPRMSlip->ZeiTbl[i] == Line.CMTX_RIT) {
            Line.WK_CMTX_NO = i;
            break;
        }
}

// True lets the cursor leave the amount, also when no dialog applies. False, when the dialog ends
// with anything but 13, makes TakeField hold the field. Whether the dialog opens depends on the
// tax code of RateLine, not on that of the edited line.
bool TFMQBIPSLIP5::OpenTaxDialog(int LineIndex, QWidget* At)
{
    if (LineIndex >= LineCount())
        return true;
    TMeisai_Rec l = LineAt(LineIndex);
    const int rl = RateLine();
    if (Slip_Rec.WKT_IS_JAPAN == 1 || rl >= LineCount() || !DMQBPRMSlip->RCV_IsKazei(FixedToStr(LineAt(rl).WTAX))) {
        Recalc();
        return true;
    }
    SetRateIndex(l);
    const QPoint p = At->mapToGlobal(QPoint(At->width(), 0));
    const Word r = OwnModal([&] { return CmtxAsk(l, p, false); });
    if (r == 13) {
        SetLine(LineIndex, l);
        // The code list is renewed before Recalc, so a typed code chosen in the dialog counts as
        // already there and the tax entered with it is not cleared.
        FLastWTax.clear();
        for (int i = 0; i < LineCount(); ++i)
            FLastWTax << FixedToStr(LineAt(i).WTAX);
    }
    Recalc();
    ShowFields();
    return r == 13;
}

TPanel* TFMQBIPSLIP5::FieldPanel(QWidget* Field) const
{
    for (const TFieldPanel& p : FFieldPanels)
        if (p.Fields.contains(Field))
            return p.Panel;
    return nullptr;
}

void TFMQBIPSLIP5::MarkFieldPanel(QWidget* Field, bool Entered)
{
    for (const TFieldPanel& p : FFieldPanels) {
        if (!p.Fields.contains(Field))
            continue;
        // Right under its fields, above anything else at that place.
        if (Entered)
            p.Panel->stackUnder(p.Fields.first());
        TFMQBIPRCVBase::PaintFieldPanel(p.Panel, Entered, p.Panel->parentWidget()->palette().color(QPalette::Window));
        return;
    }
}

bool TFMQBIPSLIP5::LeaveField(QWidget* Field, Word Key)
{
    // A refused value keeps the field, and its panel, as entered.
    if (!TakeField(Field, Key))
        return false;
    MarkFieldPanel(Field, false);
    return true;
}

// Key tells how the field is left: VK_RETURN for Enter, VK_F1 for going back, 0 for a click, Tab
// or F2. False keeps the cursor in the field. Most refusals hold it on Enter only; a refused
// partner code holds it however it is left.
bool TFMQBIPSLIP5::TakeField(QWidget* Field, Word Key)
{
    if (!Field || !DMQBPRMSlip)
        return true;
    const bool f1 = Key == VK_F1;
    const bool enter = Key == VK_RETURN;
    auto* e = dynamic_cast<TssEdit*>(Field);
    if (f1) {
        if (e)
            e->SetText(Field == edtClssCd && OldValue == QLatin1String("999") ? QString() : OldValue);
        else if (Field == cbxTrdNo)
            cbxTrdNo->SetItemIndex(OldValue.toInt());
        return true;
    }
    if (Field == edtCstmCd) {
        const int code = EditInt(edtCstmCd);
        // The field goes back to the slip's own code, not to OldValue, and is empty if the slip
        // has none.
        if (!AcceptPartnerCode(code)) {
            edtCstmCd->SetText(Slip_Rec.CSTM_CD > 0 ? QStringLiteral("%1").arg(Slip_Rec.CSTM_CD, 6, 10, QLatin1Char('0'))
                                                    : QString());
            return false;
        }
        const bool changed = code != Slip_Rec.CSTM_CD;
        Slip_Rec.CSTM_CD = code;
        if (FPay)
            DMQBPRMSlip->SetInfo_Sire(code, Slip_Rec, changed);
        else
            DMQBPRMSlip->SetInfo_Toku(code, Slip_Rec, changed, true);
        Recalc();
        ShowFields();
        ApplyEnabling();
        return true;
    }
    if (Field == edtTrdY || Field == edtTrdM || Field == edtTrdD || Field == edtDrftY || Field == edtDrftM
        || Field == edtDrftD) {
        // Only the range of the single part is tested here; whether the three make a date is
        // settled in LeaveDateGroups. A month of 13 is put back to the old value and holds the
        // cursor on Enter. The draft year may be 0, the slip year may not.
        const int v = EditInt(e);
        bool ok = true;
        if (Field == edtTrdY)
            ok = v > 0;
        else if (Field == edtDrftY)
            ok = v >= 0;
        else if (Field == edtTrdM || Field == edtDrftM)
            ok = v >= 1 && v <= 12;
        else
            ok = v >= 1 && v <= 31;
        if (!ok) {
            e->SetText(OldValue);
            return !enter;
        }
        return true;
    }
    if (Field == cbxTrdNo) {
        const int idx = cbxTrdNo->ItemIndex();
        TMeisai_Rec l0 = LineAt(0);
        // The list shows texts only; TradeSeqList holds the numbers at the same positions. No
        // selection gives 0. The type is then looked up from the trade rows and stays 0 if none
        // matches.
        l0.TRADE_SEQ = idx >= 0 && idx < TradeSeqList.size() ? TradeSeqList[idx].toInt() : 0;
        l0.TRADE_TYPE = 0;
        TFDQuery* q = nullptr;
        if (DMQBPRMSlip->GetQuery_Trade(FPay ? 8 : 4, q)) {
            for (q->First(); !q->Eof(); q->Next())
                if (SlipCol_Int(q, "TRADE_SEQ") == l0.TRADE_SEQ) {
                    l0.TRADE_TYPE = SlipCol_Int(q, "TRADE_TYPE");
                    break;
                }
        }
        DMQBPRMSlip->SetInfo_Trade(l0.TRADE_SEQ, Slip_Rec.WKT_IS_JAPAN, l0);
        SetLine(0, l0);
        Recalc();
        ShowFields();
        // The new trade can bring another tax code, which opens or closes edtZeiGakC.
        ApplyEnabling();
        return true;
    }
    if (Field == edtGak) {
        TMeisai_Rec l0 = LineAt(0);
        const Currency before = l0.TRD_GAK;
        l0.TRD_GAK = EditYen(edtGak);
        SetLine(0, l0);
        if (FPay && enter && !CheckX7X8(true)) {
            // The amount was already written to the line, so a refusal has to put the former one
            // back.
            l0.TRD_GAK = before;
            SetLine(0, l0);
            return false;
        }
        // Draft slips only, and only when the amount has changed and is not zero, so passing
        // through the field again does not repeat the message. It informs without refusing: an
        // amount at or below MAX_DRF_GAK is still taken.
        if (l0.TRD_GAK != before && RcvKind() == 3 && l0.TRD_GAK != Currency()) {
            TFDQuery* q = nullptr;
            const bool found = FPay ? DMQBPRMSlip->GetQuery_Sire(Slip_Rec.CSTM_CD, q)
                                    : DMQBPRMSlip->GetQuery_Toku(Slip_Rec.CSTM_CD, q);
            if (found && SlipCol_Int(q, "IS_DRF_RIT") != 1) {
                const Currency maxGak = SlipCol_Gak(q, "MAX_DRF_GAK");
                if (l0.TRD_GAK <= maxGak) {
                    QString head = LoadStr(FPay ? 4475 : 4474);
                    if (head.isEmpty())
                        head = FPay ? QStringLiteral("手形金額が手形支払割合を下回っています。")
                                    : QStringLiteral("手形金額が手形回収割合を下回っています。");
                    const QString text =
                        head + QStringLiteral("\r\r") + QStringLiteral("　　手形金額　　　　")
                        + FormatFloat(QStringLiteral("#,0"), l0.TRD_GAK.ToDouble()).rightJustified(14) + QStringLiteral("\r")
                        + (FPay ? QStringLiteral("　　手形支払割合　　") : QStringLiteral("　　手形回収割合　　"))
                        + FormatFloat(QStringLiteral("#,0"), maxGak.ToDouble()).rightJustified(14);
                    const Word last = LastKey();
                    OwnModal([&] {
                        InfoMessage(text);
                        return 0;
                    });
                    SetLastKey(last);
                }
            }
        }
        // Has to come before the test below, which reads the line's code as Recalc has just
        // derived it.
        Recalc();
        // The tax dialog belongs to the amount of a cash, electronic-claim or
        // bill payment (an other payment types its tax).
        const int k = RcvKind();
        if (FPay && (k == 1 || k == 3 || k == 5) && (IsOpenCmtx || (enter && IsTypedTax(FixedToStr(LineAt(0).WTAX))))) {
            if (!OpenTaxDialog(0, edtGak))
                return false;
        }
        ShowFields();
        return true;
    }
    if (Field == edtFuriGak) {
        if (LineCount() > 1) {
            TMeisai_Rec l1 = LineAt(1);
            l1.TRD_GAK = EditYen(edtFuriGak);
            SetLine(1, l1);
        }
        Recalc();
        if (FPay && LineCount() > 1 && (IsOpenCmtx || (enter && IsTypedTax(FixedToStr(LineAt(1).WTAX))))) {
            if (!OpenTaxDialog(1, edtFuriGak))
                return false;
        }
        ShowFields();
        return true;
    }
    if (Field == edtZeiGakC) {
        TMeisai_Rec l0 = LineAt(0);
        l0.CMTX_GAK = EditYen(edtZeiGakC);
        SetLine(0, l0);
        // On a payment with WKT_IS_JAPAN other than 1, Recalc leaves the tax just typed alone,
        // since the line had a typed code before and still has one, and adds it to the total.
        Recalc();
        ShowFields();
        return true;
    }
    if (Field == edtDrftNo) {
        StrToFixed(Slip_Rec.WKD_DRFT_NO, 8, edtDrftNo->Text().left(8));
        return true;
    }
    if (Field == edtClssCd) {
        int code = 0;
        if (!AcceptClssCode(edtClssCd->Text(), code)) {
            edtClssCd->SetText(OldValue == QLatin1String("999") ? QString() : OldValue);
            return !enter;
        }
        const bool changed = code != Slip_Rec.CLSS_CD;
        Slip_Rec.CLSS_CD = code;
        DMQBPRMSlip->SetInfo_Clss(code, Slip_Rec, changed);
        ShowFields();
        return true;
    }
    if (Field == edtOtln) {
        StrToFixed(Slip_Rec.DENPYO_OTLN, 52, edtOtln->Text().left(52));
        return true;
    }
    return true;
}

// With FKnd_ReadData 2 the form closes. Otherwise it goes back to display, and the mode is set
// before Reload so that the slip is read and shown under it, dropping what was changed on screen.
void TFMQBIPSLIP5::CancelCorrection()
{
    if (FKnd_ReadData == 2) {
        Close();
        return;
    }
    SlipIndex = 0;
    DMQBPRMSlip->Mode = SMode_Disp;
    Reload();
}

// Enter is cleared from Key before it is acted on, so the base form does not handle it a second
// time. In display mode it pages forward, but only when a handler for the next slip is set.
void TFMQBIPSLIP5::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && Shift.Empty()) {
        SetLastKey(VK_RETURN);
        Key = 0;
        if (!IsEditMode()) {
            if (FOnNextSlip || FOnNextSlipWK || FOnNextSlipCSV)
                PageSlip(true);
            return;
        }
        QWidget* f = CurrentField();
        if (!f)
            return; // on edtNo nothing happens
        MoveNext(f);
        return;
    }
    // Digits choose an entry of the trade-kind list.
    if (IsEditMode() && CurrentField() == cbxTrdNo && Shift.Empty() && Key >= '1' && Key <= '9') {
        // '1' is the first entry, so '3' selects index 2. A digit beyond the end of the list
        // changes nothing but is still used up.
        const int idx = Key - '1';
        if (idx < cbxTrdNo->Items().size())
            cbxTrdNo->SetItemIndex(idx);
        Key = 0;
        return;
    }
    // In display mode F10 carries no caption and does nothing: F4 closes.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Does something only when a whole group is left; moving between year, month and day passes
// straight through, and a null target counts as outside. True lets the caller go on, false means
// the focus has already been put back.
bool TFMQBIPSLIP5::LeaveDateGroups(QWidget* From, QWidget* target, Word Key)
{
    const bool fromTrd = From == edtTrdY || From == edtTrdM || From == edtTrdD;
    const bool fromDrft = From == edtDrftY || From == edtDrftM || From == edtDrftD;
    const bool toTrd = target == edtTrdY || target == edtTrdM || target == edtTrdD;
    const bool toDrft = target == edtDrftY || target == edtDrftM || target == edtDrftD;
    if (fromTrd && !toTrd) {
        const int ymd = BuildDate(EditInt(edtTrdY), EditInt(edtTrdM), EditInt(edtTrdD));
        // A date that cannot be made is refused silently: it clears the
        // after-today mark of a date tested before.
        if (ymd <= 0)
            ErrCode = 0;
        if (ymd > 0 && TestDate(ymd)) {
            Slip_Rec.TRD_YMD = ymd;
            // The rate table has to fit the new date before the lines are recalculated, and
            // ApplyEnabling comes last because the date can open or close the draft fields.
            DMQBPRMSlip->SetZeiTable(ymd);
            Recalc();
            OldDate = 0;
            ShowFields();
            ApplyEnabling();
        } else {
            if (ErrCode == 1 && Key == VK_RETURN)
                OwnModal([&] {
                    InfoMessage(QStringLiteral("本日の日付を超えています。"));
                    return 0;
                });
            // Slip_Rec still has its former date, so only the three fields are put back. Enter
            // returns to the year; as the group was never left, EnterField keeps OldDate for
            // another try. With any other key the cursor may move on with the old date showing.
            int ey = 0, m = 0, d = 0;
            TFMQBIPRCVBase::SplitDate(OldDate, ey, m, d);
            edtTrdY->SetText(ey > 0 ? QString::number(ey) : QString());
            edtTrdM->SetText(m > 0 ? QString::number(m) : QString());
            edtTrdD->SetText(d > 0 ? QString::number(d) : QString());
            if (Key == VK_RETURN)
                FocusField(edtTrdY);
            return Key != VK_RETURN;
        }
    }
    if (fromDrft && !toDrft) {
        const int y = EditInt(edtDrftY);
        // A year of 0 clears the draft date whatever month and day hold. Unlike the slip date it
        // goes through no TestDate and cannot hold the cursor; ShowFields then shows what was
        // stored.
        Slip_Rec.WKD_DRFT_YMD = y == 0 ? 0 : TFMQBIPRCVBase::ComposeDate(y, EditInt(edtDrftM), EditInt(edtDrftD), 2);
        OldDate = 0;
        ShowFields();
    }
    return true;
}
