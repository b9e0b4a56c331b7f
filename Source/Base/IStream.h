#pragma once
#include <string>

namespace Tavrin {

// Capability bits of a stream.
enum StreamCapability : unsigned
{
    StreamReadable = 1,
    StreamWritable = 2,
    StreamSeekable = 4,
    StreamInMemory = 8  // ReadOptimized hands out pointers into the stream's own memory
};

// Seek origins.
enum StreamOrigin : int
{
    SeekBegin = 0,
    SeekCurrent = 1,
    SeekEnd = 2
};

// A byte stream. Sizes and positions are unsigned 32-bit byte counts.
class IStream
{
public:
    virtual ~IStream() = default;
    virtual std::wstring GetName() const = 0;
    virtual unsigned GetCapabilities() const = 0;
    virtual unsigned GetSize() const = 0;
    virtual bool AtEnd() const = 0;
    // Bytes read; 0 at the end or on failure.
    virtual unsigned Read(void* buffer, unsigned count) = 0;
    // Points data at the stream's own memory at the current position and advances by the
    // returned count (no copy). Only for streams with StreamInMemory.
    virtual unsigned ReadOptimized(const void*& data, unsigned count) = 0;
    virtual unsigned Write(const void* buffer, unsigned count) = 0;
    virtual void Seek(int origin, int offset) = 0;
    virtual unsigned Tell() const = 0;

    static bool CanReadOptimized(const IStream& stream) { return (stream.GetCapabilities() & StreamInMemory) != 0; }
};

// Copies the rest of source into destination. False when a read gave nothing before the
// source's end or a write was short; the copy then stops there.
bool CopyStream(IStream& destination, IStream& source);

}
