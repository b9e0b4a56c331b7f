// Pixel layouts of the DirectDraw stand-in's surfaces: one pixel or one row between a
// surface's layout and 0xAARRGGBB.
#include "Platform/Host/HostDisplayShared.h"

#include <cstring>

namespace Host {

namespace {

// Counts the zero bits below the mask's lowest set bit, which is the shift that brings the channel
// down to bit 0. 0x07E0 gives 5; an empty mask gives 0.
int MaskShift(std::uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Counts the set bits by clearing the lowest one each round. 0x07E0 gives 6.
int MaskBits(std::uint32_t mask)
{
    int bits = 0;
    for (; mask; mask &= mask - 1)
        ++bits;
    return bits;
}

std::uint32_t Channel(std::uint32_t raw, std::uint32_t mask)
{
    if (!mask)
        return 0;
    const int bits = MaskBits(mask);
    std::uint32_t value = (raw & mask) >> MaskShift(mask);
    // Widen to 8 bits by repeating the top bits.
    if (bits >= 8)
        return value >> (bits - 8);
    std::uint32_t wide = value << (8 - bits);
    // Example, a 5-bit value 0x1F: shifted left by 3 it is 0xF8, and OR-ing in 0xF8 >> 5 = 0x07
    // gives 0xFF, so full scale stays full scale.
    wide |= wide >> bits;
    return wide & 0xFF;
}

std::uint32_t Place(std::uint32_t channel, std::uint32_t mask)
{
    if (!mask)
        return 0;
    const int bits = MaskBits(mask);
    // Keeps the top bits of the 8-bit channel. 0xFF into the 6-bit mask 0x07E0 gives 0x3F << 5 =
    // 0x07E0.
    const std::uint32_t value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
    return (value << MaskShift(mask)) & mask;
}

}

std::uint32_t ReadRaw(const std::uint8_t* p, int bytes)
{
    std::uint32_t value = 0;
    // Copies only the low bytes of the word, so bytes must be at most 4. On a little-endian host
    // the first byte becomes the lowest.
    std::memcpy(&value, p, static_cast<size_t>(bytes));
    return value;
}

void WriteRaw(std::uint8_t* p, int bytes, std::uint32_t value)
{
    std::memcpy(p, &value, static_cast<size_t>(bytes));
}

std::uint32_t ToArgb(std::uint32_t raw, const DDPIXELFORMAT& format)
{
    // A format without an alpha mask reads as fully opaque.
    const std::uint32_t a = format.dwRGBAlphaBitMask ? Channel(raw, format.dwRGBAlphaBitMask) : 0xFF;
    return (a << 24) | (Channel(raw, format.dwRBitMask) << 16) | (Channel(raw, format.dwGBitMask) << 8) |
           Channel(raw, format.dwBBitMask);
}

std::uint32_t FromArgb(std::uint32_t argb, const DDPIXELFORMAT& format)
{
    return Place(argb >> 24, format.dwRGBAlphaBitMask) | Place((argb >> 16) & 0xFF, format.dwRBitMask) |
           Place((argb >> 8) & 0xFF, format.dwGBitMask) | Place(argb & 0xFF, format.dwBBitMask);
}

bool SameLayout(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b)
{
    // Alpha masks are not compared, so layouts that differ only in alpha count as the same.
    return a.dwRGBBitCount == b.dwRGBBitCount && a.dwRBitMask == b.dwRBitMask && a.dwGBitMask == b.dwGBitMask &&
           a.dwBBitMask == b.dwBBitMask;
}

bool IsPlainArgb(const DDPIXELFORMAT& format)
{
    return format.dwRGBBitCount == 32 && format.dwRBitMask == 0x00FF0000 && format.dwGBitMask == 0x0000FF00 &&
           format.dwBBitMask == 0x000000FF;
}

// One row of a surface as 0xAARRGGBB words (alpha forced opaque for display).
void RowToArgb(const IDirectDrawSurface7::Data& data, int y, std::uint32_t* out)
{
    const std::uint8_t* row = data.bits + static_cast<size_t>(y) * data.pitch;
    if (IsPlainArgb(data.format))
    {
        // This layout already matches 0xAARRGGBB, so the row is copied whole.
        std::memcpy(out, row, static_cast<size_t>(data.width) * 4);
        return;
    }
    for (int x = 0; x < data.width; ++x)
        out[x] = ToArgb(ReadRaw(row + x * data.bytesPerPixel, data.bytesPerPixel), data.format) | 0xFF000000u;
}

}
