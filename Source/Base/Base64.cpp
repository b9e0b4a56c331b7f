/*
 * Encodes a stream's remaining bytes as Base64 text and decodes such text back into a stream. Each
 * direction is a small state machine: a step counter and a pending value that carries bits between
 * characters. Encoding turns every three bytes into four 6-bit alphabet indices, and decoding
 * turns four 6-bit values back into three bytes.
 */
#include "Base/Base64.h"

#include "Base/IStream.h"

namespace Tavrin {

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its 6-bit value, or -1 for anything outside the alphabet, which the decoder
// then skips.
int DecodeCharacter(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c - L'A';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 26;
    if (c >= L'0' && c <= L'9')
        return c - L'0' + 52;
    if (c == L'+')
        return 62;
    if (c == L'/')
        return 63;
    return -1;
}

}

std::wstring Base64Encode(IStream& stream)
{
    std::wstring out;
    int step = 0;
    unsigned pending = 0;
    unsigned char byte;
    while (!stream.AtEnd() && stream.Read(&byte, 1) == 1)
    {
        // Step counts bytes within a group of three, and pending holds the previous byte's low
        // bits, already shifted into place for the next index. Example: byte 0x4D gives index 0x4D
        // >> 2 = 19 ('T') and pending (0x4D & 3) << 4 = 16.
        switch (step)
        {
        case 0:
            out.push_back(alphabet[byte >> 2]);
            pending = (byte & 0x03) << 4;
            step = 1;
            break;
        case 1:
            out.push_back(alphabet[pending | (byte >> 4)]);
            pending = (byte & 0x0F) << 2;
            step = 2;
            break;
        default:
            out.push_back(alphabet[pending | (byte >> 6)]);
            out.push_back(alphabet[byte & 0x3F]);
            step = 0;
            break;
        }
    }
    // A cut-short group still flushes its pending bits as one character and is filled to four with
    // '=': one leftover byte gives two characters and "==", two give three and "=".
    if (step == 1)
    {
        out.push_back(alphabet[pending]);
        out += L"==";
    }
    else if (step == 2)
    {
        out.push_back(alphabet[pending]);
        out += L"=";
    }
    return out;
}

void Base64Decode(const std::wstring& text, IStream& stream)
{
    int step = 0;
    unsigned pending = 0;
    for (wchar_t c : text)
    {
        int value = DecodeCharacter(c);
        if (value < 0)
            continue;
        unsigned char byte;
        // Each character adds six bits, and a byte is written whenever eight are complete, so
        // steps 1 to 3 each write one byte and step 0 only stores bits.
        switch (step)
        {
        case 0:
            pending = static_cast<unsigned>(value) << 2;
            step = 1;
            break;
        case 1:
            byte = static_cast<unsigned char>(pending | (value >> 4));
            stream.Write(&byte, 1);
            pending = (static_cast<unsigned>(value) & 0x0F) << 4;
            step = 2;
            break;
        case 2:
            byte = static_cast<unsigned char>(pending | (value >> 2));
            stream.Write(&byte, 1);
            pending = (static_cast<unsigned>(value) & 0x03) << 6;
            step = 3;
            break;
        default:
            byte = static_cast<unsigned char>(pending | value);
            stream.Write(&byte, 1);
            step = 0;
            break;
        }
    }
}

}
