#pragma once
#include "Base/IStream.h"

#include <vector>

namespace Tavrin {

// A growable, named byte buffer; readable, writable, seekable and in memory.
class MemoryStream : public IStream
{
public:
    explicit MemoryStream(const std::wstring& name = std::wstring());

    std::wstring GetName() const override { return name; }
    unsigned GetCapabilities() const override { return 15; }
    unsigned GetSize() const override;
    bool AtEnd() const override;
    unsigned Read(void* buffer, unsigned count) override;
    unsigned ReadOptimized(const void*& data, unsigned count) override;
    unsigned Write(const void* buffer, unsigned count) override;
    void Seek(int origin, int offset) override;
    unsigned Tell() const override;

    // The whole content, whatever the position.
    const std::vector<unsigned char>& GetBuffer() const { return buffer; }
    // Room for this many bytes in all, so that writing them grows the buffer once.
    void Reserve(unsigned size) { buffer.reserve(size); }

private:
    std::wstring name;
    std::vector<unsigned char> buffer;
    unsigned cursor = 0;
};

// Reads a caller's block in place; the block must outlive the stream.
class ReadOnlyMemoryStream : public IStream
{
public:
    ReadOnlyMemoryStream(const std::wstring& name, const void* data, unsigned size);

    std::wstring GetName() const override { return name; }
    unsigned GetCapabilities() const override { return StreamReadable | StreamInMemory; }
    unsigned GetSize() const override { return size; }
    bool AtEnd() const override { return cursor >= size; }
    unsigned Read(void* buffer, unsigned count) override;
    unsigned ReadOptimized(const void*& data, unsigned count) override;
    // Throws engine_error: the block is read-only.
    unsigned Write(const void* buffer, unsigned count) override;
    void Seek(int origin, int offset) override;
    unsigned Tell() const override { return cursor; }

private:
    std::wstring name;
    const unsigned char* begin;
    unsigned size;
    unsigned cursor = 0;
};

}
