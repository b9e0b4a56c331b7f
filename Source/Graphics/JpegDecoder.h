#pragma once
#include <cstdint>
#include <memory>

namespace Tavrin {

class IStream;

// Decompresses a JPEG picture (baseline or progressive; grey, colour or CMYK) from the stream's
// position into 0xAARRGGBB pixels, all opaque. On failure logs "JpegFile Error: ..." and
// returns null with width and height 0. A file cut off in the middle still decodes.
std::unique_ptr<uint32_t[]> ReadJPEG(IStream& stream, int& width, int& height);

}
