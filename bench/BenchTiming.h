#pragma once
// Timing and reporting for the benchmarks that print their own ratios. The two sides of a
// comparison are timed in alternating batches and the median batch of each side is kept, so that
// load from other work on the machine falls on both alike and single slow batches do not count.
// Every figure with a target is printed as one "result |" line, which scripts/bench gathers; a
// program returns ExitStatus(), which is 1 once any of its lines has printed FAIL.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace BenchTiming {

// Microseconds of processor time the process (all its threads) has used: unlike the wall clock,
// it counts work a call hands to other threads, and leaves out the time other work on a busy
// machine takes the processor away.
inline double ProcessMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// What a batch is timed by.
enum class Clock
{
    Wall,
    Processor,  // of the whole process, every thread
};

// Mean time of one call in microseconds over a batch of calls.
inline double Batch(const std::function<void()>& call, int batch, Clock clock = Clock::Wall)
{
    if (clock == Clock::Processor)
    {
        const double start = ProcessMicroseconds();
        for (int i = 0; i < batch; ++i)
            call();
        return (ProcessMicroseconds() - start) / batch;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / batch;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Median time of one call in microseconds over several batches, after a warm-up.
inline double Measure(const std::function<void()>& call, int batch = 10, int rounds = 15)
{
    Batch(call, std::max(1, batch / 2));
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(Batch(call, batch));
    return Median(times);
}

struct Pair
{
    double reference;  // median microseconds per call
    double ours;
    double ratio;  // median over the rounds of ours / reference, each from two adjacent batches
};

// Both sides in alternating batches (which one goes first alternates too): medians of each side,
// and the median of the per-round ratios, which pairs batches that met the same load.
inline Pair MeasurePair(const std::function<void()>& reference, const std::function<void()>& ours, int batch = 10,
                        int rounds = 21, Clock clock = Clock::Wall)
{
    Batch(reference, std::max(1, batch / 2));
    Batch(ours, std::max(1, batch / 2));
    std::vector<double> referenceTimes, ourTimes;
    for (int round = 0; round < rounds; ++round)
    {
        if (round % 2)
        {
            referenceTimes.push_back(Batch(reference, batch, clock));
            ourTimes.push_back(Batch(ours, batch, clock));
        }
        else
        {
            ourTimes.push_back(Batch(ours, batch, clock));
            referenceTimes.push_back(Batch(reference, batch, clock));
        }
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < ourTimes.size(); ++i)
        ratios.push_back(ourTimes[i] / referenceTimes[i]);
    return {Median(referenceTimes), Median(ourTimes), Median(ratios)};
}

// Lines that printed FAIL so far (and failures a child process reported by its exit status).
inline int& Failures()
{
    static int failures = 0;
    return failures;
}

// One ratio against its target: "at least" when higher is better, else "at most". A miss makes
// the program's exit status 1.
inline bool Report(const std::string& what, double ratio, bool higherIsBetter, double target)
{
    const bool pass = higherIsBetter ? ratio >= target : ratio <= target;
    std::printf("result | %-52s | %8.3f | %s %-6.3g | %s\n", what.c_str(), ratio, higherIsBetter ? ">=" : "<=", target,
                pass ? "pass" : "FAIL");
    if (!pass)
        ++Failures();
    return pass;
}

// A ratio printed beside the others for information only.
inline void ReportInfo(const std::string& what, double ratio)
{
    std::printf("result | %-52s | %8.3f | %-9s | info\n", what.c_str(), ratio, "-");
}

// A comparison that could not be made here, with the reason.
inline void ReportSkipped(const std::string& what, const std::string& reason)
{
    std::printf("skipped: %s (%s)\n", what.c_str(), reason.c_str());
    std::printf("result | %-52s | %8s | %-9s | info\n", what.c_str(), "skipped", "-");
}

// A check that both sides drew the same (or any other yes/no condition). A failed check makes the
// program's exit status 1.
inline bool ReportCheck(const std::string& what, bool ok)
{
    std::printf("result | %-52s | %8s | %-9s | %s\n", what.c_str(), ok ? "yes" : "no", "yes", ok ? "pass" : "FAIL");
    if (!ok)
        ++Failures();
    return ok;
}

inline int ExitStatus()
{
    return Failures() ? 1 : 0;
}

}
