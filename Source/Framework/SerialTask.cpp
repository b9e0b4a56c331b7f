/*
 * Runs a TaskList as one task, which finishes once no entry is left running and reports the time
 * the list used.
 */
#include "Framework/SerialTask.h"

#include "Framework/TimedTask.h"

namespace Tavrin {

SerialTask::SerialTask() : list(std::make_unique<TaskList>())
{
}

SerialTask::SerialTask(Task* task) : SerialTask()
{
    list->Add(task);
}

SerialTask::SerialTask(Task* first, Task* second) : SerialTask()
{
    list->Add(first);
    list->Add(second);
}

SerialTask::SerialTask(std::unique_ptr<TaskList> list) : list(std::move(list))
{
}

void SerialTask::Add(Task* task)
{
    list->Add(task);
}

Task* SerialTask::Clone() const
{
    return new SerialTask(list->Clone());
}

TaskStatus SerialTask::Update(Object* owner, float dt)
{
    const float used = list->Update(owner, dt);
    if (list->IsBusy())
        return TaskStatus::Running;
    return TaskStatus::FinishedAfter(used);
}

// An event that finishes the last running entry ends the serial task too.
bool SerialTask::HandleEvent(Object* owner, const Event& event)
{
    list->HandleEvent(owner, event);
    return list->IsBusy();
}

// With After(2, t) and dt 3, the timer reports 2 used, so t gets the remaining 1 in the same
// update.
SerialTask* After(float seconds, Task* task)
{
    return new SerialTask(new TimedTask(seconds), task);
}

}
