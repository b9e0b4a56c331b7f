#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tavrin {

class IStream;

// Decoder of GIF87a/GIF89a pictures: the first image of a file only. The result has the size of
// the logical screen; a frame placed inside it leaves the rest transparent (alpha 0 and
// hasTransparency set), a frame reaching outside the screen is refused. Null on any failure:
// missing signature, cut-off file, corrupt code stream, oversized picture.

// 32-bit pixels 0xAARRGGBB; alpha 0 for the transparent index.
std::unique_ptr<uint32_t[]> ReadGIF(IStream& stream, int& width, int& height, bool& hasTransparency);
std::unique_ptr<uint32_t[]> ReadGIF(const void* data, size_t size, int& width, int& height, bool& hasTransparency);
// One grey byte per pixel, (red + green + blue) / 3; for alpha masks.
std::unique_ptr<uint8_t[]> ReadGIFMask(IStream& stream, int& width, int& height);
std::unique_ptr<uint8_t[]> ReadGIFMask(const void* data, size_t size, int& width, int& height);

// Reads the rest of stream into buffer (in place when it lies in memory). False when empty.
bool ReadWholeStream(IStream& stream, std::unique_ptr<uint8_t[]>& copy, const uint8_t*& data, size_t& size);

}
