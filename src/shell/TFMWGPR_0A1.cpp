#include "shell/TFMWGPR_0A1.h"

#include "controls/ssButtons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_041.h"
#include "shell/TLK_EXEINFO.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

std::function<void(TForm*)>& wgpr0A1VersionFunc()
{
    static std::function<void(TForm*)> f;
    return f;
}

constexpr int wgpr0A1ToolHeight = 27;
constexpr int wgpr0A1TitleHeight = 22;

} // namespace

TFMWGPR_0A1::TFMWGPR_0A1(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０Ａ１"));
    SetClientSize(1016, 693);

    mnuTop = new QMenuBar(this);
    mnuTop->setObjectName(QStringLiteral("mnuTop"));
    mnuTop->setNativeMenuBar(false);
    mnuitmFile = mnuTop->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuitmClose = mnuitmFile->addAction(QStringLiteral("閉じる(&C)"));
    connect(mnuitmClose, &QAction::triggered, this, [this] { Close(); });
    mnuitmExport = mnuitmFile->addAction(QStringLiteral("ﾃﾞｰﾀをﾌｧｲﾙへ(&A)..."));
    mnuitmExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuitmPreview = mnuitmFile->addAction(QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&L)"));
    mnuitmPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuitmPrint = mnuitmFile->addAction(QStringLiteral("印刷(&P)"));
    mnuitmPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction* a : {mnuitmExport, mnuitmPreview, mnuitmPrint})
        a->setVisible(false);
    mnuitmEdit = mnuTop->addMenu(QStringLiteral("編集(&E)"));
    mnuitmView = mnuTop->addMenu(QStringLiteral("表示(&V)"));
    mnuitmRefresh = mnuitmView->addAction(QStringLiteral("最新の情報に更新(&R)"));
    connect(mnuitmRefresh, &QAction::triggered, this, [this] { mnuitmRefreshClick(this); });
    mnuitmTool = mnuTop->addMenu(QStringLiteral("ﾂｰﾙ(&T)"));
    mnuitmHELP = mnuTop->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuitmManual = mnuitmHELP->addAction(QStringLiteral("虎の巻(&H)"));
    connect(mnuitmManual, &QAction::triggered, this, [this] { btnTb10Click(this); });
    mnuitmVersion = mnuitmHELP->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    connect(mnuitmVersion, &QAction::triggered, this, [this] { ShowVersionWindow(this); });

    pnlTop = new TPanel(this, this);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(TPanelBevel::bvNone);
    FToolBar = new TWGPR_ButtonBar(this, pnlTop, QStringLiteral("btnTb"), 10, false, true);
    TssButton** tb[10] = {&btnTb1, &btnTb2, &btnTb3, &btnTb4, &btnTb5, &btnTb6, &btnTb7, &btnTb8, &btnTb9, &btnTb10};
    for (int i = 0; i < 10; ++i)
        *tb[i] = FToolBar->Button(i + 1);
    FToolBar->SetText(10, QStringLiteral("虎の巻"));
    btnTb10->OnClick = [this](TObject* Sender) { btnTb10Click(Sender); };

    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBevelOuter(TPanelBevel::bvNone);
    lblAoinf = new TLabel(this, pnlTitle);
    lblAoinf->SetName(QStringLiteral("lblAoinf"));
    lblTodayInfo = new TLabel(this, pnlTitle);
    lblTodayInfo->SetName(QStringLiteral("lblTodayInfo"));
    lblTodayInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    scxClient = new TScrollBox(this, this);
    scxClient->SetName(QStringLiteral("scxClient"));

    FormResize(this);
}

TFMWGPR_0A1::~TFMWGPR_0A1()
{
    DoDestroy();
    delete FToolBar;
}

TssButton* TFMWGPR_0A1::ControlButton(int No) const { return FToolBar ? FToolBar->Button(No) : nullptr; }

void TFMWGPR_0A1::SetControlButton(int No, int MsgID)
{
    TFMWGPR_001::SetControlButton(No, MsgID);
    FToolBar->Set(No, MsgID);
}

void TFMWGPR_0A1::ClearControlButtons()
{
    TFMWGPR_001::ClearControlButtons();
    FToolBar->Clear(1, 9);
}

void TFMWGPR_0A1::BeginControlButtonUpdate()
{
    pnlTop->setUpdatesEnabled(false);
}

void TFMWGPR_0A1::EndControlButtonUpdate()
{
    pnlTop->setUpdatesEnabled(true);
    pnlTop->update();
}

void TFMWGPR_0A1::FormCreate(TObject* Sender)
{
    TFMWGPR_001::FormCreate(Sender);
    // The month buttons of a descendant, found by name.
    FBtnF11 = dynamic_cast<QObject*>(FindComponent(QStringLiteral("btnF11")));
    FBtnF12 = dynamic_cast<QObject*>(FindComponent(QStringLiteral("btnF12")));
    if (auto* b = dynamic_cast<TWinControl*>(FindComponent(QStringLiteral("btnF11"))))
        b->SetHint(QStringLiteral("F11 前月"));
    if (auto* b = dynamic_cast<TWinControl*>(FindComponent(QStringLiteral("btnF12"))))
        b->SetHint(QStringLiteral("F12 次月"));
}

void TFMWGPR_0A1::FormShow(TObject* Sender)
{
    TFMWGPR_001::FormShow(Sender);
    lblAoinf->SetCaption(QStringLiteral(" ") + TLK_EXEINFO.TradeName());
    lblTodayInfo->SetCaption(TWGPR_TodayText());
}

void TFMWGPR_0A1::FormActivate(TObject* Sender)
{
    TFMWGPR_001::FormActivate(Sender);
    if ((windowFlags() & Qt::WindowMaximizeButtonHint) && !isMaximized() &&
        ReadSystemIni(QStringLiteral("Control"), QStringLiteral("WindowState")) == QLatin1String("wsMaximized"))
        showMaximized();
}

void TFMWGPR_0A1::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    const Word typed = Key;
    // The base swallows a plain F10 (there is no btnF10 here); Ctrl+F10 is
    // the manual's tool button.
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || Shift.Contains(ssShift) || Shift.Contains(ssAlt)) {
        if (typed == VK_F10)
            Key = 0;
        return;
    }
    if (Key >= VK_F1 && Key <= VK_F10 && Shift.Contains(ssCtrl)) {
        if (TWGPR_PressButton(this, ControlButton(Key - VK_F1 + 1)))
            Key = 0;
    } else if ((Key == VK_F11 || Key == VK_F12) && !Shift.Contains(ssCtrl)) {
        auto* b = dynamic_cast<TButton*>(Key == VK_F11 ? FBtnF11.data() : FBtnF12.data());
        if (TWGPR_PressButton(this, b))
            Key = 0;
    }
    if (typed == VK_F10)
        Key = 0;
}

void TFMWGPR_0A1::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The controller keeps where its window was, modal or not.
    if (auto* controller = dynamic_cast<TFMWGPR_041*>(Owner()))
        controller->FScreenBounds = TRect{x(), y(), x() + width(), y() + height()};
    TFMWGPR_001::FormClose(Sender, Action);
}

void TFMWGPR_0A1::FormResize(TObject* /*Sender*/)
{
    if (!scxClient)
        return;
    const int w = width();
    const int menuH = mnuTop->sizeHint().height();
    mnuTop->setGeometry(0, 0, w, menuH);
    pnlTop->setGeometry(0, menuH, w, wgpr0A1ToolHeight);
    FToolBar->Layout(w, 1, 25);
    const int titleTop = menuH + wgpr0A1ToolHeight;
    pnlTitle->setGeometry(0, titleTop, w, wgpr0A1TitleHeight);
    lblAoinf->setGeometry(0, 0, w / 2, wgpr0A1TitleHeight);
    lblTodayInfo->setGeometry(w / 2, 0, w - w / 2 - 4, wgpr0A1TitleHeight);
    const int clientTop = titleTop + wgpr0A1TitleHeight;
    scxClient->setGeometry(0, clientTop, w, std::max(0, height() - clientTop));
}

void TFMWGPR_0A1::mnuitmRefreshClick(TObject* /*Sender*/) {}

void TFMWGPR_0A1::btnTb10Click(TObject* /*Sender*/)
{
    TFMWGPR_011::OpenManual(FHelpString);
}

void TFMWGPR_0A1::ShowVersionWindow(TForm* Owner)
{
    if (const auto& f = wgpr0A1VersionFunc())
        f(Owner);
}

std::function<void(TForm* Owner)> TFMWGPR_0A1::SetVersionWindowFunc(std::function<void(TForm* Owner)> Func)
{
    std::function<void(TForm*)> old = std::move(wgpr0A1VersionFunc());
    wgpr0A1VersionFunc() = std::move(Func);
    return old;
}
