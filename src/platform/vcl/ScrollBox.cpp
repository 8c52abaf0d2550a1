#include "platform/vcl/ScrollBox.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

int TControlScrollBar::Position() const
{
    return FBar->value();
}

void TControlScrollBar::SetPosition(int Value)
{
    FBar->setValue(Value);
}

int TControlScrollBar::Range() const
{
    return FBar->maximum() - FBar->minimum() + FBar->pageStep();
}

TScrollBox::TScrollBox(TComponent* AOwner, QWidget* parent)
    : TWinControlT<QScrollArea>(AOwner, parent),
      FHorz(new TControlScrollBar(horizontalScrollBar(), Qt::Horizontal)),
      FVert(new TControlScrollBar(verticalScrollBar(), Qt::Vertical))
{
    ConnectBar(horizontalScrollBar(), false);
    ConnectBar(verticalScrollBar(), true);
}

TScrollBox::~TScrollBox()
{
    FDestroying = true;
    // The bars go with the widget; nothing may reach the box any more.
    horizontalScrollBar()->disconnect(this);
    verticalScrollBar()->disconnect(this);
    if (QWidget* w = widget())
        w->removeEventFilter(this);
    delete FHorz;
    delete FVert;
}

void TScrollBox::ConnectBar(QScrollBar* bar, bool vertical)
{
    // A bar reports the action before its value moves; the value is applied
    // here first so that the message sees the box already scrolled.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = bar->isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION; break;
        default: break;
        }
        if (code < 0)
            return;
        bar->setValue(bar->sliderPosition());
        if (vertical)
            WMVScroll(code);
        else
            WMHScroll(code);
    });
    // Releasing the dragged thumb ends the track at the thumb's position.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this, vertical]() {
        if (vertical)
            WMVScroll(SB_THUMBPOSITION);
        else
            WMHScroll(SB_THUMBPOSITION);
    });
}

void TScrollBox::WMHScroll(int ScrollCode)
{
    Q_UNUSED(ScrollCode);
}

void TScrollBox::WMVScroll(int ScrollCode)
{
    Q_UNUSED(ScrollCode);
}

void TScrollBox::AlignControls()
{
}

void TScrollBox::CreateWnd()
{
    FWndCreated = true;
    AlignControls();
}

bool TScrollBox::event(QEvent* e)
{
    // Polish comes once, just before the box is first shown and sized.
    if (e->type() == QEvent::Polish && !FWndCreated) {
        const bool r = TWinControlT<QScrollArea>::event(e);
        CreateWnd();
        return r;
    }
    return TWinControlT<QScrollArea>::event(e);
}

bool TScrollBox::eventFilter(QObject* o, QEvent* e)
{
    const bool r = QScrollArea::eventFilter(o, e);
    if (!FDestroying && o == widget() && e->type() == QEvent::Resize)
        AlignControls();
    return r;
}

void TScrollBox::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    if (!FDestroying)
        AlignControls();
}
