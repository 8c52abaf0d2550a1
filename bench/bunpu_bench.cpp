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

constexpr int kLines = 100000;
constexpr int kCustomers = 2000;
constexpr int kGoods = 5000;
constexpr int kBegin = 202304;
constexpr int kEnd = 202403;

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240415, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "IF (I <= %2) THEN BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, CSTM_NM2, TANTO_CD) VALUES (:I, '得意先' || :I, '略' || :I, 999999); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); END "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR) VALUES (:I, 'G' || :I, '商品' || :I, 999); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); "
        "I = I + 1; END END")
                          .arg(kGoods)
                          .arg(kCustomers));
    // Line n: customer 1 + n mod 2000, goods 1 + (7 n) mod 5000, month n
    // mod 12 of the year; the totals of a customer, goods and month gather
    // its lines.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE CS INTEGER; DECLARE G INTEGER; DECLARE YM INTEGER; "
        "DECLARE M INTEGER; BEGIN WHILE (N < %1) DO BEGIN CS = 1 + MOD(N, %2); G = 1 + MOD(N * 7, %3); "
        "M = MOD(N, 12); YM = IIF(M < 9, 202304 + M, 202401 + M - 9); "
        "UPDATE OR INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, "
        "PROC_YM, JUN_GAK, ARARI_GAK, JUN_SU) VALUES (1, :CS, 999999, 999, 999, :G, 999, :YM, "
        "1000 + MOD(:N, 97) * 10, 200, 10000) MATCHING (IS_TOKUISAKI, CSTM_CD, TANTO_CD, "
        "CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM); "
        "N = N + 1; END END")
                          .arg(kLines)
                          .arg(kCustomers)
                          .arg(kGoods));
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
