/*
 * Builds and runs the frame around a main window's content: menu bar, tool buttons, title area,
 * guide line with its number field, and function buttons. The constructor creates the widgets and
 * FormResize places them by hand, so a new widget needs a position there too. FormKeyDown turns
 * function keys into clicks on the two bars, and ChangeButtons locks both bars through a nesting
 * count. The window helpers find, raise or close the program's other screens, and F10 passes
 * through them before its own handler runs. TFMQBMENUBASE derives from this class and fills the
 * space left in the middle.
 */
#include "app/TFMWGPR_171.h"

#include "app/TFM_CommonMenu.h"
#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {
// These heights add up in FormResize and must change together. The guide panel's 52 is a line of
// 1, the guide row of 25, another line of 1 and the key bar of 25. The top panel's 52 is 27 for
// the tool bar (25 + 2), 21 left for the title area, and two lines of 2.
constexpr int wgpr171TopHeight = 52;     // pnlMenuTop
constexpr int wgpr171ToolHeight = 25;    // pnlTop
constexpr int wgpr171GuideHeight = 52;   // pnlBaseGuide
constexpr int wgpr171GuideLine = 25;     // the guide line inside it
constexpr int wgpr171MenunoWidth = 30;   // pnlMenuno
constexpr int wgpr171BarHeight = 25;     // the keys
// The smallest size the company name shrinks to (the loop needs a floor:
// with no room left it would never end).
constexpr int wgpr171MinTradeFont = 6;
} // namespace

// The size is set before any widget exists, so FormResize has to tolerate being called without
// them. CreateFrame lays the window out once at its end, when the menu bar whose height it needs
// is already there.
TFMWGPR_171::TFMWGPR_171(TComponent* AOwner) : TFMWGPR_071(AOwner)
{
    SetClientSize(1016, 693);
    CreateMenuBar();
    CreateFrame();
}

// The two bar objects belong to this window and are deleted by hand. DoDestroy goes first so that
// anything it runs still finds them.
TFMWGPR_171::~TFMWGPR_171()
{
    DoDestroy();
    delete FFuncBar;
    delete FToolBar;
}

// The tag lives in a dynamic property of the action. A null action and one that was never tagged
// both read as 0, so 0 cannot be told apart from "not set".
int TFMWGPR_171::MenuItemTag(const QAction* Item)
{
    return Item ? Item->property("Tag").toInt() : 0;
}

void TFMWGPR_171::SetMenuItemTag(QAction* Item, int Tag)
{
    if (Item)
        Item->setProperty("Tag", Tag);
}

QAction* TFMWGPR_171::AddMenuItem(QMenu* Menu, const QString& Name, const QString& Caption)
{
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(Name);
    SetMenuItemTag(a, 1);
    return a;
}

void TFMWGPR_171::CreateMenuBar()
{
    mnuTop = new QMenuBar(this);
    mnuTop->setObjectName(QStringLiteral("mnuTop"));
    // The bar stays inside the window on every platform, because FormResize positions it itself
    // and starts the top panel below its height.
    mnuTop->setNativeMenuBar(false);
    mnuitmFile = mnuTop->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuitmFile->setObjectName(QStringLiteral("mnuitmFile"));
    PRSET = AddMenuItem(mnuitmFile, QStringLiteral("PRSET"), QStringLiteral("ﾌﾟﾘﾝﾀの設定(&U)"));
    N_FileBar = mnuitmFile->addSeparator();
    SysExit = AddMenuItem(mnuitmFile, QStringLiteral("SysExit"), QStringLiteral("終了(&X)"));
    const QString business[5] = {QStringLiteral("売上(&S)"), QStringLiteral("仕入(&B)"), QStringLiteral("入金(&R)"),
                                 QStringLiteral("支払(&P)"), QStringLiteral("台帳(&M)")};
    // Addresses of the member pointers, so that the loop fills mni1 to mni5 themselves. The order
    // must match the captions in business. The menus start out hidden.
    QMenu** menus[5] = {&mni1, &mni2, &mni3, &mni4, &mni5};
    for (int i = 0; i < 5; ++i) {
        *menus[i] = mnuTop->addMenu(business[i]);
        (*menus[i])->setObjectName(QStringLiteral("mni%1").arg(i + 1));
        SetMenuItemTag((*menus[i])->menuAction(), 1);
        (*menus[i])->menuAction()->setVisible(false);
    }
    mnuTool = mnuTop->addMenu(QStringLiteral("ﾂｰﾙ(&T)"));
    mnuTool->setObjectName(QStringLiteral("mnuTool"));
    SetMenuItemTag(mnuTool->menuAction(), 1);
    WinSize = AddMenuItem(mnuTool, QStringLiteral("WinSize"), QStringLiteral("文字サイズとウィンドウサイズの変更(&W)"));
    mniWindow = mnuTop->addMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    mniWindow->setObjectName(QStringLiteral("mniWindow"));
    SetMenuItemTag(mniWindow->menuAction(), 1);
    Help1 = mnuTop->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    Help1->setObjectName(QStringLiteral("Help1"));
    SetMenuItemTag(Help1->menuAction(), 1);
    TOPIC = AddMenuItem(Help1, QStringLiteral("TOPIC"), QStringLiteral("虎の巻(&H)"));
    SysAbout = AddMenuItem(Help1, QStringLiteral("SysAbout"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    connect(TOPIC, &QAction::triggered, this, [this] { TOPICClick(this); });
}

void TFMWGPR_171::CreateFrame()
{
    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));

    pnlMenuTop = new TPanel(this, this);
    pnlMenuTop->SetName(QStringLiteral("pnlMenuTop"));
    pnlMenuTop->SetBevelOuter(TPanelBevel::bvNone);
    pnlTop = new TPanel(this, pnlMenuTop);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(TPanelBevel::bvNone);
    FToolBar = new TWGPR_ButtonBar(this, pnlTop, QStringLiteral("btnTb"), 10, false, true);
    // The members are shortcuts to buttons held by the bar, whose numbering starts at 1: btnTb1 is
    // Button(1). The function keys are wired the same way below.
    TssButton** tb[10] = {&btnTb1, &btnTb2, &btnTb3, &btnTb4, &btnTb5, &btnTb6, &btnTb7, &btnTb8, &btnTb9, &btnTb10};
    for (int i = 0; i < 10; ++i)
        *tb[i] = FToolBar->Button(i + 1);
    FToolBar->SetText(10, QStringLiteral("虎の巻"));
    // Calls the virtual method instead of repeating its work, so a descendant's override, such as
    // the one in TFMQBMENUBASE, also serves this button.
    btnTb10->OnClick = [this](TObject* Sender) { btnTb10Click(Sender); };

    pnlTitleArea = new TPanel(this, pnlMenuTop);
    pnlTitleArea->SetName(QStringLiteral("pnlTitleArea"));
    pnlTitleArea->SetBevelOuter(TPanelBevel::bvNone);
    lblAoinf = new TLabel(this, pnlTitleArea);
    lblAoinf->SetName(QStringLiteral("lblAoinf"));
    lblAoinf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTodayInfo = new TLabel(this, pnlTitleArea);
    lblTodayInfo->SetName(QStringLiteral("lblTodayInfo"));
    lblTodayInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLastProcymd = new TLabel(this, pnlTitleArea);
    lblLastProcymd->SetName(QStringLiteral("lblLastProcymd"));
    lblLastProcymd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlTitleLine1 = new TPanel(this, pnlMenuTop);
    pnlTitleLine1->SetName(QStringLiteral("pnlTitleLine1"));
    pnlTitleLine1->SetBevelOuter(TPanelBevel::bvNone);
    pnlTitleLine1->SetColor(static_cast<TColor>(10921638));
    pnlTitleLine2 = new TPanel(this, pnlMenuTop);
    pnlTitleLine2->SetName(QStringLiteral("pnlTitleLine2"));
    pnlTitleLine2->SetBevelOuter(TPanelBevel::bvNone);
    pnlTitleLine2->SetColor(static_cast<TColor>(14079702));

    pnlBaseGuide = new TPanel(this, this);
    pnlBaseGuide->SetName(QStringLiteral("pnlBaseGuide"));
    pnlBaseGuide->SetBevelOuter(TPanelBevel::bvNone);
    pnlGuideMess = new TPanel(this, pnlBaseGuide);
    pnlGuideMess->SetName(QStringLiteral("pnlGuideMess"));
    pnlGuideMess->SetBevelOuter(TPanelBevel::bvNone);
    imgGuideHeart = new TLabel(this, pnlGuideMess);
    imgGuideHeart->SetName(QStringLiteral("imgGuideHeart"));
    // The program folder's picture as on the dialogs; the drawn heart when
    // the folder has none.
    imgGuideHeart->setPixmap(TWGPR_HeartPicture());
    lblGuidemes = new TLabel(this, pnlGuideMess);
    lblGuidemes->SetName(QStringLiteral("lblGuidemes"));
    lblGuidemes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblGuidemes->SetCaption(QStringLiteral("番号で選択してください。"));
    pnlMenuno = new TPanel(this, pnlBaseGuide);
    pnlMenuno->SetName(QStringLiteral("pnlMenuno"));
    pnlMenuno->SetBevelOuter(TPanelBevel::bvNone);
    pnlMenuno->SetColor(clWhite);
    edtMenuno = new TEdit(this, pnlMenuno);
    edtMenuno->SetName(QStringLiteral("edtMenuno"));
    // Numeric, at most two integer digits, no border, right aligned: a
    // letter or a sign typed there is refused, not shown.
    edtMenuno->SetMaxLength(2);
    edtMenuno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtMenuno));
    edtMenuno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMenuno->setFrame(false);
    edtMenuno->OnEnter = [this](TObject* Sender) { edtMenunoEnter(Sender); };
    edtMenuno->OnExit = [this](TObject* Sender) { edtMenunoExit(Sender); };
    pnlBaseGuideLine1 = new TPanel(this, pnlBaseGuide);
    pnlBaseGuideLine1->SetName(QStringLiteral("pnlBaseGuideLine1"));
    pnlBaseGuideLine1->SetBevelOuter(TPanelBevel::bvNone);
    pnlBaseGuideLine1->SetColor(static_cast<TColor>(10921638));
    pnlBottomLine1 = new TPanel(this, pnlBaseGuide);
    pnlBottomLine1->SetName(QStringLiteral("pnlBottomLine1"));
    pnlBottomLine1->SetBevelOuter(TPanelBevel::bvNone);
    pnlBottomLine1->SetColor(static_cast<TColor>(10921638));
    pnlBottom = new TPanel(this, pnlBaseGuide);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    FFuncBar = new TWGPR_ButtonBar(this, pnlBottom, QStringLiteral("btnF"), 10, true, false);
    TssButton** fk[10] = {&btnF1, &btnF2, &btnF3, &btnF4, &btnF5, &btnF6, &btnF7, &btnF8, &btnF9, &btnF10};
    for (int i = 0; i < 10; ++i)
        *fk[i] = FFuncBar->Button(i + 1);
    // Still inside the constructor, so C++ runs this class's FormResize and not a descendant's
    // override. A descendant has to lay out its own widgets later.
    FormResize(this);
}

// Gives nullptr as long as the bar has not been built, so callers check the result as FormKeyDown
// does.
TssButton* TFMWGPR_171::FunctionButton(int No) const
{
    return FFuncBar ? FFuncBar->Button(No) : nullptr;
}

TssButton* TFMWGPR_171::ControlButton(int No) const
{
    return FToolBar ? FToolBar->Button(No) : nullptr;
}

// ---- creation, show, activation ----

void TFMWGPR_171::FormCreate(TObject* Sender)
{
    // Must run only once per window. A second run would store the F10 wrapper below in
    // SaveF10Click, and the wrapper would then call itself without end.
    TFMWGPR_071::FormCreate(Sender);
    FOnOrgActivate = [this](TObject*) { SetWindowMenu(mniWindow); };
    // F10 asks first to close every other screen; the descendant's handler
    // (set before creation ends) runs only when they all closed.
    SaveF10Click = btnF10->OnClick;
    // The wrapper stays in place even when no handler was saved, so F10 still offers to close the
    // other screens. Assigning btnF10->OnClick after this point would replace the wrapper and drop
    // that question.
    btnF10->OnClick = [this](TObject* S) {
        if (MenuOnlyOne(btnF10) && SaveF10Click)
            SaveF10Click(S);
    };
    ShowCommonMenuItems(mnuTop, false);
    WriteTraceLog(QString::number(ProcessingDate()), tlkEnvironment);
    FCntChangeButton = 0;
}

void TFMWGPR_171::FormDestroy(TObject* Sender)
{
    TFMWGPR_071::FormDestroy(Sender);
}

void TFMWGPR_171::FormShow(TObject* Sender)
{
    TFMWGPR_071::FormShow(Sender);
    pnlBottom->SetColor(static_cast<TColor>(15790320));
    // The base show may have changed the window's scale, so the frame is laid out again
    // afterwards.
    FormResize(this);
}

void TFMWGPR_171::FormActivate(TObject* Sender)
{
    TFMWGPR_071::FormActivate(Sender);
    if (FOnOrgActivate)
        FOnOrgActivate(this);
    // Repeated at each activation, so a changed company name or window width is taken up when the
    // user comes back to this window.
    SetTradeName();
    if (ReadSystemIni(QStringLiteral("Control"), QStringLiteral("WindowState")) == QLatin1String("wsMaximized")
        && (windowFlags() & Qt::WindowMaximizeButtonHint))
        showMaximized();
}

void TFMWGPR_171::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_071::FormClose(Sender, Action);
    // The remaining screens are hidden, not closed, so they get no close event and cannot hold up
    // the end of the program. GetVisibleForm leaves this window and the other main windows out of
    // the list.
    QList<QWidget*> list;
    GetVisibleForm(list);
    for (QWidget* w : list)
        w->hide();
    WriteTraceLog(QString::number(ProcessingDate()), tlkEndQB);
}

void TFMWGPR_171::FormResize(TObject* /*Sender*/)
{
    // A resize can arrive before CreateFrame has finished. The function bar is the last object
    // built there, so once it exists the other widgets used below do too.
    if (!pnlBottom || !FFuncBar || !FToolBar)
        return;
    const int w = width();
    const int menuH = mnuTop ? mnuTop->sizeHint().height() : 0;
    if (mnuTop)
        mnuTop->setGeometry(0, 0, w, menuH);
    pnlMenuTop->setGeometry(0, menuH, w, wgpr171TopHeight);
    pnlTop->setGeometry(0, 0, w, wgpr171ToolHeight + 2);
    FToolBar->Layout(w, 1, wgpr171BarHeight);
    const int titleTop = wgpr171ToolHeight + 2;
    const int titleH = wgpr171TopHeight - titleTop - 4;
    pnlTitleArea->setGeometry(0, titleTop, w, titleH);
    lblAoinf->setGeometry(8, 0, lblAoinf->sizeHint().width(), titleH);
    // Each date label gets half the width less 8. At a width of 1016 dateW is 500: lblTodayInfo
    // covers 508 to 1008 and lblLastProcymd 8 to 508, both right aligned. The max keeps a very
    // narrow window from producing a negative width.
    const int dateW = std::max(0, w / 2 - 8);
    lblTodayInfo->setGeometry(w - dateW - 8, 0, dateW, titleH);
    lblLastProcymd->setGeometry(w - 2 * dateW - 8, 0, dateW, titleH);
    pnlTitleLine1->setGeometry(0, wgpr171TopHeight - 4, w, 2);
    pnlTitleLine2->setGeometry(0, wgpr171TopHeight - 2, w, 2);

    pnlBaseGuide->setGeometry(0, height() - wgpr171GuideHeight, w, wgpr171GuideHeight);
    pnlBaseGuideLine1->setGeometry(0, 0, w, 1);
    pnlGuideMess->setGeometry(0, 1, w - wgpr171MenunoWidth, wgpr171GuideLine);
    imgGuideHeart->setGeometry(4, (wgpr171GuideLine - 16) / 2, 16, 16);
    lblGuidemes->setGeometry(24, 0, std::max(0, pnlGuideMess->width() - 26), wgpr171GuideLine);
    pnlMenuno->setGeometry(w - wgpr171MenunoWidth, 1, wgpr171MenunoWidth, wgpr171GuideLine);
    // Leaves a rim of 2 pixels on which the panel's colour shows; edtMenunoEnter and edtMenunoExit
    // recolour that panel to mark the focus.
    edtMenuno->setGeometry(2, 2, wgpr171MenunoWidth - 4, wgpr171GuideLine - 4);
    pnlBottomLine1->setGeometry(0, wgpr171GuideLine + 1, w, 1);
    pnlBottom->setGeometry(0, wgpr171GuideLine + 2, w, wgpr171GuideHeight - wgpr171GuideLine - 2);
    FFuncBar->Layout(w, 1, wgpr171BarHeight);

    const int clientTop = menuH + wgpr171TopHeight;
    // The content gets whatever lies between the top panel and the guide panel, and a height of 0
    // when the window is too low for both.
    pnlClient->setGeometry(0, clientTop, w, std::max(0, height() - wgpr171GuideHeight - clientTop));
}

void TFMWGPR_171::moveEvent(QMoveEvent* e)
{
    TFMWGPR_071::moveEvent(e);
}

// ---- keys ----

void TFMWGPR_171::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base class looks at the key first and sets it to 0 when it has used it; such a key must
    // not also press a button.
    TFMWGPR_071::FormKeyDown(Sender, Key, Shift);
    if (Key == 0)
        return;
    if (Key < VK_F1 || Key > VK_F10)
        return;
    // Combinations with Shift or Alt are left to others, so Alt+F4 still reaches the system.
    if (Shift.Contains(ssShift) || Shift.Contains(ssAlt))
        return;
    // F3 gives number 3 and presses btnF3, while Ctrl+F3 presses btnTb3.
    const int no = Key - VK_F1 + 1;
    TssButton* b = Shift.Contains(ssCtrl) ? ControlButton(no) : FunctionButton(no);
    // A key whose button has no click handler is left alone; otherwise the
    // key is taken, and the handler runs only when the button is enabled.
    if (!b || !b->OnClick)
        return;
    Key = 0;
    if (b->Enabled())
        b->OnClick(b);
}

// ---- the bars ----

void TFMWGPR_171::BeginFunctionButtonUpdate()
{
    // Painting stops until the matching End call, so changing several captions does not flicker.
    // There is no count here: the first End switches painting back on, and without one the bar
    // stays frozen.
    TFMWGPR_071::BeginFunctionButtonUpdate();
    pnlBottom->setUpdatesEnabled(false);
}

void TFMWGPR_171::EndFunctionButtonUpdate()
{
    TFMWGPR_071::EndFunctionButtonUpdate();
    pnlBottom->setUpdatesEnabled(true);
    pnlBottom->repaint();
}

void TFMWGPR_171::BeginControlButtonUpdate()
{
    pnlTop->setUpdatesEnabled(false);
}

void TFMWGPR_171::EndControlButtonUpdate()
{
    pnlTop->setUpdatesEnabled(true);
    pnlTop->repaint();
}

void TFMWGPR_171::ClearFunctionButtons()
{
    FFuncBar->Clear(1, 10);
}

void TFMWGPR_171::ClearControlButtons()
{
    // The manual button keeps its caption.
    FToolBar->Clear(1, 9);
}

QString TFMWGPR_171::MenuStr(int Id)
{
    return LoadStr(Id);
}

void TFMWGPR_171::SetFunctionButton(int No, int MsgID)
{
    if (MsgID >= 1 && LoadStr(MsgID).isEmpty()) {
        // A caption the string table lacks: padded the same way.
        FFuncBar->Set(No, 0);
        const QString text = MenuStr(MsgID);
        if (!text.isEmpty()) {
            FFuncBar->SetText(No, PadText(text, 8, true));
        }
        return;
    }
    FFuncBar->Set(No, MsgID);
}

void TFMWGPR_171::SetControlButton(int No, int MsgID)
{
    if (MsgID >= 1 && LoadStr(MsgID).isEmpty()) {
        FToolBar->Set(No, 0);
        FToolBar->SetText(No, MenuStr(MsgID));
        return;
    }
    FToolBar->Set(No, MsgID);
}

// Expects the count as ChangeButtons has already updated it. Only the outermost pair does the
// work: false (1) locks, a nested false (2) and its true (1) change nothing, and the last true (0)
// unlocks.
bool TFMWGPR_171::IsChangeButton(bool Value) const
{
    if (!Value && FCntChangeButton > 1)
        return false;
    if (Value && FCntChangeButton > 0)
        return false;
    return true;
}

// Calls must come in pairs, each false followed later by its true, or the count no longer shows
// the nesting.
void TFMWGPR_171::ChangeButtons(bool Value)
{
    FCntChangeButton += Value ? -1 : 1;
    if (!IsChangeButton(Value))
        return;
    if (!Value) {
        // The guide text is kept for the unlock, which puts it back over anything DspGuideMessage
        // has shown in the meantime.
        SaveMsg = lblGuidemes->text();
        lblGuidemes->SetCaption(QString());
        imgGuideHeart->hide();
        for (TssButton* b : FFuncBar->Buttons())
            b->SetEnabled(false);
        for (TssButton* b : FToolBar->Buttons())
            b->SetEnabled(false);
    } else {
        lblGuidemes->SetCaption(SaveMsg);
        imgGuideHeart->show();
        // The enabled state is derived from the caption, not remembered: a button with a caption
        // comes back enabled even if it was disabled by itself before the lock.
        for (TssButton* b : FFuncBar->Buttons())
            b->SetEnabled(!b->Caption().isEmpty());
        for (TssButton* b : FToolBar->Buttons())
            b->SetEnabled(!b->Caption().isEmpty());
    }
}

// Does nothing at this level; TFMQBMENUBASE overrides it.
void TFMWGPR_171::AdjustMenuPanels() {}

// ---- the guide line ----

void TFMWGPR_171::DspGuideMessage(int Lk_Resrcno)
{
    lblGuidemes->SetCaption(MenuStr(Lk_Resrcno));
}

void TFMWGPR_171::DspGuideMessage(const QString& Text)
{
    lblGuidemes->SetCaption(Text);
}

void TFMWGPR_171::ClearGuideMessage()
{
    lblGuidemes->SetCaption(QString());
}

QString TFMWGPR_171::GuideMessage() const
{
    return lblGuidemes->text();
}

void TFMWGPR_171::DspInputGuideMessage(TObject* Sender)
{
    lblGuidemes->SetCaption(TWGPR_InputGuideText(Sender, TWGPR_GuideRule::MainWindow));
}

void TFMWGPR_171::edtMenunoEnter(TObject* /*Sender*/)
{
    pnlMenuno->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
}

void TFMWGPR_171::edtMenunoExit(TObject* /*Sender*/)
{
    pnlMenuno->SetColor(clWhite);
}

// ---- the title area ----

void TFMWGPR_171::SetTradeName()
{
    // A sample text that reserves room for both dates, measured in the window's full font. With a
    // width of 1016, the label at 8 and dates 500 wide, the name may take 508 pixels.
    const QString dates = QStringLiteral(" 前回処理日：平成XX年XX月XX日(Ｘ) 本日：平成XX年XX月XX日(Ｘ)　");
    const int need = QFontMetrics(font()).horizontalAdvance(dates);
    // Starts from the window's font each time, so a name that was shrunk earlier grows back when
    // there is room again.
    QFont f = font();
    lblAoinf->setFont(f);
    lblAoinf->SetCaption(TLK_EXEINFO.TradeName());
    FitTradeNameWidth();
    // The label is as wide as its text; a name that would run into the
    // dates gets one point smaller at a time until it fits beside them.
    const int room = width() - lblAoinf->x() - need;
    while (lblAoinf->width() > room && QFontPoints(f) > wgpr171MinTradeFont) {
        SetQFontPoints(f, QFontPoints(f) - 1);
        lblAoinf->setFont(f);
        FitTradeNameWidth();
    }
}

void TFMWGPR_171::FitTradeNameWidth()
{
    lblAoinf->resize(lblAoinf->sizeHint().width(), lblAoinf->height());
}

// ---- finding and closing screens ----

void TFMWGPR_171::GetVisibleForm(QList<QWidget*>& VisibleFormList)
{
    // Delivers pending events first, so windows about to open or close are counted as they really
    // stand. Handlers may run during this call, and callers must expect the program's state to
    // have changed after it.
    QApplication::processEvents();
    VisibleFormList.clear();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == this)
            continue;
        // The main windows themselves are never listed.
        if (qobject_cast<TFMWGPR_071*>(w))
            continue;
        if (!dynamic_cast<TForm*>(w))
            continue;
        VisibleFormList.append(w);
    }
}

// True means that no other screen is open any more and the caller may go on. It is false when the
// user answers no, or when a screen is still visible after being asked to close.
bool TFMWGPR_171::MenuOnlyOne(TObject* /*Sender*/)
{
    bool result = true;
    QList<QWidget*> list;
    GetVisibleForm(list);
    if (!list.isEmpty()) {
        const auto answer = ConfirmMessage(MenuStr(1404), {dbkYes, dbkNo}, dbkYes);
        if (answer == dmrYes) {
            for (QWidget* w : list) {
                if (auto* f = dynamic_cast<TForm*>(w))
                    f->Close();
                else
                    w->close();
            }
            // The list is built anew because a screen may refuse to close, for example over
            // unsaved input; only an empty list counts as success.
            GetVisibleForm(list);
            result = list.isEmpty();
        } else {
            result = false;
        }
    }
    SetWindowMenu(mniWindow);
    return result;
}

// True means that no visible window has this name, so the caller may open one. Otherwise the
// existing window is brought to the front and the result is false.
bool TFMWGPR_171::MenuFirst(const QString& LK_FormName)
{
    bool result = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* c = dynamic_cast<TComponent*>(w);
        if (!c || !w->isVisible() || c->Name() != LK_FormName)
            continue;
        result = false;
        if (QApplication::activeWindow() == w)
            continue;
        // Takes back one wait cursor, if one is set, before the user is sent to the other window.
        QApplication::restoreOverrideCursor();
        // Qt counts a minimised window as visible, so it gets this far; raising alone would not
        // restore it.
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
    return result;
}

// Finds a screen by its exact window title, unlike MenuFirst, which goes by component name. It
// tells the user and leaves the window where it is.
bool TFMWGPR_171::MenuAnyLiving(const QString& Caption)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == Caption) {
            InfoMessage(MenuStr(1405).replace(QStringLiteral("%1"), Caption));
            return true;
        }
    }
    return false;
}

// ---- size and panels ----

void TFMWGPR_171::WinSizeChg(int /*Scale_AfChg*/)
{
    // Back to normal size first, because the position of a maximised window is not the one to
    // store. The window is maximised again at the end if the settings ask for it.
    if (isMaximized())
        showNormal();
    WriteSystemIni(PositionSection(), QStringLiteral("Top"), QString::number(y()));
    WriteSystemIni(PositionSection(), QStringLiteral("Left"), QString::number(x()));
    MenuFormTop() = y();
    MenuFormLeft() = x();
    // The base show applies the scale the resize dialog stored.
    FormShow(this);
    if (ReadSystemIni(QStringLiteral("Control"), QStringLiteral("WindowState")) == QLatin1String("wsMaximized")
        && (windowFlags() & Qt::WindowMaximizeButtonHint))
        showMaximized();
}

void TFMWGPR_171::FitPanelToChildren(QWidget* Control, bool VisibleOnly)
{
    if (!Control || !dynamic_cast<TPanel*>(Control))
        return;
    // isHidden tells whether a widget was hidden explicitly. isVisible would also be false for
    // widgets on a tab page that is not showing, and their panels would shrink to nothing.
    if (VisibleOnly && Control->isHidden())
        return;
    int right = 0, bottom = 0;
    for (QObject* o : Control->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (VisibleOnly && w->isHidden())
            continue;
        // QRect::right() is the last pixel inside, hence the + 1: a child at 10 with width 90 has
        // right() 99 and needs a panel 100 wide. A panel with no child that counts becomes 0 by 0.
        right = std::max(right, w->geometry().right() + 1);
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    Control->resize(right, bottom);
}

void TFMWGPR_171::FitSheetPanels(QWidget* Sheet, bool VisibleOnly)
{
    if (!Sheet)
        return;
    // Only panels directly on the sheet are fitted; panels nested inside them keep their size.
    for (QObject* o : Sheet->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            FitPanelToChildren(w, VisibleOnly);
}

// ---- manual ----

void TFMWGPR_171::btnTb10Click(TObject* /*Sender*/)
{
    if (btnTb10 && btnTb10->isDown())
        return;
    TFMWGPR_011::OpenManual(FHelpString);
}

void TFMWGPR_171::TOPICClick(TObject* /*Sender*/)
{
    // The menu item takes the same path as the tool button, so an override of btnTb10Click applies
    // to both.
    btnTb10Click(btnTb10);
}

// ---------------------------------------------------------------- the price-revision notice

void TFMWGPR_171::ShowPriceRevisionNoticeOf(TFDQuery* Query, QWidget* Panel, TLabel* NextLabel, TLabel* LastLabel)
{
    if (!Query || !Panel || !NextLabel || !LastLabel)
        return;
    // Both dates are whole numbers in the form yyyymmdd, with 0 for none. They compare correctly
    // as plain integers because the year comes first.
    int next = 0, last = 0;
    // The company connection (the named one when no connection module runs).
    Query->Connection = DMMAINDB ? DMMAINDB->dtbMain : nullptr;
    Query->ConnectionName = QStringLiteral("DB_QB2");
    {
        try {
            Query->Close();
            Query->SQL->SetText(
                QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO WHERE REC_NO = 1"));
            Query->Open();
            if (!Query->Eof())
                next = Query->FieldByName(QStringLiteral("NEXT_PRC_REVISION_YMD"))->AsInteger;
            Query->Close();
            Query->SQL->SetText(QStringLiteral(
                "SELECT UPD_DATE FROM QB_GODSPREV WHERE REVISION_SEQ = (SELECT MAX(REVISION_SEQ) FROM QB_GODSPREV)"));
            Query->Open();
            if (!Query->Eof())
                last = Query->FieldByName(QStringLiteral("UPD_DATE"))->AsInteger;
            Query->Close();
        } catch (const std::exception& e) {
            // A failed read is logged and does not stop the window. A value read before the
            // failure is kept, so the notice can still appear with only the next date.
            Query->Close();
            WriteErrorLog(this, e);
        }
    }
    const int today = DateToYmd(GetPcDate());
    int lastPlusMonth = 0;
    if (last > 0) {
        // Splits the number into its parts: 20240131 gives 2024, 1 and 31. addMonths stops at the
        // end of a shorter month, so the result is 20240229. A number that is no real date leaves
        // 0.
        const QDate d = QDate(last / 10000, last / 100 % 100, last % 100).addMonths(1);
        lastPlusMonth = d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
    }
    // The notice is hidden only when nothing is planned and the last revision is over a month old.
    // With a last revision on 20240131 it still shows on 20240229 and is gone on 20240301. With
    // neither date, 0 lies before today and it is hidden as well.
    const bool show = !(next <= 0 && lastPlusMonth < today);
    Panel->setVisible(show);
    if (!show)
        return;
    // If a date cannot be converted, its bare number is shown, so one bad value does not cost the
    // whole notice.
    auto era = [](int ymd) {
        try {
            return FormatEraDateWithWeekday(YmdToDate(ymd));
        } catch (const std::exception&) {
            return QString::number(ymd);
        }
    };
    NextLabel->SetCaption(next > 0 ? QStringLiteral("■次回改定\r\n") + QStringLiteral("　%1で予約").arg(era(next))
                                            : QStringLiteral("■次回改定\r\n　－"));
    LastLabel->SetCaption(last > 0 ? QStringLiteral("■前回改定\r\n") + QStringLiteral("　%1に改定").arg(era(last))
                                            : QStringLiteral("■前回改定\r\n　－"));
}
