// 10,000 stock-managed goods of one access group with their goods totals of
// two months and two warehouse rows each, and a month of sales and
// purchase amounts: the monthly goods stock report's rows (main query,
// amounts, split, sort) and its two compositions against one plain pass
// over the same join. The goal: build and composition at least half as
// fast as that pass (their time at most twice the pass's).
#include "BenchModules.h"
#include "BenchPlainSelect.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBDMGoodsZaiko.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <benchmark/benchmark.h>

namespace {

const int kGoods = BenchSize(10000);
constexpr int kYm = 202404;
constexpr int kLastYm = 202403;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, 20240415, 1);
    // Goods i in group MOD(i, 5) + 1; stock that repeats (ties for the
    // ranking); warehouses 1 (own) and 5 (a customer's).
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "DELETE FROM QB_GODSGRUP; DELETE FROM QB_SOKOMSTR; "
        "INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, '本社', 1); "
        "INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (5, '預り', 2); "
        "WHILE (I <= 5) DO BEGIN INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:I, '組' || :I); I = I + 1; END "
        "I = 1; "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IS_STOCK_SU, MAX_STOCK_SU, HATTYU_STOCK_SU, "
        "SI_NUKI_PRC) VALUES (:I, 'G' || LPAD(CAST(:I AS VARCHAR(6)), 6, '0'), '商品' || :I, MOD(:I, 5) + 1, 1, 500000, 100000, 1000000); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); "
        "INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, STOCK_GAK_NUKI) VALUES (:I, %2, 1000 * MOD(:I, 97)); "
        "INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, STOCK_GAK_NUKI) VALUES (:I, %3, 900 * MOD(:I, 97)); "
        "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, UR_SOU_SU, SI_SOU_SU, STOCK_SU) VALUES "
        "(:I, 1, %2, 10000 * MOD(:I, 7), 20000, 10000 * MOD(:I, 97)); "
        "INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (:I, 5, %2, 30000); "
        "INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, PROC_YM, JUN_GAK) VALUES (1, 1, :I, %2, 5000); "
        "INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, PROC_YM, JUN_GAK) VALUES (0, 1, :I, %2, 3000); "
        "I = I + 1; END END")
                       .arg(kGoods)
                       .arg(kYm)
                       .arg(kLastYm));
}

// The plain pass: every goods item with its own warehouse rows of the
// month, the quantities read once.
void BM_PlainJoin(benchmark::State& state)
{
    BenchPlainPass(state,
                   QStringLiteral("SELECT S.GOODS_SEQ, S.GOODS_CD, S.GOODS_NM, GA.STOCK_GAK_NUKI, SA.UR_SOU_SU, SA.SI_SOU_SU, "
                                  "SA.STOCK_SU FROM QB_GODSMSTR S INNER JOIN QB_GODSAMNT GA ON (GA.GOODS_SEQ = S.GOODS_SEQ "
                                  "AND GA.PROC_YM = :YM) INNER JOIN QB_GODSLINK GL ON (GL.GOODS_SEQ = S.GOODS_SEQ AND "
                                  "GL.LINK_CD = :L) LEFT OUTER JOIN QB_SOKOAMNT SA ON (SA.GOODS_SEQ = S.GOODS_SEQ AND "
                                  "SA.PROC_YM = GA.PROC_YM) ORDER BY S.GOODS_SEQ"),
                   {{QStringLiteral("L"), 1}, {QStringLiteral("YM"), kYm}});
}
BENCHMARK(BM_PlainJoin)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// The same pass reading every column of the goods, its totals of both
// months and its warehouse rows, each value once.
void BM_PlainJoinAllColumns(benchmark::State& state)
{
    BenchPlainPass(state,
                   QStringLiteral("SELECT S.GOODS_SEQ, S.GOODS_CD, S.GOODS_NM, S.GOODS_TYPE, S.GOODS_UNIT, S.GOODS_INI, "
                                  "S.GOODS_GR, S.MAX_STOCK_SU, S.HATTYU_STOCK_SU, S.SI_NUKI_PRC, GA.*, G2.STOCK_GAK_NUKI AS "
                                  "LAST_GAK, SA.* FROM QB_GODSMSTR S INNER JOIN QB_GODSAMNT GA ON (GA.GOODS_SEQ = "
                                  "S.GOODS_SEQ AND GA.PROC_YM = :YM) INNER JOIN QB_GODSAMNT G2 ON (G2.GOODS_SEQ = "
                                  "S.GOODS_SEQ AND G2.PROC_YM = :LYM) INNER JOIN QB_GODSLINK GL ON (GL.GOODS_SEQ = "
                                  "S.GOODS_SEQ AND GL.LINK_CD = :L) LEFT OUTER JOIN QB_SOKOAMNT SA ON (SA.GOODS_SEQ = "
                                  "S.GOODS_SEQ AND SA.PROC_YM = GA.PROC_YM) ORDER BY S.GOODS_SEQ"),
                   {{QStringLiteral("L"), 1}, {QStringLiteral("YM"), kYm}, {QStringLiteral("LYM"), kLastYm}});
}
BENCHMARK(BM_PlainJoinAllColumns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

void RunList(benchmark::State& state, bool Group, TZaikoSortMode Sort, bool Report)
{
    TDMGoodsZaiko dm;
    TAPZaikoRec rec;
    InitAPZaikoRec(rec);
    rec.YYYYMM = kYm;
    rec.GroupEnabled = Group;
    rec.SortMode = Sort;
    rec.AscendSort = false;
    rec.RankingStart = Sort == zsmRanking ? 3 : 0;
    rec.RankingEnd = Sort == zsmRanking ? 5000 : 0;
    rec.Jyoken = ekZeroDisable;
    dm.FromPrtMenu = Report;
    dm.ThisMonth = kYm;
    dm.LastMonth = kLastYm;
    for (auto _ : state) {
        dm.FindZaikoRec = rec;
        dm.MakeZaikoList();
        const TZaikoList l = Report ? QBGoodsZaiko::ComposeReport(rec, true, dm.MainDispList, dm.TheOtherRec)
                                    : QBGoodsZaiko::ComposeInquiry(rec, dm.MainDispList, dm.TheOtherRec);
        benchmark::DoNotOptimize(l.Rows.size());
    }
}

void BM_GoodsZaikoInquiryByCode(benchmark::State& state)
{
    RunList(state, false, zsmCode, false);
}
BENCHMARK(BM_GoodsZaikoInquiryByCode)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

void BM_GoodsZaikoReportGroupsRanking(benchmark::State& state)
{
    RunList(state, true, zsmRanking, true);
}
BENCHMARK(BM_GoodsZaikoReportGroupsRanking)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// The main query alone, to see where the time goes.
void BM_GoodsZaikoDetailQuery(benchmark::State& state)
{
    TDMGoodsZaiko dm;
    dm.ThisMonth = kYm;
    dm.LastMonth = kLastYm;
    for (auto _ : state) {
        dm.ReadZaikoDetail();
        benchmark::DoNotOptimize(dm.GoodsList.size());
    }
}
BENCHMARK(BM_GoodsZaikoDetailQuery)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
