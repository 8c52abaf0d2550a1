// The monthly reports over a month of 10,000 slips of 10 lines, posted as
// 100,000 monthly total rows over 2,000 customers and 2,000 goods (with a
// month of the year before): the lists of the reports by customer (101),
// by goods (104), by customer and goods (105, every customer a group) and
// by goods group (134, page breaks) against one plain aggregate pass over
// the same totals rows read whole (BenchReadAll). The goal: each list at
// least half as fast as that pass (its time at most twice the pass's).
// The report by customer is timed beside them run into the page store and
// printed into a PDF file, the print with what its time goes to.
#include "BenchMemory.h"
#include "BenchModules.h"
#include "BenchPlainFb.h"
#include "LedgerBenchCase.h"
#include "platform/db/FDRowReader.h"

#include "reports/QBPRGeppo.h"
#include "reports/QBPRGeppo1.h"
#include "reports/QBPRGeppo2.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The totals rows take distinct pairs of partners (customers and goods
// alike), at most the partners squared: the smoke run's hundredth of the
// rows has a tenth of the partners.
const int kPartners = BenchSmoke() ? 200 : 2000;
const int kRows = BenchSize(100000);
constexpr int kYm = 202405;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240515, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD) VALUES "
        "(:I, '得意先' || :I, '支店', 'ア', MOD(:I, 20)); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR) VALUES "
        "(:I, 'G' || LPAD(:I, 6, '0'), '商品' || :I, MOD(:I, 30)); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); "
        "I = I + 1; END "
        "I = 0; WHILE (I < 30) DO BEGIN "
        "INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:I, '組' || :I); "
        "INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (1, :I); "
        "I = I + 1; END "
        "I = 0; WHILE (I < %2) DO BEGIN "
        "INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM, "
        "JUN_SU, JUN_GAK, NM_GAK, NE_GAK, ARARI_GAK) VALUES (1, MOD(:I, %3) + 1, 999999, 999, 999, "
        "MOD(:I / %3 + :I, %3) + 1, MOD(MOD(:I / %3 + :I, %3) + 1, 30), IIF(MOD(:I, 5) = 0, %4, %5), "
        "10000 * MOD(:I, 9), 100 * MOD(:I, 97), 10, 0, 30 * MOD(:I, 13)); "
        "I = I + 1; END END")
                          .arg(kPartners)
                          .arg(kRows)
                          .arg(kPartners)
                          .arg(kYm - 100)
                          .arg(kYm));
}

TAPGeppoRec Cond(int Mode)
{
    TAPGeppoRec r{};
    InitAPGeppoRecSort(r, Mode);
    r.LK_YYYYMM = kYm;
    r.LK_SortMode = gsmTogetuJunGaku;
    r.LK_AscendSort = false;
    return r;
}

// A plain pass over the totals rows of the term and the year before,
// summed per the key columns Keys, every column of every row read.
void RunPlainPass(benchmark::State& state, const QString& Keys)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral(
        "SELECT %1, a.PROC_YM, SUM(a.JUN_SU), SUM(a.JUN_GAK), SUM(a.NM_GAK), SUM(a.ARARI_GAK), "
        "SUM(a.JUN_GAK + a.NM_GAK), SUM(a.NE_GAK) FROM QB_MOTHAMNT a WHERE a.IS_TOKUISAKI = 1 AND "
        "a.PROC_YM BETWEEN :F AND :T GROUP BY %1, a.PROC_YM ORDER BY %1").arg(Keys));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("F"))->Value = 202304;
        q.ParamByName(QStringLiteral("T"))->Value = kYm;
        q.Open();
        benchmark::DoNotOptimize(BenchReadAll(&q, false));
        q.Close();
    }
}

// The plain pass: the totals summed per customer and month.
void BM_PlainAggregate(benchmark::State& state)
{
    RunPlainPass(state, QStringLiteral("a.CSTM_CD"));
}
BENCHMARK(BM_PlainAggregate)->Unit(benchmark::kMillisecond);

// The plain pass of BM_PlainAggregate straight through the client on an
// attachment of its own (the ratios' base by the rules of the benchmarks).
const char* const kPlainAggregateSql =
    "SELECT a.CSTM_CD, a.PROC_YM, SUM(a.JUN_SU), SUM(a.JUN_GAK), SUM(a.NM_GAK), SUM(a.ARARI_GAK), "
    "SUM(a.JUN_GAK + a.NM_GAK), SUM(a.NE_GAK) FROM QB_MOTHAMNT a WHERE a.IS_TOKUISAKI = 1 AND "
    "a.PROC_YM BETWEEN 202304 AND 202405 GROUP BY a.CSTM_CD, a.PROC_YM ORDER BY a.CSTM_CD";
// The totals rows as the list by goods within customers (105) reads them:
// about 100,000 rows of eight numbers.
const char* const kRows105Sql =
    "SELECT a.GOODS_SEQ AS KEY_CODE, a.CSTM_CD AS SUB_KEY, a.PROC_YM, a.JUN_SU, a.JUN_GAK, a.NM_GAK, a.ARARI_GAK, "
    "a.NE_GAK FROM QB_MOTHAMNT a WHERE a.IS_TOKUISAKI = 1 AND ((a.PROC_YM BETWEEN 202404 AND 202405) OR "
    "(a.PROC_YM BETWEEN 202304 AND 202305)) AND a.CSTM_CD <> 999999";

void RunPlainClient(benchmark::State& state, const char* Sql)
{
    TBenchPlainFb plain(FDManager()->FindConnection(QStringLiteral("DB_QB2"))->Params->Database(), Sql);
    int64_t sum = 0;
    plain.Pass(sum); // warmed
    int64_t rows = 0;
    for (auto _ : state) {
        rows = plain.Pass(sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PlainClientAggregate(benchmark::State& state)
{
    RunPlainClient(state, kPlainAggregateSql);
}
BENCHMARK(BM_PlainClientAggregate)->Unit(benchmark::kMillisecond);

// The rows of 105 fetched straight through the client, and through the
// data layer with every value read as the data module reads it.
void BM_PlainClientRows105(benchmark::State& state)
{
    RunPlainClient(state, kRows105Sql);
}
BENCHMARK(BM_PlainClientRows105)->Unit(benchmark::kMillisecond);

void BM_FetchRows105(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QString::fromLatin1(kRows105Sql));
    int rows = 0;
    for (auto _ : state) {
        q.Open();
        int64_t sum = 0;
        const int cols = q.FieldCount();
        for (; !q.Eof(); q.Next()) {
            sum += q.Fields(0)->GetAsInteger() + q.Fields(1)->GetAsInteger() + q.Fields(2)->GetAsInteger();
            for (int c = 3; c < cols; ++c)
                sum += q.Fields(c)->GetAsCurrency().Raw();
        }
        benchmark::DoNotOptimize(sum);
        rows = q.RecordCount();
        q.Close();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FetchRows105)->Unit(benchmark::kMillisecond);

// The same rows handed to a row reader as the list reads them (no row
// store, no fields).
void BM_ReaderRows105(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QString::fromLatin1(kRows105Sql));
    int rows = 0;
    for (auto _ : state) {
        int64_t sum = 0;
        rows = 0;
        q.ForEachRow([&](const TFDFetchedRow& R) {
            ++rows;
            sum += FDRowInteger(R, 0) + FDRowInteger(R, 1) + FDRowInteger(R, 2);
            for (int c = 3; c < 8; ++c)
                sum += FDRowCurrency(R, c).Raw();
        });
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReaderRows105)->Unit(benchmark::kMillisecond);

// The same pass grouped as finely as the list by goods within customers
// (105) reads them: one row per customer, goods and month, about as many
// rows as totals rows. Beside BM_List105 it shows what the finer grouping
// and the longer result cost the engine alone.
void BM_PlainAggregateByPair(benchmark::State& state)
{
    RunPlainPass(state, QStringLiteral("a.CSTM_CD, a.GOODS_SEQ"));
}
BENCHMARK(BM_PlainAggregateByPair)->Unit(benchmark::kMillisecond);

// The data module's lines of 105 alone (no list building), read by span
// as the print reads them.
void BM_Data105(benchmark::State& state)
{
    for (auto _ : state) {
        TDMGepo d;
        d.GepoMode = 105;
        d.FIsTokuisaki = 1;
        d.TokKisyu = 202404;
        d.TokKimatu = kYm;
        d.ZnkKisyu = 202304;
        d.ZnkKimatu = kYm - 100;
        d.FromPrtMenu = true;
        d.FGepoFindRec = Cond(105);
        d.MergeSpans = {kYm, kYm - 100, 202404, kYm, 202304, kYm - 100};
        benchmark::DoNotOptimize(d.MakeGepoList());
        state.counters["groups"] = d.FListCnt;
    }
}
BENCHMARK(BM_Data105)->Unit(benchmark::kMillisecond);

template <class TReport>
void RunList(benchmark::State& state, int Mode, TCallingReport Kind)
{
    for (auto _ : state) {
        std::unique_ptr<TReport> r(TFMQBPR_001::Create<TReport>(nullptr));
        benchmark::DoNotOptimize(r->BuildReport(Kind, Mode, Cond(Mode)));
        state.counters["rows"] = r->FRecCnt;
    }
}

void BM_List101(benchmark::State& state)
{
    RunList<TFMQBPRGeppo>(state, 101, crMenu);
}
BENCHMARK(BM_List101)->Unit(benchmark::kMillisecond);

void BM_List104(benchmark::State& state)
{
    RunList<TFMQBPRGeppo>(state, 104, crMenu);
}
BENCHMARK(BM_List104)->Unit(benchmark::kMillisecond);

void BM_List105(benchmark::State& state)
{
    RunList<TFMQBPRGeppo2>(state, 105, crMenu);
}
BENCHMARK(BM_List105)->Unit(benchmark::kMillisecond);

void BM_List134(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<TFMQBPRGeppo1> r(TFMQBPR_001::Create<TFMQBPRGeppo1>(nullptr));
        benchmark::DoNotOptimize(r->BuildReport(134, Cond(134)));
        state.counters["rows"] = r->FRecCnt;
    }
}
BENCHMARK(BM_List134)->Unit(benchmark::kMillisecond);

// The report by customer built and run into the page store. Pages per
// second of wall time (the time waited for them); beside them per second of
// the process's CPU.
void BM_Pages101(benchmark::State& state)
{
    std::int64_t pages = 0;
    int last = 0;
    ResetPeakRss();
    TBenchSide run;
    for (auto _ : state) {
        std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
        bool built = false;
        run.Turn([&] {
            built = r->BuildReport(crMenu, 101, Cond(101));
            if (built)
                r->qrpBase->Prepare();
        });
        if (!built)
            break;
        last = r->qrpBase->PageNumber();
        pages += last;
    }
    state.counters["pages"] = last;
    if (run.WallMs > 0 && run.CpuMs > 0) {
        state.counters["pages_per_s"] = double(pages) * 1000.0 / run.WallMs;
        state.counters["pages_per_cpu_s"] = double(pages) * 1000.0 / run.CpuMs;
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_Pages101)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();

// The same report printed into a PDF file: pages per second of the whole
// print (its data pass included) by wall time and by the process's CPU,
// and what its time goes to, each part in wall and CPU milliseconds: the
// data pass (data_ms: the totals read and the list made), the pages
// printed (print_ms), and of those the pages built (build_ms: the same
// report run into the page store in a turn of its own) and the rest, the
// pages drawn into the PDF file and written (pdf_ms = print_ms - build_ms).
void BM_Pdf101(benchmark::State& state)
{
    static QTemporaryDir dir;
    // Each print writes a file of its own: the file of the one before would
    // stop the output at the question whether to overwrite it.
    static int repetition = 0;
    ResetPeakRss();
    TBenchSide data, print, build;
    QString pdf;
    std::int64_t pages = 0;
    int last = 0;
    for (auto _ : state) {
        pdf = dir.filePath(QStringLiteral("geppo-%1.pdf").arg(++repetition));
        BenchUseOfficePrinter(pdf);
        {
            std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
            BeginPdfOutputState(pdf);
            bool built = false;
            data.Turn([&] { built = r->BuildReport(crMenu, 101, Cond(101)); });
            if (built)
                print.Turn([&] { r->PrintReport(); });
            EndPdfOutputState();
            if (!built) {
                state.SkipWithError("the report found no rows");
                return;
            }
        }
        last = BenchPdfPages(pdf);
        pages += last;
        // Not in the benchmark's time: the pages built alone.
        state.PauseTiming();
        {
            std::unique_ptr<TFMQBPRGeppo> r(TFMQBPR_001::Create<TFMQBPRGeppo>(nullptr));
            if (r->BuildReport(crMenu, 101, Cond(101)))
                build.Turn([&] { r->qrpBase->Prepare(); });
        }
        state.ResumeTiming();
    }
    state.counters["pdf_pages"] = last;
    const double n = double(std::max<std::int64_t>(1, state.iterations()));
    const double wall = data.WallMs + print.WallMs, cpu = data.CpuMs + print.CpuMs;
    if (wall > 0 && cpu > 0) {
        state.counters["pages_per_s"] = double(pages) * 1000.0 / wall;
        state.counters["pages_per_cpu_s"] = double(pages) * 1000.0 / cpu;
    }
    state.counters["data_ms"] = data.WallMs / n;
    state.counters["data_cpu_ms"] = data.CpuMs / n;
    state.counters["print_ms"] = print.WallMs / n;
    state.counters["print_cpu_ms"] = print.CpuMs / n;
    if (build.Turns > 0) {
        state.counters["build_ms"] = build.WallMs / double(build.Turns);
        state.counters["build_cpu_ms"] = build.CpuMs / double(build.Turns);
        state.counters["pdf_ms"] = print.WallMs / n - build.WallMs / double(build.Turns);
        state.counters["pdf_cpu_ms"] = print.CpuMs / n - build.CpuMs / double(build.Turns);
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_Pdf101)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return BenchMainWithModules(argc, argv, FillMonth);
}
