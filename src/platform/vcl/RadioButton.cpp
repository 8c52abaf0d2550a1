#include "platform/vcl/RadioButton.h"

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
