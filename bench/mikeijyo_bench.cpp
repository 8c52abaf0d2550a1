// A month of 10,000 credit-sales slips of 10 lines over 2,000 customers
// with invoice-time tax, half of the slips invoiced by the month end: the
// unposted consumption tax table (MakeMikeijyoList) and the month total of
// the accounting link (FromUtiwake) against one plain pass of the same
// grouped line query over the same rows. The goal: each at least half as
// fast as that pass (their time at most twice the pass's).
#include "BenchModules.h"
#include "platform/db/FDQuery.h"
#include "reports/QBDMMikeijyo.h"

#include <benchmark/benchmark.h>

namespace {

const int kCustomers = BenchSize(2000);
const int kSlips = BenchSize(10000);
constexpr int kYm = 202404;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, 20240425, 1);
    // Customer i: invoice-time shift, rounding kind i mod 7, closing day
    // 20, a totals row of the month. Slip s: customer s mod 2,000 + 1,
    // invoiced on the 20th when even, else waiting for the invoice of May
    // 20th; lines 1-4 at 8 %, 5-7 at 10 %, 8 non-taxable, 9 a return and
    // 10 the invoice's consumption-tax line, three business kinds.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, KND_CMTX_SHIFT, KND_CMTX_HASU, BIL_DAY1) "
        "VALUES (:I, '得意先' || :I, '支店', IIF(MOD(:I, 2) = 0, 'ア', 'カ'), 3, MOD(:I, 7), 20); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :I, 1); "
        "INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN, UR_URK_SOU_GAK, RCV_CAS_GAK) "
        "VALUES (:I, %3, 100000 + :I, 50000, 20000); "
        "I = I + 1; END "
        "I = 1; WHILE (I <= %2) DO BEGIN "
        "INSERT INTO QB_URDENPYO (DENPYO_ID, KND_DENPYO_INP, PROC_YM, TRD_YMD, CSTM_CD, BIL_CSTM_CD, BIL_PRT_YMD, "
        "BIL_PRT_YOTEI_YMD) VALUES ('D' || :I, 2, %3, 20240401 + MOD(:I, 29), MOD(:I, %1) + 1, MOD(:I, %1) + 1, "
        "IIF(MOD(:I, 2) = 0, 20240420, 0), IIF(MOD(:I, 2) = 0, 20240420, 20240520)); "
        "M = 1; WHILE (M <= 10) DO BEGIN "
        "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, QB_WTAX, CMTX_RIT, "
        "KND_CMTX_SHIFT, KIND) VALUES ('D' || :I, :M, IIF(:M = 10, 290, IIF(:M = 9, 210, 201)), "
        "IIF(:M = 9, -500, 1000 + :M * 37), IIF(:M = 10, 900, 0), IIF(:M = 8, 3, 1), IIF(:M <= 4, 800, 1000), 3, "
        "MOD(:M, 3) + 1); "
        "M = M + 1; END "
        "I = I + 1; END END")
                          .arg(kCustomers)
                          .arg(kSlips)
                          .arg(kYm));
}

TAPMikeijyoRec Cond()
{
    TAPMikeijyoRec rec;
    InitAPMikeijyoRec(rec);
    rec.YYYYMM = kYm;
    rec.SimebiKbn = 2;
    return rec;
}

// The plain pass: the table's grouped line query, every value of every row
// read once.
void BM_PlainPass(benchmark::State& state)
{
    TDMMikeijyo dm;
    dm.JyoukenRec = Cond();
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(dm.MakeTrhkGakSQL());
    int64_t rows = 0;
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("LINK_CD"))->Value = 1;
        q.ParamByName(QStringLiteral("YM"))->Value = kYm;
        q.ParamByName(QStringLiteral("ED_YMD"))->Value = 20240430;
        q.Open();
        const int n = q.FieldCount();
        double sum = 0;
        rows = 0;
        for (; !q.Eof(); q.Next(), ++rows)
            for (int i = 0; i < n; ++i)
                sum += q.Fields(i)->GetValue().isNull() ? 0 : 1;
        q.Close();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The table as the inquiry and the printed table build it.
void BM_MakeMikeijyoList(benchmark::State& state)
{
    TDMMikeijyo dm;
    dm.JyoukenRec = Cond();
    int64_t n = 0;
    for (auto _ : state) {
        dm.MakeMikeijyoList();
        n = dm.FList.size();
    }
    state.counters["records"] = static_cast<double>(n);
}
BENCHMARK(BM_MakeMikeijyoList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The month total of the accounting link, on a fresh module each time.
void BM_FromUtiwake(benchmark::State& state)
{
    double tax = 0;
    for (auto _ : state) {
        TDMMikeijyo dm;
        tax = dm.FromUtiwake(kYm).ToDouble();
    }
    state.counters["tax"] = tax;
}
BENCHMARK(BM_FromUtiwake)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
