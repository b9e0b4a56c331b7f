#pragma once
// Timing helpers for the benchmarks that print their own ratio.
#include <algorithm>
#include <chrono>
#include <functional>

namespace BenchTiming {

// Mean time of one call in microseconds over a batch of calls.
inline double Batch(const std::function<void()>& call, int batch)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / batch;
}

// Best time of one call in microseconds over several timed batches, after a warm-up.
inline double Measure(const std::function<void()>& call)
{
    Batch(call, 5);
    double best = 1e30;
    for (int rep = 0; rep < 15; ++rep)
        best = std::min(best, Batch(call, 10));
    return best;
}

}
