#pragma once
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include <string>

namespace Tavrin {

class Image;

// A glyph: its sheet and its rectangle in that sheet. Codes of 256 and above have none.
struct Glyph
{
    Image* sheet = nullptr;
    Rect<int> rect;
};

// Bitmap font: glyph images, advances with kerning and the line height.
class Font
{
public:
    virtual ~Font() = default;
    virtual void GetGlyph(int code, Glyph& glyph) = 0;
    virtual int GetLineHeight() = 0;
    // Pen movement after code when next follows (0 when either is 256 or above).
    virtual int GetAdvance(int code, int next) = 0;

    // Sum of the advances, each character paired with the next (the last with 0).
    int GetTextWidth(const std::wstring& text)
    {
        int width = 0;
        for (size_t i = 0; i < text.size(); ++i)
            width += GetAdvance(int(text[i]), i + 1 < text.size() ? int(text[i + 1]) : 0);
        return width;
    }

    // Size of text word-wrapped to width: (widest line, line count x line height).
    Vector2<int> MeasureWrappedText(const std::wstring& text, int width);

    // Differs between fonts and changes whenever a font's glyphs or advances change, so a
    // text's glyphs looked up once stand while it does.
    unsigned GetGlyphStamp() const { return glyphStamp; }

protected:
    void GlyphsChanged() { glyphStamp = NextGlyphStamp(); }

private:
    static unsigned NextGlyphStamp();

    unsigned glyphStamp = NextGlyphStamp();
};

}
