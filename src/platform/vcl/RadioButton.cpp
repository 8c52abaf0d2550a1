#include "platform/vcl/RadioButton.h"

TRadioButton::TRadioButton(TComponent* AOwner, QWidget* parent) : TWinControlT<QRadioButton>(AOwner, parent)
{
    ApplyFont();
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}
