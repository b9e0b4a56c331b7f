#pragma once
#include "Base/Vector2.h"

namespace Tavrin {

// Axis-aligned rectangle: top-left corner and size. Rect<float> for node bounds and clip
// rectangles, Rect<int> for dirty and drawing rectangles.
template <typename T>
struct Rect
{
    constexpr Rect() = default;
    constexpr Rect(T x, T y, T width, T height) : x(x), y(y), width(width), height(height) {}

    void Set(T newX, T newY, T newWidth, T newHeight)
    {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    constexpr Vector2<T> GetPosition() const { return Vector2<T>(x, y); }
    constexpr Vector2<T> GetSize() const { return Vector2<T>(width, height); }
    constexpr Vector2<T> GetCenter() const { return Vector2<T>(x + width / 2, y + height / 2); }
    constexpr T GetRight() const { return x + width; }
    constexpr T GetBottom() const { return y + height; }

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Bounding rectangle of both; an empty rectangle adds nothing (when this one is empty the
    // other is returned as it is, even if empty too).
    Rect Union(const Rect& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        T left = x < other.x ? x : other.x;
        T top = y < other.y ? y : other.y;
        T right = GetRight() > other.GetRight() ? GetRight() : other.GetRight();
        T bottom = GetBottom() > other.GetBottom() ? GetBottom() : other.GetBottom();
        return Rect(left, top, right - left, bottom - top);
    }

    // Half-open: the right and bottom edges are outside.
    constexpr bool Contains(T px, T py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    constexpr bool Contains(const Vector2<T>& point) const { return Contains(point.x, point.y); }

    constexpr bool operator==(const Rect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }

    T x = T();
    T y = T();
    T width = T();
    T height = T();
};

}
