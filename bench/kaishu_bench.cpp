// 10,000 customers of one access group, each with 12 due-month bucket rows
// (four before the month, two in it, six after it): collection management's
// rows, the inquiry's target test and totals and the report's composition
// by staff against one plain pass over the same join (prepared once on the
// client, each value read once; every side warmed). The
// goal: rows, target test and totals at least half as fast as that pass
// (their time at most twice the pass's).
#include "BenchModules.h"
#include "BenchPlainSelect.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "reports/QBDMKaishu.h"

#include <benchmark/benchmark.h>

using namespace QBKaishu;

namespace {

const int kCustomers = BenchSize(10000);
constexpr int kStaff = 20;
constexpr int kYm = 202404;

int Month(int Offset)
{
    const int m = kYm / 100 * 12 + kYm % 100 - 1 + Offset;
    return m / 12 * 100 + m % 12 + 1;
}

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, kYm * 100 + 15, 1);
    // Customer i: every tenth hidden in the group, every 97th with no
    // balance, every third collected more than was due. Twelve buckets:
    // due in the three months before and collected in the month before; due
    // and collected in the month; due one to five and nine months after it.
    QString later;
    for (int k : {1, 2, 3, 4, 5, 9})
        later += QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
                                "VALUES (1, :I, 0, %1, %2, 300 + MOD(:I, 50)); ")
                     .arg(Month(k) * 100 + 10)
                     .arg(Month(k));
    QString before;
    for (int k : {-3, -2, -1})
        before += QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
                                 "VALUES (1, :I, 0, %1, %2, 1000); ")
                      .arg(Month(k) * 100 + 20)
                      .arg(Month(k));
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) SELECT :I, '担当者' || :I FROM RDB$DATABASE WHERE :I <= %2; "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, TODAY_ZAN, BIL_DAY1, SIGHT1, "
        "RCV_PAY_DAY1) VALUES (:I, '得意先' || :I, '支店', IIF(MOD(:I, 2) = 0, 'ア', 'カ'), MOD(:I, %2) + 1, "
        "1000 * MOD(:I, 97), MOD(:I, 28) + 1, MOD(:I, 3), MOD(:I, 30) + 1); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, IIF(MOD(:I, 10) = 0, 0, 1)); "
        "%3"
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 1, %4, %5, IIF(MOD(:I, 3) = 0, 5000, 2500)); "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 0, %6, %7, 800); "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 1, %8, %7, 600); "
        "%9"
        "I = I + 1; END END")
                          .arg(kCustomers)
                          .arg(kStaff)
                          .arg(before)
                          .arg(Month(-1) * 100 + 25)
                          .arg(Month(-1))
                          .arg(kYm * 100 + 10)
                          .arg(kYm)
                          .arg(kYm * 100 + 20)
                          .arg(later));
}

// The join collection management reads, as the plain pass reads it.
const QString kJoin = QStringLiteral(
    "SELECT a.CSTM_CD, a.CSTM_NM, a.TANTO_CD, a.INITIAL_WORD, a.BRANCH_NM, a.TODAY_ZAN, b.IS_KAISHU, b.PROC_YM, "
    "L.IS_DSP, a.BIL_DAY1, a.SIGHT1, a.RCV_PAY_DAY1, b.TRD_GAK FROM QB_TOKUMSTR a INNER JOIN QB_TOKULINK L ON "
    "(a.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :L) LEFT OUTER JOIN QB_AGEAMNT b ON (b.IS_TOKUISAKI = 1 AND "
    "a.CSTM_CD = b.CSTM_CD) ORDER BY a.CSTM_CD, b.IS_KAISHU");

int SelectedIdx()
{
    return DM_MOSINFO->YMToProcIdx(kYm);
}

// The plain pass: every row and column of the join, each value read once.
void BM_PlainPass(benchmark::State& state)
{
    BenchPlainPass(state, kJoin, {{QStringLiteral("L"), 1}});
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

TAPKaishuRec Cond(TKaishuSortMode Sort, bool Ascend, bool Tanto)
{
    TAPKaishuRec rec;
    InitAPKaishuRec(rec);
    rec.YYYYMM = kYm;
    rec.TantoEnabled = Tanto;
    rec.SortMode = Sort;
    rec.AscendSort = Ascend;
    rec.KakekinZeroVisible = false;
    return rec;
}

// One row per customer with every bucket netted.
void BM_KaishuRows(benchmark::State& state)
{
    TDMKaishu dm;
    const TAPKaishuRec rec = Cond(kismCode, true, false);
    const int idx = SelectedIdx();
    int64_t rows = 0;
    for (auto _ : state) {
        rows = dm.LoadKaishuRows(100, rec, idx).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["partners"] = static_cast<double>(rows);
}
BENCHMARK(BM_KaishuRows)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// The inquiry: the rows, the order of the initials descending, the target
// test and the three total rows.
void BM_KaishuInquiry(benchmark::State& state)
{
    TDMKaishu dm;
    const TAPKaishuRec rec = Cond(kismInitial, false, false);
    const bool gepo = TDMKaishu::IsDspGepo(100);
    const int idx = SelectedIdx();
    for (auto _ : state) {
        QList<TKaishuRec> rows = dm.LoadKaishuRows(100, rec, idx);
        SortKaishuList(rows, rec, false);
        const TKaishuSummary s = MakeInquirySubTotal(rows, 100, rec, gepo);
        benchmark::DoNotOptimize(s.OtherCount);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_KaishuInquiry)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

// The report from the menu by staff in due-term order: staff and due-term
// subtotals, then the closing rows.
void BM_KaishuReportByStaff(benchmark::State& state)
{
    TDMKaishu dm;
    TAPKaishuRec rec = Cond(kismYakutei, true, true);
    rec.EndTantoCd = kStaff - 2;
    const bool gepo = TDMKaishu::IsDspGepo(100);
    const int idx = SelectedIdx();
    for (auto _ : state) {
        QList<TKaishuRec> rows = dm.LoadKaishuRows(100, rec, idx);
        SortKaishuList(rows, rec, true);
        const TKaishuReportInfo info = MakeReportSubTotal(rows, 100, rec, true, gepo);
        benchmark::DoNotOptimize(info.ExistTarget);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_KaishuReportByStaff)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
