/*
 * Builds a window from a menu bar, a seven-button tool bar, a guide line and the single key F10,
 * and routes key presses to the buttons. The constructor creates the controls and then calls
 * FormResize, which computes their places from the current window size without a Qt layout.
 * FormKeyDown and the button setters call TFMWGPR_001 first and then act on the controls of this
 * form.
 */
#include "shell/TFMWGPR_081.h"

#include "controls/ssButtons.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_0A1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace {
constexpr int wgpr081BarHeight = 27;
constexpr int wgpr081GuideHeight = 25;
} // namespace

TFMWGPR_081::TFMWGPR_081(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０８１"));
    SetClientSize(1016, 560);

    mnuTop = new QMenuBar(this);
    mnuTop->setObjectName(QStringLiteral("mnuTop"));
    // Keeps the menu bar inside the window on platforms that would move it to a global menu;
    // FormResize reserves its height at the top.
    mnuTop->setNativeMenuBar(false);
    mnuitmFile = mnuTop->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuitmExit = mnuitmFile->addAction(QStringLiteral("終了(&X)"));
    connect(mnuitmExit, &QAction::triggered, this, [this] { Close(); });
    mnuitmCompany = mnuTop->addMenu(QStringLiteral("会社の登録・削除(&T)"));
    mnuitmRegist = mnuitmCompany->addAction(QStringLiteral("会社の登録(&N)"));
    mnuitmDelete = mnuitmCompany->addAction(QStringLiteral("会社の削除(&D)"));
    mnuitmHELP = mnuTop->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuitmVersion = mnuitmHELP->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    connect(mnuitmVersion, &QAction::triggered, this, [this] { TFMWGPR_0A1::ShowVersionWindow(this); });

    pnlTop = new TPanel(this, this);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(TPanelBevel::bvNone);
    // Seven buttons in the places of a ten-button bar.
    FToolBar = new TWGPR_ButtonBar(this, pnlTop, QStringLiteral("btnTb"), 7, false, true);
    TssButton** tb[7] = {&btnTb1, &btnTb2, &btnTb3, &btnTb4, &btnTb5, &btnTb6, &btnTb7};
    for (int i = 0; i < 7; ++i)
        *tb[i] = FToolBar->Button(i + 1);

    pnlGuideMess = new TPanel(this, this);
    pnlGuideMess->SetName(QStringLiteral("pnlGuideMess"));
    pnlGuideMess->SetBevelOuter(TPanelBevel::bvLowered);
    imgGuideHeart = new TLabel(this, pnlGuideMess);
    imgGuideHeart->SetName(QStringLiteral("imgGuideHeart"));
    imgGuideHeart->setPixmap(QPixmap::fromImage(TWGPR_HeartImage()));
    lblGuidemes = new TLabel(this, pnlGuideMess);
    lblGuidemes->SetName(QStringLiteral("lblGuidemes"));
    lblGuidemes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    // The one function key: F10 "終了" at the right end.
    btnF10 = TWGPR_CreateBarButton(this, pnlBottom, QStringLiteral("btnF10"), TWGPR_KeyName(10, false));
    // F10 works from the start, without a call to SetFunctionButton. The caption is padded to the
    // same 8 bytes as those set later.
    btnF10->SetCaption(PadText(QStringLiteral("終了"), 8, true));
    btnF10->SetEnabled(true);
    btnF10->OnClick = [this](TObject*) { Close(); };

    FormResize(this);
}

TFMWGPR_081::~TFMWGPR_081()
{
    // The bar object is deleted only after DoDestroy, so ControlButton can still reach it while
    // that runs.
    DoDestroy();
    delete FToolBar;
}

TssButton* TFMWGPR_081::ControlButton(int No) const { return FToolBar ? FToolBar->Button(No) : nullptr; }

void TFMWGPR_081::SetControlButton(int No, int MsgID)
{
    TFMWGPR_001::SetControlButton(No, MsgID);
    FToolBar->Set(No, MsgID);
}

void TFMWGPR_081::ClearControlButtons()
{
    TFMWGPR_001::ClearControlButtons();
    FToolBar->Clear(1, 7);
}

void TFMWGPR_081::SetFunctionButton(int No, int MsgID)
{
    TFMWGPR_001::SetFunctionButton(No, MsgID);
    // The base is told about each number, but only 10 has a button here. An id of 0, as
    // ClearFunctionButtons passes it, disables F10.
    if (No != 10)
        return;
    btnF10->SetCaption(TWGPR_FunctionCaption(MsgID));
    btnF10->SetEnabled(MsgID >= 1);
}

void TFMWGPR_081::ClearFunctionButtons()
{
    TFMWGPR_001::ClearFunctionButtons();
    SetFunctionButton(10, 0);
}

void TFMWGPR_081::DspGuideMessage(int MsgID) { DspGuideMessage(LoadStr(MsgID)); }
void TFMWGPR_081::DspGuideMessage(const QString& Text) { lblGuidemes->SetCaption(Text); }

void TFMWGPR_081::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    if (Key < VK_F1 || Key > VK_F10 || Shift.Contains(ssShift) || Shift.Contains(ssAlt))
        return;
    const int no = Key - VK_F1 + 1;
    // The code relies on the VK_F1..VK_F10 codes being consecutive: VK_F3 gives 3, so Ctrl+F3
    // picks btnTb3. Plain F3 gives null, as does Ctrl+F8, which has no tool button.
    TButton* b = Shift.Contains(ssCtrl) ? ControlButton(no) : (no == 10 ? btnF10 : nullptr);
    // Key is cleared only when a button took the press; otherwise it keeps its value for further
    // handling.
    if (TWGPR_PressButton(this, b))
        Key = 0;
}

void TFMWGPR_081::FormResize(TObject* /*Sender*/)
{
    // pnlBottom is the last panel the constructor makes, so a resize arriving before that is
    // skipped; the constructor's closing call does the layout.
    if (!pnlBottom)
        return;
    const int w = width();
    const int menuH = mnuTop->sizeHint().height();
    mnuTop->setGeometry(0, 0, w, menuH);
    pnlTop->setGeometry(0, menuH, w, wgpr081BarHeight);
    // The places of buttons 1..7 of a ten-button bar.
    std::vector<TssButton*> ten(FToolBar->Buttons());
    // Three empty slots follow the seven buttons, so the row is divided by ten and the buttons
    // keep the width they have in a full bar.
    ten.resize(10, nullptr);
    TWGPR_LayoutButtonRow(ten, w, 1, 25);
    pnlBottom->setGeometry(0, height() - wgpr081BarHeight, w, wgpr081BarHeight);
    // Nine empty slots put btnF10 in the tenth place.
    std::vector<TssButton*> keys(9, nullptr);
    keys.push_back(btnF10);
    TWGPR_LayoutButtonRow(keys, w, 1, 25);
    // Counted from the bottom edge: at a height of 560 the key bar starts at 533 and the guide
    // line covers 506 to 531, which leaves a gap of 2 pixels.
    pnlGuideMess->setGeometry(0, height() - wgpr081BarHeight - wgpr081GuideHeight - 2, w, wgpr081GuideHeight);
    imgGuideHeart->setGeometry(4, (wgpr081GuideHeight - 16) / 2, 16, 16);
    // The text starts right of the heart and ends 2 pixels before the edge; max keeps the width
    // from going negative in a very narrow window.
    lblGuidemes->setGeometry(24, 0, std::max(0, w - 26), wgpr081GuideHeight);
}

