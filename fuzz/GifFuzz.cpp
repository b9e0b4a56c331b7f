// libFuzzer target: the GIF decoder (32-bit and mask modes) on arbitrary bytes.
#include "Graphics/GifDecoder.h"
#include "Graphics/ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Screens of millions of pixels are valid but only slow the search down.
    if (size >= 10 && std::size_t(data[6] | (data[7] << 8)) * std::size_t(data[8] | (data[9] << 8)) > (1u << 18))
        return 0;
    int width = 0, height = 0;
    bool transparency = false;
    auto pixels = Tavrin::ReadGIF(data, size, width, height, transparency);
    if (pixels)
    {
        if (!Tavrin::IsDecodableSize(width, height))
            std::abort();
        // Every pixel of the reported size must be there.
        volatile std::uint32_t last = pixels[std::size_t(width) * std::size_t(height) - 1];
        (void)last;
    }
    else if (width != 0 || height != 0)
        std::abort();
    auto grey = Tavrin::ReadGIFMask(data, size, width, height);
    if (grey)
    {
        volatile std::uint8_t last = grey[std::size_t(width) * std::size_t(height) - 1];
        (void)last;
    }
    return 0;
}
