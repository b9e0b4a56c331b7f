#pragma once

namespace Tavrin {

// What a thread runs. Implemented by users; not owned by the thread.
class IEntryPoint
{
public:
    virtual ~IEntryPoint() = default;
    virtual void Run() = 0;
};

// A thread running an entry point's Run. States: 0 not started, 1 running, 2 finished (or
// failed to start). Deleting the object neither waits for nor stops the thread, so the entry
// point must outlive Run.
//
// The end of Run is a synchronising point: once GetState has reported 2 (or Wait has seen the
// thread end), everything Run wrote, with or without a lock, is visible to the caller. A
// loading thread may therefore fill lists unguarded that the owner reads only after that.
//
// An exception thrown by Run is kept and rethrown on the owner's thread by the GetState call
// that first reports 2, so the owner's normal error handling sees it. An exception never
// collected that way is logged when the thread object is deleted.
class IThread
{
public:
    virtual ~IThread() = default;
    // Only in state 0: starts the thread and enters state 1 (2 when it cannot be created).
    virtual void Start() = 0;
    // Only in state 1: waits up to that many milliseconds (0xFFFFFFFF: no limit) for the
    // thread to end; the state is not changed.
    virtual void Wait(unsigned milliseconds) = 0;
    // In state 1, notices a thread that has ended and enters state 2 (rethrowing its
    // exception, see above). Returns the state.
    virtual int GetState() = 0;
};

enum ThreadFlags : unsigned
{
    ThreadStartNow = 1
};

// A new thread object owned by the caller; flag bit 0 starts it at once.
IThread* CreateThread(IEntryPoint* entry, unsigned flags);

}
