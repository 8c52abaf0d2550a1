/*
 * Asks for the bill conditions in a modal dialog and hands them back through the caller's
 * references. Execute copies the arguments into members and controls, then waits in ShowModal;
 * OkClick moves the controls' values back into the members and sets RetKey to 13. Execute writes
 * to the references only for that value, so leaving the dialog in another way changes nothing for
 * the caller.
 */
#include "slips/QBAPDRFT.h"

#include "controls/ssButtons.h"
#include "controls/ssFocusChain.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QGroupBox>

TFMQBAPDRFT::TFMQBAPDRFT(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPDRFT"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPDRFT"));
    SetClientSize(360, 270);
    grpKind = new QGroupBox(QStringLiteral("手形の区分"), this);
    grpKind->setGeometry(16, 10, 328, 90);
    rdoAll = new TRadioButton(this, grpKind);
    rdoAll->SetName(QStringLiteral("rdoAll"));
    rdoAll->SetCaption(QStringLiteral("すべての手形を表示する"));
    rdoAll->setGeometry(20, 24, 290, 26);
    rdoOpen = new TRadioButton(this, grpKind);
    rdoOpen->SetName(QStringLiteral("rdoOpen"));
    rdoOpen->SetCaption(QStringLiteral("未決済手形のみ表示する"));
    rdoOpen->setGeometry(20, 54, 290, 26);
    grpYmd = new QGroupBox(QStringLiteral("手形期日"), this);
    grpYmd->setGeometry(16, 110, 328, 80);
    ipdDrftYMD = new TaaInputDate(this, grpYmd);
    ipdDrftYMD->SetName(QStringLiteral("ipdDrftYMD"));
    ipdDrftYMD->SetDisplayFormat(dfNNYYMMDD);
    ipdDrftYMD->SetSpaceOK(true);
    ipdDrftYMD->SetInFocus(ifYY);
    ipdDrftYMD->SetBounds(20, 32, 220, 30);
    ipdDrftYMD->Loaded();
    lblBefore = new TLabel(this, grpYmd);
    lblBefore->SetName(QStringLiteral("lblBefore"));
    lblBefore->SetCaption(QStringLiteral("以前"));
    lblBefore->SetBounds(250, 36, 60, 24);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(100, 210, 110, 34);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(224, 210, 110, 34);
    // Remembers the date at the moment the field is entered; FormKeyDown puts it back when F1
    // leaves the field.
    ipdDrftYMD->OnEnter = [this](TObject*) { OldValue = EnteredYmd(); };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    DoCreate();
}

TFMQBAPDRFT::~TFMQBAPDRFT()
{
    DoDestroy();
}

// An empty date and an impossible one both give 0, so callers test a single value.
int TFMQBAPDRFT::EnteredYmd() const
{
    if (!ipdDrftYMD->isEntered() || !ipdDrftYMD->Date()->IsGoodYMD())
        return 0;
    return ipdDrftYMD->Date()->SeirekiINT();
}

void TFMQBAPDRFT::SetEnteredYmd(int Ymd)
{
    ipdDrftYMD->ShowYmd(Ymd);
}

Word TFMQBAPDRFT::Execute(int LK_KND_DRFT, bool& LK_ALL, int& LK_DRFT_YMD)
{
    // Only 2 selects the payable bills; any other kind is treated as 1, the receivable ones.
    iKndDrft = LK_KND_DRFT == 2 ? 2 : 1;
    bAll = LK_ALL;
    iDrftYMD = LK_DRFT_YMD;
    SetCaption(iKndDrft == 2 ? QStringLiteral("支払手形の表示条件") : QStringLiteral("受取手形の表示条件"));
    (bAll ? rdoAll : rdoOpen)->SetChecked(true);
    SetEnteredYmd(iDrftYMD);
    // Cleared before each run, since a 13 left from an earlier OK would make a cancelled dialog
    // look confirmed.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13) {
        LK_ALL = bAll;
        LK_DRFT_YMD = iDrftYMD;
    }
    return RetKey;
}

void TFMQBAPDRFT::OkClick()
{
    const int ymd = EnteredYmd();
    // Without a usable date the dialog stays open with the focus on the date, and the members keep
    // the conditions Execute was given.
    if (ymd <= 0) {
        ipdDrftYMD->SetFocus();
        return;
    }
    RetKey = 13;
    bAll = rdoAll->Checked();
    iDrftYMD = ymd;
    Close();
}

// Puts the focus on the choice in force, which Execute has already checked, rather than on the
// first button.
void TFMQBAPDRFT::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    (bAll ? rdoAll : rdoOpen)->setFocus();
}

// OldValue is 0 when the date was empty or not valid on entry, and then F1 puts back 0. The key
// goes on to the inherited handler in either case.
void TFMQBAPDRFT::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Leaving the date with F1 puts back the date it had on entry, before the
    // focus moves, so that a half-typed date does not hold it; F1 between
    // the date's own parts only steps back and keeps what was typed.
    if (Key == VK_F1 && Shift.Empty() && PrevFocusLeaves(ipdDrftYMD, QApplication::focusWidget()))
        SetEnteredYmd(OldValue);
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
