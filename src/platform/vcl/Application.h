// The program's application object: an exception that leaves an event
// handler (a click, a key, a timer of an open screen) is handed to the
// program's exception handler instead of ending the program inside the
// toolkit's event loop. A silent abort (EAbort) ends only its own handler.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

using TApplicationExceptionHandler = std::function<void(QObject* Receiver, const std::exception& E)>;

class TQBApplication : public QApplication {
public:
    TQBApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};

// Installs the handler and answers the one it replaces. Without a handler
// an exception goes on as it came.
TApplicationExceptionHandler SetApplicationExceptionHandler(TApplicationExceptionHandler Handler);

// Hands an exception that may not travel on (it was caught where leaving
// would end the program, in a destructor) to the program's exception
// handler, as if it had left an event handler. A silent abort shows
// nothing. Answers false when no handler is installed: the caller shows it.
bool HandleApplicationException(QObject* Receiver, const std::exception& E);
