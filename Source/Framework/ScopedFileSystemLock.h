#pragma once
#include "Platform/IFileSystem.h"

namespace Tavrin {

// Pins the file system's folder caches for its lifetime (when enabled and there is one).
class ScopedFileSystemLock
{
public:
    ScopedFileSystemLock(IFileSystem* fileSystem, bool enabled) : fileSystem(fileSystem)
    {
        if (fileSystem && enabled)
        {
            fileSystem->Lock();
            locked = true;
        }
    }
    ~ScopedFileSystemLock()
    {
        if (locked)
            fileSystem->Unlock();
    }
    ScopedFileSystemLock(const ScopedFileSystemLock&) = delete;
    ScopedFileSystemLock& operator=(const ScopedFileSystemLock&) = delete;

private:
    IFileSystem* fileSystem;
    bool locked = false;
};

}
