#pragma once
#include <cstddef>
#include <string>

namespace Tavrin {

// Float colour, channels nominally 0..1, stored unclamped. The default is opaque white.
struct ColorF
{
    constexpr ColorF() = default;
    constexpr ColorF(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    // Channel by channel (tinting, and a child's colour under its parent's).
    constexpr ColorF operator*(const ColorF& other) const
    {
        return ColorF(r * other.r, g * other.g, b * other.b, a * other.a);
    }
    constexpr bool operator==(const ColorF& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const ColorF& other) const { return !(*this == other); }

    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// "#RRGGBBAA" (hex digits in either case; the first character is not looked at, a non-hex
// digit counts as 0); any text not nine characters long gives fallback.
ColorF ParseHexColor(const wchar_t* text, std::size_t length, const ColorF& fallback);
ColorF ParseHexColor(const std::wstring& text, const ColorF& fallback);

}
