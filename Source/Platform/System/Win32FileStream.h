#pragma once
#include "Base/IStream.h"

#include <memory>

namespace Tavrin {

// A stream over an open file descriptor, made by a file-system partition's Open.
// Owns the descriptor and closes it on destruction (after flushing it to disk when written, and
// every write was whole).
// Keeps its own position; a read-only stream reads ahead in blocks of its own, so small reads
// cost no system call each.
class Win32FileStream : public IStream
{
public:
    // access: 1 read, 2 write, 3 both; the capabilities are (access & 3) | seekable.
    Win32FileStream(const std::wstring& name, int descriptor, int access);
    ~Win32FileStream() override;
    Win32FileStream(const Win32FileStream&) = delete;
    Win32FileStream& operator=(const Win32FileStream&) = delete;

    std::wstring GetName() const override { return name; }
    unsigned GetCapabilities() const override { return capabilities; }
    unsigned GetSize() const override;
    bool AtEnd() const override;
    unsigned Read(void* buffer, unsigned count) override;
    // Throws engine_error: file streams are not in memory.
    unsigned ReadOptimized(const void*& data, unsigned count) override;
    unsigned Write(const void* buffer, unsigned count) override;
    void Seek(int origin, int offset) override;
    unsigned Tell() const override;

private:
    static constexpr unsigned BlockSize = 64 * 1024;

    // The file's size from the descriptor (the cached size when that fails).
    long long QuerySize() const;
    // One read from the descriptor, retried when interrupted; 0 at the end or on failure.
    unsigned ReadDescriptor(void* buffer, unsigned count);
    // Puts the descriptor back at the stream's position and forgets what was read ahead.
    void DropReadAhead();

    std::wstring name;
    int descriptor;
    unsigned capabilities;
    bool written = false;
    bool failed = false;  // a write fell short
    long long position = 0;  // where the next read or write starts
    mutable long long size = 0;  // last size seen; the file only grows through this stream
    std::unique_ptr<char[]> block;  // read-ahead, for read-only streams
    unsigned blockAt = 0;  // next unread byte in block
    unsigned blockFill = 0;  // bytes in block
};

}
