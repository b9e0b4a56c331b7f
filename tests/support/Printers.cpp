/*
 * Formats engine values for gtest failure messages: colours as their floats plus a rounded
 * #RRGGBBAA, and wide strings as quoted UTF-8.
 */
#include "Printers.h"

#include "Base/Utf8.h"

#include <iomanip>

namespace Tavrin {

void PrintTo(const ColorF& color, std::ostream* os)
{
    // Channels as bytes too: the colours in tests are mostly written as "#RRGGBBAA" or x/255.
    const float channels[] = {color.r, color.g, color.b, color.a};
    *os << "ColorF(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << " = #";
    // Saved and restored below so the hex, uppercase and '0' fill do not stick to the caller's
    // stream.
    const std::ios::fmtflags flags = os->flags();
    const char fill = os->fill();
    for (float channel : channels)
    {
        const float scaled = channel * 255.0f + 0.5f;
        // Rounds to nearest and clamps: 0.5 gives 127.5 + 0.5 = 128 (80), -0.1 gives 0, 1.2 gives
        // 255.
        const int byte = scaled < 0.0f ? 0 : scaled > 255.0f ? 255 : int(scaled);
        *os << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << byte;
    }
    os->flags(flags);
    os->fill(fill);
    *os << ")";
}

}

namespace TestSupport {

std::string Quoted(const std::wstring& text)
{
    return "\"" + Tavrin::WideToUtf8(text) + "\"";
}

void PrintWide(const std::wstring& text, std::ostream* os)
{
    *os << Quoted(text);
}

}
