#include "platform/vcl/RadioButton.h"

#include <QFocusEvent>

TRadioButton::TRadioButton(TComponent* AOwner, QWidget* parent) : TWinControlT<QRadioButton>(AOwner, parent)
{
    ApplyFont();
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TRadioButton::paintEvent(QPaintEvent* e)
{
    TWinControlT<QRadioButton>::paintEvent(e);
    PaintFocusMarkIfFocused(this);
}

void TRadioButton::focusInEvent(QFocusEvent* e)
{
    const Qt::FocusReason why = e->reason();
    const bool stepped = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::OtherFocusReason
        || why == Qt::ShortcutFocusReason;
    if (stepped && autoExclusive() && !isChecked() && parentWidget()) {
        const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (QRadioButton* b : group)
            if (b != this && b->autoExclusive() && b->isChecked() && b->isVisible() && b->isEnabled()
                && b->focusPolicy() != Qt::NoFocus) {
                b->setFocus(why);
                return;
            }
    }
    TWinControlT<QRadioButton>::focusInEvent(e);
}
