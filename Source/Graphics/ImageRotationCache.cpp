/*
 * Keeps a fixed ring of image slots, one for each equal step of a full turn, and maps any angle to
 * the nearest slot. Each slot also records whether the cache owns its image. Owned images are
 * deleted when they are replaced or flushed; StoreImage entries are only referenced.
 */
#include "Graphics/ImageRotationCache.h"
#include "Graphics/Image.h"
#include <cmath>

namespace Tavrin {

namespace {

const float TwoPiF = 2.0f * std::acos(-1.0f);

// Into [0, 2 pi], both ends kept; non-finite angles count as 0.
float NormalizeRadians(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    // Large magnitudes are first brought within one turn by fmod, so the loops below run only a
    // few times.
    if (a < -4.0f * TwoPiF || a > 4.0f * TwoPiF)
        a = std::fmod(a, TwoPiF);
    while (a < 0.0f)
        a += TwoPiF;
    while (a > TwoPiF)
        a -= TwoPiF;
    return a;
}

}

// A count of zero or less becomes 1, giving one slot that covers the whole turn.
ImageRotationCache::ImageRotationCache(int n)
    : entries(n > 0 ? n : 1, nullptr),
      owned(n > 0 ? n : 1, false),
      count(n > 0 ? n : 1)
{
    step = Angle{TwoPiF / float(count)};
    inverseStep = 1.0f / step.radians;
}

ImageRotationCache* ImageRotationCache::FromStep(Angle stepAngle)
{
    int n = 1;
    if (stepAngle.radians > 0.0f && std::isfinite(stepAngle.radians))
    {
        const float ratio = std::ceil(TwoPiF / stepAngle.radians);
        // The count is capped at 4096; a step of 1 radian gives ceil(6.283) = 7. A zero, negative
        // or non-finite step leaves the count at 1.
        n = ratio > 4096.0f ? 4096 : int(ratio);
    }
    return new ImageRotationCache(n);
}

ImageRotationCache::~ImageRotationCache()
{
    Flush();
}

int ImageRotationCache::IndexOf(Angle angle) const
{
    // Adding half a step rounds to the nearest slot. With count 8, angle 0.5 becomes 0.893, then
    // 0.893 * 1.273 = 1.137, so the index is 1. The modulo turns exactly 2 pi into 0.
    const float a = NormalizeRadians(angle.radians + step.radians * 0.5f);
    return int(a * inverseStep) % count;
}

Image* ImageRotationCache::Get(int index) const
{
    return index >= 0 && index < count ? entries[index] : nullptr;
}

void ImageRotationCache::Set(int index, Image* image, bool own)
{
    if (index < 0 || index >= count)
    {
        // An out-of-range index still takes ownership, so an owned image is deleted rather than
        // kept.
        if (own)
            delete image;
        return;
    }
    // Storing the same pointer again must not delete it.
    if (owned[index] && entries[index] != image)
        delete entries[index];
    entries[index] = image;
    owned[index] = own;
}

void ImageRotationCache::StoreCopy(Angle angle, Image* copy)
{
    Set(IndexOf(angle), copy, true);
}

void ImageRotationCache::StoreImage(int index, Image* image)
{
    Set(index, image, false);
}

void ImageRotationCache::Flush()
{
    for (int i = 0; i < count; ++i)
    {
        if (owned[i])
        {
            delete entries[i];
            entries[i] = nullptr;
            owned[i] = false;
        }
    }
}

}
