// libFuzzer target: the Base64 decoder on arbitrary text, and encode/decode round trips.
#include "Base/Base64.h"
#include "Base/Utf8.h"
#include "Base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;

    // Any text decodes without failing, to at most 3 bytes per 4 characters.
    std::wstring text = Tavrin::Utf8ToWide(reinterpret_cast<const char*>(data), size);
    Tavrin::MemoryStream decoded;
    Tavrin::Base64Decode(text, decoded);
    if (decoded.GetSize() > text.size() * 3 / 4)
        std::abort();

    // Re-encoding what was decoded and decoding again gives the same bytes.
    decoded.Seek(Tavrin::SeekBegin, 0);
    std::wstring again = Tavrin::Base64Encode(decoded);
    Tavrin::MemoryStream second;
    Tavrin::Base64Decode(again, second);
    if (second.GetBuffer() != decoded.GetBuffer())
        std::abort();

    // The bytes themselves round-trip.
    Tavrin::MemoryStream bytes;
    if (size > 0)
        bytes.Write(data, static_cast<unsigned>(size));
    bytes.Seek(Tavrin::SeekBegin, 0);
    std::wstring encoded = Tavrin::Base64Encode(bytes);
    if (encoded.size() != (size + 2) / 3 * 4)
        std::abort();
    Tavrin::MemoryStream back;
    Tavrin::Base64Decode(encoded, back);
    if (back.GetSize() != size || (size > 0 && std::memcmp(back.GetBuffer().data(), data, size) != 0))
        std::abort();
    return 0;
}
