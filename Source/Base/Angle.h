#pragma once
#include "Base/Vector2.h"

namespace Tavrin {

// acos(-1) and twice that, computed once.
float Pi();
float TwoPi();

// An angle in radians; default 0. Positive angles turn +x toward +y.
struct Angle
{
    constexpr Angle() = default;
    constexpr explicit Angle(float radians) : radians(radians) {}

    static Angle FromDegrees(float degrees);
    static Angle TwoPi();
    float ToDegrees() const;

    // In [0, 2 pi], both ends included.
    Angle Normalized() const;

    // destination = source turned by this angle; source and destination may be one vector.
    void Rotate(const Vector2<float>& source, Vector2<float>& destination) const;
    void Rotate(Vector2<float>& vector) const { Rotate(vector, vector); }

    constexpr Angle operator*(float factor) const { return Angle(radians * factor); }
    constexpr Angle operator/(float divisor) const { return Angle(radians / divisor); }
    constexpr float operator/(const Angle& other) const { return radians / other.radians; }
    constexpr Angle operator+(const Angle& other) const { return Angle(radians + other.radians); }
    constexpr Angle operator-(const Angle& other) const { return Angle(radians - other.radians); }
    constexpr Angle operator-() const { return Angle(-radians); }
    Angle& operator+=(const Angle& other)
    {
        radians += other.radians;
        return *this;
    }
    Angle& operator-=(const Angle& other)
    {
        radians -= other.radians;
        return *this;
    }
    constexpr bool operator<(const Angle& other) const { return radians < other.radians; }
    constexpr bool operator>(const Angle& other) const { return radians > other.radians; }
    constexpr bool operator==(const Angle& other) const { return radians == other.radians; }
    constexpr bool operator!=(const Angle& other) const { return radians != other.radians; }

    float radians = 0.0f;
};

}
