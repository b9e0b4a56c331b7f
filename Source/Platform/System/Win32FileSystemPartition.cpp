/*
 * Maps FilePaths onto files under one root folder, letting letter case differ between path and
 * disk. Each folder part and the file name is tried exactly first, then matched without case in a
 * sorted listing, and ".." is refused. Files open as Win32FileStream, and creating, deleting and
 * renaming avoid links, other kinds of entry and replacing what is already there. Between the
 * first Lock and the last Unlock, an index of every file by base name, built by walking the tree,
 * answers Exists. Open, Delete and the renames keep that index current through UpdateIndex.
 */
#include "Platform/System/Win32FileSystemPartition.h"

#include "Base/Utf8.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cwctype>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin {

namespace {

struct Entry
{
    std::wstring name;
    bool folder;
};

// Upper-cases ASCII directly and anything beyond it through towupper under the current C locale.
// Comparisons, wildcards and hashing all fold this way, so they agree with each other.
wchar_t Fold(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return static_cast<wchar_t>(c - L'a' + L'A');
    if (c < 128)
        return c;
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

// Base name and extension (with its dot), split at the last dot.
std::pair<std::wstring, std::wstring> SplitName(const std::wstring& file)
{
    // "a.b.c" gives "a.b" and ".c"; ".cfg" gives "" and ".cfg"; "readme" gives "readme" and "".
    std::size_t dot = file.rfind(L'.');
    if (dot == std::wstring::npos)
        return {file, std::wstring()};
    return {file.substr(0, dot), file.substr(dot)};
}

std::string Disk(const std::wstring& path)
{
    return WideToUtf8(path);
}

// An empty or "." folder stands for the root itself.
std::wstring Join(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty() || folder == L".")
        return name;
    return folder + L"/" + name;
}

// The entries of a folder in name order, without "." and "..".
std::vector<Entry> ListFolder(const std::wstring& path)
{
    // A folder that cannot be opened lists as empty. Links and entries of unknown type are
    // stat-ed, following links, so a link to a folder counts as a folder. The sort compares raw
    // characters, so "B" comes before "a", and a case-insensitive pick from a listing takes the
    // first in that order.
    std::vector<Entry> entries;
    std::string disk = Disk(path);
    DIR* dir = opendir(disk.c_str());
    if (!dir)
        return entries;
    while (dirent* item = readdir(dir))
    {
        std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = false;
        if (item->d_type == DT_DIR)
            folder = true;
        else if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN)
        {
            struct stat info;
            folder = stat((disk + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({Utf8ToWide(name), folder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// Folder parts, "." and empty parts dropped; either separator.
std::vector<std::wstring> SplitFolder(const std::wstring& folder)
{
    // "a//b/./c\d" gives a, b, c and d. ".." parts are kept for the caller to refuse.
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= folder.size())
    {
        std::size_t end = folder.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = folder.size();
        std::wstring part = folder.substr(start, end - start);
        if (!part.empty() && part != L".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

bool IsFolder(const std::wstring& path)
{
    struct stat info;
    return stat(Disk(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Uses lstat, so a link counts even when its target is missing, while IsFolder follows links.
bool IsPresent(const std::wstring& path)
{
    struct stat info;
    return lstat(Disk(path).c_str(), &info) == 0;
}

// Whether any entry, of any kind, holds the name in the folder, letter case ignored.
bool NameTaken(const std::wstring& folder, const std::wstring& name)
{
    // The exact-name test usually spares a listing; the listing catches the name in another case.
    if (IsPresent(folder + L"/" + name))
        return true;
    const std::vector<Entry> entries = ListFolder(folder);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return SameNoCase(entry.name, name); });
}

// What renameat2 with a flag and link answer on a file system that lacks them (EOPNOTSUPP is
// also ENOTSUP here).
bool Unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Makes a new name in the folder of the full path durable.
void SyncFolderOf(const std::wstring& full)
{
    // The folder is everything before the last '/'. A failure to open or sync it is ignored.
    const std::wstring folder = full.substr(0, full.rfind(L'/'));
    int descriptor = open(Disk(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        fsync(descriptor);
        close(descriptor);
    }
}

}

// '?' matches one character and '*' matches any run. On a mismatch, the last '*' takes one more
// character and matching resumes after it. With "*.tmp" on "a.tmp", '*' first matches nothing and
// '.' fails against 'a', so '*' takes "a" and ".tmp" then matches. inCase true compares exactly
// and false compares through Fold. Trailing '*'s match an empty rest.
bool MatchWildcard(const std::wstring& pattern, const std::wstring& text, bool inCase)
{
    std::size_t p = 0, t = 0, starP = std::wstring::npos, starT = 0;
    while (t < text.size())
    {
        if (p < pattern.size() &&
            (pattern[p] == L'?' || pattern[p] == text[t] || (!inCase && Fold(pattern[p]) == Fold(text[t]))))
        {
            ++p;
            ++t;
        }
        else if (p < pattern.size() && pattern[p] == L'*')
        {
            starP = p++;
            starT = t;
        }
        else if (starP != std::wstring::npos)
        {
            p = starP + 1;
            t = ++starT;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

// Guards the recursive listings against folder links that loop.
class Win32FileSystemPartition::VisitedFolders
{
public:
    // False when the folder cannot be stat-ed or its device and inode were entered before. stat
    // follows links, so a link back to an ancestor is caught.
    bool Enter(const std::wstring& path)
    {
        struct stat info;
        if (stat(Disk(path).c_str(), &info) != 0)
            return false;
        return seen.insert({info.st_dev, info.st_ino}).second;
    }

private:
    std::set<std::pair<dev_t, ino_t>> seen;
};

// Hashes folded characters, so names equal under NoCaseEqual share a bucket and index lookups
// ignore case.
std::size_t Win32FileSystemPartition::NoCaseHash::operator()(const std::wstring& text) const
{
    if (text.empty())
        return 0;
    std::uint32_t hash = static_cast<std::uint32_t>(Fold(text[0]));
    for (std::size_t i = 1; i < text.size(); ++i)
        hash = (hash * 31u) ^ static_cast<std::uint32_t>(Fold(text[i]));
    return hash;
}

bool Win32FileSystemPartition::NoCaseEqual::operator()(const std::wstring& a, const std::wstring& b) const
{
    return SameNoCase(a, b);
}

Win32FileSystemPartition::Win32FileSystemPartition(const std::wstring& rootFolder, const std::wstring& subFolder)
    : root(subFolder.empty() ? rootFolder : rootFolder + L"/" + subFolder)
{
}

std::wstring Win32FileSystemPartition::Absolute(const std::wstring& relative) const
{
    return relative.empty() || relative == L"." ? root : root + L"/" + relative;
}

// Does nothing unless the partition is locked and the path lies under root. Otherwise it removes
// the record with the same folder, base name and extension (in any case) and adds it back when
// present, so no file is listed twice. A removal that empties a list drops its key. root +
// "/saves/Slot1.dat" becomes key "Slot1", extension ".dat", folder "saves".
void Win32FileSystemPartition::UpdateIndex(const std::wstring& full, bool present)
{
    std::lock_guard<std::mutex> guard(cacheMutex);
    const std::wstring prefix = root + L"/";
    if (lockCount == 0 || full.compare(0, prefix.size(), prefix) != 0)
        return;
    const std::wstring relative = full.substr(prefix.size());
    const std::size_t slash = relative.rfind(L'/');
    const std::wstring folder = slash == std::wstring::npos ? L"." : relative.substr(0, slash);
    const auto split = SplitName(slash == std::wstring::npos ? relative : relative.substr(slash + 1));
    std::shared_ptr<RecordList>& list = cache[split.first];
    if (!list)
        list = std::make_shared<RecordList>();
    list->erase(std::remove_if(list->begin(), list->end(),
                               [&](const sFileRecord& record) {
                                   return record.directory == folder && SameNoCase(record.name, split.first) &&
                                          SameNoCase(record.extension, split.second);
                               }),
                list->end());
    if (present)
        list->push_back({split.first, split.second, folder});
    else if (list->empty())
        cache.erase(split.first);
}

// Gives the folder relative to root in its on-disk case, or "." when the path names none. A part
// that exists as written is used as is; otherwise the first folder in listing order that is equal
// without case is used. Returning false on ".." or a missing part keeps every result inside root.
bool Win32FileSystemPartition::ResolveFolder(const FilePath& path, std::wstring& resolved) const
{
    resolved = L".";
    if (!path.HasDirectory())
        return true;
    std::wstring current;
    for (const std::wstring& part : SplitFolder(path.GetDirectory()))
    {
        if (part == L"..")
            return false;
        std::wstring exact = Join(current, part);
        if (IsFolder(Absolute(exact)))
        {
            current = exact;
            continue;
        }
        bool found = false;
        for (const Entry& entry : ListFolder(Absolute(current)))
        {
            if (entry.folder && SameNoCase(entry.name, part))
            {
                current = Join(current, entry.name);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    if (!current.empty())
        resolved = current;
    return true;
}

// Returns true even when no file is there. In that case full names the wanted file in the resolved
// folder, ready for creation, and exists stays false. An entry of any kind at the exact name
// counts, but the case-insensitive fallback takes only non-folders.
bool Win32FileSystemPartition::ResolveFile(const FilePath& path, std::wstring& full, bool& exists) const
{
    exists = false;
    if (!path.IsContained())
        return false;
    std::wstring folder;
    if (!ResolveFolder(path, folder))
        return false;
    std::wstring file = path.GetFileName();
    full = Absolute(folder) + L"/" + file;
    if (IsPresent(full))
    {
        exists = true;
        return true;
    }
    for (const Entry& entry : ListFolder(Absolute(folder)))
    {
        if (!entry.folder && SameNoCase(entry.name, file))
        {
            full = Absolute(folder) + L"/" + entry.name;
            exists = true;
            break;
        }
    }
    return true;
}

// Walks depth first in listing order, and a folder already visited returns false. When indexing,
// it records every file, skips folders whose name starts with '.', and always returns false so the
// whole tree is walked; the caller holds cacheMutex because cache is written here. When searching,
// it stops at the first file equal to path's name and extension without case, and rewrites path
// with the disk's case and folder.
bool Win32FileSystemPartition::SearchTree(const std::wstring& folder, FilePath& path, VisitedFolders& visited,
                                          bool indexing)
{
    if (!visited.Enter(Absolute(folder)))
        return false;
    for (const Entry& entry : ListFolder(Absolute(folder)))
    {
        if (entry.folder)
        {
            if (indexing && entry.name[0] == L'.')
                continue;
            if (SearchTree(Join(folder, entry.name), path, visited, indexing))
                return true;
            continue;
        }
        auto split = SplitName(entry.name);
        if (indexing)
        {
            std::shared_ptr<RecordList>& list = cache[split.first];
            if (!list)
                list = std::make_shared<RecordList>();
            list->push_back({split.first, split.second, folder.empty() ? L"." : folder});
        }
        else if (SameNoCase(split.first, path.name) && SameNoCase(split.second, path.extension))
        {
            path.name = split.first;
            path.extension = split.second;
            path.SetDirectory(folder.empty() ? L"." : folder);
            return true;
        }
    }
    return false;
}

// A non-empty index answers alone, by base name whatever folder path names, taking the first
// record with the extension. Without an index, a path with a folder is looked up only in that
// folder, and one without a folder searches the whole tree. Either way, path is rewritten to match
// what was found.
bool Win32FileSystemPartition::Exists(FilePath& path)
{
    if (!path.IsContained())
        return false;
    {
        std::lock_guard<std::mutex> guard(cacheMutex);
        if (!cache.empty())
        {
            auto it = cache.find(path.name);
            if (it == cache.end())
                return false;
            for (const sFileRecord& record : *it->second)
            {
                if (SameNoCase(record.extension, path.extension))
                {
                    path.name = record.name;
                    path.extension = record.extension;
                    path.SetDirectory(record.directory);
                    return true;
                }
            }
            return false;
        }
    }
    if (path.HasDirectory())
    {
        std::wstring folder;
        if (!ResolveFolder(path, folder))
            return false;
        for (const Entry& entry : ListFolder(Absolute(folder)))
        {
            if (entry.folder)
                continue;
            auto split = SplitName(entry.name);
            if (SameNoCase(split.first, path.name) && SameNoCase(split.second, path.extension))
            {
                path.name = split.first;
                path.extension = split.second;
                path.SetDirectory(folder);
                return true;
            }
        }
        return false;
    }
    VisitedFolders visited;
    return SearchTree(std::wstring(), path, visited, false);
}

// Lists only a named folder. Entries of any kind that match the file name are added with the
// pattern's extension rather than their own. The result is whether out holds anything, counting
// entries that were already there before the call.
bool Win32FileSystemPartition::Find(const FilePath& pattern, std::vector<FilePath>& out)
{
    if (!pattern.HasDirectory() || !pattern.IsContained())
        return !out.empty();
    std::wstring folder;
    if (!ResolveFolder(pattern, folder))
        return !out.empty();
    std::wstring wanted = pattern.GetFileName();
    for (const Entry& entry : ListFolder(Absolute(folder)))
    {
        if (MatchWildcard(wanted, entry.name))
            out.push_back(FilePath(pattern.partition, folder, SplitName(entry.name).first, pattern.extension));
    }
    return !out.empty();
}

// access & 3 is 1 read, 2 write, 3 both. creation 0 creates or empties, 1 creates only a new file,
// 2 creates when missing and keeps contents, and 3 opens only what exists. Any refusal after the
// open closes the descriptor and sets errno to EINVAL. A newly made file enters the index, and the
// stream is named by path.name.
IStream* Win32FileSystemPartition::Open(const FilePath& path, int access, int creation)
{
    std::wstring full;
    bool exists = false;
    if (!ResolveFile(path, full, exists))
        return nullptr;
    // Non-blocking, so that a FIFO or device at the name cannot hold the open; such an entry is
    // refused below, and a regular file gets blocking access back. What is written is never
    // reached through a link, and is cut short only once it is known to be a file of its own.
    int flags = O_CLOEXEC | O_NONBLOCK;
    const bool writing = (access & FileAccessWrite) != 0;
    switch (access & 3)
    {
    case 1: flags |= O_RDONLY; break;
    case 2: flags |= O_WRONLY | O_NOFOLLOW; break;
    case 3: flags |= O_RDWR | O_NOFOLLOW; break;
    default: return nullptr;
    }
    switch (creation)
    {
    case 0: flags |= O_CREAT; break;
    // The exists test answers early; O_EXCL still fails with EEXIST if the name appears after that
    // test.
    case 1:
        if (exists)
        {
            errno = EEXIST;
            return nullptr;
        }
        // Never through a link planted at the name, never over anything already there.
        flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    case 2: flags |= O_CREAT; break;
    case 3: break;
    default: return nullptr;
    }
    int descriptor = open(Disk(full).c_str(), flags, 0666);
    if (descriptor < 0)
        return nullptr;
    struct stat info;
    const int status = fcntl(descriptor, F_GETFL);
    // A file with another name (a hard link) may lie outside the folder: never written.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || (writing && info.st_nlink != 1) || status < 0 ||
        fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0 || (creation == 0 && ftruncate(descriptor, 0) != 0))
    {
        close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    if (!exists)
        UpdateIndex(full, true);
    return new Win32FileStream(path.name, descriptor, access & 3);
}

// Times are nanoseconds since the epoch. settled is true once the later of the modification and
// change times is at least the margin in the past. With fine stamps, a file changed 50 ms ago is
// not settled (margin 100 ms); with whole-second stamps, one changed 2 s ago is not settled either
// (margin 3 s).
bool Win32FileSystemPartition::GetIdentity(const FilePath& path, FileIdentity& identity)
{
    std::wstring full;
    bool exists = false;
    if (!ResolveFile(path, full, exists) || !exists)
        return false;
    // Opened as Open opens for reading, so that this is the file a read gets.
    const int descriptor = open(Disk(full).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat info;
    const bool regular = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    close(descriptor);
    if (!regular)
        return false;
    constexpr long long second = 1000000000;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = static_cast<unsigned long long>(info.st_size);
    identity.modified = info.st_mtim.tv_sec * second + info.st_mtim.tv_nsec;
    identity.changed = info.st_ctim.tv_sec * second + info.st_ctim.tv_nsec;
    // A write stamps the time of the last clock tick: one in the same tick keeps the times. Local
    // file systems stamp to the tick (10 ms at most); both stamps in whole seconds tell of coarse
    // ones (FAT keeps two seconds).
    const bool coarse = info.st_mtim.tv_nsec == 0 && info.st_ctim.tv_nsec == 0;
    const long long margin = coarse ? 3 * second : second / 10;
    identity.settled = Now() - std::max(identity.modified, identity.changed) >= margin;
    return true;
}

// Only an entry that exists is unlinked, and the index changes only when the unlink succeeds.
void Win32FileSystemPartition::Delete(const FilePath& path)
{
    std::wstring full;
    bool exists = false;
    if (ResolveFile(path, full, exists) && exists && unlink(Disk(full).c_str()) == 0)
        UpdateIndex(full, false);
}

// Removes only a regular file that has one link and is owned by the effective user.
bool Win32FileSystemPartition::DeleteLeftover(const FilePath& path)
{
    std::wstring folder;
    if (!path.IsContained() || !ResolveFolder(path, folder))
        return false;
    folder = Absolute(folder);
    const int directory = open(Disk(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return false;
    // The entry of exactly that name, not one in another case, looked at and deleted where it
    // stands in the folder opened, never through a link.
    const std::string name = Disk(path.GetFileName());
    struct stat info;
    const bool deleted = fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
                         info.st_nlink == 1 && info.st_uid == geteuid() && unlinkat(directory, name.c_str(), 0) == 0;
    close(directory);
    if (deleted)
        UpdateIndex(folder + L"/" + path.GetFileName(), false);
    return deleted;
}

// Unlike RenameToNew, this replaces a file at the target. A target existing in another case
// resolves to that entry, so the entry is replaced instead of a second name being made.
bool Win32FileSystemPartition::Rename(const FilePath& from, const FilePath& to)
{
    std::wstring source, target;
    bool sourceExists = false, targetExists = false;
    if (!ResolveFile(from, source, sourceExists) || !sourceExists || !ResolveFile(to, target, targetExists))
        return false;
    if (rename(Disk(source).c_str(), Disk(target).c_str()) != 0)
        return false;
    UpdateIndex(source, false);
    UpdateIndex(target, true);
    SyncFolderOf(target);
    return true;
}

// errno on failure is ENOENT for a missing source, which lets Win32FileSystem try the next
// partition; EINVAL for a bad or missing target folder; and EEXIST when any entry, in any case,
// holds the name. NameTaken comes first because RENAME_NOREPLACE checks only the exact name.
bool Win32FileSystemPartition::RenameToNew(const FilePath& from, const FilePath& to)
{
    std::wstring source, folder;
    bool sourceExists = false;
    if (!ResolveFile(from, source, sourceExists) || !sourceExists)
    {
        errno = ENOENT;
        return false;
    }
    if (!to.IsContained() || !ResolveFolder(to, folder))
    {
        errno = EINVAL;
        return false;
    }
    folder = Absolute(folder);
    if (NameTaken(folder, to.GetFileName()))
    {
        errno = EEXIST;
        return false;
    }
    const std::wstring target = folder + L"/" + to.GetFileName();
    const std::string sourceName = Disk(source), targetName = Disk(target);
    // Neither call replaces an entry that appeared at the name meanwhile, nor follows a link. A
    // file system without RENAME_NOREPLACE (some network ones) gets a second name, then the
    // first let go.
    if (RenameNoReplace(sourceName.c_str(), targetName.c_str()) != 0)
    {
        if (!Unsupported(errno))
            return false;
        // The link fails with EEXIST if the name is taken. If letting go of the source fails, the
        // new name is removed and the unlink's errno is kept.
        if (Link(sourceName.c_str(), targetName.c_str()) == 0)
        {
            if (unlink(sourceName.c_str()) != 0)
            {
                const int error = errno;
                unlink(targetName.c_str());
                errno = error;
                return false;
            }
        }
        else
        {
            // Neither (some network and user-space file systems): the name is checked free again
            // right before a plain rename; only an entry made in between could be replaced.
            if (!Unsupported(errno))
                return false;
            if (NameTaken(folder, to.GetFileName()))
            {
                errno = EEXIST;
                return false;
            }
            if (rename(sourceName.c_str(), targetName.c_str()) != 0)
                return false;
        }
    }
    UpdateIndex(source, false);
    UpdateIndex(target, true);
    SyncFolderOf(target);
    return true;
}

// renameat2 relative to the current directory; it fails with EEXIST when to already exists.
int Win32FileSystemPartition::RenameNoReplace(const char* from, const char* to)
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Win32FileSystemPartition::Link(const char* from, const char* to)
{
    return link(from, to);
}

// Uses the same clock as the file stamps GetIdentity compares against, in nanoseconds.
long long Win32FileSystemPartition::Now() const
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Locks nest, and only the first builds the index, walking the whole tree while holding
// cacheMutex.
void Win32FileSystemPartition::Lock()
{
    std::lock_guard<std::mutex> guard(cacheMutex);
    if (lockCount == 0)
    {
        cache.clear();
        FilePath unused;
        VisitedFolders visited;
        SearchTree(std::wstring(), unused, visited, true);
    }
    ++lockCount;
}

// An Unlock with no Lock pending is ignored. The last Unlock drops the index, so Exists goes back
// to disk.
void Win32FileSystemPartition::Unlock()
{
    std::lock_guard<std::mutex> guard(cacheMutex);
    if (lockCount == 0)
        return;
    if (--lockCount == 0)
        cache.clear();
}

}
