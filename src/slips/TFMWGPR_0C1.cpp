/*
 * Gives small modal windows a bar of eight function keys at the bottom edge and routes F1 to F8 to
 * its buttons. The button bar object creates and lays out the buttons, while the btnF1 to btnF8
 * members are shortcuts to the same objects. Captions set through SetFunctionButton go to the base
 * class and to the bar. FormResize keeps the panel at the bottom whenever the size changes.
 */
#include "slips/TFMWGPR_0C1.h"

#include "controls/ssButtons.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/TFMWGPR_011.h"

namespace {
constexpr int wgpr0C1KeysHeight = 29;
constexpr int wgpr0C1ButtonHeight = 25;
} // namespace

int TFMWGPR_0C1::KeysHeight() { return wgpr0C1KeysHeight; }

TFMWGPR_0C1::TFMWGPR_0C1(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０Ｃ１"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    // The system menu only: no minimise and maximise boxes.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetClientSize(801, 410);

    pnlFkey = new TPanel(this, this);
    pnlFkey->SetName(QStringLiteral("pnlFkey"));
    pnlFkey->SetBevelOuter(TPanelBevel::bvNone);
    // The bar keeps each button's design glyph and shows it only while the
    // button has a caption.
    FFuncBar = new TWGPR_ButtonBar(this, pnlFkey, QStringLiteral("btnF"), 8, true, false);
    // The array counts from 0 and the bar from 1, so entry 0, btnF1, takes Button(1).
    TssButton** fk[8] = {&btnF1, &btnF2, &btnF3, &btnF4, &btnF5, &btnF6, &btnF7, &btnF8};
    for (int i = 0; i < 8; ++i)
        *fk[i] = FFuncBar->Button(i + 1);
    FFuncBar->Clear(1, 8);

    FormResize(this);
}

TFMWGPR_0C1::~TFMWGPR_0C1()
{
    // The bar is deleted only after DoDestroy, so destroy handling that asks btnFkey still gets
    // its buttons.
    DoDestroy();
    delete FFuncBar;
}

TssButton* TFMWGPR_0C1::btnFkey(int No) const { return FFuncBar ? FFuncBar->Button(No) : nullptr; }

void TFMWGPR_0C1::BeginFunctionButtonUpdate()
{
    TFMWGPR_001::BeginFunctionButtonUpdate();
    // Painting stays off until EndFunctionButtonUpdate, so changing several captions does not
    // flicker. Each call needs its matching end, or the panel is no longer redrawn.
    pnlFkey->setUpdatesEnabled(false);
}

void TFMWGPR_0C1::EndFunctionButtonUpdate()
{
    TFMWGPR_001::EndFunctionButtonUpdate();
    pnlFkey->setUpdatesEnabled(true);
    pnlFkey->update();
}

void TFMWGPR_0C1::ClearFunctionButtons()
{
    // Going through the virtual SetFunctionButton clears the base class's entry and the bar's
    // button together.
    for (int i = 1; i <= 8; ++i)
        SetFunctionButton(i, 0);
}

void TFMWGPR_0C1::SetFunctionButton(int No, int MsgID)
{
    TFMWGPR_001::SetFunctionButton(No, MsgID);
    FFuncBar->Set(No, MsgID);
}

void TFMWGPR_0C1::SetFunctionText(int No, const QString& Caption)
{
    FFuncBar->SetText(No, Caption);
}

void TFMWGPR_0C1::FormShow(TObject* Sender)
{
    TFMWGPR_001::FormShow(Sender);
    pnlFkey->SetColor(static_cast<TColor>(15790320));
    FormResize(this);
}

void TFMWGPR_0C1::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base handler goes first. If it consumes the key by setting it to 0, the range test below
    // ends the method.
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    if (Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl))
        return;
    if (Key < VK_F1 || Key > VK_F8)
        return;
    // VK_F1 is 112, so F3 (114) gives button 3.
    TssButton* b = btnFkey(Key - VK_F1 + 1);
    if (!b || !b->OnClick)
        return;
    // A key whose button has a handler never reaches the focused control.
    Key = 0;
    if (b->isEnabled())
        b->Click();
}

void TFMWGPR_0C1::FormResize(TObject* /*Sender*/)
{
    if (!pnlFkey)
        return;
    // With a client height of 410 the panel starts at 381 and fills the last 29 pixels.
    pnlFkey->setGeometry(0, height() - wgpr0C1KeysHeight, width(), wgpr0C1KeysHeight);
    FFuncBar->Layout(width(), 2, wgpr0C1ButtonHeight);
}
