#pragma once
// What every benchmark shares: the run of the registered benchmarks, the
// smoke run of the test suite, the process's CPU time and the warmed run of
// one measured operation (the benches that time whole operations against
// plain SQL).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <string>
#include <vector>
#include <sys/resource.h>

// The smoke run (QB_BENCH_SMOKE=1, set by the test suite's BenchSmoke
// tests): each benchmark shows that it sets up, runs and reports, over a
// hundredth of its data and as few iterations as it allows; its figures
// measure nothing.
inline bool BenchSmoke()
{
    static const bool on = [] {
        const char* v = std::getenv("QB_BENCH_SMOKE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

// A size of a benchmark's data or work (rows, slips, bytes): Full, or in
// the smoke run a hundredth of it (at least 1). Every size a benchmark
// fills or registers goes through here, so that the smoke run stays short.
inline int BenchSize(int Full)
{
    return BenchSmoke() ? std::max(1, Full / 100) : Full;
}

// Runs the registered benchmarks with the command line's options; the
// smoke run measures each benchmark's first iteration only (the command
// line may still ask for more).
inline void BenchRunAll(int& argc, char** argv)
{
    static char smokeMinTime[] = "--benchmark_min_time=0.000001";
    std::vector<char*> args(argv, argv + argc);
    if (BenchSmoke() && argc > 0)
        args.insert(args.begin() + 1, smokeMinTime);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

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

// The peak resident memory of the process so far (getrusage), in
// megabytes.
inline double BenchPeakRssMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}
