#include "platform/vcl/WalkProbe.h"

#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

std::vector<TWalkProbeTextReader>& TextReaders()
{
    static std::vector<TWalkProbeTextReader> readers;
    return readers;
}

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

// One line of the file: line breaks of a title or a text would end it.
QString OneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString WindowTitleOf(QObject* receiver)
{
    if (receiver->isWindowType())
        return static_cast<QWindow*>(receiver)->title();
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window()->windowTitle();
    return QString();
}

// The control's own class (the in-house controls carry no meta object of
// their own).
QString ClassNameOf(const QObject& o)
{
    const char* mangled = typeid(o).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
}

// The text of an editor, or what a reader added for its kind of control
// says it shows; false for a control of neither kind.
bool EditorText(QWidget* w, QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        text = e->toPlainText();
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        text = e->toPlainText();
    else if (auto* e = qobject_cast<QAbstractSpinBox*>(w))
        text = e->text();
    else if (auto* e = qobject_cast<QComboBox*>(w))
        text = e->currentText();
    else {
        for (const TWalkProbeTextReader& read : TextReaders())
            if (read(w, text))
                return true;
        text.clear();
        return false;
    }
    return true;
}

// The control's VCL name; a screen that named its control only as a Qt
// object has that name.
QString NameOf(const QWidget& w)
{
    const auto* c = dynamic_cast<const TComponent*>(&w);
    return c && !c->Name().isEmpty() ? c->Name() : w.objectName();
}

// What the control shows, true when it is of a kind that shows a text: an
// editor, one a reader knows, a label, or a panel or button with a caption
// (a panel without one only holds other controls; a function key without
// one is not offered).
bool ShownText(QWidget* w, QString& text)
{
    if (EditorText(w, text))
        return true;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        text = l->text();
        return true;
    }
    if (auto* p = dynamic_cast<TPanel*>(w)) {
        text = p->Caption();
        return !text.isEmpty();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        text = b->text();
        return !text.isEmpty();
    }
    return false;
}

// A line for each named control of the window that is in view and shows
// a text, in the order of the window's tree.
QString FieldLines(QWidget* window)
{
    QString lines;
    if (!window)
        return lines;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (!w->isVisible())
            continue;
        const QString name = NameOf(*w);
        QString text;
        if (name.isEmpty() || !ShownText(w, text))
            continue;
        lines += QStringLiteral("field.") + OneLine(name) + QLatin1Char('=') + OneLine(text) + QLatin1Char('\n');
    }
    return lines;
}

} // namespace

void AddWalkProbeTextReader(TWalkProbeTextReader Reader)
{
    if (Reader)
        TextReaders().push_back(std::move(Reader));
}

TWalkProbe::TWalkProbe(const QString& path, QObject* parent) : QObject(parent), FPath(path)
{
    FCheck = new QTimer(this);
    FCheck->setSingleShot(true);
    FCheck->setInterval(0);
    QObject::connect(FCheck, &QTimer::timeout, this, [this] {
        // A turn of work that does not wait: the next wait looks again.
        if (!FWaiting)
            return;
        if (FEvents == FEventsArmed) {
            FEventsChecked = FEvents;
            Idle();
        } else {
            // Something ran in that turn: look again after the next one.
            FEventsArmed = FEvents;
            FCheck->start();
        }
    });
}

void TWalkProbe::AboutToBlock()
{
    FWaiting = true;
    // Nothing happened since the last look: the loop really waits now.
    if (FEvents == FEventsChecked || FCheck->isActive())
        return;
    FEventsArmed = FEvents;
    FCheck->start();
}

void TWalkProbe::Awake()
{
    FWaiting = false;
}

bool TWalkProbe::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (receiver != FCheck && receiver != this)
        ++FEvents;
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && event->spontaneous()) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const unsigned long long stamp = k->timestamp();
        if (!k->isAutoRepeat() && !IsModifierKey(k->key()) &&
            (!FKeyDown || stamp != FLastKeyStamp || k->key() != FLastKeyCode)) {
            FLastKeyStamp = stamp;
            FLastKeyCode = k->key();
            FKeyDown = true;
            ++FKeys;
            FKeyWindow = WindowTitleOf(receiver);
            // A popup (a menu) has no title: the key went to the window
            // that opened it.
            if (FKeyWindow.isEmpty())
                if (QWidget* w = QApplication::activeWindow())
                    FKeyWindow = w->windowTitle();
            // Said at once: a key that starts a long piece of work is seen
            // taken before the program is idle again, and not pressed twice.
            Write(false);
        }
    } else if (type == QEvent::Show && receiver->isWidgetType() && !event->spontaneous()) {
        // Only a window the program shows waits for the keys; one the window
        // manager maps again (brought back from minimised) does not.
        auto* w = static_cast<QWidget*>(receiver);
        const Qt::WindowType kind = w->windowType();
        // A window shown without activating (behind the one with the keys)
        // is not waiting to take them.
        if (w->isWindow() && (kind == Qt::Window || kind == Qt::Dialog) && w != QApplication::activeWindow()
            && !w->testAttribute(Qt::WA_ShowWithoutActivating))
            FPending = w;
    } else if (type == QEvent::WindowActivate) {
        FPending = nullptr;
    } else if (type == QEvent::Hide && receiver == FPending.data()) {
        FPending = nullptr;
    } else if (type == QEvent::KeyRelease && event->spontaneous()) {
        if (static_cast<QKeyEvent*>(event)->key() == FLastKeyCode)
            FKeyDown = false;
    } else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && event->spontaneous() &&
               receiver->isWindowType()) {
        ++FClicks;
        Write(false);
    }
    return false;
}

QString TWalkProbe::Status(bool idle) const
{
    // A window that was closed stays active until the window manager has
    // moved the focus: it is no longer the one that takes the keys.
    QString active;
    QWidget* activeWidget = nullptr;
    if (QWidget* w = QApplication::activeWindow()) {
        if (w->isVisible()) {
            active = w->windowTitle();
            activeWidget = w;
        }
    } else if (QWindow* w = QGuiApplication::focusWindow()) {
        if (w->isVisible())
            active = w->title();
    }
    // A modal window the program has shown is the one that is to take the
    // keys, even before the window manager has made it active.
    // A window shown over the modal one by that window itself is not
    // blocked by it: while it is active, it takes the keys.
    QString modal;
    if (QWidget* w = QApplication::activeModalWidget()) {
        modal = w->windowTitle();
        for (QWidget* p = activeWidget ? activeWidget->parentWidget() : nullptr; p; p = p->parentWidget())
            if (p == w) {
                modal = active;
                break;
            }
    }
    QString focus;
    QString text;
    // Where the focused control lies on the screen: a walk photographs it
    // with and without the focus.
    QString focusRect;
    if (QWidget* f = QApplication::focusWidget()) {
        const QPoint at = f->mapToGlobal(QPoint(0, 0));
        focusRect = QStringLiteral("%1,%2,%3,%4").arg(at.x()).arg(at.y()).arg(f->width()).arg(f->height());
        focus = ClassNameOf(*f) + QLatin1Char(' ') + NameOf(*f);
        EditorText(f, text);
    }
    return QStringLiteral("pid=%1\nstate=%2\nkeys=%3\nclicks=%4\n")
               .arg(QCoreApplication::applicationPid())
               .arg(idle ? QStringLiteral("idle") : QStringLiteral("busy"))
               .arg(FKeys)
               .arg(FClicks) +
           QStringLiteral("keywindow=%1\nactive=%2\nmodal=%3\npending=%4\nfocus=%5\ntext=%6\nfocusrect=%7\n")
               .arg(OneLine(FKeyWindow), OneLine(active), OneLine(modal),
                    OneLine(FPending ? FPending->windowTitle() : QString()), OneLine(focus), OneLine(text), focusRect) +
           FieldLines(activeWidget);
}

void TWalkProbe::Idle()
{
    Write(true);
}

void TWalkProbe::Write(bool idle)
{
    const QString status = Status(idle);
    if (status == FWritten)
        return;
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("seq=%1\n").arg(FWrites + 1).toUtf8());
    file.write(status.toUtf8());
    if (file.commit()) {
        FWritten = status;
        ++FWrites;
    }
}

TWalkProbe* InstallWalkProbe()
{
    const QString path = qEnvironmentVariable("QB_WALK_PROBE");
    if (path.isEmpty() || !qApp)
        return nullptr;
    auto* probe = new TWalkProbe(path, qApp);
    qApp->installEventFilter(probe);
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, probe, [probe] { probe->AboutToBlock(); });
        QObject::connect(d, &QAbstractEventDispatcher::awake, probe, [probe] { probe->Awake(); });
    }
    return probe;
}
