#pragma once
#include "Framework/Task.h"

namespace Tavrin {

// Runs for a fixed time and finishes in the update that reaches it, handing the overshoot on.
class TimedTask : public Task
{
public:
    // A duration of 0 or less finishes at the first update.
    explicit TimedTask(float seconds) : duration(seconds) {}

    Task* Clone() const override;
    TaskStatus Update(Object* owner, float dt) override;

    float GetDuration() const { return duration; }
    float GetElapsed() const { return elapsed; }

protected:
    float duration;
    float elapsed = 0.0f;
};

}
