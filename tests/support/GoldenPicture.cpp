/*
 * Reads and writes golden PNG pictures through libpng's simplified API and compares drawn pixels
 * with them exactly. MatchesGoldenPicture first rewrites the picture when WritingGoldenPictures
 * says so, then reads it back in every run, so a writing run also checks the round trip. It fails
 * on a missing or unreadable file, a size mismatch, or any differing pixel.
 */
#include "GoldenPicture.h"

#include "TestSupport.h"

#include <png.h>

#include <cstdlib>

namespace TestSupport {

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height)
{
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = png_uint_32(width);
    info.height = png_uint_32(height);
    info.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words, little-endian
    // Row stride 0 means rows lie exactly width pixels apart; libpng returns nonzero on success.
    return png_image_write_to_file(&info, path.c_str(), 0, pixels, 0, nullptr) != 0;
}

std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height)
{
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&info, path.c_str()))
        return {};
    // Set after begin_read, which filled format with the file's own layout; finish_read then
    // converts whatever the file holds to these BGRA words.
    info.format = PNG_FORMAT_BGRA;
    width = int(info.width);
    height = int(info.height);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    if (!png_image_finish_read(&info, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}

bool WritingGoldenPictures()
{
    const char* write = std::getenv("TAVRIN_WRITE_GOLDEN");
    // An empty value and "0" both mean off, so TAVRIN_WRITE_GOLDEN=0 leaves the pictures alone
    // while =1 or =yes rewrites them.
    return write && *write && std::string(write) != "0";
}

::testing::AssertionResult MatchesGoldenPicture(const std::uint32_t* pixels, int width, int height,
                                                const std::string& relative)
{
    const std::string path = DataPath(relative);
    if (WritingGoldenPictures() && !WritePng(path, pixels, width, height))
        return ::testing::AssertionFailure() << "cannot write " << path;
    int goldenWidth = 0, goldenHeight = 0;
    const std::vector<std::uint32_t> golden = ReadPng(path, goldenWidth, goldenHeight);
    if (golden.empty())
        return ::testing::AssertionFailure() << "missing or unreadable " << path;
    if (goldenWidth != width || goldenHeight != height)
        return ::testing::AssertionFailure() << path << " is " << goldenWidth << " x " << goldenHeight
                                             << ", the drawing " << width << " x " << height;
    int different = 0;
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t drawn = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            // Indexing the golden picture by the drawing's width is sound only because the size
            // check above returned on any mismatch.
            const std::uint32_t expected = golden[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            // ++different runs only for a differing pixel, so every difference is counted while
            // only the first five in row order are written into the message.
            if (drawn != expected && ++different <= 5)
                result << "pixel (" << x << ", " << y << "): " << std::hex << drawn << " != " << expected << std::dec
                       << "\n";
        }
    if (different == 0)
        return ::testing::AssertionSuccess();
    return result << different << " pixels differ from " << path;
}

}  // namespace TestSupport
