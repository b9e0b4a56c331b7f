#pragma once
// A saved picture read back with libpng itself, as any other program would read it.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace GameTest {

// What libpng reads back from a saved picture.
struct ReadBack
{
    bool ok = false;
    int width = 0, height = 0;
    int colorType = -1, bitDepth = 0;
    std::map<std::string, std::string> textsBeforePixels;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
};

// Everything after setjmp. What it fills lives in the caller's objects (result, row), so a
// longjmp out of libpng skips no destructor here and no local changes after setjmp.
inline void ReadPicture(png_structp png, png_infop info, FILE* f, ReadBack& result, std::vector<png_byte>& row)
{
    png_init_io(png, f);
    // png_read_info stops at the first image data chunk: the texts it has seen come before it.
    png_read_info(png, info);
    png_textp texts = nullptr;
    int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i)
        result.textsBeforePixels[texts[i].key] = std::string(texts[i].text, texts[i].text_length);
    result.width = int(png_get_image_width(png, info));
    result.height = int(png_get_image_height(png, info));
    result.colorType = png_get_color_type(png, info);
    result.bitDepth = png_get_bit_depth(png, info);
    row.resize(png_get_rowbytes(png, info));
    for (int y = 0; y < result.height; ++y)
    {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < result.width && row.size() >= std::size_t(result.width) * 4; ++x)
        {
            const png_byte* p = &row[std::size_t(x) * 4];
            result.pixels.push_back(std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 |
                                    p[2]);
        }
    }
    png_read_end(png, nullptr);
    result.ok = true;
}

inline ReadBack ReadWithLibpng(const std::string& file)
{
    ReadBack result;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return result;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row;
    if (info && setjmp(png_jmpbuf(png)) == 0)
        ReadPicture(png, info, f, result, row);  // sets ok once the whole picture is read
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return result;
}

}
