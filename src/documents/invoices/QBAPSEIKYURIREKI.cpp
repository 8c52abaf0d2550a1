/*
 * Edits the search conditions held by the engine in FDM, either as a modal search dialog or as a
 * modeless print form, told apart by wk_Mode. FormShow copies the conditions into the controls,
 * the exit handlers check one field at a time, and btnOKClick checks them all again before writing
 * back. Dates are yyyymmdd integers, where 0 and 99999999 stand for an open start and end. The
 * window from chk_StSimeYMD to chk_EndSimeYMD, taken from the engine on showing, limits every date
 * entered.
 */
#include "documents/invoices/QBAPSEIKYURIREKI.h"
#include "inquiry/PSQBSLPartner.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDateExit.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"

#include <QGroupBox>
#include <memory>

namespace {

// One function shared by all instances of the form. It is created on first use, so it can be set
// before any form exists; while it is empty, OpenCustomerList shows the real lists.
TFMQBAPSEIKYURIREKI::TCustomerFunc& RirekiCustomerFunc()
{
    static TFMQBAPSEIKYURIREKI::TCustomerFunc F;
    return F;
}

} // namespace

void TFMQBAPSEIKYURIREKI::SetCustomerFunc(TCustomerFunc Func) { RirekiCustomerFunc() = std::move(Func); }

TFMQBAPSEIKYURIREKI::TFMQBAPSEIKYURIREKI(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSEIKYURIREKI"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSEIKYURIREKI"));
    SetClientSize(533, 321);

    auto* gC = new QGroupBox(QStringLiteral("請求先"), this);
    gC->setGeometry(8, 6, 517, 58);
    edtCstmCD = new TssEdit(this, gC);
    edtCstmCD->SetName(QStringLiteral("edtCstmCD"));
    // A billing customer code: six digits at most, shown zero-padded, empty
    // standing for every customer.
    edtCstmCD->SetInputMode(imNumeric);
    edtCstmCD->SetMaxLenSeisu(6);
    edtCstmCD->SetMaxLenSyosu(0);
    edtCstmCD->SetMaxLenMoji(6);
    edtCstmCD->SetNumFormat(QStringLiteral("000000"));
    edtCstmCD->SetNumLimitMin_str(QStringLiteral("0"));
    edtCstmCD->SetNumLimitMax_str(QStringLiteral("999999"));
    edtCstmCD->SetNumSpaceOK(true);
    edtCstmCD->SetAlignment(TAlignment::taRightJustify);
    edtCstmCD->setGeometry(12, 22, 80, 28);
    pnlCstmNM = new TPanel(this, gC);
    pnlCstmNM->SetName(QStringLiteral("pnlCstmNM"));
    pnlCstmNM->setGeometry(96, 22, 320, 28);
    btnCstm = new TssButton(this, gC);
    btnCstm->SetName(QStringLiteral("btnCstm"));
    btnCstm->SetCaption(QStringLiteral("一覧"));
    btnCstm->SetBounds(422, 22, 80, 28);
    // Clicking the button leaves the focus in the code field, so CodeExit does not judge a
    // half-typed code before the list opens.
    btnCstm->setFocusPolicy(Qt::NoFocus);

    // Builds one from-to pair in its own group box. A and B are references to the member pointers,
    // which are filled here.
    auto range = [this](const QString& Title, int Y, const char* N1, const char* N2, TaaInputDate*& A,
                        TaaInputDate*& B) {
        auto* g = new QGroupBox(Title, this);
        g->setGeometry(8, Y, 517, 58);
        auto mk = [this, g](const char* Name, int X) {
            auto* d = new TaaInputDate(this, g);
            d->SetName(QString::fromLatin1(Name));
            d->SetDisplayFormat(dfNNYYMMDD);
            d->SetSpaceOK(true);
            d->SetBounds(X, 22, 200, 28);
            d->Loaded();
            return d;
        };
        A = mk(N1, 12);
        auto* t = new TLabel(this, g);
        t->SetCaption(QStringLiteral("～"));
        t->setGeometry(220, 26, 24, 24);
        B = mk(N2, 250);
    };
    range(QStringLiteral("請求締日"), 70, "ipdStYMD", "ipdEndYMD", ipdStYMD, ipdEndYMD);
    range(QStringLiteral("取引日"), 134, "ipdStToriYMD", "ipdEndToriYMD", ipdStToriYMD, ipdEndToriYMD);
    chxHyozi = new TssCheckBox(this, this);
    chxHyozi->SetName(QStringLiteral("chxHyozi"));
    chxHyozi->SetCaption(QStringLiteral("取り消された請求書も問い合わせる"));
    chxHyozi->setGeometry(16, 200, 400, 26);
    auto btn = [this](const char* Name, int Msg, int X) {
        auto* b = new TssButton(this, this);
        b->SetName(QString::fromLatin1(Name));
        b->SetCaption(LoadStr(Msg));
        b->SetBounds(X, 270, 120, 36);
        return b;
    };
    btnOK = btn("btnOK", 920, 145);
    btnCancel = btn("btnCancel", 921, 273);
    btnClear = btn("btnClear", 922, 401);

    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        Retkey = 3;
        SetModalResult(mrCancel);
        Close();
    };
    btnClear->OnClick = [this](TObject*) { btnClearClick(); };
    btnCstm->OnClick = [this](TObject*) { OpenCustomerList(); };
    // The four dates and the customer code share vOldValue, so it belongs to the field entered
    // last and each exit handler must read it before another field is entered.
    for (TaaInputDate* d : {ipdStYMD, ipdEndYMD, ipdStToriYMD, ipdEndToriYMD})
        d->OnEnter = [this, d](TObject*) { vOldValue = DateOf(d); };
    ipdStYMD->OnExit = [this](TObject*) { CloseDateExit(ipdStYMD); };
    ipdEndYMD->OnExit = [this](TObject*) { CloseDateExit(ipdEndYMD); };
    // A closing date goes back to its value from entry only when F1 leaves
    // it from its era part: F1 among its parts and a click elsewhere keep
    // the date typed.
    for (TaaInputDate* d : {ipdStYMD, ipdEndYMD})
        WatchDateF1Exit(this, d, FwExit);
    ipdStToriYMD->OnExit = [this](TObject*) { SlipDateExit(ipdStToriYMD); };
    ipdEndToriYMD->OnExit = [this](TObject*) { SlipDateExit(ipdEndToriYMD); };
    edtCstmCD->OnEnter = [this](TObject*) {
        bool ok = false;
        // The flag is dropped on purpose of no further use: unreadable text comes back as 0, the
        // same as no earlier code.
        vOldValue = CodeValue(ok);
    };
    edtCstmCD->OnExit = [this](TObject*) { CodeExit(); };
    DoCreate();
}

TFMQBAPSEIKYURIREKI::~TFMQBAPSEIKYURIREKI()
{
    DoDestroy();
}

bool TFMQBAPSEIKYURIREKI::IsToiawase() const
{
    // False without an engine, so callers need no check of their own.
    return FDM && FDM->sSeikyuMenu == QLatin1String("TOIAWASE");
}

int TFMQBAPSEIKYURIREKI::ExecuteJoken(TDMQBDMSEIKYU* LK_DMSEIKYU)
{
    FDM = LK_DMSEIKYU;
    SetCaption(QStringLiteral("検索条件指定"));
    Retkey = 3;
    // Set before showing, because FormShow picks the buttons by it.
    wk_Mode = QStringLiteral("条件検索");
    ShowModal();
    return Retkey;
}

void TFMQBAPSEIKYURIREKI::ExecutePrint(TDMQBDMSEIKYU* LK_DMSEIKYU)
{
    // The form does not own the engine. Show returns at once, so the engine must stay alive for as
    // long as the form is open.
    FDM = LK_DMSEIKYU;
    SetCaption(QStringLiteral("請求書（控）の印刷"));
    Retkey = 3;
    wk_Mode = QStringLiteral("印刷");
    Show();
}

int TFMQBAPSEIKYURIREKI::DateOf(TaaInputDate* D) const
{
    return D->EnteredYmd();
}

void TFMQBAPSEIKYURIREKI::ShowDate(TaaInputDate* D, int Ymd)
{
    // Both open ends are shown as an empty field, while a real date such as 20240331 is displayed.
    if (Ymd > 0 && Ymd != 99999999)
        D->Date()->SetSeirekiINT(Ymd);
    else
        D->Clear();
}

int TFMQBAPSEIKYURIREKI::CodeValue(bool& Ok) const
{
    // Blank is valid and gives 0, meaning every customer; "000123" gives 123. Unreadable or
    // out-of-range text also gives 0 but with Ok false, so callers must look at Ok before trusting
    // a 0.
    const QString t = edtCstmCD->Text().trimmed();
    if (t.isEmpty()) {
        Ok = true;
        return 0;
    }
    const int v = t.toInt(&Ok);
    Ok = Ok && v >= 0 && v <= 999999;
    return Ok ? v : 0;
}

void TFMQBAPSEIKYURIREKI::ShowCode(int Code)
{
    if (Code > 0)
        edtCstmCD->SetAsInteger(Code);
    else
        edtCstmCD->SetText(QString());
}

bool TFMQBAPSEIKYURIREKI::NameOf(int Code, QString& Name)
{
    // Code 0 has no name and returns false like an unknown code, so callers must tell the two
    // apart themselves. Name is left unchanged on failure.
    if (Code <= 0 || !DMQB_MASTER)
        return false;
    QString nm, br;
    // The electronic-book menus see every customer.
    const bool checkLink = !IsEBookMenu(MenuString());
    if (!DMQB_MASTER->GetName_TOKUMSTR(Code, nm, br, checkLink))
        return false;
    Name = nm;
    return true;
}

void TFMQBAPSEIKYURIREKI::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (!FDM)
        return;
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    // The window must be set before Display, which falls back on it for open closing dates.
    chk_StSimeYMD = FDM->iMinBilIpd;
    chk_EndSimeYMD = FDM->iMaxBilIpd;
    // The form holds one customer, so just the first selected code is shown. It must be in the
    // field before Display, which reads it back to look up the name.
    ShowCode(FDM->slCstmCD.isEmpty() ? 0 : FDM->slCstmCD.first().trimmed().toInt());
    iBilYMD[0] = FDM->iSeikyuDateStrt;
    iBilYMD[1] = FDM->iSeikyuDateEnd;
    iTrdYMD[0] = FDM->iTorihikiDateStrt;
    iTrdYMD[1] = FDM->iTorihikiDateEnd;
    Display();
    const bool print = wk_Mode == QStringLiteral("印刷");
    // Printing and the inquiry menu have no clear button, so the other two move right into its
    // place.
    if (print || IsToiawase()) {
        btnOK->SetCaption(LoadStr(print && !IsToiawase() ? 984 : 920));
        btnOK->SetBounds(273, 270, 120, 36);
        btnCancel->SetBounds(401, 270, 120, 36);
        btnClear->setVisible(false);
    } else {
        btnOK->SetCaption(LoadStr(920));
        btnClear->setVisible(true);
    }
    chxHyozi->setChecked(FDM->iIsMukoHyoji == 1);
    edtCstmCD->setFocus();
}

void TFMQBAPSEIKYURIREKI::Display()
{
    bool ok = false;
    const int code = CodeValue(ok);
    QString nm;
    pnlCstmNM->SetCaption(ok && code != 0 && NameOf(code, nm) ? QStringLiteral(" ") + nm : QString());
    // Closing dates may not be left empty, so an open start or end is shown as the limit of the
    // window. With a window from 20230401 to 20240331, a stored range of 0 to 99999999 appears as
    // those two dates.
    ShowDate(ipdStYMD, iBilYMD[0] != 0 ? iBilYMD[0] : chk_StSimeYMD);
    ShowDate(ipdEndYMD, iBilYMD[1] == 99999999 ? chk_EndSimeYMD : iBilYMD[1]);
    // Slip dates are optional, so their open ends are left empty.
    ShowDate(ipdStToriYMD, iTrdYMD[0]);
    ShowDate(ipdEndToriYMD, iTrdYMD[1]);
}

void TFMQBAPSEIKYURIREKI::CloseDateExit(TaaInputDate* D)
{
    if (FwExit == VK_F1) {
        // Cleared at once, or the next normal exit would be taken for an F1 exit and lose its
        // date.
        FwExit = 0;
        ShowDate(D, vOldValue);
        return;
    }
    const int v = DateOf(D);
    // An empty or out-of-window date is replaced by the value from entry. Only after Enter does
    // the focus come back; leaving another way goes on with the restored date.
    if (v == 0 || !InRange(v)) {
        ShowDate(D, vOldValue);
        if (LastKey() == VK_RETURN)
            D->setFocus();
    }
}

void TFMQBAPSEIKYURIREKI::SlipDateExit(TaaInputDate* D)
{
    const int v = DateOf(D);
    // Empty is allowed here. A date outside the window keeps its text and takes the focus back,
    // unlike a closing date, which is restored.
    if (v != 0 && !InRange(v))
        D->setFocus();
}

void TFMQBAPSEIKYURIREKI::CodeExit()
{
    bool ok = false;
    const int code = CodeValue(ok);
    QString nm;
    // A known code ends here. What remains is a blank or 0, an unreadable text or a code without a
    // name.
    if (ok && NameOf(code, nm)) {
        pnlCstmNM->SetCaption(QStringLiteral(" ") + nm);
        return;
    }
    // The inquiry menu needs a customer, so a blank is refused there too. The earlier code returns
    // if there was one, and the name panel still matches it because it was not changed.
    if (IsToiawase() || !ok || code != 0) {
        if (vOldValue != 0)
            ShowCode(vOldValue);
        edtCstmCD->setFocus();
        return;
    }
    // Reached with code 0 outside the inquiry menu: every customer is meant, and a typed 0 is
    // blanked as well.
    edtCstmCD->SetText(QString());
    pnlCstmNM->SetCaption(QString());
}

void TFMQBAPSEIKYURIREKI::OpenCustomerList()
{
    bool ok = false;
    int code = CodeValue(ok);
    // Tells the list that there is no current customer to start from.
    if (!ok || code <= 0)
        code = -1;
    Word r = 0;
    if (RirekiCustomerFunc()) {
        r = RirekiCustomerFunc()(this, code);
    } else if (TLK_EXEINFO.EBookEdition == 1) {
        // The viewer edition's own customer list.
        std::unique_ptr<TPSQBSLTOKU> f(new TPSQBSLTOKU(this));
        r = f->Execute(code);
    } else {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        r = f->Execute(false, QStringLiteral("ALL"), code);
    }
    // Any other result leaves the field and the name as they were.
    if (r == 13 && code > 0) {
        ShowCode(code);
        QString nm;
        pnlCstmNM->SetCaption(NameOf(code, nm) ? QStringLiteral(" ") + nm : QString());
    }
    edtCstmCD->setFocus();
}

void TFMQBAPSEIKYURIREKI::btnClearClick()
{
    edtCstmCD->SetText(QString());
    // Back to the engine's initial closing range. Without an engine the range is open, and Display
    // then shows the window limits.
    iBilYMD[0] = FDM ? FDM->iInitBilIpd_St : 0;
    iBilYMD[1] = FDM ? FDM->iInitBilIpd_Ed : 99999999;
    iTrdYMD[0] = 0;
    iTrdYMD[1] = 99999999;
    // Also clears the name, since the code field was emptied first.
    Display();
}

void TFMQBAPSEIKYURIREKI::btnOKClick()
{
    if (!FDM)
        return;
    // Everything is checked again because a field can still hold a refused value. Each failure
    // moves the focus to its field and returns before anything is written to the engine, so the
    // conditions change all together or not at all.
    const int st = DateOf(ipdStYMD), ed = DateOf(ipdEndYMD);
    if (st == 0 || !InRange(st)) {
        ipdStYMD->setFocus();
        return;
    }
    if (ed == 0 || !InRange(ed)) {
        ipdEndYMD->setFocus();
        return;
    }
    if (ed < st) {
        ipdStYMD->setFocus();
        return;
    }
    bool ok = false;
    const int code = CodeValue(ok);
    if (!ok) {
        edtCstmCD->setFocus();
        return;
    }
    if (code != 0) {
        QString nm;
        if (!NameOf(code, nm)) {
            pnlCstmNM->SetCaption(QString());
            edtCstmCD->setFocus();
            return;
        }
        pnlCstmNM->SetCaption(QStringLiteral(" ") + nm);
    }
    const int ts = DateOf(ipdStToriYMD), te = DateOf(ipdEndToriYMD);
    if (ts != 0 && !InRange(ts)) {
        ipdStToriYMD->setFocus();
        return;
    }
    if (te != 0 && !InRange(te)) {
        ipdEndToriYMD->setFocus();
        return;
    }
    // An empty date counts as the earliest one, so a start without an end
    // is refused.
    if (te < ts) {
        ipdStToriYMD->setFocus();
        return;
    }
    if (code < 1) {
        // Every customer is kind 1 with an empty list; a single customer is kind 2 with its code
        // unpadded, so 000123 is stored as "123" and FormShow reads it back as a number.
        FDM->iCstmSelKbn = 1;
        FDM->slCstmCD.clear();
    } else {
        FDM->iCstmSelKbn = 2;
        FDM->slCstmCD = QStringList{QString::number(code)};
    }
    FDM->iSeikyuDateStrt = st;
    FDM->iSeikyuDateEnd = ed;
    FDM->iTorihikiDateStrt = ts;
    // An empty end gets this far only when the start is empty too, so the pair becomes the full
    // range 0 to 99999999.
    FDM->iTorihikiDateEnd = te == 0 ? 99999999 : te;
    FDM->iIsMukoHyoji = chxHyozi->isChecked() ? 1 : 0;
    if (wk_Mode == QStringLiteral("印刷")) {
        FDM->bRefreshBil = true;
        // The conditions above must be in the engine by now, since the call receives nothing else
        // from this form. No modal result is set because this form was opened with Show.
        InvoiceExecutePrint(FDM, true, 0);
        Retkey = 13;
        Close();
        return;
    }
    Retkey = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBAPSEIKYURIREKI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        // F2 is used up even when another field has the focus, so the base form does not see it.
        Key = 0;
        if (edtCstmCD->hasFocus())
            OpenCustomerList();
        return;
    }
    // F1 in the code field is swallowed, so the base form's handling of the key does not run
    // there.
    if (Key == VK_F1 && Shift.Empty() && edtCstmCD->hasFocus()) {
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
