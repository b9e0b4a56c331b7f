/*
 * Parses "#RRGGBBAA" colour text into a ColorF, with two hex digits per channel scaled to 0..1.
 */
#include "Base/ColorF.h"

namespace Tavrin {

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return 0;
}

float HexChannel(const wchar_t* text)
{
    // High digit times 16 plus low digit, over 255. Example: "80" gives 8 * 16 + 0 = 128, and 128
    // / 255 is about 0.502.
    return float(HexDigit(text[0]) * 16 + HexDigit(text[1])) / 255.0f;
}

}

ColorF ParseHexColor(const wchar_t* text, std::size_t length, const ColorF& fallback)
{
    if (!text || length != 9)
        return fallback;
    return ColorF(HexChannel(text + 1), HexChannel(text + 3), HexChannel(text + 5), HexChannel(text + 7));
}

ColorF ParseHexColor(const std::wstring& text, const ColorF& fallback)
{
    return ParseHexColor(text.data(), text.size(), fallback);
}

}
