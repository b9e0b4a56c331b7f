#include "Platform/System/Profiler.h"
#include "Platform/System/Log.h"
#include "Platform/System/Clock.h"

namespace Tavrin {

void ProfileCounter::Add(std::uint64_t elapsed)
{
    ++calls;
    ++timedCalls;
    total += elapsed;
    if (elapsed < minimum)
        minimum = elapsed;
    if (elapsed > maximum)
        maximum = elapsed;
}

std::uint64_t ProfileCounter::GetTotal() const
{
    if (timedCalls <= 0 || timedCalls == calls)
        return total;
    return static_cast<std::uint64_t>(static_cast<double>(total) * calls / timedCalls + 0.5);
}

void ProfileCounter::Report() const
{
    if (calls <= 0)
        return;
    const std::uint64_t sum = GetTotal();
    const double average = static_cast<double>(sum) / 1000.0 / calls;
    Log("%s: %d calls, %u.%03ums Total, %.3fms Avg, %u.%03ums Min, %u.%03ums Max\n", name, calls,
        static_cast<unsigned>(sum / 1000), static_cast<unsigned>(sum % 1000), average,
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
