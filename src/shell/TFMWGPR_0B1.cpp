#include "shell/TFMWGPR_0B1.h"

#include "controls/ssButtons.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TFMWGPR_011.h"

namespace {
constexpr int wgpr0B1KeysHeight = 29;
constexpr int wgpr0B1ButtonHeight = 25;
} // namespace

TFMWGPR_0B1::TFMWGPR_0B1(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０Ｂ１"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    // The system menu only: no minimise and maximise boxes.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetClientSize(601, 300);

    pnlFkey = new TPanel(this, this);
    pnlFkey->SetName(QStringLiteral("pnlFkey"));
    pnlFkey->SetBevelOuter(TPanelBevel::bvNone);
    FFuncBar = new TWGPR_ButtonBar(this, pnlFkey, QStringLiteral("btnF"), 6, true, false);
    TssButton** fk[6] = {&btnF1, &btnF2, &btnF3, &btnF4, &btnF5, &btnF6};
    for (int i = 0; i < 6; ++i)
        *fk[i] = FFuncBar->Button(i + 1);

    FormResize(this);
}

TFMWGPR_0B1::~TFMWGPR_0B1()
{
    DoDestroy();
    delete FFuncBar;
}

TssButton* TFMWGPR_0B1::FunctionButton(int No) const { return FFuncBar ? FFuncBar->Button(No) : nullptr; }

void TFMWGPR_0B1::BeginFunctionButtonUpdate()
{
    TFMWGPR_001::BeginFunctionButtonUpdate();
    pnlFkey->setUpdatesEnabled(false);
}

void TFMWGPR_0B1::EndFunctionButtonUpdate()
{
    TFMWGPR_001::EndFunctionButtonUpdate();
    pnlFkey->setUpdatesEnabled(true);
    pnlFkey->update();
}

void TFMWGPR_0B1::ClearFunctionButtons()
{
    TFMWGPR_001::ClearFunctionButtons();
    FFuncBar->Clear(1, 6);
}

void TFMWGPR_0B1::SetFunctionButton(int No, int MsgID)
{
    TFMWGPR_001::SetFunctionButton(No, MsgID);
    FFuncBar->Set(No, MsgID);
}

void TFMWGPR_0B1::FormShow(TObject* Sender)
{
    TFMWGPR_001::FormShow(Sender);
    pnlFkey->SetColor(static_cast<TColor>(15790320));
}

void TFMWGPR_0B1::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    if (Key < VK_F1 || Key > VK_F6 || Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl))
        return;
    TssButton* b = FunctionButton(Key - VK_F1 + 1);
    if (!b || !b->OnClick)
        return;
    Key = 0;
    TWGPR_PressButton(this, b);
}

void TFMWGPR_0B1::FormResize(TObject* /*Sender*/)
{
    if (!pnlFkey)
        return;
    pnlFkey->setGeometry(0, height() - wgpr0B1KeysHeight, width(), wgpr0B1KeysHeight);
    FFuncBar->Layout(width(), 2, wgpr0B1ButtonHeight);
}

