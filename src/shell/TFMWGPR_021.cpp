/*
 * Builds a small form base whose bottom edge carries a guide line above two rows of four function
 * keys. The constructor creates the panels and one TWGPR_ButtonBar, and FormResize places them
 * from the bottom up. Captions go through that bar, and FormKeyDown turns F1 to F8 and Esc into
 * presses of its buttons.
 */
#include "shell/TFMWGPR_021.h"

#include "controls/ssButtons.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <QPixmap>

namespace {
constexpr int wgpr021ButtonHeight = 25;
constexpr int wgpr021GuideHeight = 25;
// Two rows of 25 plus 5 pixels of gaps make 55: the rows start at 1 and 28, and the second ends at
// 53.
constexpr int wgpr021KeysHeight = 2 * wgpr021ButtonHeight + 5;
} // namespace

TFMWGPR_021::TFMWGPR_021(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０２１"));
    SetClientSize(417, 360);

    pnlGuideMess = new TPanel(this, this);
    pnlGuideMess->SetName(QStringLiteral("pnlGuideMess"));
    pnlGuideMess->SetBevelOuter(TPanelBevel::bvLowered);
    imgGuideHeart = new TLabel(this, pnlGuideMess);
    imgGuideHeart->SetName(QStringLiteral("imgGuideHeart"));
    imgGuideHeart->setPixmap(QPixmap::fromImage(TWGPR_HeartImage()));
    lblGuidemes = new TLabel(this, pnlGuideMess);
    lblGuidemes->SetName(QStringLiteral("lblGuidemes"));
    lblGuidemes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    pnlFkey = new TPanel(this, this);
    pnlFkey->SetName(QStringLiteral("pnlFkey"));
    pnlFkey->SetBevelOuter(TPanelBevel::bvNone);
    // The flags true and false mean captions padded to 8 bytes and plain F keys without Ctrl.
    FFuncBar = new TWGPR_ButtonBar(this, pnlFkey, QStringLiteral("btnF"), 8, true, false);
    TssButton** fk[8] = {&btnF1, &btnF2, &btnF3, &btnF4, &btnF5, &btnF6, &btnF7, &btnF8};
    for (int i = 0; i < 8; ++i)
        *fk[i] = FFuncBar->Button(i + 1);

    FormResize(this);
}

TFMWGPR_021::~TFMWGPR_021()
{
    DoDestroy();
    // Frees only the row object; the buttons themselves were created with the form as owner.
    delete FFuncBar;
}

int TFMWGPR_021::BottomHeight()
{
    // 25 + 2 + 55 = 82 pixels, which a form 360 high loses from y = 278 down.
    return wgpr021GuideHeight + 2 + wgpr021KeysHeight;
}

TssButton* TFMWGPR_021::FunctionButton(int No) const { return FFuncBar ? FFuncBar->Button(No) : nullptr; }

void TFMWGPR_021::BeginFunctionButtonUpdate()
{
    TFMWGPR_001::BeginFunctionButtonUpdate();
    // Painting stays off until EndFunctionButtonUpdate, so each Begin needs its End or the keys
    // stop repainting.
    pnlFkey->setUpdatesEnabled(false);
}

void TFMWGPR_021::EndFunctionButtonUpdate()
{
    TFMWGPR_001::EndFunctionButtonUpdate();
    pnlFkey->setUpdatesEnabled(true);
    pnlFkey->update();
}

void TFMWGPR_021::ClearFunctionButtons()
{
    TFMWGPR_001::ClearFunctionButtons();
    FFuncBar->Clear(1, 8);
}

void TFMWGPR_021::SetFunctionButton(int No, int MsgID)
{
    TFMWGPR_001::SetFunctionButton(No, MsgID);
    FFuncBar->Set(No, MsgID);
}

void TFMWGPR_021::DspGuideMessage(int MsgID) { DspGuideMessage(LoadStr(MsgID)); }
void TFMWGPR_021::DspGuideMessage(const QString& Text) { lblGuidemes->SetCaption(Text); }
void TFMWGPR_021::ClearGuideMessage() { lblGuidemes->SetCaption(QString()); }
QString TFMWGPR_021::GuideMessage() const { return lblGuidemes->Caption(); }

void TFMWGPR_021::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    // The inherited handler ran first; a key it set to 0 matches neither test below. Esc stays
    // unconsumed when no button takes it.
    if (Key == VK_ESCAPE && Shift.Empty()) {
        for (int no = 1; no <= 8; ++no)
            if (TWGPR_PressStopButton(this, FunctionButton(no))) {
                Key = 0;
                return;
            }
        return;
    }
    if (Key < VK_F1 || Key > VK_F8 || Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl))
        return;
    // F3 gives 114 - 112 + 1 = button 3. A hidden or disabled button leaves Key as it was.
    if (TWGPR_PressButton(this, FunctionButton(Key - VK_F1 + 1)))
        Key = 0;
}

void TFMWGPR_021::FormResize(TObject* /*Sender*/)
{
    // A resize that comes before the key panel is built has nothing to place.
    if (!pnlFkey)
        return;
    const int w = width();
    pnlFkey->setGeometry(0, height() - wgpr021KeysHeight, w, wgpr021KeysHeight);
    const auto& keys = FFuncBar->Buttons();
    // Each row is divided separately: at width 417, 409 pixels are shared, giving widths 103, 102,
    // 102 and 102.
    TWGPR_LayoutButtonRow({keys.begin(), keys.begin() + 4}, w, 1, wgpr021ButtonHeight);
    TWGPR_LayoutButtonRow({keys.begin() + 4, keys.end()}, w, wgpr021ButtonHeight + 3, wgpr021ButtonHeight);
    pnlGuideMess->setGeometry(0, height() - BottomHeight(), w, wgpr021GuideHeight);
    imgGuideHeart->setGeometry(4, (wgpr021GuideHeight - 16) / 2, 16, 16);
    lblGuidemes->setGeometry(24, 0, std::max(0, pnlGuideMess->width() - 26), wgpr021GuideHeight);
}

