#pragma once
// TssSplitter: the bar between two controls that stand side by side (or one
// above the other) and share the room of their parent. The user drags the
// bar with the left mouse button; the control before it (left of a vertical
// bar, above a horizontal one) takes the bar's position as its new width
// (height), the bar moves along, and OnMoved tells the screen, which lays the
// control after the bar out in the rest. The cursor over the bar shows the
// direction. The bar takes no focus.
//
// Limits of a move: the control keeps at least MinSize, the room after the
// bar at least MinSize too, and the control grows to MaxSize at the most when
// MaxSize is positive. OnCanResize may change or refuse the new size.
#include "platform/vcl/Controls.h"

#include <QPoint>
#include <functional>

enum class TssSplitterKind { skVertical, skHorizontal };

class TssSplitter : public TWinControlT<QWidget> {
public:
    explicit TssSplitter(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    // skVertical: a vertical bar between a left and a right control (the
    // default); skHorizontal: a horizontal bar between an upper and a lower.
    TssSplitterKind Kind() const { return FKind; }
    void SetKind(TssSplitterKind Value);
    // The control before the bar, whose width (height) the bar sets.
    TWinControl* Control() const { return FControl; }
    void SetControl(TWinControl* Value) { FControl = Value; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value) { FMinSize = Value < 1 ? 1 : Value; }
    // 0: no limit but the room after the bar.
    int MaxSize() const { return FMaxSize; }
    void SetMaxSize(int Value) { FMaxSize = Value < 0 ? 0 : Value; }
    // A raised face with lines on both sides (else a plain face).
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool Value);

    // NewSize may be changed; Accept false refuses the move.
    std::function<void(TObject* Sender, int& NewSize, bool& Accept)> OnCanResize;
    TNotifyEvent OnMoved;

    // The control's size the bar would give for NewSize: clamped to the
    // limits above.
    int ClampSize(int NewSize) const;
    // Gives the control NewSize (clamped, then offered to OnCanResize) as a
    // drag would, puts the bar after it and fires OnMoved. False when
    // nothing moved (no control, refused, or the same size).
    bool MoveTo(int NewSize);
    // Puts the bar right after (below) the control, without events: the
    // screens call it when they lay their parts out.
    void FollowControl();
    bool Dragging() const { return FDragging; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TssSplitterKind FKind = TssSplitterKind::skVertical;
    TWinControl* FControl = nullptr;
    int FMinSize = 30;
    int FMaxSize = 0;
    bool FBeveled = false;
    bool FDragging = false;
    int FStartPos = 0;
    int FStartSize = 0;
    bool Vertical() const { return FKind == TssSplitterKind::skVertical; }
    int ControlSize() const;
    int AlongPos(const QPoint& GlobalPos) const;
};
