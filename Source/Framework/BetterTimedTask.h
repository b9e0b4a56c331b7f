#pragma once
#include <memory>

#include "Framework/NumberGenerator.h"
#include "Framework/Task.h"

// A timed task whose duration is drawn from a generator at the start of each run (the first
// update while elapsed is 0), so that a random source gives each clone a fresh duration.
class BetterTimedTask : public Tavrin::Task
{
public:
    explicit BetterTimedTask(float seconds);
    explicit BetterTimedTask(std::shared_ptr<NumberGenerator<float>> durationSource);

    // Shares the duration source; the clone starts from the beginning.
    Tavrin::Task* Clone() const override;
    Tavrin::TaskStatus Update(Tavrin::Object* owner, float dt) override;

    float GetDuration() const { return duration; }
    float GetElapsed() const { return elapsed; }

protected:
    std::shared_ptr<NumberGenerator<float>> durationSource;
    float duration = 0.0f;
    float elapsed = 0.0f;
};
