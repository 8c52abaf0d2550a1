// The target selection (six months up to the open month against the
// previous year, every customer and every goods item) and the slow-moving
// stock ranking on a year of 100,000 slip lines over 5,000 customers and
// 5,000 goods (the monthly totals they leave), against one aggregate SQL
// pass over the same totals rows, prepared once straight through the client.
// The ranking shows the goods' names, prices and amounts besides the
// warehouse totals: its pass is the plain reads of those rows and columns
// (BM_PlainStockRankReads; the joined statement below gives exactly the
// ranking's rows and mostly takes longer; the warehouse totals alone,
// BM_PlainStockPass, read less than the ranking shows). The goal: each at
// most twice its pass.
#include "BenchModules.h"
#include "BenchPlainFb.h"
#include "platform/db/FDQuery.h"
#include "reports/QBCFStockRank.h"
#include "reports/QBDMSenryaku.h"
#include "reports/QBDMTARGET.h"
#include "shell/TObj_List.h"

#include <benchmark/benchmark.h>

namespace {

const int kLines = BenchSize(100000);
const int kCustomers = BenchSize(5000);
const int kGoods = BenchSize(5000);

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240415, 1);
    BenchExecBlock(C, QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, '本社', 1) "
                                     "MATCHING (SOKO_CD)"));
    // Each goods: its stock of the open month and its own warehouse's rows
    // of the three months up to it; every third one shipped.
    BenchFillSalesMasters(
        C, kCustomers, kGoods,
        QStringLiteral(
            "INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, STOCK_GAK_NUKI, SI_LAST_PRC_NUKI) VALUES (:I, 202404, :I * 10, 600000); "
            "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:I, 1, 202402, 10000, IIF(MOD(:I, 3) = 0, 10000, 0)); "
            "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:I, 1, 202403, 10000, 0); "
            "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:I, 1, 202404, MOD(:I, 50) * 10000, 0);"));
    // the year and the open month
    BenchFillSalesLines(C, kLines, kCustomers, kGoods, 13);
}

// Sql through the client, every value of every row read once per pass.
void PlainPass(benchmark::State& state, const char* Sql)
{
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    TBenchPlainFb plain(conn->Params->Database(), Sql);
    int64_t rows = 0, sum = 0;
    plain.Pass(sum); // warmed
    for (auto _ : state)
        rows = plain.Pass(sum);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = static_cast<double>(rows);
}

// The totals of the eighteen months per key and month, read once.
void BM_PlainTargetPass(benchmark::State& state)
{
    PlainPass(state, "SELECT CSTM_CD, PROC_YM, SUM(JUN_GAK) FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = 1 "
                     "AND PROC_YM BETWEEN 202211 AND 202404 GROUP BY CSTM_CD, PROC_YM ORDER BY CSTM_CD, PROC_YM");
}
BENCHMARK(BM_PlainTargetPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void RunTarget(benchmark::State& state, int Menu)
{
    TDMQBDMTARGET dm;
    dm.SEL_MENU = Menu;
    dm.ARGET_AP_INFO.CALCTERM = 4;
    dm.ARGET_AP_INFO.SEARCHMODE = 1;
    dm.ARGET_AP_INFO.BASE = Currency(0);
    for (auto _ : state) {
        dm.SetProcMonths();
        dm.SetCurrentMonths();
        dm.SetCompareMonths();
        dm.MakeConditionText();
        dm.SelectTargets();
        benchmark::DoNotOptimize(dm.Count());
    }
}

void BM_TargetCustomers(benchmark::State& state) { RunTarget(state, 11); }
BENCHMARK(BM_TargetCustomers)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

void BM_TargetGoods(benchmark::State& state) { RunTarget(state, 21); }
BENCHMARK(BM_TargetGoods)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// The warehouse totals of the three months per goods item, read once.
void BM_PlainStockPass(benchmark::State& state)
{
    PlainPass(state, "SELECT GOODS_SEQ, SUM(STOCK_SU), SUM(UR_SOU_SU) FROM QB_SOKOAMNT WHERE PROC_YM BETWEEN 202402 AND 202404 "
                     "GROUP BY GOODS_SEQ");
}
BENCHMARK(BM_PlainStockPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_StockRanking(benchmark::State& state)
{
    TDMSenryaku dm;
    TObj_List list(sizeof(TStockRankItem));
    for (auto _ : state) {
        dm.OpenStock(202402, 202404, false, false);
        QBStockRank::BuildItems(dm.StockRows(), dm.ShippedGoods(), false, list);
        QBStockRank::SortItems(list, false);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_StockRanking)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// The rows and columns the ranking shows, the plain way: the listed goods
// (stock-managed, in the access group, with their month row) with their
// names, prices and amounts and the own warehouses' stock of the end
// month, those shipped in the period left out; one statement that joins
// the goods with their warehouse totals in the engine, ...
const char* const kPlainRankJoined =
    "SELECT G.GOODS_SEQ, G.GOODS_GR, G.GOODS_CD, G.GOODS_NM, G.LAST_TRADE_YMD, A.SI_LAST_PRC_NUKI, A.STOCK_GAK_NUKI, "
    "COALESCE(T.STOCK_SU, 0) FROM QB_GODSMSTR G "
    "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = 1 "
    "INNER JOIN QB_GODSAMNT A ON A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = 202404 "
    "LEFT JOIN (SELECT S.GOODS_SEQ, SUM(IIF(S.PROC_YM = 202404, S.STOCK_SU, 0)) AS STOCK_SU, SUM(S.UR_SOU_SU) AS SHIP_SU "
    "FROM QB_SOKOAMNT S INNER JOIN QB_SOKOMSTR K ON K.SOKO_CD = S.SOKO_CD AND K.KND_SOKO = 1 "
    "WHERE S.PROC_YM BETWEEN 202402 AND 202404 GROUP BY S.GOODS_SEQ) T ON T.GOODS_SEQ = G.GOODS_SEQ "
    "WHERE G.GOODS_SEQ > 0 AND G.IS_STOCK_SU = 1 AND COALESCE(T.SHIP_SU, 0) = 0";
void BM_PlainStockRankJoined(benchmark::State& state)
{
    PlainPass(state, kPlainRankJoined);
}
BENCHMARK(BM_PlainStockRankJoined)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// ... or the warehouse totals per goods item and the goods rows read one
// after the other, each once, the program matching them.
void BM_PlainStockRankReads(benchmark::State& state)
{
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    TBenchPlainFb totals(conn->Params->Database(),
                         "SELECT S.GOODS_SEQ, SUM(IIF(S.PROC_YM = 202404, S.STOCK_SU, 0)), SUM(S.UR_SOU_SU) "
                         "FROM QB_SOKOAMNT S INNER JOIN QB_SOKOMSTR K ON K.SOKO_CD = S.SOKO_CD AND K.KND_SOKO = 1 "
                         "WHERE S.PROC_YM BETWEEN 202402 AND 202404 GROUP BY S.GOODS_SEQ");
    TBenchPlainFb goods(conn->Params->Database(),
                        "SELECT G.GOODS_SEQ, G.GOODS_GR, G.GOODS_CD, G.GOODS_NM, G.LAST_TRADE_YMD, A.SI_LAST_PRC_NUKI, "
                        "A.STOCK_GAK_NUKI FROM QB_GODSMSTR G "
                        "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = 1 "
                        "INNER JOIN QB_GODSAMNT A ON A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = 202404 "
                        "WHERE G.GOODS_SEQ > 0 AND G.IS_STOCK_SU = 1");
    int64_t rows = 0, sum = 0;
    totals.Pass(sum); // warmed
    goods.Pass(sum);
    for (auto _ : state)
        rows = totals.Pass(sum) + goods.Pass(sum);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PlainStockRankReads)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The statements of the target selection and of the slow-moving stock list
// as the data modules run them (values in place of the parameters),
// straight through the client: the engine's share of each list.
#define TARGET_MONTH(ym) "SUM(IIF(D.PROC_YM = " #ym ", D.G, 0)) AS M" #ym
void BM_PlainTargetStatement(benchmark::State& state)
{
    PlainPass(state, "SELECT P.* FROM (SELECT D.KEY_CD, " TARGET_MONTH(202211) ", " TARGET_MONTH(202212) ", "
                     TARGET_MONTH(202301) ", " TARGET_MONTH(202302) ", " TARGET_MONTH(202303) ", " TARGET_MONTH(202304) ", "
                     TARGET_MONTH(202305) ", " TARGET_MONTH(202306) ", " TARGET_MONTH(202307) ", " TARGET_MONTH(202308) ", "
                     TARGET_MONTH(202309) ", " TARGET_MONTH(202310) ", " TARGET_MONTH(202311) ", " TARGET_MONTH(202312) ", "
                     TARGET_MONTH(202401) ", " TARGET_MONTH(202402) ", " TARGET_MONTH(202403) ", " TARGET_MONTH(202404)
                     " FROM (SELECT M.CSTM_CD AS KEY_CD, M.PROC_YM, SUM(M.JUN_GAK) AS G FROM QB_MOTHAMNT M "
                     "WHERE M.PROC_YM BETWEEN 202211 AND 202404 AND M.IS_TOKUISAKI = 1 AND M.CSTM_CD <> 999999 "
                     "GROUP BY 1, 2) D GROUP BY D.KEY_CD) P "
                     "INNER JOIN QB_TOKULINK L ON L.CSTM_CD = P.KEY_CD AND L.LINK_CD = 1 AND L.IS_DSP = 1 ORDER BY P.KEY_CD");
}
BENCHMARK(BM_PlainTargetStatement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PlainStockTotalsStatement(benchmark::State& state)
{
    PlainPass(state, "SELECT GOODS_SEQ, SOKO_CD, SUM(IIF(PROC_YM = 202404, STOCK_SU, 0)) AS STOCK_SU, "
                     "SUM(UR_SOU_SU) AS SHIP_SU, COUNT(IIF(PROC_YM = 202404, 1, NULL)) AS END_ROWS FROM QB_SOKOAMNT "
                     "WHERE PROC_YM BETWEEN 202402 AND 202404 GROUP BY GOODS_SEQ, SOKO_CD "
                     "HAVING COUNT(IIF(PROC_YM = 202404, 1, NULL)) > 0 OR SUM(UR_SOU_SU) <> 0");
}
BENCHMARK(BM_PlainStockTotalsStatement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PlainStockGoodsStatement(benchmark::State& state)
{
    PlainPass(state, "SELECT G.GOODS_SEQ, G.GOODS_GR, G.GOODS_CD, G.GOODS_NM, G.LAST_TRADE_YMD, A.SI_LAST_PRC_NUKI, "
                     "A.STOCK_GAK_NUKI FROM QB_GODSMSTR G "
                     "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = 1 "
                     "INNER JOIN QB_GODSAMNT A ON A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = 202404 "
                     "WHERE G.GOODS_SEQ > 0 AND G.IS_STOCK_SU = 1");
}
BENCHMARK(BM_PlainStockGoodsStatement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillYear);
}
