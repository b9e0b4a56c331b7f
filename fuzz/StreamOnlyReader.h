/*
 * Wraps a byte block as a stream that reports only readability, so a decoder has to copy bytes out
 * through Read. ReadOptimized, Write and Seek do nothing and return zero. The reader does not own
 * the bytes, so they must outlive it.
 */
#pragma once
// A read-only stream over a block that does not offer its memory, so decoders take their
// stream-reading paths.
#include "Base/IStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class StreamOnlyReader : public Tavrin::IStream
{
public:
    StreamOnlyReader(const std::uint8_t* data, std::size_t size) : data(data), size(unsigned(size)) {}
    std::wstring GetName() const override { return L"fuzz"; }
    unsigned GetCapabilities() const override { return Tavrin::StreamReadable; }
    unsigned GetSize() const override { return size; }
    bool AtEnd() const override { return position >= size; }
    unsigned Read(void* buffer, unsigned count) override
    {
        // Position never passes size, so size - position cannot wrap. A request past the end is
        // cut to the bytes left, and zero at the end.
        if (count > size - position)
            count = size - position;
        std::memcpy(buffer, data + position, count);
        position += count;
        return count;
    }
    unsigned ReadOptimized(const void*&, unsigned) override { return 0; }
    unsigned Write(const void*, unsigned) override { return 0; }
    void Seek(int, int) override {}
    unsigned Tell() const override { return position; }

private:
    const std::uint8_t* data;
    unsigned size;
    unsigned position = 0;
};
