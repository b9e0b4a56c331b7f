#pragma once
#include <cstdint>

namespace Tavrin {

// Largest picture the decoders accept, in pixels (256 MiB of 32-bit pixels), and the largest
// side. Larger claims in a file header are refused before anything is allocated.
constexpr int64_t MaxDecodedPixels = int64_t(1) << 26;
constexpr int MaxDecodedSide = 32768;

inline bool IsDecodableSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= MaxDecodedSide && height <= MaxDecodedSide &&
           width * height <= MaxDecodedPixels;
}

}
