// The 1,000-slip case of posting_bench.cpp (credit sales of ten lines, one
// store each, as edition 4 stores them: the partner and age lock rows and
// the store's log line) on the embedded database and on this user's private
// database server (scripts/fbserver) in the same run, each on a fresh
// company.
// Beside the wall time, the CPU of the whole work: this process (every
// thread: the embedded engine's own threads included) and, for the server
// edition, the server process, both per slip.
#include "../tests/server/FbPrivateServer.h"
#include "BenchCompany.h"
#include "BenchStatements.h"
#include "BenchStoreMeter.h"
#include "PostingCase.h"
#include "SlipBench.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDStatementCache.h"
#include "platform/db/FDStatementQueue.h"
#include "platform/db/FbServer.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBRNSLIP.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

TFbPrivateServer serverBenchServer;
bool serverBenchStarted = false;
QString serverBenchEmbeddedPath;

// CPU time (user and system) of this process, every thread, in ms.
double serverBenchOwnCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The private server's process id; empty when there is none.
QByteArray serverBenchServerPid()
{
    if (!serverBenchStarted)
        return {};
    QFile pidFile(qEnvironmentVariable("QB_USER_ROOT") + QStringLiteral("/data/fbserver/server.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return {};
    return pidFile.readAll().trimmed();
}

// The private server's write calls and bytes so far; -1 calls when they
// cannot be read.
void serverBenchServerIo(long long& Calls, long long& Bytes)
{
    const QByteArray pid = serverBenchServerPid();
    Calls = -1;
    Bytes = 0;
    if (!pid.isEmpty())
        BenchStoreMeter::ReadIo(Calls, Bytes, ("/proc/" + pid + "/io").constData());
}

// CPU time (user and system) of the private server process so far, in ms;
// negative when it cannot be read (no server, no /proc).
double serverBenchServerCpuMs()
{
    const QByteArray pid = serverBenchServerPid();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name (which may hold blanks): state is
    // the first, user and system time the 12th and 13th, in clock ticks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13)
        return -1;
    return (f.at(11).toDouble() + f.at(12).toDouble()) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

void serverBenchFill(TFDConnection& c, void* = nullptr)
{
    MakeMosInfoRows(&c, 3, 0, 202404);
    PostingCase_Fill(c);
}

// Posts Count slips on Conn as the company connection (on the private
// server when Server).
void serverBenchPost(benchmark::State& state, TFDConnection& Conn, bool Server)
{
    const int Count = static_cast<int>(state.range(0));
    Conn.SetConnectionName(QStringLiteral("DB_QB2"));
    SlipBench_SetUser();
    SlipBench_OpenCaches();
    {
        TDMQB_MASTER master(nullptr);
        DMQB_MASTER = &master;
        TDMQBPRMSLIP model(nullptr);
        TLK_EXEINFO.Edition = 4;
        model.FIsNeedLog = true;
        TDMQBRNSLIP::SetSlipLogWriter(PostingCase_Log);
        // A few stores first, so that the statements are prepared.
        for (int i = 0; i < 20; ++i) {
            PostingCase_Slip(&model);
            TDMQBRNSLIP F;
            F.ExecuteRN(&model);
        }
        const qint64 runs = Conn.StatementCache().Runs();
        const qint64 queued = Conn.StatementQueue().Queued();
        const qint64 sent = Conn.StatementQueue().Sent();
        const auto runsByText = BenchRunsByText(Conn);
        const double own0 = serverBenchOwnCpuMs();
        const double server0 = serverBenchServerCpuMs();
        long long serverWrites0 = -1, serverBytes0 = 0;
        serverBenchServerIo(serverWrites0, serverBytes0);
        BenchStoreMeter meter;
        for (auto _ : state) {
            meter.Begin();
            for (int i = 0; i < Count; ++i) {
                PostingCase_Slip(&model);
                TDMQBRNSLIP F;
                meter.Start();
                const bool ok = F.ExecuteRN(&model);
                meter.Stop();
                if (!ok) {
                    state.SkipWithError("a store failed");
                    break;
                }
            }
            meter.End();
        }
        meter.Report(state);
        const double slips = double(std::max<qint64>(1, state.iterations() * Count));
        // The cache counts each statement, queued or not, and each call
        // that ran queued ones.
        const double cacheRuns = double(Conn.StatementCache().Runs() - runs);
        const double queuedRuns = double(Conn.StatementQueue().Queued() - queued);
        const double sentRuns = double(Conn.StatementQueue().Sent() - sent);
        state.counters["statements_per_store"] = (cacheRuns - sentRuns) / slips;
        state.counters["calls_per_store"] = (cacheRuns - queuedRuns) / slips;
        BenchPrintStatements(Conn, runsByText, slips);
        const double own = (serverBenchOwnCpuMs() - own0) / slips;
        state.counters["process_cpu_ms_per_slip"] = own;
        // The server's share while this process posted (a server that
        // cannot be read counts nothing: the embedded case).
        const double server1 = serverBenchServerCpuMs();
        const double server = Server && server0 >= 0 && server1 >= 0 ? (server1 - server0) / slips : 0;
        if (Server) {
            state.counters["server_cpu_ms_per_slip"] = server;
            long long serverWrites1 = -1, serverBytes1 = 0;
            serverBenchServerIo(serverWrites1, serverBytes1);
            if (serverWrites0 >= 0 && serverWrites1 >= 0) {
                state.counters["server_writes_per_slip"] = double(serverWrites1 - serverWrites0) / slips;
                state.counters["server_write_kb_per_slip"] = double(serverBytes1 - serverBytes0) / 1024.0 / slips;
            }
        }
        state.counters["total_cpu_ms_per_slip"] = own + server;
        TDMQBRNSLIP::SetSlipLogWriter(nullptr);
        // The log's manager belongs to this connection.
        TSingleton::FreeCICManager();
        TLK_EXEINFO.Edition = 2;
        DMQB_MASTER = nullptr;
    }
    SlipBench_CloseCaches();
    Conn.Close();
    Conn.SetConnectionName(QString());
    state.SetItemsProcessed(state.iterations() * Count);
}

// Queued: the embedded store with the writes sent together as on a
// server (TFDConnection::QueueUse), to see whether the embedded engine
// gains from it too.
void serverBenchEmbedded(benchmark::State& state, TFDConnection::TFDQueueUse Queue)
{
    static int run = 0;
    const QString path = serverBenchEmbeddedPath + QStringLiteral("/EMB%1.FDB").arg(++run);
    CreateCompanyDatabase(path);
    TFDConnection conn;
    conn.QueueUse = Queue;
    conn.Params->SetDatabase(path);
    conn.Open();
    serverBenchFill(conn);
    serverBenchPost(state, conn, false);
}

void BM_PostSlipsEmbedded(benchmark::State& state)
{
    serverBenchEmbedded(state, TFDConnection::TFDQueueUse::OnServer);
}
BENCHMARK(BM_PostSlipsEmbedded)->Arg(BenchSize(1000))->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PostSlipsEmbeddedQueued(benchmark::State& state)
{
    serverBenchEmbedded(state, TFDConnection::TFDQueueUse::Always);
}
BENCHMARK(BM_PostSlipsEmbeddedQueued)->Arg(BenchSize(1000))->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PostSlipsServer(benchmark::State& state)
{
    if (!serverBenchStarted) {
        state.SkipWithError("the private database server cannot run here");
        return;
    }
    static int run = 0;
    const QString path = serverBenchServer.Folder + QStringLiteral("/BENCH%1.FDB").arg(++run);
    TFbServerLogin login;
    if (!ReadFbServerLogin(serverBenchServer.Server, login)) {
        state.SkipWithError("no login for the server");
        return;
    }
    CreateFbServerCompanyDatabase(serverBenchServer.Server, path, login, serverBenchFill);
    TFDConnection conn;
    conn.Params->SetServer(serverBenchServer.Server);
    conn.Params->SetDatabase(path);
    conn.Open();
    serverBenchPost(state, conn, true);
    DropFbServerDatabase(serverBenchServer.Server, path, login);
}
BENCHMARK(BM_PostSlipsServer)->Arg(BenchSize(1000))->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("QB_USER_ROOT", root.path().toLocal8Bit());
    serverBenchEmbeddedPath = root.path();
    serverBenchStarted = serverBenchServer.Start();
    if (!serverBenchStarted)
        std::fprintf(stderr, "%s\n", qPrintable(serverBenchServer.Why));
    BenchRunAll(argc, argv);
    if (serverBenchStarted)
        serverBenchServer.Stop();
    return 0;
}
