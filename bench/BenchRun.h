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

// One side of a comparison whose two sides take turns within one run
// (so that a change of the machine's load falls on both alike): the wall
// and process CPU time of its turns, summed.
struct TBenchSide {
    double WallMs = 0, CpuMs = 0;
    long long Turns = 0;
    template <class TWork>
    void Turn(TWork&& Work)
    {
        const double cpu0 = BenchProcessCpuMs();
        timespec w0{};
        clock_gettime(CLOCK_MONOTONIC, &w0);
        Work();
        timespec w1{};
        clock_gettime(CLOCK_MONOTONIC, &w1);
        CpuMs += BenchProcessCpuMs() - cpu0;
        WallMs += double(w1.tv_sec - w0.tv_sec) * 1e3 + double(w1.tv_nsec - w0.tv_nsec) / 1e6;
        ++Turns;
    }
};

// The figures of a comparison by turns: each side's wall and CPU time per
// turn (ms, cpu_ms; plain_ms, plain_cpu_ms) and the ratios of ours to the
// plain side's (ratio_wall, ratio_cpu).
inline void BenchReportSides(benchmark::State& state, const TBenchSide& Ours, const TBenchSide& Plain)
{
    const auto per = [](double V, const TBenchSide& S) { return S.Turns > 0 ? V / double(S.Turns) : 0.0; };
    state.counters["ms"] = per(Ours.WallMs, Ours);
    state.counters["cpu_ms"] = per(Ours.CpuMs, Ours);
    state.counters["plain_ms"] = per(Plain.WallMs, Plain);
    state.counters["plain_cpu_ms"] = per(Plain.CpuMs, Plain);
    if (Plain.WallMs > 0 && Plain.CpuMs > 0 && Ours.Turns > 0 && Plain.Turns > 0) {
        state.counters["ratio_wall"] = per(Ours.WallMs, Ours) / per(Plain.WallMs, Plain);
        state.counters["ratio_cpu"] = per(Ours.CpuMs, Ours) / per(Plain.CpuMs, Plain);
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
