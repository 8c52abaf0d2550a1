// The stock list on 10,000 goods items in 5 own warehouses with four
// processing months of stock rows: the data module's list of the last month
// company-wide (the warehouses summed), for one warehouse (what the inquiry
// shows) and for all five (what the print runs through), every cell's
// display text read, each against one plain SQL pass over the same rows and
// columns in the same run. The goal: the list at least half as fast as its
// plain pass (its time at most twice the pass's).
#include "BenchPlainSelect.h"
#include "StockBench.h"

#include "inventory/QBDMSTOCK.h"
#include "platform/db/DataSource.h"
#include "shell/QBMessage.h"

#include <benchmark/benchmark.h>

namespace {

const TStockBenchCompany kCompany;
constexpr int kYm = TStockBenchCompany::kMonths[3];

// Warehouse range of a case: -1 company-wide, 0 all warehouses, else one.
struct TStockCase {
    int Soko;
};

TFDQuery* RunList(TDMQBDMSTOCK& Dm, const TStockCase& Case)
{
    TFDQuery* q = nullptr;
    if (Case.Soko < 0)
        Dm.Execute(QStringLiteral("GOODS_CD"), QString(), QString(), -1, -1, 1, QString(), kYm, 0, 0, -1, -1, false, q);
    else if (Case.Soko == 0)
        Dm.Execute(QStringLiteral("GOODS_CD"), QString(), QString(), -1, -1, 1, QString(), kYm, 0, 2, 1,
                   kCompany.Warehouses, true, q);
    else
        Dm.Execute(QStringLiteral("GOODS_CD"), QString(), QString(), -1, -1, 1, QString(), kYm, 0, 2, Case.Soko, -2,
                   false, q);
    return q;
}

void BM_StockList(benchmark::State& state, TStockCase Case)
{
    TDMQBDMSTOCK dm;
    std::size_t rows = 0;
    for (auto _ : state) {
        TFDQuery* q = RunList(dm, Case);
        rows = static_cast<std::size_t>(q->RecordCount());
        benchmark::DoNotOptimize(BenchReadAll(q, true));
    }
    state.counters["rows"] = double(rows);
}

// The list's own columns (its select list, taken from the statement it
// ran) over a plain join of the same rows: no access group, kana, proper
// stock or warehouse-kind conditions, values read as they come.
QString PlainSql(const TStockCase& Case)
{
    TDMQBDMSTOCK dm;
    const QString sql = RunList(dm, Case)->SQL->Text;
    const int from = sql.indexOf(QStringLiteral(" FROM "));
    // One warehouse's list names its code as its bound value; the plain
    // join reads it from the warehouse row.
    const QString select = sql.left(from).replace(QStringLiteral("CAST(:ST_SK_COL AS INTEGER) AS SOKO_CD"),
                                                  QStringLiteral("K.SOKO_CD"));
    const QString join = QStringLiteral(" FROM QB_GODSMSTR G INNER JOIN QB_GODSAMNT A ON (A.GOODS_SEQ = G.GOODS_SEQ AND"
                                        " A.PROC_YM = %1) INNER JOIN QB_SOKOAMNT S ON (S.GOODS_SEQ = G.GOODS_SEQ AND"
                                        " S.PROC_YM = A.PROC_YM)")
                             .arg(kYm);
    if (Case.Soko < 0) {
        const int group = sql.indexOf(QStringLiteral(" GROUP BY "));
        const int order = sql.indexOf(QStringLiteral(" ORDER BY "));
        return select + join + sql.mid(group, order - group) + QStringLiteral(" ORDER BY G.GOODS_CD, G.GOODS_SEQ");
    }
    const QString soko = Case.Soko == 0 ? QStringLiteral("S.SOKO_CD BETWEEN 1 AND %1").arg(kCompany.Warehouses)
                                        : QStringLiteral("S.SOKO_CD = %1").arg(Case.Soko);
    return select + join + QStringLiteral(" INNER JOIN QB_SOKOMSTR K ON (K.SOKO_CD = S.SOKO_CD) WHERE ") + soko
        + QStringLiteral(" ORDER BY K.SOKO_CD, G.GOODS_CD");
}

void BM_Plain(benchmark::State& state, TStockCase Case)
{
    BenchPlainPass(state, PlainSql(Case));
}

// One untimed run of every case, so that the first timed pass does not pay
// for reading the pages from disk.
void FillAndWarm(TFDConnection& C)
{
    FillStockBenchCompany(C, kCompany);
    TDMQBDMSTOCK dm;
    for (const TStockCase c : {TStockCase{-1}, TStockCase{3}, TStockCase{0}})
        benchmark::DoNotOptimize(BenchReadAll(RunList(dm, c), false));
}

} // namespace

BENCHMARK_CAPTURE(BM_Plain, Company, TStockCase{-1})->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_StockList, Company, TStockCase{-1})->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_Plain, OneWarehouse, TStockCase{3})->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_StockList, OneWarehouse, TStockCase{3})->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_Plain, AllWarehouses, TStockCase{0})->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_StockList, AllWarehouses, TStockCase{0})->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    return BenchMainWithModules(argc, argv, FillAndWarm);
}
