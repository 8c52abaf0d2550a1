/*
 * Runs the screen on which a printed form's layout is designed: it builds the paper, rulers, band
 * column, actions and menus in code and carries out the commands. NewAction ties a command to its
 * method through Guarded, so a failure ends in a message. The methods share the record and lists
 * behind DM, the canvas whose visibility means "a layout is open", and DS_Status, which tells
 * grabbing from adding. Opening goes from OpenCommand to OpenLayoutSeq, while saving and printing
 * must first pass CheckBeforeOutput. Code that changes the selection, the mode or the open state
 * calls UpdateCommandStates afterwards, since the enabled flags decide which commands can run.
 */
#include "designer/QBMKDesignForm.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignFilters.h"
#include "designer/QBMKDesignFormParts.h"
#include "designer/QBMKDesignFormWiring.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/rtl/ResStrings.h"
#include "report/aaQrMgn.h"
#include "report/aaQrMgnDlg.h"
#include "report/ssquickrpt.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {

const QString kDesignScreenSection = QStringLiteral("FMQBMKDesignForm");
const QString kTitleSuffix = QStringLiteral(" - 設計画面");
// Serves as the height of the horizontal ruler and as the width of the vertical one, so the paper
// area starts this far right of the band column and below the title.
constexpr int kRulerSize = 17;
constexpr int kColumnWidth = 100;
constexpr int kMesBarHeight = 24;

// A missing printer object and an empty printer list both count as "no printer". Execute refuses
// to open the screen then, and FormCreate leaves DM unset.
bool DesignPrinterInstalled()
{
    TPrinter* p = Printer();
    return p && !p->Printers().isEmpty();
}

} // namespace

// ---- creation ---------------------------------------------------------------------------------

TFMQBMKDesignForm::TFMQBMKDesignForm(TComponent* AOwner) : TFMWGPR_0A1(AOwner)
{
    SetName(QStringLiteral("FMQBMKDesignForm"));
    SetCaption(QStringLiteral("設計画面"));
    KeyPreview = true;
    // The order matters: BuildMenus puts the action pointers made by BuildActions into menus, and
    // BuildActions hooks up commands that work on the widgets from BuildControls. DoCreate follows
    // once all three are done.
    BuildControls();
    BuildActions();
    BuildMenus();
    DoCreate();
}

// Teardown has to start in this destructor: a virtual call made later from a base class destructor
// would no longer reach the overrides of this class.
TFMQBMKDesignForm::~TFMQBMKDesignForm() { DoDestroy(); }

// Creates the work area from back to front: rulers, scroll box with canvas and paper, band column,
// message bar and grab handle. Painting and mouse input of the panels come back to this form
// through callbacks, so the panels hold no design logic here.
void TFMQBMKDesignForm::BuildControls()
{
    scxClient->hide();
    pnlHor = new TDesignPaintPanel(this, this);
    pnlHor->SetName(QStringLiteral("pnlHor"));
    static_cast<TDesignPaintPanel*>(pnlHor)->OnPaintWith = [this](QPainter& P) { PaintHorRuler(P); };
    pnlVer = new TDesignPaintPanel(this, this);
    pnlVer->SetName(QStringLiteral("pnlVer"));
    static_cast<TDesignPaintPanel*>(pnlVer)->OnPaintWith = [this](QPainter& P) { PaintVerRuler(P); };

    scrBox1 = new TScrollBox(this, this);
    scrBox1->SetName(QStringLiteral("scrBox1"));
    scrBox1->setObjectName(QStringLiteral("scrBox1"));
    // The canvas keeps its own size and the box scrolls over it; a resizable widget would be
    // stretched to the viewport and the paper scale would be lost.
    scrBox1->setWidgetResizable(false);
    scrBox1->setBackgroundRole(QPalette::Dark);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("pnlCanvas"));
    // The paper is 600 by 609 at offset 2, 2, so the canvas needs 2 + 600 + 2 = 604 by 2 + 609 + 2
    // = 613 to leave the same rim on each side.
    canvas->resize(604, 613);
    pnlPaper = new TDesignPaintPanel(this, canvas);
    pnlPaper->SetName(QStringLiteral("pnlPaper"));
    pnlPaper->setObjectName(QStringLiteral("pnlPaper"));
    pnlPaper->setGeometry(2, 2, 600, 609);
    pnlPaper->OnPaintWith = [this](QPainter& P) { PaintPaper(P); };
    pnlPaper->OnMouseDown = [this](Qt::MouseButton B, TShiftState S, int X, int Y) {
        Guarded([=, this] { PaperMouseDown(B, S, X, Y); });
    };
    pnlPaper->OnMouseMove = [this](TShiftState S, int X, int Y) { Guarded([=, this] { PaperMouseMove(S, X, Y); }); };
    pnlPaper->OnMouseUp = [this](Qt::MouseButton B, TShiftState S, int X, int Y) {
        Guarded([=, this] { PaperMouseUp(B, S, X, Y); });
    };
    pnlPaper->OnDoubleClick = [this](int X, int Y) {
        // A double click on a label opens its properties.
        QWidget* w = grbHandle->FindControlAtPos(QPoint(X, Y));
        // Three conditions must hold: grab mode, a label under the pointer, and an enabled format
        // command. A double click on a shape or on bare paper therefore does nothing here.
        if (DS_Status == dsGrab && dynamic_cast<TssLabel*>(w) && actFormControlPro->isEnabled())
            Guarded([this] { PropertyDialog(); });
    };
    scrBox1->setWidget(canvas);
    // Hidden canvas means no layout is open. IsOpen reads exactly this flag, so showing or hiding
    // the canvas changes which commands are allowed.
    canvas->hide();
    // Wheel turns and double clicks arrive at the viewport, not at the form, so eventFilter has to
    // be installed there to see them.
    scrBox1->viewport()->installEventFilter(this);
    // The band column is a separate widget beside the scroll box and does not scroll with it, so
    // SyncDock is called whenever the vertical position changes.
    connect(scrBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SyncDock(); });

    scrBox2 = new QWidget(this);
    scrBox2->setObjectName(QStringLiteral("scrBox2"));
    pnlDock = new QWidget(scrBox2);
    pnlDock->setObjectName(QStringLiteral("pnlDock"));
    // Starts with the paper's height of 609 so that the band captions can stand level with the
    // bands they name.
    pnlDock->setGeometry(0, 0, kColumnWidth, 609);
    pnlHead = new TDesignPaintPanel(this, pnlDock);
    pnlHead->SetName(QStringLiteral("pnlHead"));
    pnlHead->BandCaption = QStringLiteral("鑑部");
    pnlHead->OnPaintWith = [this](QPainter& P) { PaintBandCaption(pnlHead, P); };
    pnlBody = new QWidget(pnlDock);
    pnlBody->setObjectName(QStringLiteral("pnlBody"));
    pnlFoot = new TDesignPaintPanel(this, pnlDock);
    pnlFoot->SetName(QStringLiteral("pnlFoot"));
    pnlFoot->BandCaption = QStringLiteral("脚部");
    pnlFoot->OnPaintWith = [this](QPainter& P) { PaintBandCaption(pnlFoot, P); };
    scrBox2->hide();

    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));

    grbHandle = new TMyGrabHandle(this);
    grbHandle->SetName(QStringLiteral("grbHandle"));
    grbHandle->SetParent(pnlPaper);
    grbHandle->SetColor(clBlue);
    grbHandle->SetHandleSize(6);
    // Mouse events that reach the handle instead of the paper end in the same three paper methods
    // as the panel's own events, so grabbing and adding behave alike whichever widget lies under
    // the pointer.
    grbHandle->OnParentMouseDown = [this](TObject*, Qt::MouseButton B, TShiftState S, int X, int Y) {
        Guarded([=, this] { PaperMouseDown(B, S, X, Y); });
    };
    grbHandle->OnParentMouseMove = [this](TObject*, TShiftState S, int X, int Y) {
        Guarded([=, this] { PaperMouseMove(S, X, Y); });
    };
    grbHandle->OnParentMouseUp = [this](TObject*, Qt::MouseButton B, TShiftState S, int X, int Y) {
        Guarded([=, this] { PaperMouseUp(B, S, X, Y); });
    };
    grbHandle->OnEndDrag = [this](TObject*, Qt::MouseButton, TShiftState, int, int) { Guarded([this] { GrabEndDrag(); }); };
    // Needs the widgets above: LayoutWorkArea places the rulers, both scroll boxes and the message
    // bar together.
    LayoutWorkArea();
}

void TFMQBMKDesignForm::Guarded(const std::function<void()>& Run)
{
    // Nothing may leave an event handler: a failure is shown, the screen
    // goes back to the grab mode and stays usable.
    try {
        Run();
    } catch (const Exception& E) {
        // An operation still running in the handle, such as a drag, is called off so that it does
        // not stay half done. The normal and multi-select states are left alone. The null test
        // covers the time after FormDestroy has deleted the handle.
        if (grbHandle && grbHandle->GrabState() != grsNormal && grbHandle->GrabState() != gsMultiSelect)
            grbHandle->CancelMode();
        ErrorMessage(E.Message());
    } catch (const std::exception& E) {
        // The text of a standard exception is a plain byte string, so it is converted from the
        // local encoding before it can be shown.
        ErrorMessage(QString::fromLocal8Bit(E.what()));
    }
}

// Creates an action owned by the form and binds it to Run, which is copied into the connection and
// so outlives the call. An empty Key leaves the action without a shortcut.
QAction* TFMQBMKDesignForm::NewAction(const QString& Name, const QString& Caption, std::function<void()> Run,
                                      const QKeySequence& Key)
{
    auto* a = new QAction(Caption, this);
    a->setObjectName(Name);
    if (!Key.isEmpty()) {
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, [this, a, Run] {
        if (a->isEnabled())
            Guarded(Run);
    });
    // Belonging to the window lets the shortcut work although no menu is open. It also places the
    // action in actions(), which UpdateCommandStates walks when DM is null.
    addAction(a);
    return a;
}

void TFMQBMKDesignForm::BuildActions()
{
    const auto C = [](int k) { return QKeySequence(Qt::CTRL | k); };
    const auto CA = [](int k) { return QKeySequence(Qt::CTRL | Qt::ALT | k); };
    actFileOpen = NewAction("actFileOpen", "開く(&O)", [this] { OpenCommand(); }, C(Qt::Key_O));
    actFileSave = NewAction("actFileSave", "上書き保存(&S)", [this] { SaveCommand(false); }, C(Qt::Key_S));
    actFileSaveAs = NewAction("actFileSaveAs", "名前を付けて保存(&A)", [this] { SaveCommand(true); });
    actFileClose = NewAction("actFileClose", "閉じる(&C)", [this] { CloseCommand(); });
    actFileFormPro = NewAction("actFileFormPro", "フォーム設定(&F)", [this] { FormSettingsCommand(); });
    actFileAdjustPrt = NewAction("actFileAdjustPrt", "印字位置の調整(&T)", [this] { AdjustPrintCommand(); });
    actFilePreviiew = NewAction("actFilePreviiew", "ﾌﾟﾚﾋﾞｭｰ(&V)", [this] { PrintCommand(true); });
    actFilePrint = NewAction("actFilePrint", "ﾃｽﾄ印刷(&P)", [this] { PrintCommand(false); }, C(Qt::Key_P));
    actFilePrinterSetUp = NewAction("actFilePrinterSetUp", "プリンタの設定(&D)", [this] { PrinterSetupCommand(); });
    actFileImport = NewAction("actFileImport", "インポート(&I)", [this] { ImportCommand(); });
    actFileExport = NewAction("actFileExport", "エクスポート(&E)", [this] { ExportCommand(); });
    actFileExit = NewAction("actFileExit", "終了(&X)", [this] { ExitCommand(); });
    actEditUndo = NewAction("actEditUndo", "元に戻す(&U)", [this] { Undo(); }, C(Qt::Key_Z));
    actEditAddLabel = NewAction("actEditAddLabel", "文字(&L)", [this] { SetAddMode(dsLabel); });
    actEditAddVerLine = NewAction("actEditAddVerLine", "縦線(&V)", [this] { SetAddMode(dsVertLine); });
    actEditAddHorLine = NewAction("actEditAddHorLine", "横線(&H)", [this] { SetAddMode(dsHoriLine); });
    actEditAddSlaLine = NewAction("actEditAddSlaLine", "斜線(&S)", [this] { SetAddMode(dsSlashLine); });
    actEditAddRect = NewAction("actEditAddRect", "四角(&S)", [this] { SetAddMode(dsRectangle); });
    actEditAddRoundRect = NewAction("actEditAddRoundRect", "角なし四角(&R)", [this] { SetAddMode(dsRoundRect); });
    // Hidden but still created, because the add menus and UpdateCommandStates use the pointer.
    actEditAddRoundRect->setVisible(false);
    actEditAddOval = NewAction("actEditAddOval", "丸(&O)", [this] { SetAddMode(dsOval); });
    actEditCut = NewAction("actEditCut", "切り取り(&T)", [this] { CutCopyDelete(TEditMode::emCut); }, C(Qt::Key_X));
    actEditCopy = NewAction("actEditCopy", "コピー(&C)", [this] { CutCopyDelete(TEditMode::emCopy); }, C(Qt::Key_C));
    actEditPaste = NewAction("actEditPaste", "貼り付け(&P)", [this] { Paste(); }, C(Qt::Key_V));
    actEditSelectAll = NewAction("actEditSelectAll", "すべてを選択(&A)", [this] { SelectAll(); }, C(Qt::Key_A));
    actEditDelete = NewAction("actEditDelete", "削除(&D)", [this] { CutCopyDelete(TEditMode::emDelete); }, C(Qt::Key_Delete));
    actFormControlPro = NewAction("actFormControlPro", "書式設定(&P)", [this] { PropertyDialog(); });
    actFormLabelPro = NewAction("actFormLabelPro", "文字項目(&L)", [this] { PropertyDialog(); });
    actFormShapePro = NewAction("actFormShapePro", "図形項目(&S)", [this] { RunPropertyDialog(true); });
    // The number picks the edge: 0 to 2 are left, centre and right, 3 to 5 are top, centre and
    // bottom. The last three have a stricter condition in UpdateCommandStates.
    actFormAlignmentLeft = NewAction("actFormAlignmentLeft", "左揃え(&L)", [this] { Align(0); }, CA(Qt::Key_L));
    actFormAlignmentCenter = NewAction("actFormAlignmentCenter", "中央揃え(&C)", [this] { Align(1); }, CA(Qt::Key_C));
    actFormAlignmentRight = NewAction("actFormAlignmentRight", "右揃え(&R)", [this] { Align(2); }, CA(Qt::Key_R));
    actFormLayoutTop = NewAction("actFormLayoutTop", "上揃え(&U)", [this] { Align(3); }, CA(Qt::Key_U));
    actFormLayoutCenter = NewAction("actFormLayoutCenter", "中央揃え(&M)", [this] { Align(4); }, CA(Qt::Key_M));
    // Bottom sits on Ctrl+Alt+D because Ctrl+Alt+B is held by actFormSendToBack; one key on two
    // enabled actions would be ambiguous and run neither.
    actFormLayoutBottom = NewAction("actFormLayoutBottom", "下揃え(&B)", [this] { Align(5); }, CA(Qt::Key_D));
    // The number picks the target: 0 and 1 are smallest and largest width, 2 and 3 smallest and
    // largest height.
    actFormMinWidth = NewAction("actFormMinWidth", "最小幅(&N)", [this] { MatchSize(0); }, CA(Qt::Key_N));
    actFormMaxWidth = NewAction("actFormMaxWidth", "最大幅(&W)", [this] { MatchSize(1); }, CA(Qt::Key_W));
    actFormMinHeight = NewAction("actFormMinHeight", "最小高さ(&S)", [this] { MatchSize(2); }, CA(Qt::Key_S));
    actFormMaxHeight = NewAction("actFormMaxHeight", "最大高さ(&T)", [this] { MatchSize(3); }, CA(Qt::Key_T));
    actFormBringToFront = NewAction("actFormBringToFront", "前面に移動(&F)", [this] { BringToFront(); }, CA(Qt::Key_F));
    actFormSendToBack = NewAction("actFormSendToBack", "背面に移動(&B)", [this] { SendToBack(); }, CA(Qt::Key_B));
    actViewDspGrid = NewAction("actViewDspGrid", "目盛りの表示(&G)", [this] {
        if (!DM)
            return;
        DM->IsDspGrid = !DM->IsDspGrid;
        // Qt has already turned the tick over by now. Setting it from the flag keeps DM->IsDspGrid
        // the one that decides, even if the two had drifted apart.
        actViewDspGrid->setChecked(DM->IsDspGrid);
        pnlPaper->update();
        pnlHor->update();
        pnlVer->update();
    });
    actViewDspGrid->setCheckable(true);
    actViewInvisible = NewAction("actViewInvisible", "項目の非表示(&U)", [this] { HideGrabbed(); });
    actViewVisibleAll = NewAction("actViewVisibleAll", "すべての項目を再表示(&V)", [this] { ShowAllItems(); }, CA(Qt::Key_V));
    // Shared by the two caption actions, which form a choice of one without an action group, so
    // both ticks are set by hand. It is copied into the two handlers and captures just this; a
    // captured reference to a local would dangle once BuildActions returns.
    auto caption = [this](TCaptionMode M) {
        Now_Caption = M;
        actViewDspSample->setChecked(M == cmSample);
        actViewDspDataNM->setChecked(M == cmDataNM);
        // With no layout open the mode is only remembered. Otherwise the labels on the paper are
        // refreshed at once; shapes carry no caption and are left out.
        if (DM && IsOpen())
            for (TPropertyClass* p : DM->LabelList)
                if (auto* w = dynamic_cast<QWidget*>(p->Control))
                    ApplyControlProperty(w);
    };
    actViewDspSample = NewAction("actViewDspSample", "サンプルデータ表示(&N)", [caption] { caption(cmSample); });
    actViewDspDataNM = NewAction("actViewDspDataNM", "項目名表示(&N)", [caption] { caption(cmDataNM); });
    actViewDspSample->setCheckable(true);
    actViewDspDataNM->setCheckable(true);
    // The order of this list fixes the indexes in actZoom: 50% is 0 and 100% is 2, which FormShow
    // relies on. A new step placed before 100 would shift that index.
    for (int z : {50, 75, 100, 125, 150}) {
        const QString text = z == 50 ? QStringLiteral(" 50%(&1)") : z == 75 ? QStringLiteral(" 75%(&2)")
                             : z == 100                         ? QStringLiteral("100%(&3)")
                             : z == 125                         ? QStringLiteral("125%(&4)")
                                                                : QStringLiteral("150%(&5)");
        QAction* a = NewAction(QStringLiteral("mnuZoom%1").arg(z), text, [this, z] { ChangeZoom(z); });
        a->setCheckable(true);
        actZoom.push_back(a);
    }
    // The handler reads the member when it runs, not when it is made, so it can hand over the very
    // action that is still being assigned on this line.
    actViewDspDocAll = NewAction("actViewDspDocAll", "すべての文書(&0)", [this] { ChooseDocFilter(actViewDspDocAll); });
    actViewDspDocAll->setCheckable(true);
    actViewDspPageAll = NewAction("actViewDspPageAll", "全てのページ(&0)", [this] { ChoosePageFilter(actViewDspPageAll); });
    actViewDspPageFirst = NewAction("actViewDspPageFirst", "先頭ページ(&1)", [this] { ChoosePageFilter(actViewDspPageFirst); });
    actViewDspPageMiddle = NewAction("actViewDspPageMiddle", "中間ページ（&2)", [this] { ChoosePageFilter(actViewDspPageMiddle); });
    actViewDspPageLast = NewAction("actViewDspPageLast", "最終ページ(&3)", [this] { ChoosePageFilter(actViewDspPageLast); });
    for (QAction* a : {actViewDspPageAll, actViewDspPageFirst, actViewDspPageMiddle, actViewDspPageLast})
        a->setCheckable(true);
    actVRMDspList = NewAction("actVRMDspList", "コントロール一覧(&G)", [this] { DesignerControlList(this); }, CA(Qt::Key_G));
    actVRMDspAll = NewAction("actVRMDspAll", "すべて表示(&0)", [this] { ChooseVrmFilter(actVRMDspAll); });
    actVRMDspGoodsCD_9 = NewAction("actVRMDspGoodsCD_9", "商品コード　９桁(&1)", [this] { ChooseVrmFilter(actVRMDspGoodsCD_9); });
    actVRMDspGoodsCD_16 = NewAction("actVRMDspGoodsCD_16", "商品コード　１６桁（&2）", [this] { ChooseVrmFilter(actVRMDspGoodsCD_16); });
    actVRMDspGoodsCD_Prt = NewAction("actVRMDspGoodsCD_Prt", "商品コード　印刷する(&3)", [this] { ChooseVrmFilter(actVRMDspGoodsCD_Prt); });
    actVRMDspGoodsCD_Nop = NewAction("actVRMDspGoodsCD_Nop", "商品コード　印刷しない(&4)", [this] { ChooseVrmFilter(actVRMDspGoodsCD_Nop); });
    actVRMDspMeisai_Ue = NewAction("actVRMDspMeisai_Ue", "明細部　上段に表示(&5)", [this] { ChooseVrmFilter(actVRMDspMeisai_Ue); });
    actVRMDspMeisai_Sita = NewAction("actVRMDspMeisai_Sita", "明細部　下段に表示（&6）", [this] { ChooseVrmFilter(actVRMDspMeisai_Sita); });
    for (QAction* a : {actVRMDspAll, actVRMDspGoodsCD_9, actVRMDspGoodsCD_16, actVRMDspGoodsCD_Prt, actVRMDspGoodsCD_Nop,
                       actVRMDspMeisai_Ue, actVRMDspMeisai_Sita})
        a->setCheckable(true);

    btnTb1->OnClick = [this](TObject*) { Guarded([this] { DesignerGuide(this, false); }); };
    // The buttons trigger the actions instead of calling the methods, so the enabled flag that
    // blocks a menu item blocks its button too. The first button has no action and needs its own
    // Guarded call.
    btnTb2->OnClick = [this](TObject*) { actFileFormPro->trigger(); };
    btnTb3->OnClick = [this](TObject*) { actFormControlPro->trigger(); };
    btnTb4->OnClick = [this](TObject*) { actFilePreviiew->trigger(); };
    btnTb5->OnClick = [this](TObject*) { actFilePrint->trigger(); };
    btnTb6->OnClick = [this](TObject*) { actFileSaveAs->trigger(); };
    btnTb7->OnClick = [this](TObject*) { actFileExit->trigger(); };
}

// Empties the menu bar and fills it from the actions made before. An action may sit in several
// menus, so one enabled flag and one tick serve the top menu and the popup alike.
void TFMQBMKDesignForm::BuildMenus()
{
    mnuTop->clear();
    QMenu* file = mnuTop->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->addActions({actFileOpen, actFileSave, actFileSaveAs, actFileClose});
    file->addSeparator();
    file->addActions({actFileFormPro, actFileAdjustPrt, actFilePrinterSetUp});
    file->addSeparator();
    file->addActions({actFilePreviiew, actFilePrint});
    file->addSeparator();
    file->addActions({actFileImport, actFileExport});
    file->addSeparator();
    file->addAction(actFileExit);

    QMenu* edit = mnuTop->addMenu(QStringLiteral("編集(&E)"));
    edit->addAction(actEditUndo);
    edit->addSeparator();
    // Called once for the edit menu and once for the popup. A submenu is built for each parent,
    // but the actions inside are the same objects.
    auto addMenu = [this](QMenu* Parent) {
        QMenu* add = Parent->addMenu(QStringLiteral("項目追加"));
        add->addAction(actEditAddLabel);
        add->addSeparator();
        add->addActions({actEditAddVerLine, actEditAddHorLine, actEditAddSlaLine});
        add->addSeparator();
        add->addActions({actEditAddRect, actEditAddRoundRect, actEditAddOval});
    };
    addMenu(edit);
    edit->addSeparator();
    edit->addActions({actEditCut, actEditCopy, actEditPaste, actEditSelectAll, actEditDelete});

    auto alignMenu = [this](QMenu* Parent) {
        QMenu* a = Parent->addMenu(QStringLiteral("位置合わせ(&L)"));
        a->addActions({actFormAlignmentLeft, actFormAlignmentCenter, actFormAlignmentRight});
        a->addSeparator();
        a->addActions({actFormLayoutTop, actFormLayoutCenter, actFormLayoutBottom});
        QMenu* s = Parent->addMenu(QStringLiteral("サイズ合わせ(&S)"));
        s->addActions({actFormMinWidth, actFormMaxWidth, actFormMinHeight, actFormMaxHeight});
    };
    QMenu* format = mnuTop->addMenu(QStringLiteral("書式(&O)"));
    format->addAction(actFormControlPro);
    format->addSeparator();
    alignMenu(format);
    format->addSeparator();
    format->addActions({actFormBringToFront, actFormSendToBack});

    QMenu* view = mnuTop->addMenu(QStringLiteral("表示(&V)"));
    QMenu* zoom = view->addMenu(QStringLiteral("拡大(&Z)"));
    for (QAction* a : actZoom)
        zoom->addAction(a);
    view->addAction(actViewDspGrid);
    QMenu* content = view->addMenu(QStringLiteral("表示内容(&V)"));
    content->addActions({actViewDspSample, actViewDspDataNM});
    // Left empty here, since its entries depend on the kind of layout; SetupDocFilter fills it.
    mnuDspDoc = view->addMenu(QStringLiteral("表示文書(&D)"));
    mnuDspPage = view->addMenu(QStringLiteral("表示ページ(&P)"));
    mnuDspPage->addActions({actViewDspPageAll, actViewDspPageFirst, actViewDspPageMiddle, actViewDspPageLast});
    // Shown in maker mode alone: UpdateCommandStates switches the whole submenu with
    // DM->IsVrmMode.
    mnuVRMDspMode = view->addMenu(QStringLiteral("表示する項目(&M)"));
    mnuVRMDspMode->addAction(actVRMDspAll);
    mnuVRMDspMode->addSeparator();
    mnuVRMDspMode->addActions({actVRMDspGoodsCD_9, actVRMDspGoodsCD_16});
    mnuVRMDspMode->addSeparator();
    mnuVRMDspMode->addActions({actVRMDspGoodsCD_Prt, actVRMDspGoodsCD_Nop});
    mnuVRMDspMode->addSeparator();
    mnuVRMDspMode->addActions({actVRMDspMeisai_Ue, actVRMDspMeisai_Sita});
    // Hiding and showing items and the control list belong to the paper's
    // popup menu; the window holds them so that their keys work from
    // anywhere on it.
    addActions({actViewInvisible, actViewVisibleAll, actVRMDspList});
    mnuTop->addMenu(QStringLiteral("ﾂｰﾙ(&T)"));

    QMenu* help = mnuTop->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuBitMap = help->addMenu(QStringLiteral("背景ﾋﾞｯﾄﾏｯﾌﾟ(&B)"));
    QMenu* nou = mnuBitMap->addMenu(QStringLiteral("QB納品書(&D)"));
    QMenu* sei = mnuBitMap->addMenu(QStringLiteral("QB請求書(&B)"));
    // One row for each sample bitmap. File and Proposed are the two names handed to
    // SaveSampleFile, and Dot marks the rows that UpdateCommandStates shows or hides with
    // DM->IsUseOption().
    struct Sample {
        QMenu* Menu;
        const char* Name;
        const char* Caption;
        const char* File;
        const char* Proposed;
        bool Dot;
    };
    const Sample samples[] = {
        {nou, "mnuNouL", "5行･8行･10行 (&1)", "Nou_L.bmp", "QB納品書：5行･8行･10行.bmp", false},
        {nou, "mnuNouD5", "5行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&2)", "Nou_D_5.bmp", "QB納品書：5行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
        {nou, "mnuNouD8", "8行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&3)", "Nou_D_8.bmp", "QB納品書：8行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
        {nou, "mnuNouD10", "10行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&4)", "Nou_D10.bmp", "QB納品書：10行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
        {nou, "mnuNouD15", "15行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&5)", "Nou_D15.bmp", "QB納品書：15行(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
        {sei, "mnuSeiLK", "鑑型 (&1)", "Sei_LK.bmp", "QB請求書：鑑型.bmp", false},
        {sei, "mnuSeiLG", "合計型 (&2)", "Sei_LG.bmp", "QB請求書：合計型.bmp", false},
        {sei, "mnuSeiLM", "明細形 (&3)", "Sei_LM.bmp", "QB請求書：明細型.bmp", false},
        {sei, "mnuSeiDK", "鑑型　(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&4)", "Sei_DK.bmp", "QB請求書：鑑型　(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
        {sei, "mnuSeiDG", "合計型(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&5)", "Sei_DG.bmp", "QB請求書：合計型(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
        {sei, "mnuSeiDM", "明細型(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用) (&6)", "Sei_DM.bmp", "QB請求書：明細型(ﾄﾞｯﾄﾌﾟﾘﾝﾀ用).bmp", true},
    };
    for (const Sample& s : samples) {
        QAction* a = s.Menu->addAction(QString::fromUtf8(s.Caption));
        a->setObjectName(QLatin1String(s.Name));
        // The handler keeps its own copies of both names, because the samples table lives on the
        // stack and is gone when the user picks an item.
        const QString file = QString::fromUtf8(s.File), proposed = QString::fromUtf8(s.Proposed);
        connect(a, &QAction::triggered, this, [file, proposed] { SaveSampleFile(file, proposed); });
        if (s.Dot)
            mnuDotBitMaps.push_back(a);
    }
    // Stays hidden until FormShow has asked IsCloudEdition.
    mnuBitMap->menuAction()->setVisible(false);
    // The bar was cleared at the start, so the manual and version items have to be put back here
    // under the new help menu.
    help->addAction(mnuitmManual);
    help->addAction(mnuitmVersion);

    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    addMenu(popMenu);
    popMenu->addSeparator();
    popMenu->addActions({actEditCut, actEditCopy, actEditPaste, actEditSelectAll, actEditDelete});
    popMenu->addSeparator();
    popMenu->addAction(actFormControlPro);
    alignMenu(popMenu);
    popMenu->addActions({actFormBringToFront, actFormSendToBack});
    popMenu->addSeparator();
    popMenu->addActions({actViewInvisible, actViewVisibleAll, actVRMDspList});
}

// ---- work area layout -------------------------------------------------------------------------

void TFMQBMKDesignForm::FormResize(TObject* Sender)
{
    TFMWGPR_0A1::FormResize(Sender);
    LayoutWorkArea();
}

// Divides the space below the title. With a window of 1000 by 700 and top at 40, h is 700 - 40 -
// 24 = 636: the horizontal ruler takes y 40 to 56, the paper box starts at 117, 57 with 883 by
// 619, and the message bar sits at y 676.
void TFMQBMKDesignForm::LayoutWorkArea()
{
    // A resize can arrive while the form is still being built. The message bar is created after
    // the rulers and scroll boxes, so once it exists they do too.
    if (!mesBar || !pnlTitle)
        return;
    // QRect::bottom() is the last row inside the rectangle, hence the added 1.
    const int top = pnlTitle->geometry().bottom() + 1;
    // Sizes are held at 0 or above, so a very small window gives empty areas instead of negative
    // ones.
    const int w = width(), h = std::max(0, height() - top - kMesBarHeight);
    pnlHor->setGeometry(0, top, w, kRulerSize);
    scrBox2->setGeometry(0, top + kRulerSize, kColumnWidth, std::max(0, h - kRulerSize));
    pnlVer->setGeometry(kColumnWidth, top + kRulerSize, kRulerSize, std::max(0, h - kRulerSize));
    scrBox1->setGeometry(kColumnWidth + kRulerSize, top + kRulerSize, std::max(0, w - kColumnWidth - kRulerSize),
                         std::max(0, h - kRulerSize));
    mesBar->SetBounds(0, top + h, w, kMesBarHeight);
    SyncDock();
}

// ---- lifecycle --------------------------------------------------------------------------------

void TFMQBMKDesignForm::Execute()
{
    if (!DesignPrinterInstalled()) {
        ErrorMessage(LoadStr(4379) + QStringLiteral("\n終了します。"), {dbkOk}, dbkOk, 321);
        return;
    }
    ShowModal();
}

void TFMQBMKDesignForm::FormCreate(TObject* Sender)
{
    TFMWGPR_0A1::FormCreate(Sender);
    // Without a printer DM stays null, which is why the methods that can still run in that state
    // test it first.
    if (DesignPrinterInstalled())
        DM = new TFmQBDMDesignForm(this);
    FFocusedControl = nullptr;
    FIsMultiSelectCtrlDragging = FIsMultiSelectCtrlDragImageDrawing = false;
    Now_Shape = nullptr;
    Pixel_Move = Pixel_Stretch = 1;
    Is_Reading_Dom = false;
}

void TFMQBMKDesignForm::FormShow(TObject* Sender)
{
    TFMWGPR_0A1::FormShow(Sender);
    PlaceInsideScreen();
    mnuBitMap->menuAction()->setVisible(IsCloudEdition());
    // The setting merely permits maker mode. ToggleMakerMode does the switching, and the flag is
    // cleared again on showing.
    Is_VRM_DspMode = ReadSystemIni(kDesignScreenSection, QStringLiteral("VRM_Mode")) == QLatin1String("1");
    SetupDocFilter(DM ? DM->LayoutRec.KND_LAYOUT : 0);
    SetupPageFilterKeys();
    if (DM)
        DM->IsVrmMode = false;
    SetToolButtons(false);
    scrBox1->widget()->hide();
    scrBox2->hide();
    Now_Caption = cmSample;
    Now_Zoom = 100;
    Now_EditNo = -1;
    // Index 2 is the 100% entry, in step with Now_Zoom.
    actZoom[2]->setChecked(true);
    actViewDspSample->setChecked(true);
    actViewDspDataNM->setChecked(false);
    ResetFilters();
    SetGrabMode(true);
}

void TFMQBMKDesignForm::FormActivate(TObject* Sender)
{
    TFMWGPR_0A1::FormActivate(Sender);
    WriteCompanyIni(kDesignScreenSection, QStringLiteral("RectColor"), QString::number(clBlue));
    WriteCompanyIni(kDesignScreenSection, QStringLiteral("FontColor"), QString::number(10046720));
    bool ok = false;
    const int rect = ReadCompanyIni(kDesignScreenSection, QStringLiteral("RectColor")).toInt(&ok);
    // A stored text that is not a number falls back to the same fixed colour.
    FRectColor = ok ? TColor(rect) : clBlue;
    const int font = ReadCompanyIni(kDesignScreenSection, QStringLiteral("FontColor")).toInt(&ok);
    FFontColor = ok ? TColor(font) : TColor(10046720);
    UpdateCommandStates();
    // The layout list once, when the screen opens.
    if (!FActivated && DM) {
        // Set before the list is opened: closing that dialog activates this window again, and
        // without the flag the list would come up a second time.
        FActivated = true;
        // Queued, so the modal list opens from the event loop after this activation has been
        // handled, not in the middle of it.
        QMetaObject::invokeMethod(this, [this] { Guarded([this] { OpenCommand(); }); }, Qt::QueuedConnection);
    }
}

void TFMQBMKDesignForm::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_0A1::FormCloseQuery(Sender, CanClose);
    // The user is asked only if the base class has not refused already. After ExitCommand the
    // canvas is hidden, so AskDiscard returns true here without a second question.
    if (CanClose && !AskDiscard())
        CanClose = false;
}

void TFMQBMKDesignForm::FormDestroy(TObject* Sender)
{
    // The grab ends first, then the lists and surface items go while DM and the handle still
    // exist. The handle and DM are deleted after that, and both pointers are set to null because
    // other methods test them.
    if (DM) {
        SetGrabMode(false);
        DM->EditList.clear();
        DM->ClipList.clear();
        ClearSurface();
    }
    delete grbHandle;
    grbHandle = nullptr;
    delete DM;
    DM = nullptr;
    // The main window comes back as the user left it, shown.
    if (QWidget* main = ApplicationWindow(); main && main->isHidden())
        main->show();
    TFMWGPR_0A1::FormDestroy(Sender);
}

// Prefers the main menu form, otherwise takes the nearest widget up the owner chain. If that
// widget lies in this very window the result is null, so callers must be ready for no main window.
QWidget* TFMQBMKDesignForm::ApplicationWindow() const
{
    if (TForm* menu = TFMWGPR_001::MainMenuForm(); menu && menu != this)
        return menu;
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* w = dynamic_cast<QWidget*>(c))
            return w->window() != this ? w->window() : nullptr;
    return nullptr;
}

// Shrinks the window to the free area of the main window's screen and centres it there; it does
// not enlarge it. A maximized window is left as it is.
void TFMQBMKDesignForm::PlaceInsideScreen()
{
    if (isMaximized())
        return;
    QWidget* main = ApplicationWindow();
    QScreen* screen = main && main->isVisible() ? main->screen() : nullptr;
    // Without a visible main window the primary screen is used, and if there is none the window
    // keeps its place.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window manager frames this window as it frames the main window;
    // before the first showing the frame is not known otherwise.
    QMargins frame;
    if (main && main->isVisible()) {
        const QRect outer = main->frameGeometry(), inner = main->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    // The frame has to fit as well. With a free area of 1920 by 1040 and frame margins of 8, 31, 8
    // and 8, a window of 1200 by 1100 keeps its width but gets the height 1040 - 31 - 8 = 1001.
    const int w = std::min(width(), area.width() - frame.left() - frame.right());
    const int h = std::min(height(), area.height() - frame.top() - frame.bottom());
    if (w != width() || h != height())
        resize(w, h);
    const int outerW = w + frame.left() + frame.right(), outerH = h + frame.top() + frame.bottom();
    // move() places the outer corner of the frame, so the outer size is centred. An outer width of
    // 1216 on a 1920 wide area gives x = 352.
    move(area.left() + (area.width() - outerW) / 2, area.top() + (area.height() - outerH) / 2);
}

// ---- keys -------------------------------------------------------------------------------------

void TFMQBMKDesignForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_0A1::FormKeyDown(Sender, Key, Shift);
    // Zero means that the key has been used up, which is also how this method reports it below.
    if (Key == 0)
        return;
    // Enter moves the focus forward and F1 without modifiers moves it back.
    if (Key == VK_RETURN || (Key == VK_F1 && Shift.Empty())) {
        focusNextPrevChild(Key == VK_RETURN);
        Key = 0;
        return;
    }
    // Escape leaves an add mode and takes a shape that is still being drawn off the paper. In grab
    // mode the key goes on to ArrowKey like the others.
    if (Key == VK_ESCAPE && DS_Status != dsGrab) {
        if (Now_Shape)
            RemoveSurfaceItem(Now_Shape);
        SetGrabMode(true);
        UpdateCommandStates();
        Key = 0;
        return;
    }
    // Guarded returns nothing, so the answer comes out through this variable. Capturing by
    // reference is sound because Guarded runs the call at once. If ArrowKey throws, the value
    // stays false and the key is not used up.
    bool arrow = false;
    Guarded([&] { arrow = ArrowKey(Key, Shift); });
    if (arrow)
        Key = 0;
}

bool TFMQBMKDesignForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (scrBox1 && Watched == scrBox1->viewport()) {
        if (Event->type() == QEvent::Wheel) {
            auto* we = static_cast<QWheelEvent*>(Event);
            // A wheel notch is 120 units, and one notch up lowers the scroll value by three single
            // steps: with a step of 20 the paper moves 60 pixels.
            const int notches = we->angleDelta().y() / 120;
            QScrollBar* v = scrBox1->verticalScrollBar();
            v->setValue(v->value() - notches * 3 * v->singleStep());
            we->accept();
            // Reporting the event as handled keeps the viewport from scrolling a second time by
            // its own rule.
            return true;
        }
        // The switch to maker mode is open only while the setting permits it and the work area is
        // empty.
        if (Event->type() == QEvent::MouseButtonDblClick && Is_VRM_DspMode && !IsOpen()) {
            ToggleMakerMode();
            return true;
        }
    }
    return TFMWGPR_0A1::eventFilter(Watched, Event);
}

// ---- command states ---------------------------------------------------------------------------

bool TFMQBMKDesignForm::IsOpen() const { return scrBox1 && scrBox1->widget() && !scrBox1->widget()->isHidden(); }

bool TFMQBMKDesignForm::HasPrinter() const { return DesignPrinterInstalled(); }

// Works out the enabled and visible flags anew from the open state, the selection, the mode and
// the lists. Nothing calls it automatically, so a method that changes one of these has to call it
// at its end.
void TFMQBMKDesignForm::UpdateCommandStates()
{
    if (!DM) {
        // With DM null there is nothing to design, and leaving the screen is the one command that
        // stays.
        for (QAction* a : actions())
            a->setEnabled(a == actFileExit);
        return;
    }
    // Refreshes GrabLabels and GrabShapes, from which the counts below are taken; without it they
    // could describe an earlier selection.
    CollectGrabbed();
    const bool open = IsOpen();
    const int labels = int(DM->GrabLabels.size()), shapes = int(DM->GrabShapes.size());
    actFilePrinterSetUp->setEnabled(HasPrinter());
    // Overwriting needs a layout that already has a number. One without it can be stored through
    // the save-as command, which asks just for an open layout.
    actFileSave->setEnabled(open && DM->LayoutRec.LAYOUT_SEQ > 0);
    for (QAction* a : {actFileSaveAs, actFileClose, actFileAdjustPrt, actEditAddLabel, actEditAddVerLine, actEditAddHorLine,
                       actEditAddSlaLine, actEditAddRect, actEditAddRoundRect, actEditAddOval})
        a->setEnabled(open);
    actFileFormPro->setEnabled(open);
    actFileExport->setEnabled(open);
    actFilePreviiew->setEnabled(open && HasPrinter());
    actFilePrint->setEnabled(actFilePreviiew->isEnabled());
    actEditSelectAll->setEnabled(open && DS_Status == dsGrab);
    actFileOpen->setEnabled(!open);
    actFileImport->setEnabled(!open);
    actFormLabelPro->setEnabled(labels > 0);
    actFormShapePro->setEnabled(shapes > 0);
    actFormControlPro->setEnabled(actFormLabelPro->isEnabled() || actFormShapePro->isEnabled());
    for (QAction* a : {actEditCopy, actEditCut, actEditDelete, actFormBringToFront, actFormSendToBack})
        a->setEnabled(labels + shapes > 0);
    // Aligning and size matching need at least two items of one sort. Three labels or two shapes
    // qualify, one label with one shape does not.
    const bool align = (labels > 1 && shapes == 0) || (labels == 0 && shapes > 1);
    for (QAction* a : {actFormAlignmentLeft, actFormAlignmentCenter, actFormAlignmentRight, actFormMinWidth,
                       actFormMaxWidth, actFormMinHeight, actFormMaxHeight})
        a->setEnabled(align);
    // Vertical alignment of labels also requires the same ParentType and BandID, because a shared
    // height has no meaning across bands. For shapes the flag stays true.
    bool sameBand = true;
    if (labels >= 2) {
        const TPropertyClass* first = DM->GrabLabels.front();
        for (const TPropertyClass* p : DM->GrabLabels)
            if (p->ParentType != first->ParentType || p->BandID != first->BandID)
                sameBand = false;
    }
    for (QAction* a : {actFormLayoutTop, actFormLayoutCenter, actFormLayoutBottom})
        a->setEnabled(align && sameBand);
    // Paste looks at the clip list alone, not at the open state. CloseCommand empties that list,
    // which turns the command off after closing.
    actEditPaste->setEnabled(!DM->ClipList.empty());
    actEditUndo->setEnabled(!DM->EditList.empty() && DS_Status == dsGrab);
    actVRMDspList->setEnabled(DM->IsVrmMode);
    actVRMDspList->setVisible(DM->IsVrmMode);
    mnuVRMDspMode->menuAction()->setVisible(DM->IsVrmMode);
    for (QAction* a : mnuDotBitMaps)
        a->setVisible(DM->IsUseOption());
}

void TFMQBMKDesignForm::SetToolButtons(bool Open)
{
    BeginControlButtonUpdate();
    // The entry at index i belongs to button i + 1, so the first goes to button 1 and the sixth to
    // button 6. While no layout is open these six get 0, but button 7, the exit, keeps its entry.
    const int ids[] = {3807, 3808, 3809, 872, 3810, 3811};
    for (int i = 0; i < 6; ++i)
        SetControlButton(i + 1, Open ? ids[i] : 0);
    SetControlButton(7, 3812);
    EndControlButtonUpdate();
}

void TFMQBMKDesignForm::RefreshCaption()
{
    SetCaption((DM ? DM->LayoutRec.LAYOUT_NM : QString()) + kTitleSuffix);
}

// Chooses the hint from DS_Status: one for grabbing, one for a label, which is set by a click, and
// one shared by the shapes, which are drawn by dragging.
void TFMQBMKDesignForm::ShowModeGuide()
{
    QString text;
    if (DS_Status == dsGrab)
        text = QStringLiteral("項目の書式を変更する場合は、該当する項目を選択して［書式設定］ボタンをクリックしてください。");
    else if (DS_Status == dsLabel)
        text = QStringLiteral("文字を追加する場所をクリックしてください。");
    else
        text = QStringLiteral("図形を追加する場所をクリックし、そのままドラッグしてください。");
    mesBar->SetCaption(text);
}

// Ends the grab mode before the new mode is entered. The hint and the command states both read
// DS_Status, so they come after it is set.
void TFMQBMKDesignForm::SetAddMode(TdsStatus Mode)
{
    SetGrabMode(false);
    DS_Status = Mode;
    ShowModeGuide();
    UpdateCommandStates();
}

// ---- open, save, close ------------------------------------------------------------------------

void TFMQBMKDesignForm::OpenCommand()
{
    if (!DM || IsOpen())
        return;
    SetGrabMode(false);
    int seq = 0;
    // Only the result 13 counts as a choice. After any other the grab mode, switched off above, is
    // restored and nothing is opened.
    if (DesignerLayoutList(this, seq) != 13) {
        SetGrabMode(true);
        UpdateCommandStates();
        return;
    }
    DM->Now_LayoutSeq = seq;
    OpenLayoutSeq(seq);
}

// Replaces what is on the paper by the layout with this number. Loading fills the data behind DM,
// building makes the controls from it, and the filters then decide which of them show.
void TFMQBMKDesignForm::OpenLayoutSeq(int Seq)
{
    SetGrabMode(false);
    ClearSurface();
    try {
        DM->LoadFromPRLAYOUT(Seq);
        BuildSurfaceFromDom();
    } catch (const Exception& E) {
        // A failure may come after part of the surface has been built. The remains are removed and
        // the screen goes back to the closed state, so the open command is available again.
        ClearSurface();
        scrBox1->widget()->hide();
        scrBox2->hide();
        SetToolButtons(false);
        SetGrabMode(true);
        UpdateCommandStates();
        ErrorMessage(E.Message());
        return;
    }
    AssignBandlessShapes();
    // Cleared after the surface is complete, so that what loading and band assignment did does not
    // count as a change by the user.
    IsChanged = false;
    DesignerGuide(this, true);
    SetGrabMode(true);
    // The document entries depend on the kind of layout, so they are rebuilt before ResetFilters
    // sets the ticks.
    SetupDocFilter(DM->LayoutRec.KND_LAYOUT);
    ResetFilters();
    for (QWidget* w : SurfaceItems())
        ApplyVisibilityFilters(w);
    // Items created after the handle would lie above its grips, so the grips are brought to the
    // top again.
    grbHandle->RaiseParts();
    UpdateCommandStates();
}

// Returns true only if the layout can go out as it stands. When a label has to be added or an item
// lies outside the print area it returns false, even after putting that right, so the user sees
// the result and starts the command again.
bool TFMQBMKDesignForm::CheckBeforeOutput()
{
    const QString hikae = DesignFilters::GetDataName_Hikae(DM->LayoutRec.KND_LAYOUT);
    // An empty name means that this kind of layout has no such mark, and the loop is skipped.
    if (!hikae.isEmpty())
        for (TPropertyClass* p : DM->LabelList)
            if (p->DataName == hikae)
                if (auto* w = dynamic_cast<QWidget*>(p->Control)) {
                    // A mark taken out of a body band stays where it stands
                    // on the paper: measured again, it becomes a page header
                    // or footer item by its bottom edge.
                    DesignFilters::Clear_PropertyOfHikae(*p);
                    StoreControlGeometry(w);
                    ShowLabelCaption(w);
                }
    std::vector<const TPropertyClass*> labels(DM->LabelList.begin(), DM->LabelList.end());
    if (!DesignFilters::Check_Hikae(DM->LayoutRec.KND_LAYOUT, labels)) {
        InfoMessage(QStringLiteral("（控）の文字項目がないため、項目を追加します。\r\nこの項目は、電子帳簿タブで書類を出力したときのみ印刷されます。"));
        SetGrabMode(false);
        TssLabel* l = NewSurfaceLabel();
        TPropertyClass* p = PropertyOf(l);
        const QString caption = QStringLiteral("（控）");
        // Placed before the band is assigned below, because AssignBandByPosition goes by where the
        // label stands.
        l->move(Now_BandLeft, HeadTop());
        ApplyLabelFont(l);
        l->SetCaption(caption);
        // Switching the automatic size on fits the label to its text, and switching it off again
        // freezes that size. Font and caption must be set before, since they determine it.
        l->SetAutoSize(true);
        l->SetAutoSize(false);
        p->ProCaption = caption;
        p->DataName = hikae;
        p->SampleData = caption;
        AssignBandByPosition(l);
        StoreControlGeometry(l);
        ApplyControlProperty(l);
        grbHandle->RaiseParts();
        SetGrabMode(true);
        FocusControl(l);
        UpdateCommandStates();
        return false;
    }
    std::vector<QWidget*> outside;
    // The first pass just tests, with false as second argument. Items are moved in a second pass
    // with true, after the user has agreed.
    for (QWidget* w : SurfaceItems())
        if (!IsInPrintArea(w, false))
            outside.push_back(w);
    if (!outside.empty()) {
        if (ConfirmMessage(QStringLiteral("印刷領域外にある項目を自動移動しますか？"), {dbkOk, dbkCancel}, dbkOk) == dmrOk) {
            for (QWidget* w : outside) {
                IsInPrintArea(w, true);
                StoreControlGeometry(w);
            }
            // The focused item may be among those moved, so the handle is fitted to its new place.
            if (FFocusedControl)
                grbHandle->AlignTo(FFocusedControl);
            pnlPaper->update();
        }
        // Also reached when the user declines: with items outside the print area nothing is saved
        // or printed.
        return false;
    }
    return true;
}

void TFMQBMKDesignForm::SaveCommand(bool SaveAs)
{
    if (!IsOpen() || !CheckBeforeOutput())
        return;
    const bool ok = SaveAs ? DM->SaveForm_Name() : DM->SaveForm();
    // When the store returns false, IsChanged stays set and closing will still ask.
    if (!ok)
        return;
    RefreshCaption();
    IsChanged = false;
    UpdateCommandStates();
}

// True means the caller may go on: nothing is open, nothing was changed, or the user gave the
// changes up. Cancel is the preset answer, so a hasty Enter keeps the work.
bool TFMQBMKDesignForm::AskDiscard()
{
    if (!IsOpen() || !IsChanged)
        return true;
    if (ConfirmMessage(QStringLiteral("現在の変更内容を保存せずに終了しますか？"), {dbkOk, dbkCancel}, dbkCancel) != dmrOk)
        return false;
    // Hiding the canvas makes IsOpen false, so further calls on the same way out do not ask again.
    scrBox1->widget()->hide();
    return true;
}

// Takes the screen back to its state without a layout. It uses DM without a test; ExitCommand
// therefore checks before calling, and the close command is disabled while DM is null.
void TFMQBMKDesignForm::CloseCommand()
{
    if (!AskDiscard())
        return;
    SetGrabMode(false);
    scrBox1->widget()->hide();
    scrBox2->hide();
    DM->EditList.clear();
    DM->ClipList.clear();
    for (TDesignPaintPanel* r : BandRows)
        delete r;
    BandRows.clear();
    ClearSurface();
    // A blank record replaces the closed one before UpdateCommandStates and RefreshCaption read
    // it, so the number and name of the old layout do not linger.
    DM->LayoutRec = TCstmFormRec();
    SetGrabMode(true);
    UpdateCommandStates();
    SetToolButtons(false);
    RefreshCaption();
}

void TFMQBMKDesignForm::ExitCommand()
{
    // Asked here first, so a refusal leaves the screen untouched. CloseCommand and the close query
    // call AskDiscard again, but by then a discarded layout no longer counts as open.
    if (!AskDiscard())
        return;
    if (DM)
        CloseCommand();
    Close();
}

// ---- settings, printing, packages -------------------------------------------------------------

void TFMQBMKDesignForm::FormSettingsCommand()
{
    if (!actFileFormPro->isEnabled() || !DesignerIsAvailablePrinter(this, true))
        return;
    CollectGrabbed();
    // Real copies are taken because leaving the grab mode drops the selection. They are put back
    // after the dialog, and ReselectGrabbed builds the selection from them.
    const std::vector<TPropertyClass*> labels = DM->GrabLabels, shapes = DM->GrabShapes;
    SetGrabMode(false);
    if (DesignerFormSettings(this) == 13) {
        // A confirmed dialog counts as a change, whether or not a value differs.
        IsChanged = true;
        LayoutPaper();
        ApplyAllProperties();
        actViewDspGrid->setChecked(DM->IsDspGrid);
        pnlPaper->update();
    }
    SetGrabMode(true);
    DM->GrabLabels = labels;
    DM->GrabShapes = shapes;
    ReselectGrabbed();
    UpdateCommandStates();
}

void TFMQBMKDesignForm::PrintCommand(bool Preview)
{
    if (!IsOpen() || !CheckBeforeOutput() || !DesignerIsAvailablePrinter(this, true))
        return;
    SetGrabMode(false);
    pnlTop->setEnabled(false);
    scrBox1->setEnabled(false);
    SetPrinterReset(false);
    // Undoes the locked state on each way out, including an exception on its way to Guarded. It is
    // declared after the state was changed and before printing, so the preview has ended by the
    // time it runs.
    struct Restore {
        TFMQBMKDesignForm* F;
        ~Restore()
        {
            SetPrinterReset(true);
            F->scrBox1->setEnabled(true);
            F->pnlTop->setEnabled(true);
            F->SetGrabMode(true);
            F->UpdateCommandStates();
        }
    } restore{this};
    if (Preview) {
        BeginPreview();
        try {
            DesignerExecutePrint(this);
        } catch (...) {
            // The preview has to be ended before the exception travels on, or BeginPreview would
            // be left without its counterpart.
            EndPreview();
            throw;
        }
        EndPreview();
    } else {
        DesignerExecutePrint(this);
    }
}

void TFMQBMKDesignForm::AdjustPrintCommand()
{
    // The record stores tenths as whole numbers: a POSITION_X of 15 is shown as 1.5. A reference
    // is used, so assignments below go straight into the current layout.
    TCstmFormRec& r = DM->LayoutRec;
    double x = r.POSITION_X / 10.0, y = r.POSITION_Y / 10.0, h = r.STRETCH_H / 10.0, v = r.STRETCH_V / 10.0;
    // The offsets reach the database only with the next store: a confirmed
    // change counts as a change of the layout, so that closing asks before
    // it is lost; a cancelled dialog leaves the record as it was.
    bool confirmed = false;
    // This branch edits the two offsets only; both stretch values return to the record as they
    // were read.
    if (r.IS_DOT == 1) {
        std::unique_ptr<TFMQBWNCstmFormAdjust> f(new TFMQBWNCstmFormAdjust(this));
        confirmed = f->Execute(x, y) == 13;
    } else {
        // One value outside -5 to 5 resets all four. A POSITION_X of 62, which is 6.2, makes the
        // dialog start from zero throughout.
        for (double m : {x, y, h, v})
            if (m < -5 || m > 5) {
                x = y = h = v = 0;
                break;
            }
        TaaQrMargin margin;
        std::unique_ptr<TaaMarginSrchDialog> dlg(new TaaMarginSrchDialog(this));
        margin.SetForm(dlg.get());
        margin.SetTopMargin(Currency(y));
        margin.SetLeftMargin(Currency(x));
        margin.SetHorizontalStretch(Currency(h));
        margin.SetVerticalStretch(Currency(v));
        confirmed = margin.Execute() == int(mrOk);
        y = margin.TopMargin().ToDouble();
        x = margin.LeftMargin().ToDouble();
        h = margin.HorizontalStretch().ToDouble();
        v = margin.VerticalStretch().ToDouble();
    }
    if (!confirmed)
        return;
    const TCstmFormRec before = r;
    // Turned back into tenths and cut towards zero: 1.57 becomes 15 and -1.57 becomes -15.
    r.POSITION_X = int(std::trunc(x * 10));
    r.POSITION_Y = int(std::trunc(y * 10));
    r.STRETCH_H = int(std::trunc(h * 10));
    r.STRETCH_V = int(std::trunc(v * 10));
    // Compared with the copy taken before, so confirming the dialog without a difference does not
    // count as a change.
    if (r.POSITION_X != before.POSITION_X || r.POSITION_Y != before.POSITION_Y || r.STRETCH_H != before.STRETCH_H
        || r.STRETCH_V != before.STRETCH_V)
        IsChanged = true;
}

void TFMQBMKDesignForm::ImportCommand()
{
    if (IsOpen() || !DesignerImport(this))
        return;
    AttachSurfaceItems();
    AssignBandlessShapes();
    SetGrabMode(true);
    // Unlike a layout opened from the list, an imported one starts as changed, so closing asks
    // before it is lost.
    IsChanged = true;
    UpdateCommandStates();
}

void TFMQBMKDesignForm::ExportCommand()
{
    if (IsOpen())
        DesignerExport(this);
}

void TFMQBMKDesignForm::PrinterSetupCommand()
{
    DesignerChangePrinter(this);
    UpdateCommandStates();
}

// ---- filters ----------------------------------------------------------------------------------

void TFMQBMKDesignForm::SetupDocFilter(int KndLayout)
{
    // The entries of the previous layout are deleted, and the vector is emptied straight after,
    // because SetupPageFilterKeys walks it and would meet dead pointers.
    for (QAction* a : actViewDspDoc) {
        mnuDspDoc->removeAction(a);
        delete a;
    }
    actViewDspDoc.clear();
    // QMenu::clear deletes only actions the menu owns. The entry for all documents belongs to the
    // form, so it survives and can be added again.
    mnuDspDoc->clear();
    mnuDspDoc->addAction(actViewDspDocAll);
    // Kind 1 gets four documents and kind 2 gets two. For other kinds, such as the 0 passed while
    // DM is null, the entry for all documents stands alone.
    QStringList docs;
    if (KndLayout == 1)
        docs = {QStringLiteral("納品書(&1)"), QStringLiteral("受領書(&2)"), QStringLiteral("納品書（控）(&3)"),
                QStringLiteral("請求明細書(&4)")};
    else if (KndLayout == 2)
        docs = {QStringLiteral("請求書(&1)"), QStringLiteral("請求書（控）(&2)")};
    for (int i = 0; i < docs.size(); ++i) {
        QAction* a = new QAction(docs.at(i), this);
        a->setObjectName(QStringLiteral("actViewDspDoc%1").arg(i + 1));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { ChooseDocFilter(a); });
        addAction(a);
        mnuDspDoc->addAction(a);
        actViewDspDoc.push_back(a);
    }
    // The new entries have no keys yet, so the keys are handed out again.
    SetupPageFilterKeys();
}

// In maker mode F1 stands for all documents, F2 onwards for the single ones, and F9 to F12 for the
// pages. Outside it an empty sequence takes the keys away, which leaves plain F1 to FormKeyDown.
void TFMQBMKDesignForm::SetupPageFilterKeys()
{
    const bool maker = DM && DM->IsVrmMode;
    const int docKeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
    actViewDspDocAll->setShortcut(maker ? QKeySequence(docKeys[0]) : QKeySequence());
    // The bound keeps the index inside the five keys: four documents use F2 to F5, and a fifth
    // would get none.
    for (std::size_t i = 0; i < actViewDspDoc.size(); ++i)
        actViewDspDoc[i]->setShortcut(maker && i + 1 < 5 ? QKeySequence(docKeys[i + 1]) : QKeySequence());
    const int pageKeys[] = {Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};
    QAction* pages[] = {actViewDspPageAll, actViewDspPageFirst, actViewDspPageMiddle, actViewDspPageLast};
    for (int i = 0; i < 4; ++i)
        pages[i]->setShortcut(maker ? QKeySequence(pageKeys[i]) : QKeySequence());
    SetupVrmFilterKeys();
}

void TFMQBMKDesignForm::SetupVrmFilterKeys()
{
    // In maker mode Shift+F1 shows every item and Shift+F2 to Shift+F4 sit
    // on the alternative of each pair not chosen (on the first while all
    // are shown); outside it the item filters have no keys.
    const bool maker = DM && DM->IsVrmMode;
    QAction* pairs[3][2] = {{actVRMDspGoodsCD_9, actVRMDspGoodsCD_16},
                            {actVRMDspGoodsCD_Prt, actVRMDspGoodsCD_Nop},
                            {actVRMDspMeisai_Ue, actVRMDspMeisai_Sita}};
    const int keys[3] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4};
    actVRMDspAll->setShortcut(maker ? QKeySequence(Qt::SHIFT | Qt::Key_F1) : QKeySequence());
    for (int i = 0; i < 3; ++i) {
        // Both keys are dropped first. If the two actions of a pair held the same key for a
        // moment, Qt would treat it as ambiguous.
        pairs[i][0]->setShortcut(QKeySequence());
        pairs[i][1]->setShortcut(QKeySequence());
        if (!maker)
            continue;
        // With the 9 digit item chosen, Shift+F2 lies on the 16 digit one. Pressing it moves the
        // tick, and the next call puts the key back on the first, so one key flips the pair.
        QAction* keyed = !actVRMDspAll->isChecked() && pairs[i][0]->isChecked() ? pairs[i][1] : pairs[i][0];
        keyed->setShortcut(QKeySequence(Qt::SHIFT | keys[i]));
    }
}

// Returns the three filter groups to "show all". setChecked does not emit triggered, so the choose
// methods are not run and visibility has to be applied here.
void TFMQBMKDesignForm::ResetFilters()
{
    actViewDspDocAll->setChecked(true);
    for (QAction* a : actViewDspDoc)
        a->setChecked(false);
    actViewDspPageAll->setChecked(true);
    for (QAction* a : {actViewDspPageFirst, actViewDspPageMiddle, actViewDspPageLast})
        a->setChecked(false);
    actVRMDspAll->setChecked(true);
    for (QAction* a : {actVRMDspGoodsCD_9, actVRMDspGoodsCD_16, actVRMDspGoodsCD_Prt, actVRMDspGoodsCD_Nop,
                       actVRMDspMeisai_Ue, actVRMDspMeisai_Sita})
        a->setChecked(false);
    SetupVrmFilterKeys();
    if (DM && IsOpen())
        for (QWidget* w : SurfaceItems())
            ApplyVisibilityFilters(w);
}

void TFMQBMKDesignForm::ChooseDocFilter(QAction* Item)
{
    // Qt has toggled the item already: one that was ticked stays as it was.
    if (!Item->isChecked()) {
        Item->setChecked(true);
        return;
    }
    // The ticks behave like a choice of one: the chosen entry stays ticked and the others, the
    // entry for all documents included, are cleared.
    actViewDspDocAll->setChecked(Item == actViewDspDocAll);
    for (QAction* a : actViewDspDoc)
        a->setChecked(a == Item);
    RefreshVisibility();
    UpdateCommandStates();
}

// Works like ChooseDocFilter on the four page entries. Choosing the ticked entry again sets its
// tick back and leaves the paper alone.
void TFMQBMKDesignForm::ChoosePageFilter(QAction* Item)
{
    if (!Item->isChecked()) {
        Item->setChecked(true);
        return;
    }
    QAction* pages[] = {actViewDspPageAll, actViewDspPageFirst, actViewDspPageMiddle, actViewDspPageLast};
    for (QAction* a : pages)
        a->setChecked(a == Item);
    RefreshVisibility();
    UpdateCommandStates();
}

void TFMQBMKDesignForm::ChooseVrmFilter(QAction* Item)
{
    // Qt has toggled the item already: outside maker mode, and for an item
    // that was ticked, nothing changes.
    if (!DM || !DM->IsVrmMode || (!Item->isChecked() && Item != actVRMDspAll)) {
        Item->setChecked(!Item->isChecked());
        return;
    }
    QAction* pairs[3][2] = {{actVRMDspGoodsCD_9, actVRMDspGoodsCD_16},
                            {actVRMDspGoodsCD_Prt, actVRMDspGoodsCD_Nop},
                            {actVRMDspMeisai_Ue, actVRMDspMeisai_Sita}};
    // Choosing the ticked entry again gets here too, after Qt has unticked it, so the tick is set
    // anew and the pairs are cleared.
    if (Item == actVRMDspAll) {
        actVRMDspAll->setChecked(true);
        for (auto& p : pairs)
            p[0]->setChecked(false), p[1]->setChecked(false);
    } else {
        Item->setChecked(true);
        actVRMDspAll->setChecked(false);
        // Leaves exactly one tick in each pair. Coming from "show all", choosing the 16 digit item
        // ticks it, and the two other pairs, still empty, take their first entries: printed, and
        // upper row.
        for (auto& p : pairs) {
            if (p[0] == Item)
                p[1]->setChecked(false);
            if (p[1] == Item)
                p[0]->setChecked(false);
            if (!p[0]->isChecked() && !p[1]->isChecked())
                p[0]->setChecked(true);
        }
    }
    // The keys depend on the ticks, so they are dealt out after the ticks are final.
    SetupVrmFilterKeys();
    for (QWidget* w : SurfaceItems())
        ApplyVisibilityFilters(w);
    UpdateCommandStates();
}

// Switches maker mode, and only while no layout is open. The flag is changed first because the key
// setup reads it.
void TFMQBMKDesignForm::ToggleMakerMode()
{
    if (!DM || !Is_VRM_DspMode || IsOpen())
        return;
    DM->IsVrmMode = !DM->IsVrmMode;
    SetupPageFilterKeys();
    ChooseVrmFilter(actVRMDspAll);
    UpdateCommandStates();
}
