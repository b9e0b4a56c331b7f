#pragma once
#include "Graphics/Font.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tavrin {

// A bitmap font: one glyph sheet and the metrics of the codes 0-255, read from a text file of
// metric version 0-3 (see LoadMetrics). Owns the sheet and the kerning table.
class ImageFont : public Font
{
public:
    ImageFont();
    ~ImageFont() override;
    ImageFont(const ImageFont&) = delete;
    ImageFont& operator=(const ImageFont&) = delete;

    void GetGlyph(int code, Glyph& glyph) override;
    int GetLineHeight() override { return lineHeight; }
    int GetAdvance(int code, int next) override;

    // Loads src + ".txt" (metrics) and the picture src (with its "_mask") through the file
    // system, repacking the sheet of versions 0-2. False, after a log line, when the metrics
    // are missing or malformed; a missing sheet leaves a font that measures but draws nothing.
    bool Load(const std::wstring& src);

    // Parses a metrics file: bytes 0xC2 x give x and 0xC3 x give x + 64; then white-space
    // separated items: glyph top, line height, spacing, version (0-3), space width, glyph count
    // N; N entries (the character, x, width, and for version 3 also y and height); for
    // versions 2 and 3 an N x N table of kerning values. False when malformed.
    bool LoadMetrics(const char* data, size_t size);
    // Takes ownership of sheet (may be null), replacing any other.
    void SetSheet(Image* sheet);
    Image* GetSheet() const { return sheet.get(); }
    // Packs the listed glyphs of a version 0-2 sheet into a near-square power-of-two sheet.
    // False (sheet unchanged) when there is nothing to pack or it does not fit 4096 x 4096.
    bool Repack(const std::wstring& name);

    int GetVersion() const { return version; }
    int GetSpacing() const { return spacing; }
    int GetSpaceWidth() const { return spaceWidth; }
    bool IsProportional() const { return proportional; }
    bool HasKerning() const { return kerning != nullptr; }
    const Rect<int>& GetGlyphRect(int code) const { return glyphRects[code & 0xFF]; }

private:
    int glyphTop = 0;
    int lineHeight = 0;
    int spacing = 0;
    bool proportional = false;
    int spaceWidth = 0;
    std::unique_ptr<int8_t[]> kerning;  // [code * 256 + next]
    Rect<int> glyphRects[256];
    std::unique_ptr<Image> sheet;

    int version = 0;
    std::basic_string<uint8_t> glyphOrder;  // codes in entry order
};

}
