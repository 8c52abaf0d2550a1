/*
 * Tests drive real widgets through Qt's own event delivery: a window is shown and activated, keys
 * go to the widget given or to the one holding focus, and queued events are run afterwards so that
 * the test sees the settled state. Focus belongs to the whole application, so a window has to be
 * active before Key or Type is called without a target. PollUntil is set up before a blocking call
 * and works from timers inside that call's event loop.
 */
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

void WidgetFixture::TearDown()
{
    // Windows a test left open must not carry focus into the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    Process();
}

bool WaitForWindowActive(QWidget* window, int timeoutMs)
{
    const bool active = QTest::qWaitForWindowActive(window, timeoutMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return active;
}

void FlushScreenEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        // Deletions asked for with deleteLater are not delivered by the two calls above outside a
        // running event loop, so they are requested by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ActivateShownWindow(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // A failed assertion returns from this function only; the caller still goes on.
    ASSERT_TRUE(WaitForWindowActive(window));
    FlushScreenEvents();
}

void WidgetFixture::ShowActive(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(WaitForWindowActive(window));
    Process();
}

QWidget* WidgetFixture::Focus()
{
    return QApplication::focusWidget();
}

void WidgetFixture::Key(int qtKey, Qt::KeyboardModifiers mods, QWidget* w)
{
    QWidget* target = w ? w : QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no widget to send the key to";
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), mods);
    Process();
}

void WidgetFixture::Type(const QString& text, QWidget* w)
{
    // Each character as a key press with its text, so that Japanese text is
    // typed the way an input method commits it character by character.
    for (int i = 0; i < text.size(); ++i) {
        // Looked up again for each character, so the text follows the focus when a handler moves
        // it.
        QWidget* target = w ? w : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QString ch = text.mid(i, 1);
        // A character outside the BMP takes two units; both go in one key press, and i++ skips the
        // second.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch = text.mid(i++, 2);
        const char16_t u = ch.at(0).unicode();
        // For example "a" gives key 0x41 with text "a", while "か" gives key 0 and is carried by
        // its text alone.
        const int key = (u >= 0x20 && u < 0x7F) ? QChar(u).toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
        QApplication::sendEvent(target, &release);
    }
    Process();
}

void WidgetFixture::Process()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

namespace {
void PollStep(QObject* context, std::shared_ptr<std::function<bool()>> step, int left, int delayMs)
{
    QTimer::singleShot(delayMs, context, [context, step, left] {
        // The next timer starts only after step has returned false, so runs never overlap. With
        // 250 tries the waits add up to about 5 s (249 times 20 ms).
        if (!(*step)() && left > 1)
            PollStep(context, step, left - 1, 20);
    });
}
} // namespace

void PollUntil(QObject* context, std::function<bool()> step, int tries)
{
    PollStep(context, std::make_shared<std::function<bool()>>(std::move(step)), tries, 0);
}
