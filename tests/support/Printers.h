#pragma once
// gtest printers for engine values, so a failed comparison shows the value rather than its
// bytes. Every test unit gets this header (a forced include of the test support library), so
// each value prints the same way in all of them.
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"

#include <ostream>
#include <string>

namespace Tavrin {

void PrintTo(const ColorF& color, std::ostream* os);

template <typename T>
void PrintTo(const Vector2<T>& point, std::ostream* os)
{
    *os << "(" << point.x << ", " << point.y << ")";
}

template <typename T>
void PrintTo(const Rect<T>& rect, std::ostream* os)
{
    *os << "Rect(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

}

namespace TestSupport {

// Wide text as UTF-8 in quotes, for printers of test cases and for traces: an accented name
// reads as itself instead of as escapes.
std::string Quoted(const std::wstring& text);
void PrintWide(const std::wstring& text, std::ostream* os);

}
