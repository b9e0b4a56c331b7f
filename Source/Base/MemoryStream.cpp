/*
 * Two in-memory streams share one seek and read logic. SeekPosition clamps a target to the data.
 * TakeBytes hands out a pointer into the data and advances the cursor. Read copies whatever
 * ReadOptimized hands out. MemoryStream owns a growable vector and writes into it;
 * ReadOnlyMemoryStream reads a caller's block and refuses writes.
 */
#include "Base/MemoryStream.h"

#include "Base/Errors.h"

#include <algorithm>
#include <cstring>

namespace Tavrin {

namespace {

// New position for a seek, clamped to 0..size.
unsigned SeekPosition(unsigned size, unsigned position, int origin, int offset)
{
    // Worked in long long so that negative targets survive: size 10, cursor 4 and offset -7 from
    // the current position give -3, which is clamped to 0.
    long long base = origin == SeekBegin ? 0 : origin == SeekEnd ? size : position;
    long long target = base + offset;
    return static_cast<unsigned>(std::clamp<long long>(target, 0, size));
}

// Hands out up to count bytes of base[0..size) from cursor on, and moves the cursor past them.
unsigned TakeBytes(const unsigned char* base, unsigned size, unsigned& cursor, const void*& data, unsigned count)
{
    // The cursor never passes size, so size - cursor cannot wrap. Size 10, cursor 8 and count 5
    // give 2 bytes, and the cursor ends at 10.
    unsigned n = std::min(count, size - cursor);
    data = n > 0 ? base + cursor : nullptr;
    cursor += n;
    return n;
}

// Read in terms of ReadOptimized: copies what the stream hands out.
unsigned CopyOut(IStream& stream, void* out, unsigned count)
{
    const void* data = nullptr;
    unsigned n = stream.ReadOptimized(data, count);
    if (n > 0)
        std::memcpy(out, data, n);
    return n;
}

}

MemoryStream::MemoryStream(const std::wstring& name) : name(name)
{
}

unsigned MemoryStream::GetSize() const
{
    return static_cast<unsigned>(buffer.size());
}

bool MemoryStream::AtEnd() const
{
    return Tell() == GetSize();
}

unsigned MemoryStream::Read(void* out, unsigned count)
{
    return CopyOut(*this, out, count);
}

unsigned MemoryStream::ReadOptimized(const void*& data, unsigned count)
{
    // The handed-out pointer points into the vector, so a later Write that grows the buffer can
    // move the data under it.
    return TakeBytes(buffer.data(), GetSize(), cursor, data, count);
}

unsigned MemoryStream::Write(const void* data, unsigned count)
{
    if (count == 0)
        return 0;
    // A write that would carry the position past 32 bits is refused whole and returns 0.
    if (static_cast<unsigned long long>(cursor) + count > 0xFFFFFFFFull)
        return 0;
    if (cursor + count > buffer.size())
        buffer.resize(cursor + count);
    std::memcpy(buffer.data() + cursor, data, count);
    cursor += count;
    return count;
}

void MemoryStream::Seek(int origin, int offset)
{
    if (buffer.empty())
        return;
    cursor = SeekPosition(GetSize(), cursor, origin, offset);
}

unsigned MemoryStream::Tell() const
{
    return cursor;
}

ReadOnlyMemoryStream::ReadOnlyMemoryStream(const std::wstring& name, const void* data, unsigned size)
    : name(name),
      begin(static_cast<const unsigned char*>(data)),
      size(data ? size : 0)
{
}

unsigned ReadOnlyMemoryStream::Read(void* out, unsigned count)
{
    return CopyOut(*this, out, count);
}

unsigned ReadOnlyMemoryStream::ReadOptimized(const void*& data, unsigned count)
{
    return TakeBytes(begin, size, cursor, data, count);
}

unsigned ReadOnlyMemoryStream::Write(const void*, unsigned)
{
    throw TAVRIN_ERROR("ReadOnlyMemoryStream::Write is not implemented.");
}

void ReadOnlyMemoryStream::Seek(int origin, int offset)
{
    cursor = SeekPosition(size, cursor, origin, offset);
}

}
