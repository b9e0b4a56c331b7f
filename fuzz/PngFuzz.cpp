// libFuzzer target: the PNG reader on arbitrary bytes, from memory and through stream reads.
#include "Graphics/ImageLimits.h"
#include "Graphics/ImageLoader.h"
#include "Platform/MemoryStream.h"
#include "StreamOnlyReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const std::unique_ptr<std::uint32_t[]>& pixels, int width, int height)
{
    if (!pixels)
    {
        if (width != 0 || height != 0)
            std::abort();
        return;
    }
    if (!Tavrin::IsDecodableSize(width, height))
        std::abort();
    volatile std::uint32_t last = pixels[std::size_t(width) * std::size_t(height) - 1];
    (void)last;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width = 0, height = 0;
    Tavrin::ReadOnlyMemoryStream memory(L"fuzz", data, unsigned(size));
    Check(Tavrin::ReadPNG(memory, width, height), width, height);
    StreamOnlyReader stream(data, size);
    Check(Tavrin::ReadPNG(stream, width, height), width, height);
    return 0;
}
