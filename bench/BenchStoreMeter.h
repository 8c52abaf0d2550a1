#pragma once
// What one side of a store comparison costs, summed over the stores it
// measures (the work between them, building the slip, left out): wall
// time, this thread's CPU, the whole process's CPU (the embedded engine
// works on threads of its own, which the thread's clock misses), and the
// writes the process hands to the system (the engine's page writes:
// write calls and bytes from /proc/self/io, read at the ends of the run,
// so that reading them costs the stores nothing). With the peak resident
// memory, reported as per-store counters.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <sys/resource.h>

class BenchStoreMeter {
public:
    // Call before the first store of the run and after the last; a run
    // measured in blocks (two sides taking turns) calls them around each
    // block, and the writes of the blocks add up.
    void Begin() { ReadIo(FSyscw0, FBytes0); }
    void End()
    {
        long long calls = -1, bytes = 0;
        ReadIo(calls, bytes);
        if (FSyscw0 < 0 || calls < 0) {
            FIoLost = true;
            return;
        }
        FSyscw += calls - FSyscw0;
        FBytes += bytes - FBytes0;
        FIoRead = true;
    }
    // Around each store.
    void Start()
    {
        FWall0 = std::chrono::steady_clock::now();
        FThread0 = Clock(CLOCK_THREAD_CPUTIME_ID);
        FProcess0 = Clock(CLOCK_PROCESS_CPUTIME_ID);
    }
    void Stop()
    {
        FProcess += Clock(CLOCK_PROCESS_CPUTIME_ID) - FProcess0;
        FThread += Clock(CLOCK_THREAD_CPUTIME_ID) - FThread0;
        FWall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FWall0).count();
        ++FStores;
    }
    // The counters per store (wall_ms, cpu_ms thread, process_cpu_ms,
    // writes, write_kb), their names after Prefix, and peak_rss_mb.
    void Report(benchmark::State& state, const std::string& Prefix = std::string()) const
    {
        const double n = FStores > 0 ? double(FStores) : 1.0;
        state.counters[Prefix + "wall_ms_per_slip"] = FWall / n;
        state.counters[Prefix + "cpu_ms_per_slip"] = FThread / n;
        state.counters[Prefix + "process_cpu_ms_per_slip"] = FProcess / n;
        if (FIoRead && !FIoLost) {
            state.counters[Prefix + "writes_per_slip"] = double(FSyscw) / n;
            state.counters[Prefix + "write_kb_per_slip"] = double(FBytes) / 1024.0 / n;
        }
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        state.counters["peak_rss_mb"] = double(ru.ru_maxrss) / 1024.0;
    }

    // The sums so far, in milliseconds, and the stores measured.
    double WallMs() const { return FWall; }
    double ThreadCpuMs() const { return FThread; }
    double ProcessCpuMs() const { return FProcess; }
    long long Stores() const { return FStores; }

private:
    std::chrono::steady_clock::time_point FWall0;
    double FThread0 = 0, FProcess0 = 0;
    double FWall = 0, FThread = 0, FProcess = 0;
    long long FStores = 0;
    long long FSyscw0 = -1, FBytes0 = 0, FSyscw = 0, FBytes = 0;
    bool FIoRead = false, FIoLost = false;

    static double Clock(clockid_t Id)
    {
        timespec ts{};
        clock_gettime(Id, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
public:
    // Write calls (syscw) and the bytes written through them (wchar) of
    // the process whose io file is Path; -1 calls when it cannot be read.
    static void ReadIo(long long& Calls, long long& Bytes, const char* Path = "/proc/self/io")
    {
        Calls = -1;
        Bytes = 0;
        FILE* f = std::fopen(Path, "r");
        if (!f)
            return;
        char name[32];
        long long v = 0;
        while (std::fscanf(f, "%31[^:]: %lld\n", name, &v) == 2) {
            const std::string_view n(name);
            if (n == "syscw")
                Calls = v;
            else if (n == "wchar")
                Bytes = v;
        }
        std::fclose(f);
    }
};
