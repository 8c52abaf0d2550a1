#pragma once
// What a choice control holds when the focus enters it, for F1 "前項目" to
// give back when the field is left: the item of a combo box (its index and
// text), the tick of a check box, the chosen button of a radio group (the
// exclusive buttons of one parent). The state is written back by code, as
// a screen sets it, never as a click: what hangs on the user's click does
// not run.
#include <functional>

class QWidget;

// The put-back of Control's present state; empty for a control that is no
// choice.
std::function<void()> ChoicePutBack(QWidget* Control);

// A and B are two buttons of one radio group.
bool InOneRadioGroup(const QWidget* A, const QWidget* B);
