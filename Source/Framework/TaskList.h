#pragma once
#include <memory>
#include <vector>

#include "Base/HugePageArena.h"
#include "Framework/Task.h"

namespace Tavrin {

// An ordered queue of tasks run one after another: an object's main list, one of its channels,
// or the inside of a composite task. Owns its tasks. Finished tasks are kept (so that the list
// can be cloned) until the list is destroyed; cancelled tasks are deleted at the next clean-up.
class TaskList
{
public:
    TaskList() = default;
    ~TaskList();
    // Storage from the huge-page arena (see HugePageArena.h), for every derived type too.
    static void* operator new(std::size_t size) { return HugePageArena::Allocate(size); }
    static void operator delete(void* storage, std::size_t size) noexcept { HugePageArena::Free(storage, size); }
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;

    // Takes ownership. A task added during an update is reached in the same walk if time is left.
    void Add(Task* task);
    // Marks every task cancelled; they are deleted at the next clean-up.
    void CancelAll();
    // True while some task has neither finished nor been cancelled.
    bool IsBusy() const;
    // True while Update has anything to do: a task to run or an entry to file or delete.
    bool HasWork() const { return !active.empty() || dirty; }
    // Runs tasks in order while time is left; returns the time used (FLT_MAX when a task is
    // still running or finished without handing time on).
    float Update(Object* owner, float dt);
    // Every unfinished task gets the event; one that answers false is finished.
    void HandleEvent(Object* owner, const Event& event);
    // The whole sequence from its start: clones of the finished, then the active tasks.
    // Throws engine_error when a task cannot be cloned.
    std::unique_ptr<TaskList> Clone() const;
    // Files finished tasks and deletes cancelled ones. Deferred while the list is being walked.
    void CleanUp();

private:
    enum EntryState
    {
        EntryRunning = 0,
        EntryFinished = 1,
        EntryCancelled = 2,
    };

    struct Entry
    {
        int state;
        std::unique_ptr<Task> task;
    };

    class WalkGuard;

    std::vector<Entry> active;
    std::vector<Entry> finished;
    int walkDepth = 0;
    // Set whenever an entry may have left the running state; CleanUp has nothing to do while
    // it is clear.
    bool dirty = false;
};

}
