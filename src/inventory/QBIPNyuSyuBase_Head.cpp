// The stock slip inputs: head fields, navigation, keys and function keys.
#include "inventory/QBIPNyuSyuBase.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBInventoryHooks.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNSoko.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/QBWNOTLN.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QMetaObject>
#include <memory>

namespace {

// Decides whether the user could type into W at this moment. isVisible is also false while a
// parent is hidden, so a field on a hidden panel does not count, nor does one below a disabled
// parent. A TssEdit must also not be read-only; other widgets, such as the kind combo, pass on
// visibility and enabling alone.
bool Writable(QWidget* W)
{
    if (!W || !W->isVisible() || !W->isEnabled())
        return false;
    for (QWidget* p = W->parentWidget(); p; p = p->parentWidget())
        if (!p->isEnabled())
            return false;
    if (auto* e = dynamic_cast<TssEdit*>(W))
        return !e->isReadOnly();
    return true;
}

} // namespace

// Connects the head fields, the kind combo, the key bars and two tool buttons to their handlers.
// The fields must exist before this runs. The partner field, the warehouse pair and the kind combo
// may be null, as not every kind of slip has them, so those are tested first.
void TFMQBIPNyuSyuBase::BindEvents()
{
    std::vector<QWidget*> heads = {edtTantoCD, edtClssCD, edtSlipNo, edtOTLN};
    if (edtCstmCD)
        heads.push_back(edtCstmCD);
    // The two warehouse fields come as a pair: the test on the issuing one also stands for the
    // receiving one.
    if (edtFriSokoCD) {
        heads.push_back(edtFriSokoCD);
        heads.push_back(edtUkeSokoCD);
    }
    for (QWidget* w : heads) {
        // The cast result is used without a test, so a widget added to heads has to be a TssEdit.
        auto* e = dynamic_cast<TssEdit*>(w);
        e->OnEnter = [this, w](TObject*) { FieldEnter(w); };
        e->OnExit = [this, w](TObject*) { HeadFieldExit(w); };
    }
    ipdYMD->OnEnter = [this](TObject*) {
        // The date is kept as a number of its own on entry, because HeadFieldExit puts a refused
        // date back with SetDate from OldDate and not from OldValue.
        OldDate = DateOf(ipdYMD);
        FieldEnter(ipdYMD);
    };
    ipdYMD->OnExit = [this](TObject*) { HeadFieldExit(ipdYMD); };
    if (cmbDenpyoKubun) {
        cmbDenpyoKubun->OnEnter = [this](TObject*) { FieldEnter(cmbDenpyoKubun); };
        cmbDenpyoKubun->OnChange = [this](TObject*) {
            // A change arriving in display mode is ignored. ApplyKind would otherwise write a new
            // kind into the slip being shown and swap the warehouse sides of its lines.
            if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp)
                ApplyKind(cmbDenpyoKubun->ItemIndex());
        };
    }
    if (pnlSokoCD) {
        // The kind rule runs when the focus leaves the two warehouse fields.
        FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
            if (FDestroying || FieldStepsOff())
                return;
            // Moving between the two warehouse fields gives wasIn and isIn both true and does
            // nothing, so the user can fill in both before the rule judges them. Leaving the pair
            // for the staff field, for example, gives true and false and runs it.
            const bool wasIn = Old && (Old == edtFriSokoCD || Old == edtUkeSokoCD);
            const bool isIn = Now && (Now == edtFriSokoCD || Now == edtUkeSokoCD);
            // Now is null when the application loses the focus, and lies outside this form when
            // another window opens. Neither counts as leaving the pair, so the rule does not pull
            // the focus about behind a list window.
            if (wasIn && !isIn && Now && isAncestorOf(Now))
                ApplySokoKindRule();
        });
    }
    BindConfirmField();
    BindKeyBars([this](int No) { RunKey(No); });
    btnTb4->OnClick = [this](TObject*) {
        if (!DMQBPRMSlip || DMQBPRMSlip->Mode != SMode_Disp || MList->Count() == 0)
            return;
        ShowQuantityBreakdown(Slip_Rec, MList, HeadColor(Slip_Rec.KND_DENPYO_INP));
    };
    btnTb6->OnClick = [this](TObject*) {
        // Partner codes 1 to 999998 have information to show. 0 and 999999 are the two codes
        // ApplyPartner refuses, and a transfer has no partner.
        if (Family == TNyuSyuFamily::Furikae || Slip_Rec.CSTM_CD <= 0 || Slip_Rec.CSTM_CD >= 999999)
            return;
        QBShowPartnerInfo(this, IsToku(), Slip_Rec.CSTM_CD);
    };
}

// ---- navigation ---------------------------------------------------------------------

bool TFMQBIPNyuSyuBase::CanEnterField(QWidget* W) const
{
    return Writable(W);
}

// The goods, quantity and memo fields can take the focus only while the line panel is showing. If
// it is not, the wanted field is noted in PreControl and the grid is entered instead, where
// EnterLineCell picks the note up. PreControl must be set before GoToGrid, since GoToRow
// overwrites it later with its own Field, which is null on this path.
void TFMQBIPNyuSyuBase::FocusControl(QWidget* W)
{
    if (W == edtGoodsCD || W == edtSuu || W == edtTekiyo) {
        if (!pnlLine->isVisible()) {
            PreControl = dynamic_cast<TWinControl*>(W);
            GoToGrid();
            return;
        }
    }
    // Coming from another field the date starts at its ifYY part; the way back out of the grid,
    // set up in BindLineEvents, starts at ifDD instead.
    if (W == ipdYMD)
        ipdYMD->SetInFocus(ifYY);
    TFMQBIPSlipFrame::FocusControl(W);
}

void TFMQBIPNyuSyuBase::GoToGrid(int Row)
{
    GoToRow(Row, nullptr);
}

// ---- field enter and exit -----------------------------------------------------------

void TFMQBIPNyuSyuBase::HeadFieldExit(QWidget* W)
{
    // Takes the value of a head field into Slip_Rec when the field is left, or puts the old text
    // back if the value is refused. While field steps are off, or the form is going away, the
    // record is left alone.
    if (FieldStepsOff() || FDestroying)
        return;
    // The last key tells how the field was left: F1 is the way backwards, Enter the way forwards.
    // For most fields a refused value pulls the focus back only after Enter; after a click
    // elsewhere the old value returns and the focus may go.
    const bool f1 = LastKey() == VK_F1;
    const bool byEnter = LastKey() == VK_RETURN;
    auto* e = dynamic_cast<TssEdit*>(W);
    auto restore = [&] {
        // For code fields only: toInt gives 0 for blank text, for zeros and for text that is no
        // number, and all of these come back as an empty field. "0" becomes empty, while "001200"
        // returns unchanged.
        const QString old = OldValue.toString();
        e->SetAsString(old.trimmed().isEmpty() || old.trimmed().toInt() == 0 ? QString() : old);
    };
    if (W == edtCstmCD) {
        // Validated even when left backwards.
        const QString t = edtCstmCD->AsString().trimmed();
        // A slip needs its partner, so an empty field becomes code 0, which ApplyPartner refuses,
        // and the focus comes back whichever key was used. The call is queued because the focus
        // change that caused this exit is still under way. The QPointer covers a field deleted
        // before the queued call runs.
        if (!ApplyPartner(t.isEmpty() ? 0 : t.toInt())) {
            restore();
            QPointer<TssEdit> p(edtCstmCD);
            QMetaObject::invokeMethod(this, [p] { if (p) p->SetFocus(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (W == edtFriSokoCD || W == edtUkeSokoCD) {
        const bool fri = W == edtFriSokoCD;
        // Leaving the receiving warehouse backwards first restores its old text and then applies
        // that, so the typed code is dropped. The issuing warehouse is checked as typed, even on
        // F1.
        if (!fri && f1)
            restore();
        if (!ApplySoko(fri, e->AsString())) {
            restore();
            // A refused issuing warehouse holds the focus however it was left; a refused receiving
            // one does so only after Enter.
            if (fri || byEnter) {
                QPointer<TssEdit> p(e);
                QMetaObject::invokeMethod(this, [p] { if (p) p->SetFocus(); }, Qt::QueuedConnection);
            }
        }
        return;
    }
    // The remaining fields drop what was typed when left backwards, and Slip_Rec stays as it was.
    if (f1) {
        RestoreValue(W);
        return;
    }
    if (W == edtSlipNo) {
        // Number and memo are taken without a check. The length 6 is also used where ApplyPartner
        // and ApplySoko fill in a number, so the three belong together.
        StrToFixed(Slip_Rec.SLIP_NO, 6, edtSlipNo->AsString());
    } else if (W == edtOTLN) {
        StrToFixed(Slip_Rec.DENPYO_OTLN, 52, edtOTLN->AsString());
    } else if (W == edtTantoCD) {
        if (!ApplyStaffText(edtTantoCD->AsString())) {
            restore();
            if (byEnter)
                QMetaObject::invokeMethod(this, [this] { edtTantoCD->SetFocus(); }, Qt::QueuedConnection);
        }
    } else if (W == edtClssCD) {
        if (!ApplyClassText(edtClssCD->AsString())) {
            const QString old = OldValue.toString();
            // An old class of 999 comes back as an empty field, where restore would do so only for
            // blank or zero.
            edtClssCD->SetAsString(old.trimmed() == QStringLiteral("999") ? QString() : old);
            if (byEnter)
                QMetaObject::invokeMethod(this, [this] { edtClssCD->SetFocus(); }, Qt::QueuedConnection);
        }
    } else if (W == ipdYMD) {
        const int ymd = DateOf(ipdYMD);
        if (!CheckTradeDate(ymd, byEnter)) {
            SetDate(ipdYMD, OldDate);
            if (byEnter)
                QMetaObject::invokeMethod(this, [this] { ipdYMD->SetFocus(); }, Qt::QueuedConnection);
        } else {
            // The record gets the new date before the slip is recalculated and shown, so both
            // steps work with the date just accepted.
            Slip_Rec.TRD_YMD = ymd;
            RecalcSlip();
            DispSlip();
        }
    }
}

// ---- head checks --------------------------------------------------------------------

bool TFMQBIPNyuSyuBase::ApplyKind(int Item)
{
    // An unchanged kind has to return here. SwapLineSides undoes itself when run twice, so a
    // second call for the same kind would put the warehouses back on the wrong side. This also
    // makes it harmless if the combo's own change event and EntryKeyFirst both report one choice.
    const int kind = ComboKind(Item);
    if (kind == Slip_Rec.KND_DENPYO_INP)
        return true;
    Slip_Rec.KND_DENPYO_INP = kind;
    SwapLineSides();
    SetCaptions();
    sgrMeisai->update();
    return true;
}

// Exchanges the issuing and receiving warehouse in the breakdown of the lines. CurrSokoList is
// swapped as well, because it is a separate copy for the line being edited: left alone, it would
// be written back over the swapped list by the next StoreCurrentLine.
void TFMQBIPNyuSyuBase::SwapLineSides()
{
    auto swap = [](TObj_List* List) {
        for (int j = 0; List && j < List->Count(); ++j) {
            auto* s = static_cast<TSokoMeisai_Rec*>(List->ItemPtr(j));
            std::swap(s->FRI_SOKO_CD, s->UKE_SOKO_CD);
            // The copies run over the whole arrays, so nm has to be as long as the warehouse name
            // fields.
            char16_t nm[25];
            std::copy(std::begin(s->FRI_SOKO_NM), std::end(s->FRI_SOKO_NM), nm);
            std::copy(std::begin(s->UKE_SOKO_NM), std::end(s->UKE_SOKO_NM), s->FRI_SOKO_NM);
            std::copy(std::begin(nm), std::end(nm), s->UKE_SOKO_NM);
            // The kinds must travel with the codes. LineStockMove reads them per side to tell own
            // stock from other stock, and would otherwise count the wrong warehouse.
            std::swap(s->KND_SOKO_FRI, s->KND_SOKO_UKE);
        }
    };
    // The Soko_List reached through MeisaiList_Get is the line's own list, so the swap changes the
    // stored line without a MeisaiList_Update.
    for (int i = 0; i < MList->Count(); ++i)
        swap(MeisaiList_Get(MList, i).Soko_List);
    swap(CurrSokoList);
}

// Checks a partner code and loads the partner into the slip. The refusals come before the first
// write to Slip_Rec, so after false the caller has only the field's text to restore. IsToku
// decides whether the code is looked up as a customer or as a supplier.
bool TFMQBIPNyuSyuBase::ApplyPartner(int Code)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    TFDQuery* q = nullptr;
    if (Code == 0 || Code == 999999)
        return false;
    if (!(IsToku() ? M->GetQuery_Toku(Code, q) : M->GetQuery_Sire(Code, q)))
        return false;
    // The link check applies to a newly chosen code, and only with LinkCd at 0 or above. The
    // partner already on the slip therefore stays acceptable when its field is merely passed
    // through.
    if (Code != Slip_Rec.CSTM_CD && TLK_EXEINFO.LinkCd >= 0
        && !(IsToku() ? M->GetQuery_TokuLink(Code, q) : M->GetQuery_SireLink(Code, q)))
        return false;
    // Must be worked out before the next line stores Code, after which the comparison would find
    // no difference.
    const bool changed = Code != Slip_Rec.CSTM_CD;
    Slip_Rec.CSTM_CD = Code;
    if (IsToku())
        M->SetInfo_Toku(Code, Slip_Rec, changed, false);
    else
        M->SetInfo_Sire(Code, Slip_Rec, changed);
    RecalcSlip();
    // A number is proposed only for a new slip whose number field is still blank, so one typed by
    // the user is kept. DispSlip comes after it and so has the new number to show.
    if (M->Mode == SMode_New && edtSlipNo->AsString().trimmed().isEmpty())
        StrToFixed(Slip_Rec.SLIP_NO, 6, M->GetSlipNo(NumberingKind()));
    DispSlip();
    EnableFields();
    return true;
}

// A staff code may be left out: blank, 0 or text that is no number is passed to TakeStaff as
// 999999. The same code typed by hand is refused. "" thus gives 999999, "12" gives 12, and
// "999999" returns false.
bool TFMQBIPNyuSyuBase::ApplyStaffText(const QString& Text)
{
    const QString t = Text.trimmed();
    const int code = t.isEmpty() ? 0 : t.toInt();
    if (code == 999999 || !TakeStaff(Slip_Rec, code > 0 ? code : 999999))
        return false;
    DispSlip();
    return true;
}

bool TFMQBIPNyuSyuBase::ApplyClassText(const QString& Text)
{
    if (!TakeClassText(Slip_Rec, Text))
        return false;
    DispSlip();
    return true;
}

// Accepts a date that is above 0, is not refused by BeyondWorkingDay, and lies between ST_YMD of
// entry 60 and ED_YMD of entry 62, both ends included. ErrCode is cleared first so that an earlier
// result does not linger.
bool TFMQBIPNyuSyuBase::CheckTradeDate(int Ymd, bool ByEnter)
{
    ErrCode = 0;
    if (Ymd <= 0)
        return false;
    if (BeyondWorkingDay(Ymd, ByEnter))
        return false;
    return Ymd >= DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) && Ymd <= DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
}

// Takes one head warehouse. Code 0 or a blank field is valid and clears that side: the transfer
// kinds 15 and 16 depend on one side being empty. An unknown code returns false before the slip
// has been touched.
bool TFMQBIPNyuSyuBase::ApplySoko(bool IsFri, const QString& Text)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    const QString t = Text.trimmed();
    const int code = t.isEmpty() ? 0 : t.toInt();
    TFDQuery* q = nullptr;
    if (code != 0 && !M->GetQuery_Soko(code, q))
        return false;
    if (code != 0)
        M->SetInfo_Soko(IsFri, code, Slip_Rec, true);
    else
        M->ClearInfo_Soko(IsFri, Slip_Rec);
    RecalcSlip();
    if (M->Mode == SMode_New && edtSlipNo->AsString().trimmed().isEmpty())
        StrToFixed(Slip_Rec.SLIP_NO, 6, M->GetSlipNo(7));
    DispSlip();
    EnableFields();
    return true;
}

// Derives the transfer kind from the two head warehouses. Issuing 0 and receiving 5 gives 15,
// issuing 3 and receiving 0 gives 16, and 3 with 5 gives 17. Equal codes are refused and the focus
// goes to the issuing field; this includes both being empty.
bool TFMQBIPNyuSyuBase::ApplySokoKindRule()
{
    if (Slip_Rec.FRI_SOKO_CD == Slip_Rec.UKE_SOKO_CD) {
        QMetaObject::invokeMethod(this, [this] { edtFriSokoCD->SetFocus(); }, Qt::QueuedConnection);
        return false;
    }
    const int kind = Slip_Rec.FRI_SOKO_CD == 0 ? 15 : Slip_Rec.UKE_SOKO_CD == 0 ? 16 : 17;
    if (kind != Slip_Rec.KND_DENPYO_INP) {
        Slip_Rec.KND_DENPYO_INP = kind;
        // The breakdown of a line supplies the side that is empty in the head, so one entered for
        // the previous kind no longer fits. The quantities stay; for 15 and 16 ApplyQuantity asks
        // for the split again when a quantity is left with Enter.
        ClearLineWarehouses();
        SetCaptions();
    }
    return true;
}

// Empties the lists but does not delete them: the stored lines keep their list objects, and
// CurrSokoList goes on serving the line being edited.
void TFMQBIPNyuSyuBase::ClearLineWarehouses()
{
    for (int i = 0; i < MList->Count(); ++i)
        if (TObj_List* s = MeisaiList_Get(MList, i).Soko_List)
            s->Clear();
    CurrSokoList->Clear();
}

// ---- function keys ----------------------------------------------------------------

namespace {

// A caption padded with blanks to 8 bytes of the system code page, as the
// string-table captions are.
QString PadKeyCaption(const QString& Text)
{
    int bytes = 0;
    // ASCII and half-width katakana count one byte, other characters two. "数量" makes 4 bytes and
    // gets 4 blanks, "行摘要" makes 6 and gets 2. A caption over 8 bytes is left as it is.
    for (QChar c : Text)
        bytes += (c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 1 : 2;
    return Text + QString(std::max(0, 8 - bytes), QLatin1Char(' '));
}

} // namespace

void TFMQBIPNyuSyuBase::SetKeyText(int No, const QString& Text)
{
    SetFunctionButton(No, 512);
    if (TssButton* b = FunctionButton(No))
        b->SetCaption(PadKeyCaption(Text));
}

void TFMQBIPNyuSyuBase::SetToolText(int No, const QString& Text)
{
    SetControlButton(No, 3760);
    if (TssButton* b = ControlButton(No))
        b->SetCaption(Text);
}

// Works out the key captions from the mode, the focused field and the current row. RunKey tests
// most of the same conditions again when a key is pressed, so a change to a key's condition
// usually belongs in both places.
void TFMQBIPNyuSyuBase::SetFunctionKeys()
{
    if (!DMQBPRMSlip)
        return;
    const bool disp = DMQBPRMSlip->Mode == SMode_Disp;
    QWidget* f = QApplication::focusWidget();
    if (!BeginEntryKeys({5601, 728, 728})) {
        BeginFunctionButtonUpdate();
        ClearFunctionButtons();
    }
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (disp) {
        if (FOnPrevSlip)
            SetFunctionButton(2, 542);
        if (FOnNextSlip)
            SetFunctionButton(3, 567);
        SetFunctionButton(4, 586);
        if (CanCorrectSlip()) {
            SetFunctionButton(5, 614);
            SetFunctionButton(6, 632);
        }
        // The caption names what the key will bring up, not what is showing: with the memo column
        // open it offers the quantity.
        SetKeyText(8, MemoOpen ? QStringLiteral("数量") : QStringLiteral("行摘要"));
        if (MList->Count() > 0)
            SetControlButton(4, 3819);
        if (Family != TNyuSyuFamily::Furikae && Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD < 999999)
            SetToolText(6, IsToku() ? QStringLiteral("得意先情報") : QStringLiteral("仕入先情報"));
    } else {
        const bool newSlip = DMQBPRMSlip->Mode == SMode_New;
        const bool inGrid = InLineArea(f);
        // These are the fields ListKey has a list for. The quantity field is handled apart, since
        // its key opens the breakdown window.
        if (f == edtCstmCD || f == edtTantoCD || f == edtClssCD || f == edtGoodsCD || f == edtOTLN
            || f == edtFriSokoCD || f == edtUkeSokoCD)
            SetFunctionButton(2, 538);
        if (f == edtSuu) {
            SetFunctionButton(2, 5103);
            DM_CTRLINFO->Refresh();
            const bool hasQty = edtSuu->isGoodNumeric() && !edtSuu->AsString().trimmed().isEmpty()
                                && edtSuu->AsCurrency() != Currency();
            // F3 opens the warehouse split. A transfer offers it for kinds 15 and 16, where one
            // side is missing from the head; the other slips need stock-managed goods and
            // IS_SOKO_STOCK at 1. Both need a quantity other than zero.
            const bool offer = Family == TNyuSyuFamily::Furikae
                                   ? hasQty && (Slip_Rec.KND_DENPYO_INP == 15 || Slip_Rec.KND_DENPYO_INP == 16)
                                   : hasQty && CurrRec.WKG_IS_STOCK_SU == 1
                                         && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) == 1;
            if (offer)
                SetFunctionButton(3, 5213);
        }
        if (inGrid)
            SetFunctionButton(5, 5417);
        else if (newSlip && (f == edtSlipNo || ipdYMD->isAncestorOf(f) || f == ipdYMD))
            SetFunctionButton(5, 5400);
        // F6 has three uses, tried in this order: delete the line, copy the line above into an
        // empty row, or show the last slips of a new slip. The first row has nothing above it,
        // hence the test for a row above 0.
        if (inGrid && RowHasLine(CurrentRow()))
            SetFunctionButton(6, 645);
        else if (f == edtGoodsCD && CurrentRow() > 0 && !RowHasLine(CurrentRow()))
            SetFunctionButton(6, 633);
        else if (newSlip && LK_FMQBMCSLIPDISP
                 && (f == edtCstmCD || f == edtFriSokoCD || f == edtUkeSokoCD || f == edtSlipNo
                     || ipdYMD->isAncestorOf(f) || f == ipdYMD))
            SetFunctionButton(6, 5517);
        if (f == edtTekiyo && CurrentRow() > 0)
            SetFunctionButton(8, 5708);
        if (Family != TNyuSyuFamily::Furikae && Slip_Rec.CSTM_CD > 0)
            SetToolText(6, IsToku() ? QStringLiteral("得意先情報") : QStringLiteral("仕入先情報"));
    }
    EndControlButtonUpdate();
    EndFunctionButtonUpdate();
}

// Carries out a function key, whether its button was clicked or the key pressed. FIsExec turns
// further keys away while a list or split window opened from here is still running.
void TFMQBIPNyuSyuBase::RunKey(int No)
{
    if (!DMQBPRMSlip || FIsExec)
        return;
    // Clears the flag on whichever path leaves the block, early returns included. It need not
    // remember an earlier value, because RunKey has just found the flag false.
    struct Guard {
        bool& F;
        explicit Guard(bool& f) : F(f) { F = true; }
        ~Guard() { F = false; }
    };
    const bool disp = DMQBPRMSlip->Mode == SMode_Disp;
    QWidget* f = QApplication::focusWidget();
    if (No == 10) {
        RetKey = 121;
        Close();
        return;
    }
    if (disp) {
        switch (No) {
        case 2: PrevNextSlip(false); return;
        case 3: PrevNextSlip(true); return;
        case 4: Close(); return;
        case 5: if (CanCorrectSlip()) CorrectSlip(); return;
        case 6: if (CanCorrectSlip()) DeleteSlip(); return;
        case 8: ToggleMemoColumn(); return;
        default: return;
        }
    }
    switch (No) {
    case 2: {
        Guard g(FIsExec);
        ListKey(f);
        return;
    }
    case 3:
        // The button's state carries the decision SetFunctionKeys made, so the conditions for the
        // split are not repeated here.
        if (f == edtSuu && FunctionButton(3)->isEnabled()) {
            Guard g(FIsExec);
            // The window works on a copy of the line with the quantity
            // typed; the quantity itself is taken when the field is left.
            TObj_List before(int(sizeof(TSokoMeisai_Rec)));
            before.Assign(*CurrSokoList);
            if (EditLineWarehouses() == 13) {
                // The window edits CurrSokoList in place, so the result is compared with the copy
                // taken before. With 10 in warehouse 5 and 2 in warehouse 7 before, and 8 and 4
                // after, the count is equal but warehouse 5 differs, and the stock is checked. An
                // accepted window without changes raises no warning.
                bool changed = before.Count() != CurrSokoList->Count();
                // Rows are matched by the warehouse the split supplies: the receiving one for a
                // transfer of kind 16 and for kinds 11 and 13, otherwise the issuing one.
                const bool byUke = Family == TNyuSyuFamily::Furikae ? Slip_Rec.KND_DENPYO_INP != 15
                                                                    : Slip_Rec.KND_DENPYO_INP == 13
                                                                          || Slip_Rec.KND_DENPYO_INP == 11;
                for (int i = 0; !changed && i < CurrSokoList->Count(); ++i) {
                    auto* n = static_cast<TSokoMeisai_Rec*>(CurrSokoList->ItemPtr(i));
                    bool found = false;
                    for (int j = 0; j < before.Count(); ++j) {
                        auto* o = static_cast<TSokoMeisai_Rec*>(before.ItemPtr(j));
                        if ((byUke ? o->UKE_SOKO_CD == n->UKE_SOKO_CD : o->FRI_SOKO_CD == n->FRI_SOKO_CD)) {
                            found = true;
                            changed = o->TRD_SU != n->TRD_SU;
                        }
                    }
                    changed = changed || !found;
                }
                if (changed)
                    CheckCurrentStock();
            }
            edtSuu->SetFocus();
        }
        return;
    case 4:
        if (f == edtOTLN) {
            EndHeadAtOutline(Slip_Rec.DENPYO_OTLN, edtOTLN);
        } else {
            // Set before the focus moves, so that the exit handler of the field being left sees
            // neither Enter nor F1 and takes the value as on an ordinary change of field.
            SetLastKey(VK_F4);
            edtOTLN->SetFocus();
        }
        return;
    case 5:
        if (InLineArea(f))
            LineMenu();
        else if (DMQBPRMSlip->Mode == SMode_New && (f == edtSlipNo || ipdYMD->isAncestorOf(f)))
            CopyLastSlip();
        return;
    case 6:
        if (InLineArea(f) && RowHasLine(CurrentRow()))
            DeleteLine(CurrentRow());
        else if (f == edtGoodsCD && CurrentRow() > 0 && !RowHasLine(CurrentRow()))
            CopyPreviousLine();
        else if (FunctionButton(6)->isEnabled())
            ShowLastSlips();
        return;
    case 7:
        if (DMQBPRMSlip->Mode == SMode_Edit)
            CancelCorrection();
        return;
    case 8:
        if (f == edtTekiyo && CurrentRow() > 0) {
            // Only the field's text is filled in here. It reaches the line when the memo field is
            // left, through LineFieldExit.
            const TMeisai_Rec above = MeisaiList_Get(MList, CurrentRow() - 1);
            edtTekiyo->SetAsString(FixedToStr(above.MEISAI_OTLN));
        }
        return;
    default: return;
    }
}

// Opens the list or window belonging to field F and brings the result back into that field. Result
// 13 means something was chosen, 112 that F1 was pressed there; after any other result the field
// just gets the focus again with its old text.
void TFMQBIPNyuSyuBase::ListKey(QWidget* F)
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    M->CloseDataSets();
    // While a list closes no field holds the focus and the screen gets its
    // activation back only later: the field is named, and Enter waits for
    // the activation so that the field is left with its new code.
    auto answer = [this, F](int R, const QString& Code) {
        FocusControl(F);
        if (R == 13) {
            if (auto* e = dynamic_cast<TssEdit*>(F))
                e->SetAsString(Code);
            // The chosen code goes the same way as a typed one: the field is left by Enter, and
            // HeadFieldExit or LineFieldExit checks it and brings the focus back if it is refused.
            SetLastKey(VK_RETURN);
            PressEnter();
        } else if (R == 112) {
            // The base handler is called by name because this class's own btnF1Click looks for the
            // focused field, and none holds the focus now. F1On is told the field instead.
            TFMWGPR_011::btnF1Click(this);
            F1On(F, F);
        }
    };
    if (F == edtCstmCD) {
        int code = edtCstmCD->AsString().trimmed().toInt();
        int r = 0;
        if (QBInventoryHooks().SelectPartner)
            r = QBInventoryHooks().SelectPartner(this, IsToku(), code);
        else if (IsToku()) {
            std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
            // The record handed in is the one the list gave back last time, and it is saved again
            // after closing, whatever the result was.
            f->SetLK_APRecord(SLTOKU_AP_Rec);
            r = f->Execute(false, QStringLiteral("ALL"), code);
            SLTOKU_AP_Rec = f->LK_APRecord();
        } else {
            std::unique_ptr<TFMQBSLSIIRE> f(new TFMQBSLSIIRE(this));
            f->SetLK_APRecord(SLSIIRE_AP_Rec);
            r = f->Execute(false, QStringLiteral("ALL"), code);
            SLSIIRE_AP_Rec = f->LK_APRecord();
        }
        answer(r, QString::number(code));
    } else if (F == edtTantoCD) {
        int code = edtTantoCD->AsString().trimmed().toInt();
        std::unique_ptr<TFMQBSLTANT> f(new TFMQBSLTANT(this));
        // The list writes the chosen code: read it only once the list is done.
        const int r = f->Execute(code);
        answer(r, QString::number(code));
    } else if (F == edtClssCD) {
        int code = edtClssCD->AsString().trimmed().toInt();
        std::unique_ptr<TFMQBWNCLSS> f(new TFMQBWNCLSS(this));
        // The list writes the chosen code: read it only once the list is done.
        const int r = f->Execute(code);
        answer(r, QString::number(code));
    } else if (F == edtFriSokoCD || F == edtUkeSokoCD) {
        // The warehouse list starts from the code stored in the slip, while the partner, staff and
        // class lists start from the text in the field.
        int code = F == edtFriSokoCD ? Slip_Rec.FRI_SOKO_CD : Slip_Rec.UKE_SOKO_CD;
        int r = 0;
        if (QBInventoryHooks().SelectSoko)
            r = QBInventoryHooks().SelectSoko(this, 7, code);
        else {
            std::unique_ptr<TFMQBWNSoko> f(new TFMQBWNSoko(this));
            r = f->Execute({stJisha, stTokui, stSire}, code);
        }
        answer(r, QString::number(code));
    } else if (F == edtGoodsCD) {
        QString code = edtGoodsCD->AsString();
        const QString side = Family == TNyuSyuFamily::Furikae ? QString() : IsToku() ? QStringLiteral("T") : QStringLiteral("S");
        int r = 0;
        if (QBInventoryHooks().SelectGoods)
            r = QBInventoryHooks().SelectGoods(this, side, Slip_Rec.CSTM_CD, code);
        else {
            std::unique_ptr<TFMQBSLGOODS> f(new TFMQBSLGOODS(this));
            f->SetLK_APRecord(SLGOODS_AP_Rec);
            r = f->Execute(true, side, Slip_Rec.CSTM_CD, Family == TNyuSyuFamily::Furikae ? QStringLiteral("S") : QStringLiteral("R"),
                           QString(), code);
            SLGOODS_AP_Rec = f->LK_APRecord();
        }
        answer(r, code);
    } else if (F == edtSuu) {
        if (!edtSuu->isGoodNumeric())
            return;
        TMeisai_Rec copy = CurrRec;
        copy.Soko_List = nullptr;
        copy.TRD_SU = edtSuu->AsCurrency();
        int keta = LineKeta(CurrRec);
        std::unique_ptr<TFMQBIPSuryo> f(new TFMQBIPSuryo(this));
        f->SetPanelColor(HeadColor(Slip_Rec.KND_DENPYO_INP));
        f->SetIsInpIriSu(true);
        f->SetIsInpBaraSu(IsInp_BaraSu);
        const Word r = f->Execute(keta, copy);
        if (r == 13) {
            // The field takes the breakdown's total; it is taken into the
            // line when the field is left.
            CurrRec.IRI_SU = copy.IRI_SU;
            // CurrRec.TRD_SU is left at its old value on purpose: ApplyQuantity compares it with
            // the field to see whether the quantity changed.
            edtSuu->SetAsCurrency(copy.TRD_SU);
            edtSuu->SetFocus();
        } else if (r == 112) {
            edtSuu->SetFocus();
            TFMWGPR_011::btnF1Click(this);
            F1On(edtSuu, edtSuu);
        } else {
            edtSuu->SetFocus();
        }
    } else if (F == edtOTLN) {
        QString otln;
        std::unique_ptr<TFMQBWNOTLN> f(new TFMQBWNOTLN(this));
        const int r = f->Execute(IsToku() ? 1 : 2, otln);
        // The list's F1 is the memo's F1: back to the lines. Otherwise the
        // memo is named, since no field holds the focus while the list
        // closes; a chosen phrase is taken as if typed and Enter pressed on
        // the memo, which leads on to the slip's last question.
        if (r == 112) {
            TFMWGPR_011::btnF1Click(this);
            F1On(edtOTLN, edtOTLN);
            return;
        }
        edtOTLN->SetFocus();
        if (r == 13) {
            edtOTLN->SetAsString(otln);
            SetLastKey(VK_RETURN);
            char16_t k = u'\r';
            EnterOnField(edtOTLN, k);
        }
    }
}

// ---- keys ---------------------------------------------------------------------------

void TFMQBIPNyuSyuBase::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    F1On(ActiveField(), QApplication::focusWidget());
}

// Goes one step back. f is the field by name and focus the widget really holding the focus; the
// two differ inside the date, whose parts are widgets of their own. In the lines the step stays
// within the line, from the memo it leads to the grid, and the first input item has nowhere to go.
void TFMQBIPNyuSyuBase::F1On(QWidget* f, QWidget* focus)
{
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp)
        return;
    if (!f)
        return;
    if (InLineArea(f) || InLineArea(focus)) {
        BackInLine(focus, edtGoodsCD);
        return;
    }
    if (f == edtOTLN) {
        GoToGrid();
        return;
    }
    if (f == ipdYMD || ipdYMD->isAncestorOf(focus)) {
        // Within the date F1 goes back part by part; the previous field follows when BackInDate
        // returns false.
        if (!BackInDate(ipdYMD, focus))
            FocusControl(PrevInputItem(ipdYMD));
        return;
    }
    if (f == FirstInputItem())
        return;
    FocusControl(PrevInputItem(f));
}

bool TFMQBIPNyuSyuBase::EntryKeyFirst(QWidget* Focus, Word& Key, TShiftState Shift)
{
    // A digit, of the main row or the number pad, chooses the kind combo's item.
    const bool digit = (Key >= '1' && Key <= '9') || (Key >= VK_NUMPAD1 && Key <= VK_NUMPAD9);
    if (cmbDenpyoKubun && Focus == cmbDenpyoKubun && Shift.Empty() && digit) {
        // The number pad codes lie above those of the main row, so one comparison tells them
        // apart. "3" on either gives index 2, the third item.
        const int item = Key >= VK_NUMPAD1 ? Key - VK_NUMPAD1 : Key - '1';
        Key = 0;
        // A digit beyond the last item changes nothing, but it is still used up.
        if (item < cmbDenpyoKubun->Items().size()) {
            cmbDenpyoKubun->SetItemIndex(item);
            ApplyKind(item);
        }
        return true;
    }
    return EnterInDate(ipdYMD, Focus, Key, Shift, [this] { GoToGrid(); });
}

// Returns true when Enter needs no further handling. In the date it was already dealt with by
// EntryKeyFirst, and on the memo it ends the head. The date is also recognised by the focused
// widget, as one of its inner parts may hold the focus.
bool TFMQBIPNyuSyuBase::EnterOnField(QWidget* F, char16_t& Key)
{
    if (F == ipdYMD || ipdYMD->isAncestorOf(QApplication::focusWidget()))
        return true;
    if (F == edtOTLN) {
        Key = 0;
        EndHeadAtOutline(Slip_Rec.DENPYO_OTLN, edtOTLN);
        return true;
    }
    return false;
}

void TFMQBIPNyuSyuBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    qryDispSlip->Close();
    TFMWGPR_011::FormClose(Sender, Action);
    // Set after the base call, so the form is freed on closing whatever the base chose. Pointers
    // to it must not be used after that.
    Action = TCloseAction::caFree;
}
