#include "shell/TFMWGPR_121.h"

#include "controls/ssButtons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

namespace {
constexpr int wgpr121ToolHeight = 27;
constexpr int wgpr121MenunoWidth = 40;
} // namespace

TFMWGPR_121::TFMWGPR_121(TComponent* AOwner) : TFMWGPR_021(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム１２１"));
    pnlTop = new TPanel(this, this);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(TPanelBevel::bvNone);
    FToolBar = new TWGPR_ButtonBar(this, pnlTop, QStringLiteral("btnTb"), 4, false, true);
    btnTb1 = FToolBar->Button(1);
    btnTb2 = FToolBar->Button(2);
    btnTb3 = FToolBar->Button(3);
    btnTb4 = FToolBar->Button(4);
    pnlTop->hide();

    pnlMenuno = new TPanel(this, this);
    pnlMenuno->SetName(QStringLiteral("pnlMenuno"));
    pnlMenuno->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMenuno->SetColor(clWhite);
    edtNo = new TEdit(this, pnlMenuno);
    edtNo->SetName(QStringLiteral("edtNo"));
    edtNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtNo->setFrame(false);

    FormResize(this);
}

TFMWGPR_121::~TFMWGPR_121()
{
    DoDestroy();
    delete FToolBar;
}

TssButton* TFMWGPR_121::ControlButton(int No) const { return FToolBar ? FToolBar->Button(No) : nullptr; }

void TFMWGPR_121::ClearControlButtons()
{
    TFMWGPR_021::ClearControlButtons();
    FToolBar->Clear(1, 4);
}

void TFMWGPR_121::SetControlButton(int No, int MsgID)
{
    TFMWGPR_021::SetControlButton(No, MsgID);
    FToolBar->Set(No, MsgID);
}

void TFMWGPR_121::SetToolbarVisible(bool Value)
{
    pnlTop->setVisible(Value);
    FormResize(this);
}

bool TFMWGPR_121::ToolbarVisible() const
{
    return !pnlTop->isHidden();
}

void TFMWGPR_121::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_021::FormKeyDown(Sender, Key, Shift);
    if (Key < VK_F1 || Key > VK_F4 || !Shift.Contains(ssCtrl) || Shift.Contains(ssShift) || Shift.Contains(ssAlt))
        return;
    // A hidden tool bar hides its buttons with it: nothing is pressed.
    if (TWGPR_PressButton(this, ControlButton(Key - VK_F1 + 1)))
        Key = 0;
}

void TFMWGPR_121::FormResize(TObject* Sender)
{
    TFMWGPR_021::FormResize(Sender);
    if (!pnlMenuno)
        return;
    const int w = width();
    pnlTop->setGeometry(0, 0, w, wgpr121ToolHeight);
    // Four buttons of a ten-button bar's width: they stay the size of the
    // bars of the full screens.
    const int bw = std::max(40, (w - 20) / 4 - 2);
    int x = 1;
    for (TssButton* b : FToolBar->Buttons()) {
        b->setGeometry(x, 1, bw, 25);
        x += bw + 2;
    }
    // The number panel sits at the right end of the guide line.
    const QRect guide = pnlGuideMess->geometry();
    pnlGuideMess->setGeometry(guide.x(), guide.y(), std::max(0, w - wgpr121MenunoWidth), guide.height());
    lblGuidemes->setGeometry(24, 0, std::max(0, pnlGuideMess->width() - 26), guide.height());
    pnlMenuno->setGeometry(w - wgpr121MenunoWidth, guide.y(), wgpr121MenunoWidth, guide.height());
    edtNo->setGeometry(2, 2, wgpr121MenunoWidth - 4, guide.height() - 4);
}
