/*
 * Reads the steady clock, which never goes back when the wall clock is set, in milliseconds or
 * microseconds, and sleeps the calling thread.
 */
#include "Platform/Host/HostTime.h"

#include <chrono>
#include <thread>

namespace Host {

std::uint32_t TimeGetTime()
{
    using namespace std::chrono;
    // Only the low 32 bits are kept, so the count wraps about every 49.7 days.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t PerformanceMicroseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMilliseconds(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}
