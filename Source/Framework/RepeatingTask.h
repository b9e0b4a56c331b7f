#pragma once
#include <memory>

#include "Framework/TaskList.h"

namespace Tavrin {

// Runs its body (a sequence) for ever: when the body ends, a fresh clone of it starts at once
// with the time left. Ends only when an event ends the body's last running task. Cannot be
// cloned, so it cannot sit in another repeating body.
class RepeatingTask : public Task
{
public:
    RepeatingTask();
    explicit RepeatingTask(Task* task);
    RepeatingTask(Task* first, Task* second);

    // Appends to the body; takes ownership.
    void Add(Task* task);

    TaskStatus Update(Object* owner, float dt) override;
    bool HandleEvent(Object* owner, const Event& event) override;

private:
    std::unique_ptr<TaskList> body;
    bool bodyFresh = true;  // the body has not run yet
};

RepeatingTask* MakeRepeating(Task* task);
// The task after each period of the given length, for ever.
RepeatingTask* Every(float seconds, Task* task);

}
