/*
 * Asks which marking applies to bills and hands the answer back as a number. The constructor
 * builds the widgets; Execute then fits the captions and visible choices to the kind of bill,
 * preselects a radio button and waits in ShowModal. The two button handlers set RetKey and close,
 * and Execute reads Chosen when RetKey is 13. FKndDrft ties these steps together: Execute sets it
 * before the window opens, and Chosen uses it to ignore the hidden choices.
 */
#include "slips/QBIPDRFTKND.h"

#include "controls/ssButtons.h"
#include "platform/vcl/RadioButton.h"

#include <QGroupBox>

TFMQBIPDRFTKND::TFMQBIPDRFTKND(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBIPDRFTKND"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPDRFTKND"));
    SetClientSize(300, 230);
    grpKind = new QGroupBox(QStringLiteral("決済区分"), this);
    grpKind->setGeometry(16, 10, 268, 160);
    auto radio = [this](const char* Name, const QString& Caption, int Y) {
        auto* r = new TRadioButton(this, grpKind);
        r->SetName(QString::fromLatin1(Name));
        r->SetCaption(Caption);
        r->setGeometry(20, Y, 230, 26);
        return r;
    };
    rdoSettle = radio("rdoSettle", QStringLiteral("「決済」した"), 24);
    rdoEndorse = radio("rdoEndorse", QStringLiteral("「裏書」した"), 56);
    rdoDiscount = radio("rdoDiscount", QStringLiteral("「割引」した"), 88);
    rdoUndo = radio("rdoUndo", QStringLiteral(" 上記の取消し"), 120);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(40, 182, 110, 34);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(160, 182, 110, 34);
    btnOK->OnClick = [this](TObject*) {
        RetKey = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    DoCreate();
}

TFMQBIPDRFTKND::~TFMQBIPDRFTKND()
{
    DoDestroy();
}

// With FKndDrft 2 the answer is 1 or 0, because the endorse and discount buttons are hidden. An
// undo choice has no test of its own: it is the 0 left at the end.
int TFMQBIPDRFTKND::Chosen() const
{
    if (rdoSettle->Checked())
        return 1;
    if (FKndDrft != 2 && rdoEndorse->Checked())
        return 2;
    if (FKndDrft != 2 && rdoDiscount->Checked())
        return 3;
    return 0;
}

Word TFMQBIPDRFTKND::Execute(int LK_KND_DRFT, int& LK_KND_PROC)
{
    FKndDrft = LK_KND_DRFT == 2 ? 2 : 1;
    const bool pay = FKndDrft == 2;
    SetCaption(pay ? QStringLiteral("支払手形の区分変更") : QStringLiteral("受取手形の区分変更"));
    rdoEndorse->setVisible(!pay);
    rdoDiscount->setVisible(!pay);
    if (pay) {
        rdoUndo->SetCaption(QStringLiteral("「決済」の取消し"));
        // The undo button moves up from 120 to 56, the place of the hidden endorse button.
        rdoUndo->move(20, 56);
    }
    // Undo is the fallback for any marking not on offer: an incoming 2 on bills payable picks
    // rdoUndo.
    TRadioButton* pick = rdoUndo;
    if (LK_KND_PROC == 1)
        pick = rdoSettle;
    else if (!pay && LK_KND_PROC == 2)
        pick = rdoEndorse;
    else if (!pay && LK_KND_PROC == 3)
        pick = rdoDiscount;
    pick->SetChecked(true);
    // Closing the window without either button leaves 0, which counts as cancel, and LK_KND_PROC
    // keeps its old value.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_KND_PROC = Chosen();
    return RetKey;
}

void TFMQBIPDRFTKND::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Runs after the base activation, so the preselected button ends up with the focus.
    for (TRadioButton* r : {rdoSettle, rdoEndorse, rdoDiscount, rdoUndo})
        if (r->Checked() && r->isVisible())
            r->setFocus();
}
