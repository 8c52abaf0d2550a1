#pragma once
// The wait windows shown while long work runs: the simple wait window (a
// caption and a message), the progress window with one bar, the progress
// window with two titled bars, and the cancellable wait window with the
// buttons "キャンセル" and "中断" whose requests the work polls between
// steps. Each kind is one program-wide window, shown modeless above its
// owner and freed when closed. None of them can be closed by the user; a
// message box hides them while it is shown (see QBMessage.h).
#include "platform/vcl/Forms.h"

#include <QList>
#include <QPointer>
#include <QString>

class QProgressBar;
class TButton;
class TLabel;

class TFMQB_WaitMsg : public TForm {
public:
    explicit TFMQB_WaitMsg(TComponent* AOwner = nullptr);
    ~TFMQB_WaitMsg() override;

    // Shows the window modeless with the caption and the message and lets it
    // paint before the work goes on.
    void Execute(const QString& Caption, const QString& Message);
    void SetMessage(const QString& Message);
    QString Message() const;

    // Progress bars: 0, 1 or 2 (with a title above each; empty for none).
    void SetupProgress(int Count, const QString& Title1 = QString(), const QString& Title2 = QString());
    int ProgressCount() const { return FBarCount; }
    // Bar index 0 or 1. The position stays within 0 .. max.
    void SetProgressMax(int Index, int Max);
    void SetProgressPosition(int Index, int Position);
    void StepProgress(int Index);
    void StepProgressToLast(int Index);
    int ProgressMax(int Index) const;
    int ProgressPosition(int Index) const;

    // Buttons "キャンセル" and "中断" (either may be absent).
    void SetupCancel(bool CanCancel, bool CanBreak);
    bool CancelRequested() const { return FCancelRequested; }
    bool BreakRequested() const { return FBreakRequested; }

    // Places the window over the owner's window (the screen's centre
    // without one).
    void PlaceOver(TComponent* Owner);
    // Closes the window from the code (the user cannot close it).
    void CloseByProgram();

    TLabel* lblMessage = nullptr;
    TLabel* lblTitle1 = nullptr;
    TLabel* lblTitle2 = nullptr;
    QProgressBar* pbFirst = nullptr;
    QProgressBar* pbSecond = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnBreak = nullptr;

    // Every wait window alive now (the message boxes hide the shown ones).
    static QList<TFMQB_WaitMsg*> Instances();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int FBarCount = 0;
    int FMax[2] = {0, 0};
    int FPos[2] = {0, 0};
    bool FCancelRequested = false;
    bool FBreakRequested = false;
    bool FClosing = false;
    void Arrange();
    QProgressBar* Bar(int Index) const;
    void ShowBar(int Index);
};

// The simple wait window: Owner is the screen it belongs to (may be null).
void ShowWaitMessage(TComponent* Owner, const QString& Caption, const QString& Message);
void CloseWaitMessage();
TFMQB_WaitMsg* WaitMessageWindow();

// The progress window with one bar.
void ShowProgressMessage(TComponent* Owner, const QString& Caption, const QString& Text);
void SetProgressMax(int Max);
void StepProgress();
void StepProgressToLast();
void CloseProgressMessage();
TFMQB_WaitMsg* ProgressMessageWindow();

// The progress window with two bars: Owner, Caption, Message; UseFirst and
// UseSecond show the bars; MaxFirst and MaxSecond their maxima; TitleFirst
// and TitleSecond the texts above them.
void ShowProgressMessage2(TComponent* Owner, const QString& Caption, const QString& Message, bool UseFirst,
                          bool UseSecond, int MaxFirst, int MaxSecond, const QString& TitleFirst,
                          const QString& TitleSecond);
void StepProgressFirst();
void StepProgressSecond();
void StepProgressToLastFirst();
void StepProgressToLastSecond();
void CloseProgressMessage2();
TFMQB_WaitMsg* ProgressMessage2Window();

// The cancellable wait window: Owner, Caption, Text; CanCancel shows
// "キャンセル", CanBreak "中断".
void ShowCancelMessage(TComponent* Owner, const QString& Caption, const QString& Text, bool CanCancel, bool CanBreak);
// True once the user pressed "キャンセル" / "中断"; false while no cancellable
// window is shown. Both let pending events through first (user input only
// for the cancellable window), so that a press waiting in the queue counts.
bool IsCancelRequested();
bool IsBreakRequested();
void CloseCancelMessage();
TFMQB_WaitMsg* CancelMessageWindow();

// Shows a window that stands over long work (a wait or progress window) and
// lets it paint before the work holds the event loop: a new window is
// mapped by the window manager only after a round trip, and what was
// painted before that never reaches the screen. Waits for the window to be
// exposed (at most about a second), then paints it. User input stays
// queued; the events are let through only until the window is exposed.
void ShowAndPaint(QWidget* Window);

// Called from long loops: repaints the control (when given) and lets the
// pending events run (painting, timers). Pending user input (keys, mouse)
// is discarded, so that keys typed during the work do not act afterwards
// and no second action starts on the screen underneath; only the input of a
// shown cancellable wait window gets through, so that its buttons work.
void ProcessPaint(QWidget* Control = nullptr);

// Hides every shown wait window for the life of the object and shows again
// those still alive afterwards (used around message boxes).
class TQBWaitWindowsHider {
public:
    TQBWaitWindowsHider();
    ~TQBWaitWindowsHider();
    TQBWaitWindowsHider(const TQBWaitWindowsHider&) = delete;
    TQBWaitWindowsHider& operator=(const TQBWaitWindowsHider&) = delete;

private:
    QList<QPointer<TFMQB_WaitMsg>> FHidden;
};
