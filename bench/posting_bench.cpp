// Cost of posting beside the bare rows: credit sales of 10 lines stored
// through the posting frame one store each (transaction, lock row, ids,
// rows, totals, stock, balances, due-date bucket, counters, commit) against
// inserting the same head and line rows alone, one transaction per slip.
// The ratio of the two is what posting adds per slip; the run of 10,000
// shows whether the cost per slip grows with the slips already stored.
#include "BenchCompany.h"
#include "PostingCase.h"
#include "SlipBench.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIP.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <utility>

namespace {

TDMQBPRMSLIP* postingBenchModel = nullptr;
TFDConnection* postingBenchConn = nullptr;
int postingBenchRawId = 900000000;

// Milliseconds of wall and thread CPU time since the last call.
struct PostingBenchClock {
    std::chrono::steady_clock::time_point Wall = std::chrono::steady_clock::now();
    double Cpu = ThreadCpuMs();
    static double ThreadCpuMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    std::pair<double, double> Lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        const std::pair<double, double> r{std::chrono::duration<double, std::milli>(now - Wall).count(), cpu - Cpu};
        Wall = now;
        Cpu = cpu;
        return r;
    }
};

// With more than 1,000 slips the counters give the cost per slip of the
// first and of the last thousand of the run, so a cost that grows with the
// slips already stored shows.
void BM_PostSlips(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PostingBenchClock clock;
        for (int i = 0; i < Count; ++i) {
            if (Count > 1000 && (i == 1000 || i == Count - 1000)) {
                const auto [wall, cpu] = clock.Lap();
                if (i == 1000) {
                    state.counters["first1k_wall_ms"] = wall / 1000;
                    state.counters["first1k_cpu_ms"] = cpu / 1000;
                }
            }
            PostingCase_Slip(postingBenchModel);
            TDMQBRNSLIP F;
            if (!F.ExecuteRN(postingBenchModel)) {
                state.SkipWithError("a store failed");
                return;
            }
        }
        if (Count > 1000) {
            const auto [wall, cpu] = clock.Lap();
            state.counters["last1k_wall_ms"] = wall / 1000;
            state.counters["last1k_cpu_ms"] = cpu / 1000;
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PostSlips)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RawInsertRows(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    TDMQBRNSLIP F;
    F.DMQBPRMSLIP = postingBenchModel;
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            PostingCase_Slip(postingBenchModel);
            F.Slip_Rec = postingBenchModel->GetSlipRec(0);
            StrToFixed(F.Slip_Rec.DENPYO_ID, 17, QStringLiteral("%1").arg(++postingBenchRawId, 15, 10, QLatin1Char('0')));
            F.Slip_Rec.DENPYO_SEQ = postingBenchRawId;
            postingBenchConn->StartTransaction();
            F.InsertSlipRows();
            postingBenchConn->Commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_RawInsertRows)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        PostingCase_Fill(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBPRMSLIP model(nullptr);
    model.FIsNeedLog = false;
    postingBenchModel = &model;
    postingBenchConn = &conn;
    BenchRunAll(argc, argv);
    postingBenchModel = nullptr;
    postingBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
