/*
 * Tests threads, the recursive mutex and the clock. TestEntry counts how often Run is entered, can
 * hold inside Run until Release clears the blocked flag under its lock, and can throw an
 * engine_error. The tests expect GetState to give 0 for a thread that is created but not started,
 * 1 while Run is still going and 2 once it has returned. An exception thrown in Run is rethrown
 * once, from GetState on the owner's side.
 */
#include "Platform/System/Clock.h"
#include "Base/Errors.h"
#include "Base/Mutex.h"
#include "Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using Tavrin::IThread;

// Counts its runs; optionally blocks until released, optionally throws.
class TestEntry : public Tavrin::IEntryPoint
{
public:
    void Run() override
    {
        ++runs;
        std::unique_lock<std::mutex> guard(lock);
        // The predicate form of wait returns at once if Release already ran, so a release that
        // comes before the wait is not lost.
        released.wait(guard, [this] { return !blocked; });
        if (throwError)
            throw TAVRIN_ERROR("load failed");
    }
    void Block()
    {
        std::lock_guard<std::mutex> guard(lock);
        blocked = true;
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock);
        blocked = false;
        released.notify_all();
    }

    std::atomic<int> runs{0};
    // Read under lock by Run; a test sets it directly only before the thread exists, and
    // afterwards goes through Block and Release.
    bool blocked = false;
    bool throwError = false;

private:
    std::mutex lock;
    std::condition_variable released;
};

// Polls GetState until the thread leaves state 1 (or a generous deadline passes).
int WaitForEnd(IThread& thread)
{
    // At most 5000 waits of 10 ms each, so a hung thread ends the loop after about 50 seconds
    // instead of never.
    for (int i = 0; i < 5000 && thread.GetState() == 1; ++i)
        thread.Wait(10);
    return thread.GetState();
}

TEST(ThreadTest, RunsOnceAndReportsFinished)
{
    TestEntry entry;
    std::unique_ptr<IThread> thread(Tavrin::CreateThread(&entry, 0));
    EXPECT_EQ(0, thread->GetState());
    thread->Start();
    thread->Start();  // a second Start does nothing
    thread->Wait(0xFFFFFFFFu);
    EXPECT_EQ(2, thread->GetState());
    EXPECT_EQ(1, entry.runs);

    // Wait on a finished thread returns at once, not after its time-out.
    std::uint32_t before = Tavrin::GetMilliseconds();
    thread->Wait(20000);
    // Half the time-out is a loose bound that still shows the call did not wait out the full 20000
    // ms.
    EXPECT_LT(Tavrin::GetMilliseconds() - before, 10000u);
    thread->Start();
    // Start on a finished thread does not run the entry point again.
    thread->Wait(100);
    EXPECT_EQ(1, entry.runs);
}

TEST(ThreadTest, WaitTimesOutWithoutChangingState)
{
    TestEntry entry;
    entry.blocked = true;
    std::unique_ptr<IThread> thread(Tavrin::CreateThread(&entry, Tavrin::ThreadStartNow));
    // The 30 ms wait ends while Run is still blocked, and the state stays 1.
    thread->Wait(30);
    EXPECT_EQ(1, thread->GetState());
    entry.Release();
    EXPECT_EQ(2, WaitForEnd(*thread));
}

TEST(ThreadTest, NullEntryPointFinishes)
{
    std::unique_ptr<IThread> thread(Tavrin::CreateThread(nullptr, Tavrin::ThreadStartNow));
    EXPECT_EQ(2, WaitForEnd(*thread));
}

TEST(ThreadTest, NeverStartedOrRunningThreadCanBeDeleted)
{
    delete Tavrin::CreateThread(nullptr, 0);

    // Outlives the detached thread: the test does not wait for it.
    static TestEntry entry;
    entry.Block();
    int before = entry.runs;
    IThread* running = Tavrin::CreateThread(&entry, Tavrin::ThreadStartNow);
    delete running;  // neither waits for nor stops the thread
    entry.Release();
    // Polls up to 10000 × 2 ms for the detached thread to finish its run.
    for (int i = 0; i < 10000 && entry.runs == before; ++i)
        Tavrin::Sleep(2);
    EXPECT_EQ(before + 1, entry.runs);
}

TEST(ThreadTest, ExceptionIsHandedToTheOwnerOnce)
{
    TestEntry entry;
    entry.throwError = true;
    std::unique_ptr<IThread> thread(Tavrin::CreateThread(&entry, Tavrin::ThreadStartNow));
    thread->Wait(0xFFFFFFFFu);
    try
    {
        // The first GetState after the failure rethrows the exception caught in Run.
        thread->GetState();
        FAIL() << "GetState did not rethrow the thread's exception";
    }
    catch (const Tavrin::engine_error& e)
    {
        EXPECT_STREQ("load failed", e.what());
    }
    // The exception has been handed over, so this call returns the finished state instead of
    // throwing again.
    EXPECT_EQ(2, thread->GetState());
}

TEST(MutexTest, IsRecursiveAndExcludesOtherThreads)
{
    std::unique_ptr<Tavrin::IMutex> mutex(Tavrin::CreateMutex());
    ASSERT_NE(nullptr, mutex);
    {
        Tavrin::ScopedLock outer(mutex.get());
        Tavrin::ScopedLock inner(mutex.get());  // the holder takes it again
    }

    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i)
        {
            Tavrin::ScopedLock guard(mutex.get());
            // The read and the write are separate steps so that, without exclusion, updates from
            // the two threads would be lost and the total would fall short of 2 × 20000.
            long value = counter;
            counter = value + 1;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(40000, counter);
}

TEST(ClockTest, SleepAdvancesBothClocks)
{
    std::uint32_t ms = Tavrin::GetMilliseconds();
    std::uint64_t us = Tavrin::GetMicroseconds();
    Tavrin::Sleep(20);
    // Unsigned subtraction gives the right difference even if the 32-bit millisecond count wraps
    // between the two reads.
    EXPECT_GE(Tavrin::GetMilliseconds() - ms, 20u);
    EXPECT_GE(Tavrin::GetMicroseconds() - us, 20000u);
}

}
