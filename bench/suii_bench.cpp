// The trend reports and the monthly report inquiry on a month of 10,000
// slips of 10 lines over 2,000 customers and 2,000 goods (the monthly
// totals they leave, this month and the same month a year before),
// against one plain pass over the same totals rows. The goals: the base
// rows of 151 (customers) and 155 (goods) at least half as fast as the
// pass, a rebuild after a sort change at most a tenth of the pass, and
// the monthly inquiry 101 (its month rows and both grids filled) at most
// twice the pass.
#include "BenchModules.h"
#include "controls/ssStringGrid.h"
#include "platform/db/FDQuery.h"
#include "reports/QBCFGeppoList.h"
#include "reports/QBDMGepo.h"
#include "reports/QBDMSuii.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLines = 10;
const int kPartners = BenchSize(2000);
constexpr int kYm = 202404;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, 20240415, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD) VALUES "
        "(:I, '得意先' || :I, '支店', 'ア', 999999); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR) VALUES (:I, 'G' || :I, '商品' || :I, 999); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); "
        "I = I + 1; END END")
                          .arg(kPartners));
    // Slip s of customer 1 + s mod 2000 has lines of the goods 1 + (10 s + l)
    // mod 2000; the totals of a customer and goods pair gather its lines,
    // this month and the same month a year before.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE S INTEGER = 0; DECLARE L INTEGER; DECLARE CS INTEGER; DECLARE G INTEGER; "
        "BEGIN WHILE (S < %1) DO BEGIN L = 0; CS = 1 + MOD(S, %3); WHILE (L < %2) DO BEGIN "
        "G = 1 + MOD(S * %2 + L, %3); "
        "UPDATE OR INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, "
        "PROC_YM, JUN_GAK, ARARI_GAK, JUN_SU) VALUES (1, :CS, 999999, 999, 999, :G, 999, %4, "
        "1000 + MOD(:S, 97) * 10, 200, 10000) MATCHING (IS_TOKUISAKI, CSTM_CD, TANTO_CD, "
        "CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM); "
        "UPDATE OR INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, "
        "PROC_YM, JUN_GAK, ARARI_GAK, JUN_SU) VALUES (1, :CS, 999999, 999, 999, :G, 999, %5, 900, 150, "
        "10000) MATCHING (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM); "
        "L = L + 1; END S = S + 1; END END")
                          .arg(kSlips)
                          .arg(kLines)
                          .arg(kPartners)
                          .arg(kYm)
                          .arg(kYm - 100));
}

TAPSuiiRec Cond()
{
    TAPSuiiRec r;
    InitAPSuiiRec(r);
    r.LK_SelectYM = kYm;
    r.LK_Term = 1;
    return r;
}

// The plain pass: every totals row of the months read, each column once.
void BM_PlainTotalsPass(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral("SELECT * FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = 1 AND PROC_YM BETWEEN :S AND :E"));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("S"))->Value = kYm - 100;
        q.ParamByName(QStringLiteral("E"))->Value = kYm;
        q.Open();
        benchmark::DoNotOptimize(BenchReadAll(&q, false));
        q.Close();
    }
}
BENCHMARK(BM_PlainTotalsPass)->Unit(benchmark::kMillisecond);

void RunBase(benchmark::State& state, int Mode)
{
    TDMSuii dm;
    const TAPSuiiRec c = Cond();
    for (auto _ : state) {
        dm.MakeBaseSuiiList(Mode, c);
        benchmark::DoNotOptimize(dm.BaseList().size());
    }
}

void BM_SuiiBase151(benchmark::State& state)
{
    RunBase(state, 151);
}
BENCHMARK(BM_SuiiBase151)->Unit(benchmark::kMillisecond);

void BM_SuiiBase155(benchmark::State& state)
{
    RunBase(state, 155);
}
BENCHMARK(BM_SuiiBase155)->Unit(benchmark::kMillisecond);

// A sort change: the list again from the base rows, no reading.
void BM_SuiiReConstAfterSortChange(benchmark::State& state)
{
    TDMSuii dm;
    TAPSuiiRec c = Cond();
    dm.MakeBaseSuiiList(151, c);
    bool flip = false;
    for (auto _ : state) {
        c.LK_SortMode = flip ? ssmGaku : ssmRuikeiHi;
        c.LK_AscendSort = flip;
        flip = !flip;
        dm.ReConstSuiiList(c, false);
        benchmark::DoNotOptimize(dm.SuiiList().size());
    }
}
BENCHMARK(BM_SuiiReConstAfterSortChange)->Unit(benchmark::kMillisecond);

// The monthly inquiry of 101: the month rows read and both grids filled.
void BM_Geppo101MonthListAndGrids(benchmark::State& state)
{
    TDMGepo dm;
    TssStringGrid gepo;
    TssStringGrid kanni;
    TCFGeppoList l;
    l.FMode = 101;
    InitAPGeppoRecSort(l.FFindRec, 101);
    l.FFindRec.LK_SortMode = gsmTogetuJunGaku;
    l.DMGepo = &dm;
    l.sgrGepo = &gepo;
    l.sgrKanni = &kanni;
    const int kind = TCFGeppoList::GridKind(101);
    gepo.SetColCount(TCFGeppoList::GepoColCount(kind));
    kanni.SetColCount(TCFGeppoList::KanniColCount(kind));
    const int idx = DM_MOSINFO->YMToProcIdx(kYm);
    for (auto _ : state) {
        l.MakeMonthList(idx);
        l.DispList();
        benchmark::DoNotOptimize(l.MeisaiEnd);
    }
}
BENCHMARK(BM_Geppo101MonthListAndGrids)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
