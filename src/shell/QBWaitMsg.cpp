/*
 * Shows wait windows over work that keeps the event loop busy, and lets that work report progress
 * and ask for cancel or break. Each kind has one program-wide pointer: its show routine frees the
 * former window, sets up a fresh one, places it and calls Execute, which returns once the window
 * has been painted or the wait for it has run out. The step and close routines go through the same
 * pointer and do nothing when it is empty. Setting up comes before placing, since the bars and
 * buttons decide the height that is centred. Polling and ProcessPaint run pending events, so other
 * handlers can run in the middle of the work.
 */
#include "shell/QBWaitMsg.h"

#include "platform/vcl/StdCtrls.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace {

// The constructor adds each window and the destructor takes it out, so the list holds no dead
// pointers. It also covers windows made directly, outside the four pointers below.
QList<TFMQB_WaitMsg*>& QBWaitMsgInstances()
{
    static QList<TFMQB_WaitMsg*> list;
    return list;
}

// The program-wide windows, one of each kind.
QPointer<TFMQB_WaitMsg> QBWaitMsgWait;
// A QPointer turns null when its window is destroyed by other means, so the routines that test it
// do not reach a dead window.
QPointer<TFMQB_WaitMsg> QBWaitMsgProgress;
QPointer<TFMQB_WaitMsg> QBWaitMsgProgress2;
QPointer<TFMQB_WaitMsg> QBWaitMsgCancel;

// The width is fixed; Arrange works out just the height.
constexpr int kQBWaitMsgWidth = 360;

TFont QBWaitMsgFont(int Size)
{
    TFont f;
    f.Charset = 128;
    f.Name = QStringLiteral("ＭＳ Ｐゴシック");
    f.SetSize(Size);
    return f;
}

// Closes and frees the window of a kind (nothing when none is shown).
void QBWaitMsgClose(QPointer<TFMQB_WaitMsg>& Window)
{
    if (TFMQB_WaitMsg* w = Window.data()) {
        // Emptied before the window is hidden and deleted, so that code run by those steps already
        // finds no window of this kind.
        Window.clear();
        w->CloseByProgram();
        delete w;
    }
}

// A fresh window of a kind in place of the one shown before.
TFMQB_WaitMsg* QBWaitMsgRenew(QPointer<TFMQB_WaitMsg>& Window)
{
    // The old window goes with its counts and its requests, so nothing carries over from earlier
    // work.
    QBWaitMsgClose(Window);
    auto* w = new TFMQB_WaitMsg(nullptr);
    Window = w;
    return w;
}

// Swallows user input while ProcessPaint and the request checks let the
// other events run; input to the one window given (the cancellable wait
// window) still gets through, so its buttons work.
class TQBWaitMsgInputEater : public QObject {
public:
    // Installed on the application, so it sees events before the objects they are meant for. It
    // works for the life of this object, which should therefore be a local variable around the
    // event processing.
    explicit TQBWaitMsgInputEater(QWidget* Allowed = nullptr) : FAllowed(Allowed) { qApp->installEventFilter(this); }
    ~TQBWaitMsgInputEater() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            auto* w = qobject_cast<QWidget*>(Watched);
            if (FAllowed && w && w->window() == FAllowed)
                return false;
            return true;
        }
        // Paint, timer and close events are among those that take this way and run as usual.
        default:
            return QObject::eventFilter(Watched, Event);
        }
    }

private:
    QPointer<QWidget> FAllowed;
};

// Lets the pending events run, user input only for the cancellable window.
void QBWaitMsgPump()
{
    // Must live until both calls below are done, as each can deliver events.
    TQBWaitMsgInputEater eater(QBWaitMsgCancel.data());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

// ---------------------------------------------------------------- the window

TFMQB_WaitMsg::TFMQB_WaitMsg(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("FMQB_WaitMsg"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    // No close button: the work closes the window, not the user.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The screen under the window keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    Position = TPosition::poScreenCenter;
    SetFont(QBWaitMsgFont(10));

    lblMessage = new TLabel(this, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetFont(QBWaitMsgFont(11));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);

    lblTitle1 = new TLabel(this, this);
    lblTitle1->SetName(QStringLiteral("lblTitle1"));
    lblTitle2 = new TLabel(this, this);
    lblTitle2->SetName(QStringLiteral("lblTitle2"));
    pbFirst = new QProgressBar(this);
    pbFirst->setObjectName(QStringLiteral("pbFirst"));
    pbSecond = new QProgressBar(this);
    pbSecond->setObjectName(QStringLiteral("pbSecond"));
    // A range of 0 to 1 at value 0 shows an empty bar even when no maximum is ever set.
    for (QProgressBar* pb : {pbFirst, pbSecond}) {
        pb->setRange(0, 1);
        pb->setValue(0);
        pb->setTextVisible(false);
    }

    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("キャンセル"));
    // A press only sets a flag, which the work finds at its next poll. The button is then
    // disabled, and the flag stays set until SetupCancel is called again.
    btnCancel->OnClick = [this](TObject*) {
        FCancelRequested = true;
        btnCancel->setEnabled(false);
    };
    btnBreak = new TButton(this, this);
    btnBreak->SetName(QStringLiteral("btnBreak"));
    btnBreak->SetCaption(QStringLiteral("中断"));
    btnBreak->OnClick = [this](TObject*) {
        FBreakRequested = true;
        btnBreak->setEnabled(false);
    };

    // Both calls lay out the window and touch the labels, bars and buttons, so they must follow
    // the creation of all of these. They also hide explicitly what is not wanted, which keeps it
    // hidden when the window is shown.
    SetupProgress(0);
    SetupCancel(false, false);
    QBWaitMsgInstances().append(this);
}

TFMQB_WaitMsg::~TFMQB_WaitMsg()
{
    QBWaitMsgInstances().removeAll(this);
}

QList<TFMQB_WaitMsg*> TFMQB_WaitMsg::Instances()
{
    return QBWaitMsgInstances();
}

void TFMQB_WaitMsg::Execute(const QString& Caption, const QString& Message)
{
    SetCaption(Caption);
    SetMessage(Message);
    // PlaceOver leaves poDesigned behind, so a window already placed by the caller is not moved
    // again. The show routines below depend on this, since their windows are created without an
    // owner.
    if (isHidden() && Position != TPosition::poDesigned)
        PlaceOver(Owner());
    // Drawn now: the work that follows holds the event loop.
    ShowAndPaint(this);
}

void TFMQB_WaitMsg::SetMessage(const QString& Message)
{
    lblMessage->SetCaption(Message);
    // A new text may wrap to another number of lines, which shifts everything beneath it and
    // changes the height.
    Arrange();
    if (isVisible())
        lblMessage->repaint();
}

QString TFMQB_WaitMsg::Message() const
{
    return lblMessage->Caption();
}

void TFMQB_WaitMsg::SetupProgress(int Count, const QString& Title1, const QString& Title2)
{
    // A count of 5 becomes 2 and -1 becomes 0. Maxima and positions are left as they were.
    FBarCount = std::clamp(Count, 0, 2);
    lblTitle1->SetCaption(Title1);
    lblTitle2->SetCaption(Title2);
    Arrange();
}

QProgressBar* TFMQB_WaitMsg::Bar(int Index) const
{
    // The null for any other index serves as the range check of the public progress methods.
    return Index == 0 ? pbFirst : Index == 1 ? pbSecond : nullptr;
}

void TFMQB_WaitMsg::ShowBar(int Index)
{
    // Expects index 0 or 1; the callers have checked it.
    QProgressBar* pb = Bar(Index);
    // A bar of maximum 0 would run as a busy indicator: keep it at least 1.
    pb->setRange(0, std::max(1, FMax[Index]));
    pb->setValue(FPos[Index]);
    if (pb->isVisible())
        pb->repaint();
}

void TFMQB_WaitMsg::SetProgressMax(int Index, int Max)
{
    if (!Bar(Index))
        return;
    // A negative maximum counts as 0. The position is kept where it fits: 8 of 10 becomes 5 of 5
    // when the maximum drops to 5.
    FMax[Index] = std::max(0, Max);
    FPos[Index] = std::min(FPos[Index], FMax[Index]);
    ShowBar(Index);
}

void TFMQB_WaitMsg::SetProgressPosition(int Index, int Position)
{
    if (!Bar(Index))
        return;
    // Steps past the end have no effect. While the maximum is 0 the position cannot leave 0, so
    // the maximum has to be set before stepping.
    FPos[Index] = std::clamp(Position, 0, FMax[Index]);
    ShowBar(Index);
}

void TFMQB_WaitMsg::StepProgress(int Index)
{
    if (Bar(Index))
        SetProgressPosition(Index, FPos[Index] + 1);
}

void TFMQB_WaitMsg::StepProgressToLast(int Index)
{
    if (Bar(Index))
        SetProgressPosition(Index, FMax[Index]);
}

int TFMQB_WaitMsg::ProgressMax(int Index) const
{
    return Bar(Index) ? FMax[Index] : 0;
}

int TFMQB_WaitMsg::ProgressPosition(int Index) const
{
    return Bar(Index) ? FPos[Index] : 0;
}

void TFMQB_WaitMsg::SetupCancel(bool CanCancel, bool CanBreak)
{
    btnCancel->setVisible(CanCancel);
    btnBreak->setVisible(CanBreak);
    btnCancel->setEnabled(CanCancel);
    btnBreak->setEnabled(CanBreak);
    // Requests of an earlier phase are dropped, so a window can be set up again for the next one.
    FCancelRequested = false;
    FBreakRequested = false;
    Arrange();
}

// Stacks the visible parts from the top down, with y as the next free line. With a text height of
// 24, one titled bar and no buttons, y goes from 16 to 50, the title stands at 50, the bar at 70,
// y ends at 98 and the window is 104 high. It has to run after each change of text, bars or
// buttons.
void TFMQB_WaitMsg::Arrange()
{
    const int w = kQBWaitMsgWidth;
    int y = 16;
    const int textH = std::max(24, lblMessage->heightForWidth(w - 32));
    lblMessage->setGeometry(16, y, w - 32, textH);
    y += textH + 10;
    TLabel* titles[2] = {lblTitle1, lblTitle2};
    for (int i = 0; i < 2; ++i) {
        const bool shown = i < FBarCount;
        const bool titled = shown && !titles[i]->Caption().isEmpty();
        titles[i]->setVisible(titled);
        Bar(i)->setVisible(shown);
        if (!shown)
            continue;
        if (titled) {
            titles[i]->setGeometry(20, y, w - 40, 18);
            y += 20;
        }
        Bar(i)->setGeometry(20, y, w - 40, 18);
        y += 28;
    }
    QList<TButton*> buttons;
    // Asked with isHidden, because isVisible is false for every child as long as the window itself
    // is not shown.
    for (TButton* b : {btnCancel, btnBreak})
        if (!b->isHidden())
            buttons.append(b);
    if (!buttons.isEmpty()) {
        const int bw = 96, gap = 12;
        // Centres the row of buttons: two take 2 * 96 + 12 = 204, so they start at 78 and 186; a
        // single one starts at 132.
        int x = (w - (int(buttons.size()) * bw + (int(buttons.size()) - 1) * gap)) / 2;
        for (TButton* b : buttons) {
            b->setGeometry(x, y, bw, 26);
            x += bw + gap;
        }
        y += 26 + 12;
    }
    setFixedSize(w, y + 6);
}

void TFMQB_WaitMsg::PlaceOver(TComponent* AOwner)
{
    QRect area;
    // Climbs the chain of owners past components that are not widgets and stops at the first
    // widget. If its window is not visible the search does not go on, and the primary screen is
    // used.
    for (TComponent* c = AOwner; c; c = c->Owner())
        if (auto* w = dynamic_cast<QWidget*>(c)) {
            if (w->window()->isVisible())
                area = w->window()->frameGeometry();
            break;
        }
    if (!area.isValid())
        if (QScreen* s = QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    // Uses the present size, so the layout must be final; a window of 360 by 104 is moved 180 left
    // and 52 up from the centre.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    // Marks the window as placed, which Execute checks.
    Position = TPosition::poDesigned;
}

// Hides the window without deleting it; QBWaitMsgClose does that afterwards. The flag lets a close
// event arriving during the hide pass as the program's own.
void TFMQB_WaitMsg::CloseByProgram()
{
    FClosing = true;
    hide();
    FClosing = false;
}

void TFMQB_WaitMsg::closeEvent(QCloseEvent* e)
{
    if (FClosing) {
        TForm::closeEvent(e);
        return;
    }
    // The user's close of a cancellable window asks to cancel; the window
    // itself stays until the work closes it.
    if (!btnCancel->isHidden() && btnCancel->isEnabled())
        btnCancel->click();
    e->ignore();
}

// ---------------------------------------------------------------- simple wait

void ShowWaitMessage(TComponent* Owner, const QString& Caption, const QString& Message)
{
    // The window gets no owner; Owner only says where it is placed. It is therefore not freed with
    // that screen and stays until it is closed or replaced.
    TFMQB_WaitMsg* w = QBWaitMsgRenew(QBWaitMsgWait);
    w->PlaceOver(Owner);
    w->Execute(Caption, Message);
}

void CloseWaitMessage()
{
    QBWaitMsgClose(QBWaitMsgWait);
}

TFMQB_WaitMsg* WaitMessageWindow()
{
    return QBWaitMsgWait.data();
}

// ---------------------------------------------------------------- one bar

void ShowProgressMessage(TComponent* Owner, const QString& Caption, const QString& Text)
{
    TFMQB_WaitMsg* w = QBWaitMsgRenew(QBWaitMsgProgress);
    // Maximum and position start at 0, so SetProgressMax has to follow this routine before steps
    // show. Called earlier it would find no window, or the one about to be replaced.
    w->SetupProgress(1);
    w->PlaceOver(Owner);
    w->Execute(Caption, Text);
}

void SetProgressMax(int Max)
{
    if (QBWaitMsgProgress)
        QBWaitMsgProgress->SetProgressMax(0, Max);
}

void StepProgress()
{
    if (QBWaitMsgProgress)
        QBWaitMsgProgress->StepProgress(0);
}

void StepProgressToLast()
{
    if (QBWaitMsgProgress)
        QBWaitMsgProgress->StepProgressToLast(0);
}

void CloseProgressMessage()
{
    QBWaitMsgClose(QBWaitMsgProgress);
}

TFMQB_WaitMsg* ProgressMessageWindow()
{
    return QBWaitMsgProgress.data();
}

// ---------------------------------------------------------------- two bars

void ShowProgressMessage2(TComponent* Owner, const QString& Caption, const QString& Message, bool UseFirst,
                          bool UseSecond, int MaxFirst, int MaxSecond, const QString& TitleFirst,
                          const QString& TitleSecond)
{
    TFMQB_WaitMsg* w = QBWaitMsgRenew(QBWaitMsgProgress2);
    // The bars keep their roles: with only the second in use it shows as
    // the one bar, still stepped by the "second" routines.
    if (UseFirst && UseSecond)
        w->SetupProgress(2, TitleFirst, TitleSecond);
    else if (UseFirst || UseSecond)
        w->SetupProgress(1, UseFirst ? TitleFirst : TitleSecond);
    else
        w->SetupProgress(0);
    w->setProperty("qbSecondOnly", !UseFirst && UseSecond);
    // Kept on the window for QBWaitMsgBar2, so the roles of the bars vanish together with the
    // window they describe.
    w->setProperty("qbUseFirst", UseFirst);
    w->setProperty("qbUseSecond", UseSecond);
    if (UseFirst)
        w->SetProgressMax(0, MaxFirst);
    if (UseSecond)
        w->SetProgressMax(UseFirst ? 1 : 0, MaxSecond);
    w->PlaceOver(Owner);
    w->Execute(Caption, Message);
}

namespace {

// The bar index of the first (0) or second (1) bar in the two-bar window;
// -1 when that bar is not in use.
int QBWaitMsgBar2(int Which)
{
    TFMQB_WaitMsg* w = QBWaitMsgProgress2.data();
    if (!w)
        return -1;
    const bool useFirst = w->property("qbUseFirst").toBool();
    const bool useSecond = w->property("qbUseSecond").toBool();
    if (Which == 0)
        return useFirst ? 0 : -1;
    return useSecond ? (useFirst ? 1 : 0) : -1;
}

} // namespace

void StepProgressFirst()
{
    const int i = QBWaitMsgBar2(0);
    // An index of 0 or more also proves that the window exists, as QBWaitMsgBar2 gives -1 without
    // one.
    if (i >= 0)
        QBWaitMsgProgress2->StepProgress(i);
}

void StepProgressSecond()
{
    const int i = QBWaitMsgBar2(1);
    if (i >= 0)
        QBWaitMsgProgress2->StepProgress(i);
}

void StepProgressToLastFirst()
{
    const int i = QBWaitMsgBar2(0);
    if (i >= 0)
        QBWaitMsgProgress2->StepProgressToLast(i);
}

void StepProgressToLastSecond()
{
    const int i = QBWaitMsgBar2(1);
    if (i >= 0)
        QBWaitMsgProgress2->StepProgressToLast(i);
}

void CloseProgressMessage2()
{
    QBWaitMsgClose(QBWaitMsgProgress2);
}

TFMQB_WaitMsg* ProgressMessage2Window()
{
    return QBWaitMsgProgress2.data();
}

// ---------------------------------------------------------------- cancellable

void ShowCancelMessage(TComponent* Owner, const QString& Caption, const QString& Text, bool CanCancel, bool CanBreak)
{
    TFMQB_WaitMsg* w = QBWaitMsgRenew(QBWaitMsgCancel);
    // Decides which buttons exist and clears both requests before the window can be seen.
    w->SetupCancel(CanCancel, CanBreak);
    w->PlaceOver(Owner);
    w->Execute(Caption, Text);
}

bool IsCancelRequested()
{
    // Without a window the poll returns at once and runs no events.
    if (!QBWaitMsgCancel)
        return false;
    QBWaitMsgPump();
    // The pointer is tested again because a handler run by the pump may have closed the window.
    return QBWaitMsgCancel && QBWaitMsgCancel->CancelRequested();
}

bool IsBreakRequested()
{
    if (!QBWaitMsgCancel)
        return false;
    // The two requests are separate flags that stay set, so a break pressed while
    // IsCancelRequested pumps is still found here.
    QBWaitMsgPump();
    return QBWaitMsgCancel && QBWaitMsgCancel->BreakRequested();
}

void CloseCancelMessage()
{
    QBWaitMsgClose(QBWaitMsgCancel);
}

TFMQB_WaitMsg* CancelMessageWindow()
{
    return QBWaitMsgCancel.data();
}

// ---------------------------------------------------------------- painting

void ShowAndPaint(QWidget* Window)
{
    if (!Window)
        return;
    Window->show();
    Window->raise();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QWindow* handle = Window->windowHandle();
        // Ends when the window is exposed, when an event has hidden it, or after 1000 ms, so that
        // a display that never reports exposure cannot block the work. A window without a native
        // handle yet counts as not exposed.
        if (!Window->isVisible() || (handle && handle->isExposed()) || waited.elapsed() >= 1000)
            break;
        // Gives the window system time to answer instead of spinning.
        QThread::msleep(5);
    }
    // Painted at once into the exposed window; no further turn of events, so
    // that nothing else the work's caller posted runs before the work.
    Window->repaint();
}

void ProcessPaint(QWidget* Control)
{
    // Done before the pump and not after it, since a handler run there might destroy the control.
    if (Control)
        Control->repaint();
    // With a cancellable window shown its input gets through (QBWaitMsgPump
    // lets the cancel window's input pass); otherwise all input is dropped.
    QBWaitMsgPump();
}

// ---------------------------------------------------------------- hider

TQBWaitWindowsHider::TQBWaitWindowsHider()
{
    // Only windows visible now are noted, so one hidden earlier is not brought up at the end. A
    // second hider inside the first finds none visible and notes nothing, which leaves the showing
    // to the outer one.
    for (TFMQB_WaitMsg* w : TFMQB_WaitMsg::Instances())
        if (w->isVisible()) {
            FHidden.append(QPointer<TFMQB_WaitMsg>(w));
            w->hide();
        }
}

TQBWaitWindowsHider::~TQBWaitWindowsHider()
{
    // A window closed in the meantime has become null in the list and is passed over.
    for (const QPointer<TFMQB_WaitMsg>& w : FHidden)
        if (w)
            w->show();
}
