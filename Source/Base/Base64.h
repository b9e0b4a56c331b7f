#pragma once
#include <string>

namespace Tavrin {

class IStream;

// Standard Base64 (RFC 4648 alphabet, "=" fill) of the bytes from the stream's current
// position to its end, without line breaks. Rewind the stream first.
std::wstring Base64Encode(IStream& stream);

// Decodes text and writes the bytes at the stream's position. Characters outside the
// alphabet ("=", spaces, line breaks, anything else) are skipped; trailing characters that
// do not complete a byte give nothing.
void Base64Decode(const std::wstring& text, IStream& stream);

}
