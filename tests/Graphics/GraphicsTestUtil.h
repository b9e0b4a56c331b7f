/*
 * Builds Tavrin::Image objects from pixel vectors for tests, makes random ARGB pixel data, and
 * copies an image's pixels back out so a whole picture can be compared in one check.
 */
#pragma once
// Small helpers shared by the graphics tests.
#include "Graphics/Image.h"
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace GraphicsTest {

inline std::unique_ptr<Tavrin::Image> MakeImage(int width, int height, const std::vector<uint32_t>& pixels,
                                                bool hasAlpha = true, bool hasColorKey = false)
{
    // The buffer holds exactly pixels.size() words and goes to the Image constructor unfreed here;
    // the caller must pass width * height pixels, as nothing checks the count.
    uint32_t* data = new uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), data);
    return std::make_unique<Tavrin::Image>(data, width, height, hasAlpha, hasColorKey);
}

inline std::unique_ptr<Tavrin::Image> FilledImage(int width, int height, uint32_t color, bool hasAlpha = true)
{
    // The size_t cast keeps width * height from overflowing int before the vector is sized.
    return MakeImage(width, height, std::vector<uint32_t>(size_t(width) * height, color), hasAlpha);
}

// Random pixels whose alpha bytes favour the edges the blitters treat specially.
inline std::vector<uint32_t> RandomPixels(std::mt19937& rng, size_t count)
{
    static const uint32_t alphas[] = {0, 1, 15, 16, 17, 127, 128, 239, 240, 254, 255};
    std::vector<uint32_t> out(count);
    for (uint32_t& p : out)
    {
        // One pixel in three takes a uniformly random alpha and the rest pick from the table; the
        // colour bits come from a separate draw, so alpha and RGB vary independently.
        const uint32_t a = (rng() % 3 == 0) ? (rng() & 0xFF) : alphas[rng() % (sizeof(alphas) / sizeof(alphas[0]))];
        p = (a << 24) | (rng() & 0xFFFFFF);
    }
    return out;
}

inline std::vector<uint32_t> Pixels(const Tavrin::Image& image)
{
    const uint32_t* p = image.GetPixels();
    // Reads width * height words from GetPixels, treating the rows as packed with no padding
    // between them.
    return std::vector<uint32_t>(p, p + size_t(image.GetWidth()) * image.GetHeight());
}

}
