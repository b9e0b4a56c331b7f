#pragma once
#include <memory>

#include "Framework/BetterTimedTask.h"
#include "Framework/Interpolator.h"
#include "Framework/TimedTask.h"

namespace Tavrin {

// A timed task with an easing curve. Concrete tasks read their start value at the first update,
// run the timed update, then set their property to Interpolate(start, end); each defines its
// own Clone (the inherited one gives a plain timed task).
class InterpolatingTask : public TimedTask
{
public:
    InterpolatingTask(float seconds, std::shared_ptr<Interpolator> interpolator)
        : TimedTask(seconds),
          interpolator(std::move(interpolator))
    {
    }

    float Interpolate(float from, float to) const { return interpolator->Interpolate(from, to, elapsed, duration); }

protected:
    std::shared_ptr<Interpolator> interpolator;
};

}

// The same over a generated duration (drawn at the first update of each run).
class BetterInterpolatingTask : public BetterTimedTask
{
public:
    BetterInterpolatingTask(float seconds, std::shared_ptr<Tavrin::Interpolator> interpolator)
        : BetterTimedTask(seconds),
          interpolator(std::move(interpolator))
    {
    }
    BetterInterpolatingTask(std::shared_ptr<NumberGenerator<float>> durationSource,
                            std::shared_ptr<Tavrin::Interpolator> interpolator)
        : BetterTimedTask(std::move(durationSource)),
          interpolator(std::move(interpolator))
    {
    }

    float Interpolate(float from, float to) const { return interpolator->Interpolate(from, to, elapsed, duration); }

protected:
    std::shared_ptr<Tavrin::Interpolator> interpolator;
};
