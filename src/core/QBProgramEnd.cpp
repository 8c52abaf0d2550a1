#include "core/QBProgramEnd.h"

#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQBSTINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/TerminationSignals.h"

#include <QtGlobal>

void InstallProgramEndOnSignal(const QString& ProgramName)
{
    InstallTerminationSignals([ProgramName](int Signal) { EndProgramOnSignal(Signal, ProgramName); });
}

void EndProgramOnSignal(int Signal, const QString& ProgramName)
{
    // Nothing half-done stays: every open transaction goes first, before
    // anything else touches the database.
    for (TFDConnection* c : FDManager()->Connections())
        c->RollbackAll();
    // The trace file lives beside the company database, so it is written
    // while the connection is still there.
    WriteTraceLog(QStringLiteral("Signal %1: the program ends").arg(Signal), tlkText);
    try {
        TDMQBSTINFO st(nullptr);
        st.ExecuteS2();
    } catch (const std::exception& e) {
        qWarning("The exit steps failed: %s", e.what());
    } catch (...) {
        qWarning("The exit steps failed");
    }
    ReleaseProgramMutex(ProgramName);
    ShutdownDatabaseEngine(3000);
}
