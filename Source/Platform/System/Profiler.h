#pragma once
#include "Platform/System/Clock.h"

#include <atomic>
#include <cstdint>

namespace Tavrin {

// Totals of one named code section, in microseconds. Meant as a function-local static
// (see TAVRIN_PROFILE): its destruction at exit logs the report. Sections may run on several
// threads at once (a picture blitted on the main thread while a font's sheet is drawn on the
// loading thread): the totals are atomics, each kept on its own.
class ProfileCounter
{
public:
    explicit ProfileCounter(const char* name) : name(name) {}
    ~ProfileCounter() { Report(); }
    ProfileCounter(const ProfileCounter&) = delete;
    ProfileCounter& operator=(const ProfileCounter&) = delete;

    void Add(std::uint64_t elapsed);
    // Calls of a sampled section that were not timed (see SampledProfileTimer).
    void AddUntimed(int count = 1) { calls.fetch_add(count, std::memory_order_relaxed); }
    // Logs "<name>: <n> calls, <total> Total, <avg> Avg, <min> Min, <max> Max"; nothing
    // when no call was added.
    void Report() const;

    const char* GetName() const { return name; }
    int GetCalls() const { return calls.load(std::memory_order_relaxed); }
    // The sum of the timed calls, scaled up to all calls when some went untimed.
    std::uint64_t GetTotal() const;
    std::uint64_t GetMinimum() const { return minimum.load(std::memory_order_relaxed); }
    std::uint64_t GetMaximum() const { return maximum.load(std::memory_order_relaxed); }

private:
    const char* name;  // a literal
    std::atomic<int> calls{0};
    std::atomic<std::uint64_t> total{0};  // of the timed calls
    std::atomic<std::uint64_t> minimum{2147483647};
    std::atomic<std::uint64_t> maximum{0};
    std::atomic<int> timedCalls{0};
};

// Adds the time from its construction to its end to the counter.
class ProfileTimer
{
public:
    explicit ProfileTimer(ProfileCounter& counter);
    ~ProfileTimer();
    ProfileTimer(const ProfileTimer&) = delete;
    ProfileTimer& operator=(const ProfileTimer&) = delete;

private:
    ProfileCounter& counter;
    std::uint64_t start;
};

// Counts every call but reads the clock for one in `period` (a power of two, the first call
// timed), for sections so short and frequent that two clock reads would cost a good part of them.
class SampledProfileTimer
{
public:
    SampledProfileTimer(ProfileCounter& counter, unsigned period)
        : counter(counter),
          timed((static_cast<unsigned>(counter.GetCalls()) & (period - 1)) == 0)
    {
        if (timed)
            start = GetMicroseconds();
        else
            counter.AddUntimed();
    }
    ~SampledProfileTimer()
    {
        if (timed)
            counter.Add(GetMicroseconds() - start);
    }
    SampledProfileTimer(const SampledProfileTimer&) = delete;
    SampledProfileTimer& operator=(const SampledProfileTimer&) = delete;

private:
    ProfileCounter& counter;
    bool timed;
    std::uint64_t start = 0;
};

}

// Times the rest of the enclosing block under the given literal name.
#define TAVRIN_PROFILE(name)                                                                                           \
    static ::Tavrin::ProfileCounter tavrinProfileCounter_(name);                                                       \
    ::Tavrin::ProfileTimer tavrinProfileTimer_(tavrinProfileCounter_)

// Counts every call of the rest of the block, timing one in `period` (a power of two).
#define TAVRIN_PROFILE_SAMPLED(name, period)                                                                           \
    static ::Tavrin::ProfileCounter tavrinProfileCounter_(name);                                                       \
    ::Tavrin::SampledProfileTimer tavrinProfileTimer_(tavrinProfileCounter_, period)
