/*
 * Shows a small numbered menu and returns the outcome as a key code plus the chosen number.
 * Execute presets a cancel and runs the dialog; Choose records the result and closes it, and
 * Execute reads that result afterwards.
 */
#include "documents/QBMENUSLIPPRINT.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "shell/TLK_EXEINFO.h"

namespace {

// One function shared by all instances. While it is set, Execute calls it in place of ShowModal;
// setting an empty one restores the normal dialog.
TFMQBMENUSLIPPRINT::TShowModalFunc& MenuSlipPrintModalFunc()
{
    static TFMQBMENUSLIPPRINT::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBMENUSLIPPRINT::SetShowModalFunc(TShowModalFunc Func) { MenuSlipPrintModalFunc() = std::move(Func); }

TFMQBMENUSLIPPRINT::TFMQBMENUSLIPPRINT(TComponent* AOwner) : TFMQBNumberMenu(AOwner)
{
    SetName(QStringLiteral("FMQBMENUSLIPPRINT"));
    SetCaption(QStringLiteral("納品書／領収書の印刷"));
    SetClientSize(360, 250);
    btnDlv = MakeChoice("btnDlv", QStringLiteral(" 1 納品書印刷"), 20, 16, 320, 44);
    btnRct = MakeChoice("btnRct", QStringLiteral(" 2 領収書印刷"), 20, 68, 320, 44);
    MakeNumberRow(20, 128, 220, 270, 70);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(240, 196, 100, 36);
    btnCancel->OnClick = [this](TObject*) { Choose(0); };
}

TFMQBMENUSLIPPRINT::~TFMQBMENUSLIPPRINT() = default;

Word TFMQBMENUSLIPPRINT::Execute(int LK_DispMenu, int& LK_MenuNo)
{
    // Closing the window without Choose therefore counts as cancel.
    ReturnKey = 3;
    FMenuNo = 0;
    // 1 offers both choices, 2 only the first, 3 only the second, each subject to its own output
    // right.
    btnDlv->setEnabled((LK_DispMenu == 1 || LK_DispMenu == 2) && CanOutputMenu(QStringLiteral("Y3_1")));
    btnRct->setEnabled((LK_DispMenu == 1 || LK_DispMenu == 3) && CanOutputMenu(QStringLiteral("Y3_2")));
    edtMenu->setFocus();
    if (MenuSlipPrintModalFunc())
        MenuSlipPrintModalFunc()(this);
    else
        ShowModal();
    // On cancel the caller's LK_MenuNo keeps its old value.
    if (ReturnKey == 13)
        LK_MenuNo = FMenuNo;
    return ReturnKey;
}

void TFMQBMENUSLIPPRINT::Choose(int No)
{
    FMenuNo = No;
    ReturnKey = No != 0 ? 13 : 3;
    SetModalResult(No != 0 ? mrOk : mrCancel);
    Close();
}
