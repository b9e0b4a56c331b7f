#pragma once
#include <memory>

#include "Framework/TaskList.h"

namespace Tavrin {

// Runs its tasks one after another, passing leftover time along; finishes with the last.
class SerialTask : public Task
{
public:
    SerialTask();
    explicit SerialTask(Task* task);
    SerialTask(Task* first, Task* second);

    // Appends to the sequence; takes ownership.
    void Add(Task* task);

    Task* Clone() const override;
    TaskStatus Update(Object* owner, float dt) override;
    bool HandleEvent(Object* owner, const Event& event) override;

private:
    explicit SerialTask(std::unique_ptr<TaskList> list);

    std::unique_ptr<TaskList> list;
};

// A timed wait of the given length, then the task.
SerialTask* After(float seconds, Task* task);

}
