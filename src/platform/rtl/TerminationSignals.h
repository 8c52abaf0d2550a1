#pragma once
// Ending the program from outside: a desktop logout, a system shutdown or a
// kill sends SIGTERM, SIGHUP or SIGINT. The signal handler only notes the
// signal; the program's own end runs on the main thread's event loop, where
// it may roll back, release and close like any other code (a modal window
// open at that moment keeps its loop running, so the note is seen there
// too). Should that end not come within the grace time (the main thread
// stuck in a call that never returns), the process ends anyway.
#include <functional>

// Ends the program after the signal (the number is passed). When it
// returns, the process exits with 128 + the signal number.
using TTerminationFunc = std::function<void(int Signal)>;

// Takes SIGTERM, SIGHUP and SIGINT for Func. Call on the main thread once
// the application object exists; a second call replaces Func.
void InstallTerminationSignals(TTerminationFunc Func, int GraceSeconds = 10);
// Takes the three signals back when another library set handlers of its
// own (the database client does on its first attachment). Nothing when
// InstallTerminationSignals was not called.
void ReassertTerminationSignals();
// Whether a termination signal has arrived (its end is running).
bool TerminationRequested();
