// One password check against a stored hash made with the program's limits
// (Argon2id, TCICManager::PWHashOpsLimit / PWHashMemLimit): the cost every
// login pays and every guess of an attacker pays. Aim: 0.1-0.3 s here.
// For comparison, the same check against a hash of the earlier PBKDF2 form
// (100000 iterations), which is checked once more and then replaced.
#include "BenchRun.h"
#include "admin/ssCmnInternalCtrl.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_CheckArgon2idAtProgramLimits(benchmark::State& State)
{
    const QString stored = TCICManager::MakePWHash(QStringLiteral("Bench#Pass1"));
    for (auto _ : State)
        benchmark::DoNotOptimize(TCICManager::IsPWMatch(stored, QStringLiteral("Bench#Pass1")));
}
BENCHMARK(BM_CheckArgon2idAtProgramLimits)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CheckEarlierPbkdf2(benchmark::State& State)
{
    // "Pass1234", 100000 iterations.
    const QString stored = QStringLiteral("pbkdf2$100000$5f3c9a1e7b2d4c6e8a0b1c2d3e4f5061$"
                                          "eb3260effa9d6e7f10edf7259962494b75bf9a19a888dfbf4976b7009aeb95a2");
    for (auto _ : State)
        benchmark::DoNotOptimize(TCICManager::IsPWMatch(stored, QStringLiteral("Pass1234")));
}
BENCHMARK(BM_CheckEarlierPbkdf2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchRunAll(argc, argv);
    return 0;
}
