#pragma once
#include <memory>

namespace Tavrin {

// Easing: the value between from and to after elapsed of duration seconds. Every interpolator
// gives exactly `to` once elapsed reaches the duration, and when the duration is 0.
class Interpolator
{
public:
    virtual ~Interpolator() = default;
    virtual float Interpolate(float from, float to, float elapsed, float duration) = 0;
};

class ImmediateInterpolator : public Interpolator
{
public:
    float Interpolate(float from, float to, float elapsed, float duration) override;
};

// Elapsed is clamped to the duration from above only: a negative elapsed extrapolates.
class LinearInterpolator : public Interpolator
{
public:
    float Interpolate(float from, float to, float elapsed, float duration) override;
};

// power 0: smoothstep (3t^2 - 2t^3); power < 0: t^-power (slow start);
// power > 0: 1 - (1 - t)^power (slow end). t is clamped to [0, 1].
class SmoothInterpolator : public Interpolator
{
public:
    explicit SmoothInterpolator(float power) : power(power) {}
    float Interpolate(float from, float to, float elapsed, float duration) override;

private:
    float power;
};

// The one instance of each interpolator without state, shared by every task that uses it.
const std::shared_ptr<Interpolator>& SharedImmediateInterpolator();
const std::shared_ptr<Interpolator>& SharedLinearInterpolator();

}
