// The payment plan grids over 20,000 plan headers (20,000 suppliers, all
// due on 10 May 2024): the calendar of May (one aggregate pass by day) and
// the partners of 10 May, each against the plain SQL of the same rows
// straight through the database client (prepared once, every value read).
// The goal is at most twice the plain SQL.
#include "BenchCompany.h"
#include "BenchPlainFb.h"
#include "SlipBench.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBDMRvPayPlan.h"
#include "platform/db/FDConnection.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One supplier and one plan header are written per number, so this is also the row count of the
// partner list for 10 May.
const int kPlanBenchHeaders = BenchSize(20000);
// Set by main around the run, because the registered benchmark functions take no argument that
// could carry the module.
TDMQBDMRvPayPlan* planBenchDm = nullptr;

// All filled headers share one date, so this reads every header but returns a single row. The two
// CASE sums split admitted headers from those not admitted that have a non-zero cash, deposit or
// draft amount.
const char* const kPlanCalendarSql =
    "SELECT A.PROC_YMD, COUNT(*), SUM(A.WITHDROW_GAK), SUM(A.CASH_GAK), SUM(A.YOKIN_GAK), SUM(A.DRFT_GAK), "
    "SUM(CASE WHEN A.IS_ADMIT = 1 THEN 1 ELSE 0 END), SUM(CASE WHEN A.IS_ADMIT <> 1 AND (A.CASH_GAK <> 0 OR "
    "A.YOKIN_GAK <> 0 OR A.DRFT_GAK <> 0) THEN 1 ELSE 0 END) FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = 0 AND "
    "A.IS_KAISHU = 0 AND A.PROC_YMD BETWEEN 20240501 AND 20240531 GROUP BY A.PROC_YMD ORDER BY A.PROC_YMD";
// The inner join drops a header without a supplier; the fill writes both under the same CSTM_CD,
// so none is lost.
const char* const kPlanDaySql =
    "SELECT A.CSTM_CD, M.CSTM_NM, M.BRANCH_NM, A.ADMIT_USER_ID, A.WITHDROW_GAK, A.CASH_GAK, A.YOKIN_GAK, A.DRFT_GAK, "
    "A.IS_ADMIT FROM QB_AGEAMNT A INNER JOIN QB_SIREMSTR M ON M.CSTM_CD = A.CSTM_CD WHERE A.IS_TOKUISAKI = 0 AND "
    "A.IS_KAISHU = 0 AND A.PROC_YMD = 20240510 ORDER BY A.CSTM_CD";

void planBenchFill(TFDConnection& C)
{
    // A single transaction spares a commit per insert. It must be committed before the plain
    // passes, whose own attachment sees only committed rows.
    C.StartTransaction();
    for (int cd = 1; cd <= kPlanBenchHeaders; ++cd) {
        C.ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (:C, :N, :B)"),
                  {cd, QStringLiteral("仕入先%1").arg(cd), cd % 3 == 0 ? QStringLiteral("本店") : QString()});
        // The parts add up to TRD_GAK: code 8 gives 80 as cash 8, withdrawal 8 mod 7 = 1 and
        // deposit 71, not admitted because the code is even.
        C.ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, "
                                 "CASH_GAK, YOKIN_GAK, WITHDROW_GAK, DRFT_GAK, IS_ADMIT) VALUES (0, :C, 0, 202405, 20240510, "
                                 ":T, :CA, :YO, :WD, 0, :A)"),
                  {cd, double(cd * 10), double(cd % 4 == 0 ? cd : 0), double(cd * 10 - (cd % 4 == 0 ? cd : 0) - cd % 7),
                   double(cd % 7), cd % 2});
    }
    C.Commit();
}

void BM_CalendarGrid(benchmark::State& state)
{
    planBenchDm->MakeCalendarGrid(20240531, 0); // warmed
    for (auto _ : state) {
        TssStringGrid* g = planBenchDm->MakeCalendarGrid(20240531, 0);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_CalendarGrid)->Unit(benchmark::kMillisecond);

void BM_DayGrid(benchmark::State& state)
{
    // The day is the second argument here, while MakeCalendarGrid takes its date first.
    planBenchDm->MakeMainGrid(0, 20240510); // warmed
    int rows = 0;
    for (auto _ : state) {
        TssStringGrid* g = planBenchDm->MakeMainGrid(0, 20240510);
        // Three rows of the grid are not counted as partners.
        rows = g->RowCount() - 3;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_DayGrid)->Unit(benchmark::kMillisecond);

void planBenchPlain(benchmark::State& state, const char* Sql)
{
    // The client opens the database by path, so the company must already be open under DB_QB2 for
    // the lookup.
    TBenchPlainFb plain(FDManager()->FindConnection(QStringLiteral("DB_QB2"))->Params->Database(), Sql);
    int64_t sum = 0;
    plain.Pass(sum); // warmed
    int64_t rows = 0;
    for (auto _ : state) {
        rows = plain.Pass(sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PlainCalendarAggregate(benchmark::State& state)
{
    planBenchPlain(state, kPlanCalendarSql);
}
BENCHMARK(BM_PlainCalendarAggregate)->Unit(benchmark::kMillisecond);

void BM_PlainDayRows(benchmark::State& state)
{
    planBenchPlain(state, kPlanDaySql);
}
BENCHMARK(BM_PlainDayRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared before the connection, so the connection is destroyed before the directory is
    // removed.
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        planBenchFill(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    // Messages go to stderr and are answered with OK, so an unattended run does not wait on a
    // dialog.
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        std::fprintf(stderr, "message %d: %s\n", R.ErrorCode, qPrintable(R.Text));
        return dmrOk;
    });
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    {
        // The inner block destroys the module while DMQB_MASTER and the caches still exist; the
        // teardown below relies on that order.
        TDMQBDMRvPayPlan dm(nullptr);
        planBenchDm = &dm;
        BenchRunAll(argc, argv);
        planBenchDm = nullptr;
    }
    TSingleton::FreeCICManager();
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
