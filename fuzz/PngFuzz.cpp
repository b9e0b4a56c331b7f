// libFuzzer target: the PNG reader on arbitrary bytes, from memory and through stream reads.
#include "Graphics/ImageLoader.h"
#include "PictureReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return PictureReaderFuzz::Run(data, size, Tavrin::ReadPNG);
}
