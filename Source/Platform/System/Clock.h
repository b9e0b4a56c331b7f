#pragma once
#include <cstdint>

namespace Tavrin {

// Milliseconds of a steady clock; wraps after about 49.7 days, so use differences only.
std::uint32_t GetMilliseconds();
// Microseconds of a steady clock, for the profiler.
std::uint64_t GetMicroseconds();
void Sleep(unsigned milliseconds);

}
