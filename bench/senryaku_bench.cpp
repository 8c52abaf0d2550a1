// The customer sales forecast ranking on a year of estimate totals: 5,000
// customers with a row of estimates in each month of the current fiscal
// year and of the year before (the monthly totals that 100,000 slip lines
// leave), against one aggregate pass of SQL over the same QB_ESTMAMNT rows.
// The goal: the ranking (read, built, sorted, grid and bars filled) at most
// twice the pass.
#include "BenchModules.h"
#include "BenchPlainSelect.h"
#include "reports/QBDMUrExpect.h"
#include "reports/QBGRUrExpect.h"
#include "shell/TFMWGPR_001.h"

#include <benchmark/benchmark.h>

namespace {

const int kCustomers = BenchSize(5000);
constexpr int kYm = 202404;

void Fill(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, 20240415, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, CSTM_NM2) VALUES (:I, '得意先' || :I, 'T' || :I); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, IIF(MOD(:I, 50) = 0, 0, 1)); "
        "I = I + 1; END END")
                          .arg(kCustomers));
    // 24 months from April 2023: estimates, their count and the sales made
    // from them, varying by customer and month.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; DECLARE YM INTEGER; BEGIN "
        "WHILE (I <= %1) DO BEGIN M = 0; WHILE (M < 24) DO BEGIN "
        "YM = ((24279 + M) / 12) * 100 + MOD(24279 + M, 12) + 1; "
        "INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK, EST_CNT, EST_UR_GAK) VALUES "
        "(:YM, 1, :I, 10000 + MOD(:I * 7 + :M, 991) * 100, 1 + MOD(:I, 4), 5000 + MOD(:I * 3 + :M, 577) * 100); "
        "M = M + 1; END I = I + 1; END END")
                          .arg(kCustomers));
}

void BM_PlainAggregatePass(benchmark::State& state)
{
    BenchPlainPass(state,
                   QStringLiteral("SELECT KEY_CD, PROC_YM, SUM(EST_GAK) AS EST_GAK, SUM(EST_CNT) AS EST_CNT, "
                                  "SUM(EST_UR_GAK) AS EST_UR_GAK FROM QB_ESTMAMNT WHERE KND_REC = 1 AND PROC_YM "
                                  "BETWEEN :S AND :E GROUP BY KEY_CD, PROC_YM"),
                   {{QStringLiteral("S"), 202304}, {QStringLiteral("E"), 202503}});
}
BENCHMARK(BM_PlainAggregatePass)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// Everything read again (the refresh of the menu), list built and sorted,
// grid and bars filled.
void BM_CustomerForecastRanking(benchmark::State& state)
{
    TDMUrTokuExpect dm(nullptr);
    auto* s = TFMWGPR_001::Create<TFMGRUrTokuExpect>(nullptr);
    s->Execute(&dm, false, 0, false, 3);
    QApplication::processEvents();
    for (auto _ : state) {
        dm.AllClose();
        s->RefreshView();
        benchmark::DoNotOptimize(s->FList.size());
    }
    delete s;
}
BENCHMARK(BM_CustomerForecastRanking)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, Fill);
}
