#pragma once
#include <cstdint>

namespace Tavrin {

// Totals of one named code section, in microseconds. Meant as a function-local static
// (see TAVRIN_PROFILE): its destruction at exit logs the report.
class ProfileCounter
{
public:
    explicit ProfileCounter(const char* name) : name(name) {}
    ~ProfileCounter() { Report(); }
    ProfileCounter(const ProfileCounter&) = delete;
    ProfileCounter& operator=(const ProfileCounter&) = delete;

    void Add(std::uint64_t elapsed);
    // Logs "<name>: <n> calls, <total> Total, <avg> Avg, <min> Min, <max> Max"; nothing
    // when no call was added.
    void Report() const;

    const char* GetName() const { return name; }
    int GetCalls() const { return calls; }
    std::uint64_t GetTotal() const { return total; }
    std::uint64_t GetMinimum() const { return minimum; }
    std::uint64_t GetMaximum() const { return maximum; }

private:
    const char* name;  // a literal
    int calls = 0;
    std::uint64_t total = 0;
    std::uint64_t minimum = 2147483647;
    std::uint64_t maximum = 0;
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

}

// Times the rest of the enclosing block under the given literal name.
#define TAVRIN_PROFILE(name)                                        \
    static ::Tavrin::ProfileCounter tavrinProfileCounter_(name);    \
    ::Tavrin::ProfileTimer tavrinProfileTimer_(tavrinProfileCounter_)
