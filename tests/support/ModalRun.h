#pragma once
// Driving a modal form from a test: the form is opened by a call that
// returns only when it closes.
#include <QString>
#include <functional>

class TForm;

// Runs the modal form that Exec opens: once the form is active and its
// activation handlers have run, User acts on it; a form User left open is
// closed.
void RunModal(TForm* Form, std::function<void()> User, const std::function<void()>& Exec);

// The class of the modal form that Act opens, closed as soon as it is up;
// empty when Act opened none.
QString ModalFormOpenedBy(const std::function<void()>& Act);
