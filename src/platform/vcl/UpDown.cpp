/*
 * Steps a bounded number with two auto-repeating arrow buttons and writes it to an associated
 * edit. A button's click runs PressButton, which works out the target, asks CanChange and hands
 * over to WMScroll. SetPosition stores a value directly, so neither OnChanging nor OnClick fires
 * for it.
 */
#include "platform/vcl/UpDown.h"

#include "platform/vcl/StdCtrls.h"

#include <QBoxLayout>
#include <QToolButton>

TUpDown::TUpDown(TComponent* AOwner, QWidget* parent) : TWinControlT<QWidget>(AOwner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    FNext = new QToolButton(this);
    FPrev = new QToolButton(this);
    for (QToolButton* b : {FNext, FPrev}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(FNext, &QToolButton::clicked, this, [this] { PressButton(TUDBtnType::btNext); });
    QObject::connect(FPrev, &QToolButton::clicked, this, [this] { PressButton(TUDBtnType::btPrev); });
    auto* lay = new QBoxLayout(QBoxLayout::TopToBottom, this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Arrange();
}

void TUpDown::Arrange()
{
    // The cast relies on the constructor having installed the box layout before its first call
    // here. Taking both buttons out and adding them again sets their order; on that first call
    // there is nothing to remove.
    auto* lay = static_cast<QBoxLayout*>(layout());
    lay->removeWidget(FNext);
    lay->removeWidget(FPrev);
    if (FOrientation == TUDOrientation::udVertical) {
        lay->setDirection(QBoxLayout::TopToBottom);
        FNext->setArrowType(Qt::UpArrow);
        FPrev->setArrowType(Qt::DownArrow);
        lay->addWidget(FNext);
        lay->addWidget(FPrev);
    } else {
        lay->setDirection(QBoxLayout::LeftToRight);
        FNext->setArrowType(Qt::RightArrow);
        FPrev->setArrowType(Qt::LeftArrow);
        lay->addWidget(FPrev);
        lay->addWidget(FNext);
    }
}

void TUpDown::SetOrientation(TUDOrientation o)
{
    if (o == FOrientation)
        return;
    FOrientation = o;
    Arrange();
}

void TUpDown::SetPosition(int v)
{
    // Min may lie above Max, while std::clamp needs its bounds in order.
    FPosition = std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
    ShowInAssociate();
}

void TUpDown::SetAssociate(TWinControl* c)
{
    FAssociate = c;
    ShowInAssociate();
}

void TUpDown::ShowInAssociate()
{
    // With no associate, or one that is not a TEdit, nothing is shown.
    if (auto* e = dynamic_cast<TEdit*>(FAssociate))
        e->SetText(QString::number(FPosition));
}

bool TUpDown::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TUpDown::Click(TUDBtnType Button)
{
    if (OnClick)
        OnClick(this, Button);
}

void TUpDown::PressButton(TUDBtnType Button)
{
    const int lo = std::min(FMin, FMax);
    const int hi = std::max(FMin, FMax);
    // The up arrow goes towards Max: down the numbers when the range is
    // given reversed (Min above Max).
    const int toMax = FMin <= FMax ? FIncrement : -FIncrement;
    int p = FPosition + (Button == TUDBtnType::btNext ? toMax : -toMax);
    // An overshoot lands on a limit and drops the remainder: in 0 to 100 with Increment 10, btNext
    // from 95 gives 105, which becomes 0 with Wrap and 100 without.
    if (p > hi)
        p = Wrap ? lo : hi;
    else if (p < lo)
        p = Wrap ? hi : lo;
    if (!CanChange())
        return;
    WMScroll(Button, p);
}

void TUpDown::WMScroll(TUDBtnType Button, int NewPosition)
{
    Click(Button);
    // Stored without clamping, as PressButton has already bounded it.
    FPosition = NewPosition;
    ShowInAssociate();
}
