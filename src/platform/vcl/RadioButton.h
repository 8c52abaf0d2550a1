#pragma once
// The radio button on QRadioButton, with the events of the control model.
// Radio buttons with the same parent exclude each other, as on the forms.
#include "platform/vcl/Controls.h"

#include <QList>
#include <QPointer>
#include <QRadioButton>

#include <functional>

class TRadioButton : public TWinControlT<QRadioButton> {
public:
    explicit TRadioButton(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool b) { setChecked(b); }
    // Fn runs when a click, Space or an arrow makes this button the chosen
    // option; a click or Space on the option already chosen is no choice
    // and runs nothing, nor does a change made by code.
    void OnChosen(QObject* Context, std::function<void()> Fn);

protected:
    void paintEvent(QPaintEvent* e) override;
    void checkStateSet() override;
    void nextCheckState() override;
    // A group is entered on its checked button however the focus comes in
    // from outside the group: Tab, Backtab (so the forms' Enter and F1), a
    // screen's own move onto one of its buttons, the window coming back.
    // Stepping on from inside the group leaves it. A click, an arrow or a
    // move from one button of the group to another stays where it lands.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void NoteInnerChoices();
    void KeepTheGroupsApart();
    // Buttons of inner groups that were checked before this one was.
    QList<QPointer<QRadioButton>> FInnerChecked;
};
