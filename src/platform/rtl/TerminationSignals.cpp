/*
 * Turns a termination signal into a call on the main thread. The handler marks the request, starts
 * an alarm and writes the signal number to a pipe; a socket notifier on the other end wakes the
 * event loop, which runs the installed function and then exits. No code here cancels the alarm, so
 * it also limits how long that function may take.
 */
#include "platform/rtl/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int tsPipe[2] = {-1, -1};
std::atomic<int> tsGrace{10};
std::atomic<bool> tsRequested{false};
const int tsSignals[] = {SIGTERM, SIGHUP, SIGINT};

TTerminationFunc& tsFunc()
{
    static TTerminationFunc f;
    return f;
}

extern "C" void tsHandler(int sig)
{
    // Only what is safe in a signal handler: note it, arm the deadline.
    const int saved = errno;
    // Only the first signal starts the alarm; later ones cannot push the deadline back.
    if (!tsRequested.exchange(true))
        ::alarm(static_cast<unsigned>(tsGrace.load()));
    const unsigned char b = static_cast<unsigned char>(sig);
    if (tsPipe[1] >= 0)
        [[maybe_unused]] auto n = ::write(tsPipe[1], &b, 1);
    errno = saved;
}

void tsSetHandlers()
{
    struct sigaction sa {};
    sa.sa_handler = tsHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : tsSignals)
        ::sigaction(s, &sa, nullptr);
    // The deadline ends the process with the default action of SIGALRM.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGALRM, &dfl, nullptr);
}

void tsDispatch()
{
    unsigned char b = 0;
    if (::read(tsPipe[0], &b, 1) != 1)
        return;
    static bool running = false;
    if (running)
        return; // a second signal while the end runs changes nothing
    running = true;
    const int sig = b;
    if (tsFunc())
        tsFunc()(sig);
    // _Exit runs no destructors or atexit functions, so output still buffered is written first.
    // SIGTERM, 15, gives exit code 143.
    std::fflush(nullptr);
    std::_Exit(128 + sig);
}

} // namespace

void InstallTerminationSignals(TTerminationFunc Func, int GraceSeconds)
{
    tsFunc() = std::move(Func);
    tsGrace = GraceSeconds > 0 ? GraceSeconds : 10;
    if (tsPipe[0] < 0) {
        if (::pipe2(tsPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            tsPipe[0] = tsPipe[1] = -1;
            return;
        }
        auto* notifier = new QSocketNotifier(tsPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { tsDispatch(); });
    }
    // Comes last so that on the first call the pipe exists before tsHandler can run.
    tsSetHandlers();
}

void ReassertTerminationSignals()
{
    if (tsPipe[0] >= 0)
        tsSetHandlers();
}

bool TerminationRequested()
{
    return tsRequested.load();
}
