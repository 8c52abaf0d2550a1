#pragma once
// The program's end when it is told to end from outside (a desktop logout,
// a system shutdown, a kill): whatever is in hand is rolled back, the exit
// steps release this workstation's lock rows, the program mutex is let go,
// the databases are closed and the trace log says why the program ended.
#include <QString>

// Takes the termination signals for the program of that name (see
// InstallTerminationSignals); the process exits once the end has run.
void InstallProgramEndOnSignal(const QString& ProgramName);
// The end itself, run on the main thread after the signal. Never raises.
void EndProgramOnSignal(int Signal, const QString& ProgramName);
