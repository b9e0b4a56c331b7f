/*
 * Owns a packed 0xAARRGGBB pixel buffer together with its size and its alpha and colour-key flags,
 * and keeps an optional cache of rotated copies. Reset is the path that adopts a buffer and
 * refuses null or oversized ones. SetPixel and Reset mark the image dirty. GetRotated compares
 * changes with the value recorded at the cache's last flush to decide when stored rotations are
 * stale.
 */
#include "Graphics/Image.h"
#include "Graphics/ImageTransforms.h"
#include <cstring>

namespace Tavrin {

namespace {

bool ValidSize(int width, int height)
{
    // The product is taken in 64 bits, so large dimensions cannot overflow before the comparison
    // with MaxPixels.
    return width > 0 && height > 0 && int64_t(width) * height <= Image::MaxPixels;
}

}

Image::Image() = default;

Image::Image(int w, int h)
{
    if (!ValidSize(w, h))
    {
        // An invalid size leaves an empty 0 x 0 image that still reports alpha.
        hasAlpha = true;
        return;
    }
    // The trailing () value-initialises every pixel to 0, which is transparent black.
    pixels.reset(new uint32_t[size_t(w) * size_t(h)]());
    width = w;
    height = h;
    hasAlpha = true;
}

Image::Image(uint32_t* data, int w, int h, bool alpha, bool colorKey)
{
    Reset(data, w, h, alpha, colorKey);
}

Image::~Image() = default;

void Image::Reset(uint32_t* data, int w, int h, bool alpha, bool colorKey)
{
    if (data == nullptr || !ValidSize(w, h))
    {
        // Reset takes ownership of data even when it rejects it, so a rejected buffer is freed
        // here.
        delete[] data;
        data = nullptr;
        w = h = 0;
    }
    pixels.reset(data);
    width = w;
    height = h;
    hasAlpha = alpha;
    hasColorKey = colorKey;
    SetDirty();
}

Image* Image::Clone() const
{
    Image* copy = new Image();
    if (pixels)
    {
        const size_t n = size_t(width) * size_t(height);
        uint32_t* data = new uint32_t[n];
        // Each pixel is a uint32_t, hence 4 bytes per pixel.
        std::memcpy(data, pixels.get(), n * 4);
        copy->Reset(data, width, height, hasAlpha, hasColorKey);
    }
    else
    {
        copy->hasAlpha = hasAlpha;
        copy->hasColorKey = hasColorKey;
    }
    return copy;
}

uint32_t Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

void Image::SetPixel(int x, int y, uint32_t color)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    pixels[size_t(y) * size_t(width) + size_t(x)] = color;
    SetDirty();
}

Image* Image::GetRotated(Angle angle)
{
    if (!rotations)
        return nullptr;
    // Copies made from other pixels are dropped. The dirty flag cannot tell: only GetTexture
    // clears it, so without a texture (the software platforms) every call would rotate again.
    if (changes != rotationsChanges)
    {
        rotations->Flush();
        rotationsChanges = changes;
    }
    const int index = rotations->IndexOf(angle);
    if (Image* present = rotations->Get(index))
        return present;
    // Index 0 is a rotation of zero, so the cache stores the image itself instead of a copy.
    if (index == 0)
    {
        rotations->StoreImage(0, this);
        return this;
    }
    // Rotates by the step times the index rather than by the requested angle, so every angle that
    // maps to the same index shares one copy.
    Image* copy = Graphics::RotateImage(*this, Angle{rotations->GetStep().radians * float(index)});
    rotations->StoreCopy(angle, copy);
    return copy;
}

void Image::SetRotationCache(ImageRotationCache* cache)
{
    rotations.reset(cache);
    // The new cache counts as up to date with the pixels as they are now.
    rotationsChanges = changes;
}

bool Image::HasRotation(Angle angle) const
{
    return rotations && rotations->Get(rotations->IndexOf(angle)) != nullptr;
}

}
