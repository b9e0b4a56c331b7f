// fontmaker: rasterises a TrueType font into the engine's bitmap font files.
//
//   fontmaker FONT.ttf PIXEL_SIZE OUT_BASE [--spacing N] [--fallback FONT.ttf]
//
// Writes OUT_BASE.png (white glyphs on a transparent sheet) and OUT_BASE.txt
// (metrics version 3: per-glyph rectangles and a kerning table). The glyph set
// is printable ASCII and Latin-1 (codes 33-126 and 161-255); a code the font
// lacks is drawn from the fallback font at the same pixel size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One rendered character: a cell advance pixels wide and lineHeight tall, coverage holding its
// 8-bit alpha row by row, with x and y set later by the packing pass.
struct Glyph
{
    unsigned code = 0;
    int advance = 0;  // cell width in pixels
    int x = 0, y = 0;  // cell position in the sheet
    std::vector<unsigned char> coverage;  // advance x lineHeight
};

// Writes 8-bit RGBA rows with libpng's classic API; a libpng error jumps back to the setjmp, which
// frees the structures and closes the file.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row)
        png_write_row(png, rgba.data() + static_cast<size_t>(row) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Two bytes suffice because codes stop at 255: é (233) gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 128)
        out += static_cast<char>(code);
    else
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: fontmaker FONT.ttf PIXEL_SIZE OUT_BASE [--spacing N] [--fallback FONT.ttf]\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string fontPath = argv[1];
    const int pixelSize = std::atoi(argv[2]);
    const std::string outBase = argv[3];
    int spacing = 0;
    std::string fallbackPath;
    // Options follow the three positionals; an unknown option, or one missing its value, prints
    // usage and exits with 2.
    for (int i = 4; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--spacing") == 0 && i + 1 < argc)
            spacing = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--fallback") == 0 && i + 1 < argc)
            fallbackPath = argv[++i];
        else
            return Usage();
    }
    if (pixelSize < 4 || pixelSize > 200)
        return Usage();

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontPath.c_str(), 0, &face))
    {
        std::fprintf(stderr, "fontmaker: cannot open %s\n", fontPath.c_str());
        return 1;
    }
    // Width 0 asks FreeType for the same size as the height.
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    FT_Face fallback = nullptr;
    if (!fallbackPath.empty())
    {
        if (FT_New_Face(library, fallbackPath.c_str(), 0, &fallback))
        {
            std::fprintf(stderr, "fontmaker: cannot open %s\n", fallbackPath.c_str());
            FT_Done_Face(face);
            FT_Done_FreeType(library);
            return 1;
        }
        FT_Set_Pixel_Sizes(fallback, 0, pixelSize);
    }
    // Metrics are 26.6 fixed point, hence /64, and both are rounded up so the font's whole line
    // fits: ascender 1000 (15.6) gives 16, descender -250 (3.9) gives 4, lineHeight 20.
    const int ascender = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
    const int descender = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
    const int lineHeight = ascender + descender;

    std::vector<unsigned> codes;
    for (unsigned c = 33; c <= 126; ++c)
        codes.push_back(c);
    for (unsigned c = 161; c <= 255; ++c)
        if (c != 173)  // soft hyphen has no visible glyph
            codes.push_back(c);

    std::vector<Glyph> glyphs;
    int borrowed = 0;
    for (unsigned code : codes)
    {
        FT_Face source = face;
        // The fallback serves only a code the main font lacks and it has; a code neither has is
        // skipped, so the sheet may hold fewer than the 188 listed codes.
        if (FT_Get_Char_Index(face, code) == 0 && fallback && FT_Get_Char_Index(fallback, code) != 0)
        {
            source = fallback;
            ++borrowed;
        }
        if (FT_Get_Char_Index(source, code) == 0 || FT_Load_Char(source, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            continue;
        FT_GlyphSlot slot = source->glyph;
        Glyph g;
        g.code = code;
        // At least 1 so a glyph with no advance still gets a cell.
        g.advance = std::max(1, static_cast<int>(std::lround(slot->advance.x / 64.0)));
        g.coverage.assign(static_cast<size_t>(g.advance) * lineHeight, 0);
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
        {
            // bitmap_top is the height of the bitmap's top row above the baseline, so with
            // ascender 16 and bitmap_top 12 row 0 lands at y 4 of the cell.
            const int y = ascender - slot->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= lineHeight)
                continue;
            for (unsigned col = 0; col < bitmap.width; ++col)
            {
                const int x = slot->bitmap_left + static_cast<int>(col);
                // Ink left of the origin or past the advance is dropped, keeping each glyph inside
                // its own cell.
                if (x < 0 || x >= g.advance)
                    continue;
                unsigned char value = bitmap.buffer[row * bitmap.pitch + col];
                unsigned char& cell = g.coverage[static_cast<size_t>(y) * g.advance + x];
                cell = std::max(cell, value);
            }
        }
        glyphs.push_back(std::move(g));
    }

    // The space is not among the packed codes (they start at 33), so only its width from the main
    // font goes into the header.
    FT_UInt spaceIndex = FT_Get_Char_Index(face, ' ');
    FT_Load_Glyph(face, spaceIndex, FT_LOAD_DEFAULT);
    const int spaceWidth = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));

    // Pack the cells into a power-of-two sheet, one pixel apart.
    int sheetWidth = 64;
    int sheetHeight = 0;
    // Packs cells left to right in rows lineHeight + 1 apart, wrapping when a cell and its gap
    // pass the width; the height is rounded up to a power of two, and while it exceeds the width
    // the width doubles and packing restarts, e.g. 64 wide needing 150 rows gives 256, so it
    // retries at 128.
    for (;;)
    {
        int x = 0, y = 0;
        for (Glyph& g : glyphs)
        {
            if (x + g.advance + 1 > sheetWidth)
            {
                x = 0;
                y += lineHeight + 1;
            }
            g.x = x;
            g.y = y;
            x += g.advance + 1;
        }
        // The last row needs no gap below it.
        const int used = y + lineHeight;
        sheetHeight = 1;
        while (sheetHeight < used)
            sheetHeight *= 2;
        if (sheetHeight <= sheetWidth)
            break;
        sheetWidth *= 2;
    }

    std::vector<unsigned char> rgba(static_cast<size_t>(sheetWidth) * sheetHeight * 4, 0);
    for (const Glyph& g : glyphs)
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 0; x < g.advance; ++x)
            {
                unsigned char* p = &rgba[(static_cast<size_t>(g.y + y) * sheetWidth + g.x + x) * 4];
                // White colour with the coverage as alpha, so the engine can tint the glyphs.
                p[0] = p[1] = p[2] = 255;
                p[3] = g.coverage[static_cast<size_t>(y) * g.advance + x];
            }

    std::string text;
    // Header: a leading 0, line height, spacing, metrics version 3, space width and glyph count.
    text += "0 " + std::to_string(lineHeight) + " " + std::to_string(spacing) + " 3 " + std::to_string(spaceWidth) +
            " " + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& g : glyphs)
    {
        AppendUtf8(text, g.code);
        // Each glyph line: the character in UTF-8, then x, width, y and height of its cell in the
        // sheet.
        text += " " + std::to_string(g.x) + " " + std::to_string(g.advance) + " " + std::to_string(g.y) + " " +
                std::to_string(lineHeight) + "\n";
    }
    const bool kerning = FT_HAS_KERNING(face);
    // A full count by count table, one line per first glyph in glyph order, each pair's kerning in
    // pixels clamped to a signed byte; a font without kerning gives all zeros.
    for (const Glyph& first : glyphs)
    {
        const FT_UInt left = FT_Get_Char_Index(face, first.code);
        for (size_t i = 0; i < glyphs.size(); ++i)
        {
            long value = 0;
            if (kerning)
            {
                FT_Vector delta;
                // FT_Get_Kerning returns 0 on success; on an error the pair keeps 0.
                if (!FT_Get_Kerning(face, left, FT_Get_Char_Index(face, glyphs[i].code), FT_KERNING_DEFAULT, &delta))
                    value = std::lround(delta.x / 64.0);
            }
            value = std::clamp(value, -128L, 127L);
            text += std::to_string(value);
            text += (i + 1 == glyphs.size()) ? "\n" : " ";
        }
    }

    // The faces can go before writing, as everything needed now sits in rgba and text.
    if (fallback)
        FT_Done_Face(fallback);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    if (!WritePng(outBase + ".png", sheetWidth, sheetHeight, rgba))
    {
        std::fprintf(stderr, "fontmaker: cannot write %s.png\n", outBase.c_str());
        return 1;
    }
    FILE* file = std::fopen((outBase + ".txt").c_str(), "wb");
    // The fclose result is checked too, since buffered data reaches the disk only when the file is
    // closed.
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
    {
        std::fprintf(stderr, "fontmaker: cannot write %s.txt\n", outBase.c_str());
        return 1;
    }
    std::printf("fontmaker: %s: %zu glyphs (%d from the fallback), line height %d, sheet %dx%d, kerning %s\n",
                outBase.c_str(), glyphs.size(), borrowed, lineHeight, sheetWidth, sheetHeight, kerning ? "yes" : "no");
    return 0;
}
