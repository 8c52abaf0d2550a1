#pragma once
// The control model on top of Qt widgets: entry and exit events with the
// rule that an exit may be refused, key events in the order the screens
// expect (form preview first, then the control, then dialog keys), and the
// properties every control has.
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"

#include <QKeyEvent>
#include <QWidget>

class TForm;
class TWinControl;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

// Entry and exit of the focus, one place for every control.
//
// When the focus moves from one control to another inside a window, the
// controls left get DoExit (innermost first) and the controls entered get
// DoEnter (outermost first). An exit handler refuses to let the focus go by
// calling SetFocus on a control (usually itself) or by raising EAbort: the
// focus then goes back without any further event - no second exit, and no
// entry of the control that would have got the focus. Moving between windows
// fires nothing: each window remembers its own active control.
class TFocusRules {
public:
    static TFocusRules& Instance();
    // True while exit handlers run; SetFocus then only records its target
    // when the control stands in the window whose focus moves (a window a
    // handler opens, such as a modal dialog, sets its focus as usual).
    bool Exiting() const { return FExiting; }
    bool ExitingIn(const QWidget* w) const { return FExiting && w && w->window() == FExitingWindow; }
    void RequestFocus(TWinControl* c) { FRequested = c; }
    // The control that has the focus in the window of w, as the rules see it.
    QWidget* ActiveIn(QWidget* window) const;
    // The widget that was last denied the focus by a refused exit; cleared
    // by every move that succeeds. A button asks it when pressed, since the
    // focus moves before the press reaches the button.
    QWidget* LastDenied() const { return FDenied; }
    // Forget a control that goes away.
    void Forget(QWidget* w);
    // The nearest control (w itself or an ancestor inside its window).
    static TWinControl* ControlOf(QWidget* w);

private:
    TFocusRules();
    void FocusChanged(QWidget* old, QWidget* now);
    // Queues the move to wherever the focus is, for a window's activation.
    void QueueSync();
    struct State;
    State* FState;
    bool FExiting = false;
    QWidget* FExitingWindow = nullptr;
    bool FRestoring = false;
    // The reason of the last focus-in event: a move that a window's
    // activation brings is handled once the activation has been delivered.
    Qt::FocusReason FLastReason = Qt::OtherFocusReason;
    bool FSyncQueued = false;
    TWinControl* FRequested = nullptr;
    QWidget* FDenied = nullptr;
};

// The mark of the control that holds the focus, for the controls that
// have no entry colour of their own (buttons, check boxes, radio buttons):
// a frame in a colour that stands out from faces and windows, drawn over
// the control's own painting. The style's own focus rectangle is faint, or
// not drawn at all when the focus came by Enter rather than Tab.
QColor FocusMarkColor();
// Draws the mark inside r (the whole control when r is empty) on p.
void PaintFocusMark(QPainter& p, const QRect& r);
// Draws the mark on w when w has the focus (call after its own painting).
void PaintFocusMarkIfFocused(QWidget* w);

// What every windowed control adds to its Qt widget. The widget is the
// object itself (see TWinControlT below); Widget() gives it.
// How a control starts dragging: by its own code (BeginDrag) or at once
// when the left button is pressed on it.
enum class TDragMode { dmManual, dmAutomatic };
// Something dragged over a control: entering it, moving over it, leaving it.
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// Source is the control dragged when the drag comes from this program, else
// null; the handler sets Accept to take the drop (it starts true).
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;

class TWinControl : public TComponent {
public:
    TWinControl(QWidget* self, TComponent* AOwner);
    ~TWinControl() override;

    QWidget* Widget() const { return FWidget; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Focus: during an exit handler this records the target of a refusal.
    virtual void SetFocus();
    bool Focused() const;
    bool CanFocus() const;

    virtual bool Enabled() const;
    virtual void SetEnabled(bool b);
    bool Visible() const;
    virtual void SetVisible(bool b);
    bool TabStop() const;
    void SetTabStop(bool b);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // The parent control; the widget is re-parented with it.
    TWinControl* Parent() const;
    void SetParent(TWinControl* p);
    // The form this control lies on (the form itself for a form).
    TForm* ParentForm() const;

    const TFont& Font() const { return FFont; }
    virtual void SetFont(const TFont& f);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor c);
    QString Hint() const;
    void SetHint(const QString& h);

    // Handlers in the order the screens rely on; each fires its event.
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    virtual void Click();
    virtual void DblClick();
    // Whether the control handles a dialog key itself (Enter, Escape, Tab)
    // instead of handing it to the form.
    virtual bool WantsKey(Word Key, TShiftState Shift) const;

    // Dragging the control. With dmAutomatic the control's press of the
    // left button starts it, where the control takes that press itself.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    // Starts dragging: the control captures the mouse and OnStartDrag
    // fires; releasing the button ends the drag (EndDrag(true)). The drag
    // starts at once here; Immediate and Threshold are the callers' wish.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Ends a drag: the capture is released and OnEndDrag fires. Nothing
    // when not dragging.
    void EndDrag(bool Drop);
    bool Dragging() const { return FDragEnd != nullptr; }
    TNotifyEvent OnStartDrag;
    TNotifyEvent OnEndDrag;
    // The control under the pointer while another control (or itself) is
    // dragged: the nearest one up the widget chain that is a drag target is
    // told of the drag entering, moving over and leaving it (X, Y in its
    // widget's pixels) and answers whether it takes a drop there; releasing
    // the button over a target that took it drops the source on it.
    virtual bool IsDragTarget() const { return false; }
    virtual bool DoDragOver(TObject* Source, int X, int Y, TDragState State)
    {
        (void)Source, (void)X, (void)Y, (void)State;
        return false;
    }
    virtual void DoDragDrop(TObject* Source, int X, int Y) { (void)Source, (void)X, (void)Y; }

    // Key routing used by the widget's key handlers. Answers true when the
    // event was handled (or swallowed); otherwise `forward` receives the
    // event to pass to the widget's own handling, possibly with a changed
    // character.
    bool RouteKeyPress(QKeyEvent* e, const std::function<void(QKeyEvent*)>& forward);
    bool RouteKeyRelease(QKeyEvent* e);
    // The key (virtual key code) whose press is being routed right now, 0
    // outside a key press and after a mouse button was pressed meanwhile.
    // An exit handler asks it for the key that left its control: the form's
    // last key stays set when the control is then left by a click.
    static Word KeyBeingRouted();

protected:
    QWidget* FWidget;
    TFont FFont;
    TColor FColor = clDefault;
    TDragMode FDragMode = TDragMode::dmManual;
    // The watcher of the button release while a drag runs.
    QObject* FDragEnd = nullptr;
    void ApplyFont();
    void ApplyColor();
};

// The standard control on a Qt widget class W: the object is both.
template <class W>
class TWinControlT : public W, public TWinControl {
public:
    explicit TWinControlT(TComponent* AOwner = nullptr, QWidget* parent = nullptr)
        : W(parent), TWinControl(this, AOwner)
    {
    }

protected:
    bool event(QEvent* e) override
    {
        // Tab is taken by Qt's focus chain before keyPressEvent; the key
        // handlers of the form and the control see it first.
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
                RouteKeyPress(ke, [this](QKeyEvent* k) { W::event(k); });
                return true;
            }
        }
        return W::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        RouteKeyPress(e, [this](QKeyEvent* k) { W::keyPressEvent(k); });
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!RouteKeyRelease(e))
            W::keyReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        W::mouseDoubleClickEvent(e);
        DblClick();
    }
};
