/*
 * Turns a mouse drag into a new size for the control before the bar. A press records the mouse
 * position and the control's size; moves and the release add the distance since then to that size
 * and hand the sum to MoveTo. MoveTo limits the size, asks OnCanResize, resizes the control, moves
 * the bar after it and fires OnMoved last, when both stand in their new places.
 */
#include "controls/ssSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TssSplitter::TssSplitter(TComponent* AOwner, QWidget* parent) : TWinControlT<QWidget>(AOwner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    SetTabStop(false);
    setCursor(Qt::SplitHCursor);
    resize(4, 100);
}

void TssSplitter::SetKind(TssSplitterKind Value)
{
    FKind = Value;
    setCursor(Vertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    update();
}

void TssSplitter::SetBeveled(bool Value)
{
    FBeveled = Value;
    update();
}

int TssSplitter::ControlSize() const
{
    if (!FControl)
        return 0;
    return Vertical() ? FControl->Width() : FControl->Height();
}

int TssSplitter::ClampSize(int NewSize) const
{
    if (!FControl)
        return NewSize;
    // The room the parent gives the control, the bar and what follows it.
    const QWidget* p = parentWidget();
    const int start = Vertical() ? FControl->Left() : FControl->Top();
    const int extent = p ? (Vertical() ? p->width() : p->height()) : start + NewSize + width();
    const int bar = Vertical() ? width() : height();
    // In a parent 400 wide, with the control at 0, a bar of 4 and a minimum of 30, the control may
    // grow to 400 - 0 - 4 - 30 = 366.
    int hi = extent - start - bar - FMinSize;
    if (FMaxSize > 0)
        hi = std::min(hi, FMaxSize);
    // A parent too small for both minimums leaves the control its minimum.
    hi = std::max(hi, FMinSize);
    // std::clamp needs a lower bound no greater than the upper one; the line above sees to that.
    return std::clamp(NewSize, FMinSize, hi);
}

bool TssSplitter::MoveTo(int NewSize)
{
    if (!FControl)
        return false;
    int size = ClampSize(NewSize);
    bool accept = true;
    if (OnCanResize) {
        OnCanResize(this, size, accept);
        if (!accept)
            return false;
        // The handler's size is not clamped to the limits again, only kept at 1 or more.
        size = std::max(1, size);
    }
    // A drag that goes on past a limit ends here, so OnMoved does not fire again for an unchanged
    // size.
    if (size == ControlSize())
        return false;
    if (Vertical())
        FControl->SetWidth(size);
    else
        FControl->SetHeight(size);
    FollowControl();
    if (OnMoved)
        OnMoved(this);
    return true;
}

void TssSplitter::FollowControl()
{
    if (!FControl)
        return;
    if (Vertical())
        move(FControl->Left() + FControl->Width(), y());
    else
        move(x(), FControl->Top() + FControl->Height());
}

int TssSplitter::AlongPos(const QPoint& GlobalPos) const
{
    return Vertical() ? GlobalPos.x() : GlobalPos.y();
}

void TssSplitter::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !FControl) {
        TWinControlT<QWidget>::mousePressEvent(e);
        return;
    }
    FDragging = true;
    // Screen coordinates, because the bar moves under the mouse during the drag and positions
    // relative to it would shift. Pressed at 500 with size 120, a mouse at 530 asks for 150.
    FStartPos = AlongPos(e->globalPosition().toPoint());
    FStartSize = ControlSize();
    e->accept();
}

void TssSplitter::mouseMoveEvent(QMouseEvent* e)
{
    if (!FDragging) {
        TWinControlT<QWidget>::mouseMoveEvent(e);
        return;
    }
    // The parts follow the bar while it is dragged.
    MoveTo(FStartSize + AlongPos(e->globalPosition().toPoint()) - FStartPos);
    e->accept();
}

void TssSplitter::mouseReleaseEvent(QMouseEvent* e)
{
    if (!FDragging || e->button() != Qt::LeftButton) {
        TWinControlT<QWidget>::mouseReleaseEvent(e);
        return;
    }
    MoveTo(FStartSize + AlongPos(e->globalPosition().toPoint()) - FStartPos);
    // Cleared after the last move, so Dragging() is still true in the OnMoved it fires.
    FDragging = false;
    e->accept();
}

void TssSplitter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    if (!FBeveled)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    if (Vertical()) {
        p.setPen(light);
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(dark);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    } else {
        p.setPen(light);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.setPen(dark);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
}
