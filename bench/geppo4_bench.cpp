// The monthly customer report by department and staff (132) over a year of
// sales posted as 100,000 monthly total rows of 2,000 customers, 20 staff
// members and 5 departments, against one plain aggregate pass over the
// same totals rows (summed per customer and month, every column read).
// The goal: the report's rows built in at most twice the plain pass's
// time.
#include "BenchModules.h"

#include "reports/QBPRGeppo4.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kPartners = BenchSize(2000);
const int kRows = BenchSize(100000);
constexpr int kYm = 202405;

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240515, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; BEGIN "
        "WHILE (I <= 5) DO BEGIN "
        "INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (:I, '部門' || :I); "
        "INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (1, :I); I = I + 1; END "
        "I = 1; WHILE (I <= 20) DO BEGIN "
        "INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:I, '担当' || :I, MOD(:I, 5) + 1); "
        "INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (1, :I); I = I + 1; END "
        "I = 1; WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD) VALUES "
        "(:I, '得意先' || :I, '支店', 'ア', MOD(:I, 20) + 1); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); I = I + 1; END "
        "I = 0; WHILE (I < %2) DO BEGIN "
        "M = MOD(I / %1, 12); "
        "INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM, "
        "JUN_SU, JUN_GAK, NM_GAK, NE_GAK, ARARI_GAK) VALUES (1, MOD(:I, %1) + 1, 999999, 999, 999, :I / (%1 * 12), 999, "
        "IIF(:M < 7, 202306 + :M, 202401 + :M - 7), 10000 * MOD(:I, 9), 100 * MOD(:I, 97), 10, 0, 30 * MOD(:I, 13)); "
        "I = I + 1; END END")
                          .arg(kPartners)
                          .arg(kRows));
}

// The plain pass: the same totals rows summed per customer and month.
void BM_PlainAggregate(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral(
        "SELECT a.CSTM_CD, a.PROC_YM, SUM(a.JUN_SU), SUM(a.JUN_GAK), SUM(a.NM_GAK), SUM(a.ARARI_GAK), "
        "SUM(a.JUN_GAK + a.NM_GAK), SUM(a.NE_GAK) FROM QB_MOTHAMNT a WHERE a.IS_TOKUISAKI = 1 AND "
        "a.PROC_YM BETWEEN :F AND :T GROUP BY a.CSTM_CD, a.PROC_YM ORDER BY a.CSTM_CD"));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("F"))->Value = 202304;
        q.ParamByName(QStringLiteral("T"))->Value = kYm;
        q.Open();
        benchmark::DoNotOptimize(BenchReadAll(&q, false));
        q.Close();
    }
}
BENCHMARK(BM_PlainAggregate)->Unit(benchmark::kMillisecond);

// The rows of 132: read, merged per customer, sorted and ranked per staff
// member with the staff and department subtotals and the closing rows.
void BM_List132(benchmark::State& state)
{
    TAPGeppoRec c{};
    InitAPGeppoRecSort(c, 132);
    c.LK_YYYYMM = kYm;
    c.LK_SortMode = gsmTogetuJunGaku;
    c.LK_AscendSort = false;
    for (auto _ : state) {
        std::unique_ptr<TFMQBPRGeppo4> r(TFMQBPR_001::Create<TFMQBPRGeppo4>(nullptr));
        benchmark::DoNotOptimize(r->BuildReport(132, c));
        state.counters["rows"] = r->FRecCnt;
    }
}
BENCHMARK(BM_List132)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return BenchMainWithModules(argc, argv, FillYear);
}
