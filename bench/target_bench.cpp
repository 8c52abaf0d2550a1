// The target selection (six months up to the open month against the
// previous year, every customer and every goods item) and the slow-moving
// stock ranking on a year of 100,000 slip lines over 5,000 customers and
// 5,000 goods (the monthly totals they leave), against one aggregate SQL
// pass over the same totals rows. The goal: each at most twice its pass.
#include "BenchModules.h"
#include "platform/db/FDQuery.h"
#include "reports/QBCFStockRank.h"
#include "reports/QBDMSenryaku.h"
#include "reports/QBDMTARGET.h"
#include "shell/TObj_List.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 100000;
constexpr int kCustomers = 5000;
constexpr int kGoods = 5000;

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240415, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, '本社', 1) MATCHING (SOKO_CD); "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, TANTO_CD) VALUES (:I, '得意先' || :I, 999999); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IS_STOCK_SU, UR_NUKI_PRC1) "
        "VALUES (:I, 'G' || :I, '商品' || :I, 999, 1, 1000000); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); "
        "INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, STOCK_GAK_NUKI, SI_LAST_PRC_NUKI) VALUES (:I, 202404, :I * 10, 600000); "
        "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:I, 1, 202402, 10000, IIF(MOD(:I, 3) = 0, 10000, 0)); "
        "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:I, 1, 202403, 10000, 0); "
        "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:I, 1, 202404, MOD(:I, 50) * 10000, 0); "
        "I = I + 1; END END")
                          .arg(kGoods));
    // Line n: customer 1 + n mod 5000, goods 1 + (7 n) mod 5000, month n
    // mod 13 of 202304 .. 202404 (the year and the open month).
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE CS INTEGER; DECLARE G INTEGER; DECLARE YM INTEGER; "
        "DECLARE M INTEGER; BEGIN WHILE (N < %1) DO BEGIN CS = 1 + MOD(N, %2); G = 1 + MOD(N * 7, %3); "
        "M = MOD(N, 13); YM = IIF(M < 9, 202304 + M, 202401 + M - 9); "
        "UPDATE OR INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, "
        "PROC_YM, JUN_GAK, ARARI_GAK, JUN_SU) VALUES (1, :CS, 999999, 999, 999, :G, 999, :YM, "
        "1000 + MOD(:N, 97) * 10, 200, 10000) MATCHING (IS_TOKUISAKI, CSTM_CD, TANTO_CD, "
        "CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM); "
        "N = N + 1; END END")
                          .arg(kLines)
                          .arg(kCustomers)
                          .arg(kGoods));
}

void PlainPass(benchmark::State& state, const QString& Sql, int Begin, int End)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(Sql);
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("S"))->Value = Begin;
        q.ParamByName(QStringLiteral("E"))->Value = End;
        q.Open();
        benchmark::DoNotOptimize(BenchReadAll(&q, false));
        q.Close();
    }
}

// The totals of the eighteen months per key and month, read once.
void BM_PlainTargetPass(benchmark::State& state)
{
    PlainPass(state,
              QStringLiteral("SELECT CSTM_CD, PROC_YM, SUM(JUN_GAK) FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = 1 "
                             "AND PROC_YM BETWEEN :S AND :E GROUP BY CSTM_CD, PROC_YM ORDER BY CSTM_CD, PROC_YM"),
              202211, 202404);
}
BENCHMARK(BM_PlainTargetPass)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_TargetCustomers)->Unit(benchmark::kMillisecond);

void BM_TargetGoods(benchmark::State& state) { RunTarget(state, 21); }
BENCHMARK(BM_TargetGoods)->Unit(benchmark::kMillisecond);

// The warehouse totals of the three months per goods item, read once.
void BM_PlainStockPass(benchmark::State& state)
{
    PlainPass(state,
              QStringLiteral("SELECT GOODS_SEQ, SUM(STOCK_SU), SUM(UR_SOU_SU) FROM QB_SOKOAMNT WHERE PROC_YM BETWEEN :S AND :E "
                             "GROUP BY GOODS_SEQ"),
              202402, 202404);
}
BENCHMARK(BM_PlainStockPass)->Unit(benchmark::kMillisecond);

void BM_StockRanking(benchmark::State& state)
{
    TDMSenryaku dm;
    TObj_List list(sizeof(TStockRankItem));
    for (auto _ : state) {
        dm.OpenStockOld(202402, 202404);
        dm.OpenStock(202404, false, false);
        QBStockRank::BuildItems(dm.StockRows(), dm.ShippedGoods(), false, list);
        QBStockRank::SortItems(list, false);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_StockRanking)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillYear);
}
