// Costs of the company's rounding (TDMQB_MASTER::HasuSyori, called for every
// amount, tax and gross profit of every slip line) over the rounding kinds,
// and of building the tax choices of the slip screens (SortZeiList) from the
// control row cache.
#include "BenchCompany.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

TDMQB_MASTER* hasuBenchMaster = nullptr;

// Amounts as slip lines produce them: quantities times unit prices and
// taxes of them, with fractions below the yen and of both signs.
const double hasuBenchValues[] = {12.34, 12.5, -12.5, 12.05, 19.99, 0.0, 1234567.891, -98765.4321, 100.05, 80.08};

void BM_HasuSyori(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const bool ex = state.range(1) != 0;
    for (auto _ : state) {
        for (double v : hasuBenchValues)
            benchmark::DoNotOptimize(hasuBenchMaster->HasuSyori(kind, 0, ex, v));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(hasuBenchValues)));
}
BENCHMARK(BM_HasuSyori)->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}});

void BM_KeisanHasuSyori(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hasuBenchMaster->KeisanHasuSyori(2, 0, false, 1234.5678, 0.1));
}
BENCHMARK(BM_KeisanHasuSyori);

void BM_SortZeiList(benchmark::State& state)
{
    TStringList list;
    QList<Currency> zei(13);
    int syoki = 0;
    for (auto _ : state) {
        hasuBenchMaster->SortZeiList(20240415, &list, zei, syoki, true);
        benchmark::DoNotOptimize(syoki);
    }
}
BENCHMARK(BM_SortZeiList);

void BM_SyousuDisp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hasuBenchMaster->SyousuDisp(2, 1234567.891));
}
BENCHMARK(BM_SyousuDisp);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        // Both tables in use: 8 % and 5 % until 2019-09-30, 10 % and 8 % since.
        c.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, "
                                 "OLD_CMTX_RIT2 = 500, NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                 "NEW_CMTX_RIT2 = 800 WHERE REC_NO = 1"));
        DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
        DM_CTRLINFO->Refresh();
    });
    if (!ok)
        return 1;
    TDMQB_MASTER master(nullptr);
    hasuBenchMaster = &master;
    BenchRunAll(argc, argv);
    delete DM_CTRLINFO;
    DM_CTRLINFO = nullptr;
    return 0;
}
