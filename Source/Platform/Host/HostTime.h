#pragma once
#include <cstdint>

namespace Host {

// Milliseconds of the steady clock; wraps at 2^32, callers use differences.
std::uint32_t TimeGetTime();
// Microseconds of the steady clock.
std::uint64_t PerformanceMicroseconds();
void SleepMilliseconds(std::uint32_t milliseconds);

}
