// Scrolling a string grid of 10,000 slip lines: rows painted per second
// while the view moves down one row at a time, the way the wheel scrolls.
#include "BenchRun.h"
#include "controls/ssStringGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>

static void BM_GridScrollPaint(benchmark::State& state)
{
    const int lines = BenchSize(10000);
    TssStringGrid grid;
    grid.resize(800, 600);
    grid.SetColCount(10);
    grid.SetRowCount(lines + 1);
    for (int r = 1; r <= lines; ++r)
        for (int c = 1; c < 10; ++c)
            grid.SetCells(c, r, QStringLiteral("商品%1-%2").arg(r).arg(c));
    QImage image(grid.size(), QImage::Format_RGB32);
    int top = 1;
    std::int64_t rows = 0;
    for (auto _ : state) {
        grid.SetTopRow(top);
        top = top >= std::max(1, lines - 100) ? 1 : top + 1;
        grid.render(&image);
        rows += grid.VisibleRowCount() + grid.FixedRows();
    }
    state.counters["rows_painted_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GridScrollPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchRunAll(argc, argv);
    return 0;
}
