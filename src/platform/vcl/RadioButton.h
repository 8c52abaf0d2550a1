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
    // A group is entered on its checked button however the focus comes in
    // from outside the group: Tab, Backtab (so the forms' Enter and F1), a
    // screen's own move onto one of its buttons, the window coming back.
    // Stepping on from inside the group leaves it. A click, an arrow or a
    // move from one button of the group to another stays where it lands.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
