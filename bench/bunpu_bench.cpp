// The distribution charts and the customer ranking on a year of 100,000
// slip lines over 2,000 customers and 5,000 goods (the monthly totals they
// leave), against one aggregate SQL pass over the same totals rows. The
// goal: the charts' loading and classification (customers, goods) and the
// customer ranking each at most twice the pass.
#include "BenchModules.h"
#include "platform/db/FDQuery.h"
#include "reports/QBBunpuList.h"
#include "reports/QBCFJuni.h"
#include "reports/QBDMBunpu.h"
#include "reports/QBDMJuni.h"

#include <benchmark/benchmark.h>

namespace {

const int kLines = BenchSize(100000);
const int kCustomers = BenchSize(2000);
const int kGoods = BenchSize(5000);
constexpr int kBegin = 202304;
constexpr int kEnd = 202403;

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240415, 1);
    BenchFillSalesMasters(C, kCustomers, kGoods);
    // the twelve months of the year
    BenchFillSalesLines(C, kLines, kCustomers, kGoods, 12);
}

// The aggregate pass: the year's totals grouped by customer, read once.
void BM_PlainAggregatePass(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, SUM(JUN_GAK), SUM(ARARI_GAK) FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = 1 "
                                  "AND PROC_YM BETWEEN :S AND :E GROUP BY CSTM_CD"));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("S"))->Value = kBegin;
        q.ParamByName(QStringLiteral("E"))->Value = kEnd;
        q.Open();
        benchmark::DoNotOptimize(BenchReadAll(&q, false));
        q.Close();
    }
}
BENCHMARK(BM_PlainAggregatePass)->Unit(benchmark::kMillisecond);

void RunBunpu(benchmark::State& state, TBunpuSubject Subject)
{
    TDMBunpu dm;
    const Currency gessyo[3] = {Currency(100), Currency(300), Currency(1000)};
    const Currency ritsu[3] = {Currency(90), Currency(100), Currency(110)};
    for (auto _ : state) {
        std::vector<TBunpuItem> items;
        dm.LoadItems(Subject, kBegin, kEnd, 12, false, items);
        QBBunpu::MergeItems(items);
        QBBunpu::TBunpuMatrix m;
        m.Classify(items, gessyo, ritsu, false);
        benchmark::DoNotOptimize(m.StartCell());
    }
}

void BM_BunpuCustomers(benchmark::State& state)
{
    RunBunpu(state, TBunpuSubject::bsCstm);
}
BENCHMARK(BM_BunpuCustomers)->Unit(benchmark::kMillisecond);

void BM_BunpuGoods(benchmark::State& state)
{
    RunBunpu(state, TBunpuSubject::bsGoods);
}
BENCHMARK(BM_BunpuGoods)->Unit(benchmark::kMillisecond);

void BM_CustomerRanking(benchmark::State& state)
{
    TDMJuni dm;
    for (auto _ : state) {
        dm.ExecuteCstm(kBegin, kEnd);
        QBJuni::TJuniList l = QBJuni::BuildList(TJuniSubject::jsCstm, dm.Rows(TJuniSubject::jsCstm), false, false);
        QBJuni::SortItems(l.Items, false);
        benchmark::DoNotOptimize(l.Items.size());
        dm.CloseCstm();
    }
}
BENCHMARK(BM_CustomerRanking)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillYear);
}
