/*
 * Accumulates timing samples in microseconds. A ProfileTimer reads the clock when built and adds
 * the elapsed time to its counter when destroyed; the counter then logs its totals.
 */
#include "Base/Profiler.h"
#include "Base/Log.h"
#include "Base/Clock.h"

namespace Tavrin {

void ProfileCounter::Add(std::uint64_t elapsed)
{
    ++calls;
    total += elapsed;
    if (elapsed < minimum)
        minimum = elapsed;
    if (elapsed > maximum)
        maximum = elapsed;
}

void ProfileCounter::Report() const
{
    if (calls <= 0)
        return;
    const double average = static_cast<double>(total) / 1000.0 / calls;
    // Microseconds are printed as milliseconds with three decimals: a total of 12345 prints as
    // 12.345ms.
    Log("%s: %d calls, %u.%03ums Total, %.3fms Avg, %u.%03ums Min, %u.%03ums Max\n", name, calls,
        static_cast<unsigned>(total / 1000), static_cast<unsigned>(total % 1000), average,
        static_cast<unsigned>(minimum / 1000), static_cast<unsigned>(minimum % 1000),
        static_cast<unsigned>(maximum / 1000), static_cast<unsigned>(maximum % 1000));
}

ProfileTimer::ProfileTimer(ProfileCounter& counter)
    : counter(counter), start(GetMicroseconds())
{
}

ProfileTimer::~ProfileTimer()
{
    counter.Add(GetMicroseconds() - start);
}

}
