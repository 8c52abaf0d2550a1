#pragma once
// The radio button on QRadioButton, with the events of the control model.
// Radio buttons with the same parent exclude each other, as on the forms.
#include "platform/vcl/Controls.h"

#include <QRadioButton>

class TRadioButton : public TWinControlT<QRadioButton> {
public:
    explicit TRadioButton(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool b) { setChecked(b); }

protected:
    void paintEvent(QPaintEvent* e) override;
};
