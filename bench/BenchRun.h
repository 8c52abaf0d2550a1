#pragma once
// The process's CPU time and the warmed run of one measured operation,
// shared by the benches that time whole operations against plain SQL.
#include <benchmark/benchmark.h>
#include <ctime>
#include <exception>
#include <functional>

// CPU time of the whole process (the embedded engine's threads included).
inline double BenchProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Runs Prepare and Work once unmeasured (warmed), then for each iteration
// Prepare outside the timing and Work timed, with its CPU time in the
// counter "cpu_ms"; an exception ends the benchmark with its text. Prepare
// may be empty.
inline void BenchRunWarmed(benchmark::State& state, const std::function<void()>& Prepare, const std::function<void()>& Work)
{
    if (Prepare)
        Prepare();
    Work();
    for (auto _ : state) {
        if (Prepare) {
            state.PauseTiming();
            Prepare();
            state.ResumeTiming();
        }
        const double cpu0 = BenchProcessCpuMs();
        try {
            Work();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.counters["cpu_ms"] = BenchProcessCpuMs() - cpu0;
    }
}
