/*
 * Settings screen that gathers the conditions for transfer forms and hands them to its form module
 * DM. FormActivate fills the inputs from DM once per Execute, the handlers keep radio buttons,
 * FBankSeq and FCodes in step, and btnPrintClick checks everything, writes it back to DM and lets
 * DM select and print. FSetting is raised while code sets the radio buttons, so that their click
 * handlers do not open a list. The account list and the style screen can be supplied from outside
 * through two static functions.
 */
#include "documents/QBPSFURIKOMI.h"

#include "controls/ssControlMaker.h"
#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "masters/QBSLKOZA.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <memory>
#include <utility>

using namespace QBPSDoc;

namespace {

// One slot for the whole program, shared by all instances of the screen. As a function-local
// static it exists from its first use, whatever order other statics are initialised in.
TFMQBPSFURIKOMI::TAccountListFunc& FuriAccountFunc()
{
    static TFMQBPSFURIKOMI::TAccountListFunc F;
    return F;
}

TFMQBPSFURIKOMI::TStyleFunc& FuriStyleFunc()
{
    static TFMQBPSFURIKOMI::TStyleFunc F;
    return F;
}

// The list of the company's own bank accounts.
Word FuriOwnAccountList(QWidget* Owner, int& BankSeq)
{
    // The dialog lives for this call only; the chosen account comes back through BankSeq and the
    // result through the return value.
    std::unique_ptr<TFMQBSLKOZA> list(new TFMQBSLKOZA(dynamic_cast<TComponent*>(Owner)));
    return list->Execute(false, BankSeq);
}

} // namespace

void TFMQBPSFURIKOMI::SetAccountListFunc(TAccountListFunc Func) { FuriAccountFunc() = std::move(Func); }
// Answers the function set before, so a caller can put it back afterwards.
TFMQBPSFURIKOMI::TStyleFunc TFMQBPSFURIKOMI::SetStyleFunc(TStyleFunc Func) { return std::exchange(FuriStyleFunc(), std::move(Func)); }

TFMQBPSFURIKOMI::TFMQBPSFURIKOMI(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSFURIKOMI"));
    SetCaption(QStringLiteral("振込依頼書の印刷"));
    SetClientSize(600, 430);
    DM = new TDMQBSTFURIKOMI(this);
    const TssControlMaker make{this, 34};
    auto* gKouza = new QGroupBox(QStringLiteral("口座"), this);
    gKouza->setGeometry(12, 10, 576, 100);
    rabKouzaToku = make.radio(gKouza, "rabKouzaToku", QStringLiteral("得意先ごとの設定に従う"), 14, 24, 260);
    rabKouzaList = make.radio(gKouza, "rabKouzaList", QStringLiteral("一覧より選択"), 14, 58, 140);
    pnlKouzaCd = new TPanel(this, gKouza);
    pnlKouzaCd->SetName(QStringLiteral("pnlKouzaCd"));
    pnlKouzaCd->setGeometry(160, 58, 110, 28);
    pnlKouzaNm = new TPanel(this, gKouza);
    pnlKouzaNm->SetName(QStringLiteral("pnlKouzaNm"));
    pnlKouzaNm->setGeometry(274, 58, 200, 28);
    btnKouza = make.button(gKouza, "btnKouza", LoadStr(923), 480, 55, 84);
    auto* gClose = new QGroupBox(QStringLiteral("請求書締日"), this);
    gClose->setGeometry(12, 118, 300, 64);
    ipdClose = MakeDate(this, gClose, QStringLiteral("ipdClose"), 14, 24);
    auto* gCstm = new QGroupBox(QStringLiteral("請求先"), this);
    gCstm->setGeometry(12, 190, 300, 100);
    rabAllCstm = make.radio(gCstm, "rabAllCstm", QStringLiteral("すべて"), 14, 24, 120);
    rabListCstm = make.radio(gCstm, "rabListCstm", QStringLiteral("一覧より選択"), 14, 58, 140);
    btnList = make.button(gCstm, "btnList", LoadStr(923), 200, 55, 84);
    Order = MakeOrderGroup(this, this, 328, 118);
    btnStyle = make.button(this, "btnStyle", LoadStr(971), 12, 380, 110);
    btnPrint = make.button(this, "btnPrint", LoadStr(984), 362, 380, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 478, 380, 110);

    // Going back to the customers' own accounts drops the chosen account: FBankSeq becomes -1 and
    // both panels are emptied.
    QObject::connect(rabKouzaToku, &QRadioButton::clicked, this, [this] { ShowKouza(-1); });
    QObject::connect(rabKouzaList, &QRadioButton::clicked, this, [this] {
        if (!FSetting)
            OpenKouza();
    });
    btnKouza->OnClick = [this](TObject*) { OpenKouza(); };
    // The chosen codes are forgotten here, so a later switch to the list starts with nothing
    // preselected.
    QObject::connect(rabAllCstm, &QRadioButton::clicked, this, [this] { FCodes.clear(); });
    QObject::connect(rabListCstm, &QRadioButton::clicked, this, [this] {
        if (!FSetting)
            OpenList();
    });
    btnList->OnClick = [this](TObject*) { OpenList(); };
    btnPrint->OnClick = [this](TObject* S) { btnPrintClick(S); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    btnStyle->OnClick = [this](TObject*) {
        if (FuriStyleFunc())
            FuriStyleFunc()(this);
    };
    // Remembers the value for F1 in OnExit. It is 0 for an empty or partly typed date, and F1 then
    // empties the input.
    ipdClose->OnEnter = [this](TObject*) { FOldDate = DateOf(ipdClose); };
    ipdClose->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1) {
            ShowDate(ipdClose, FOldDate);
            return;
        }
        // A refused date stays as typed and the focus returns to it; an empty one passes.
        if (!CloseDateAccepted())
            ipdClose->setFocus();
    };
    // Each call places its second widget right after its first, so the calls form a chain and must
    // stay in this order. A new input has to be linked in between its neighbours.
    setTabOrder(rabKouzaToku, rabKouzaList);
    setTabOrder(rabKouzaList, btnKouza);
    setTabOrder(btnKouza, ipdClose);
    setTabOrder(ipdClose, rabAllCstm);
    setTabOrder(rabAllCstm, rabListCstm);
    setTabOrder(rabListCstm, btnList);
    setTabOrder(btnList, Order.rabCode);
    setTabOrder(Order.rabCode, Order.rabHead);
    setTabOrder(Order.rabHead, Order.rabTanto);
    setTabOrder(Order.rabTanto, btnPrint);
    setTabOrder(btnPrint, btnCancel);
    setTabOrder(btnCancel, btnStyle);
}

TFMQBPSFURIKOMI::~TFMQBPSFURIKOMI() = default;

void TFMQBPSFURIKOMI::Execute()
{
    // Lets the next FormActivate fill the inputs again from DM; without it a second Execute would
    // show the old state of the screen.
    FShownOnce = false;
    Show();
}

void TFMQBPSFURIKOMI::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // Set after the base call so that its choice of action does not win. The form is freed on
    // closing, so a caller must not use its pointer after that.
    Action = TCloseAction::caFree;
}

// Clears first and fills only when the account is found. A negative number, no connection or no
// matching row thus all end with FBankSeq -1 and empty panels, and callers test FBankSeq
// afterwards to learn whether the account exists.
void TFMQBPSFURIKOMI::ShowKouza(int BankSeq)
{
    FBankSeq = -1;
    pnlKouzaCd->SetCaption(QString());
    pnlKouzaNm->SetCaption(QString());
    if (BankSeq < 0)
        return;
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        return;
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT ITEM_CD, SITM_CD, BANK_NAME FROM QB_BANKMSTR WHERE BANK_SEQ = :B"));
    Q.ParamByName(QStringLiteral("B"))->SetAsInteger(BankSeq);
    Q.Open();
    if (Q.Eof())
        return;
    FBankSeq = BankSeq;
    // With ITEM_CD 131 and SITM_CD "2" the panel shows " 131 2"; the leading space sets the text
    // off the edge.
    pnlKouzaCd->SetCaption(QStringLiteral(" %1 %2")
                               .arg(Q.FieldByName(QStringLiteral("ITEM_CD"))->AsInteger)
                               .arg(Q.FieldByName(QStringLiteral("SITM_CD"))->AsString));
    pnlKouzaNm->SetCaption(QStringLiteral(" ") + Q.FieldByName(QStringLiteral("BANK_NAME"))->AsString);
}

// Runs the account list and brings the radio buttons in line with the result. The list gets a copy
// of FBankSeq, so cancelling cannot change the account in use.
void TFMQBPSFURIKOMI::OpenKouza()
{
    int seq = FBankSeq;
    const Word r = FuriAccountFunc() ? FuriAccountFunc()(this, seq) : FuriOwnAccountList(this, seq);
    FSetting = true;
    if (r == 13 && seq > 0) {
        // ShowKouza may not find the row and then resets FBankSeq to -1, so the radio buttons
        // follow FBankSeq and not seq.
        ShowKouza(seq);
        rabKouzaList->SetChecked(FBankSeq > 0);
        rabKouzaToku->SetChecked(FBankSeq <= 0);
    } else if (FBankSeq > 0) {
        // Cancelled: the account chosen before stays.
        rabKouzaList->SetChecked(true);
    } else {
        // Cancelled with no account chosen before: the choice returns to the customers' own
        // accounts, as the list option would have nothing to show.
        rabKouzaToku->SetChecked(true);
        ShowKouza(-1);
    }
    FSetting = false;
}

// PickCustomers also answers true after a cancel when FCodes already held codes, so the list
// option and the old codes stay. False means no codes are left, and the screen falls back to all
// customers.
void TFMQBPSFURIKOMI::OpenList()
{
    FSetting = true;
    if (PickCustomers(this, FCodes)) {
        rabListCstm->SetChecked(true);
        rabListCstm->setFocus();
    } else {
        FCodes.clear();
        rabAllCstm->SetChecked(true);
        rabAllCstm->setFocus();
    }
    FSetting = false;
}

void TFMQBPSFURIKOMI::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Activation comes again whenever the window regains focus, for example after a dialog;
    // filling the inputs then would throw away what the user entered.
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Needs both the right to menu A5_2 and a style function. The test runs once per Execute, so a
    // function set later shows up only at the next one.
    btnStyle->setVisible(CanUseMenu(QStringLiteral("A5_2")) && bool(FuriStyleFunc()));
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        const int start = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
        // The bounds must be loaded before DateAccepted is asked below. Without month records they
        // keep their initial 0, and DateAccepted then passes only 0.
        chkSymd = DM_MOSINFO->AsInteger(start, QStringLiteral("ST_YMD"));
        chkEymd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    FSetting = true;
    FCodes = DM->LIST_CSTM;
    const int close = DM->CLOSE_YMD;
    // With bounds 20230401 to 20250331 a stored 20240630 is shown again, while 20220331 or 0 gives
    // way to the working date.
    ShowDate(ipdClose, close > 0 && DateAccepted(close) ? close : TLK_EXEINFO.WorkYmd);
    if (DM->IS_ALL_CSTM || FCodes.isEmpty())
        rabAllCstm->SetChecked(true);
    else
        rabListCstm->SetChecked(true);
    Order.SetWord(DM->ORDER);
    // The account is not restored from DM: filling the screen puts it back to the customers' own
    // accounts.
    rabKouzaToku->SetChecked(true);
    ShowKouza(-1);
    FSetting = false;
    rabKouzaToku->setFocus();
}

void TFMQBPSFURIKOMI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F2 opens the list belonging to the focused option, also when that option is already checked.
    // Key is set to 0 and the base handler skipped, so the key is not used twice.
    if (Key == VK_F2 && Shift.Empty()) {
        if (rabKouzaList->hasFocus()) {
            OpenKouza();
            Key = 0;
            return;
        }
        if (rabListCstm->hasFocus()) {
            OpenList();
            Key = 0;
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// IsBlank has to be asked first because DateOf gives 0 both for an empty and for a partly typed
// date. Without the separate tests a half-typed date would count as empty and select the latest
// invoices.
bool TFMQBPSFURIKOMI::CloseDateAccepted() const
{
    if (ipdClose->IsBlank())
        return true;
    const int ymd = DateOf(ipdClose);
    return ymd != 0 && DateAccepted(ymd);
}

// Checks the date, the customer list and the output right before touching DM, so a refused click
// leaves the conditions in DM as they were. The screen stays open after printing.
void TFMQBPSFURIKOMI::btnPrintClick(TObject* /*Sender*/)
{
    const int close = DateOf(ipdClose);
    if (!CloseDateAccepted()) {
        ipdClose->setFocus();
        return;
    }
    const bool all = rabAllCstm->Checked();
    if (!all && FCodes.isEmpty())
        return;
    if (!CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("A5_1") : MenuString())) {
        WarningMessage(QStringLiteral("振込依頼書を印刷する権限がありません。"));
        return;
    }
    DM->LIST_CSTM = all ? QStringList() : FCodes;
    DM->CLOSE_YMD = close;
    // 2 stands for the one account in BANK_SEQ, 1 for each customer's own. The list option without
    // a loaded account counts as 1.
    DM->KND_KOUZA = rabKouzaList->Checked() && FBankSeq > 0 ? 2 : 1;
    DM->BANK_SEQ = FBankSeq;
    DM->IS_ALL_CSTM = all;
    DM->ORDER = Order.Word();
    // Errors of selecting and of printing both end in a message here and do not leave the click
    // handler.
    try {
        if (DM->ExecuteSelect())
            DM->ExecutePrint();
        else
            InfoMessage(QStringLiteral("該当する得意先はありませんでした。"));
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()));
    }
}
