#pragma once

namespace Tavrin {

// A recursive lock: the thread that holds it may take it again (each Lock needs an Unlock).
class IMutex
{
public:
    virtual ~IMutex() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// A new lock owned by the caller, or null when memory runs out.
IMutex* CreateMutex();

// Holds the lock from construction to destruction. The lock must outlive the guard.
class ScopedLock
{
public:
    explicit ScopedLock(IMutex* mutex) : mutex(mutex) { mutex->Lock(); }
    ~ScopedLock() { mutex->Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    IMutex* mutex;
};

}
