#pragma once
#include <cstddef>
#include <string>

namespace Tavrin {

// UTF-8 <-> wide text. Bytes that are not valid UTF-8 decode to U+DC80..U+DCFF and encode
// back to the same bytes, so file names from disk round-trip unchanged.
std::wstring Utf8ToWide(const char* text, std::size_t length);
std::wstring Utf8ToWide(const std::string& text);
// Utf8ToWide into an existing string, reusing its storage.
void AssignUtf8(std::wstring& out, const char* text, std::size_t length);
std::string WideToUtf8(const std::wstring& text);
// Encodes one character (the 0xDC80..0xDCFF escapes as their raw byte; surrogates and values
// past U+10FFFF as U+FFFD); returns the byte count.
std::size_t EncodeUtf8(wchar_t c, char out[4]);

}
