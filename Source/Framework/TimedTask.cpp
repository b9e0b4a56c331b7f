#include "Framework/TimedTask.h"

namespace Tavrin {

Task* TimedTask::Clone() const
{
    return new TimedTask(duration);
}

TaskStatus TimedTask::Update(Object*, float dt)
{
    elapsed += dt;
    // With duration 1, elapsed 0.8 and dt 0.5, elapsed becomes 1.3 and 0.2 is reported used.
    if (elapsed >= duration)
        return TaskStatus::FinishedAfter(dt - (elapsed - duration));
    return TaskStatus::Running;
}

}
