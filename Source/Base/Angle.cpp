#include "Base/Angle.h"
#include <cmath>

namespace Tavrin {

float Pi()
{
    static const float pi = static_cast<float>(std::acos(-1.0));
    return pi;
}

float TwoPi()
{
    static const float twoPi = static_cast<float>(2.0 * std::acos(-1.0));
    return twoPi;
}

Angle Angle::TwoPi()
{
    return Angle(::Tavrin::TwoPi());
}

Angle Angle::FromDegrees(float degrees)
{
    return Angle(Pi() / 180.0f * degrees);
}

float Angle::ToDegrees() const
{
    return 180.0f / Pi() * radians;
}

Angle Angle::Normalized() const
{
    const float twoPi = ::Tavrin::TwoPi();
    float value = radians;
    if (!std::isfinite(value))
        return Angle(value);  // the loops below would never end
    // Whole turns first, so that a huge value does not take millions of steps; the loops
    // then settle rounding at the ends exactly as stepping would.
    if (value < -twoPi || value > 2.0f * twoPi)
        value = std::fmod(value, twoPi);
    while (value < 0.0f)
        value += twoPi;
    while (value > twoPi)
        value -= twoPi;
    return Angle(value);
}

void Angle::Rotate(const Vector2<float>& source, Vector2<float>& destination) const
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float x = source.x;
    const float y = source.y;
    destination.x = c * x - s * y;
    destination.y = c * y + s * x;
}

}
