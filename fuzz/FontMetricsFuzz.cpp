// libFuzzer target: the bitmap font's metrics reader, then measuring and wrapping with what it read.
#include "Graphics/ImageFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs over 1 MiB are skipped.
    if (size > 1 << 20)
        return 0;
    Tavrin::ImageFont font;
    if (!font.LoadMetrics(reinterpret_cast<const char*>(data), size))
        return 0;
    std::wstring text = L"The quick brown fox\njumps over\xE9 the lazy dog ";
    // Adds up to 64 input bytes as characters, so measuring meets codes the metrics may not cover.
    for (std::size_t i = 0; i < size && i < 64; ++i)
        text += wchar_t(data[i]);
    font.GetTextWidth(text);
    // Wrap width runs from -20 to 179, so zero and negative widths are tried.
    font.MeasureWrappedText(text, int(size % 200) - 20);
    for (int code = 0; code < 260; ++code)
    {
        Tavrin::Glyph glyph;
        font.GetGlyph(code, glyph);
        // Codes 256 to 259 must come back with no sheet and no width.
        if (code >= 256 && (glyph.sheet || glyph.rect.width))
            std::abort();
    }
    return 0;
}
