/*
 * Forwards the engine's clock reads and sleeps straight to the host time layer, with no state.
 */
#include "Platform/System/Clock.h"

#include "Platform/Host/HostTime.h"

namespace Tavrin {

std::uint32_t GetMilliseconds()
{
    return Host::TimeGetTime();
}

std::uint64_t GetMicroseconds()
{
    return Host::PerformanceMicroseconds();
}

void Sleep(unsigned milliseconds)
{
    Host::SleepMilliseconds(milliseconds);
}

}
