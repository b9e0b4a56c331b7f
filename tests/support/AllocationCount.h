#pragma once
// Counts the memory the calling thread asks for while a count lives: the work a read, a copy or
// a loop driven by a number in a file does, counted instead of timed.
#include <cstdint>

namespace TestSupport {

class AllocationCount
{
public:
    // Past limit bytes (0: none) the program stops at once with what, the count and the stack
    // on standard error: the fault it guards may run on through gigabytes, or for hours.
    explicit AllocationCount(std::uint64_t limit = 0, const char* what = "");
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Bytes asked for on this thread since the count began (or was reset); counts nest, each
    // seeing everything its inner ones see.
    std::uint64_t Bytes() const { return bytes; }
    void Reset() { bytes = 0; }

    // Called for every allocation of the thread.
    static void Record(std::uint64_t size);

private:
    AllocationCount* outer;
    std::uint64_t limit;
    const char* what;
    std::uint64_t bytes = 0;
};

}
