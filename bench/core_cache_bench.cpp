// Costs of the two caches every screen reads: loading the control row
// (TDM_CTRLINFO::Refresh, some 240 columns) and the 84 month rows
// (TDM_MOSINFO::Refresh), and the look-ups on them, on a company database
// made in a temporary folder.
#include "BenchCompany.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void BM_CtrlInfoRefresh(benchmark::State& state)
{
    for (auto _ : state)
        DM_CTRLINFO->Refresh();
}
BENCHMARK(BM_CtrlInfoRefresh)->Unit(benchmark::kMicrosecond);

void BM_CtrlInfoAsInteger(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DM_CTRLINFO->AsInteger(QStringLiteral("KND_HASU")));
}
BENCHMARK(BM_CtrlInfoAsInteger);

void BM_MosInfoRefresh(benchmark::State& state)
{
    for (auto _ : state)
        DM_MOSINFO->Refresh();
}
BENCHMARK(BM_MosInfoRefresh)->Unit(benchmark::kMicrosecond);

// A date inside the stored months and one years after them.
void BM_MosInfoDateToProcIdx(benchmark::State& state)
{
    const int ymd = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DM_MOSINFO->DateToProcIdx(ymd));
}
BENCHMARK(BM_MosInfoDateToProcIdx)->Arg(20240515)->Arg(20300515);

void BM_MosInfoAsInteger(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")));
}
BENCHMARK(BM_MosInfoAsInteger);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // the month module's error box needs widgets
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 20, 202404);
        DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
        DM_CTRLINFO->Refresh();
        DM_MOSINFO = new TDM_MOSINFO(nullptr);
        DM_MOSINFO->Refresh();
    });
    if (!ok)
        return 1;
    BenchRunAll(argc, argv);
    delete DM_MOSINFO;
    DM_MOSINFO = nullptr;
    delete DM_CTRLINFO;
    DM_CTRLINFO = nullptr;
    return 0;
}
