/*
 * Maps elapsed time onto a blend of from and to. The immediate easing jumps straight to the
 * target. The linear one scales the difference by elapsed/duration, and the smooth one bends that
 * fraction by a curve before scaling. Two shared instances serve the easings that hold no state.
 */
#include "Framework/Interpolator.h"

#include <cmath>

namespace Tavrin {

float ImmediateInterpolator::Interpolate(float, float to, float, float)
{
    return to;
}

float LinearInterpolator::Interpolate(float from, float to, float elapsed, float duration)
{
    // A zero duration would divide by zero below.
    if (duration == 0.0f)
        return to;
    const float e = elapsed > duration ? duration : elapsed;
    return from + (to - from) * (e / duration);
}

float SmoothInterpolator::Interpolate(float from, float to, float elapsed, float duration)
{
    if (duration == 0.0f)
        return to;
    const float e = elapsed > duration ? duration : elapsed;
    float t = e / duration;
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    float f;
    // For t = 0.5: power 0 gives 0.5, power -2 gives 0.25 and power 2 gives 0.75.
    if (power == 0.0f)
        f = 3.0f * t * t - 2.0f * t * t * t;
    else if (power < 0.0f)
        f = static_cast<float>(std::pow(static_cast<double>(t), static_cast<double>(-power)));
    else
        f = static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(t), static_cast<double>(power)));
    return from + (to - from) * f;
}

const std::shared_ptr<Interpolator>& SharedImmediateInterpolator()
{
    static const std::shared_ptr<Interpolator> shared = std::make_shared<ImmediateInterpolator>();
    return shared;
}

const std::shared_ptr<Interpolator>& SharedLinearInterpolator()
{
    static const std::shared_ptr<Interpolator> shared = std::make_shared<LinearInterpolator>();
    return shared;
}

}
