// Start-up of qbmain on the demo company, from the launcher's parameters to
// the main menu after its first activation (processing date answered,
// login answered by a hook that runs the real password check), and the
// close with the end-of-work steps. Offscreen, in a private user folder.
//
// The start-up lives in the qb_app library; the benchmark is measured when
// its program links qb_app and defines QB_BENCH_WITH_APP (otherwise the
// program only says so, so that the other benchmarks still build).
#ifdef QB_BENCH_WITH_APP
#include "BenchRun.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "app/DemoCompany.h"
#include "app/QBStartup.h"
#include "app/TFMQBMENU01.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString startupBenchPassword;

const QStringList& startupBenchArgs()
{
    static const QStringList a = {QStringLiteral("QB"), QString(), QString(), QString::fromLatin1(kDemoCompanyCode),
                                  QString(), QString()};
    return a;
}

// Login: the manager's full check of the administrator's password (what
// the dialog runs on OK), without the dialog.
int startupBenchLogin()
{
    TCICManager* mgr = TSingleton::GetCICManager();
    const bool ok = mgr->UserLogin(QString::fromLatin1(kDemoAdminUserID), startupBenchPassword, GetNow());
    if (!ok)
        return 3;
    TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
    return 13;
}

void BM_StartupToMenu(benchmark::State& state)
{
    double menuMs = 0;
    QElapsedTimer t;
    TQBStartupHooks h;
    h.ProgramCheck = []() { return false; };
    h.ErrorBox = [&state](const QString& Text) { state.SkipWithError(qPrintable(Text)); };
    h.Login = startupBenchLogin;
    h.MessageLoop = [&](TFMQBMENU01* Menu) {
        while (Menu->bFirst)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        menuMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        Menu->Close();
        QCoreApplication::processEvents();
    };
    SetStartupHooks(h);
    double total = 0;
    for (auto _ : state) {
        t.start();
        const int r = RunMainProgram(startupBenchArgs());
        state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
        total += menuMs;
        if (r != QBSTART_MENU_RAN) {
            state.SkipWithError("the start did not reach the menu");
            break;
        }
    }
    state.counters["to_menu_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    SetStartupHooks({});
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("QB_USER_ROOT", root.path().toLocal8Bit());
    QApplication app(argc, argv);
    QString error = EnsureDemoCompany();
    if (error.isEmpty())
        error = EnsureDemoAdministrator(startupBenchPassword);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The notice window of the first activation and the message boxes are
    // not part of the measured start.
    SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    SetProcessingDateFunc([](TComponent*, int&) { return 13; });
    TDemoCompanyEntry company;
    ReadCompanyEntry(QString::fromLatin1(kDemoCompanyCode), company);
    SetCompanyIniFolder(company.DbFolder);
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));
    BenchRunAll(argc, argv);
    return 0;
}

#else

#include <cstdio>

int main()
{
    std::fprintf(stderr, "startup_bench: built without the qb_app library (QB_BENCH_WITH_APP); nothing measured\n");
    return 0;
}

#endif
