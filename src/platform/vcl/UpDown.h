#pragma once
// The up-down: two arrow buttons that step a position between Min and Max,
// optionally shown in an associated edit.
//
// Order of events when an arrow is pressed, as the platform's up-down has
// it: OnChanging (which may refuse), then the scroll notification, in which
// the click (OnClick with the button) fires before the new position is
// stored; so a handler of OnClick still reads the old Position.
#include "platform/vcl/Controls.h"

#include <QWidget>

class QToolButton;

enum class TUDBtnType { btNext, btPrev };
enum class TUDOrientation { udHorizontal, udVertical };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TWinControlT<QWidget> {
public:
    explicit TUpDown(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    int Min() const { return FMin; }
    void SetMin(int v) { FMin = v; }
    int Max() const { return FMax; }
    void SetMax(int v) { FMax = v; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int v) { FIncrement = v; }
    bool Wrap = false;
    int Position() const { return FPosition; }
    void SetPosition(int v);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation o);
    // The control that shows the position as its text (an edit), or nullptr.
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* c);

    // Hides the control model's plain click: the up-down's click names the
    // button.
    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;
    using TWinControl::Click;
    virtual void Click(TUDBtnType Button);
    virtual bool CanChange();

    // Presses an arrow, as a mouse click on it does.
    void PressButton(TUDBtnType Button);

protected:
    // The scroll notification of a press: fires the click, then stores the
    // new position (and shows it in the associated control).
    virtual void WMScroll(TUDBtnType Button, int NewPosition);

private:
    int FMin = 0;
    int FMax = 100;
    int FIncrement = 1;
    int FPosition = 0;
    TUDOrientation FOrientation = TUDOrientation::udVertical;
    TWinControl* FAssociate = nullptr;
    QToolButton* FNext;
    QToolButton* FPrev;
    void Arrange();
    void ShowInAssociate();
};
