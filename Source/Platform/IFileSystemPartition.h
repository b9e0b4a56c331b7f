#pragma once
#include "Platform/FilePath.h"

#include <vector>

namespace Tavrin {

class IStream;
struct FileIdentity;

// One root folder of a partition index. See IFileSystem for the operations.
class IFileSystemPartition
{
public:
    virtual ~IFileSystemPartition() = default;
    virtual bool Exists(FilePath& path) = 0;
    virtual bool Find(const FilePath& pattern, std::vector<FilePath>& out) = 0;
    virtual IStream* Open(const FilePath& path, int access, int creation) = 0;
    // False when the file is not in this partition or it cannot tell (the default).
    virtual bool GetIdentity(const FilePath& path, FileIdentity& identity)
    {
        (void)path;
        (void)identity;
        return false;
    }
    virtual void Delete(const FilePath& path) = 0;
    virtual bool DeleteLeftover(const FilePath& path) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Renames within this partition, replacing the target. True on success.
    virtual bool Rename(const FilePath& from, const FilePath& to) = 0;
    // Renames within this partition, never replacing anything. False with errno ENOENT when the
    // file is not in this partition, EEXIST when the name is taken.
    virtual bool RenameToNew(const FilePath& from, const FilePath& to) = 0;
};

}
