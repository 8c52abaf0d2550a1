// Scrolling the smooth data grid through 10,000 records: one line per step
// with a paint of the window after each. Reports rows painted per second.
#include "BenchCompany.h"
#include "controls/ssDBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
TFDConnection* dbgridBenchConn = nullptr;
const int dbgridBenchRows = BenchSize(10000);

void BM_SmoothGridScroll(benchmark::State& state)
{
    TFDQuery q;
    q.Connection = dbgridBenchConn;
    q.SQL->SetText(QStringLiteral("SELECT SLIPNO, NAME FROM T_SLIP ORDER BY SLIPNO"));
    TDataSource ds;
    // The grid is wired to the query through the data source before the query is opened. The
    // locals are destroyed in reverse order, so the grid goes before the source and the query it
    // uses.
    ds.SetDataSet(&q);
    TssDBGrid grid;
    grid.resize(500, 400);
    grid.SetDataSource(&ds);
    grid.SetScrollAllRow(true);
    q.Open();
    QPixmap target(grid.size());
    long long rows = 0;
    for (auto _ : state) {
        // At the last record the grid jumps back to the top, so the following step down has a line
        // to move to however many iterations run.
        if (q.RecNo() >= dbgridBenchRows)
            grid.VScroll(TssVScrollCode::Top);
        grid.VScroll(TssVScrollCode::LineDown);
        // Paints straight into the pixmap within the call; the grid need not be shown and no event
        // loop is needed.
        grid.render(&target);
        // Adds the records held by the grid's data link at each paint; the rate counter below
        // divides the sum by the elapsed time.
        rows += grid.DataLink()->RecordCount();
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SmoothGridScroll);
} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which reads it when choosing the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, false, [](TFDConnection& c) {
        c.ExecSQL(QStringLiteral("CREATE TABLE T_SLIP (SLIPNO INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"));
        c.StartTransaction();
        for (int i = 1; i <= dbgridBenchRows; ++i)
            c.ExecSQL(QStringLiteral("INSERT INTO T_SLIP (SLIPNO, NAME) VALUES (:N, :S)"), {i, QStringLiteral("伝票%1").arg(i)});
        c.Commit();
    });
    if (!ok)
        return 1;
    dbgridBenchConn = &conn;
    BenchRunAll(argc, argv);
    return 0;
}
