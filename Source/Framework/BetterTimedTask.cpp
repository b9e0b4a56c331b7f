/*
 * Counts elapsed time against a duration drawn from a shared generator at each run's first update.
 * When the time is up, the task finishes and reports how much of the last step it used.
 */
#include "Framework/BetterTimedTask.h"

BetterTimedTask::BetterTimedTask(float seconds) : durationSource(std::make_shared<ConstNumberGenerator<float>>(seconds))
{
}

BetterTimedTask::BetterTimedTask(std::shared_ptr<NumberGenerator<float>> durationSource)
    : durationSource(std::move(durationSource))
{
}

Tavrin::Task* BetterTimedTask::Clone() const
{
    return new BetterTimedTask(durationSource);
}

Tavrin::TaskStatus BetterTimedTask::Update(Tavrin::Object*, float dt)
{
    if (elapsed == 0.0f)
        duration = durationSource->Generate();
    elapsed += dt;
    // The share of dt used up to the deadline: with duration 1, elapsed 0.9 and dt 0.3, elapsed
    // becomes 1.2 and it reports 0.3 - 0.2 = 0.1.
    if (elapsed >= duration)
        return Tavrin::TaskStatus::FinishedAfter(dt - (elapsed - duration));
    return Tavrin::TaskStatus::Running;
}
