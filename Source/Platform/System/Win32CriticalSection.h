/*
 * Implements the engine's mutex interface over std::recursive_mutex, so the holding thread may
 * lock again. Each Lock needs a matching Unlock before another thread gets in.
 */
#pragma once
#include "Base/Mutex.h"

#include <mutex>

namespace Tavrin {

// A recursive lock over the host's recursive mutex.
class Win32CriticalSection : public IMutex
{
public:
    Win32CriticalSection() = default;
    Win32CriticalSection(const Win32CriticalSection&) = delete;
    Win32CriticalSection& operator=(const Win32CriticalSection&) = delete;

    void Lock() override { section.lock(); }
    void Unlock() override { section.unlock(); }

private:
    std::recursive_mutex section;
};

}
