#include "platform/vcl/Controls.h"

#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

struct TFocusRules::State {
    // Per window: the widget that has the focus as the rules see it.
    QHash<QWidget*, QPointer<QWidget>> Active;
    // Per window: how many rounds of exit and entry handlers are running
    // there (a handler may open a modal window, whose loop runs events).
    QHash<QWidget*, int> Busy;
    // A sync that came while a round was running, run once it has ended.
    bool SyncAfterRound = false;
};

TFocusRules& TFocusRules::Instance()
{
    static TFocusRules* rules = new TFocusRules();
    return *rules;
}

namespace {

Word& RoutedKey()
{
    static Word Key = 0;
    return Key;
}

// Notes the reason of each focus-in event, which Qt sends just before it
// reports the change; a mouse press ends the key being routed (a modal
// window opened by a key handler is clicked in its own event loop).
class TFocusReasonFilter : public QObject {
public:
    explicit TFocusReasonFilter(Qt::FocusReason& Last) : QObject(qApp), FLast(Last) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            FLast = static_cast<QFocusEvent*>(e)->reason();
        else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            RoutedKey() = 0;
        return QObject::eventFilter(o, e);
    }

private:
    Qt::FocusReason& FLast;
};

} // namespace

TFocusRules::TFocusRules() : FState(new State)
{
    qApp->installEventFilter(new TFocusReasonFilter(FLastReason));
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget* old, QWidget* now) {
        const Qt::FocusReason reason = FLastReason;
        FLastReason = Qt::OtherFocusReason;
        if (reason == Qt::ActiveWindowFocusReason) {
            // The focus that a window's activation gives comes inside the
            // window system's delivery, where a modal window opened by an
            // enter or exit handler would never be painted. The handlers run
            // after the delivery (and after OnActivate, which is posted
            // first), from wherever the focus is by then.
            QueueSync();
            return;
        }
        FocusChanged(old, now);
    });
}

void TFocusRules::QueueSync()
{
    if (FSyncQueued)
        return;
    FSyncQueued = true;
    QMetaObject::invokeMethod(qApp, [this] {
        FSyncQueued = false;
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return;
        // A window given back its activation while one of its handlers
        // waits in a modal window: the round that handler belongs to still
        // holds the move (its window's slot names the control it leaves), and
        // would be started again from the beginning here.
        if (FState->Busy.value(f->window()) > 0) {
            FState->SyncAfterRound = true;
            return;
        }
        FocusChanged(nullptr, f);
    }, Qt::QueuedConnection);
}

TWinControl* TFocusRules::ControlOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (auto* c = dynamic_cast<TWinControl*>(p))
            return c;
    return nullptr;
}

QWidget* TFocusRules::ActiveIn(QWidget* window) const
{
    return window ? FState->Active.value(window->window()).data() : nullptr;
}

void TFocusRules::Forget(QWidget* w)
{
    for (auto it = FState->Active.begin(); it != FState->Active.end();) {
        if (it.key() == w || it.value() == w)
            it = FState->Active.erase(it);
        else
            ++it;
    }
    if (FRequested && FRequested->Widget() == w)
        FRequested = nullptr;
    if (FDenied == w)
        FDenied = nullptr;
}

namespace {

// The controls from c up to (not including) the window, innermost first.
std::vector<TWinControl*> ControlChain(TWinControl* c)
{
    std::vector<TWinControl*> chain;
    for (QWidget* w = c ? c->Widget() : nullptr; w && !w->isWindow(); w = w->parentWidget())
        if (auto* wc = dynamic_cast<TWinControl*>(w))
            chain.push_back(wc);
    return chain;
}

bool Contains(const std::vector<TWinControl*>& v, TWinControl* c)
{
    return std::find(v.begin(), v.end(), c) != v.end();
}

} // namespace

void TFocusRules::FocusChanged(QWidget* /*old*/, QWidget* now)
{
    if (FRestoring || !now)
        return;
    QWidget* window = now->window();
    QPointer<QWidget>& slot = FState->Active[window];
    QPointer<QWidget> prevWidget = slot;
    TWinControl* prev = prevWidget ? ControlOf(prevWidget) : nullptr;
    TWinControl* target = ControlOf(now);
    if (prev == target) {
        slot = now;
        return;
    }
    const std::vector<TWinControl*> prevChain = ControlChain(prev);
    const std::vector<TWinControl*> newChain = ControlChain(target);

    struct RoundGuard {
        TFocusRules* Rules;
        QWidget* Key;
        ~RoundGuard()
        {
            State& st = *Rules->FState;
            if (--st.Busy[Key] <= 0)
                st.Busy.remove(Key);
            if (st.Busy.isEmpty() && st.SyncAfterRound) {
                st.SyncAfterRound = false;
                Rules->QueueSync();
            }
        }
    };
    ++FState->Busy[window];
    RoundGuard round{this, window};
    // A round inside an exit handler of another (a modal window that
    // handler opened, or a move the handler made itself) gives the outer
    // round back its state when it ends: that handler is still running.
    struct OuterRound {
        TFocusRules* Rules;
        bool Exiting;
        QWidget* Window;
        TWinControl* Requested;
        ~OuterRound()
        {
            if (!Exiting)
                return;
            Rules->FExiting = true;
            Rules->FExitingWindow = Window;
            Rules->FRequested = Requested;
        }
    } outer{this, FExiting, FExitingWindow, FRequested};

    bool refused = false;
    FRequested = nullptr;
    FExiting = true;
    FExitingWindow = window;
    for (TWinControl* c : prevChain) {
        if (Contains(newChain, c))
            break;
        try {
            c->DoExit();
        } catch (const EAbort&) {
            refused = true;
        } catch (...) {
            FExiting = false;
            FRequested = nullptr;
            throw;
        }
        if (refused || FRequested)
            break;
    }
    FExiting = false;
    // An exit handler that put the focus somewhere else itself (not
    // through SetFocus, which only records a target here) ran the events
    // of that move in a round of its own: the control that would have got
    // the focus is not entered, or it would show itself as the one being
    // edited beside the one that is.
    if (!refused && !FRequested && QApplication::focusWidget() != now && QApplication::focusWidget()
        && QApplication::focusWidget()->window() == window)
        return;

    if (refused || FRequested) {
        QPointer<QWidget> back = FRequested ? FRequested->Widget() : prevWidget.data();
        FRequested = nullptr;
        FDenied = now;
        if (back) {
            FState->Active[window] = back;
            FRestoring = true;
            back->setFocus(Qt::OtherFocusReason);
            FRestoring = false;
        }
        return;
    }

    FDenied = nullptr;
    FState->Active[window] = now;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (Contains(prevChain, *it))
            continue;
        (*it)->DoEnter();
        // An entry handler that sends the focus elsewhere ends this round;
        // the new move ran its own events.
        if (FState->Active.value(window) != now)
            break;
    }
}

// ---- TWinControl ----

TWinControl::TWinControl(QWidget* self, TComponent* AOwner) : TComponent(AOwner), FWidget(self)
{
    TFocusRules::Instance();
    // Our controls take the focus by tab and by click, as the forms expect.
    if (FWidget->focusPolicy() == Qt::NoFocus && !FWidget->isWindow())
        FWidget->setFocusPolicy(Qt::StrongFocus);
}

TWinControl::~TWinControl()
{
    TFocusRules::Instance().Forget(FWidget);
    // The drag ends with the control; its watcher goes with it.
    delete FDragEnd;
    FDragEnd = nullptr;
}

namespace {

// Follows the drag of its control: the pointer's moves are told to the drag
// target under it, and the release drops the control on the target that
// took it, then ends the drag.
class TDragEndWatch : public QObject {
public:
    TDragEndWatch(TWinControl* Control, QObject* Parent) : QObject(Parent), FControl(Control) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != FControl->Widget())
            return false;
        if (Event->type() == QEvent::MouseMove) {
            MoveTo(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
        } else if (Event->type() == QEvent::MouseButtonRelease) {
            const QPoint global = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
            MoveTo(global);
            TWinControl* target = FTarget ? TFocusRules::ControlOf(FTarget) : nullptr;
            const bool drop = target && FAccepted;
            FTarget = nullptr;
            FAccepted = false;
            if (drop) {
                const QPoint p = target->Widget()->mapFromGlobal(global);
                target->DoDragDrop(FControl, p.x(), p.y());
            }
            FControl->EndDrag(drop);
        }
        return false;
    }

private:
    TWinControl* FControl;
    QPointer<QWidget> FTarget;
    bool FAccepted = false;

    static TWinControl* TargetAt(const QPoint& Global)
    {
        for (QWidget* w = QApplication::widgetAt(Global); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            TWinControl* c = dynamic_cast<TWinControl*>(w);
            if (c && c->IsDragTarget())
                return c;
        }
        return nullptr;
    }

    void MoveTo(const QPoint& Global)
    {
        TWinControl* now = TargetAt(Global);
        TWinControl* before = FTarget ? TFocusRules::ControlOf(FTarget) : nullptr;
        if (before && before != now) {
            const QPoint p = before->Widget()->mapFromGlobal(Global);
            before->DoDragOver(FControl, p.x(), p.y(), TDragState::dsDragLeave);
        }
        FTarget = now ? now->Widget() : nullptr;
        FAccepted = false;
        if (!now)
            return;
        const QPoint p = now->Widget()->mapFromGlobal(Global);
        FAccepted = now->DoDragOver(FControl, p.x(), p.y(), now == before ? TDragState::dsDragMove : TDragState::dsDragEnter);
    }
};

} // namespace

void TWinControl::BeginDrag(bool /*Immediate*/, int /*Threshold*/)
{
    if (FDragEnd)
        return;
    FDragEnd = new TDragEndWatch(this, nullptr);
    FWidget->installEventFilter(FDragEnd);
    FWidget->grabMouse();
    if (OnStartDrag)
        OnStartDrag(this);
}

void TWinControl::EndDrag(bool /*Drop*/)
{
    if (!FDragEnd)
        return;
    QObject* watch = FDragEnd;
    FDragEnd = nullptr;
    FWidget->removeEventFilter(watch);
    // The watcher may be the caller: it goes once its event is through.
    watch->deleteLater();
    if (QWidget::mouseGrabber() == FWidget)
        FWidget->releaseMouse();
    if (OnEndDrag)
        OnEndDrag(this);
}

void TWinControl::SetFocus()
{
    TFocusRules& rules = TFocusRules::Instance();
    if (rules.ExitingIn(FWidget)) {
        rules.RequestFocus(this);
        return;
    }
    if (FWidget->isWindow()) {
        FWidget->activateWindow();
        return;
    }
    FWidget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return FWidget->hasFocus();
}

bool TWinControl::CanFocus() const
{
    return FWidget->isVisible() && FWidget->isEnabled() && FWidget->focusPolicy() != Qt::NoFocus;
}

bool TWinControl::Enabled() const { return FWidget->isEnabled(); }
void TWinControl::SetEnabled(bool b) { FWidget->setEnabled(b); }
bool TWinControl::Visible() const { return !FWidget->isHidden(); }
void TWinControl::SetVisible(bool b) { FWidget->setVisible(b); }
bool TWinControl::TabStop() const { return FWidget->focusPolicy() & Qt::TabFocus; }
void TWinControl::SetTabStop(bool b) { FWidget->setFocusPolicy(b ? Qt::StrongFocus : Qt::ClickFocus); }

int TWinControl::Left() const { return FWidget->x(); }
int TWinControl::Top() const { return FWidget->y(); }
int TWinControl::Width() const { return FWidget->width(); }
int TWinControl::Height() const { return FWidget->height(); }
void TWinControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TWinControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TWinControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TWinControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FWidget->setGeometry(ALeft, ATop, AWidth, AHeight);
}

TRect TWinControl::BoundsRect() const
{
    return TRect(Left(), Top(), Left() + Width(), Top() + Height());
}

int TWinControl::ClientWidth() const { return FWidget->contentsRect().width(); }
int TWinControl::ClientHeight() const { return FWidget->contentsRect().height(); }

TWinControl* TWinControl::Parent() const
{
    return FWidget->parentWidget() ? TFocusRules::ControlOf(FWidget->parentWidget()) : nullptr;
}

void TWinControl::SetParent(TWinControl* p)
{
    const QRect g = FWidget->geometry();
    const bool hidden = FWidget->isHidden();
    FWidget->setParent(p ? p->Widget() : nullptr);
    FWidget->setGeometry(g);
    if (!hidden)
        FWidget->show();
}

TForm* TWinControl::ParentForm() const
{
    return dynamic_cast<TForm*>(FWidget->window());
}

void TWinControl::SetFont(const TFont& f)
{
    FFont = f;
    ApplyFont();
}

void TWinControl::ApplyFont()
{
    FWidget->setFont(FFont.ToQFont());
    QPalette pal = FWidget->palette();
    pal.setColor(QPalette::WindowText, ColorToQColor(FFont.Color));
    pal.setColor(QPalette::Text, ColorToQColor(FFont.Color));
    pal.setColor(QPalette::ButtonText, ColorToQColor(FFont.Color));
    FWidget->setPalette(pal);
}

void TWinControl::SetColor(TColor c)
{
    FColor = c;
    ApplyColor();
}

void TWinControl::ApplyColor()
{
    if (FColor == clDefault)
        return;
    QPalette pal = FWidget->palette();
    pal.setColor(QPalette::Base, ColorToQColor(FColor));
    pal.setColor(QPalette::Window, ColorToQColor(FColor));
    pal.setColor(QPalette::Button, ColorToQColor(FColor));
    FWidget->setPalette(pal);
    FWidget->setAutoFillBackground(true);
}

QString TWinControl::Hint() const { return FWidget->toolTip(); }
void TWinControl::SetHint(const QString& h) { FWidget->setToolTip(h); }

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TWinControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TWinControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool TWinControl::WantsKey(Word Key, TShiftState /*Shift*/) const
{
    return Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_TAB;
}

bool TWinControl::RouteKeyPress(QKeyEvent* e, const std::function<void(QKeyEvent*)>& forward)
{
    e->accept();
    TForm* form = ParentForm();
    const TShiftState shift = ShiftFromQt(e->modifiers());
    Word key = QtKeyToVK(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (e->key() == Qt::Key_Backtab) {
        key = VK_TAB;
    }
    const bool isForm = form && static_cast<TWinControl*>(form) == this;
    // Every focus change that the handlers below make is one this key made.
    struct TRouted {
        Word Previous;
        explicit TRouted(Word Key) : Previous(RoutedKey()) { RoutedKey() = Key; }
        ~TRouted() { RoutedKey() = Previous; }
    } routed(key);
    if (key != 0) {
        if (form && form->KeyPreview && !isForm) {
            form->KeyDown(key, shift);
            if (key == 0)
                return true;
        }
        KeyDown(key, shift);
        if (key == 0)
            return true;
        // Dialog keys the control does not want go to the form: the
        // default and cancel buttons, the focus chain.
        if (!WantsKey(key, shift) && form && key != VK_TAB && form->DialogKey(key, shift))
            return true;
    }
    const QString text = e->text();
    if (text.size() == 1 && key != VK_TAB) {
        char16_t ch = text.at(0).unicode();
        const char16_t typed = ch;
        if (form && form->KeyPreview && !isForm) {
            form->KeyPress(ch);
            if (ch == 0)
                return true;
        }
        KeyPress(ch);
        if (ch == 0)
            return true;
        if (ch != typed) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(QChar(ch)), e->isAutoRepeat(), e->count());
            forward(&changed);
            return true;
        }
    }
    forward(e);
    e->accept();
    return false;
}

Word TWinControl::KeyBeingRouted()
{
    return RoutedKey();
}

bool TWinControl::RouteKeyRelease(QKeyEvent* e)
{
    TForm* form = ParentForm();
    const TShiftState shift = ShiftFromQt(e->modifiers());
    Word key = QtKeyToVK(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (key == 0)
        return false;
    const bool isForm = form && static_cast<TWinControl*>(form) == this;
    if (form && form->KeyPreview && !isForm) {
        form->KeyUp(key, shift);
        if (key == 0)
            return true;
    }
    KeyUp(key, shift);
    return key == 0;
}

// ---- focus mark ----

QColor FocusMarkColor()
{
    return QColor(0x00, 0x5A, 0xD2);
}

void PaintFocusMark(QPainter& p, const QRect& r)
{
    p.save();
    QPen pen(FocusMarkColor(), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen on a rectangle shrunk by one draws fully inside it.
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    p.restore();
}

void PaintFocusMarkIfFocused(QWidget* w)
{
    if (!w || !w->hasFocus())
        return;
    QPainter p(w);
    PaintFocusMark(p, w->rect());
}

