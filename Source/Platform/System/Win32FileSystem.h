#pragma once
#include "Platform/IFileSystem.h"

#include <map>

namespace Tavrin {

class IFileSystemPartition;

// The file system: partition index -> roots in the order added. Registers itself as the
// file-system singleton while it lives. Owns its partitions (deleted by Shutdown).
class Win32FileSystem : public IFileSystem
{
public:
    Win32FileSystem();
    ~Win32FileSystem() override;
    Win32FileSystem(const Win32FileSystem&) = delete;
    Win32FileSystem& operator=(const Win32FileSystem&) = delete;

    void AddPartition(int index, IFileSystemPartition* partition);

    void Initialize() override {}
    void Shutdown() override;
    IStream* Open(const FilePath& path, int access, int creation) override;
    void Close(IStream* stream) override;
    bool GetIdentity(const FilePath& path, FileIdentity& identity) override;
    void Lock() override;
    void Unlock() override;
    bool Exists(FilePath& path) override;
    bool Find(const FilePath& pattern, std::vector<FilePath>& out) override;
    void Delete(const FilePath& path) override;
    bool DeleteLeftover(const FilePath& path) override;
    bool Rename(const FilePath& from, const FilePath& to) override;
    bool RenameToNew(const FilePath& from, const FilePath& to) override;

private:
    const std::vector<IFileSystemPartition*>* PartitionsOf(int index) const;

    std::map<int, std::vector<IFileSystemPartition*>> partitions;
};

}
