#include "platform/vcl/Forms.h"

#include "platform/vcl/Children.h"
#include "platform/vcl/FormOrder.h"
#include "platform/vcl/StdCtrls.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <vector>
#include <QScreen>
#include <QTimer>

namespace {

QString& FormsApplicationTitleRef()
{
    static QString title;
    return title;
}

} // namespace

namespace {
std::function<void()>& FormsTerminateFunc()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void ApplicationTerminate()
{
    if (FormsTerminateFunc())
        FormsTerminateFunc()();
    else if (qApp)
        QCoreApplication::quit();
}

std::function<void()> SetApplicationTerminateFunc(std::function<void()> Func)
{
    std::function<void()> old = std::move(FormsTerminateFunc());
    FormsTerminateFunc() = std::move(Func);
    return old;
}

void SetApplicationTitle(const QString& Title)
{
    FormsApplicationTitleRef() = Title;
}

QString ApplicationTitle()
{
    const QString& title = FormsApplicationTitleRef();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

namespace {

QPointer<QMessageBox>& FormsHelpWindowRef()
{
    static QPointer<QMessageBox> window;
    return window;
}

} // namespace

QString ApplicationHelpText(int HelpContext)
{
    return QStringLiteral("ヘルプ番号 %1").arg(HelpContext);
}

QWidget* ApplicationHelpWindow()
{
    return FormsHelpWindowRef().data();
}

QWidget* ApplicationHelpContext(int HelpContext)
{
    QPointer<QMessageBox>& ref = FormsHelpWindowRef();
    QWidget* over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    // A window of another owner would be blocked by the modal box that
    // asked; the help window follows the window asking.
    if (ref && ref->parentWidget() != over) {
        delete ref.data();
        ref.clear();
    }
    if (!ref) {
        ref = new QMessageBox(QMessageBox::NoIcon, ApplicationTitle() + QStringLiteral(" ヘルプ"), QString(),
                              QMessageBox::Close, over);
        ref->setObjectName(QStringLiteral("ApplicationHelp"));
        ref->setAttribute(Qt::WA_DeleteOnClose);
        ref->setModal(false);
        ref->setWindowModality(Qt::NonModal);
    }
    ref->setText(ApplicationHelpText(HelpContext));
    ref->show();
    ref->raise();
    ref->activateWindow();
    return ref.data();
}

void PlainMessageBox(const QString& Text, const QString& Caption)
{
    QMessageBox box(QMessageBox::NoIcon, Caption.isEmpty() ? QStringLiteral("エラー") : Caption, Text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void SetApplicationUserModelId(const QString& Id)
{
    const QString name = QFileInfo(Id).completeBaseName();
    if (!name.isEmpty())
        QGuiApplication::setDesktopFileName(name);
}

namespace {

QWidget* OwnerWindow(TComponent* owner)
{
    for (TComponent* c = owner; c; c = c->Owner())
        if (auto* w = dynamic_cast<QWidget*>(c))
            return w->window();
    return nullptr;
}

} // namespace

namespace {
std::vector<TForm*>& FormCreationList()
{
    static std::vector<TForm*> list;
    return list;
}
} // namespace

const std::vector<TForm*>& FormsInCreationOrder() { return FormCreationList(); }

TForm::TForm(TComponent* AOwner) : TWinControlT<QWidget>(AOwner, OwnerWindow(AOwner))
{
    FormCreationList().push_back(this);
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    FColor = clBtnFace;
    ApplyFont();
    ApplyColor();
}

TForm::~TForm()
{
    auto& list = FormCreationList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (OnDestroy)
        OnDestroy(this);
    if (FLoop)
        FLoop->quit();
    delete FInputBar;
}

void TForm::SetBorderStyle(TFormBorderStyle s)
{
    FBorderStyle = s;
    const bool fixed = s == TFormBorderStyle::bsSingle || s == TFormBorderStyle::bsDialog || s == TFormBorderStyle::bsToolWindow;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, fixed);
    if (s == TFormBorderStyle::bsNone)
        setWindowFlag(Qt::FramelessWindowHint, true);
}

TFormPosition& TFormPosition::operator=(TPosition Value)
{
    FForm->SetPosition(Value);
    return *this;
}

void TForm::PlaceOnShow()
{
    QRect area;
    if (Position == TPosition::poScreenCenter || Position == TPosition::poDefault) {
        if (QScreen* s = QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    } else if (Position == TPosition::poOwnerFormCenter || Position == TPosition::poMainFormCenter) {
        if (QWidget* p = parentWidget())
            area = p->window()->frameGeometry();
        else if (QScreen* s = QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    }
    if (!area.isValid())
        return;
    move(area.center() - QPoint(width() / 2, height() / 2));
    KeepOnScreen();
}

void TForm::KeepOnScreen()
{
    // Centred on a window near the screen's edge, the form still lies
    // wholly on that screen where it can (with its frame once it has one).
    QScreen* s = QGuiApplication::screenAt(frameGeometry().center());
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect screen = s->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        move(pos() + (at - frame.topLeft()));
}

void TForm::Show()
{
    const bool place = isHidden() && Position != TPosition::poDesigned;
    if (isHidden())
        PlaceOnShow();
    show();
    if (place)
        KeepOnScreen();
    raise();
    activateWindow();
}

void TForm::Hide()
{
    hide();
}

TModalResult TForm::ShowModal()
{
    if (FLoop)
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    FModalResult = mrNone;
    FFreeAfterModal = false;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    FLoop = &loop;
    Show();
    loop.exec(QEventLoop::DialogExec);
    FLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A form that answered caFree on its modal close is freed as a modeless
    // one is, but only once the caller is back in the event loop: it may
    // still read the form right after this returns.
    if (FFreeAfterModal) {
        FFreeAfterModal = false;
        Release();
    }
    return FModalResult;
}

void TForm::SetModalResult(TModalResult r)
{
    FModalResult = r;
    // The modal loop checks the result once the handler that set it has
    // finished, the way a message loop would.
    if (FLoop && r != mrNone && !FCheckQueued) {
        FCheckQueued = true;
        QTimer::singleShot(0, this, [this] {
            FCheckQueued = false;
            CheckModalEnd();
        });
    }
}

void TForm::CheckModalEnd()
{
    if (!FLoop || FModalResult == mrNone || FClosingModal)
        return;
    FClosingModal = true;
    TCloseAction action = TCloseAction::caHide;
    if (!CloseQuery()) {
        FModalResult = mrNone;
    } else {
        DoClose(action);
        if (action == TCloseAction::caNone)
            FModalResult = mrNone;
        FFreeAfterModal = FModalResult != mrNone && action == TCloseAction::caFree;
    }
    FClosingModal = false;
    if (FModalResult != mrNone && FLoop)
        FLoop->quit();
}

void TForm::Close()
{
    if (FLoop) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    switch (action) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: hide(); break;
    case TCloseAction::caMinimize: showMinimized(); break;
    case TCloseAction::caFree: Release(); break;
    }
}

void TForm::Release()
{
    hide();
    deleteLater();
}

TWinControl* TForm::ActiveControl() const
{
    QWidget* w = TFocusRules::Instance().ActiveIn(const_cast<TForm*>(this));
    return w ? TFocusRules::ControlOf(w) : nullptr;
}

void TForm::SetActiveControl(TWinControl* c)
{
    if (c)
        c->SetFocus();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

bool TForm::DialogKey(Word Key, TShiftState /*Shift*/)
{
    if (Key != VK_RETURN && Key != VK_ESCAPE)
        return false;
    const auto buttons = ChildrenOfType<TButton>(this);
    // The focused button answers Enter itself; otherwise the default one.
    if (Key == VK_RETURN)
        if (auto* focused = dynamic_cast<TButton*>(focusWidget()))
            if (focused->isEnabled()) {
                focused->Click();
                return true;
            }
    for (TButton* b : buttons) {
        const bool match = Key == VK_RETURN ? b->Default : b->Cancel;
        if (match && b->isVisibleTo(this) && b->isEnabled()) {
            b->Click();
            return true;
        }
    }
    // Without a button marked for Escape, the one that cancels the dialog
    // answers it: Escape always does what the cancel button does.
    if (Key == VK_ESCAPE)
        for (TButton* b : buttons)
            if (b->ModalResult == mrCancel && b->isVisibleTo(this) && b->isEnabled()) {
                b->Click();
                return true;
            }
    return false;
}

namespace {

// Whether Caption marks Ch as its accelerator ("&Y"; "&&" is a plain "&").
bool IsAccel(char16_t Ch, const QString& Caption)
{
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption.at(i) != QLatin1Char('&'))
            continue;
        if (Caption.at(i + 1) != QLatin1Char('&'))
            return Caption.at(i + 1).toUpper() == QChar(Ch).toUpper();
        ++i;
    }
    return false;
}

} // namespace

bool TForm::DialogChar(char16_t Ch)
{
    for (TButton* b : ChildrenOfType<TButton>(this))
        if (b->isVisibleTo(this) && b->isEnabled() && IsAccel(Ch, b->Caption())) {
            b->Click();
            return true;
        }
    return false;
}

void TForm::closeEvent(QCloseEvent* e)
{
    // The window's close box goes through the same protocol as Close.
    e->ignore();
    if (e->spontaneous() && !Enabled())
        return;
    Close();
}

namespace {

// Swallows the user's input to the widgets of one window. It watches the
// whole program rather than disabling the window with Qt: Qt would disable
// the windows the form owns along with it, and their controls' own states
// would be lost on enabling it again.
class TWindowInputBar : public QObject {
public:
    explicit TWindowInputBar(QWidget* Window) : QObject(Window), FWindow(Window) { qApp->installEventFilter(this); }
    ~TWindowInputBar() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!IsUserInput(e->type()) || !o->isWidgetType() || static_cast<QWidget*>(o)->window() != FWindow)
            return false;
        // An accepted override keeps the key from being taken as a
        // shortcut; the press that follows is swallowed too.
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();
        return true;
    }

private:
    QWidget* FWindow;

    static bool IsUserInput(QEvent::Type t)
    {
        switch (t) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

bool TForm::Enabled() const { return !FInputBar && TWinControl::Enabled(); }

void TForm::SetEnabled(bool b)
{
    if (b) {
        delete FInputBar;
        FInputBar = nullptr;
        setEnabled(true);
    } else if (!FInputBar) {
        FInputBar = new TWindowInputBar(this);
    }
}

void TForm::showEvent(QShowEvent* e)
{
    TWinControlT<QWidget>::showEvent(e);
    if (!e->spontaneous())
        DoShow();
}

void TForm::hideEvent(QHideEvent* e)
{
    TWinControlT<QWidget>::hideEvent(e);
    if (!e->spontaneous()) {
        DoHide();
        // A hidden form is no longer the program's active form, even when
        // it was left active while another program had the focus.
        if (FActivated)
            PostActivation(false);
    }
}

namespace {

// Activation changes noted during one delivery of the window system,
// waiting for the posted run that hands them to the forms. A deactivation
// noted while the program as a whole lost the focus (to another program)
// is held: the form stays the program's active form, as it does for the
// platform's forms, and coming back to it is no new activation.
struct TPendingActivation {
    QPointer<TForm> Form;
    bool Active;
    bool Held = false;
};

std::vector<TPendingActivation>& pendingActivations()
{
    static std::vector<TPendingActivation> list;
    return list;
}

// The form that was activated last and has not been deactivated since.
QPointer<TForm>& programsActiveForm()
{
    static QPointer<TForm> form;
    return form;
}

} // namespace

void TForm::PostActivation(bool Active)
{
    // Activation arrives inside the window system's own event delivery; a
    // handler that opens a modal window there gets a window that is never
    // painted and takes no input, because the window system's events wait
    // until the delivery on the stack returns. The handlers therefore run
    // from the posted-event queue. Qt tells the new window before the old
    // one; the forms hear it the other way round, the old form's
    // OnDeactivate before the new form's OnActivate.
    auto& pending = pendingActivations();
    const bool first = pending.empty();
    // Qt has already named the new active window when the old one hears
    // of its deactivation: none means another program took the focus.
    const bool held = !Active && isVisible() && !QApplication::activeWindow();
    pending.push_back({this, Active, held});
    if (!first)
        return;
    QMetaObject::invokeMethod(qApp, [] {
        std::vector<TPendingActivation> list;
        list.swap(pendingActivations());
        std::stable_partition(list.begin(), list.end(), [](const TPendingActivation& p) { return !p.Active; });
        for (const TPendingActivation& p : list) {
            // A form hidden meanwhile is deactivated after all.
            if (!p.Form || (p.Held && p.Form->isVisible()))
                continue;
            if (p.Active) {
                // A form held active while the program was away is
                // deactivated when another of its forms becomes active.
                QPointer<TForm>& current = programsActiveForm();
                if (current && current != p.Form)
                    current->RunActivation(false);
            }
            p.Form->RunActivation(p.Active);
        }
    }, Qt::QueuedConnection);
}

void TForm::RunActivation(bool Active)
{
    if (Active) {
        // A form hidden again before its turn came is not activated.
        if (FActivated || !isVisible())
            return;
        FActivated = true;
        programsActiveForm() = this;
        Activate();
    } else {
        if (!FActivated)
            return;
        FActivated = false;
        if (programsActiveForm() == this)
            programsActiveForm() = nullptr;
        Deactivate();
    }
}

bool TForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        PostActivation(true);
    else if (e->type() == QEvent::WindowDeactivate)
        PostActivation(false);
    return TWinControlT<QWidget>::event(e);
}
