#include "Framework/RepeatingTask.h"

#include "Framework/SerialTask.h"

namespace Tavrin {

RepeatingTask::RepeatingTask() : body(std::make_unique<TaskList>())
{
}

RepeatingTask::RepeatingTask(Task* task) : RepeatingTask()
{
    body->Add(task);
}

RepeatingTask::RepeatingTask(Task* first, Task* second) : RepeatingTask()
{
    body->Add(first);
    body->Add(second);
}

void RepeatingTask::Add(Task* task)
{
    body->Add(task);
}

TaskStatus RepeatingTask::Update(Object* owner, float dt)
{
    for (;;)
    {
        const bool startedFresh = bodyFresh;
        const float used = body->Update(owner, dt);
        bodyFresh = false;
        if (!body->IsBusy())
        {
            body = body->Clone();
            bodyFresh = true;
        }
        const float left = dt - used;
        if (!(left > 0.0f))
            break;
        // A body that ran from its start and used no time (only instant tasks) would repeat
        // without end: the next run starts at the next step instead.
        if (startedFresh && !(left < dt))
            break;
        dt = left;
    }
    return TaskStatus::Running;
}

bool RepeatingTask::HandleEvent(Object* owner, const Event& event)
{
    body->HandleEvent(owner, event);
    return body->IsBusy();
}

RepeatingTask* MakeRepeating(Task* task)
{
    return new RepeatingTask(task);
}

RepeatingTask* Every(float seconds, Task* task)
{
    return MakeRepeating(After(seconds, task));
}

}
