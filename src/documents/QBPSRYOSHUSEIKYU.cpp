/*
 * Edits the print conditions of receipts for billed amounts: which amount to print, one closing
 * date, the customers and the order. They are loaded from the module DM at the first FormActivate
 * after Execute, and StoreConditions checks them and writes them back before RunPrint starts the
 * output. FCodes holds the chosen customers in between, and an empty list there goes with the "all
 * customers" option.
 */
#include "documents/QBPSRYOSHUSEIKYU.h"

#include "controls/ssControlMaker.h"
#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBDLGPRINT.h"
#include "documents/QBSLRYOSHUSTYLE2.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <memory>

using namespace QBPSDoc;

TFMQBPSRYOSHUSEIKYU::TFMQBPSRYOSHUSEIKYU(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBPSRYOSHUSEIKYU"));
    SetCaption(QStringLiteral("請求額の領収書"));
    SetClientSize(520, 400);
    const TssControlMaker make{this, 34};
    auto* gGak = new QGroupBox(QStringLiteral("領収金額"), this);
    gGak->setGeometry(12, 10, 280, 90);
    rabSeikyu = make.radio(gGak, "rabSeikyu", QStringLiteral("今回ご請求高"), 14, 24, 200);
    rabKaiage = make.radio(gGak, "rabKaiage", QStringLiteral("今回お買上高"), 14, 54, 200);
    auto* gClose = new QGroupBox(QStringLiteral("請求締日"), this);
    gClose->setGeometry(12, 108, 280, 64);
    ipdClose = MakeDate(this, gClose, QStringLiteral("ipdClose"), 14, 24);
    auto* gCstm = new QGroupBox(QStringLiteral("請求先"), this);
    gCstm->setGeometry(12, 180, 280, 100);
    rabAllCstm = make.radio(gCstm, "rabAllCstm", QStringLiteral("すべて"), 14, 24, 120);
    rabListCstm = make.radio(gCstm, "rabListCstm", QStringLiteral("一覧より選択"), 14, 56, 140);
    btnList = make.button(gCstm, "btnList", LoadStr(923), 164, 52, 96);
    Order = MakeOrderGroup(this, this, 308, 10);
    btnStyle = make.button(this, "btnStyle", LoadStr(971), 12, 350, 100);
    btnPrint = make.button(this, "btnPrint", LoadStr(984), 176, 350, 106);
    btnPrev = make.button(this, "btnPrev", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 288, 350, 106);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 400, 350, 106);
    // These react to clicked, which Qt emits for a user's click and not when FormActivate sets the
    // option by code; loading stored customers therefore neither clears them nor opens the list.
    QObject::connect(rabAllCstm, &QRadioButton::clicked, this, [this] { FCodes.clear(); });
    QObject::connect(rabListCstm, &QRadioButton::clicked, this, [this] { OpenList(); });
    btnList->OnClick = [this](TObject*) { OpenList(); };
    btnPrint->OnClick = [this](TObject*) { RunPrint(QStringLiteral("P")); };
    btnPrev->OnClick = [this](TObject*) { RunPrint(QStringLiteral("V")); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    btnStyle->OnClick = [this](TObject*) {
        std::unique_ptr<TFMQBSLRYOSHUSTYLE2> f(new TFMQBSLRYOSHUSTYLE2(this));
        f->Execute();
    };
    ipdClose->OnEnter = [this](TObject*) { FOldDate = DateOf(ipdClose); };
    ipdClose->OnExit = [this](TObject*) {
        // F1 undoes the edit and lets the focus go without a check.
        if (LastKey() == VK_F1) {
            ShowDate(ipdClose, FOldDate);
            return;
        }
        // The second test catches text that was entered but yields no date (0), whatever
        // DateAccepted says about 0.
        if (!DateAccepted(DateOf(ipdClose)) || (ipdClose->isEntered() && DateOf(ipdClose) == 0))
            ipdClose->setFocus();
    };
    // The chain must be built from front to back, as Qt places each second control directly after
    // the first.
    setTabOrder(rabSeikyu, rabKaiage);
    setTabOrder(rabKaiage, ipdClose);
    setTabOrder(ipdClose, rabAllCstm);
    setTabOrder(rabAllCstm, rabListCstm);
    setTabOrder(rabListCstm, btnList);
    setTabOrder(btnList, Order.rabCode);
    setTabOrder(Order.rabCode, Order.rabHead);
    setTabOrder(Order.rabHead, Order.rabTanto);
    setTabOrder(Order.rabTanto, btnPrint);
    setTabOrder(btnPrint, btnPrev);
    setTabOrder(btnPrev, btnCancel);
    setTabOrder(btnCancel, btnStyle);
}

TFMQBPSRYOSHUSEIKYU::~TFMQBPSRYOSHUSEIKYU() = default;

void TFMQBPSRYOSHUSEIKYU::Execute(TDMQBSTRYOSHU* LK_DMSTRYOSHU)
{
    DM = LK_DMSTRYOSHU;
    // Makes the next activation load the module's conditions afresh; it has to precede Show.
    FShownOnce = false;
    Show();
}

void TFMQBPSRYOSHUSEIKYU::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Later activations return here, so coming back from the customer list or another window does
    // not overwrite the user's input.
    if (FShownOnce || !DM)
        return;
    FShownOnce = true;
    btnStyle->setVisible(CanUseMenu(QStringLiteral("C2_2")));
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        // Without the master module the first viewable period defaults to index 1.
        const int start = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
        chkSymd = DM_MOSINFO->AsInteger(start, QStringLiteral("ST_YMD"));
        chkEymd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    // Only 2 selects rabKaiage. Any other value, such as 0, shows rabSeikyu and becomes 1 once
    // StoreConditions has run.
    rabKaiage->SetChecked(DM->KND_KINGAKU == 2);
    rabSeikyu->SetChecked(DM->KND_KINGAKU != 2);
    // A module without a closing date proposes the work date.
    ShowDate(ipdClose, DM->CLOSE_YMD != 0 ? DM->CLOSE_YMD : TLK_EXEINFO.WorkYmd);
    FCodes = DM->LIST_CSTM;
    rabListCstm->SetChecked(!FCodes.isEmpty());
    rabAllCstm->SetChecked(FCodes.isEmpty());
    Order.SetWord(DM->ORDER);
    (rabKaiage->Checked() ? rabKaiage : rabSeikyu)->setFocus();
}

// Without a selection the earlier codes are dropped as well and the option returns to all
// customers, so option and list agree.
void TFMQBPSRYOSHUSEIKYU::OpenList()
{
    if (PickCustomers(this, FCodes)) {
        rabListCstm->SetChecked(true);
        rabListCstm->setFocus();
    } else {
        FCodes.clear();
        rabAllCstm->SetChecked(true);
        rabAllCstm->setFocus();
    }
}

void TFMQBPSRYOSHUSEIKYU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Plain F2 works only while the list option has the focus; Key is zeroed because the press has
    // been used up here.
    if (Key == VK_F2 && Shift.Empty() && rabListCstm->hasFocus()) {
        OpenList();
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Both checks come before the first write, so a refusal leaves the module unchanged and puts the
// focus where the user can correct the input.
bool TFMQBPSRYOSHUSEIKYU::StoreConditions()
{
    const int close = DateOf(ipdClose);
    // The list option without codes is refused, since an empty LIST_CSTM is what "all customers"
    // stores.
    if (rabListCstm->Checked() && FCodes.isEmpty()) {
        rabAllCstm->setFocus();
        return false;
    }
    if (!DateAccepted(close)) {
        ipdClose->setFocus();
        return false;
    }
    DM->ORDER = Order.Word();
    DM->KND_KINGAKU = rabKaiage->Checked() ? 2 : 1;
    DM->CLOSE_YMD = close;
    // With all customers chosen an empty list is written, which clears the codes of an earlier
    // print.
    DM->LIST_CSTM = rabListCstm->Checked() ? FCodes : QStringList();
    return true;
}

void TFMQBPSRYOSHUSEIKYU::RunPrint(const QString& Mode)
{
    // The conditions must be in the module before printing: ExecutePrintFromRireki is given only
    // the mode.
    if (!DM || !StoreConditions())
        return;
    RunReceiptPrint(MenuString(), Mode, [this](const QString& M) { return DM->ExecutePrintFromRireki(M); });
}
