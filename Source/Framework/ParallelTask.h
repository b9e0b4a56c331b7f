#pragma once
#include <memory>
#include <vector>

#include "Framework/TaskList.h"

namespace Tavrin {

// Runs each child in a list of its own, side by side, each with the full dt. Finishes when all
// children are done, or with finishWhenAnyDone when the first is; in that case the others are
// not cancelled, just no longer updated, and die with this task.
class ParallelTask : public Task
{
public:
    explicit ParallelTask(bool finishWhenAnyDone);
    ParallelTask(bool finishWhenAnyDone, Task* task);
    ParallelTask(bool finishWhenAnyDone, Task* first, Task* second);

    // Gives the task a list of its own; takes ownership.
    void Add(Task* task);

    Task* Clone() const override;
    TaskStatus Update(Object* owner, float dt) override;
    bool HandleEvent(Object* owner, const Event& event) override;

private:
    bool IsDone() const;

    bool finishWhenAnyDone;
    std::vector<std::unique_ptr<TaskList>> children;
};

}
