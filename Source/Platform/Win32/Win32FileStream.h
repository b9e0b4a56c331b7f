#pragma once
#include "Platform/IStream.h"

namespace Tavrin {

// A stream over an open file descriptor, made by a file-system partition's Open.
// Owns the descriptor and closes it on destruction (after flushing it to disk when written).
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
    std::wstring name;
    int descriptor;
    unsigned capabilities;
    bool written = false;
};

}
