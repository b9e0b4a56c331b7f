/*
 * Decodes the first image of a GIF file into a buffer the size of the logical screen, either as
 * 32-bit colour or as 8-bit grey for masks. ReadWholeStream gathers the bytes. DecodeFirstFrame
 * walks the blocks through a bounds-checked ByteReader, reads the palettes and the transparent
 * index, then hands the joined data sub-blocks to DecodeLzw, which fills GifFrame.indices in
 * display row order. Compose fills the screen with an outside value and converts the frame's
 * indices through its palette at the frame's offset. Malformed or cut-off input ends in false or
 * null at each step.
 */
#include "Graphics/GifDecoder.h"

#include "Graphics/ImageLimits.h"
#include "Base/IStream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Tavrin {

namespace {

// GIF codes are at most 12 bits wide, so the string table never has more than 4096 entries.
constexpr int MaxCodes = 4096;

struct Palette
{
    uint8_t rgb[256][3];
    // Compose uses size - 1 as an index mask, so size must stay a power of two.
    int size = 256;  // entries; a power of two
};

// One decoded image: its indices (width x height, no padding) and what it needs to convert them.
struct GifFrame
{
    int left = 0, top = 0, width = 0, height = 0;
    Palette palette;
    // Stays -1 unless a graphic control extension flagged a transparent index.
    int transparent = -1;
    std::vector<uint8_t> indices;
};

class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool Take(void* out, size_t count)
    {
        // The test is count > size - pos rather than pos + count > size, so a huge count cannot
        // wrap around; pos never exceeds size.
        if (count > size - pos)
            return false;
        std::memcpy(out, data + pos, count);
        pos += count;
        return true;
    }
    // Returns -1 at the end of data, a value no byte 0..255 can take.
    int Byte() { return pos < size ? data[pos++] : -1; }
    bool AtEnd() const { return pos >= size; }
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

int Word(const uint8_t* p)
{
    // Reads a 16-bit little-endian value: the bytes 0x40 0x01 give 320.
    return p[0] | (p[1] << 8);
}

// The table of a file without one: index i is grey (i, i, i) for every index, whatever the
// screen descriptor's size bits say (they describe a table that is not there).
void GreyPalette(Palette& palette)
{
    palette.size = 256;
    for (int i = 0; i < 256; ++i)
        palette.rgb[i][0] = palette.rgb[i][1] = palette.rgb[i][2] = uint8_t(i);
}

bool ReadPalette(ByteReader& in, Palette& palette, int bits)
{
    // Callers pass a 3-bit field plus one, so bits is 1..8 and size is 2..256, which always fits
    // rgb.
    palette.size = 1 << bits;
    std::memset(palette.rgb, 0, sizeof(palette.rgb));
    return in.Take(palette.rgb, size_t(palette.size) * 3);
}

// Joins the data sub-blocks that follow; false when the chain is cut off.
bool ReadSubBlocks(ByteReader& in, std::vector<uint8_t>& out)
{
    for (;;)
    {
        const int length = in.Byte();
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        // Each sub-block is appended, so out ends up holding their concatenation.
        const size_t at = out.size();
        out.resize(at + size_t(length));
        if (!in.Take(out.data() + at, size_t(length)))
            return false;
    }
}

bool SkipSubBlocks(ByteReader& in)
{
    for (;;)
    {
        const int length = in.Byte();
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        // Checks the skip length against the bytes left before moving pos, so pos never passes
        // size.
        if (size_t(length) > in.size - in.pos)
            return false;
        in.pos += size_t(length);
    }
}

// Row of the n-th stored row of an interlaced image (passes 0/8, 4/8, 2/4, 1/2).
int InterlacedRow(int n, int height)
{
    static const int start[4] = {0, 4, 2, 1};
    static const int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
    {
        // Counts the rows in this pass. For height 10: pass 0 has (10+7)/8 = 2 rows (0, 8), pass 1
        // has 1 (4), pass 2 has 2 (2, 6) and pass 3 has 5 (1, 3, 5, 7, 9). So n = 3 lands in pass
        // 2 as row 2.
        const int rows = start[pass] < height ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (n < rows)
            return start[pass] + n * step[pass];
        n -= rows;
    }
    // Reached only when n >= height; DecodeLzw passes n below height.
    return -1;
}

// The GIF flavour of LZW into frame.indices (row order fixed up for interlace). Data that
// ends early or an end code leave the remaining indices 0; a code that is not yet defined
// (other than the next free one) is a corrupt stream: false.
bool DecodeLzw(const std::vector<uint8_t>& data, int minCodeSize, bool interlaced, GifFrame& frame)
{
    // Above 11 the first code width would exceed the 12-bit limit.
    if (minCodeSize < 1 || minCodeSize > 11)
        return false;
    // For example, minCodeSize 2 gives clear 4, end 5, first free code 6, and codes starting 3
    // bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int width = minCodeSize + 1;
    int next = clear + 2;
    uint16_t prefix[MaxCodes];
    uint8_t suffix[MaxCodes];
    // One slot more than the table, because a chain of up to MaxCodes entries can have
    // firstOfPrevious pushed in front of it.
    uint8_t stack[MaxCodes + 1];
    for (int i = 0; i < clear; ++i)
    {
        prefix[i] = 0;
        suffix[i] = uint8_t(i);
    }

    const size_t total = size_t(frame.width) * size_t(frame.height);
    // Output goes to a separate buffer so interlaced rows can be reordered afterwards. The zero
    // fill is what a truncated stream leaves behind.
    std::vector<uint8_t> linear(total, 0);
    size_t produced = 0;
    const size_t bitCount = data.size() * 8;
    size_t bit = 0;
    int previous = -1;
    uint8_t firstOfPrevious = 0;

    while (produced < total)
    {
        if (bit + size_t(width) > bitCount)
            break;  // out of data: the rest stays 0
        uint32_t word = 0;
        // Codes are packed least significant bit first. A code of up to 12 bits starting anywhere
        // in a byte spans at most three bytes. For example, bit 13 at width 9 reads from byte 1
        // and shifts right by 5. The check above guarantees that the code's own bits lie inside
        // data.
        const size_t byte = bit >> 3;
        for (size_t i = 0; i < 3 && byte + i < data.size(); ++i)
            word |= uint32_t(data[byte + i]) << (8 * i);
        const int code = int((word >> (bit & 7)) & ((1u << width) - 1));
        bit += size_t(width);

        if (code == clear)
        {
            width = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        // A code equal to next is the case where the string is its own prefix plus one character.
        // It is valid only when a previous code exists to extend.
        if (code > next || (code == next && previous < 0))
            return false;

        int depth = 0;
        int walk = code;
        // The string of the next free code is previous's string followed by that string's first
        // character. That character is pushed first so that it comes out last.
        if (code == next)
        {
            stack[depth++] = firstOfPrevious;
            walk = previous;
        }
        // Follows the prefix chain, pushing suffixes in reverse order. The code it stops on, below
        // clear, is the string's first character.
        while (walk >= clear)
        {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[depth++] = uint8_t(walk);
        const uint8_t first = uint8_t(walk);
        // Output stops at total, so any surplus from the last code is dropped.
        while (depth > 0 && produced < total)
            linear[produced++] = stack[--depth];

        // Adds previous + first after every code except the first one after a clear. Once 4096
        // entries exist, the table stops growing and the width stays at 12.
        if (previous >= 0 && next < MaxCodes)
        {
            prefix[next] = uint16_t(previous);
            suffix[next] = first;
            ++next;
            // Width grows as soon as next reaches the current limit. At width 3, adding entry 7
            // makes next 8, so the codes after it are read with 4 bits.
            if (next == (1 << width) && width < 12)
                ++width;
        }
        previous = code;
        firstOfPrevious = first;
    }

    frame.indices.resize(total);
    // Without interlace, the linear buffer is already in display order. Otherwise, stored row n is
    // copied to its display row.
    if (!interlaced)
        frame.indices.swap(linear);
    else
        for (int n = 0; n < frame.height; ++n)
            std::memcpy(&frame.indices[size_t(InterlacedRow(n, frame.height)) * size_t(frame.width)],
                        &linear[size_t(n) * size_t(frame.width)], size_t(frame.width));
    return true;
}

// Reads the first image of the file into frame; screen size into width and height.
bool DecodeFirstFrame(const uint8_t* data, size_t size, int& screenWidth, int& screenHeight, GifFrame& frame)
{
    ByteReader in(data, size);
    uint8_t header[6];
    uint8_t screen[7];
    // Only the three signature bytes are compared; the version bytes are read but not checked.
    if (!in.Take(header, 6) || std::memcmp(header, "GIF", 3) != 0 || !in.Take(screen, 7))
        return false;
    screenWidth = Word(screen);
    screenHeight = Word(screen + 2);
    // The screen size is checked before Compose allocates width x height pixels from it.
    if (!IsDecodableSize(screenWidth, screenHeight))
        return false;
    // In the packed screen byte, bit 7 flags a global table and the low 3 bits give its size.
    const int globalBits = (screen[4] & 7) + 1;
    Palette global;
    if (screen[4] & 0x80)
    {
        if (!ReadPalette(in, global, globalBits))
            return false;
    }
    else
        GreyPalette(global);

    int transparent = -1;
    for (;;)
    {
        const int introducer = in.Byte();
        // 0x3B is the trailer, so reaching it, or the end of data, before any image descriptor is
        // a failure.
        if (introducer < 0 || introducer == 0x3B)
            return false;  // no image before the end
        if (introducer == 0x21)
        {
            const int label = in.Byte();
            if (label == 0xF9)
            {
                // size (4), packed, delay (2), transparent index, then the terminator
                uint8_t control[4];
                const int length = in.Byte();
                // The block length may exceed 4. The extra bytes are skipped after a bounds check,
                // then the remaining sub-blocks are skipped.
                if (length < 4 || !in.Take(control, 4) || size_t(length - 4) > in.size - in.pos)
                    return false;
                in.pos += size_t(length - 4);
                // Each control extension overwrites transparent, so only the last one before the
                // image counts.
                transparent = (control[0] & 1) ? control[3] : -1;
                if (!SkipSubBlocks(in))
                    return false;
            }
            else if (label < 0 || !SkipSubBlocks(in))
                return false;
        }
        else if (introducer == 0x2C)
        {
            uint8_t descriptor[9];
            if (!in.Take(descriptor, 9))
                return false;
            frame.left = Word(descriptor);
            frame.top = Word(descriptor + 2);
            frame.width = Word(descriptor + 4);
            frame.height = Word(descriptor + 6);
            // The frame must lie inside the screen, because Compose writes at top + y and left + x
            // without further checks.
            if (frame.width == 0 || frame.height == 0 || frame.left + frame.width > screenWidth ||
                frame.top + frame.height > screenHeight)
                return false;
            // In the image's packed byte, bit 7 flags a local table, bit 6 interlace, and the low
            // 3 bits the table size.
            if (descriptor[8] & 0x80)
            {
                if (!ReadPalette(in, frame.palette, (descriptor[8] & 7) + 1))
                    return false;
            }
            else
                frame.palette = global;
            frame.transparent = transparent;
            const int minCodeSize = in.Byte();
            std::vector<uint8_t> codes;
            if (minCodeSize < 0 || !ReadSubBlocks(in, codes))
                return false;
            return DecodeLzw(codes, minCodeSize, (descriptor[8] & 0x40) != 0, frame);
        }
        // any other byte is skipped
    }
}

template <class Pixel, class Convert>
std::unique_ptr<Pixel[]> Compose(const GifFrame& frame, int width, int height, Pixel outside, Convert convert)
{
    const size_t count = size_t(width) * size_t(height);
    // A failed allocation yields null instead of throwing.
    std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[count]);
    if (!pixels)
        return nullptr;
    std::fill(pixels.get(), pixels.get() + count, outside);
    // Masking keeps every index inside the table: with 16 entries, index 20 becomes 4.
    const int mask = frame.palette.size - 1;
    for (int y = 0; y < frame.height; ++y)
    {
        const uint8_t* row = &frame.indices[size_t(y) * size_t(frame.width)];
        Pixel* out = &pixels[size_t(frame.top + y) * size_t(width) + size_t(frame.left)];
        for (int x = 0; x < frame.width; ++x)
            out[x] = convert(row[x] & mask);
    }
    return pixels;
}

bool Covers(const GifFrame& frame, int width, int height)
{
    return frame.left == 0 && frame.top == 0 && frame.width == width && frame.height == height;
}

}

std::unique_ptr<uint32_t[]> ReadGIF(const void* data, size_t size, int& width, int& height, bool& hasTransparency)
{
    width = height = 0;
    hasTransparency = false;
    int screenWidth = 0, screenHeight = 0;
    GifFrame frame;
    if (!DecodeFirstFrame(static_cast<const uint8_t*>(data), size, screenWidth, screenHeight, frame))
        return nullptr;
    // Screen pixels outside the frame stay 0, which is transparent black.
    auto pixels = Compose<uint32_t>(frame, screenWidth, screenHeight, 0u, [&frame](int index) {
        const uint8_t* c = frame.palette.rgb[index];
        const uint32_t alpha = index == frame.transparent ? 0u : 0xFF000000u;
        return alpha | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
    });
    if (!pixels)
        return nullptr;
    width = screenWidth;
    height = screenHeight;
    // Transparency is reported whenever a transparent index was set, even if no pixel uses it, or
    // when the frame leaves part of the screen uncovered.
    hasTransparency = frame.transparent >= 0 || !Covers(frame, width, height);
    return pixels;
}

std::unique_ptr<uint8_t[]> ReadGIFMask(const void* data, size_t size, int& width, int& height)
{
    width = height = 0;
    int screenWidth = 0, screenHeight = 0;
    GifFrame frame;
    if (!DecodeFirstFrame(static_cast<const uint8_t*>(data), size, screenWidth, screenHeight, frame))
        return nullptr;
    auto pixels = Compose<uint8_t>(frame, screenWidth, screenHeight, uint8_t(0), [&frame](int index) {
        const uint8_t* c = frame.palette.rgb[index];
        // Averages the three channels: pure red (255, 0, 0) gives 85.
        return uint8_t((c[0] + c[1] + c[2]) / 3);
    });
    if (!pixels)
        return nullptr;
    width = screenWidth;
    height = screenHeight;
    return pixels;
}

bool ReadWholeStream(IStream& stream, std::unique_ptr<uint8_t[]>& copy, const uint8_t*& data, size_t& size)
{
    // Only the bytes from the current position onward are taken. If Tell is at or past the end,
    // size is 0 and the function fails.
    const unsigned position = stream.Tell();
    const unsigned total = stream.GetSize();
    size = total > position ? total - position : 0;
    data = nullptr;
    if (size == 0)
        return false;
    // When the stream supports an optimized read, data points at a block the stream provides and
    // copy stays empty. Otherwise the bytes are read into copy, which must outlive data.
    if (IStream::CanReadOptimized(stream))
    {
        const void* block = nullptr;
        size = stream.ReadOptimized(block, unsigned(size));
        data = static_cast<const uint8_t*>(block);
        return size > 0;
    }
    copy.reset(new (std::nothrow) uint8_t[size]);
    if (!copy)
        return false;
    // size becomes the number of bytes actually read, which may be fewer than requested.
    size = stream.Read(copy.get(), unsigned(size));
    data = copy.get();
    return size > 0;
}

std::unique_ptr<uint32_t[]> ReadGIF(IStream& stream, int& width, int& height, bool& hasTransparency)
{
    std::unique_ptr<uint8_t[]> copy;
    const uint8_t* data;
    size_t size;
    width = height = 0;
    hasTransparency = false;
    // copy keeps the bytes alive until decoding returns within this function.
    if (!ReadWholeStream(stream, copy, data, size))
        return nullptr;
    return ReadGIF(data, size, width, height, hasTransparency);
}

std::unique_ptr<uint8_t[]> ReadGIFMask(IStream& stream, int& width, int& height)
{
    std::unique_ptr<uint8_t[]> copy;
    const uint8_t* data;
    size_t size;
    width = height = 0;
    if (!ReadWholeStream(stream, copy, data, size))
        return nullptr;
    return ReadGIFMask(data, size, width, height);
}

}
