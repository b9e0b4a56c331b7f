#pragma once
// Shared body of the picture reader targets: runs a reader from memory and through stream reads
// and checks that a picture it returns is as large as it says.
#include "Graphics/ImageLimits.h"
#include "Base/MemoryStream.h"
#include "StreamOnlyReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace PictureReaderFuzz {

inline void Check(const std::unique_ptr<std::uint32_t[]>& pixels, int width, int height)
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

// read: std::unique_ptr<std::uint32_t[]> (Tavrin::IStream&, int& width, int& height).
template <typename Read>
int Run(const std::uint8_t* data, std::size_t size, Read read)
{
    int width = 0, height = 0;
    Tavrin::ReadOnlyMemoryStream memory(L"fuzz", data, unsigned(size));
    Check(read(memory, width, height), width, height);
    StreamOnlyReader stream(data, size);
    Check(read(stream, width, height), width, height);
    return 0;
}

}
