#pragma once
#include "Platform/IFileSystemPartition.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Tavrin {

// A partition root on disk. Names (folders too) match without regard to letter case.
// Unlocked, a search lists the disk; while locked, searches for a path answer from an index of
// the whole tree built at the first Lock (folders whose names begin with a dot are not indexed).
// The index follows the partition's own changes: files it creates, renames or deletes.
// Folder entries are listed in name order, so both searches agree on which of two files wins.
class Win32FileSystemPartition : public IFileSystemPartition
{
public:
    explicit Win32FileSystemPartition(const std::wstring& root, const std::wstring& subFolder = std::wstring());

    bool Exists(FilePath& path) override;
    bool Find(const FilePath& pattern, std::vector<FilePath>& out) override;
    IStream* Open(const FilePath& path, int access, int creation) override;
    bool GetIdentity(const FilePath& path, FileIdentity& identity) override;
    void Delete(const FilePath& path) override;
    bool DeleteLeftover(const FilePath& path) override;
    void Lock() override;
    void Unlock() override;
    bool Rename(const FilePath& from, const FilePath& to) override;
    bool RenameToNew(const FilePath& from, const FilePath& to) override;

    const std::wstring& GetRoot() const { return root; }

protected:
    // The calls RenameToNew makes that a file system may lack (renameat2 with RENAME_NOREPLACE,
    // link), so that a test can stand in for one. 0, or -1 with errno, as the calls answer.
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    // The time file stamps are taken from, in nanoseconds since 1970, so that a test can move it.
    virtual long long Now() const;

    struct sFileRecord
    {
        std::wstring name;  // base name as spelled on disk
        std::wstring extension;  // with its dot
        std::wstring directory;  // relative to the root, "." for the root itself
    };

private:
    class VisitedFolders;

    std::wstring Absolute(const std::wstring& relative) const;
    // Enters the file at the full disk path into the index, or takes it out; nothing while
    // unlocked.
    void UpdateIndex(const std::wstring& full, bool present);
    // The path's folder relative to the root as spelled on disk ("." for the root), each part
    // matched without regard to case; false when a part is missing.
    bool ResolveFolder(const FilePath& path, std::wstring& resolved) const;
    // The file's full disk name: the entry of another case when one exists. False when the
    // path is not contained or its folder is missing.
    bool ResolveFile(const FilePath& path, std::wstring& full, bool& exists) const;
    // Depth-first in name order. Searching: rewrites path at the first match. Indexing: fills
    // the cache, skipping folders whose names begin with a dot.
    bool SearchTree(const std::wstring& folder, FilePath& path, VisitedFolders& visited, bool indexing);

    struct NoCaseHash
    {
        std::size_t operator()(const std::wstring& text) const;
    };
    struct NoCaseEqual
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    using RecordList = std::vector<sFileRecord>;
    using Cache = std::unordered_map<std::wstring, std::shared_ptr<RecordList>, NoCaseHash, NoCaseEqual>;

    std::wstring root;
    int lockCount = 0;
    Cache cache;
    std::mutex cacheMutex;
};

}
