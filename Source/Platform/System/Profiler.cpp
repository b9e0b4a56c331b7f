/*
 * Accumulates per-section timings. Timers read the microsecond clock and feed Add when destroyed,
 * counters keep lock-free atomic totals, and Report logs them. Untimed sampled calls raise only
 * the call count, which GetTotal uses to scale.
 */
#include "Platform/System/Profiler.h"
#include "Platform/System/Log.h"
#include "Platform/System/Clock.h"

namespace Tavrin {

void ProfileCounter::Add(std::uint64_t elapsed)
{
    calls.fetch_add(1, std::memory_order_relaxed);
    timedCalls.fetch_add(1, std::memory_order_relaxed);
    total.fetch_add(elapsed, std::memory_order_relaxed);
    std::uint64_t low = minimum.load(std::memory_order_relaxed);
    // A failed compare_exchange_weak reloads low, so the loop ends once this value is stored or
    // another thread stored one no larger; the maximum works the same way.
    while (elapsed < low && !minimum.compare_exchange_weak(low, elapsed, std::memory_order_relaxed))
    {
    }
    std::uint64_t high = maximum.load(std::memory_order_relaxed);
    while (elapsed > high && !maximum.compare_exchange_weak(high, elapsed, std::memory_order_relaxed))
    {
    }
}

std::uint64_t ProfileCounter::GetTotal() const
{
    const int timed = timedCalls.load(std::memory_order_relaxed);
    const int all = calls.load(std::memory_order_relaxed);
    const std::uint64_t sum = total.load(std::memory_order_relaxed);
    if (timed <= 0 || timed == all)
        return sum;
    // Scales the timed sum by all calls over timed calls, rounded: 4 timed of 16 calls summing 400
    // µs gives 1600.
    return static_cast<std::uint64_t>(static_cast<double>(sum) * all / timed + 0.5);
}

void ProfileCounter::Report() const
{
    const int count = GetCalls();
    if (count <= 0)
        return;
    const std::uint64_t sum = GetTotal();
    const std::uint64_t low = GetMinimum(), high = GetMaximum();
    const double average = static_cast<double>(sum) / 1000.0 / count;
    // Microseconds print as milliseconds with three decimals: a sum of 1234567 gives "1234.567ms".
    Log("%s: %d calls, %u.%03ums Total, %.3fms Avg, %u.%03ums Min, %u.%03ums Max\n", name, count,
        static_cast<unsigned>(sum / 1000), static_cast<unsigned>(sum % 1000), average,
        static_cast<unsigned>(low / 1000), static_cast<unsigned>(low % 1000), static_cast<unsigned>(high / 1000),
        static_cast<unsigned>(high % 1000));
}

ProfileTimer::ProfileTimer(ProfileCounter& counter) : counter(counter), start(GetMicroseconds())
{
}

ProfileTimer::~ProfileTimer()
{
    counter.Add(GetMicroseconds() - start);
}

}
