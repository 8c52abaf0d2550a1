#pragma once
// Offscreen widget tests: show a window, type keys the way a user does, and
// read where the focus is.
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class QObject;
class QWidget;

// Waits until the window is active and its activation handlers (which run
// once the activation has been delivered) have run, the way a user sees a
// window before typing into it.
bool WaitForWindowActive(QWidget* window, int timeoutMs = 2000);

// Runs queued events and the deletions a closed screen asked for (a few
// rounds, for screens that free others as they go).
void FlushScreenEvents();

// Activates a window that is already shown and waits until it is active;
// a failure to activate fails the test.
void ActivateShownWindow(QWidget* window);

// Runs step from the event loop (at once, then every 20 ms) until it answers
// true or has run `tries` times: the way a test answers a modal window that
// a later call will open. The polling ends with `context`, so a poll that
// outlives the test's locals (the window never came) never runs into them.
void PollUntil(QObject* context, std::function<bool()> step, int tries = 250);

class WidgetFixture : public ::testing::Test {
protected:
    void TearDown() override;
    // Shows the window and waits until it is active, so that focus moves.
    static void ShowActive(QWidget* window);
    // The widget that has the keyboard focus now.
    static QWidget* Focus();
    // Sends one key press and release to the focused widget (or to w).
    static void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* w = nullptr);
    // Types the text character by character into the focused widget.
    static void Type(const QString& text, QWidget* w = nullptr);
    // Lets queued events run.
    static void Process();
};
