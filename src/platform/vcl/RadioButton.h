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
    // A group is entered on its checked button: the focus that Tab, Enter
    // or a field step gives an unchecked button of a group with a checked
    // one goes on to the checked one. A click keeps it (the click checks
    // the button), as do the arrows (they check the button they reach).
    void focusInEvent(QFocusEvent* e) override;
};
