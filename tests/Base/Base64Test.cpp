/*
 * Tests Base64Encode and Base64Decode through a MemoryStream. The encoder turns the stream's bytes
 * into text, and the decoder writes bytes into the stream at its position. The tests cover
 * published vectors, round trips of random lengths and all byte values, skipping of foreign
 * characters, and writing in the middle of a stream.
 */
#include "Base/Base64.h"
#include "Base/MemoryStream.h"

#include <gtest/gtest.h>

#include <random>

using namespace Tavrin;

namespace {

std::wstring Encode(const std::string& bytes)
{
    MemoryStream stream;
    stream.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    // Rewinds after writing so the encoder sees the bytes just written.
    stream.Seek(SeekBegin, 0);
    return Base64Encode(stream);
}

std::string Decode(const std::wstring& text)
{
    MemoryStream stream;
    Base64Decode(text, stream);
    return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

}

TEST(Base64, KnownVectors)
{
    struct Case
    {
        const char* bytes;
        const wchar_t* text;
    };
    // RFC 4648 test vectors
    const Case cases[] = {
        {"", L""},
        {"f", L"Zg=="},
        {"fo", L"Zm8="},
        {"foo", L"Zm9v"},
        {"foob", L"Zm9vYg=="},
        {"fooba", L"Zm9vYmE="},
        {"foobar", L"Zm9vYmFy"},
        {"twelve bytes", L"dHdlbHZlIGJ5dGVz"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.text, Encode(c.bytes)) << c.bytes;
        EXPECT_EQ(c.bytes, Decode(c.text)) << c.bytes;
    }
}

TEST(Base64, RoundTripsEveryLengthAndByte)
{
    // The random seed goes into the trace so a failing run can be repeated.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int length = 0; length < 70; ++length)
    {
        std::string bytes;
        for (int i = 0; i < length; ++i)
            bytes.push_back(static_cast<char>(random() & 0xFF));
        std::wstring text = Encode(bytes);
        // Padding fills every last group, so for example 4 bytes give (4 + 2) / 3 * 4 = 8
        // characters.
        EXPECT_EQ((length + 2) / 3 * 4, static_cast<int>(text.size()));
        EXPECT_EQ(bytes, Decode(text));
    }
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(all, Decode(Encode(all)));
}

TEST(Base64, DecoderSkipsForeignCharacters)
{
    EXPECT_EQ("foobar", Decode(L"Zm9v\r\n YmFy"));
    EXPECT_EQ("f", Decode(L"Zg"));  // fill characters are optional
    // '-' and '_' are skipped like any other foreign character, so the URL-safe alphabet is not
    // decoded.
    EXPECT_EQ("foo", Decode(L"Z!m-9_v\u00e9\u20ac=="));
    EXPECT_EQ("", Decode(L"Z"));  // a lone character completes no byte
    EXPECT_EQ("", Decode(L"===*** \t"));
}

TEST(Base64, DecodesAtStreamPosition)
{
    MemoryStream stream;
    stream.Write("0123456789", 10);
    stream.Seek(SeekBegin, 2);
    Base64Decode(L"QUI=", stream);  // "AB"
    // The decoded "AB" overwrites bytes 2 and 3 in place, and the stream keeps its length.
    EXPECT_EQ("01AB456789", std::string(stream.GetBuffer().begin(), stream.GetBuffer().end()));
}
