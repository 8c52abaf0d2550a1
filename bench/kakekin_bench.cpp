// 10,000 customers of one access group with a month of totals each: the
// balance list's rows, others row and composition (zero filter, ranking,
// closing rows) against one plain pass over the same join. The goal: the
// list at least half as fast as that pass (its time at most twice the
// pass's).
#include "BenchModules.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "reports/QBDMKakekin.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kCustomers = BenchSize(10000);
constexpr int kYm = 202404;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, 20240415, 1);
    // Customer i: every tenth hidden in the group, every seventh without
    // figures, the rest with balances that repeat (ties for the ranking).
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD) VALUES "
        "(:I, '得意先' || :I, '支店', 'ア', MOD(:I, 20)); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, IIF(MOD(:I, 10) = 0, 0, 1)); "
        "IF (MOD(I, 7) <> 0) THEN "
        "INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN, UR_URK_SOU_GAK, URNM_URK_GAK, UR_URK_SOU_SOTO_GAK, "
        "UR_URK_SOU_UTI_GAK, RCV_CAS_GAK, RCV_YOKIN_GAK) VALUES (:I, %2, 1000 * MOD(:I, 97), 5000, 100, 400, 50, "
        "1000, 2000); "
        "I = I + 1; END END")
                       .arg(kCustomers)
                       .arg(kYm));
}

// The plain pass: every row of the join, its amounts read once.
void BM_PlainJoin(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral(
        "SELECT B.CSTM_CD, B.CSTM_NM, A.URK_TOU_ZAN, A.UR_URK_SOU_GAK, A.RCV_CAS_GAK FROM QB_TOKUMSTR B "
        "INNER JOIN QB_TOKULINK L ON (L.CSTM_CD = B.CSTM_CD AND L.LINK_CD = :L) LEFT OUTER JOIN QB_TOKUAMNT A ON "
        "(A.CSTM_CD = B.CSTM_CD AND A.PROC_YM = :YM) ORDER BY B.CSTM_CD"));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("L"))->Value = 1;
        q.ParamByName(QStringLiteral("YM"))->Value = kYm;
        q.Open();
        double sum = 0;
        for (; !q.Eof(); q.Next())
            sum += q.FieldByName(QStringLiteral("URK_TOU_ZAN"))->GetAsFloat();
        q.Close();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainJoin)->Unit(benchmark::kMillisecond);

// The same pass reading every column the list needs (names and the whole
// totals row), each value once.
void BM_PlainJoinAllColumns(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral(
        "SELECT B.CSTM_CD, B.CSTM_NM, B.BRANCH_NM, B.INITIAL_WORD, A.* FROM QB_TOKUMSTR B "
        "INNER JOIN QB_TOKULINK L ON (L.CSTM_CD = B.CSTM_CD AND L.LINK_CD = :L) LEFT OUTER JOIN QB_TOKUAMNT A ON "
        "(A.CSTM_CD = B.CSTM_CD AND A.PROC_YM = :YM) ORDER BY B.CSTM_CD"));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("L"))->Value = 1;
        q.ParamByName(QStringLiteral("YM"))->Value = kYm;
        q.Open();
        const int n = q.FieldCount();
        double sum = 0;
        for (; !q.Eof(); q.Next())
            for (int i = 0; i < n; ++i)
                sum += q.Fields(i)->GetValue().isNull() ? 0 : 1;
        q.Close();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainJoinAllColumns)->Unit(benchmark::kMillisecond);

void RunList(benchmark::State& state, TKakekinSortMode Sort, TKakekinVariant Variant, bool Batch)
{
    TDMKakekin dm;
    TAPKakekinRec rec;
    InitAPKakekinRec(rec);
    rec.YYYYMM = kYm;
    rec.TantoEnabled = Batch;
    rec.SortMode = Sort;
    rec.AscendSort = false;
    rec.RankingStart = Sort == ksmRanking ? 3 : 0;
    rec.RankingEnd = Sort == ksmRanking ? 5000 : 0;
    rec.KakekinZeroVisible = false;
    for (auto _ : state) {
        const TKakekinList l = dm.BuildKakekinList(100, rec, kYm, Variant, Batch);
        benchmark::DoNotOptimize(l.Rows.size());
    }
}

void BM_KakekinByCode(benchmark::State& state)
{
    RunList(state, ksmCode, TKakekinVariant::Inquiry, false);
}
BENCHMARK(BM_KakekinByCode)->Unit(benchmark::kMillisecond);

void BM_KakekinRanking(benchmark::State& state)
{
    RunList(state, ksmRanking, TKakekinVariant::Inquiry, false);
}
BENCHMARK(BM_KakekinRanking)->Unit(benchmark::kMillisecond);

void BM_KakekinReportByStaff(benchmark::State& state)
{
    RunList(state, ksmCode, TKakekinVariant::Report, true);
}
BENCHMARK(BM_KakekinReportByStaff)->Unit(benchmark::kMillisecond);

// The two queries alone, to see where the time of a list goes.
void BM_KakekinRowsQuery(benchmark::State& state)
{
    TDMKakekin dm;
    TAPKakekinRec rec;
    InitAPKakekinRec(rec);
    rec.TantoEnabled = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.LoadKakekinRows(100, rec, kYm, TKakekinVariant::Inquiry).size());
}
BENCHMARK(BM_KakekinRowsQuery)->Unit(benchmark::kMillisecond);

void BM_KakekinOthersQuery(benchmark::State& state)
{
    TDMKakekin dm;
    TAPKakekinRec rec;
    InitAPKakekinRec(rec);
    rec.TantoEnabled = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.LoadKakekinOthers(100, rec, kYm, TKakekinVariant::Inquiry).ProcYm);
}
BENCHMARK(BM_KakekinOthersQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
