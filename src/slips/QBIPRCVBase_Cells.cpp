// The cells of the receipt and payment list screens: entering and leaving
// each cell, the rules of codes, dates and amounts, Enter and F1 through
// the grid, and the keys F2 and F3.
#include "slips/QBIPRCVBase.h"

#include "controls/ssComboBox.h"
#include "controls/ssEditBase.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSlipCMTX.h"
#include "slips/QBIPSlipClssCD.h"
#include "slips/QBWNOTLN.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Rcv.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace {

// Reads a number field that may hold thousands commas: "1,234" gives 1234. Empty or non-numeric
// text gives 0, which the date and partner rules below take as nothing entered.
int EditInt(TssEdit* E)
{
    QString t = E->Text();
    t.remove(QLatin1Char(','));
    return t.trimmed().toInt();
}

// The same reading for money, in 64 bits so that large amounts fit. Only whole yen are understood:
// text with a decimal point does not parse and gives 0.
Currency EditYen(TssEdit* E)
{
    QString t = E->Text();
    t.remove(QLatin1Char(','));
    return Currency(t.trimmed().toLongLong());
}

// Pads a code to six digits, so 123 shows as "000123". Zero or a negative code gives an empty
// string, so a cell without a partner stays blank instead of showing zeros.
QString Code6(int Code)
{
    return Code > 0 ? QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0')) : QString();
}

// Tells whether the tax code is one for which Enter on an amount opens the tax dialog. Blank or
// non-numeric text fails the conversion and counts as no.
bool IsHandTaxCode(const QString& WTax)
{
    bool ok = false;
    const int n = WTax.trimmed().toInt(&ok);
    return ok && (n == 55 || n == 65 || n == 75);
}

// Reads a control setting, or 0 without the control module. Callers therefore treat 0 as the plain
// case: no start date for RENDO_START_YMD, and no automatic partner for IS_AUTO_SOSAI.
int CtrlInt(const char* Col)
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QString::fromLatin1(Col)) : 0;
}

} // namespace

// The bill number and due date belong only to a bill row dated before RENDO_START_YMD. A row dated
// the day before it is open, one dated on the day itself is closed, and a setting of 0 sets no
// limit. LeaveDate empties both fields at the same boundary, so the two tests must stay in step.
bool TFMQBIPRCVBase::BillColumnsOpen(const TSlipRcv_Rec& R) const
{
    if (!IsBillRow(R))
        return false;
    const int rendo = CtrlInt("RENDO_START_YMD");
    return rendo == 0 || R.TRD_YMD < rendo;
}

// Decides which columns the cursor may enter for this row. Code, date, amount and memo are open to
// every row; the rest depend on the list and the row's kind. The row's date is not tested here:
// the Enter and F1 paths skip closed bill cells through BillColumnsOpen.
bool TFMQBIPRCVBase::CanEnterCol(int ACol, const TSlipRcv_Rec& R) const
{
    if (ACol == ColCode() || ACol == ColDate() || ACol == ColGak() || ACol == ColMemo())
        return true;
    if (FBank)
        return ACol == ColFuri();
    if (ACol == ColKind())
        return IsOtherKind();
    if (ACol == ColDrftNo() || ACol == ColDrftYMD())
        return IsBillKind() || (IsOtherKind() && IsBillRow(R));
    if (ACol == ColAite())
        return IsOtherKind() && IsOffsetRow(R) && CtrlInt("IS_AUTO_SOSAI") == 1;
    return false;
}

// Side 1 looks the code up among the customers, any other value among the suppliers. A customer
// must also be a billing target.
bool TFMQBIPRCVBase::AcceptPartner(int Code, int Present, int Side) const
{
    if (!DMQBPRMSLIP || Code < 1 || Code > 999998)
        return false;
    TFDQuery* q = nullptr;
    if (Side == 1) {
        if (!DMQBPRMSLIP->GetQuery_Toku(Code, q) || SlipCol_Int(q, "IS_BIL_TARGET") != 1)
            return false;
        // The link test applies only to a newly entered code. A row that already holds this
        // partner passes without it, so an existing row can still be left after its partner has
        // lost the link.
        return Code == Present || DMQBPRMSLIP->GetQuery_TokuLink(Code, q);
    }
    if (!DMQBPRMSLIP->GetQuery_Sire(Code, q))
        return false;
    return Code == Present || DMQBPRMSLIP->GetQuery_SireLink(Code, q);
}

// Returns true when the row's rate is acceptable. With Show false it tests silently, which lets
// ReturnKey check the row first and leave the message to the row's exit.
bool TFMQBIPRCVBase::CheckX7X8(const TSlipRcv_Rec& R, bool Show)
{
    // Only the other-payments list refuses these rates; the bank list takes
    // its fee line's rate as chosen.
    if (IsReceipt() || FBank || !IsTaxCodeX7X8(FixedToStr(R.WK_WTAX).trimmed()))
        return true;
    const Currency rit = R.CMTX_RIT;
    if (rit != Currency(3) && rit != Currency(5) && rit != Currency(4.5) && rit != Currency(6))
        return true;
    if (Show) {
        // The last key is saved around the message because closing it can record a key of its own,
        // and the exit handlers still have to know whether Enter or F1 left the cell. The other
        // dialogs here are wrapped in the same way.
        const Word last = LastKey();
        QString text = LoadStr(4961);
        if (text.isEmpty())
            text = QStringLiteral("「特定課税仕入れ」の%Sに誤った消費税率（5.0％、3.0％、4.5％、6.0％）\nが入力されています。\n"
                                  "正しい消費税率を入力してください。");
        ErrorMessage(text.replace(QStringLiteral("%S"), QStringLiteral("支払伝票")), {dbkOk}, dbkOk, 1015);
        SetLastKey(last);
    }
    return false;
}

// Tests the whole row before Enter may leave it. The cells check themselves on exit, but a row can
// also be left from a cell far from the wrong one, so partner, dates and offset partner are looked
// up and compared again here.
bool TFMQBIPRCVBase::RowValid(const TSlipRcv_Rec& R) const
{
    if (!DMQBPRMSLIP || R.CSTM_CD < 1 || R.CSTM_CD > 999998)
        return false;
    TFDQuery* q = nullptr;
    if (IsReceipt()) {
        if (!DMQBPRMSLIP->GetQuery_Toku(R.CSTM_CD, q) || SlipCol_Int(q, "IS_BIL_TARGET") != 1)
            return false;
    } else if (!DMQBPRMSLIP->GetQuery_Sire(R.CSTM_CD, q)) {
        return false;
    }
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    // The date must lie between the start date and the work date, both included. The test against
    // 0 is needed as well: without company data the start date is 0, and an undated row would
    // otherwise pass.
    if (R.TRD_YMD < st || R.TRD_YMD > TLK_EXEINFO.WorkYmd || R.TRD_YMD <= 0)
        return false;
    if (FBank)
        return true;
    // A due date of 0 means none was entered. One that is set may equal the transaction date but
    // not come before it.
    if (R.DRFT_YMD != 0 && R.DRFT_YMD < R.TRD_YMD)
        return false;
    if (R.AITE_CD != 0) {
        if (R.AITE_CD < 1 || R.AITE_CD > 999998)
            return false;
        // The offset partner comes from the opposite side: a supplier for a receipt, a
        // billing-target customer for a payment.
        if (IsReceipt() ? !DMQBPRMSLIP->GetQuery_Sire(R.AITE_CD, q)
                        : !(DMQBPRMSLIP->GetQuery_Toku(R.AITE_CD, q) && SlipCol_Int(q, "IS_BIL_TARGET") == 1))
            return false;
    }
    return true;
}

// Derives WK_KND_TRD from the kind number. Numbers up to 3 stand for themselves and 4 becomes 10.
// Higher ones are entries of the trade list moved up by 4, so TRD_NO 7 finds TRADE_NO 3 and takes
// its KND_TRADE. If no entry matches, the number itself is kept.
void TFMQBIPRCVBase::SetKndTrd(TSlipRcv_Rec& R) const
{
    if (R.TRD_NO == 4) {
        R.WK_KND_TRD = 10;
        return;
    }
    if (R.TRD_NO <= 4) {
        R.WK_KND_TRD = R.TRD_NO;
        return;
    }
    R.WK_KND_TRD = R.TRD_NO;
    TFDQuery* q = nullptr;
    if (DMQBPRMSLIP && DMQBPRMSLIP->GetQuery_TradeDsp(IsReceipt() ? 4 : 8, q)) {
        for (q->First(); !q->Eof(); q->Next())
            if (SlipCol_Int(q, "TRADE_NO") == R.TRD_NO - 4) {
                R.WK_KND_TRD = SlipCol_Int(q, "KND_TRADE");
                break;
            }
        // Puts the query back on its first record, since the loop may have stopped anywhere in it.
        q->First();
    }
}

// Wipes the record and gives it the kind that belongs to the screen. The date stays 0 here;
// LeaveCode fills it once a partner is entered.
void TFMQBIPRCVBase::NewRowDefaults(TSlipRcv_Rec& R) const
{
    R = TSlipRcv_Rec{};
    if (FBank) {
        R.TRD_NO = 2;
    } else {
        switch (wkSlipMenu) {
        case SMenu_1111Recv:
        case SMenu_1111Pay: R.TRD_NO = 1; break;
        case SMenu_1121Recv:
        case SMenu_2111Pay: R.TRD_NO = 3; break;
        case SMenu_1124Recv:
        case SMenu_2144Pay: R.TRD_NO = 4; break;
        default: {
            const int top = DMQBPRMSLIP ? DMQBPRMSLIP->GetTradeNoOnTop(IsReceipt() ? 4 : 8) : 0;
            // The other-kinds screens start with the top entry of the trade list, moved up by 4
            // like every list kind: entry 3 becomes 7. With no list or no top entry the result is
            // 5, the first list kind.
            R.TRD_NO = top > 0 ? top + 4 : 5;
        }
        }
    }
    SetKndTrd(R);
    R.CLSS_CD = 999;
}

// Works out the tax code again and then the rate. The order matters: the new code must already be
// in the record when it is handed on for the rate. Call it after a change of partner, date or
// kind.
void TFMQBIPRCVBase::RedoTax(TSlipRcv_Rec& R)
{
    if (!DMQBPRMSLIP)
        return;
    TDMQBPRMSLIP_Rcv rcv(DMQBPRMSLIP);
    StrToFixed(R.WK_WTAX, 2, rcv.RCV_GetWTax2(FSide, FBank, R).left(2));
    rcv.RCV_SetCmtxRIT(FSide, R);
}

// Fills the tax column's heading when the first taxable row appears. The heading is not removed
// here when the row stops being taxable.
void TFMQBIPRCVBase::ApplyTaxTitle(const TSlipRcv_Rec& R)
{
    QLabel* t = lblTitles.value(ColTax());
    if (t && t->text().isEmpty() && DMQBPRMSLIP && DMQBPRMSLIP->RCV_IsKazei(FixedToStr(R.WK_WTAX)))
        t->setText(QStringLiteral("税率"));
}

// Proposes an offset partner for a row that has just become an offset. The old one is cleared
// first, so each early return leaves the row without an offset partner rather than with a stale
// one.
void TFMQBIPRCVBase::SetDefaultAite(TSlipRcv_Rec& R)
{
    R.AITE_CD = 0;
    StrToFixed(R.AITE_NM, 35, QString());
    if (CtrlInt("IS_AUTO_SOSAI") != 1 || !DMQB_MASTER || !DMQBPRMSLIP)
        return;
    // The partner of the same code, or the one the shared masters pair
    // with this partner while the link is in use.
    int code = R.CSTM_CD;
    if (Mrl.InUse && Mrl.InUse() && Mrl.PairedCode)
        code = Mrl.PairedCode(R.CSTM_CD, IsReceipt());
    if (code < 1 || code > 999998)
        return;
    QString nm, br;
    if (IsReceipt()) {
        if (DMQB_MASTER->GetName_SIREMSTR(code, nm, br, true)) {
            R.AITE_CD = code;
            StrToFixed(R.AITE_NM, 32, nm.left(32));
        }
    } else {
        TFDQuery* q = nullptr;
        if (!(DMQBPRMSLIP->GetQuery_Toku(code, q) && SlipCol_Int(q, "IS_BIL_TARGET") == 1))
            return;
        if (DMQB_MASTER->GetName_TOKUMSTR(code, nm, br, true)) {
            R.AITE_CD = code;
            StrToFixed(R.AITE_NM, 32, nm.left(32));
        }
    }
}

// Connects the enter and exit handlers of the cells. The edits must exist before this runs; the
// ones a screen does not have are null and are skipped or left unbound for the bank list.
void TFMQBIPRCVBase::BindCells()
{
    // Every edit remembers its text at entry (F1 and the field rules put it
    // back).
    for (TssEdit* e : {edtCstmCd, edtTrdY, edtTrdM, edtTrdD, edtGak, edtOtln, edtFuriGak, edtDrftNo, edtDrftY, edtDrftM,
                       edtDrftD, edtAiteCd}) {
        if (!e)
            continue;
        e->OnEnter = [this, e](TObject*) {
            e->setProperty("EntryText", e->Text());
            e->selectAll();
            // The row's kind names the date and the amount it asks for.
            if (e == edtGak)
                e->setToolTip(AmountHint(CurrRec));
            else if (e == edtTrdY || e == edtTrdM || e == edtTrdD)
                e->setToolTip(DateHint(CurrRec));
            // A cell closed to the row (read-only) asks for nothing.
            if (e->isReadOnly())
                ClearGuideMessage();
            else
                DspInputGuideMessage(e);
        };
    }
    // The parts of a date: era year above 0, month 1-12, day 1-31.
    auto part = [this](TssEdit* e, int lo, int hi, bool zeroOk) {
        e->OnExit = [this, e, lo, hi, zeroOk](TObject*) {
            const QString t = e->Text().trimmed();
            // An empty part is let through. It reads as 0 later, and the check of the whole date
            // decides what that means.
            if (t.isEmpty())
                return;
            const int v = t.toInt();
            if ((zeroOk && v == 0) || (v >= lo && v <= hi))
                return;
            // A part out of range, such as month 13, goes back to its text at entry. The focus is
            // pulled back only after Enter; leaving in another way continues to where the user
            // went.
            e->SetText(e->property("EntryText").toString());
            if (LastKey() == VK_RETURN)
                e->SetFocus();
        };
    };
    part(edtTrdY, 1, 99, false);
    part(edtTrdM, 1, 12, false);
    part(edtTrdD, 1, 31, false);
    if (edtDrftY) {
        // Year 0 is allowed for the due date only, because LeaveDrftYMD reads it as "no due date".
        part(edtDrftY, 1, 99, true);
        part(edtDrftM, 1, 12, false);
        part(edtDrftD, 1, 31, false);
    }
    edtCstmCd->OnExit = [this](TObject*) { LeaveCode(); };
    // The date cell shows as entered while any of its three fields has the
    // focus, and takes the row's colour back when left.
    pnlTrdYMD->OnEnter = [this](TObject*) { PaintFieldPanel(pnlTrdYMD, true, FRowColor); };
    // The date as a whole is judged when the panel is left, not between its fields, so a
    // half-typed date is not refused on the way from year to month.
    pnlTrdYMD->OnExit = [this](TObject*) {
        PaintFieldPanel(pnlTrdYMD, false, FRowColor);
        LeaveDate();
    };
    edtGak->OnExit = [this](TObject*) { LeaveAmount(LastKey() == VK_RETURN); };
    edtOtln->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            edtOtln->SetText(OldValue);
            return;
        }
        StrToFixed(CurrRec.OTLN, 52, edtOtln->Text().left(52));
        DispRec(CurrentRow(), CurrRec);
    };
    if (FBank) {
        edtFuriGak->OnExit = [this](TObject*) { LeaveFee(LastKey() == VK_RETURN); };
    } else {
        // The kind is chosen from the list: the guide line asks for it as it
        // does for the edits.
        cbxTrdNo->OnEnter = [this](TObject*) { DspInputGuideMessage(cbxTrdNo); };
        cbxTrdNo->OnExit = [this](TObject*) { LeaveKind(); };
        edtDrftNo->OnExit = [this](TObject*) {
            if (edtDrftNo->isReadOnly())
                return;
            if (LastKey() == VK_F1) {
                edtDrftNo->SetText(OldValue);
                return;
            }
            StrToFixed(CurrRec.DRFT_NO, 8, edtDrftNo->Text().left(8));
            DispRec(CurrentRow(), CurrRec);
        };
        pnlDrftYMD->OnExit = [this](TObject*) { LeaveDrftYMD(); };
        edtAiteCd->OnExit = [this](TObject*) { LeaveAite(); };
    }
}

// Returns true when the code cell may be left. It does nothing while input is ending or a store is
// running, and F1 restores the old text without touching the record.
bool TFMQBIPRCVBase::LeaveCode()
{
    if (IsEndOK || FInStore)
        return true;
    if (LastKey() == VK_F1) {
        edtCstmCd->SetText(OldValue);
        return true;
    }
    const QString t = edtCstmCd->Text().trimmed();
    const int code = t.toInt();
    const int row = CurrentRow();
    const bool isNew = GridControl->IsNewRow(row);
    // Only a new row may have an empty code. Non-numeric text reads as 0, which AcceptPartner
    // refuses, so below this point a code of 0 can only mean an empty new row.
    const bool ok = (isNew && t.isEmpty()) || (!t.isEmpty() && AcceptPartner(code, CurrRec.CSTM_CD, FSide));
    if (!ok) {
        // Refused silently: the value at entry comes back.
        edtCstmCd->SetText(OldValue);
        if (LastKey() == VK_RETURN)
            edtCstmCd->SetFocus();
        return false;
    }
    if (code == 0) {
        NewRowDefaults(CurrRec);
        RedoTax(CurrRec);
        ClearRowCells(row);
        HoldRowPartners();
        return true;
    }
    // Partner data is copied only when the code really changes, so passing through the cell keeps
    // the values already in the row. DMQBPRMSLIP cannot be null here, since AcceptPartner has just
    // succeeded through it.
    if (code != CurrRec.CSTM_CD) {
        TDMQBPRMSLIP_Rcv rcv(DMQBPRMSLIP);
        if (IsReceipt())
            rcv.RCV_SetTokuInfo(code, CurrRec);
        else {
            rcv.RCV_SetSiireInfo(code, CurrRec);
            // A kind screen's payment asks its hand-entered tax again for
            // the new supplier; the bank payment keeps the fee's tax that
            // its dialog set.
            if (!FBank)
                CurrRec.CMTX_GAK = Currency();
        }
    }
    // The offset partner is set when the row becomes an offset, not when
    // its partner changes afterwards.
    CurrRec.CSTM_CD = code;
    HoldRowPartners();
    // The default date goes in before the tax is worked out, so that RedoTax gets a dated row.
    if (CurrRec.TRD_YMD == 0)
        CurrRec.TRD_YMD = DMQBPRMSLIP->Init_YMD;
    RedoTax(CurrRec);
    ApplyTaxTitle(CurrRec);
    DispRec(row, CurrRec);
    return true;
}

// Takes the date over when it is real and lies within the start and work dates; otherwise the old
// date returns. The check for 0 catches an impossible date even when the start date is 0.
bool TFMQBIPRCVBase::LeaveDate()
{
    if (FInStore)
        return true;
    // Shows the stored date again, with a part of 0 as an empty field.
    auto showOld = [this] {
        int y = 0, m = 0, d = 0;
        SplitDate(OldDate, y, m, d);
        edtTrdY->SetText(y > 0 ? QString::number(y) : QString());
        edtTrdM->SetText(m > 0 ? QString::number(m) : QString());
        edtTrdD->SetText(d > 0 ? QString::number(d) : QString());
    };
    if (LastKey() == VK_F1) {
        showOld();
        return true;
    }
    const int ymd = ComposeDate(EditInt(edtTrdY), EditInt(edtTrdM), EditInt(edtTrdD));
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    if (ymd == 0 || ymd < st || ymd > TLK_EXEINFO.WorkYmd) {
        showOld();
        if (LastKey() == VK_RETURN)
            edtTrdY->SetFocus();
        return false;
    }
    CurrRec.TRD_YMD = ymd;
    const int rendo = CtrlInt("RENDO_START_YMD");
    // From the start date on the bill cells are closed, so a number or due date entered earlier
    // must not remain in the row unseen.
    if (!FBank && rendo > 0 && ymd >= rendo) {
        StrToFixed(CurrRec.DRFT_NO, 8, QString());
        CurrRec.DRFT_YMD = 0;
    }
    RedoTax(CurrRec);
    ApplyTaxTitle(CurrRec);
    DispRec(CurrentRow(), CurrRec);
    return true;
}

bool TFMQBIPRCVBase::LeaveKind()
{
    // F1 leaves the kind as chosen: unlike an edit the list has no typed
    // value to put back, and its choice is what the row's other cells
    // follow.
    if (FInStore)
        return true;
    const int idx = cbxTrdNo->ItemIndex();
    // No valid choice keeps the cursor in the list; the index must be checked before it is used on
    // TradeNoList.
    if (idx < 0 || idx >= TradeNoList.size()) {
        cbxTrdNo->SetFocus();
        return false;
    }
    const int no = TradeNoList[idx] + 4;
    if (no != CurrRec.TRD_NO) {
        // Read before the kind changes. A row that turns into an offset gets a proposed partner,
        // one that stops being an offset loses it, and one that stays an offset keeps the partner
        // already chosen.
        const bool wasOffset = IsOffsetRow(CurrRec);
        CurrRec.TRD_NO = no;
        SetKndTrd(CurrRec);
        // The tax amount belonged to the old kind, so it is dropped before the tax is worked out
        // again.
        CurrRec.CMTX_GAK = Currency();
        RedoTax(CurrRec);
        if (!IsOffsetRow(CurrRec)) {
            CurrRec.AITE_CD = 0;
            StrToFixed(CurrRec.AITE_NM, 35, QString());
        } else if (!wasOffset) {
            SetDefaultAite(CurrRec);
        }
    }
    DispRec(CurrentRow(), CurrRec);
    return true;
}

// Stores the amount, warns about bills, redraws the row and updates the total. Only then, and only
// on Enter, come the tax and department dialogs. A false result keeps the cursor here, though the
// amount is already in the record.
bool TFMQBIPRCVBase::LeaveAmount(bool ByEnter)
{
    if (FInStore)
        return true;
    if (LastKey() == VK_F1) {
        edtGak->SetText(OldValue);
        return true;
    }
    const int row = CurrentRow();
    const Currency before = CurrRec.GAK;
    CurrRec.GAK = EditYen(edtGak);
    if (FBank)
        CurrRec.TotalGak = CurrRec.GAK + CurrRec.FuriGak;
    // The old amount is compared so that the bill warning appears once per change and not on each
    // pass through the cell. It is only a notice: the amount stays as entered.
    if (!FBank && IsBillRow(CurrRec) && CurrRec.GAK != before && CurrRec.GAK > Currency()) {
        TFDQuery* q = nullptr;
        const bool found = IsReceipt() ? DMQBPRMSLIP->GetQuery_Toku(CurrRec.CSTM_CD, q)
                                       : DMQBPRMSLIP->GetQuery_Sire(CurrRec.CSTM_CD, q);
        if (found && SlipCol_Int(q, "IS_DRF_RIT") != 1) {
            const Currency maxGak = SlipCol_Gak(q, "MAX_DRF_GAK");
            if (CurrRec.GAK <= maxGak) {
                QString head = LoadStr(IsReceipt() ? 4474 : 4475);
                if (head.isEmpty())
                    head = IsReceipt() ? QStringLiteral("手形金額が手形回収割合を下回っています。")
                                       : QStringLiteral("手形金額が手形支払割合を下回っています。");
                const QString text = head + QStringLiteral("\n\n") + QStringLiteral("　　手形金額　　　　")
                                     + FormatFloat(QStringLiteral("#,0"), CurrRec.GAK.ToDouble()).rightJustified(14)
                                     + QStringLiteral("\n")
                                     + (IsReceipt() ? QStringLiteral("　　手形回収割合　　") : QStringLiteral("　　手形支払割合　　"))
                                     + FormatFloat(QStringLiteral("#,0"), maxGak.ToDouble()).rightJustified(14);
                const Word last = LastKey();
                InfoMessage(text);
                SetLastKey(last);
            }
        }
    }
    edtGak->SetText(FormatFloat(QStringLiteral("#,##0"), CurrRec.GAK.ToDouble()));
    DispRec(row, CurrRec);
    CalcTotal();
    // The bank list ends here because its tax and department are asked from the fee cell.
    if (FBank || !ByEnter)
        return true;
    if (!IsReceipt()) {
        if (!CheckX7X8(CurrRec, true)) {
            edtGak->SetFocus();
            return false;
        }
        // The dialog opens for a hand-entered tax code, or for any code while F3 has set
        // IsOpenCmtx. Cancelling it returns to the amount.
        if ((IsOpenCmtx || IsHandTaxCode(FixedToStr(CurrRec.WK_WTAX))) && !AskCmtx(edtGak, CurrRec.GAK)) {
            edtGak->SetFocus();
            return false;
        }
    }
    if (IsInpClssCD && !AskClss(edtGak)) {
        edtGak->SetFocus();
        return false;
    }
    return true;
}

// Stores the fee and keeps TotalGak as amount plus fee: 10,000 and 330 give 10,330. LeaveAmount
// keeps the same sum from its side.
bool TFMQBIPRCVBase::LeaveFee(bool ByEnter)
{
    if (FInStore)
        return true;
    if (LastKey() == VK_F1) {
        edtFuriGak->SetText(OldValue);
        return true;
    }
    CurrRec.FuriGak = EditYen(edtFuriGak);
    CurrRec.TotalGak = CurrRec.GAK + CurrRec.FuriGak;
    edtFuriGak->SetText(FormatFloat(QStringLiteral("#,##0"), CurrRec.FuriGak.ToDouble()));
    DispRec(CurrentRow(), CurrRec);
    CalcTotal();
    // The department is asked after the tax dialog whatever that answered.
    bool ok = true;
    // F3's flag opens the tax dialog however the cell is left, a hand-entered tax code only on
    // Enter.
    if (!IsReceipt() && (IsOpenCmtx || (ByEnter && IsHandTaxCode(FixedToStr(CurrRec.WK_WTAX))))
        && !AskCmtx(edtFuriGak, CurrRec.FuriGak))
        ok = false;
    if (ByEnter && IsInpClssCD && !AskClss(edtFuriGak))
        ok = false;
    if (!ok)
        edtFuriGak->SetFocus();
    return ok;
}

bool TFMQBIPRCVBase::LeaveDrftYMD()
{
    if (FInStore || edtDrftY->isReadOnly())
        return true;
    auto showOld = [this] {
        int y = 0, m = 0, d = 0;
        SplitDate(OldDate, y, m, d);
        edtDrftY->SetText(y > 0 ? QString::number(y) : QString());
        edtDrftM->SetText(m > 0 ? QString::number(m) : QString());
        edtDrftD->SetText(d > 0 ? QString::number(d) : QString());
    };
    if (LastKey() == VK_F1) {
        showOld();
        return true;
    }
    int ymd = 0;
    // An empty or zero year means no due date, whatever month and day hold, and stores 0.
    // Otherwise the date must be real and not before the transaction date.
    if (EditInt(edtDrftY) != 0) {
        ymd = ComposeDate(EditInt(edtDrftY), EditInt(edtDrftM), EditInt(edtDrftD), 2);
        if (ymd == 0 || ymd < CurrRec.TRD_YMD) {
            showOld();
            if (LastKey() == VK_RETURN)
                edtDrftY->SetFocus();
            return false;
        }
    }
    CurrRec.DRFT_YMD = ymd;
    DispRec(CurrentRow(), CurrRec);
    return true;
}

bool TFMQBIPRCVBase::LeaveAite()
{
    if (FInStore || edtAiteCd->isReadOnly())
        return true;
    if (LastKey() == VK_F1) {
        edtAiteCd->SetText(OldValue);
        return true;
    }
    const int code = EditInt(edtAiteCd);
    // The opposite side, as AcceptPartner numbers them: a receipt looks for a supplier, a payment
    // for a customer. Code 0 skips the check and clears the offset partner.
    const int other = IsReceipt() ? 2 : 1;
    if (code != 0 && !AcceptPartner(code, CurrRec.AITE_CD, other)) {
        edtAiteCd->SetText(OldValue);
        if (LastKey() == VK_RETURN)
            edtAiteCd->SetFocus();
        return false;
    }
    CurrRec.AITE_CD = code;
    QString nm, br;
    // When no name is found the code still stands and the name is emptied, so the name of the
    // previous partner does not stay beside it.
    if (code == 0 || !DMQB_MASTER
        || !(other == 2 ? DMQB_MASTER->GetName_SIREMSTR(code, nm, br, true) : DMQB_MASTER->GetName_TOKUMSTR(code, nm, br, true)))
        nm.clear();
    StrToFixed(CurrRec.AITE_NM, 32, nm.left(32));
    DispRec(CurrentRow(), CurrRec);
    return true;
}

// Asks for the department below the caller's edit position and returns true only for result 13. A
// ClssAsk callback, when set, answers in place of the dialog.
bool TFMQBIPRCVBase::AskClss(TssEdit* At)
{
    const QPoint p = At->mapToGlobal(QPoint(0, 0));
    const Word last = LastKey();
    Word r = 0;
    if (ClssAsk) {
        r = ClssAsk(CurrRec, p);
    } else {
        std::unique_ptr<TFMQBIPSlipClssCD> d(new TFMQBIPSlipClssCD(this));
        r = d->Execute(IsReceipt() ? QStringLiteral("T") : QStringLiteral("S"), p, DMQBPRMSLIP, CurrRec);
    }
    SetLastKey(last);
    return r == 13;
}

// The dialog works on a temporary line filled from the row. Tax amount, rate and rate number are
// copied back only on result 13, so cancelling leaves the row as it was.
bool TFMQBIPRCVBase::AskCmtx(TssEdit* At, const Currency& Amount)
{
    TSlip_Rec s{};
    s.KND_DENPYO_INP = 8;
    TMeisai_Rec line;
    MeisaiRec_Init(line);
    line.TRD_GAK = Amount;
    line.CMTX_GAK = CurrRec.CMTX_GAK;
    line.CMTX_RIT = CurrRec.CMTX_RIT;
    line.WK_CMTX_NO = CurrRec.CMTX_NO;
    const QPoint p = At->mapToGlobal(QPoint(At->width(), 0));
    const Word last = LastKey();
    Word r = 0;
    if (CmtxAsk) {
        r = CmtxAsk(line, p);
    } else {
        std::unique_ptr<TFMQBIPSlipCMTX> d(new TFMQBIPSlipCMTX(this));
        r = d->Exeucte(DMQBPRMSLIP, s, line, p, true);
    }
    SetLastKey(last);
    if (r != 13)
        return false;
    CurrRec.CMTX_GAK = line.CMTX_GAK;
    CurrRec.CMTX_RIT = line.CMTX_RIT;
    CurrRec.CMTX_NO = line.WK_CMTX_NO;
    DispRec(CurrentRow(), CurrRec);
    return true;
}

// Moves the cursor on after Enter. The order of cells follows the list, the row's kind and whether
// its bill or offset cells are in use; the last cell goes to the next row through nextRow.
void TFMQBIPRCVBase::ReturnKey(int ACol, int ARow, bool IsNew)
{
    const bool fixed = IsFixedKind(CurrRec);
    // StoredCol is used only when the next row is already stored. With 3 stored rows, Enter on row
    // 0 goes to StoredCol of row 1, while Enter on row 2 goes to the code cell of row 3.
    auto nextRow = [this, ARow, IsNew](int StoredCol) {
        const bool stored = !IsNew && ARow < List_Slip->Count();
        if (!(RowValid(CurrRec) && CheckX7X8(CurrRec, false))) {
            // A row that breaks a rule is not left with Enter: it is drawn
            // again as stored and the cursor goes back to its code. Its exit
            // tests it as an Enter leave and shows the rate refusal, once.
            FRowEnter = true;
            const bool left = LeaveGrid();
            FRowEnter = false;
            if (!left)
                return;
            if (stored) {
                // Reads the stored row back over CurrRec, which discards the edits that broke the
                // rule. A new row has nothing stored and gets its defaults instead.
                List_Slip->ItemByIndex(ARow, CurrRec);
                GridControl->RefreshRow(ARow);
            } else {
                NewRowDefaults(CurrRec);
                RedoTax(CurrRec);
                ClearRowCells(ARow);
            }
            CalcTotal();
            sgrIpSlip->SetFocus();
            GoCell(ColCode(), ARow);
            return;
        }
        // The flag is up only during the move, so that the exit of the row knows it was left with
        // Enter.
        FRowEnter = true;
        if (!stored) {
            bool isMax = false;
            GridControl->AddNewRow(ColCode(), isMax);
        } else if (ARow + 1 >= List_Slip->Count()) {
            GoCell(ColCode(), ARow + 1);
        } else {
            GoCell(StoredCol, ARow + 1);
        }
        FRowEnter = false;
    };
    if (ACol == ColCode()) {
        if (IsNew && CurrRec.CSTM_CD == 0) {
            // Enter on an empty new row ends the input.
            IsEndOK = true;
            DummyPanel()->setFocus();
            StoreInput();
            return;
        }
        // Enter passes over the date, which LeaveCode has already filled. A fixed kind also passes
        // over the kind cell.
        GoCell(FBank || fixed ? ColGak() : ColKind(), ARow);
        return;
    }
    if (ACol == ColDate()) {
        GoCell(FBank || fixed ? ColGak() : ColKind(), ARow);
        return;
    }
    if (FBank) {
        if (ACol == ColGak())
            GoCell(ColFuri(), ARow);
        else if (ACol == ColFuri())
            GoCell(ColMemo(), ARow);
        else if (ACol == ColMemo())
            nextRow(ColGak());
        return;
    }
    if (ACol == ColKind()) {
        GoCell(ColGak(), ARow);
    } else if (ACol == ColGak()) {
        GoCell(BillColumnsOpen(CurrRec) ? ColDrftNo() : ColMemo(), ARow);
    } else if (ACol == ColDrftNo()) {
        GoCell(ColDrftYMD(), ARow);
    } else if (ACol == ColDrftYMD()) {
        GoCell(ColMemo(), ARow);
    } else if (ACol == ColMemo()) {
        if (IsOffsetRow(CurrRec) && CtrlInt("IS_AUTO_SOSAI") == 1)
            GoCell(ColAite(), ARow);
        else
            nextRow(fixed ? ColGak() : ColKind());
    } else if (ACol == ColAite()) {
        nextRow(ColKind());
    }
}

// Steps back one cell, or from the code cell to the row above; on the first row it stays. Unlike
// Enter it does stop at the date. The bill cells are tested as in ReturnKey, so both directions
// visit the same ones.
void TFMQBIPRCVBase::F1Key(int ACol, int ARow)
{
    if (ACol == ColCode()) {
        if (ARow > 0) {
            FRowF1 = true;
            GoCell(ColCode(), ARow - 1);
            FRowF1 = false;
        }
        return;
    }
    if (ACol == ColDate()) {
        GoCell(ColCode(), ARow);
        return;
    }
    if (FBank) {
        if (ACol == ColGak())
            GoCell(ColDate(), ARow);
        else if (ACol == ColFuri())
            GoCell(ColGak(), ARow);
        else if (ACol == ColMemo())
            GoCell(ColFuri(), ARow);
        return;
    }
    if (ACol == ColKind())
        GoCell(ColDate(), ARow);
    else if (ACol == ColGak())
        GoCell(IsFixedKind(CurrRec) ? ColDate() : ColKind(), ARow);
    else if (ACol == ColDrftNo())
        GoCell(ColGak(), ARow);
    else if (ACol == ColDrftYMD())
        GoCell(ColDrftNo(), ARow);
    else if (ACol == ColMemo())
        GoCell(BillColumnsOpen(CurrRec) ? ColDrftYMD() : ColGak(), ARow);
    else if (ACol == ColAite())
        GoCell(ColMemo(), ARow);
}

void TFMQBIPRCVBase::NextRate()
{
    if (!DMQBPRMSLIP)
        return;
    // The rate table must be set for the row's date before the next number is taken, since rates
    // depend on the date.
    DMQBPRMSLIP->SetZeiTable(CurrRec.TRD_YMD);
    CurrRec.CMTX_NO = DMQBPRMSLIP->GetNextZeiNo(CurrRec.CMTX_NO);
    // Only numbers 1 to 5 are used as an index into the table; with another number the rate stays
    // as it was. Number 0 shows an empty tax cell.
    if (CurrRec.CMTX_NO >= 1 && CurrRec.CMTX_NO <= 5)
        CurrRec.CMTX_RIT = DMQBPRMSLIP->ZeiTbl[CurrRec.CMTX_NO];
    sgrIpSlip->SetCells(ColTax(), CurrentRow(),
                        CurrRec.CMTX_NO != 0 ? FormatFloat(QStringLiteral("#0.0"), CurrRec.CMTX_RIT.ToDouble()) : QString());
}

// The focused edit decides which list opens. An empty key caption means F2 has no use at the
// moment.
void TFMQBIPRCVBase::F2Key()
{
    QWidget* f = QApplication::focusWidget();
    const QString cap = FKeyCaption(2);
    if (cap.isEmpty())
        return;
    // Passes a picked code on as if it had been typed and confirmed, so the cell's own exit rules
    // check it. The last key is set first because those rules read it.
    auto enter = [this] {
        SetLastKey(VK_RETURN);
        char16_t k = 13;
        GridControl->GridKeyPress(k);
    };
    if (f == edtCstmCd) {
        int code = CurrRec.CSTM_CD;
        Word r = 0;
        if (PartnerListOne)
            r = PartnerListOne(code);
        else
            r = QBPickMoneySlipPartner(this, IsReceipt(), code, SLTOKU_AP_Rec, SLSIIRE_AP_Rec);
        if (r == 13) {
            edtCstmCd->SetText(Code6(code));
            enter();
        }
        return;
    }
    if (edtAiteCd && f == edtAiteCd) {
        int code = CurrRec.AITE_CD;
        // The offset partner is of the other side: a receipt offsets against
        // a supplier, a payment against a customer.
        const Word r = QBPickMoneySlipPartner(this, !IsReceipt(), code, SLTOKU_AP_Rec, SLSIIRE_AP_Rec);
        if (r == 13) {
            edtAiteCd->SetText(Code6(code));
            enter();
        }
        return;
    }
    if (f == edtOtln) {
        QString text = edtOtln->Text();
        Word r = 0;
        if (OtlnList) {
            r = OtlnList(text);
        } else {
            std::unique_ptr<TFMQBWNOTLN> l(new TFMQBWNOTLN(this));
            r = l->Execute(IsReceipt() ? 3 : 4, text);
        }
        if (r == 13)
            edtOtln->SetText(text.left(40));
        return;
    }
    if ((f == edtGak || (edtFuriGak && f == edtFuriGak)) && cap == QStringLiteral("税率"))
        NextRate();
}

// The caption of the key, together with the focused edit, selects the action, so a change of
// caption text must be made here too.
void TFMQBIPRCVBase::F3Key()
{
    QWidget* f = QApplication::focusWidget();
    const QString cap = FKeyCaption(3);
    if (cap == QStringLiteral("前行複写") && f == edtOtln) {
        const int row = CurrentRow();
        if (row > 0)
            edtOtln->SetText(sgrIpSlip->Cells(ColMemo(), row - 1));
        return;
    }
    if (cap == QStringLiteral("消費税等") && f == edtGak) {
        // The flag is raised just for this simulated Enter, which makes LeaveAmount open the tax
        // dialog whatever the tax code. It must drop afterwards, or later exits would open the
        // dialog too.
        IsOpenCmtx = true;
        SetLastKey(VK_RETURN);
        char16_t k = 13;
        GridControl->GridKeyPress(k);
        IsOpenCmtx = false;
        return;
    }
    if (cap == QStringLiteral("口座一覧")) {
        int no = wk_BankNo;
        if (KozaList(false, no) != 13)
            return;
        // The notice appears only when rows exist and the account really differs. It offers no way
        // back: the new account is applied after it.
        if (List_Slip->Count() > 0 && no != wk_BankNo)
            InfoMessage(QStringLiteral("現在入力中の全ての%1取引について、口座が変更されます。").arg(SideWord()));
        ChooseAccount(no);
    }
}

// Colours a panel that holds several edits as one field. Only the window colour of its palette is
// replaced; Rest is the colour it takes when left.
void TFMQBIPRCVBase::PaintFieldPanel(QWidget* Panel, bool Entered, const QColor& Rest)
{
    if (!Panel)
        return;
    QPalette pal = Panel->palette();
    pal.setColor(QPalette::Window,
                 Entered ? ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor()) : Rest);
    Panel->setPalette(pal);
}
