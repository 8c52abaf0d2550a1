// Cost of posting beside the bare rows: credit sales of 10 lines stored
// through the posting frame, one store each (transaction, serialising lock
// row, ids, rows, totals, stock, balances, due-date bucket, counters,
// commit), as edition 2 with the log off and as a real store of edition 4
// (the partner and age lock rows and the store's log line), against the
// same head, line and warehouse rows inserted through statements prepared
// once on the database client, one transaction per slip
// (BM_PreparedInsertRows). The ratio of the two is what posting adds per
// slip; the run of 10,000 shows whether the cost per slip grows with the
// slips already stored. Counters: statements per store as the data layer
// counts them, thread CPU per slip, and for 10,000 slips the cost per slip
// of the first and of the last thousand. Each run warms its statements
// with a few slips before it measures.
#include "BenchCompany.h"
#include "BenchModules.h"
#include "BenchPreparedRows.h"
#include "BenchStatements.h"
#include "BenchStoreMeter.h"
#include "PostingCase.h"
#include "SlipBench.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "platform/db/FDStatementCache.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIP.h"
#include "util/ssAppDate.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <utility>

namespace {

TDMQBPRMSLIP* postingBenchModel = nullptr;
TFDConnection* postingBenchConn = nullptr;
int postingBenchRawId = 900000000;
constexpr int kPostingBenchWarm = 20;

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

// One store; with Meter, the store alone is measured (the slip is built
// before, as the screen holds it when the user stores).
bool postingBenchStore(BenchStoreMeter* Meter = nullptr)
{
    PostingCase_Slip(postingBenchModel);
    TDMQBRNSLIP F;
    // Under the menu of the credit sale screen, as the screen stores it.
    F.MenuID = QStringLiteral("A2_1");
    if (Meter)
        Meter->Start();
    const bool ok = F.ExecuteRN(postingBenchModel);
    if (Meter)
        Meter->Stop();
    return ok;
}

void postingBenchRun(benchmark::State& state);

// Arguments: slips, edition (2: log off; 4: lock rows and the log line).
void BM_PostSlips(benchmark::State& state) { postingBenchRun(state); }
BENCHMARK(BM_PostSlips)
    ->Args({BenchSize(1000), 2})
    ->Args({BenchSize(1000), 4})
    ->Args({BenchSize(10000), 2})
    ->Args({BenchSize(10000), 4})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same on a company with a stock history: two more counted warehouses
// holding every goods for the seven years before (rows of every month) and
// the collecting warehouse's rows of those years, and the month rows of
// those years of 3,000 other goods, as a company in use has them. The stock
// a store sums per goods and month, and the months it reads, must not cost
// by the length of that history or by the company's goods. Runs after BM_PostSlips (the rows stay).
void BM_PostSlipsHistory(benchmark::State& state)
{
    static bool filled = false;
    if (!filled) {
        filled = true;
        TFDConnection& c = *postingBenchConn;
        c.StartTransaction();
        for (int soko : {1, 2})
            c.ExecSQL(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (:S, 'H', 1)"), {soko});
        for (int g = 1; g <= kPostingCaseLines; ++g)
            for (int soko : {1, 2, 999999})
                for (int ym = 201701; ym <= 202406; ym = ym % 100 == 12 ? ym + 89 : ym + 1)
                    if (soko != 999999 || ym < 202404)
                        c.ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES "
                                                 "(:G, :S, :M, 10000)"),
                                  {g, soko, ym});
        c.Commit();
        // Other goods' month rows of those years, as a company of some
        // thousand goods has them: a store reads only its own goods' rows.
        BenchExecBlock(c, QStringLiteral("EXECUTE BLOCK AS DECLARE G INTEGER = 11; DECLARE M INTEGER; BEGIN WHILE (G <= 3000) DO BEGIN "
                                         "M = 201701; WHILE (M <= 202406) DO BEGIN INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) "
                                         "VALUES (:G, :M); M = CASE WHEN MOD(M, 100) = 12 THEN M + 89 ELSE M + 1 END; END "
                                         "G = G + 1; END END"));
    }
    postingBenchRun(state);
}
BENCHMARK(BM_PostSlipsHistory)->Args({BenchSize(1000), 2})->Args({BenchSize(1000), 4})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void postingBenchRun(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    const int Edition = static_cast<int>(state.range(1));
    TLK_EXEINFO.Edition = Edition;
    postingBenchModel->FIsNeedLog = Edition == 4;
    TDMQBRNSLIP::SetSlipLogWriter(Edition == 4 ? TDMQBRNSLIP::TSlipLogWriter(PostingCase_Log) : nullptr);
    for (int i = 0; i < kPostingBenchWarm; ++i)
        if (!postingBenchStore()) {
            state.SkipWithError("a store failed");
            return;
        }
    const qint64 runs = postingBenchConn->StatementCache().Runs();
    const auto runsByText = BenchRunsByText(*postingBenchConn);
    BenchStoreMeter meter;
    for (auto _ : state) {
        PostingBenchClock clock;
        meter.Begin();
        for (int i = 0; i < Count; ++i) {
            if (Count > 1000 && (i == 1000 || i == Count - 1000)) {
                const auto [wall, cpu] = clock.Lap();
                if (i == 1000) {
                    state.counters["first1k_wall_ms"] = wall / 1000;
                    state.counters["first1k_cpu_ms"] = cpu / 1000;
                }
            }
            if (!postingBenchStore(&meter)) {
                state.SkipWithError("a store failed");
                return;
            }
        }
        meter.End();
        if (Count > 1000) {
            const auto [wall, cpu] = clock.Lap();
            state.counters["last1k_wall_ms"] = wall / 1000;
            state.counters["last1k_cpu_ms"] = cpu / 1000;
        }
    }
    meter.Report(state);
    state.counters["statements_per_store"] =
        double(postingBenchConn->StatementCache().Runs() - runs) / double(state.iterations() * Count);
    BenchPrintStatements(*postingBenchConn, runsByText, double(state.iterations() * Count));
    state.SetItemsProcessed(state.iterations() * Count);
    TDMQBRNSLIP::SetSlipLogWriter(nullptr);
    postingBenchModel->FIsNeedLog = false;
    TLK_EXEINFO.Edition = 2;
}

// The rows of one slip stored through the prepared statements; with Meter,
// only their store is measured (the model and the row images are built
// before it, as the posting's slip is).
void postingBenchPreparedSlip(BenchPreparedRows& P, BenchStoreMeter* Meter = nullptr)
{
    PostingCase_Slip(postingBenchModel);
    TSlip_Rec S = postingBenchModel->GetSlipRec(0);
    StrToFixed(S.DENPYO_ID, 17, QStringLiteral("%1").arg(++postingBenchRawId, 15, 10, QLatin1Char('0')));
    S.DENPYO_SEQ = postingBenchRawId;
    const auto rows = TDMQBRNSLIP::SlipRowImages(S);
    if (Meter)
        Meter->Start();
    P.Store(rows);
    if (Meter)
        Meter->Stop();
}

void BM_PreparedInsertRows(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    BenchPreparedRows P(*postingBenchConn);
    for (int i = 0; i < kPostingBenchWarm; ++i)
        postingBenchPreparedSlip(P);
    BenchStoreMeter meter;
    for (auto _ : state) {
        meter.Begin();
        for (int i = 0; i < Count; ++i)
            postingBenchPreparedSlip(P, &meter);
        meter.End();
    }
    meter.Report(state);
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_PreparedInsertRows)->Arg(BenchSize(1000))->Arg(BenchSize(10000))->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The slip rows through the posting module's own insert (the data layer,
// statement texts built per row), for comparison with the prepared ones.
void BM_LayerInsertRows(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    TDMQBRNSLIP F;
    F.DMQBPRMSLIP = postingBenchModel;
    auto one = [&] {
        PostingCase_Slip(postingBenchModel);
        F.Slip_Rec = postingBenchModel->GetSlipRec(0);
        StrToFixed(F.Slip_Rec.DENPYO_ID, 17, QStringLiteral("%1").arg(++postingBenchRawId, 15, 10, QLatin1Char('0')));
        F.Slip_Rec.DENPYO_SEQ = postingBenchRawId;
        postingBenchConn->StartTransaction();
        F.InsertSlipRows();
        postingBenchConn->Commit();
    };
    for (int i = 0; i < kPostingBenchWarm; ++i)
        one();
    for (auto _ : state) {
        const double cpu0 = PostingBenchClock::ThreadCpuMs();
        for (int i = 0; i < Count; ++i)
            one();
        state.counters["cpu_ms_per_slip"] = (PostingBenchClock::ThreadCpuMs() - cpu0) / Count;
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_LayerInsertRows)->Arg(BenchSize(1000))->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    // A store that fails says why on stderr (the benchmark has no screen).
    SetQBErrorBoxFunc([](const QString& Msg) { std::fprintf(stderr, "store failed: %s\n", qPrintable(Msg)); });
    // A question has no one to answer it here: it is printed (saying
    // whether the store's transaction was open, which a store must never
    // do) and answered as cancelled, which ends the store.
    SetMessageDialogHook([&conn](const TQBMessageRequest& R) {
        std::fprintf(stderr, "message%s: %s\n", conn.InTransaction() ? " (transaction open)" : "", qPrintable(R.Text));
        return dmrCancel;
    });
    SetLockMessageFunc([&conn](TLockMessageKind, const QString& Msg) {
        std::fprintf(stderr, "lock message%s: %s\n", conn.InTransaction() ? " (transaction open)" : "", qPrintable(Msg));
        return false;
    });
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBPRMSLIP model(nullptr);
    model.FIsNeedLog = false;
    postingBenchModel = &model;
    postingBenchConn = &conn;
    BenchRunAll(argc, argv);
    TSingleton::FreeCICManager();
    SetLockMessageFunc(nullptr);
    postingBenchModel = nullptr;
    postingBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
