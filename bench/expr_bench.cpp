// Preparing and evaluating report expressions from layout files: the time
// must grow in proportion to the text (Complexity oN), for long flat texts
// and for texts that nest too deep and are refused.
#include "BenchRun.h"
#include "report/ssqrexpr.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// COPY('x', (1 + 2) * 3, ...): one level of Count arguments.
QString exprBenchFlat(int Count)
{
    QString s = QStringLiteral("COPY('x'");
    for (int i = 0; i < Count; ++i)
        s += QStringLiteral(", (1 + 2) * 3");
    return s + QLatin1Char(')');
}

void BM_PrepareFlatArguments(benchmark::State& State)
{
    const QString text = exprBenchFlat(int(State.range(0)));
    for (auto _ : State) {
        TssQREvaluator ev;
        benchmark::DoNotOptimize(ev.Calculate(text));
    }
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PrepareFlatArguments)->RangeMultiplier(4)->Range(BenchSize(256), BenchSize(65536))->Complexity(benchmark::oN);

void BM_RefuseNestedBrackets(benchmark::State& State)
{
    const int n = int(State.range(0));
    const QString text = QString(n, QLatin1Char('(')) + QLatin1Char('1') + QString(n, QLatin1Char(')'));
    for (auto _ : State) {
        TssQREvaluator ev;
        benchmark::DoNotOptimize(ev.Calculate(text));
    }
    State.SetComplexityN(n);
}
BENCHMARK(BM_RefuseNestedBrackets)->RangeMultiplier(4)->Range(BenchSize(256), BenchSize(65536))->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchRunAll(argc, argv);
    return 0;
}
