/*
 * Collects the conditions of the delivery-note issue history in one dialog with two ways in.
 * ExecuteJoken and ExecutePrint set the mode, a working copy of the conditions and the module
 * before the form appears, because FormShow fills the fields from them. The exit handlers only
 * help while typing; CheckJoken decides when btnOkClick runs and moves the fields into the working
 * copy. From there the conditions go back to the modal caller or straight into the module's print
 * list. The ckxAll switch is not part of the record: it travels through the module's iLastDlv.
 */
#include "documents/QBPSNOHINDENCHO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBPSDocParts.h"
#include "documents/TDMQBSTNOHIN.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "inquiry/PSQBSLPartner.h"
#include "masters/QBSLTOKU.h"

#include <QGroupBox>
#include <memory>

namespace {

// The hook sits in a function-local static, so it is constructed at its first use and is shared by
// all dialogs of this class.
TFMQBPSNOHINDENCHO::TShowModalFunc& DenchoModalFunc()
{
    static TFMQBPSNOHINDENCHO::TShowModalFunc F;
    return F;
}

} // namespace

// The hook stays in force for later dialogs until it is replaced; an empty function brings back
// ShowModal.
void TFMQBPSNOHINDENCHO::SetShowModalFunc(TShowModalFunc Func) { DenchoModalFunc() = std::move(Func); }

TFMQBPSNOHINDENCHO::TFMQBPSNOHINDENCHO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSNOHINDENCHO"));
    SetClientSize(600, 330);
    auto* gDate = new QGroupBox(QStringLiteral("納品日"), this);
    gDate->setGeometry(12, 10, 576, 64);
    aidStYMD = QBPSDoc::MakeDate(this, gDate, QStringLiteral("aidStYMD"), 12, 26);
    auto* tilde = new TLabel(this, gDate);
    tilde->SetCaption(QStringLiteral("～"));
    tilde->setGeometry(222, 26, 30, 28);
    aidEndYMD = QBPSDoc::MakeDate(this, gDate, QStringLiteral("aidEndYMD"), 256, 26);
    auto* gToku = new QGroupBox(QStringLiteral("得意先"), this);
    gToku->setGeometry(12, 82, 576, 64);
    edtCstmCD = new TssEdit(this, gToku);
    edtCstmCD->SetName(QStringLiteral("edtCstmCD"));
    // Six characters match the six-digit, zero-padded form in which FormShow and OpenList write
    // the code.
    edtCstmCD->SetMaxLength(6);
    edtCstmCD->setToolTip(QStringLiteral("得意先コード"));
    edtCstmCD->setGeometry(12, 26, 90, 28);
    btnList = new TssButton(this, gToku);
    btnList->SetName(QStringLiteral("btnList"));
    btnList->SetCaption(LoadStr(923));
    btnList->SetBounds(108, 26, 80, 28);
    // Enter walks from the code to the switches; the list opens with F2 or
    // a click.
    btnList->setFocusPolicy(Qt::NoFocus);
    pnlCstmNM = new TPanel(this, gToku);
    pnlCstmNM->SetName(QStringLiteral("pnlCstmNM"));
    pnlCstmNM->setGeometry(194, 26, 370, 28);
    ckxMuko = new TssCheckBox(this, this);
    ckxMuko->SetName(QStringLiteral("ckxMuko"));
    ckxMuko->SetCaption(QStringLiteral("削除伝票の納品書も問い合わせる"));
    ckxMuko->setGeometry(24, 158, 400, 26);
    ckxAll = new TssCheckBox(this, this);
    ckxAll->SetName(QStringLiteral("ckxAll"));
    ckxAll->SetCaption(QStringLiteral("再印刷した納品書を全て問い合わせる"));
    ckxAll->setGeometry(24, 190, 400, 26);
    // No caption here: ExecuteJoken and ExecutePrint set it, since the same button means "accept"
    // in one mode and "print" in the other.
    btnOk = new TssButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetBounds(360, 280, 106, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(478, 280, 106, 36);
    btnOk->OnClick = [this](TObject*) { btnOkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        // ReturnKey 3 makes ExecuteJoken leave the caller's record alone. The modal result serves
        // the modal mode; Close also ends the print mode, which was opened with Show.
        ReturnKey = 3;
        SetModalResult(mrCancel);
        Close();
    };
    btnList->OnClick = [this](TObject*) { OpenList(); };
    // The value at entry is kept so that DateExit can put it back after F1 or a refused date.
    aidStYMD->OnEnter = [this](TObject*) { FOldSymd = QBPSDoc::DateOf(aidStYMD); };
    aidEndYMD->OnEnter = [this](TObject*) { FOldEymd = QBPSDoc::DateOf(aidEndYMD); };
    aidStYMD->OnExit = [this](TObject*) { DateExit(aidStYMD); };
    aidEndYMD->OnExit = [this](TObject*) { DateExit(aidEndYMD); };
    edtCstmCD->OnExit = [this](TObject*) { CodeExit(); };
}

TFMQBPSNOHINDENCHO::~TFMQBPSNOHINDENCHO() = default;

Word TFMQBPSNOHINDENCHO::ExecuteJoken(TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN)
{
    FPrintMode = false;
    wk_APIPDT = LK_APIPDT;
    wk_DM = LK_DMSTNOHIN;
    SetCaption(QStringLiteral("検索条件指定"));
    btnOk->SetCaption(LoadStr(920));
    // Preset to cancelled, so a window closed by any way other than btnOkClick counts as a cancel.
    ReturnKey = 3;
    if (DenchoModalFunc())
        DenchoModalFunc()(this);
    else
        ShowModal();
    // CheckJoken changes only the working copy; the caller's record is overwritten here, after an
    // accepted dialog.
    if (ReturnKey == 13)
        LK_APIPDT = wk_APIPDT;
    return ReturnKey;
}

// Show returns at once, so the module must outlive the open dialog: only its pointer is kept.
// Conditions changed here do not flow back to the caller.
void TFMQBPSNOHINDENCHO::ExecutePrint(const TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN)
{
    FPrintMode = true;
    wk_APIPDT = LK_APIPDT;
    wk_DM = LK_DMSTNOHIN;
    SetCaption(QStringLiteral("納品書（控）の印刷"));
    btnOk->SetCaption(LoadStr(984));
    ReturnKey = 3;
    Show();
}

void TFMQBPSNOHINDENCHO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The bounds are fetched at every show, before DateExit and CheckJoken compare against them.
    QBPSDoc::HistoryBounds(chkSymd, chkEymd);
    QBPSDoc::ShowDate(aidStYMD, wk_APIPDT.St_Trd_YMD);
    QBPSDoc::ShowDate(aidEndYMD, wk_APIPDT.Ed_Trd_YMD);
    // Code 123 shows as "000123". Zero and the -1 that CheckJoken stores for "no customer given"
    // show as an empty field.
    edtCstmCD->SetText(wk_APIPDT.Cstm_CD > 0 ? QStringLiteral("%1").arg(wk_APIPDT.Cstm_CD, 6, 10, QLatin1Char('0'))
                                             : QString());
    ShowCustomer();
    ckxMuko->setChecked(wk_APIPDT.Is_Dsp_Muko);
    ckxAll->setChecked(wk_DM && wk_DM->iLastDlv == 0);
    edtCstmCD->setFocus();
}

bool TFMQBPSNOHINDENCHO::CustomerName(int Code, QString& Name) const
{
    // The electronic books keep every customer's notes: there the user's
    // customer group does not narrow the customers.
    QString branch;
    return DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(Code, Name, branch, !IsEBookMenu(MenuString()));
}

// An empty field is valid and clears the name. Text that is no number, or a code CustomerName does
// not find, clears the name too but returns false, so a stale name never stands beside a wrong
// code.
bool TFMQBPSNOHINDENCHO::ShowCustomer()
{
    const QString t = edtCstmCD->Text().trimmed();
    bool ok = false;
    const int code = t.toInt(&ok);
    QString name;
    if (!t.isEmpty() && ok && CustomerName(code, name)) {
        pnlCstmNM->SetCaption(QStringLiteral(" ") + name);
        return true;
    }
    pnlCstmNM->SetCaption(QString());
    return t.isEmpty();
}

void TFMQBPSNOHINDENCHO::CodeExit()
{
    // The key that left the code decides, not the last key of the form:
    // F1 pressed before and a click elsewhere still show the name.
    const Word key = TWinControl::KeyBeingRouted();
    if (key == VK_F1)
        return;
    // Only Enter is held back. A click elsewhere may leave an unknown code in the field, which is
    // why CheckJoken looks the customer up again.
    if (!ShowCustomer() && key == VK_RETURN)
        edtCstmCD->SetFocus();
}

// F1 undoes the edit. Otherwise an entered date outside the bounds is replaced by the value at
// entry: with bounds 20240401 to 20250331, typing 20250401 brings the old date back. A field with
// nothing entered may be left; CheckJoken refuses it later.
void TFMQBPSNOHINDENCHO::DateExit(TaaInputDate* D)
{
    const int old = D == aidStYMD ? FOldSymd : FOldEymd;
    const Word key = TWinControl::KeyBeingRouted();
    if (key == VK_F1) {
        QBPSDoc::ShowDate(D, old);
        return;
    }
    const int v = QBPSDoc::DateOf(D);
    if (D->isEntered() && (v == 0 || v < chkSymd || v > chkEymd)) {
        QBPSDoc::ShowDate(D, old);
        if (key == VK_RETURN)
            D->SetFocus();
    }
}

void TFMQBPSNOHINDENCHO::OpenList()
{
    bool ok = false;
    int code = edtCstmCD->Text().trimmed().toInt(&ok);
    // An empty or non-numeric field hands code 0 to the list.
    if (!ok)
        code = 0;
    Word r = 3;
    if (TLK_EXEINFO.EBookEdition == 1) {
        // The viewer edition's own customer list.
        std::unique_ptr<TPSQBSLTOKU> l(new TPSQBSLTOKU(this));
        r = l->Execute(code);
    } else {
        std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
        r = l->Execute(false, QStringLiteral("ALL"), code);
    }
    // The list receives the current code and returns the chosen one in the same variable; on any
    // result but 13 the field keeps its text.
    if (r == 13) {
        edtCstmCD->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
        ShowCustomer();
    }
    edtCstmCD->setFocus();
}

// The fields are checked in screen order and nothing is written until all have passed, so a failed
// check leaves the working copy and the module as they were.
bool TFMQBPSNOHINDENCHO::CheckJoken()
{
    const int s = QBPSDoc::DateOf(aidStYMD), e = QBPSDoc::DateOf(aidEndYMD);
    // Zero is tested by itself because a lower bound of 0, the initial value, would let an empty
    // date through.
    if (s == 0 || s < chkSymd || s > chkEymd) {
        aidStYMD->setFocus();
        return false;
    }
    // Equal dates pass and select a single day; a reversed range puts the focus on the end date.
    if (e == 0 || e < chkSymd || e > chkEymd || e < s) {
        aidEndYMD->setFocus();
        return false;
    }
    const QString t = edtCstmCD->Text().trimmed();
    // -1 stands for an empty customer field, that is, no restriction to one customer.
    int code = -1;
    if (!t.isEmpty()) {
        bool ok = false;
        code = t.toInt(&ok);
        QString name;
        if (!ok || !CustomerName(code, name)) {
            edtCstmCD->setFocus();
            return false;
        }
    }
    wk_APIPDT.St_Trd_YMD = s;
    wk_APIPDT.Ed_Trd_YMD = e;
    wk_APIPDT.Cstm_CD = code;
    wk_APIPDT.Is_Dsp_Muko = ckxMuko->isChecked();
    // The switch is stored inverted: checked gives 0, unchecked gives 1. FormShow reads it back
    // the same way.
    if (wk_DM)
        wk_DM->iLastDlv = ckxAll->isChecked() ? 0 : 1;
    return true;
}

void TFMQBPSNOHINDENCHO::btnOkClick()
{
    if (!CheckJoken())
        return;
    if (!FPrintMode) {
        // ReturnKey has to be set before the form closes, as ExecuteJoken reads it right after the
        // modal show.
        ReturnKey = 13;
        SetModalResult(mrOk);
        Close();
        return;
    }
    if (!wk_DM)
        return;
    // The order belongs to the record that MakeRirekiPrtList receives, so it is set before the
    // list is made.
    QBSetFixed(wk_APIPDT.Order, QStringLiteral("TRD_YMD"));
    const QString r = wk_DM->MakeRirekiPrtList(wk_APIPDT, true);
    // Nothing found keeps the dialog open, so the user can change the conditions and try again.
    if (r == QLatin1String("EOF")) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        return;
    }
    if (r != QLatin1String("OK"))
        return; // the form choice was cancelled: the dialog stays
    // This call carries no conditions: it relies on the list prepared just above, so it may run
    // only after "OK".
    wk_DM->ExecutePrint(false, false);
    ReturnKey = 13;
    Close();
}

void TFMQBPSNOHINDENCHO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F2 opens the list only from the code field. Key is zeroed and the base class is skipped so
    // that the same key press does nothing further.
    if (Key == VK_F2 && edtCstmCD->hasFocus()) {
        Key = 0;
        OpenList();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
