// Cost of posting beside the bare rows: credit sales of 10 lines stored
// through the posting frame, one store each (transaction, serialising lock
// row, ids, rows, totals, stock, balances, due-date bucket, counters,
// commit), as edition 2 with the log off and as a real store of edition 4
// (the partner and age lock rows and the store's log line), against the
// same head, line and warehouse rows inserted through statements prepared
// once on the database client, one transaction per slip (the plain side).
// The two sides take turns in one run, 100 slips each, on one company, so
// that both meet the same load of the machine and tables of the same size;
// their ratio (ratio_wall, ratio_cpu) is what posting adds per slip, and
// the run of 10,000 shows whether the cost per slip grows with the slips
// already stored (and the run of 50,000 in edition 4 whether it stays
// flat). Counters: statements per store as the data layer counts
// them, wall and thread CPU per slip of each side (plain_... the plain
// side's), and for 10,000 slips each side's cost per slip of its first and
// of its last thousand, with our side's against the plain side's for each
// (first1k_ratio_cpu, last1k_ratio_cpu, growth_vs_plain_pct). Each side warms its statements with a few slips
// before the run measures; the benchmark's time is our side's stores alone.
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
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

TDMQBPRMSLIP* postingBenchModel = nullptr;
TFDConnection* postingBenchConn = nullptr;
int postingBenchRawId = 900000000;
constexpr int kPostingBenchWarm = 20;
// The slips of one side's turn.
constexpr int kPostingBenchBlock = 100;

// This thread's CPU time in milliseconds.
double postingBenchThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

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
    // Edition 4's cost per store must stay flat over a long day of stores.
    ->Args({BenchSize(50000), 4})
    ->Iterations(1)
    ->UseManualTime()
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
BENCHMARK(BM_PostSlipsHistory)
    ->Args({BenchSize(1000), 2})
    ->Args({BenchSize(1000), 4})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

// The cost per slip of the first and of the last thousand stores of a
// side, from its meter's sums at its thousandth store and where its last
// thousand begin; counted when a run stores more than a thousand.
struct PostingBenchThousands {
    double Wall0 = 0, Cpu0 = 0, Wall1 = 0, Cpu1 = 0;
    // Before store I (from 0) of Count.
    void Note(int I, int Count, const BenchStoreMeter& M)
    {
        if (Count <= 1000)
            return;
        if (I == 1000) {
            Wall0 = M.WallMs();
            Cpu0 = M.ThreadCpuMs();
        }
        if (I == Count - 1000) {
            Wall1 = M.WallMs();
            Cpu1 = M.ThreadCpuMs();
        }
    }
    void Report(benchmark::State& state, int Count, const BenchStoreMeter& M, const std::string& Prefix) const
    {
        if (Count <= 1000)
            return;
        state.counters[Prefix + "first1k_wall_ms"] = Wall0 / 1000;
        state.counters[Prefix + "first1k_cpu_ms"] = Cpu0 / 1000;
        state.counters[Prefix + "last1k_wall_ms"] = (M.WallMs() - Wall1) / 1000;
        state.counters[Prefix + "last1k_cpu_ms"] = (M.ThreadCpuMs() - Cpu1) / 1000;
    }
};

void postingBenchRun(benchmark::State& state)
{
    const int Count = static_cast<int>(state.range(0));
    const int Edition = static_cast<int>(state.range(1));
    TLK_EXEINFO.Edition = Edition;
    postingBenchModel->FIsNeedLog = Edition == 4;
    TDMQBRNSLIP::SetSlipLogWriter(Edition == 4 ? TDMQBRNSLIP::TSlipLogWriter(PostingCase_Log) : nullptr);
    BenchPreparedRows plain(*postingBenchConn);
    for (int i = 0; i < kPostingBenchWarm; ++i) {
        if (!postingBenchStore()) {
            state.SkipWithError("a store failed");
            return;
        }
        postingBenchPreparedSlip(plain);
    }
    qint64 runs = 0;
    const auto runsByText = BenchRunsByText(*postingBenchConn);
    BenchStoreMeter ours, theirs;
    PostingBenchThousands oursK, theirsK;
    for (auto _ : state) {
        // The two sides take turns, a block of slips each, on the one
        // company: a change of the machine's load falls on both alike, and
        // both store into tables of the same size.
        // QB_BENCH_TRACE=N (a multiple of the block): the CPU and wall per
        // store of both sides over every N slips on stderr, to see where a
        // run's cost moves.
        const int trace = qEnvironmentVariableIntValue("QB_BENCH_TRACE");
        double oc = 0, ow = 0, tc = 0, tw = 0;
        for (int first = 0; first < Count; first += kPostingBenchBlock) {
            if (trace > 0 && first > 0 && first % trace == 0) {
                std::fprintf(stderr, "to %d: cpu %.3f/%.3f wall %.3f/%.3f\n", first,
                             (ours.ThreadCpuMs() - oc) / trace, (theirs.ThreadCpuMs() - tc) / trace,
                             (ours.WallMs() - ow) / trace, (theirs.WallMs() - tw) / trace);
                oc = ours.ThreadCpuMs();
                tc = theirs.ThreadCpuMs();
                ow = ours.WallMs();
                tw = theirs.WallMs();
            }
            const int last = std::min(Count, first + kPostingBenchBlock);
            const qint64 runs0 = postingBenchConn->StatementCache().Runs();
            ours.Begin();
            for (int i = first; i < last; ++i) {
                oursK.Note(i, Count, ours);
                if (!postingBenchStore(&ours)) {
                    state.SkipWithError("a store failed");
                    return;
                }
            }
            ours.End();
            runs += postingBenchConn->StatementCache().Runs() - runs0;
            theirs.Begin();
            for (int i = first; i < last; ++i) {
                theirsK.Note(i, Count, theirs);
                postingBenchPreparedSlip(plain, &theirs);
            }
            theirs.End();
        }
    }
    // The benchmark's time is our side's stores alone.
    state.SetIterationTime(ours.WallMs() / 1000.0 / double(state.iterations()));
    ours.Report(state);
    theirs.Report(state, "plain_");
    oursK.Report(state, Count, ours, "");
    theirsK.Report(state, Count, theirs, "plain_");
    // The same thousands as ratios to the plain side's: the machine's speed
    // drifts during a long run (both sides alike), a store's growth with
    // the number of stores shows against the plain rows' cost.
    if (Count > 1000 && theirsK.Cpu0 > 0 && theirs.ThreadCpuMs() > theirsK.Cpu1) {
        const double first = oursK.Cpu0 / theirsK.Cpu0;
        const double last = (ours.ThreadCpuMs() - oursK.Cpu1) / (theirs.ThreadCpuMs() - theirsK.Cpu1);
        state.counters["first1k_ratio_cpu"] = first;
        state.counters["last1k_ratio_cpu"] = last;
        state.counters["growth_vs_plain_pct"] = (last / first - 1) * 100;
    }
    if (theirs.WallMs() > 0 && theirs.ThreadCpuMs() > 0 && theirs.ProcessCpuMs() > 0) {
        state.counters["ratio_wall"] = ours.WallMs() / theirs.WallMs();
        state.counters["ratio_cpu"] = ours.ThreadCpuMs() / theirs.ThreadCpuMs();
        state.counters["ratio_process_cpu"] = ours.ProcessCpuMs() / theirs.ProcessCpuMs();
    }
    state.counters["statements_per_store"] = double(runs) / double(state.iterations() * Count);
    BenchPrintStatements(*postingBenchConn, runsByText, double(state.iterations() * Count));
    state.SetItemsProcessed(state.iterations() * Count);
    TDMQBRNSLIP::SetSlipLogWriter(nullptr);
    postingBenchModel->FIsNeedLog = false;
    TLK_EXEINFO.Edition = 2;
}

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
        const double cpu0 = postingBenchThreadCpuMs();
        for (int i = 0; i < Count; ++i)
            one();
        state.counters["cpu_ms_per_slip"] = (postingBenchThreadCpuMs() - cpu0) / Count;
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
