#pragma once
#include "Platform/IFileSystem.h"

namespace Tavrin {

// A stream opened through the file system and closed through it at the end of the scope.
// Get() is null when the open failed.
class ScopedFileStream
{
public:
    ScopedFileStream(IFileSystem* fileSystem, const FilePath& path, int access, int creation)
        : fileSystem(fileSystem),
          stream(fileSystem ? fileSystem->Open(path, access, creation) : nullptr)
    {
    }
    ~ScopedFileStream()
    {
        if (stream)
            fileSystem->Close(stream);
        fileSystem = nullptr;
        stream = nullptr;
    }
    ScopedFileStream(const ScopedFileStream&) = delete;
    ScopedFileStream& operator=(const ScopedFileStream&) = delete;

    IStream* Get() const { return stream; }

private:
    IFileSystem* fileSystem;
    IStream* stream;
};

}
