/*
 * Converts UTF-8 to wide strings and back. Bytes that do not start a valid sequence become 0xDC00
 * plus the byte, and EncodeUtf8 turns that range back into the raw byte, so bad input round-trips.
 * AssignUtf8 widens an ASCII prefix directly and hands the rest to AppendUtf8.
 */
#include "Base/Utf8.h"

#include <cstdint>

namespace Tavrin {

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Decodes from the first byte at or above 0x80 on, appending to out.
void AppendUtf8(std::wstring& out, const unsigned char* p, std::size_t length)
{
    std::size_t i = 0;
    while (i < length)
    {
        unsigned char lead = p[i];
        unsigned long code = 0;
        std::size_t extra = 0;
        unsigned long minimum = 0;
        if (lead < 0x80)
        {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        // The minimum set for each length rejects overlong forms, such as C0 80 for U+0000.
        if ((lead & 0xE0) == 0xC0)
        {
            code = lead & 0x1F;
            extra = 1;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            code = lead & 0x0F;
            extra = 2;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            code = lead & 0x07;
            extra = 3;
            minimum = 0x10000;
        }
        // Continuation bytes used as leads, and leads of F8 or above, leave extra at 0 and are
        // treated as invalid.
        bool valid = extra > 0;
        for (std::size_t k = 1; valid && k <= extra; ++k)
        {
            // A sequence cut off by the end of the input is invalid too.
            if (i + k >= length || !IsContinuation(p[i + k]))
                valid = false;
            else
                code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Example: E2 82 AC gives 2, then 0x82, then 0x20AC, which is at least 0x800, so it is
        // valid.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid)
        {
            // Only the lead byte is escaped; the bytes after it are decoded again on their own.
            out.push_back(static_cast<wchar_t>(0xDC00 + lead));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(code));
        i += extra + 1;
    }
}

}

void AssignUtf8(std::wstring& out, const char* text, std::size_t length)
{
    // Plain ASCII (the usual case for names and numbers) widens byte by byte.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // ASCII widens one char per byte, so length is the full size in the common case.
    out.resize(length);
    wchar_t* w = &out[0];
    std::size_t i = 0;
    for (; i < length && p[i] < 0x80; ++i)
        w[i] = static_cast<wchar_t>(p[i]);
    if (i == length)
        return;
    // Keeps the widened prefix; AppendUtf8 adds the rest.
    out.resize(i);
    AppendUtf8(out, p + i, length - i);
}

std::wstring Utf8ToWide(const char* text, std::size_t length)
{
    std::wstring out;
    AssignUtf8(out, text, length);
    return out;
}

std::wstring Utf8ToWide(const std::string& text)
{
    return Utf8ToWide(text.data(), text.size());
}

std::size_t EncodeUtf8(wchar_t c, char out[4])
{
    std::uint32_t code = static_cast<std::uint32_t>(c);
    if (code >= 0xDC80 && code <= 0xDCFF)
    {
        out[0] = static_cast<char>(code - 0xDC00);  // a raw byte kept by the decoder
        return 1;
    }
    // Nothing UTF-8 cannot hold is written: a reader would refuse the whole text.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80)
    {
        out[0] = static_cast<char>(code);
        return 1;
    }
    std::size_t count = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    static const unsigned char leads[] = {0xC0, 0xE0, 0xF0};
    // Example: for 0x20AC the count is 3, k=2 writes AC and k=1 writes 82, leaving 2; then E0|2
    // gives E2.
    for (std::size_t k = count - 1; k > 0; --k)
    {
        out[k] = static_cast<char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    out[0] = static_cast<char>(leads[count - 2] | code);
    return count;
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    // Each character takes at least one byte.
    out.reserve(text.size());
    char buffer[4];
    for (wchar_t c : text)
        out.append(buffer, EncodeUtf8(c, buffer));
    return out;
}

}
