/*
 * A small value type holding two components, with component-wise arithmetic. Both components
 * default to T(), which is zero for numbers.
 */
#pragma once

namespace Tavrin {

// Two-component value: positions, sizes and scales (float), mouse positions (int).
template <typename T>
struct Vector2
{
    constexpr Vector2() = default;
    constexpr Vector2(T x, T y) : x(x), y(y) {}

    constexpr Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
    constexpr Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
    constexpr Vector2 operator-() const { return Vector2(-x, -y); }
    // Example: (2, 3) * 2 gives (4, 6).
    constexpr Vector2 operator*(T factor) const { return Vector2(x * factor, y * factor); }
    // For integer T the division truncates, and the divisor must not be zero.
    constexpr Vector2 operator/(T divisor) const { return Vector2(x / divisor, y / divisor); }
    Vector2& operator+=(const Vector2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Vector2& operator*=(T factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    // Exact comparison; floats get no tolerance.
    constexpr bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vector2& other) const { return !(*this == other); }

    T x = T();
    T y = T();
};

}
