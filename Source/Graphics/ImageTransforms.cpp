/*
 * Builds new images from an existing one: a mirror, a rotation, a brightness change and a tint.
 * Each function makes its output with NewLike, which copies the source's alpha and colour-key
 * flags. The per-pixel colour changes share MapPixels, which applies one function to each packed
 * 0xAARRGGBB value in turn.
 */
#include "Graphics/ImageTransforms.h"
#include "Graphics/Image.h"
#include <cmath>
#include <cstdint>

namespace Tavrin::Graphics {

namespace {

Image* NewLike(const Image& source, int width, int height)
{
    Image* out = new Image(width, height);
    out->SetHasAlpha(source.HasAlpha());
    out->SetHasColorKey(source.HasColorKey());
    return out;
}

template <class PerPixel>
Image* MapPixels(const Image& source, PerPixel perPixel)
{
    const int w = source.GetWidth(), h = source.GetHeight();
    Image* out = NewLike(source, w, h);
    // A zero-width result is returned as it is, without touching either pixel buffer.
    if (out->GetWidth() == 0)
        return out;
    const uint32_t* in = source.GetPixels();
    uint32_t* dst = out->GetPixels();
    // The product is taken in size_t so that a large width times height cannot overflow int.
    const size_t n = size_t(w) * size_t(h);
    for (size_t i = 0; i < n; ++i)
        dst[i] = perPixel(in[i]);
    return out;
}

}

Image* MirrorImage(const Image& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    Image* out = NewLike(image, w, h);
    // Output column x takes source column w - 1 - x; for w = 4, column 0 takes column 3.
    for (int y = 0; y < out->GetHeight(); ++y)
        for (int x = 0; x < w; ++x)
            out->GetPixels()[size_t(y) * w + x] = image.GetPixel(w - 1 - x, y);
    return out;
}

Image* RotateImage(const Image& image, Angle angle)
{
    const double pi = std::acos(-1.0);
    float radians = std::isfinite(angle.radians) ? angle.radians : 0.0f;
    const float twoPi = float(2.0 * pi);
    // The angle is brought into [0, 2 pi) so one set of degree tests covers every turn; a
    // non-finite angle counts as 0.
    radians = std::fmod(radians, twoPi);
    if (radians < 0.0f)
        radians += twoPi;
    const float degrees = radians * float(180.0 / pi);
    const int w = image.GetWidth(), h = image.GetHeight();

    // Within a thousandth of a degree counts as an exact multiple of 90, which is copied without
    // resampling.
    auto near = [degrees](float target) { return std::fabs(degrees - target) < 0.001f; };
    if (near(0.0f) || near(360.0f))
        return MapPixels(image, [](uint32_t p) { return p; });
    if (near(90.0f) || near(270.0f))
    {
        const bool quarter = near(90.0f);
        // A quarter turn swaps the sides, so the output is h wide and w tall.
        Image* out = NewLike(image, h, w);
        if (out->GetWidth() == 0)
            return out;
        uint32_t* dst = out->GetPixels();
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < h; ++x)
                dst[size_t(y) * h + x] = quarter ? image.GetPixel(y, h - 1 - x) : image.GetPixel(w - 1 - y, x);
        return out;
    }
    if (near(180.0f))
    {
        Image* out = NewLike(image, w, h);
        for (int y = 0; y < out->GetHeight(); ++y)
            for (int x = 0; x < w; ++x)
                out->GetPixels()[size_t(y) * w + x] = image.GetPixel(w - 1 - x, h - 1 - y);
        return out;
    }

    const float c = std::cos(radians), s = std::sin(radians);
    // This is the bounding box of the turned picture, rounded up by 0.99. For 100 x 50 at 45
    // degrees, 70.71 + 35.36 + 0.99 gives 107 in both directions.
    const int outW = int(float(w) * std::fabs(c) + float(h) * std::fabs(s) + 0.99f);
    const int outH = int(float(h) * std::fabs(c) + float(w) * std::fabs(s) + 0.99f);
    Image* out = NewLike(image, outW, outH);
    if (out->GetWidth() == 0 || w == 0 || h == 0)
        return out;
    // Cosine, sine and the source centre are kept in 16.16 fixed point. Each output pixel,
    // measured from the output centre, is mapped back into the source and takes the nearest source
    // pixel.
    const int64_t cf = int64_t(c * 65536.0f), sf = int64_t(s * 65536.0f);
    const int64_t cu = int64_t(w / 2) << 16, cv = int64_t(h / 2) << 16;
    uint32_t* dst = out->GetPixels();
    for (int i = 0; i < outH; ++i)
    {
        const int64_t dy = i - outH / 2;
        for (int j = 0; j < outW; ++j)
        {
            const int64_t dx = j - outW / 2;
            const int64_t u = (cu + dx * cf + dy * sf) >> 16;
            const int64_t v = (cv - dx * sf + dy * cf) >> 16;
            // Points that fall outside the source become 0, which is fully transparent black.
            dst[size_t(i) * outW + j] = (u >= 0 && v >= 0 && u < w && v < h) ? image.GetPixel(int(u), int(v)) : 0u;
        }
    }
    return out;
}

Image* BrightenImage(const Image& image, float factor)
{
    // factor is turned into 256ths: 0.5 gives 128, so a channel of 200 becomes 128 * 200 / 256 =
    // 100. Results are clamped to 0..255, so a factor above 1 saturates.
    const int64_t k = int64_t(factor * 256.0f);
    return MapPixels(image, [k](uint32_t p) {
        auto scale = [k](uint32_t c) -> uint32_t {
            int64_t v = k * int64_t(c) / 256;
            return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v));
        };
        return (p & 0xFF000000u) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
    });
}

Image* TintImage(const Image& image, int r, int g, int b, int fr, int fg, int fb)
{
    return MapPixels(image, [=](uint32_t p) {
        auto move = [](int c, int t, int f) -> uint32_t {
            // Moves c by f/256 of the distance to t: c 100, t 200 and f 128 give 100 + 50 = 150.
            // The result is clamped to 0..255.
            int v = c + ((f * (t - c)) >> 8);
            return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v));
        };
        return (p & 0xFF000000u) | (move(int((p >> 16) & 0xFF), r, fr) << 16) |
               (move(int((p >> 8) & 0xFF), g, fg) << 8) | move(int(p & 0xFF), b, fb);
    });
}

}
