#pragma once
#include "Base/Thread.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace Tavrin {

class Win32Thread : public IThread
{
public:
    explicit Win32Thread(IEntryPoint* entry);
    // Detaches a thread that is still running; logs an exception nobody collected.
    ~Win32Thread() override;
    Win32Thread(const Win32Thread&) = delete;
    Win32Thread& operator=(const Win32Thread&) = delete;

    void Start() override;
    void Wait(unsigned milliseconds) override;
    int GetState() override;

private:
    // Shared with the running thread, so it outlives a thread object deleted early.
    struct Completion
    {
        std::mutex lock;
        std::condition_variable ended;
        bool finished = false;
        std::exception_ptr error;
    };

    static void Routine(IEntryPoint* entry, std::shared_ptr<Completion> completion);

    std::thread thread;
    IEntryPoint* entry;  // not owned
    int state = 0;
    std::shared_ptr<Completion> completion;
};

}
