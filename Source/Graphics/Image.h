#pragma once
#include "Base/Angle.h"
#include "Graphics/BaseImage.h"
#include "Graphics/ImageRotationCache.h"
#include <cstdint>
#include <memory>

namespace Tavrin {

// 32-bit 0xAARRGGBB pixels in memory, rows top first, with the flags that tell the blitters how
// to treat transparency and an optional cache of pre-rotated copies.
class Image : public BaseImage
{
public:
    // Largest pixel count an image may hold (keeps width x height x 4 far from overflow).
    static constexpr int64_t MaxPixels = int64_t(1) << 28;

    // Empty: 0 x 0, no pixels, both flags false.
    Image();
    // Zeroed (transparent black) pixels, hasAlpha true. A size <= 0 or too large gives 0 x 0.
    Image(int width, int height);
    // Takes ownership of pixels (allocated with new[], width x height words).
    Image(uint32_t* pixels, int width, int height, bool hasAlpha, bool hasColorKey);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Copies pixels and both flags, not the rotation cache.
    Image* Clone() const;

    uint32_t GetPixel(int x, int y) const override;
    void SetPixel(int x, int y, uint32_t color);

    uint32_t* GetPixels() { return pixels.get(); }
    const uint32_t* GetPixels() const { return pixels.get(); }
    bool HasAlpha() const { return hasAlpha; }
    bool HasColorKey() const { return hasColorKey; }
    void SetHasAlpha(bool value) { hasAlpha = value; }
    void SetHasColorKey(bool value) { hasColorKey = value; }

    // Replaces the pixel array (taking ownership) and size; a bad size leaves the image empty.
    void Reset(uint32_t* newPixels, int newWidth, int newHeight, bool newHasAlpha, bool newHasColorKey);

    // The pre-rotated copy nearest to angle, owned by the cache; null without a cache.
    Image* GetRotated(Angle angle);
    // Takes ownership of cache (replacing any other).
    void SetRotationCache(ImageRotationCache* cache);
    // Hands the cache over to the caller; the image keeps none.
    ImageRotationCache* ReleaseRotationCache() { return rotations.release(); }
    ImageRotationCache* GetRotationCache() { return rotations.get(); }
    // True when a copy for angle is present (false without a cache).
    bool HasRotation(Angle angle) const;

private:
    std::unique_ptr<uint32_t[]> pixels;
    bool hasAlpha = false;
    bool hasColorKey = false;
    std::unique_ptr<ImageRotationCache> rotations;
    unsigned rotationsChanges = 0;  // the count of changes the cached copies were made from
};

}
