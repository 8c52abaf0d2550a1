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
    // A group is entered on its checked button: Tab and Backtab (and so
    // the forms' Enter, which steps as Tab does) coming from outside the
    // group onto another of its buttons go on to the checked one, and
    // stepping on from inside the group leaves it. A focus put on a button
    // by the screen itself, a click or an arrow stays where it lands.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
