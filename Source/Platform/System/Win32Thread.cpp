/*
 * Runs an entry point on a std::thread and reports its end through a Completion block shared with
 * the running routine, so the run can outlive its Win32Thread. State is 0 before Start, 1 once
 * started, and 2 after a collected finish or a failed start. Start launches Routine, which runs
 * the entry, stores any exception, and marks the run finished under the lock. Wait blocks on that
 * mark, GetState turns it into state 2 and rethrows the stored exception once, and the destructor
 * joins or detaches, then logs an exception nobody collected.
 */
#include "Platform/System/Win32Thread.h"

#include "Platform/System/Log.h"

#include <chrono>
#include <system_error>

namespace Tavrin {

namespace {

// Rethrowing is the only way to reach the message inside an exception_ptr; anything not derived
// from std::exception is logged without text.
void LogLostError(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        Log("Unhandled exception in a thread: %s\n", e.what());
    }
    catch (...)
    {
        Log("Unhandled exception in a thread.\n");
    }
}

}

// The caller owns the returned thread; without ThreadStartNow it stays in state 0 until Start is
// called.
IThread* CreateThread(IEntryPoint* entry, unsigned flags)
{
    IThread* thread = new Win32Thread(entry);
    if (flags & ThreadStartNow)
        thread->Start();
    return thread;
}

Win32Thread::Win32Thread(IEntryPoint* entry) : entry(entry), completion(std::make_shared<Completion>())
{
}

Win32Thread::~Win32Thread()
{
    if (thread.joinable())
    {
        bool finished;
        {
            std::lock_guard<std::mutex> guard(completion->lock);
            finished = completion->finished;
        }
        // Routine sets finished as its last locked step, so a join here waits only for it to
        // return; a running thread is detached and keeps Completion alive through its own
        // shared_ptr.
        if (finished)
            thread.join();  // only its last instructions are left
        else
            thread.detach();
    }
    // GetState clears the error it rethrows, so only an uncollected one reaches the log.
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> guard(completion->lock);
        error = completion->error;
    }
    if (error)
        LogLostError(error);
}

// Static, with entry and completion passed by value, so it touches no member of a Win32Thread that
// may already be destroyed.
void Win32Thread::Routine(IEntryPoint* entry, std::shared_ptr<Completion> completion)
{
    std::exception_ptr error;
    try
    {
        if (entry)
            entry->Run();
    }
    catch (...)
    {
        error = std::current_exception();
    }
    // Setting finished and notifying under the lock means a waiter that has just seen finished
    // false cannot miss the wakeup.
    std::lock_guard<std::mutex> guard(completion->lock);
    completion->error = error;
    completion->finished = true;
    completion->ended.notify_all();
}

void Win32Thread::Start()
{
    // Starts at most once; if std::thread throws system_error, state becomes 2, so Wait returns at
    // once and GetState reports 2.
    if (state != 0)
        return;
    state = 1;
    try
    {
        thread = std::thread(&Win32Thread::Routine, entry, completion);
    }
    catch (const std::system_error&)
    {
        state = 2;
    }
}

void Win32Thread::Wait(unsigned milliseconds)
{
    if (state != 1)
        return;
    std::unique_lock<std::mutex> guard(completion->lock);
    auto done = [this] { return completion->finished; };
    // 0xFFFFFFFF waits without limit; any other value waits up to that many milliseconds, and the
    // predicate ends the wait early on finish and absorbs spurious wakeups.
    if (milliseconds == 0xFFFFFFFFu)
        completion->ended.wait(guard, done);
    else
        completion->ended.wait_for(guard, std::chrono::milliseconds(milliseconds), done);
}

int Win32Thread::GetState()
{
    if (state != 1)
        return state;
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> guard(completion->lock);
        if (!completion->finished)
            return state;
        error = completion->error;
        completion->error = nullptr;
    }
    // State becomes 2 before the rethrow, so later calls return 2 without throwing again.
    state = 2;
    if (thread.joinable())
        thread.join();
    if (error)
        std::rethrow_exception(error);
    return state;
}

}
