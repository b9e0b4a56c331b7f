/*
 * Holds a bitmap font's metrics and answers glyph and advance queries from them. LoadMetrics
 * parses the whole metrics text through MetricReader into locals and copies them into the font
 * only when every item is valid. GetGlyph and GetAdvance then read the stored rectangles, spacing
 * and kerning table. Both LoadMetrics and SetSheet end by calling GlyphsChanged.
 */
#include "Graphics/ImageFont.h"

#include "Graphics/Image.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace Tavrin {

namespace {

constexpr int MaxMetric = 1 << 20;

// The white-space separated items of a byte-decoded metrics file.
class MetricReader
{
public:
    // Decodes the two-byte UTF-8 forms for U+0080 to U+00FF into one wide character and keeps
    // every other byte as it is. A 0xC2 or 0xC3 as the last byte is dropped.
    MetricReader(const char* data, size_t size)
    {
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
        {
            const uint8_t byte = uint8_t(data[i]);
            if ((byte == 0xC2 || byte == 0xC3) && i + 1 < size)
            {
                const uint8_t next = uint8_t(data[++i]);
                text += wchar_t(byte == 0xC2 ? next : next + 64);
            }
            else if (byte != 0xC2 && byte != 0xC3)
                text += wchar_t(byte);
        }
    }

    bool Item(std::wstring& item)
    {
        while (position < text.size() && IsBlank(text[position]))
            ++position;
        const size_t start = position;
        while (position < text.size() && !IsBlank(text[position]))
            ++position;
        item.assign(text, start, position - start);
        return !item.empty();
    }

    // Reads one item as a base-10 integer. Empty input, trailing characters, overflow or a value
    // outside low..high fail, and the item is consumed either way.
    bool Int(int& value, int low = -MaxMetric, int high = MaxMetric)
    {
        std::wstring item;
        if (!Item(item))
            return false;
        wchar_t* end = nullptr;
        errno = 0;
        const long parsed = std::wcstol(item.c_str(), &end, 10);
        if (errno != 0 || *end != 0 || parsed < low || parsed > high)
            return false;
        value = int(parsed);
        return true;
    }

private:
    static bool IsBlank(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }

    std::wstring text;
    size_t position = 0;
};

}

ImageFont::ImageFont() = default;
ImageFont::~ImageFont() = default;

void ImageFont::GetGlyph(int code, Glyph& glyph)
{
    // Codes outside 0-255, including negative ones through the unsigned cast, give an empty glyph.
    if (unsigned(code) >= 256)
    {
        glyph = Glyph();
        return;
    }
    glyph.sheet = sheet.get();
    glyph.rect = glyphRects[code];
}

int ImageFont::GetAdvance(int code, int next)
{
    if (unsigned(code) >= 256 || unsigned(next) >= 256)
        return 0;
    if (!proportional)
        return spacing;
    // Example: spacing 1, a glyph 6 wide and a kerning entry of -1 for the pair give an advance of
    // 6. Code 32 uses the space width instead of its rectangle.
    int advance = spacing + (code == 32 ? spaceWidth : glyphRects[code].width);
    if (kerning)
        advance += kerning[size_t(code) * 256 + size_t(next)];
    return advance;
}

bool ImageFont::LoadMetrics(const char* data, size_t size)
{
    MetricReader in(data, size);
    int top, height, space, versionValue, spaceAdvance, count;
    // Every item is parsed into locals first, so a malformed file leaves the font as it was.
    if (!in.Int(top) || !in.Int(height, 0) || !in.Int(space) || !in.Int(versionValue, 0, 3) || !in.Int(spaceAdvance) ||
        !in.Int(count, 0, 65536))
        return false;

    Rect<int> rects[256];
    std::basic_string<uint8_t> order;
    for (int i = 0; i < count; ++i)
    {
        std::wstring character;
        // Before version 3, each glyph takes the header's top and line height as its y and height.
        int x, width, y = top, h = height;
        if (!in.Item(character) || character.size() != 1 || !in.Int(x, 0) || !in.Int(width, 0))
            return false;
        if (versionValue == 3 && (!in.Int(y, 0) || !in.Int(h, 0)))
            return false;
        // Only the low byte of the character is kept, so a later entry with the same code
        // overwrites the earlier rectangle.
        const uint8_t code = uint8_t(character[0] & 0xFF);
        rects[code] = Rect<int>(x, y, width, h);
        order += code;
    }
    std::unique_ptr<int8_t[]> table;
    if (versionValue >= 2)
    {
        table.reset(new int8_t[256 * 256]());
        for (int row = 0; row < count; ++row)
            for (int column = 0; column < count; ++column)
            {
                int value;
                if (!in.Int(value, INT_MIN, INT_MAX))
                    return false;
                table[size_t(order[size_t(row)]) * 256 + order[size_t(column)]] = int8_t(value);
            }
    }

    glyphTop = top;
    lineHeight = height;
    spacing = space;
    version = versionValue;
    proportional = versionValue > 0;
    spaceWidth = spaceAdvance;
    kerning = std::move(table);
    for (int i = 0; i < 256; ++i)
        glyphRects[i] = rects[i];
    glyphOrder = order;
    GlyphsChanged();
    return true;
}

void ImageFont::SetSheet(Image* value)
{
    sheet.reset(value);
    GlyphsChanged();
}

}
