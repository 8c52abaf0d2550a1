#pragma once
// What the desktop walks read back from a running program, so that they
// wait for what it shows instead of for a time: the keys and clicks its
// windows took, and, each time the program goes idle, the active window and
// the control with the focus. Switched on only by QB_WALK_PROBE=<file>;
// without it nothing is installed and the program behaves as always.
//
// The file is rewritten (a temporary file renamed into place, so a reader
// never sees half of it) when a key or a click is taken, and whenever the
// program is about to wait for events and its state differs from the
// file's, one field per line:
//   seq=<n>           how many times the file was written
//   pid=<n>           the program's process (a file a program that ended
//                     left behind is not its successor's)
//   state=idle|busy   idle: written as the program was about to wait;
//                     busy: written as a key or click was taken (work
//                     that lets events through as it runs stays busy)
//   keys=<n>          key presses a window took, once per key on the
//                     keyboard; modifier keys alone are not counted
//   clicks=<n>        mouse button presses and releases a window took
//   keywindow=<title> the window that took the last key
//   active=<title>    the active window (none while a window that closed
//                     still has the focus)
//   modal=<title>     the modal window on top, if any (active or not yet)
//   pending=<title>   a window the program showed that the window manager
//                     has not made active yet (no window was activated
//                     since): the keys are about to move to it
//   focus=<class> <name>  the control with the focus (its VCL name)
//   text=<text>       its text, when it is an editor, or what a reader
//                     added for its kind of control says it shows (a
//                     grid: the cells of its current row)
//   field.<name>=<text>  one line for each named control of the active
//                     window that is in view and shows a text (an editor,
//                     a control a reader knows, a label, a panel or a
//                     button with a caption), in the order of the
//                     window's tree: what the user sees in a field, in
//                     the name beside it and on the keys of the bars
// A key the program dropped leaves keys= where it was: only then does a
// walk press it again.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QEvent;

// Answers the text a control shows where it has the focus, true when the
// control is of the reader's kind. The controls above this layer that are
// no editors (grids) add theirs at the program's start.
using TWalkProbeTextReader = std::function<bool(QWidget*, QString&)>;
void AddWalkProbeTextReader(TWalkProbeTextReader Reader);

// Once per control class: the probe reads a W by Text(w) instead of its
// caption.
template <class W, class F>
void AddWalkProbeTextOf(F Text)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AddWalkProbeTextReader([Text](QWidget* w, QString& text) {
        const auto* c = dynamic_cast<const W*>(w);
        if (!c)
            return false;
        text = Text(*c);
        return true;
    });
}

class TWalkProbe : public QObject {
public:
    explicit TWalkProbe(const QString& path, QObject* parent = nullptr);

    bool eventFilter(QObject* receiver, QEvent* event) override;
    // The state as the file holds it (without the count of writes).
    QString Status(bool idle) const;
    // Writes the idle state when the state changed since it was last
    // written.
    void Idle();
    // The event loop is about to wait: whether it really has nothing left
    // to do is seen one turn later (below), and only then is it idle.
    void AboutToBlock();
    // The event loop woke up, or a piece of work lets events through
    // without waiting (processEvents): what runs now is no rest.
    void Awake();
    int Keys() const { return FKeys; }
    int Clicks() const { return FClicks; }

private:
    void Write(bool idle);

    QString FPath;
    int FKeys = 0;
    int FClicks = 0;
    QString FKeyWindow;
    // The last key counted: a key reaches the program as more than one
    // event (shortcut check, the window, the control it is forwarded to),
    // all with the time stamp of the one key press.
    // A press of the same key is a new one once the key was released.
    unsigned long long FLastKeyStamp = 0;
    int FLastKeyCode = 0;
    bool FKeyDown = false;
    QPointer<QWidget> FPending;
    // The event loop says it is about to wait before it runs what was
    // posted (a focus move or a close a control asked for): a zero timer
    // runs after those, and finds the program idle only when no other
    // event came between.
    QTimer* FCheck = nullptr;
    unsigned long long FEvents = 0;
    unsigned long long FEventsArmed = 0;
    unsigned long long FEventsChecked = ~0ULL;
    // Between the loop's "about to wait" and its waking: the zero timer
    // that fires then runs in a turn that could wait. Work that calls
    // processEvents while it runs (a file copy, a progress window) also
    // fires it, with nothing else to do in between, but is busy all along.
    bool FWaiting = false;
    QString FWritten;
    int FWrites = 0;
};

// Installs the probe on the application (its event filter and the main
// event dispatcher's idle signal) when QB_WALK_PROBE names a file, and
// answers it (owned by the application; nullptr without the variable);
// call after the application object is made.
TWalkProbe* InstallWalkProbe();
