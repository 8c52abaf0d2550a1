/*
 * Builds a window with ten tool buttons at the top and, at the bottom, a guide line, a small
 * number field and ten function keys. Two TWGPR_ButtonBar objects hold the buttons; the btnTb and
 * btnF pointers are copies of what the bars return, so both ways reach the same button. The
 * setters and Clear methods inform TFMWGPR_001 and then the matching bar. FormKeyDown picks a
 * button from one of the bars by key and modifier, and FormResize places everything by hand.
 */
#include "shell/TFMWGPR_091.h"

#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <QEvent>
#include <QPixmap>

namespace {
constexpr int wgpr091BarPanelHeight = 27;
constexpr int wgpr091ButtonHeight = 25;
constexpr int wgpr091GuideHeight = 25;
constexpr int wgpr091MenunoWidth = 40;
} // namespace

TFMWGPR_091::TFMWGPR_091(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０９１"));
    SetClientSize(1008, 660);

    pnlTop = new TPanel(this, this);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(TPanelBevel::bvNone);
    FToolBar = new TWGPR_ButtonBar(this, pnlTop, QStringLiteral("btnTb"), 10, false, true);
    TssButton** tb[10] = {&btnTb1, &btnTb2, &btnTb3, &btnTb4, &btnTb5, &btnTb6, &btnTb7, &btnTb8, &btnTb9, &btnTb10};
    for (int i = 0; i < 10; ++i)
        *tb[i] = FToolBar->Button(i + 1);

    pnlBaseGuide = new TPanel(this, this);
    pnlBaseGuide->SetName(QStringLiteral("pnlBaseGuide"));
    pnlBaseGuide->SetBevelOuter(TPanelBevel::bvNone);
    pnlGuideMess = new TPanel(this, pnlBaseGuide);
    pnlGuideMess->SetName(QStringLiteral("pnlGuideMess"));
    pnlGuideMess->SetBevelOuter(TPanelBevel::bvLowered);
    imgGuideHeart = new TLabel(this, pnlGuideMess);
    imgGuideHeart->SetName(QStringLiteral("imgGuideHeart"));
    imgGuideHeart->setPixmap(TWGPR_HeartPicture());
    lblGuidemes = new TLabel(this, pnlGuideMess);
    lblGuidemes->SetName(QStringLiteral("lblGuidemes"));
    lblGuidemes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlMenuno = new TPanel(this, pnlBaseGuide);
    pnlMenuno->SetName(QStringLiteral("pnlMenuno"));
    pnlMenuno->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMenuno->SetColor(clWhite);
    // The edit has no frame of its own: the lowered white panel around it supplies the border, and
    // FormResize insets the edit by 2 pixels so that the border stays visible.
    edtNo = new TEdit(this, pnlMenuno);
    edtNo->SetName(QStringLiteral("edtNo"));
    edtNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtNo->setFrame(false);
    TWGPR_FollowNumberFocus(edtNo, pnlMenuno);

    pnlBottom = new TPanel(this, pnlBaseGuide);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    FFuncBar = new TWGPR_ButtonBar(this, pnlBottom, QStringLiteral("btnF"), 10, true, false);
    TssButton** fk[10] = {&btnF1, &btnF2, &btnF3, &btnF4, &btnF5, &btnF6, &btnF7, &btnF8, &btnF9, &btnF10};
    for (int i = 0; i < 10; ++i)
        *fk[i] = FFuncBar->Button(i + 1);

    // This has to stay the last step, since FormResize calls Layout on both bars and places the
    // guide controls.
    FormResize(this);
}

TFMWGPR_091::~TFMWGPR_091()
{
    // Both bars outlive DoDestroy, so FunctionButton and ControlButton can still use them while it
    // runs.
    DoDestroy();
    delete FFuncBar;
    delete FToolBar;
}

TssButton* TFMWGPR_091::FunctionButton(int No) const { return FFuncBar ? FFuncBar->Button(No) : nullptr; }
TssButton* TFMWGPR_091::ControlButton(int No) const { return FToolBar ? FToolBar->Button(No) : nullptr; }

// Holds back painting of the key bar while several captions change, so that they appear together.
// Each call needs its EndFunctionButtonUpdate, or the bar stays unpainted. Calls are not counted:
// with two nested pairs the first End already turns painting on again.
void TFMWGPR_091::BeginFunctionButtonUpdate()
{
    TFMWGPR_001::BeginFunctionButtonUpdate();
    pnlBottom->setUpdatesEnabled(false);
}

void TFMWGPR_091::EndFunctionButtonUpdate()
{
    TFMWGPR_001::EndFunctionButtonUpdate();
    pnlBottom->setUpdatesEnabled(true);
    pnlBottom->update();
}

void TFMWGPR_091::ClearFunctionButtons()
{
    TFMWGPR_001::ClearFunctionButtons();
    FFuncBar->Clear(1, 10);
}

void TFMWGPR_091::ClearControlButtons()
{
    TFMWGPR_001::ClearControlButtons();
    FToolBar->Clear(1, 10);
}

void TFMWGPR_091::SetFunctionButton(int No, int MsgID)
{
    TFMWGPR_001::SetFunctionButton(No, MsgID);
    FFuncBar->Set(No, MsgID);
}

void TFMWGPR_091::SetControlButton(int No, int MsgID)
{
    TFMWGPR_001::SetControlButton(No, MsgID);
    FToolBar->Set(No, MsgID);
}

void TFMWGPR_091::DspGuideMessage(int MsgID) { DspGuideMessage(LoadStr(MsgID)); }
void TFMWGPR_091::DspGuideMessage(const QString& Text) { lblGuidemes->SetCaption(Text); }
void TFMWGPR_091::ClearGuideMessage() { lblGuidemes->SetCaption(QString()); }
QString TFMWGPR_091::GuideMessage() const { return lblGuidemes->Caption(); }

void TFMWGPR_091::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    // Escape offers the function keys in the order 1 to 10 to TWGPR_PressStopButton and stops at
    // the first one it presses. If none is pressed, Key stays VK_ESCAPE.
    if (Key == VK_ESCAPE && Shift.Empty()) {
        for (int no = 1; no <= 10; ++no)
            if (TWGPR_PressStopButton(this, FunctionButton(no))) {
                Key = 0;
                return;
            }
        return;
    }
    // Combinations with Shift or Alt are left alone, even when Ctrl is held as well.
    if (Key < VK_F1 || Key > VK_F10 || Shift.Contains(ssShift) || Shift.Contains(ssAlt))
        return;
    // The consecutive key codes give the button number: VK_F1 becomes 1 and VK_F10 becomes 10. F4
    // thus presses btnF4 and Ctrl+F4 presses btnTb4.
    const int no = Key - VK_F1 + 1;
    if (TWGPR_PressButton(this, Shift.Contains(ssCtrl) ? ControlButton(no) : FunctionButton(no)))
        Key = 0;
}

void TFMWGPR_091::FormResize(TObject* /*Sender*/)
{
    if (!pnlBottom)
        return;
    const int w = width();
    pnlTop->setGeometry(0, 0, w, wgpr091BarPanelHeight);
    FToolBar->Layout(w, 1, wgpr091ButtonHeight);
    // Guide line, gap and key bar add up to 25 + 2 + 27 = 54 pixels. At a height of 660 the base
    // panel starts at 606; its children are placed relative to it, so the key bar at 27 lies at
    // 633 in the window.
    const int baseH = wgpr091GuideHeight + 2 + wgpr091BarPanelHeight;
    pnlBaseGuide->setGeometry(0, height() - baseH, w, baseH);
    pnlGuideMess->setGeometry(0, 0, w - wgpr091MenunoWidth, wgpr091GuideHeight);
    imgGuideHeart->setGeometry(4, (wgpr091GuideHeight - 16) / 2, 16, 16);
    // Uses the panel width set two lines earlier, so that call must come first. At a window width
    // of 1008 the panel is 968 wide and the text 942.
    lblGuidemes->setGeometry(24, 0, std::max(0, pnlGuideMess->width() - 26), wgpr091GuideHeight);
    pnlMenuno->setGeometry(w - wgpr091MenunoWidth, 0, wgpr091MenunoWidth, wgpr091GuideHeight);
    edtNo->setGeometry(2, 2, wgpr091MenunoWidth - 4, wgpr091GuideHeight - 4);
    pnlBottom->setGeometry(0, wgpr091GuideHeight + 2, w, wgpr091BarPanelHeight);
    FFuncBar->Layout(w, 1, wgpr091ButtonHeight);
}

