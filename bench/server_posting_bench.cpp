// The 1,000-slip case of posting_bench.cpp (credit sales of ten lines, one
// store each) on the embedded database and on this user's private database
// server (scripts/fbserver) in the same run, each on a fresh company.
#include "../tests/server/FbPrivateServer.h"
#include "BenchCompany.h"
#include "PostingCase.h"
#include "SlipBench.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDStatementCache.h"
#include "platform/db/FbServer.h"
#include "slips/TDMQBRNSLIP.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>

namespace {

TFbPrivateServer serverBenchServer;
bool serverBenchStarted = false;
QString serverBenchEmbeddedPath;

void serverBenchFill(TFDConnection& c, void* = nullptr)
{
    MakeMosInfoRows(&c, 3, 0, 202404);
    PostingCase_Fill(c);
}

// Posts Count slips on Conn as the company connection.
void serverBenchPost(benchmark::State& state, TFDConnection& Conn)
{
    const int Count = static_cast<int>(state.range(0));
    Conn.SetConnectionName(QStringLiteral("DB_QB2"));
    SlipBench_SetUser();
    SlipBench_OpenCaches();
    {
        TDMQB_MASTER master(nullptr);
        DMQB_MASTER = &master;
        TDMQBPRMSLIP model(nullptr);
        model.FIsNeedLog = false;
        // A few stores first, so that the statements are prepared.
        for (int i = 0; i < 20; ++i) {
            PostingCase_Slip(&model);
            TDMQBRNSLIP F;
            F.ExecuteRN(&model);
        }
        const qint64 runs = Conn.StatementCache().Runs();
        for (auto _ : state) {
            for (int i = 0; i < Count; ++i) {
                PostingCase_Slip(&model);
                TDMQBRNSLIP F;
                if (!F.ExecuteRN(&model)) {
                    state.SkipWithError("a store failed");
                    break;
                }
            }
        }
        state.counters["statements_per_store"] =
            double(Conn.StatementCache().Runs() - runs) / double(std::max<qint64>(1, state.iterations() * Count));
        DMQB_MASTER = nullptr;
    }
    SlipBench_CloseCaches();
    Conn.Close();
    Conn.SetConnectionName(QString());
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_PostSlipsEmbedded(benchmark::State& state)
{
    static int run = 0;
    const QString path = serverBenchEmbeddedPath + QStringLiteral("/EMB%1.FDB").arg(++run);
    CreateCompanyDatabase(path);
    TFDConnection conn;
    conn.Params->SetDatabase(path);
    conn.Open();
    serverBenchFill(conn);
    serverBenchPost(state, conn);
}
BENCHMARK(BM_PostSlipsEmbedded)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    serverBenchPost(state, conn);
    DropFbServerDatabase(serverBenchServer.Server, path, login);
}
BENCHMARK(BM_PostSlipsServer)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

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
