/*
 * Holds the process's one file system, reached through GetFileSystem, and sends each call to the
 * partitions registered under the path's index, in the order they were added. Most queries stop at
 * the first partition that succeeds, while Delete, DeleteLeftover, Lock and Unlock reach every
 * partition. On top of IFileSystem it builds the temporary-file helpers. These create or rename to
 * a free name, falling back to the wanted name plus a random ".xxxxxxxx" suffix, and later find
 * and remove such leftovers. MakeUniqueFileName draws free numeric names.
 */
#include "Platform/System/Win32FileSystem.h"

#include "Base/Errors.h"
#include "Base/Random.h"
#include "Base/Singleton.h"
#include "Platform/IFileSystemPartition.h"
#include "Base/IStream.h"

#include <cerrno>
#include <cwchar>
#include <random>
#include <string>

namespace Tavrin {

namespace {

IFileSystem* fileSystemInstance = nullptr;

// ".<8 hex digits>" from the system's random source, not the game's streams: file work must not
// change what the game draws next.
std::wstring RandomSuffix(std::random_device& device)
{
    wchar_t suffix[16];
    std::swprintf(suffix, 16, L".%08x", static_cast<unsigned>(device()));
    return suffix;
}

// The name without the suffix RandomSuffix adds; empty when it ends in none.
std::wstring WithoutRandomSuffix(const std::wstring& name)
{
    // Requires at least one character before the 9-character suffix, a dot at its start and eight
    // lowercase hex digits: "save.tmp.0a1b2c3d" gives "save.tmp", while "x.0A1B2C3D" and
    // ".0a1b2c3d" give empty.
    const std::size_t length = 9;
    if (name.size() <= length || name[name.size() - length] != L'.' ||
        name.find_first_not_of(L"0123456789abcdef", name.size() - 8) != std::wstring::npos)
        return std::wstring();
    return name.substr(0, name.size() - length);
}

// Tries again under the wanted name plus random suffixes while a try fails with EEXIST (the name
// is taken); when none succeeds the path gets its name back and errno tells why.
template <typename Result, typename Try>
Result UnderRandomNames(FilePath& path, Try attempt)
{
    // Tries up to 100 names. errno is cleared before each try, so a failure that leaves it unset
    // ends the loop and is then reported as EEXIST. On success, path holds the suffixed name the
    // caller must use. On failure, errno is kept across restoring path.
    const FilePath wanted = path;
    std::random_device device;
    for (int i = 0; i < 100; ++i)
    {
        path.name = wanted.name + RandomSuffix(device);
        errno = 0;
        if (Result result = attempt())
            return result;
        if (errno != EEXIST)
            break;
    }
    if (errno == 0)
        errno = EEXIST;
    const int error = errno;
    path = wanted;
    errno = error;
    return Result();
}

}

// Deletes the file system at shut-down.
class FileSystemSingletonDestructor : public Internal::SingletonDestructor
{
public:
    FileSystemSingletonDestructor() : SingletonDestructor(SingletonOrderFileSystem) {}
    void DestroySingleton() override
    {
        delete fileSystemInstance;
        fileSystemInstance = nullptr;
    }
};

static FileSystemSingletonDestructor fileSystemSingletonDestructor;

bool HasFileSystem()
{
    return fileSystemInstance != nullptr;
}

IFileSystem& GetFileSystem()
{
    if (!fileSystemInstance)
        throw TAVRIN_ERROR("There is no file system.");
    return *fileSystemInstance;
}

// Tries the exact name as a new file first. If that name is taken, DeleteLeftover may clear an old
// leftover so the exact name can be tried once more, and only then are random suffixes used. Any
// failure other than EEXIST returns null at once, with errno from the open. On success, path names
// the file made.
IStream* CreateTemporaryFile(IFileSystem& fileSystem, FilePath& path)
{
    errno = 0;
    if (IStream* stream = fileSystem.Open(path, FileAccessWrite, FileCreateNew))
        return stream;
    if (errno != EEXIST)
        return nullptr;
    if (fileSystem.DeleteLeftover(path))
    {
        errno = 0;
        if (IStream* stream = fileSystem.Open(path, FileAccessWrite, FileCreateNew))
            return stream;
        if (errno != EEXIST)
            return nullptr;
    }
    return UnderRandomNames<IStream*>(path, [&] { return fileSystem.Open(path, FileAccessWrite, FileCreateNew); });
}

// Works like CreateTemporaryFile for renames: to keeps its name when that name is free, and
// otherwise ends up holding the suffixed name actually used.
bool RenameAside(IFileSystem& fileSystem, const FilePath& from, FilePath& to)
{
    errno = 0;
    if (fileSystem.RenameToNew(from, to))
        return true;
    if (errno != EEXIST)
        return false;
    return UnderRandomNames<bool>(to, [&] { return fileSystem.RenameToNew(from, to); });
}

// Collects entries that match the temporary name, with or without any 8-character suffix. It keeps
// those whose name matches case for case, either directly or once the suffix is dropped, and
// deletes each one whose stem madeStem accepts. The stem is the name before its last dot, or the
// whole name when it has no dot.
void DeleteTemporaryLeftovers(IFileSystem& fileSystem, const FilePath& temporary,
                              bool (*madeStem)(const std::wstring& stem))
{
    FilePath unique = temporary;
    unique.name += L".????????";
    std::vector<FilePath> found;
    fileSystem.Find(temporary, found);
    fileSystem.Find(unique, found);
    // Find ignores letter case and gives back the pattern's extension: the name is checked here,
    // the extension by DeleteLeftover, which takes only the entry of exactly that name.
    for (const FilePath& file : found)
    {
        std::wstring name = file.name;
        if (!MatchWildcard(temporary.name, name, true))
        {
            name = WithoutRandomSuffix(file.name);
            if (name.empty() || !MatchWildcard(temporary.name, name, true))
                continue;
        }
        if (madeStem(name.substr(0, name.rfind(L'.'))))
            fileSystem.DeleteLeftover(file);
    }
}

void MakeUniqueFileName(FilePath& path)
{
    // Draws from random stream 2 when there is one, and otherwise from a generator seeded by the
    // system's random source. A name is taken only when Exists finds no such file and Find finds
    // no entry of any kind with it in the path's folder ("." when the path names none). path keeps
    // the name taken.
    IRandomNumberStream* stream = GetRandomStream(2);
    std::mt19937 fallback(std::random_device{}());
    std::uniform_int_distribution<int> fallbackRange(0, 99999999);
    // Ten thousand misses out of 10^8 names would mean something else is wrong.
    for (int attempt = 0; attempt < 10000; ++attempt)
    {
        int number = stream ? stream->RandomInt(0, 99999999) : fallbackRange(fallback);
        path.name = std::to_wstring(number);
        // Exists rewrites its argument with the case and folder it finds, so it is given a copy.
        FilePath probe = path;
        if (GetFileSystem().Exists(probe))
            continue;
        // Find lists every kind of entry, in any case; the name is digits, free of wildcards.
        FilePath pattern = path;
        if (!pattern.HasDirectory())
            pattern.SetDirectory(L".");
        std::vector<FilePath> found;
        if (!GetFileSystem().Find(pattern, found))
            return;
    }
    throw TAVRIN_ERROR("Could not find an unused file name.");
}

// True for 1 to 8 decimal digits without a leading zero, the forms std::to_wstring gives for 0 to
// 99999999: "0" and "42" pass, "007" and "123456789" do not.
bool IsDrawnFileName(const std::wstring& name)
{
    return !name.empty() && name.size() <= 8 && name.find_first_not_of(L"0123456789") == std::wstring::npos &&
           (name[0] != L'0' || name.size() == 1);
}

Win32FileSystem::Win32FileSystem()
{
    fileSystemInstance = this;
}

Win32FileSystem::~Win32FileSystem()
{
    Shutdown();
    if (fileSystemInstance == this)
        fileSystemInstance = nullptr;
}

// Takes ownership of the partition. Within one index, partitions are asked in the order they were
// added.
void Win32FileSystem::AddPartition(int index, IFileSystemPartition* partition)
{
    partitions[index].push_back(partition);
}

void Win32FileSystem::Shutdown()
{
    for (auto& index : partitions)
        for (IFileSystemPartition* partition : index.second)
            delete partition;
    partitions.clear();
}

const std::vector<IFileSystemPartition*>* Win32FileSystem::PartitionsOf(int index) const
{
    auto it = partitions.find(index);
    return it == partitions.end() ? nullptr : &it->second;
}

IStream* Win32FileSystem::Open(const FilePath& path, int access, int creation)
{
    if (auto* list = PartitionsOf(path.partition))
        for (IFileSystemPartition* partition : *list)
            if (IStream* stream = partition->Open(path, access, creation))
                return stream;
    return nullptr;
}

bool Win32FileSystem::GetIdentity(const FilePath& path, FileIdentity& identity)
{
    if (auto* list = PartitionsOf(path.partition))
        for (IFileSystemPartition* partition : *list)
            if (partition->GetIdentity(path, identity))
                return true;
    return false;
}

void Win32FileSystem::Close(IStream* stream)
{
    delete stream;
}

void Win32FileSystem::Lock()
{
    for (auto& index : partitions)
        for (IFileSystemPartition* partition : index.second)
            partition->Lock();
}

void Win32FileSystem::Unlock()
{
    for (auto& index : partitions)
        for (IFileSystemPartition* partition : index.second)
            partition->Unlock();
}

bool Win32FileSystem::Exists(FilePath& path)
{
    if (auto* list = PartitionsOf(path.partition))
        for (IFileSystemPartition* partition : *list)
            if (partition->Exists(path))
                return true;
    return false;
}

bool Win32FileSystem::Find(const FilePath& pattern, std::vector<FilePath>& out)
{
    if (auto* list = PartitionsOf(pattern.partition))
        for (IFileSystemPartition* partition : *list)
            if (partition->Find(pattern, out))
                return true;
    return false;
}

void Win32FileSystem::Delete(const FilePath& path)
{
    if (auto* list = PartitionsOf(path.partition))
        for (IFileSystemPartition* partition : *list)
            partition->Delete(path);
}

// The call comes before || so that every partition still gets it after one has deleted.
bool Win32FileSystem::DeleteLeftover(const FilePath& path)
{
    bool deleted = false;
    if (auto* list = PartitionsOf(path.partition))
        for (IFileSystemPartition* partition : *list)
            deleted = partition->DeleteLeftover(path) || deleted;
    return deleted;
}

bool Win32FileSystem::Rename(const FilePath& from, const FilePath& to)
{
    if (from.partition != to.partition)
        return false;
    if (auto* list = PartitionsOf(from.partition))
        for (IFileSystemPartition* partition : *list)
            if (partition->Rename(from, to))
                return true;
    return false;
}

// errno tells the outcome: EXDEV across partitions, ENOENT when no partition holds the source, and
// otherwise whatever the deciding partition set.
bool Win32FileSystem::RenameToNew(const FilePath& from, const FilePath& to)
{
    if (from.partition != to.partition)
    {
        errno = EXDEV;
        return false;
    }
    errno = ENOENT;
    if (auto* list = PartitionsOf(from.partition))
        for (IFileSystemPartition* partition : *list)
        {
            errno = 0;
            if (partition->RenameToNew(from, to))
                return true;
            // A partition without the file passes on; the one that holds it decides.
            if (errno != ENOENT)
                return false;
        }
    return false;
}

}
