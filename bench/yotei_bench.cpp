// 10,000 customers of one access group, each with 12 due-date bucket rows
// (four before the month, eight inside it): the collection schedule's rows
// and the inquiry's and the report's compositions against one plain pass
// over the same join, rows and columns. The goal: building and composing
// at least half as fast as that pass (their time at most twice the pass's).
#include "BenchModules.h"
#include "platform/db/FDQuery.h"
#include "reports/QBDMYotei.h"

#include <benchmark/benchmark.h>

using namespace QBYotei;

namespace {

const int kCustomers = BenchSize(10000);
constexpr int kStaff = 20;
constexpr int kYm = 202404;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, 20240415, 1);
    // Customer i: every tenth hidden in the group, every 97th with no
    // balance, every third paid in advance (its overdue part folds into
    // the month's buckets). Twelve bucket rows each: scheduled on the 5th,
    // 15th and 25th of the month before and settled on its 10th; scheduled
    // on days 2, 7, 12, 17, 22 and 27 of the month and settled on the 5th
    // and the 20th.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) SELECT :I, '担当者' || :I FROM RDB$DATABASE WHERE :I <= %3; "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, TODAY_ZAN, BIL_DAY1, SIGHT1, "
        "RCV_PAY_DAY1, PHONENO, BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK) VALUES (:I, '得意先' || :I, '支店', "
        "IIF(MOD(:I, 2) = 0, 'ア', 'カ'), MOD(:I, %3) + 1, 1000 * MOD(:I, 97), MOD(:I, 28) + 1, 1, MOD(:I, 30) + 1, "
        "'03-0000-0000', 20240320, 5000); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, IIF(MOD(:I, 10) = 0, 0, 1)); "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 1, 20240310, 202403, IIF(MOD(:I, 3) = 0, 5000, 1000)); "
        "D = 5; WHILE (D <= 25) DO BEGIN "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 0, 20240300 + :D, 202403, 1000); D = D + 10; END "
        "D = 2; WHILE (D <= 27) DO BEGIN "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 0, 20240400 + :D, %2, 500 + :D); D = D + 5; END "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 1, 20240405, %2, 700); "
        "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
        "VALUES (1, :I, 1, 20240420, %2, 300); "
        "I = I + 1; END END")
                          .arg(kCustomers)
                          .arg(kYm)
                          .arg(kStaff));
}

// The join of the schedule (customers, their bucket rows up to the month's
// end and their link rows), as the plain pass reads it.
const QString kJoin = QStringLiteral(
    "SELECT b.CSTM_CD, a.IS_KAISHU, a.PROC_YMD, b.CSTM_NM, b.TANTO_CD, b.INITIAL_WORD, b.BRANCH_NM, b.TODAY_ZAN, "
    "b.PHONENO, b.BIL_LAST_PRT_YMD, b.BIL_LAST_PRT_GAK, b.BIL_DAY1, b.SIGHT1, b.RCV_PAY_DAY1, a.TRD_GAK, L.IS_DSP "
    "FROM QB_TOKUMSTR b LEFT OUTER JOIN QB_AGEAMNT a ON (a.CSTM_CD = b.CSTM_CD AND a.IS_TOKUISAKI = 1 AND "
    "a.PROC_YMD <= :E) INNER JOIN QB_TOKULINK L ON (b.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :L) "
    "ORDER BY b.CSTM_CD, a.IS_KAISHU");

// The plain pass: every row and column of the join, each value read once.
void BM_PlainPass(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(kJoin);
    int64_t rows = 0;
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("E"))->Value = kYm * 100 + 30;
        q.ParamByName(QStringLiteral("L"))->Value = 1;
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
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

TAPYoteiRec Cond(TYoteiSortMode Sort, bool Ascend, bool Tanto)
{
    TAPYoteiRec rec;
    InitAPYoteiRec(rec);
    rec.YYYYMM = kYm;
    rec.TantoEnabled = Tanto;
    rec.SortMode = Sort;
    rec.AscendSort = Ascend;
    rec.KakekinZeroVisible = false;
    return rec;
}

// One row per customer, the buckets filled and the advances folded.
void BM_YoteiRows(benchmark::State& state)
{
    TDMYotei dm;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.LoadYoteiRows(100, kYm, false).size());
}
BENCHMARK(BM_YoteiRows)->Unit(benchmark::kMillisecond);

// The inquiry: the rows, the others and summary rows apart, then the
// order of the initials, descending.
void BM_YoteiInquiry(benchmark::State& state)
{
    TDMYotei dm;
    const TAPYoteiRec rec = Cond(ysmInitial, false, false);
    const bool gepo = TDMYotei::IsDspGepo(100);
    for (auto _ : state) {
        QList<TCFYoteiRec> rows = dm.LoadYoteiRows(100, kYm, false);
        const TYoteiSummary s = ComposeYoteiInquiry(rows, 100, rec, gepo);
        SortYoteiRows(rows, rec, false);
        benchmark::DoNotOptimize(s.OtherCount);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_YoteiInquiry)->Unit(benchmark::kMillisecond);

// The report from the inquiry: the rows in the order of the terms, then
// subtotal, others and total.
void BM_YoteiReport(benchmark::State& state)
{
    TDMYotei dm;
    const TAPYoteiRec rec = Cond(ysmYakutei, true, false);
    const bool gepo = TDMYotei::IsDspGepo(100);
    for (auto _ : state) {
        QList<TCFYoteiRec> rows = dm.LoadYoteiRows(100, kYm, false);
        SortYoteiRows(rows, rec, false);
        ComposeYoteiReport(rows, 100, rec, false, gepo);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_YoteiReport)->Unit(benchmark::kMillisecond);

// The report from the menu by staff: staff names read with the rows, staff
// first in the order, a subtotal per staff member.
void BM_YoteiReportByStaff(benchmark::State& state)
{
    TDMYotei dm;
    const TAPYoteiRec rec = Cond(ysmCode, true, true);
    const bool gepo = TDMYotei::IsDspGepo(100);
    for (auto _ : state) {
        QList<TCFYoteiRec> rows = dm.LoadYoteiRows(100, kYm, true);
        SortYoteiRows(rows, rec, true);
        ComposeYoteiReport(rows, 100, rec, true, gepo);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_YoteiReportByStaff)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
