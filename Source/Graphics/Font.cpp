/*
 * Hands out the process-wide counter values behind each font's glyph stamp, and measures wrapped
 * text by running the word wrapper with this font.
 */
#include "Graphics/Font.h"

#include "Graphics/WordWrap.h"

#include <atomic>

namespace Tavrin {

unsigned Font::NextGlyphStamp()
{
    static std::atomic<unsigned> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Vector2<int> Font::MeasureWrappedText(const std::wstring& text, int width)
{
    Graphics::WordWrapResult wrap;
    Graphics::WrapText(wrap, text, width, this);
    return Vector2<int>(wrap.widestLine, wrap.GetLineCount() * GetLineHeight());
}

}
