/*
 * Wraps the delivery of each event so that an exception other than EAbort reaches one exchangeable
 * handler. notify and HandleApplicationException share the function stored in Handler, and both
 * work on a copy while calling it.
 */
#include "platform/vcl/Application.h"

#include "platform/vcl/SysUtils.h"

#include <stdexcept>
#include <utility>

namespace {

TApplicationExceptionHandler& Handler()
{
    static TApplicationExceptionHandler h;
    return h;
}

} // namespace

TQBApplication::TQBApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQBApplication::notify(QObject* Receiver, QEvent* Event)
{
    if (!Handler())
        return QApplication::notify(Receiver, Event);
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const EAbort&) {
        // The event counts as handled, so a silent abort reports nothing.
        return true;
    } catch (const std::exception& e) {
        // A copy: the handler may replace itself while it runs.
        const TApplicationExceptionHandler h = Handler();
        if (!h)
            throw;
        h(Receiver, e);
        return true;
    } catch (...) {
        const TApplicationExceptionHandler h = Handler();
        if (!h)
            throw;
        h(Receiver, std::runtime_error("unknown exception"));
        return true;
    }
}

TApplicationExceptionHandler SetApplicationExceptionHandler(TApplicationExceptionHandler NewHandler)
{
    // Installing an empty function removes the handler; the returned one can be put back later.
    return std::exchange(Handler(), std::move(NewHandler));
}

bool HandleApplicationException(QObject* Receiver, const std::exception& E)
{
    if (dynamic_cast<const EAbort*>(&E))
        return true;
    const TApplicationExceptionHandler h = Handler();
    if (!h)
        return false;
    h(Receiver, E);
    return true;
}
