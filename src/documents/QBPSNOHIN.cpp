/*
 * Settings screen for delivery notes: it turns trade kinds, order, customer range and date range
 * into wk_APIPDT and lets the caller's module wk_DMSTNOHIN build the slip list and print or
 * preview it. Execute stores the conditions and shows the form, FormShow loads them into the
 * inputs, and StoreConditions writes them back before a run. The enter handlers remember the old
 * value of a code or date, which the exit handlers restore on F1 or refused input. Choosing
 * between unprinted slips and a given range goes through SetRangeEnabled, which empties the range
 * fields.
 */
#include "documents/QBPSNOHIN.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "documents/QBPSDocParts.h"
#include "documents/TDMQBSTNOHIN.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"

#include <QGroupBox>
#include <memory>

namespace {

// Order words by radio button position. The arrays in the constructor, FormShow, StoreConditions
// and btnPrintClick use the same sequence: index 4 is "TRD_YMD" and rabDate. The saved setting is
// this index plus 1, so reordering would also change the meaning of stored numbers.
const char* const kPsNohinOrders[5] = {"CSTM_CD", "INP_YMD", "INITIAL_WORD", "TANTO_CD", "TRD_YMD"};

} // namespace

TFMQBPSNOHIN::TFMQBPSNOHIN(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSNOHIN"));
    SetCaption(QStringLiteral("納品書の印刷"));
    SetClientSize(640, 520);

    gbxTrade = new QGroupBox(QStringLiteral("印刷する取引の範囲"), this);
    gbxTrade->setGeometry(12, 10, 300, 90);
    ckxKakeUri = new TssCheckBox(this, gbxTrade);
    ckxKakeUri->SetName(QStringLiteral("ckxKakeUri"));
    ckxKakeUri->SetCaption(QStringLiteral("掛売上"));
    ckxKakeUri->setGeometry(20, 26, 200, 26);
    ckxGenkinUri = new TssCheckBox(this, gbxTrade);
    ckxGenkinUri->SetName(QStringLiteral("ckxGenkinUri"));
    ckxGenkinUri->SetCaption(QStringLiteral("現金売上"));
    ckxGenkinUri->setGeometry(20, 54, 200, 26);

    gbxOrder = new QGroupBox(QStringLiteral("出力順番"), this);
    gbxOrder->setGeometry(328, 10, 300, 170);
    // Pointers to the members, so that one loop creates the buttons and sets the fields. Member,
    // name and caption at the same index belong together.
    TRadioButton** orders[5] = {&rabToku, &rabInput, &rabHead, &rabTanto, &rabDate};
    const char* names[5] = {"rabToku", "rabInput", "rabHead", "rabTanto", "rabDate"};
    const char16_t* caps[5] = {u"得意先コード順", u"入力順", u"頭文字順", u"担当者コード順", u"日付順"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new TRadioButton(this, gbxOrder);
        r->SetName(QString::fromLatin1(names[i]));
        r->SetCaption(QString::fromUtf16(caps[i]));
        r->setGeometry(20, 24 + i * 28, 240, 26);
        *orders[i] = r;
    }

    gbxRange = new QGroupBox(QStringLiteral("印刷する得意先・納品日の範囲"), this);
    gbxRange->setGeometry(12, 190, 616, 270);
    rabAll = new TRadioButton(this, gbxRange);
    rabAll->SetName(QStringLiteral("rabAll"));
    rabAll->SetCaption(QStringLiteral("未印刷分をすべて印刷"));
    rabAll->setGeometry(20, 24, 260, 26);
    rabRangeSitei = new TRadioButton(this, gbxRange);
    rabRangeSitei->SetName(QStringLiteral("rabRangeSitei"));
    rabRangeSitei->SetCaption(QStringLiteral("範囲を指定して印刷"));
    rabRangeSitei->setGeometry(300, 24, 260, 26);
    // Parent of all range inputs, so enabling or disabling this one panel switches them together.
    pnlRange = new TPanel(this, gbxRange);
    pnlRange->SetName(QStringLiteral("pnlRange"));
    pnlRange->setGeometry(12, 56, 592, 206);
    ckxRangeSitei = new TssCheckBox(this, pnlRange);
    ckxRangeSitei->SetName(QStringLiteral("ckxRangeSitei"));
    ckxRangeSitei->SetCaption(QStringLiteral("一度印刷した納品書も印刷する"));
    ckxRangeSitei->setGeometry(8, 6, 360, 26);
    auto* gToku = new QGroupBox(QStringLiteral("得意先"), pnlRange);
    gToku->setGeometry(8, 36, 576, 94);
    // Builds one row of code, name and list button. The pointers come in by reference, so the
    // members themselves are set; gToku is captured by value and must exist before the lambda is
    // made.
    auto codeRow = [this, gToku](TssEdit*& E, TPanel*& N, TssButton*& B, const char* En, const char* Nn, const char* Bn,
                                 const QString& Cap, int Y) {
        auto* l = new TLabel(this, gToku);
        l->SetCaption(Cap);
        l->setGeometry(12, Y, 40, 26);
        E = new TssEdit(this, gToku);
        E->SetName(QString::fromLatin1(En));
        // A customer code takes digits only and shows its six places.
        E->SetInputMode(imNumeric);
        E->SetMaxLenSeisu(6);
        E->SetMaxLenSyosu(0);
        E->SetMaxLenMoji(6);
        // The field may stay blank: a blank code is an open end of the range, which ShowName
        // spells out in the panel.
        E->SetNumSpaceOK(true);
        E->SetNumFormat(QStringLiteral("000000"));
        E->setGeometry(56, Y, 90, 28);
        N = new TPanel(this, gToku);
        N->SetName(QString::fromLatin1(Nn));
        N->setGeometry(150, Y, 320, 28);
        B = new TssButton(this, gToku);
        B->SetName(QString::fromLatin1(Bn));
        B->SetCaption(LoadStr(983));
        B->SetBounds(476, Y, 88, 28);
        // Enter and F1 go from code to code; the list is opened with the
        // mouse or F2.
        B->SetTabStop(false);
    };
    codeRow(edtSCode, pnlSName, btnSList, "edtSCode", "pnlSName", "btnSList", QStringLiteral("開始"), 22);
    codeRow(edtECode, pnlEName, btnEList, "edtECode", "pnlEName", "btnEList", QStringLiteral("終了"), 56);
    auto* gDate = new QGroupBox(QStringLiteral("納品日"), pnlRange);
    gDate->setGeometry(8, 136, 576, 62);
    ipdSymd = QBPSDoc::MakeDate(this, gDate, QStringLiteral("ipdSymd"), 12, 24);
    auto* tilde = new TLabel(this, gDate);
    tilde->SetCaption(QStringLiteral("～"));
    tilde->setGeometry(222, 24, 30, 28);
    ipdEymd = QBPSDoc::MakeDate(this, gDate, QStringLiteral("ipdEymd"), 256, 24);

    struct TBtn {
        TssButton** B;
        const char* Name;
        int Msg;
        int X;
    };
    // Enter walks from the conditions to "印刷" first.
    const TBtn btns[4] = {{&btnPrint, "btnPrint", 984, 410},
                          {&btnPrev, "btnPrev", 937, 300},
                          {&btnSlStyle, "btnSlStyle", 971, 12},
                          {&btnCancel, "btnCancel", 921, 520}};
    // Qt's default tab chain follows the order of creation, so the order of the array decides
    // where Enter goes next, while X alone decides the place on screen.
    for (const TBtn& b : btns) {
        auto* btn = new TssButton(this, this);
        btn->SetName(QString::fromLatin1(b.Name));
        btn->SetCaption(LoadStr(b.Msg));
        btn->SetBounds(b.X, 472, 106, 36);
        *b.B = btn;
    }
    btnPrint->OnClick = [this](TObject* S) { btnPrintClick(S); };
    btnPrev->OnClick = [this](TObject* S) { btnPrevClick(S); };
    btnSlStyle->OnClick = [this](TObject* S) { btnSlStyleClick(S); };
    btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };
    btnSList->OnClick = [this](TObject*) { OpenCustomerList(true); };
    btnEList->OnClick = [this](TObject*) { OpenCustomerList(false); };
    // A click or Space on the option already chosen is no switch: what was
    // typed into the range stays.
    rabAll->OnChosen(this, [this] { SetRangeEnabled(false); });
    // SetRangeEnabled has to run first because it empties every field of the range; captions and
    // dates set before it would be lost. The range starts with all customers and the working date
    // at both ends.
    rabRangeSitei->OnChosen(this, [this] {
        SetRangeEnabled(true);
        pnlSName->SetCaption(QStringLiteral(" 最初から"));
        pnlEName->SetCaption(QStringLiteral(" 最後まで"));
        QBPSDoc::ShowDate(ipdSymd, TLK_EXEINFO.WorkYmd);
        QBPSDoc::ShowDate(ipdEymd, TLK_EXEINFO.WorkYmd);
    });
    // The old values are taken on entering a field, so F1 brings back what stood there at that
    // moment, not what the screen opened with.
    edtSCode->OnEnter = [this](TObject*) { FOldSCode = edtSCode->Text(); };
    edtECode->OnEnter = [this](TObject*) { FOldECode = edtECode->Text(); };
    edtSCode->OnExit = [this](TObject*) { CodeExit(true); };
    edtECode->OnExit = [this](TObject*) { CodeExit(false); };
    ipdSymd->OnEnter = [this](TObject*) { FOldSymd = QBPSDoc::DateOf(ipdSymd); };
    ipdEymd->OnEnter = [this](TObject*) { FOldEymd = QBPSDoc::DateOf(ipdEymd); };
    ipdSymd->OnExit = [this](TObject*) { DateExit(ipdSymd); };
    ipdEymd->OnExit = [this](TObject*) { DateExit(ipdEymd); };
    setTabOrder(ckxKakeUri, ckxGenkinUri);
}

TFMQBPSNOHIN::~TFMQBPSNOHIN() = default;

// The three values must be set before Show, as FormShow reads them. LK_DMSTNOHIN is used by
// printing and previewing without a null test, so it has to be a valid module for as long as the
// screen is in use.
void TFMQBPSNOHIN::Execute(bool LK_NOT_PRT, const TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN)
{
    wk_NOT_PRT = LK_NOT_PRT;
    wk_APIPDT = LK_APIPDT;
    wk_DMSTNOHIN = LK_DMSTNOHIN;
    Show();
}

void TFMQBPSNOHIN::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnSlStyle->setVisible(CanUseMenu(QStringLiteral("A3_2")));
    // Printing and previewing the notes are outputs of the menu.
    const bool out = CanOutputMenu(MenuString());
    // The buttons are only switched here; both click handlers ask for the right again through
    // CheckOutputRight.
    btnPrint->SetEnabled(out);
    btnPrev->SetEnabled(out);
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
        chkSymd = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        chkEymd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        // Takes the record just before the fiscal year that holds month 60. If that year begins at
        // index 49, chkMOymd is the last day of record 48, and DateAccepted wants a later date.
        const int kisyu = DM_MOSINFO->GetKisyuIndex(60);
        chkMOymd = DM_MOSINFO->AsInteger(kisyu - 1, QStringLiteral("ED_YMD"));
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    ckxKakeUri->setChecked(wk_APIPDT.Is_Kakeuri);
    ckxGenkinUri->setChecked(wk_APIPDT.Is_Genuri);
    const QString order = QBFixedText(wk_APIPDT.Order);
    TRadioButton* radios[5] = {rabToku, rabInput, rabHead, rabTanto, rabDate};
    // Exactly the matching button is checked. A word not in the table leaves all five unchecked,
    // and StoreConditions then keeps the word as it is.
    for (int i = 0; i < 5; ++i)
        radios[i]->SetChecked(order == QLatin1String(kPsNohinOrders[i]));
    if (wk_NOT_PRT) {
        rabAll->SetChecked(true);
        // Called directly, and before anything is filled in, because it empties the range fields;
        // in the other branch the stored values follow it for that reason.
        SetRangeEnabled(false);
    } else {
        rabRangeSitei->SetChecked(true);
        SetRangeEnabled(true);
        ckxRangeSitei->setChecked(wk_APIPDT.Prt_Dlv == 1);
        // A negative code means an open end and leaves the field blank. 0 is a code like any other
        // and shows as "000000", 42 as "000042".
        if (wk_APIPDT.St_Cstm_CD >= 0)
            edtSCode->SetText(QStringLiteral("%1").arg(wk_APIPDT.St_Cstm_CD, 6, 10, QLatin1Char('0')));
        if (wk_APIPDT.Ed_Cstm_CD >= 0)
            edtECode->SetText(QStringLiteral("%1").arg(wk_APIPDT.Ed_Cstm_CD, 6, 10, QLatin1Char('0')));
        // Only after both codes are in place, since ShowName reads them from the inputs.
        ShowName(true);
        ShowName(false);
        QBPSDoc::ShowDate(ipdSymd, wk_APIPDT.St_Trd_YMD);
        QBPSDoc::ShowDate(ipdEymd, wk_APIPDT.Ed_Trd_YMD);
    }
    ckxKakeUri->setFocus();
}

void TFMQBPSNOHIN::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
}

// Empties the range in both directions, on enabling as well as on disabling, so callers fill the
// fields after this call. Emptied fields also matter for rabAll: StoreConditions reads the codes
// and ckxRangeSitei whichever option is chosen.
void TFMQBPSNOHIN::SetRangeEnabled(bool Value)
{
    ckxRangeSitei->setChecked(false);
    edtSCode->SetText(QString());
    edtECode->SetText(QString());
    pnlSName->SetCaption(QString());
    pnlEName->SetCaption(QString());
    ipdSymd->Clear();
    ipdEymd->Clear();
    pnlRange->setEnabled(Value);
    const TColor c = Value ? clWhite : TColor(0xEEEEEE);
    edtSCode->SetColor(c);
    edtECode->SetColor(c);
    // A date's own colour is only its frame: the era and the year, month
    // and day fields take the inner one.
    ipdSymd->SetInnerColor(c);
    ipdEymd->SetInnerColor(c);
}

// Shows what the code field stands for: a blank code gives the "from the first" or "to the last"
// text, a known code the customer's name, an unknown one an empty panel. An unknown code is not
// refused, since the ends of a range need not be existing customers.
void TFMQBPSNOHIN::ShowName(bool Start)
{
    TssEdit* E = Start ? edtSCode : edtECode;
    TPanel* N = Start ? pnlSName : pnlEName;
    const int code = CodeOf(E);
    if (code < 0) {
        N->SetCaption(Start ? QStringLiteral(" 最初から") : QStringLiteral(" 最後まで"));
        return;
    }
    QString name, branch;
    if (DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(code, name, branch, true))
        N->SetCaption(QStringLiteral(" ") + name);
    else
        N->SetCaption(QString());
}

// Settles a code field when it is left. F1 restores the old text, a blank field stays blank, and a
// number is padded to six places: "42" becomes "000042".
void TFMQBPSNOHIN::CodeExit(bool Start)
{
    TssEdit* E = Start ? edtSCode : edtECode;
    const QString old = Start ? FOldSCode : FOldECode;
    const QString t = E->Text().trimmed();
    // The key that left the field decides, not the form's last key: an F1
    // pressed before and a click elsewhere keep what was typed.
    const Word key = TWinControl::KeyBeingRouted();
    if (key == VK_F1) {
        E->SetText(old);
    } else if (!t.isEmpty()) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok || v < 0) {
            // Refused however the field is left; only Enter stays on it,
            // Tab or a click goes where the user sent the focus.
            E->SetText(old);
            if (key == VK_RETURN)
                E->setFocus();
        } else {
            E->SetText(QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0')));
        }
    }
    // Runs after each of the branches, so the panel fits the text that finally stands in the
    // field, restored or new.
    ShowName(Start);
}

// The lower limit is the stricter of two: with chkSymd 20230401 and chkMOymd 20240331, the date
// 20240331 is refused and 20240401 passes. chkEymd itself still passes. 0 is refused, so an empty
// date does not get through here, unlike an empty code.
bool TFMQBPSNOHIN::DateAccepted(int Ymd) const
{
    return Ymd > 0 && Ymd >= chkSymd && Ymd > chkMOymd && Ymd <= chkEymd;
}

void TFMQBPSNOHIN::DateExit(TaaInputDate* D)
{
    const int old = D == ipdSymd ? FOldSymd : FOldEymd;
    // F1 between the date's own parts does not leave it: only F1 leaving
    // the date brings its old value back.
    const Word key = TWinControl::KeyBeingRouted();
    if (key == VK_F1) {
        QBPSDoc::ShowDate(D, old);
        return;
    }
    // DateOf is 0 for an empty or partly typed date, so those are put back to the old value just
    // like a date outside the limits. Enter keeps the focus on the input; other ways of leaving go
    // on.
    if (!DateAccepted(QBPSDoc::DateOf(D))) {
        QBPSDoc::ShowDate(D, old);
        if (key == VK_RETURN)
            D->setFocus();
    }
}

void TFMQBPSNOHIN::OpenCustomerList(bool Start)
{
    // F2 or a button must not fill the range while unprinted slips are chosen.
    if (!pnlRange->isEnabled())
        return;
    TssEdit* E = Start ? edtSCode : edtECode;
    // A blank field gives a negative code; the list is started at 0 instead.
    int code = std::max(0, CodeOf(E));
    std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
    if (l->Execute(false, QStringLiteral("ALL"), code) == 13) {
        // Written in the same six-place form as CodeExit uses. After a cancel the field is left
        // alone, but the focus goes to it either way.
        E->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
        ShowName(Start);
    }
    E->setFocus();
}

void TFMQBPSNOHIN::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The focused field decides which end of the range the list fills. Key is cleared so that F2
    // goes no further.
    if (Key == VK_F2 && (edtSCode->hasFocus() || edtECode->hasFocus())) {
        OpenCustomerList(edtSCode->hasFocus());
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Compares the ends only when both are given: 100 to 50 fails, 100 to 100 and 100 to blank pass.
// On failure the focus goes to the start field without a message and the caller stops. With rabAll
// there is nothing to compare.
bool TFMQBPSNOHIN::CheckRange()
{
    if (!rabRangeSitei->Checked())
        return true;
    const int s = CodeOf(edtSCode), e = CodeOf(edtECode);
    if (s >= 0 && e >= 0 && e < s) {
        edtSCode->setFocus();
        return false;
    }
    const int sd = QBPSDoc::DateOf(ipdSymd), ed = QBPSDoc::DateOf(ipdEymd);
    if (sd > 0 && ed > 0 && ed < sd) {
        ipdSymd->setFocus();
        return false;
    }
    return true;
}

// Writes the inputs into wk_APIPDT, where MakeDenpyoList gets them. Call it after CheckRange, as
// it does not test the order of the ends itself.
void TFMQBPSNOHIN::StoreConditions()
{
    wk_APIPDT.Is_Kakeuri = ckxKakeUri->isChecked();
    wk_APIPDT.Is_Genuri = ckxGenkinUri->isChecked();
    TRadioButton* radios[5] = {rabToku, rabInput, rabHead, rabTanto, rabDate};
    for (int i = 0; i < 5; ++i)
        if (radios[i]->Checked())
            QBSetFixed(wk_APIPDT.Order, QString::fromLatin1(kPsNohinOrders[i]));
    wk_APIPDT.Prt_Dlv = ckxRangeSitei->isChecked() ? 1 : 0;
    wk_APIPDT.St_Cstm_CD = CodeOf(edtSCode);
    wk_APIPDT.Ed_Cstm_CD = CodeOf(edtECode);
    // For unprinted slips the date inputs are empty, so the period comes from the month records:
    // first day of month 60 to last day of month 62, or -1 at both ends without them.
    if (rabAll->Checked()) {
        wk_APIPDT.St_Trd_YMD = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : -1;
        wk_APIPDT.Ed_Trd_YMD = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : -1;
    } else {
        const int s = QBPSDoc::DateOf(ipdSymd), e = QBPSDoc::DateOf(ipdEymd);
        // An empty date is stored as -1, the mark for an open end that the codes use as a negative
        // value too.
        wk_APIPDT.St_Trd_YMD = s > 0 ? s : -1;
        wk_APIPDT.Ed_Trd_YMD = e > 0 ? e : -1;
    }
}

// Stands first in the condition of both click handlers, so a user without the right gets this
// message and not a jump to a range field.
bool TFMQBPSNOHIN::CheckOutputRight()
{
    if (CanOutputMenu(MenuString()))
        return true;
    WarningMessage(QStringLiteral("納品書を印刷する権限がありません。"));
    return false;
}

// Prints in a fixed order: right and range are checked, the conditions stored, the list built, and
// only then printed, since ExecutePrint gets no conditions of its own. "EOF" from MakeDenpyoList
// means that no slip qualifies.
void TFMQBPSNOHIN::btnPrintClick(TObject* /*Sender*/)
{
    if (!CheckOutputRight() || !CheckRange())
        return;
    StoreConditions();
    stReturn = wk_DMSTNOHIN->MakeDenpyoList(wk_APIPDT);
    if (stReturn == QLatin1String("EOF")) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        return;
    }
    wk_DMSTNOHIN->ExecutePrint(true, false);
    // The order is remembered only once a run has got as far as printing. rabTanto at index 3 is
    // saved as "4"; with no button checked nothing is written.
    TRadioButton* radios[5] = {rabToku, rabInput, rabHead, rabTanto, rabDate};
    for (int i = 0; i < 5; ++i)
        if (radios[i]->Checked())
            WriteCompanyIni(QStringLiteral("TFMMCNOHIN"), QStringLiteral("ORDER"), QString::number(i + 1));
}

// Same steps as printing up to the last call, but the chosen order is not saved, so a preview
// leaves the stored setting alone.
void TFMQBPSNOHIN::btnPrevClick(TObject* /*Sender*/)
{
    if (!CheckOutputRight() || !CheckRange())
        return;
    StoreConditions();
    stReturn = wk_DMSTNOHIN->MakeDenpyoList(wk_APIPDT);
    if (stReturn == QLatin1String("EOF")) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        return;
    }
    wk_DMSTNOHIN->ExecutePreview(true, false);
}

// Needs no right check of its own because FormShow hides the button without the right to A3_2. A
// reversed range stops it as it stops printing.
void TFMQBPSNOHIN::btnSlStyleClick(TObject* /*Sender*/)
{
    if (!CheckRange())
        return;
    std::unique_ptr<TFMQBSLNOHINSTYLE> f(new TFMQBSLNOHINSTYLE(this));
    f->iLayout = 0;
    f->Execute();
}

void TFMQBPSNOHIN::btnCancelClick(TObject* /*Sender*/)
{
    Close();
}
