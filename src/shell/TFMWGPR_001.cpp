#include "shell/TFMWGPR_001.h"
#include "shell/TFMWGPR_081.h"

#include "controls/ssGrid.h"
#include "controls/ssDBGrid.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTraceLog.h"
#include "util/TDM_001.h"
#include "util/ssSystemInfo.h"
#include "shell/QBCommon.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Children.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBPdfNames.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_041.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_FormControl.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <utility>

namespace {

QPointer<TForm>& wgpr001MainMenuForm()
{
    static QPointer<TForm> form;
    return form;
}

TFMWGPR_001MessageFunc& wgpr001MessageFunc()
{
    static TFMWGPR_001MessageFunc func;
    return func;
}

std::function<void(const QString&, bool)>& wgpr001MenuLockFunc()
{
    static std::function<void(const QString&, bool)> func;
    return func;
}

std::function<void(TFMWGPR_001*, bool)>& wgpr001MenuLogFunc()
{
    static std::function<void(TFMWGPR_001*, bool)> func;
    return func;
}

// The data modules learn their screen's menu id through the nearest owning
// screen; installed once, by the first screen made.
void wgpr001InstallDMOwnerFunc()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    SetDMOwnerMenuStringFunc([](TComponent* Owner) {
        TFMWGPR_001* screen = TFMWGPR_001::OwnerScreenOf(Owner);
        return screen ? screen->FMenuString : QString();
    });
}

// A caption as a file name: characters a file name cannot hold become "_".

// A mouse press ends the key a screen remembers: a field left by a click
// was not left with the key pressed before it, and the exit handlers that
// ask for the last key run while the press moves the focus. F1 alone stays:
// it goes nowhere from some fields, and the field left afterwards, by any
// means, still takes back its value on entering. The window
// system delivers the press to the window first, before any control of it
// takes the focus; a press sent straight at a control moves the focus
// before the program sees it, which the focus-out of that move tells.
class TMousePressKeyReset : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Reset(PressedWidget(o, static_cast<QMouseEvent*>(e)));
            break;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason && o->isWidgetType())
                Reset(static_cast<QWidget*>(o));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QWidget* PressedWidget(QObject* o, QMouseEvent* e)
    {
        if (o->isWidgetType())
            return static_cast<QWidget*>(o);
        if (!o->isWindowType())
            return nullptr;
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget* top : tops)
            if (top->windowHandle() == o) {
                QWidget* at = top->childAt(e->position().toPoint());
                return at ? at : top;
            }
        return nullptr;
    }
    // Every screen the widget lies in (a screen may sit inside another).
    static void Reset(QWidget* w)
    {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* screen = dynamic_cast<TFMWGPR_001*>(p); screen && screen->FLastKey != VK_F1)
                screen->FLastKey = 0;
    }
};

void wgpr001InstallMousePressKeyReset()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new TMousePressKeyReset(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

// ---- creation and destruction ----

TFMWGPR_001::TFMWGPR_001(TComponent* AOwner) : TssFormFmBase(AOwner)
{
    wgpr001InstallDMOwnerFunc();
    wgpr001InstallMousePressKeyReset();
    KeyPreview = true;
    if (auto* ownerScreen = dynamic_cast<TFMWGPR_001*>(AOwner)) {
        FMenuString = ownerScreen->FMenuString;
        FHelpString = ownerScreen->FHelpString;
    }
}

TFMWGPR_001::~TFMWGPR_001()
{
    DoDestroy();
}

void TFMWGPR_001::DoCreate()
{
    if (!Created())
        TssFormFmBase::DoCreate();
    if (FCreated)
        return;
    FCreated = true;
    FormCreate(this);
    if (OnCreate)
        OnCreate(this);
}

void TFMWGPR_001::DoDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    FormDestroy(this);
}

namespace {
QString& wgpr001CaptionSuffix()
{
    static QString s;
    return s;
}
} // namespace

void TFMWGPR_001::SetCaptionSuffix(const QString& Suffix)
{
    wgpr001CaptionSuffix() = Suffix;
}

QString TFMWGPR_001::CaptionSuffix()
{
    return wgpr001CaptionSuffix();
}

QString TFMWGPR_001::Caption() const
{
    QString text = TssFormFmBase::Caption();
    const QString& suffix = wgpr001CaptionSuffix();
    if (!suffix.isEmpty() && !dynamic_cast<const TFMWGPR_081*>(this))
        text.remove(suffix);
    return text;
}

void TFMWGPR_001::SetCaption(const QString& Value)
{
    const QString& suffix = wgpr001CaptionSuffix();
    if (suffix.isEmpty() || dynamic_cast<const TFMWGPR_081*>(this))
        TssFormFmBase::SetCaption(Value);
    else
        TssFormFmBase::SetCaption(Value + suffix);
}

void TFMWGPR_001::FormCreate(TObject* /*Sender*/)
{
    // The caption of the form's design gets the suffix once.
    if (!wgpr001CaptionSuffix().isEmpty())
        SetCaption(Caption());
    // Every screen asks before it opens whether the process runs short of
    // resources, by the program's own threshold.
    TssSystemResourceWarning* resources = ssSystemResourceWarning();
    resources->SetMinFreeSystemResource(static_cast<std::uint16_t>(std::clamp(GetCheckResThreshold(), 0, 65535)));
    resources->Check();
    const QString connection = DMConnectionName();
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* query = dynamic_cast<TFDQuery*>(Components(i))) {
            query->Connection = nullptr;
            query->ConnectionName = connection;
        } else if (auto* grid = dynamic_cast<TssDBGrid*>(Components(i))) {
            SetAppDBGridStyle(grid);
        }
    }
    TForm* menu = wgpr001MainMenuForm();
    if (menu && Owner() == static_cast<TComponent*>(menu)) {
        FMainMenuLogged = true;
        WriteTraceLog(FMenuString, tlkStart);
        if (const auto& log = wgpr001MenuLogFunc())
            log(this, true);
        if (const auto& lock = wgpr001MenuLockFunc())
            lock(FMenuString, true);
    }
}

void TFMWGPR_001::FormDestroy(TObject* /*Sender*/)
{
    if (!FMainMenuLogged)
        return;
    FMainMenuLogged = false;
    WriteTraceLog(FMenuString, tlkEnd);
    if (const auto& log = wgpr001MenuLogFunc())
        log(this, false);
    if (const auto& lock = wgpr001MenuLockFunc())
        lock(FMenuString, false);
}

// ---- the button slots: no bars in this base ----

void TFMWGPR_001::BeginFunctionButtonUpdate() {}
void TFMWGPR_001::EndFunctionButtonUpdate() {}
void TFMWGPR_001::ClearFunctionButtons() {}
void TFMWGPR_001::ClearControlButtons() {}
void TFMWGPR_001::SetFunctionButton(int /*No*/, int /*MsgID*/) {}
void TFMWGPR_001::SetControlButton(int /*No*/, int /*MsgID*/) {}

// ---- showing ----

void TFMWGPR_001::Show()
{
    FIsShowModal = false;
    FClosedForController = false;
    TForm::Show();
}

TModalResult TFMWGPR_001::ShowModal()
{
    FIsShowModal = true;
    FClosedForController = false;
    return TForm::ShowModal();
}

void TFMWGPR_001::Release()
{
    TForm::Release();
}

void TFMWGPR_001::DoExitForm()
{
    if (QCoreApplication::closingDown())
        return;
    if (OnExitForm)
        OnExitForm(this);
}

void TFMWGPR_001::DoShow()
{
    if (ShownBackFromMinimize())
        return;
    // A new showing: the screen's activation handler runs again once.
    FActivated = false;
    FormShow(this);
    TForm::DoShow();
}

void TFMWGPR_001::DoHide()
{
    if (HiddenForMinimize())
        return;
    FActivated = false;
    TForm::DoHide();
}

void TFMWGPR_001::FormShow(TObject* /*Sender*/) {}

void TFMWGPR_001::Activate()
{
    update();
    // Later activations (after a message box, a click back from another
    // window) must not reload the screen, nor forget the key that was
    // pressed last: field exits still ask for it.
    if (FActivated)
        return;
    FActivated = true;
    FLastKey = 0;
    FormActivate(this);
    TForm::Activate();
}

void TFMWGPR_001::ResetActivationUnlessBackFromOwnBox()
{
    if (!TakeMessageBoxShownOver(this))
        ResetActivation();
}

void TFMWGPR_001::Deactivate()
{
    // A screen closed for its controller is still alive; it leaves the
    // screen once another window has the focus.
    if (FClosedForController && isVisible())
        hide();
    TForm::Deactivate();
}

void TFMWGPR_001::FormActivate(TObject* /*Sender*/) {}

// ---- keys ----

void TFMWGPR_001::KeyDown(Word& Key, TShiftState Shift)
{
    if (FSendKeyDepth > 0)
        return;
    FormKeyDown(this, Key, Shift);
    if (Key != 0)
        TssFormFmBase::KeyDown(Key, Shift);
}

void TFMWGPR_001::KeyPress(char16_t& Key)
{
    if (FSendKeyDepth > 0)
        return;
    FormKeyPress(this, Key);
    if (Key != 0)
        TssFormFmBase::KeyPress(Key);
}

void TFMWGPR_001::FormKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift)
{
    if (Key == 0)
        return;
    FLastKey = Key;
    if (Key == VK_ESCAPE) {
        QWidget* w = FindButtonByCaption(QStringLiteral("ｷｬﾝｾﾙ"));
        if (!w)
            w = FindButtonByCaption(QStringLiteral("キャンセル"));
        if (w) {
            Key = 0;
            if (auto* button = dynamic_cast<TButton*>(w))
                button->Click();
        }
    } else if (Key == VK_F10 && Shift.Empty() && !HasF10Button()) {
        // Plain F10 would open the window's menu; Ctrl+F10 and the like
        // belong to the screen's tool bar.
        Key = 0;
    }
}

void TFMWGPR_001::FormKeyPress(TObject* /*Sender*/, char16_t& /*Key*/) {}

QWidget* TFMWGPR_001::FindButtonByCaption(const QString& Caption) const
{
    // Only buttons that can take the focus: the buttons of the tool and
    // function-key bars never do, and Esc never presses one of them.
    const auto buttons = ChildrenOfType<TButton>(this);
    for (TButton* b : buttons)
        if (b->Caption() == Caption && b->focusPolicy() != Qt::NoFocus
            && b->isVisibleTo(const_cast<TFMWGPR_001*>(this)) && b->isEnabled())
            return b;
    return nullptr;
}

bool TFMWGPR_001::HasF10Button() const
{
    if (FindComponent(QStringLiteral("btnF10")))
        return true;
    return findChild<QWidget*>(QStringLiteral("btnF10")) != nullptr;
}

// ---- closing ----

bool TFMWGPR_001::CloseQuery()
{
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose)
        return false;
    return TForm::CloseQuery();
}

void TFMWGPR_001::FormCloseQuery(TObject* /*Sender*/, bool& CanClose)
{
    if (IsReportPrinting(this)) {
        ShowBaseMessage(QStringLiteral("印刷処理中です。終了できません。"), 705);
        CanClose = false;
    }
}

void TFMWGPR_001::DoClose(TCloseAction& Action)
{
    FormClose(this, Action);
    TForm::DoClose(Action);
    // A screen that frees itself waits until its controller heard of it.
    if (FClosedForController && Action == TCloseAction::caFree) {
        Action = TCloseAction::caNone;
        FReleaseAfterNotify = true;
    }
}

void TFMWGPR_001::FormResize(TObject* /*Sender*/) {}

void TFMWGPR_001::resizeEvent(QResizeEvent* e)
{
    TssFormFmBase::resizeEvent(e);
    if (TssFormResize* zoom = FormResize(); zoom && zoom->Zooming())
        return;
    FormResize(this);
}

void TFMWGPR_001::FormClose(TObject* /*Sender*/, TCloseAction& Action)
{
    auto* controller = dynamic_cast<TFMWGPR_041*>(Owner());
    if (!controller || FIsShowModal)
        return;
    Action = TCloseAction::caNone;
    FClosedForController = true;
    controller->FScreenBounds = TRect{x(), y(), x() + width(), y() + height()};
    controller->PostAfterExecute(this);
}

// ---- helpers ----

TPanel* TFMWGPR_001::DummyPanel()
{
    if (!FDummyPanel) {
        FDummyPanel = new TPanel(this, this);
        FDummyPanel->SetName(QStringLiteral("DummyPanel"));
        FDummyPanel->SetBevelOuter(TPanelBevel::bvNone);
        FDummyPanel->SetTabStop(false);
        FDummyPanel->setFocusPolicy(Qt::ClickFocus);
        // One pixel outside the client area: it can take the focus, nobody
        // sees it.
        FDummyPanel->setGeometry(-2, -2, 1, 1);
        FDummyPanel->show();
    }
    return FDummyPanel;
}

bool TFMWGPR_001::CanChangeFocus()
{
    QWidget* active = focusWidget();
    TPanel* sink = DummyPanel();
    if (!active || active == sink)
        return true;
    sink->SetFocus();
    if (focusWidget() != sink)
        return false;
    if (TWinControl* c = TFocusRules::ControlOf(active))
        c->SetFocus();
    else
        active->setFocus();
    return true;
}

void TFMWGPR_001::ClearKeyMessage()
{
    static const QEvent::Type types[] = {QEvent::KeyPress, QEvent::KeyRelease, QEvent::MouseButtonPress,
                                         QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick};
    QList<QWidget*> widgets = findChildren<QWidget*>();
    widgets.append(this);
    for (QWidget* w : widgets)
        for (QEvent::Type t : types)
            QCoreApplication::removePostedEvents(w, t);
}

void TFMWGPR_001::SendKey(TWinControl* Control, Word Key, TShiftState Shift)
{
    if (!Control)
        return;
    QWidget* target = Control->Widget();
    const int qtKey = VKToQtKey(Key);
    const Qt::KeyboardModifiers mods = ShiftToQt(Shift);
    ++FSendKeyDepth;
    try {
        QKeyEvent down(QEvent::KeyPress, qtKey, mods);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, qtKey, mods);
        QCoreApplication::sendEvent(target, &up);
    } catch (...) {
        --FSendKeyDepth;
        throw;
    }
    --FSendKeyDepth;
}

bool TFMWGPR_001::IsDBTitleClick(TObject* /*Column*/)
{
    const bool moved = FColumnMoved;
    FColumnMoved = false;
    return !moved;
}

bool TFMWGPR_001::IsTitleClick(TObject* Sender, int Button, TShiftState /*Shift*/, int X, int Y)
{
    const bool moved = FColumnMoved;
    FColumnMoved = false;
    if (moved || Button != 0) // 0: the left button
        return false;
    auto* grid = dynamic_cast<TssCustomGrid*>(Sender);
    if (!grid)
        return false;
    int col = -1;
    int row = -1;
    grid->MouseToCell(X, Y, col, row);
    return row >= 0 && row < grid->FixedRows() && col >= 0;
}

bool TFMWGPR_001::IsSameAsButtonCaption(const QString& ButtonCaption, const QString& Value)
{
    return ButtonCaption.trimmed() == Value.trimmed();
}

void TFMWGPR_001::ChangeButtons(bool Value)
{
    if (!Value) {
        if (FChangeButtonsDepth++ > 0)
            return;
        FChangeButtonsFocus = focusWidget();
        FDisabledButtons.clear();
        const auto buttons = ChildrenOfType<TButton>(this);
        for (TButton* b : buttons)
            if (b->isEnabled()) {
                FDisabledButtons.emplace_back(b);
                b->setEnabled(false);
            }
        return;
    }
    if (FChangeButtonsDepth == 0 || --FChangeButtonsDepth > 0)
        return;
    for (const auto& b : FDisabledButtons)
        if (b)
            b->setEnabled(true);
    FDisabledButtons.clear();
    if (FChangeButtonsFocus && FChangeButtonsFocus->isEnabled() && FChangeButtonsFocus->isVisible()) {
        if (TWinControl* c = TFocusRules::ControlOf(FChangeButtonsFocus))
            c->SetFocus();
        else
            FChangeButtonsFocus->setFocus();
    }
    FChangeButtonsFocus.clear();
}

void TFMWGPR_001::PlaceCascaded()
{
    int left = TLK_EXEINFO.WinLeft + 20;
    int top = TLK_EXEINFO.WinTop + 20;
    QScreen* s = QGuiApplication::screenAt(QPoint(TLK_EXEINFO.WinLeft, TLK_EXEINFO.WinTop));
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (s) {
        const QRect area = s->availableGeometry();
        if (left + width() > area.right() + 1)
            left = std::max(area.left(), area.right() + 1 - width());
        if (top + height() > area.bottom() + 1)
            top = std::max(area.top(), area.bottom() + 1 - height());
        left = std::max(left, area.left());
        top = std::max(top, area.top());
    }
    // The place is the frame's. A window the window manager has not framed
    // yet is placed by its client area: it is moved by the frame the other
    // windows of the program have, so its frame lands there.
    QPoint frame;
    if (geometry().topLeft() == frameGeometry().topLeft())
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QPoint margin = w->geometry().topLeft() - w->frameGeometry().topLeft();
            if (w != this && w->isVisible() && !margin.isNull()) {
                frame = margin;
                break;
            }
        }
    move(left + frame.x(), top + frame.y());
    TLK_EXEINFO.WinLeft = left;
    TLK_EXEINFO.WinTop = top;
}

void TFMWGPR_001::SetWindowMenu(QMenu* Item)
{
    if (!Item)
        return;
    Item->clear();
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        auto* screen = dynamic_cast<TFMWGPR_001*>(w);
        if (!screen || !screen->isVisible())
            continue;
        QAction* a = Item->addAction(screen->Caption());
        a->setCheckable(true);
        a->setChecked(screen == this);
        QPointer<TFMWGPR_001> target(screen);
        QObject::connect(a, &QAction::triggered, a, [target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            target->raise();
            target->activateWindow();
        });
    }
}

void TFMWGPR_001::WatchChildForm(TFMWGPR_001* Child)
{
    if (!Child)
        return;
    FChildForms.erase(std::remove_if(FChildForms.begin(), FChildForms.end(), [](const QPointer<TFMWGPR_001>& p) { return p.isNull(); }),
                      FChildForms.end());
    FChildForms.emplace_back(Child);
}

bool TFMWGPR_001::IsChildAlive(TFMWGPR_001* Child) const
{
    return Child && std::any_of(FChildForms.begin(), FChildForms.end(), [Child](const QPointer<TFMWGPR_001>& p) { return p.data() == Child; });
}

bool TFMWGPR_001::ReleaseChildForm(TFMWGPR_001* Child, int ms)
{
    if (!Child || !IsChildAlive(Child))
        return false;
    Child->Release();
    SleepUpTo(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return IsChildAlive(Child);
}

void TFMWGPR_001::SleepUpTo(int ms)
{
    if (ms <= 0)
        return;
    ms = std::min(ms, 1000);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, ms - timer.elapsed() > 0 ? ms - timer.elapsed() : 0)));
    }
}

void TFMWGPR_001::FitGridRowHeight(TssCustomGrid* Grid)
{
    if (!Grid || Grid->Tag <= 0)
        return;
    const int rows = static_cast<int>(Grid->Tag);
    const int h = Grid->ClientHeight() / rows - Grid->GridLineWidth();
    if (h > 0)
        Grid->SetDefaultRowHeight(h);
}

void TFMWGPR_001::DrawRowBorder(TCanvas* Canvas, const TRect& Rect)
{
    if (!Canvas)
        return;
    Canvas->Pen.Color = RGB(187, 187, 187);
    Canvas->Pen.Width = 1;
    // Right edge down, bottom edge to the left, left edge up: the top line
    // belongs to the row above.
    Canvas->MoveTo(Rect.Right - 1, Rect.Top);
    Canvas->LineTo(Rect.Right - 1, Rect.Bottom - 1);
    Canvas->LineTo(Rect.Left, Rect.Bottom - 1);
    Canvas->LineTo(Rect.Left, Rect.Top - 1);
}

int TFMWGPR_001::CheckPrintStart(bool Preview)
{
    // A preview and a PDF file are made by the program itself: only a
    // print on paper needs a printer.
    if (!Preview && !IsPreviewMode() && !IsPdfOutputMode() && GetPrinterNames().isEmpty()) {
        ShowBaseMessage(QStringLiteral("印刷可能なプリンタが登録されていません。"), 703);
        return 1;
    }
    if (IsReportPrinting(nullptr)) {
        ShowBaseMessage(QStringLiteral("他の印刷処理が行われています。"), 704);
        return 1;
    }
    // The report reads the datasets itself; the screen's grids must not
    // follow it while it moves through them (the caller attaches again).
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* source = dynamic_cast<TDataSource*>(Components(i)))
            source->SetDataSet(nullptr);
    return 0;
}

QString TFMWGPR_001::FileNamePart(const QString& Text)
{
    return PdfFileNamePart(Text);
}

QString TFMWGPR_001::PdfOutputFileName(const QString& Caption)
{
    QString folder = GetPdfFolder(QString());
    if (folder.isEmpty())
        folder = GetPdfWriterDefaultFolder();
    return QDir(folder).filePath(PdfDocumentBaseName(Caption) + QStringLiteral(".pdf"));
}

void TFMWGPR_001::BeginPdfOutput(const QString& FileName)
{
    if (IsCloudEdition())
        ShowCloudPdfNotice();
    BeginPdfOutputState(FileName.isEmpty() ? PdfOutputFileName(Caption()) : FileName);
}

QString ProposedPdfOutputFileName(TComponent* Owner, const QString& Title)
{
    if (const QString named = GetFilePrinterFileName(); !named.isEmpty())
        return named;
    for (TComponent* c = Owner; c; c = c->Owner())
        if (auto* screen = dynamic_cast<TFMWGPR_001*>(c))
            return TFMWGPR_001::PdfOutputFileName(screen->Caption());
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        for (; w; w = w->parentWidget())
            if (auto* screen = dynamic_cast<TFMWGPR_001*>(w))
                return TFMWGPR_001::PdfOutputFileName(screen->Caption());
    return TFMWGPR_001::PdfOutputFileName(Title);
}

void TFMWGPR_001::TakeBackFocus(QWidget* Field)
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
    if (Field && isAncestorOf(Field) && Field->isVisible() && Field->isEnabled())
        Field->setFocus();
}

void TFMWGPR_001::EndPdfOutput()
{
    const QString name = GetPdfFileName();
    // The report engine need not count a single report: the written file
    // itself tells that something was written.
    const bool open = GetPdfOutputState() == 0;
    EndPdfOutputState();
    if (open && IsPdfOpenAllowed() && QFileInfo::exists(name))
        OpenPdfFile(name);
}

// ---- hooks ----

void TFMWGPR_001::SetMainMenuForm(TForm* Form)
{
    wgpr001MainMenuForm() = Form;
}

TForm* TFMWGPR_001::MainMenuForm()
{
    return wgpr001MainMenuForm();
}

std::function<void(TFMWGPR_001*, bool)> TFMWGPR_001::SetMenuLogFunc(std::function<void(TFMWGPR_001*, bool)> Func)
{
    return std::exchange(wgpr001MenuLogFunc(), std::move(Func));
}

void TFMWGPR_001::SetMenuLockFunc(std::function<void(const QString&, bool)> Func)
{
    wgpr001MenuLockFunc() = std::move(Func);
}

void TFMWGPR_001::SetMessageFunc(TFMWGPR_001MessageFunc Func)
{
    wgpr001MessageFunc() = std::move(Func);
}

void TFMWGPR_001::ShowBaseMessage(const QString& Text, int ErrorNo)
{
    if (const auto& func = wgpr001MessageFunc()) {
        func(Text, ErrorNo);
        return;
    }
    ErrorMessage(Text, {dbkOk}, dbkOk, ErrorNo);
}

TFMWGPR_001* TFMWGPR_001::OwnerScreenOf(TComponent* Component)
{
    for (TComponent* c = Component; c; c = c->Owner())
        if (auto* screen = dynamic_cast<TFMWGPR_001*>(c))
            return screen;
    return nullptr;
}
