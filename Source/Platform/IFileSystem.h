#pragma once
#include "Platform/FilePath.h"

#include <vector>

namespace Tavrin {

class IStream;

// Open access.
enum FileAccess : int
{
    FileAccessRead = 1,
    FileAccessWrite = 2,
    FileAccessReadWrite = 3
};

// Open creation.
enum FileCreation : int
{
    FileCreateAlways = 0,  // create or truncate
    FileCreateNew = 1,  // fail when the file exists
    FileOpenAlways = 2,  // open or create
    FileOpenExisting = 3  // fail when the file is missing
};

// One state of a file, told apart from another without reading it: which file it is (device,
// inode), its size, and its modification and change times to the nanosecond. Any write gives a
// file another change time, but stamps are coarse (a clock tick, or two seconds on FAT): a write
// in the tick of the last change keeps the times. settled tells that the last change lies far
// enough back that any change from now on shows; it is no part of the comparison.
struct FileIdentity
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long size = 0;
    long long modified = 0;  // nanoseconds since 1970
    long long changed = 0;
    bool settled = false;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size && modified == other.modified &&
               changed == other.changed;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// All file access. Names match without regard to letter case (also the folders); a path
// without a folder is searched for below the partition's root. Each partition index stands
// for a list of roots, asked in the order they were added.
class IFileSystem
{
public:
    virtual ~IFileSystem() = default;
    virtual void Initialize() = 0;
    // Deletes every partition.
    virtual void Shutdown() = 0;
    // A stream owned by the caller, to be returned with Close; null on failure or when the
    // path could leave its folder (FilePath::IsContained). Open does not search: resolve a
    // path without a folder with Exists first. Opens for writing never follow a link and take
    // only a regular file with no other name (FileCreateAlways truncates it once that is known).
    virtual IStream* Open(const FilePath& path, int access, int creation) = 0;
    virtual void Close(IStream* stream) = 0;
    // The identity of the file an Open for reading would give (links followed, a regular file
    // only). False when there is none, or the file system cannot tell: then read the file.
    virtual bool GetIdentity(const FilePath& path, FileIdentity& identity)
    {
        (void)path;
        (void)identity;
        return false;
    }
    // Pin and release the folder caches (counted). A pin, not a mutual-exclusion lock.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // True when the file exists; path is then rewritten with the folder where it lies
    // (relative to the root) and the name and extension as spelled on disk.
    virtual bool Exists(FilePath& path) = 0;
    // Lists the entries matching a pattern that has a folder (name with * and ?); each
    // result has the entry's folder, its name without extension and the pattern's extension.
    virtual bool Find(const FilePath& pattern, std::vector<FilePath>& out) = 0;
    virtual void Delete(const FilePath& path) = 0;
    // Deletes the entry of exactly that name (not one in another letter case) only when it is
    // what a cut-off write leaves: a regular file of this user's with no other name. Anything else
    // (a link, a folder, a FIFO, another user's file, a file with another name) is left as it
    // is. True when a file was deleted.
    virtual bool DeleteLeftover(const FilePath& path) = 0;
    // Renames a file over another in the same partition index (both in one root), replacing
    // it in one step: write a temporary file, Close it (which flushes it to disk), then
    // Rename it over the real one. True on success.
    virtual bool Rename(const FilePath& from, const FilePath& to) = 0;
    // Renames a file to a name nothing holds, in the same partition index: never replaces what is
    // at the name (a file, a folder, a link, a FIFO, in any letter case), never goes through a
    // link. False when the name is taken (errno EEXIST) or the file could not be moved. On a file
    // system with neither RENAME_NOREPLACE nor hard links the name is checked free right before
    // a plain rename: only an entry made in that moment could be replaced.
    virtual bool RenameToNew(const FilePath& from, const FilePath& to) = 0;
};

bool HasFileSystem();
// The registered file system; call only when HasFileSystem().
IFileSystem& GetFileSystem();

// Creates a temporary file of the caller's for writing, new (FileCreateNew): never through a link
// planted at the name, never into anything already there. path names the file wanted; a leftover
// of a cut-off write there is deleted first (DeleteLeftover). When anything else holds the name
// (a folder, a link, a FIFO...), it is left as it is and the file is made at a unique name in
// the same folder, <name>.<8 hex digits><extension>, to which path is rewritten. Null on failure,
// errno telling why, path as it was.
IStream* CreateTemporaryFile(IFileSystem& fileSystem, FilePath& path);

// Moves a file aside to a name nothing holds (RenameToNew): to when it is free, else
// <name>.<8 hex digits><extension> in the same folder, to which to is rewritten. What stands at
// the name is left as it is. False when the file could not be moved, errno telling why, to as it was.
bool RenameAside(IFileSystem& fileSystem, const FilePath& from, FilePath& to);

// Windows-style wildcard match, as Find reads a pattern: * any run, ? any one character; letter
// case ignored unless inCase.
bool MatchWildcard(const std::wstring& pattern, const std::wstring& text, bool inCase = false);

// Deletes what cut-off writes through CreateTemporaryFile left in temporary's folder: each entry
// named as temporary (whose name may hold the wildcards * and ?, matched in the letter case
// given) or as a unique name made beside such a name, <name>.<8 hex digits><extension>, that
// DeleteLeftover takes, and whose stem (the name up to its last dot: "12" of "12.act")
// madeStem accepts. Only for names no other writer uses: a file of the pattern that is being
// written at the time would be deleted too.
void DeleteTemporaryLeftovers(IFileSystem& fileSystem, const FilePath& temporary,
                              bool (*madeStem)(const std::wstring& stem));

// Draws numbers 0..99999999 from random stream 2 as the path's name (keeping partition,
// folder and extension) until no entry holds that name: neither a file Exists finds nor anything
// else (a folder, a link, a FIFO) in the folder where the file would be made, in any letter case.
void MakeUniqueFileName(FilePath& path);
// Whether name is one MakeUniqueFileName draws: a number as std::to_wstring writes 0..99999999.
bool IsDrawnFileName(const std::wstring& name);

}
