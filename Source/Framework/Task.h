#pragma once
#include <cfloat>

#include "Base/HugePageArena.h"

namespace Tavrin {

class Object;
struct Event;

// Result of one task update. A running task reports the whole offered time (FLT_MAX); a
// finishing task may report what it used, so that the rest goes to the next task of its list.
struct TaskStatus
{
    enum State
    {
        FinishedState = 0,
        RunningState = 1,
    };

    static const TaskStatus Finished;  // finished, having used the whole offered time
    static const TaskStatus Running;

    static constexpr TaskStatus FinishedAfter(float timeUsed) { return TaskStatus{FinishedState, timeUsed}; }

    constexpr bool IsFinished() const { return state == FinishedState; }
    constexpr bool IsRunning() const { return state == RunningState; }

    int state;
    float timeUsed;  // seconds
};

inline constexpr TaskStatus TaskStatus::Finished{TaskStatus::FinishedState, FLT_MAX};
inline constexpr TaskStatus TaskStatus::Running{TaskStatus::RunningState, FLT_MAX};

// A unit of timed behaviour run on an object. Tasks live on the heap and are owned by the
// task list (or composite task) they are handed to.
class Task
{
public:
    virtual ~Task() = default;
    // Storage from the huge-page arena (see HugePageArena.h), for every derived type too.
    static void* operator new(std::size_t size) { return HugePageArena::Allocate(size); }
    static void operator delete(void* storage, std::size_t size) noexcept { HugePageArena::Free(storage, size); }
    // A new task running the same behaviour from its start. The base throws engine_error.
    virtual Task* Clone() const;
    // dt in seconds. The base finishes at once.
    virtual TaskStatus Update(Object* owner, float dt);
    // Returns false to end the task. The base keeps running.
    virtual bool HandleEvent(Object* owner, const Event& event);
};

}
