/*
 * Tests the disk partition Win32FileSystemPartition and the Win32FileSystem that asks its
 * partitions in the order they were added under a number. It covers lookups that ignore letter
 * case, both on disk and with a locked index, and the FilePath each lookup rewrites to the names
 * on disk. It also covers open modes, names kept inside the partition's root, and refusing to
 * write through a link, a hard link or a FIFO planted at a name. Further tests cover temporary
 * files and their leftovers, moving a file aside, unique names, registration of the file system
 * singleton and file identities. Most tests build their own temporary folders and check the disk
 * with std::filesystem afterwards.
 */
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Base/IStream.h"
#include "Base/Errors.h"
#include "Base/Random.h"
#include "Base/Singleton.h"
#include "Base/Utf8.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace Tavrin;
namespace fs = std::filesystem;

namespace {

using TestSupport::TempFolder;

// The tree in the test data set is what findCases describes.
std::wstring Tree()
{
    return Utf8ToWide(TestSupport::DataPath("Platform/Tree"));
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Parent folders are made first, so a nested name such as "Saves/9.act" is written in one
    // call.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadAll(IStream& stream)
{
    // The buffer is sized from GetSize and then cut to what Read returned, so a short read leaves
    // no trailing zero bytes.
    std::string bytes(stream.GetSize(), '\0');
    bytes.resize(stream.Read(bytes.data(), static_cast<unsigned>(bytes.size())));
    return bytes;
}

// One lookup into the data tree. foundUnlocked and foundLocked give the expected Exists result
// without and with Lock. folder, diskName and diskExtension are what the path must hold after a
// successful lookup rewrites it.
struct FindCase
{
    const wchar_t* directory;  // null: search the whole tree
    const wchar_t* name;
    const wchar_t* extension;
    bool foundUnlocked;
    bool foundLocked;
    const wchar_t* folder;  // expected results
    const wchar_t* diskName;
    const wchar_t* diskExtension;
};

// On disk, the given folder must match in any letter case. Either '\\' or '/' separates its parts,
// and a trailing separator is allowed. A null folder searches the whole tree, and a duplicate name
// gives the first match in name order.
const FindCase findCases[] = {
    {nullptr, L"TITLE", L".PNG", true, true, L"Images/Menu", L"title", L".png"},
    {L"images\\MENU", L"Title", L".pNg", true, true, L"Images/Menu", L"title", L".png"},
    {L"IMAGES/menu/", L"title", L".png", true, true, L"Images/Menu", L"title", L".png"},
    {nullptr, L"readme", L".txt", true, true, L".", L"ReadMe", L".TXT"},
    {L".", L"README", L".TXT", true, true, L".", L"ReadMe", L".TXT"},
    {nullptr, L"dup", L".TXT", true, true, L"A", L"dup", L".txt"},  // first in name order
    {nullptr, L"secret", L".txt", true, false, L".hidden", L"secret", L".txt"},  // dot-folders not indexed
    {nullptr, L"title", L".jpg", false, false, nullptr, nullptr, nullptr},
    {L"Images", L"title", L".png", false, true, L"Images/Menu", L"title", L".png"},  // the index ignores the folder
    {L"Nowhere", L"title", L".png", false, true, L"Images/Menu", L"title", L".png"},
    {nullptr, L"..", L"", false, false, nullptr, nullptr, nullptr},
};

// The parameter says whether the partition is locked for the whole run.
class PartitionFind : public ::testing::TestWithParam<bool>
{};

}

TEST_P(PartitionFind, MatchesWithoutRegardToCase)
{
    const bool locked = GetParam();
    Win32FileSystemPartition partition(Tree());
    if (locked)
        partition.Lock();
    for (const FindCase& c : findCases)
    {
        FilePath path(3, c.directory, c.name, c.extension);
        bool expected = locked ? c.foundLocked : c.foundUnlocked;
        SCOPED_TRACE(
            TestSupport::Quoted(std::wstring(c.directory ? c.directory : L"(none)") + L" " + c.name + c.extension));
        // A successful Exists rewrites the path's folder, name and extension to what is on disk.
        // The lines after it check the rewritten parts.
        ASSERT_EQ(expected, partition.Exists(path));
        if (!expected)
            continue;
        EXPECT_EQ(3, path.partition);
        EXPECT_TRUE(path.HasDirectory());
        EXPECT_EQ(c.folder, path.GetDirectory());
        EXPECT_EQ(c.diskName, path.name);
        EXPECT_EQ(c.diskExtension, path.extension);
        // the rewritten path opens as it is
        std::unique_ptr<IStream> stream(partition.Open(path, FileAccessRead, FileOpenExisting));
        EXPECT_NE(nullptr, stream);
    }
    if (locked)
        partition.Unlock();
}

INSTANTIATE_TEST_SUITE_P(LockedAndUnlocked, PartitionFind, ::testing::Values(false, true));

TEST(Partition, LocksNest)
{
    // secret.txt lies in a dot-folder, which the index leaves out. Whether it is found therefore
    // shows if lookups go to the index or to the disk.
    Win32FileSystemPartition partition(Tree());
    FilePath secret(L"secret", L".txt");
    partition.Lock();
    partition.Lock();
    partition.Unlock();
    EXPECT_FALSE(partition.Exists(secret));  // still indexed
    partition.Unlock();
    EXPECT_TRUE(partition.Exists(secret));  // back to the disk
    partition.Unlock();  // an extra unlock does no harm
    EXPECT_TRUE(partition.Exists(secret));
}

TEST(Partition, LockedIndexFollowsOwnWrites)
{
    TempFolder temp;
    WriteFile(fs::path(temp.Path()) / "old.png", "x");
    Win32FileSystemPartition partition(Utf8ToWide(temp.Path()));
    partition.Lock();
    FilePath created(L".", L"Look", L".png");
    // The file is created through the locked partition. It must appear in the index under its disk
    // case "Look" without an Unlock.
    std::unique_ptr<IStream> stream(partition.Open(created, FileAccessWrite, FileCreateNew));
    ASSERT_NE(nullptr, stream);
    stream.reset();
    FilePath search(L"look", L".PNG");
    ASSERT_TRUE(partition.Exists(search));
    EXPECT_EQ(L"Look", search.name);
    EXPECT_EQ(L".", search.GetDirectory());

    FilePath renamed(L".", L"Final", L".png");
    ASSERT_TRUE(partition.Rename(created, renamed));
    // A FilePath made from two arguments has no folder and is searched for. After the rename the
    // old name is gone and the new one is found in another case.
    FilePath oldName(L"Look", L".png"), newName(L"final", L".png");
    EXPECT_FALSE(partition.Exists(oldName));
    EXPECT_TRUE(partition.Exists(newName));

    partition.Delete(renamed);
    FilePath gone(L"Final", L".png"), kept(L"old", L".png");
    EXPECT_FALSE(partition.Exists(gone));
    // Delete removes only the renamed file; old.png stays in the index.
    EXPECT_TRUE(partition.Exists(kept));
    partition.Unlock();
}

TEST(Partition, OpenModes)
{
    TempFolder temp;
    Win32FileSystemPartition partition(Utf8ToWide(temp.Path()));
    FilePath path(L".", L"Data", L".txt");
    // FileOpenExisting on a missing file gives a null stream.
    EXPECT_EQ(nullptr, partition.Open(path, FileAccessRead, FileOpenExisting));

    std::unique_ptr<IStream> created(partition.Open(path, FileAccessWrite, FileCreateAlways));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(L"Data", created->GetName());
    EXPECT_EQ(6u, created->GetCapabilities());
    EXPECT_EQ(0u, created->GetSize());
    EXPECT_EQ(5u, created->Write("hello", 5));
    created.reset();
    EXPECT_TRUE(fs::is_regular_file(fs::path(temp.Path()) / "Data.txt"));

    // another case names the same file, as on the original platform
    FilePath upper(L".", L"DATA", L".TXT");
    // FileCreateNew fails because Data.txt already exists under another case.
    EXPECT_EQ(nullptr, partition.Open(upper, FileAccessWrite, FileCreateNew));
    std::unique_ptr<IStream> read(partition.Open(upper, FileAccessRead, FileOpenExisting));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(5u, read->GetSize());
    // On a 5-byte file, -3 from the end gives position 2, which leaves the 3 bytes "llo" to read.
    read->Seek(SeekEnd, -3);
    EXPECT_EQ(2u, read->Tell());
    EXPECT_FALSE(read->AtEnd());
    char buffer[8];
    EXPECT_EQ(3u, read->Read(buffer, 8));
    EXPECT_TRUE(read->AtEnd());
    EXPECT_EQ(0u, read->Read(buffer, 8));
    const void* data = nullptr;
    // Disk streams have no optimized read. ReadOptimized throws engine_error and CanReadOptimized
    // answers false.
    EXPECT_THROW(read->ReadOptimized(data, 1), engine_error);
    EXPECT_FALSE(IStream::CanReadOptimized(*read));
    read.reset();

    // FileOpenAlways on an existing file keeps its bytes; the whole of "hello" reads back.
    std::unique_ptr<IStream> both(partition.Open(path, FileAccessReadWrite, FileOpenAlways));
    ASSERT_NE(nullptr, both);
    EXPECT_EQ("hello", ReadAll(*both));
    both.reset();

    // a missing folder is not created
    EXPECT_EQ(nullptr, partition.Open(FilePath(L"missing", L"x", L".txt"), FileAccessWrite, FileCreateAlways));
    // a folder is not a file
    fs::create_directories(fs::path(temp.Path()) / "sub.d");
    // The name asked for is "sub.d", but that is a folder, so there is nothing to open.
    EXPECT_EQ(nullptr, partition.Open(FilePath(L".", L"sub", L".d"), FileAccessRead, FileOpenExisting));

    // Deleting through the upper-case path removes the file stored as Data.txt.
    partition.Delete(upper);
    EXPECT_FALSE(fs::exists(fs::path(temp.Path()) / "Data.txt"));
}

TEST(Partition, NamesNeverLeaveTheirFolder)
{
    TempFolder temp;
    fs::path root = fs::path(temp.Path()) / "root";
    fs::create_directories(root / "sub");
    WriteFile(fs::path(temp.Path()) / "outside.txt", "keep");
    Win32FileSystemPartition partition(Utf8ToWide(root.string()));

    struct Case
    {
        const wchar_t* directory;
        const wchar_t* name;
        const wchar_t* extension;
    };
    // The cases are a parent or self name, separators hidden in a name or an extension, ".." in
    // the folder in either separator, an absolute folder, and an empty name with an empty
    // extension.
    const Case cases[] = {
        {L".", L"..", L""},
        {L".", L".", L""},
        {nullptr, L"..", L""},
        {L".", L"../outside", L".txt"},
        {L".", L"..\\outside", L".txt"},
        {L"sub", L"a/b", L".txt"},
        {L"..", L"outside", L".txt"},
        {L"sub/../..", L"outside", L".txt"},
        {L"sub\\..\\..", L"outside", L".txt"},
        {L"/tmp", L"x", L".txt"},
        {L".", L"", L".."},
        {L".", L"x", L"/../../y"},
        {L".", L"", L""},
    };
    for (const Case& c : cases)
    {
        FilePath path(c.directory, c.name, c.extension);
        SCOPED_TRACE(TestSupport::Quoted(path.GetDirectory() + L" | " + path.GetFileName()));
        // Each path must report that it is not contained. Open, Exists and Delete must all refuse
        // it without touching the disk.
        EXPECT_FALSE(path.IsContained());
        EXPECT_EQ(nullptr, partition.Open(path, FileAccessWrite, FileCreateAlways));
        EXPECT_FALSE(partition.Exists(path));
        partition.Delete(path);
    }
    // outside.txt still holds its 4 bytes. temp holds only root and outside.txt, so nothing was
    // made outside the root and nothing was made in sub.
    EXPECT_EQ(4u, fs::file_size(fs::path(temp.Path()) / "outside.txt"));
    EXPECT_EQ(2, std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()));
    EXPECT_TRUE(fs::is_empty(root / "sub"));
    // ordinary names with dots are fine
    EXPECT_TRUE(FilePath(L"sub", L"..name", L".txt").IsContained());
    EXPECT_TRUE(FilePath(L"a/b.c", L"name", L"").IsContained());
}

// A write reaches only a regular file of its own: a link, a hard link (whose other name may lie
// outside the folder) or a FIFO at the name is refused in every mode, without blocking, and left
// as it is with what it leads to.
TEST(Partition, WritesNeverReachWhatIsPlantedAtTheName)
{
    TempFolder temp, outside;
    Win32FileSystemPartition partition(Utf8ToWide(temp.Path()));
    const fs::path name = fs::path(temp.Path()) / "Data.txt";
    const fs::path target = fs::path(outside.Path()) / "target.txt";
    struct Plant
    {
        const char* what;
        std::function<void()> make;
        fs::file_type type;
    };
    const Plant plants[] = {
        {"a link", [&] { fs::create_symlink(target, name); }, fs::file_type::symlink},
        {"a hard link", [&] { fs::create_hard_link(target, name); }, fs::file_type::regular},
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(name.c_str(), 0600)); }, fs::file_type::fifo},
    };
    // Three plants, three creation modes and two write accesses give 18 attempts. Each one must
    // give no stream.
    const int creations[] = {FileCreateAlways, FileOpenAlways, FileOpenExisting};
    for (const Plant& plant : plants)
        for (int creation : creations)
            for (int access : {int(FileAccessWrite), int(FileAccessReadWrite)})
            {
                SCOPED_TRACE(std::string(plant.what) + ", creation " + std::to_string(creation) + ", access " +
                             std::to_string(access));
                // The target is rewritten before every attempt, so a write through any plant would
                // show in its contents.
                WriteFile(target, "keep me");
                plant.make();
                std::unique_ptr<IStream> stream(partition.Open(FilePath(L".", L"Data", L".txt"), access, creation));
                EXPECT_EQ(nullptr, stream);
                // If a stream does come back, a byte is written, so that the target check below
                // shows the damage.
                if (stream)
                    stream->Write("x", 1);
                stream.reset();
                // The planted entry itself keeps its type, and only it is removed. The target
                // outside survives for the next attempt.
                EXPECT_EQ(fs::symlink_status(name).type(), plant.type);
                std::ifstream in(target, std::ios::binary);
                EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
                fs::remove(name);
            }
    // Reading through a link stays as it was.
    fs::create_symlink(target, name);
    // A read-only open through a link is still allowed, and it reads the target's bytes.
    std::unique_ptr<IStream> read(partition.Open(FilePath(L".", L"Data", L".txt"), FileAccessRead, FileOpenExisting));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("keep me", ReadAll(*read));
}

// A temporary file is made at the name asked for when it is free or holds what a cut-off write
// left; anything else there is left as it is, and the file is made at a unique name beside it.
TEST(FileSystem, TemporaryFileNeverTakesWhatIsPlantedAtItsName)
{
    TempFolder temp, outside;
    Win32FileSystem files;
    // Partition 2 is the temporary folder. The FilePath below names it by that number.
    files.AddPartition(2, new Win32FileSystemPartition(Utf8ToWide(temp.Path())));
    const fs::path name = fs::path(temp.Path()) / "12.act.tmp";
    const fs::path target = fs::path(outside.Path()) / "target.txt";
    struct Case
    {
        const char* what;
        std::function<bool()> plant;  // false when the case cannot be made here
        fs::file_type left;  // what stands at the name afterwards, not_found when it was used
    };
    const Case cases[] = {
        {"nothing", [] { return true; }, fs::file_type::not_found},
        {"a cut-off write", [&] { return bool(std::ofstream(name) << "half"); }, fs::file_type::not_found},
        {"a folder", [&] { return fs::create_directory(name); }, fs::file_type::directory},
        {"a link",
         [&] {
             fs::create_symlink(target, name);
             return true;
         },
         fs::file_type::symlink},
        {"a dangling link",
         [&] {
             fs::create_symlink(fs::path(outside.Path()) / "no", name);
             return true;
         },
         fs::file_type::symlink},
        {"a FIFO", [&] { return mkfifo(name.c_str(), 0600) == 0; }, fs::file_type::fifo},
        {"a hard link",
         [&] {
             fs::create_hard_link(target, name);
             return true;
         },
         fs::file_type::regular},
        {"another user's file",
         [&] { return bool(std::ofstream(name) << "theirs") && chown(name.c_str(), 65534, 65534) == 0; },
         fs::file_type::regular},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(target, "keep me");
        if (!c.plant())
        {
            std::printf("[ SKIPPED  ] %s: cannot be made by this user\n", c.what);
            fs::remove(name);
            continue;
        }
        // The entry's status is kept so its permissions can be compared after the temporary file
        // is made.
        const fs::file_status before = fs::symlink_status(name);
        FilePath path(2, L".", L"12", L".act.tmp");
        // CreateTemporaryFile may change path.name. The expectations below check the name it gives
        // back.
        IStream* stream = CreateTemporaryFile(files, path);
        ASSERT_NE(nullptr, stream);
        EXPECT_EQ(3u, stream->Write("new", 3));
        files.Close(stream);
        EXPECT_EQ(2, path.partition);
        EXPECT_EQ(L".", path.GetDirectory());
        EXPECT_EQ(L".act.tmp", path.extension);
        // With nothing there, or with a leftover "half" file, the name "12" is kept and the old
        // bytes are replaced. Anything else there makes the file go to a unique name beside it.
        if (c.left == fs::file_type::not_found)
        {
            EXPECT_EQ(L"12", path.name);
        }
        else
        {
            // The unique name is "12." followed by 8 lowercase hex digits, 11 characters in all,
            // for example "12.0a1b2c3d". The planted entry keeps its type and permissions.
            EXPECT_EQ(11u, path.name.size()) << TestSupport::Quoted(path.name);
            EXPECT_EQ(0u, path.name.rfind(L"12.", 0)) << TestSupport::Quoted(path.name);
            EXPECT_EQ(std::wstring::npos, path.name.find_first_not_of(L"0123456789abcdef", 3));
            EXPECT_EQ(fs::symlink_status(name).type(), c.left);
            EXPECT_EQ(fs::symlink_status(name).permissions(), before.permissions());
        }
        // The file that was made, at whatever name was chosen, holds exactly the 3 bytes written.
        std::ifstream made(fs::path(temp.Path()) / WideToUtf8(path.GetFileName()), std::ios::binary);
        EXPECT_EQ("new", std::string(std::istreambuf_iterator<char>(made), {}));
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
        // The made file and the plant are both removed, so an empty folder proves that nothing
        // else was created.
        files.Delete(path);
        fs::remove(name);
        EXPECT_TRUE(fs::is_empty(temp.Path())) << "nothing else made";
    }
}

// What cut-off writes left, the temporary file at its name and at the unique names beside it, is
// deleted, and only that: nothing of another name or letter case, of a stem no profile name is
// drawn as (the player's own files beside the profiles), and nothing at such a name that a write
// of the game's could not have left (a folder, a link, a FIFO, a file with a second name, another
// user's file). A pinned index forgets what was deleted.
TEST(FileSystem, TemporaryLeftoversAreDeletedAndNothingElse)
{
    TempFolder temp, outside;
    const fs::path root(temp.Path());
    const fs::path target = fs::path(outside.Path()) / "target.txt";
    // These show the names that count as leftovers. A stem of digits is kept as the test shows,
    // with "0" and "12345678" deleted but "0012" and "123456789" kept. It is followed by ".act",
    // by an optional 8 lowercase hex digits and then by ".tmp". Any other case, length or digit
    // keeps a file.
    const char* leftovers[] = {"12.act.tmp",         "12.act.0a1b2c3d.tmp", "7.act.ffffffff.tmp", "7.act.tmp",
                               "7.act.0a1b2c3d.tmp", "12345678.act.tmp",    "0.act.tmp"};
    // Letter cases differ in another number's names: the index finds names in any case.
    const char* others[] = {
        "notes.act.tmp",
        "my backup.act.tmp",
        "12a.act.tmp",
        "-1.act.tmp",
        "123456789.act.tmp",
        "0012.act.tmp",
        "1.2.act.tmp",
        "a.b.act.tmp",
        "notes.act.0a1b2c3d.tmp",
        "12.act",
        "20.ACT.tmp",
        "20.act.TMP",
        "20.act.0A1B2C3D.tmp",
        "20.act.0a1b2c3.tmp",
        "20.act.0a1b2c3de.tmp",
        "20.act.0a1b2c3g.tmp",
        "20.act0a1b2c3d.tmp",
        "notes.tmp",
        "20.act.tmp.bak",
        "20.png.tmp",
    };
    struct Plant
    {
        const char* what;
        const char* name;
        std::function<bool(const fs::path&)> make;  // false when the case cannot be made here
    };
    // Each plant sits at a name shaped like a leftover but is not a regular file of the user's own
    // with a single name. It must survive the sweep.
    const Plant plants[] = {
        {"a folder", "13.act.tmp", [](const fs::path& at) { return fs::create_directory(at); }},
        {"a link", "14.act.tmp",
         [&](const fs::path& at) {
             fs::create_symlink(target, at);
             return true;
         }},
        {"a dangling link", "15.act.01234567.tmp",
         [&](const fs::path& at) {
             fs::create_symlink(fs::path(outside.Path()) / "no", at);
             return true;
         }},
        {"a FIFO", "16.act.tmp", [](const fs::path& at) { return mkfifo(at.c_str(), 0600) == 0; }},
        {"a hard link", "17.act.89abcdef.tmp",
         [&](const fs::path& at) {
             fs::create_hard_link(target, at);
             return true;
         }},
        {"another user's file", "18.act.tmp",
         [](const fs::path& at) {
             return bool(std::ofstream(at) << "theirs") && chown(at.c_str(), 65534, 65534) == 0;
         }},
    };
    // The sweep runs once without an index and once with an index locked before it.
    for (bool locked : {false, true})
    {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        WriteFile(target, "keep me");
        for (const char* name : leftovers)
            WriteFile(root / name, "half");
        for (const char* name : others)
            WriteFile(root / name, "keep me");
        // Only plants this user could make are recorded, together with their status, so the checks
        // below skip the rest.
        std::vector<std::pair<const Plant*, fs::file_status>> planted;
        for (const Plant& plant : plants)
        {
            if (plant.make(root / plant.name))
                planted.emplace_back(&plant, fs::symlink_status(root / plant.name));
            else
            {
                std::printf("[ SKIPPED  ] %s: cannot be made by this user\n", plant.what);
                fs::remove(root / plant.name);
            }
        }
        Win32FileSystem files;
        files.AddPartition(2, new Win32FileSystemPartition(Utf8ToWide(temp.Path())));
        if (locked)
            files.Lock();

        // The pattern asks for names matching "*.act" with the extension ".tmp" in the partition's
        // root. IsDrawnFileName decides which stems qualify.
        DeleteTemporaryLeftovers(files, FilePath(2, L".", L"*.act", L".tmp"), IsDrawnFileName);
        for (const char* name : leftovers)
        {
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::file_type::not_found, fs::symlink_status(root / name).type());
            const std::wstring wide = Utf8ToWide(name);
            // The last 4 characters, ".tmp", become the extension. "12.act.0a1b2c3d.tmp" thus
            // gives the name "12.act.0a1b2c3d". In the locked round, Exists failing shows that the
            // index also forgot the file.
            FilePath path(2, L".", wide.substr(0, wide.size() - 4), L".tmp");
            EXPECT_FALSE(files.Exists(path));
        }
        for (const char* name : others)
        {
            SCOPED_TRACE(name);
            std::ifstream in(root / name, std::ios::binary);
            EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        for (const auto& [plant, before] : planted)
        {
            SCOPED_TRACE(plant->what);
            const fs::file_status after = fs::symlink_status(root / plant->name);
            EXPECT_EQ(before.type(), after.type());
            EXPECT_EQ(before.permissions(), after.permissions());
        }
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
        // Everything in others and every recorded plant remains, and nothing more. That means
        // nothing else was deleted and nothing was made.
        EXPECT_EQ(std::size(others) + planted.size(),
                  size_t(std::distance(fs::directory_iterator(root), fs::directory_iterator())))
            << "nothing else deleted";
        if (locked)
            files.Unlock();
        // The folder is emptied for the second round, which lays out the same files again.
        for (const auto& entry : std::vector<fs::path>(fs::directory_iterator(root), fs::directory_iterator()))
            fs::remove_all(entry);
    }
}

TEST(Partition, FindListsPatternMatches)
{
    TempFolder temp;
    fs::path root(temp.Path());
    WriteFile(root / "1.act", "");
    WriteFile(root / "22.ACT", "");
    WriteFile(root / "x.dat", "");
    WriteFile(root / "Saves/9.act", "");
    Win32FileSystemPartition partition(Utf8ToWide(temp.Path()));

    std::vector<FilePath> found;
    // A pattern without a folder is refused.
    EXPECT_FALSE(partition.Find(FilePath(2, L"*", L".act"), found));  // needs a folder
    // Matches come back in name order with their disk case. x.dat does not match, and Saves/9.act
    // is not found because subfolders are not searched.
    EXPECT_TRUE(partition.Find(FilePath(2, L".", L"*", L".act"), found));
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ(L"1", found[0].name);
    EXPECT_EQ(L"22", found[1].name);
    for (const FilePath& path : found)
    {
        EXPECT_EQ(2, path.partition);
        EXPECT_EQ(L".act", path.extension);
        EXPECT_EQ(L".", path.GetDirectory());
        std::unique_ptr<IStream> stream(partition.Open(path, FileAccessRead, FileOpenExisting));
        EXPECT_NE(nullptr, stream);
    }
    found.clear();
    // The folder matches in any case, and "?" stands for exactly one character, so only 9.act is
    // found.
    EXPECT_TRUE(partition.Find(FilePath(2, L"saves", L"?", L".ACT"), found));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(L"Saves", found[0].GetDirectory());
    found.clear();
    // A pattern that matches nothing gives false.
    EXPECT_FALSE(partition.Find(FilePath(2, L".", L"*", L".png"), found));
    // the pattern's folder must stay below the root too
    Win32FileSystemPartition inner(Utf8ToWide((root / "Saves").string()));
    // A pattern whose folder or name climbs above this partition's root is refused and adds
    // nothing to found.
    EXPECT_FALSE(inner.Find(FilePath(2, L"..", L"*", L".act"), found));
    EXPECT_FALSE(inner.Find(FilePath(2, L".", L"../*", L".act"), found));
    EXPECT_TRUE(found.empty());
}

TEST(FileSystem, PartitionsAreAskedInOrder)
{
    TempFolder temp;
    fs::path first = fs::path(temp.Path()) / "first", second = fs::path(temp.Path()) / "second";
    WriteFile(first / "Both.txt", "first");
    WriteFile(second / "both.txt", "second");
    WriteFile(second / "Only.txt", "only");
    {
        Win32FileSystem files;
        // Constructing the file system makes it the one GetFileSystem returns. After its scope
        // ends, HasFileSystem is false and GetFileSystem throws.
        ASSERT_TRUE(HasFileSystem());
        EXPECT_EQ(&files, &GetFileSystem());
        files.AddPartition(1, new Win32FileSystemPartition(Utf8ToWide(first.string())));
        // Both partitions sit under number 1 and are asked in the order they were added.
        files.AddPartition(1, new Win32FileSystemPartition(Utf8ToWide(second.string())));
        files.Initialize();

        FilePath both(L"BOTH", L".txt");
        ASSERT_TRUE(files.Exists(both));
        // Both partitions have the file, but the first answers, so its disk name "Both" is given
        // back.
        EXPECT_EQ(L"Both", both.name);
        IStream* stream = files.Open(both, FileAccessRead, FileOpenExisting);
        ASSERT_NE(nullptr, stream);
        EXPECT_EQ("first", ReadAll(*stream));
        files.Close(stream);

        FilePath only(L"only", L".TXT");
        ASSERT_TRUE(files.Exists(only));
        stream = files.Open(only, FileAccessRead, FileOpenExisting);
        ASSERT_NE(nullptr, stream);
        EXPECT_EQ("only", ReadAll(*stream));
        files.Close(stream);
        // Closing a null stream is accepted.
        files.Close(nullptr);

        std::vector<FilePath> found;
        EXPECT_TRUE(files.Find(FilePath(1, L".", L"*", L".txt"), found));
        // The first partition has one .txt file, so its single match is the whole answer.
        EXPECT_EQ(1u, found.size());  // the first partition that answers

        // No partition is registered under 7, so both calls fail.
        FilePath elsewhere(7, L"both", L".txt");
        EXPECT_FALSE(files.Exists(elsewhere));
        EXPECT_EQ(nullptr, files.Open(elsewhere, FileAccessRead, FileOpenExisting));

        files.Lock();
        FilePath locked(L"both", L".txt");
        EXPECT_TRUE(files.Exists(locked));
        files.Unlock();

        // Deleting a path that has a folder reaches the file in both partitions under number 1,
        // whatever the case.
        files.Delete(FilePath(L".", L"both", L".txt"));  // every partition of the index
        EXPECT_FALSE(fs::exists(first / "Both.txt"));
        EXPECT_FALSE(fs::exists(second / "both.txt"));
        // After Shutdown, nothing is found any more.
        files.Shutdown();
        EXPECT_FALSE(files.Exists(only));
    }
    EXPECT_FALSE(HasFileSystem());
    EXPECT_THROW(GetFileSystem(), engine_error);
}

TEST(FileSystem, RenameReplacesTarget)
{
    TempFolder temp;
    fs::path root(temp.Path());
    WriteFile(root / "12.ACT", "old");
    Win32FileSystem files;
    files.AddPartition(2, new Win32FileSystemPartition(Utf8ToWide(temp.Path())));
    // The new content is written to a temporary name beside the existing "12.ACT".
    IStream* stream = files.Open(FilePath(2, L".", L"12", L".act.tmp"), FileAccessWrite, FileCreateAlways);
    ASSERT_NE(nullptr, stream);
    stream->Write("new", 3);
    files.Close(stream);
    // Renaming onto "12.act" replaces the file stored as "12.ACT", leaving one file that holds
    // "new".
    EXPECT_TRUE(files.Rename(FilePath(2, L".", L"12", L".act.tmp"), FilePath(2, L".", L"12", L".act")));
    EXPECT_FALSE(fs::exists(root / "12.act.tmp"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(root), fs::directory_iterator()));
    std::ifstream in(root / "12.ACT");
    std::string text;
    in >> text;
    EXPECT_EQ("new", text);
    // A missing source fails, and so does a target that climbs out of the root.
    EXPECT_FALSE(files.Rename(FilePath(2, L".", L"missing", L".act"), FilePath(2, L".", L"x", L".act")));
    EXPECT_FALSE(files.Rename(FilePath(2, L".", L"12", L".act"), FilePath(2, L"..", L"x", L".act")));
}

// A disk partition on a file system that lacks RENAME_NOREPLACE (renameError) or hard links too
// (linkError): those calls answer as such a file system does. 0 passes the call on.
class LackingPartition : public Win32FileSystemPartition
{
public:
    // renameError and linkError set which calls fail and with what errno. A value of 0 lets the
    // call through.
    LackingPartition(const std::wstring& root, int renameError, int linkError)
        : Win32FileSystemPartition(root),
          renameError(renameError),
          linkError(linkError)
    {
    }

    // links counts every Link call, including the failed ones.
    int links = 0;  // links asked for

protected:
    // This fails the call with renameError, returning -1 and setting errno as the system call
    // would.
    int RenameNoReplace(const char* from, const char* to) override
    {
        if (!renameError)
            return Win32FileSystemPartition::RenameNoReplace(from, to);
        errno = renameError;
        return -1;
    }
    // This counts each call and then fails it with linkError in the same way.
    int Link(const char* from, const char* to) override
    {
        ++links;
        if (!linkError)
            return Win32FileSystemPartition::Link(from, to);
        errno = linkError;
        return -1;
    }

private:
    // renameError and linkError are the errno values for the two calls. 0 passes the call on.
    int renameError, linkError;
};

// A file moved aside never replaces what stands at the name (in any case) nor goes through a link:
// RenameToNew refuses a taken name, RenameAside then picks a unique one beside it. The same on a
// file system without RENAME_NOREPLACE, and on one without hard links as well.
TEST(FileSystem, RenameAsideLeavesWhatIsPlantedAtTheName)
{
    TempFolder temp, outside;
    const fs::path root(temp.Path());
    const fs::path target = fs::path(outside.Path()) / "target.txt";
    struct Case
    {
        const char* what;
        const char* planted;  // file name of the planted entry; null for none
        std::function<void(const fs::path&)> plant;
    };
    const auto folder = [](const fs::path& at) { fs::create_directory(at); };
    const auto link = [&](const fs::path& at) { fs::create_symlink(target, at); };
    const Case cases[] = {
        {"nothing", nullptr, nullptr},
        {"a folder", "12.removed", folder},
        {"a folder in another case", "12.REMOVED", folder},
        {"a link", "12.removed", link},
        {"a link in another case", "12.Removed", link},
        {"a dangling link", "12.removed",
         [&](const fs::path& at) { fs::create_symlink(fs::path(outside.Path()) / "no", at); }},
        {"a FIFO", "12.removed", [](const fs::path& at) { ASSERT_EQ(0, mkfifo(at.c_str(), 0600)); }},
        {"a file", "12.removed", [](const fs::path& at) { std::ofstream(at) << "keep me"; }},
    };
    struct Kind
    {
        const char* what;
        int renameError, linkError;  // 0: the call works
    };
    // Each kind after the first answers with an errno that marks the call as unavailable. The last
    // three pair different codes for the two calls.
    const Kind kinds[] = {
        {"every call", 0, 0},
        {"no RENAME_NOREPLACE", EINVAL, 0},
        {"neither RENAME_NOREPLACE nor links (EINVAL, EPERM)", EINVAL, EPERM},
        {"neither RENAME_NOREPLACE nor links (ENOSYS, ENOTSUP)", ENOSYS, ENOTSUP},
        {"neither RENAME_NOREPLACE nor links (EPERM, ENOSYS)", EPERM, ENOSYS},
    };
    const FilePath from(2, L".", L"12", L".act");
    for (const Kind& kind : kinds)
    {
        Win32FileSystem files;
        auto* partition = new LackingPartition(Utf8ToWide(temp.Path()), kind.renameError, kind.linkError);
        files.AddPartition(2, partition);
        for (bool locked : {false, true})
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(kind.what) + ", " + c.what + (locked ? ", locked" : ""));
                WriteFile(target, "keep me");
                WriteFile(root / "12.act", "profile");
                if (c.planted)
                    c.plant(root / c.planted);
                // The status of the plant is kept for comparison. With no plant it is taken of a
                // "none" that does not exist, and it is not used afterwards.
                const fs::file_status before = fs::symlink_status(root / (c.planted ? c.planted : "none"));
                if (locked)
                    files.Lock();

                // errno is cleared so that the EEXIST checked below can only come from
                // RenameToNew.
                errno = 0;
                const bool renamed = files.RenameToNew(from, FilePath(2, L".", L"12", L".removed"));
                // RenameToNew succeeds only when nothing stands at the name. A plant in another
                // case, such as "12.REMOVED", counts as taken.
                EXPECT_EQ(!c.planted, renamed);
                if (c.planted)
                {
                    EXPECT_EQ(EEXIST, errno);
                    FilePath aside(2, L".", L"12", L".removed");
                    // RenameAside rewrites aside to "12." followed by 8 lowercase hex digits
                    // beside the taken name. The profile moves there, and the plant keeps its
                    // type, permissions and contents.
                    ASSERT_TRUE(RenameAside(files, from, aside));
                    EXPECT_EQ(11u, aside.name.size()) << TestSupport::Quoted(aside.name);
                    EXPECT_EQ(0u, aside.name.rfind(L"12.", 0)) << TestSupport::Quoted(aside.name);
                    EXPECT_EQ(std::wstring::npos, aside.name.find_first_not_of(L"0123456789abcdef", 3));
                    EXPECT_EQ(L".removed", aside.extension);
                    // The path is copied because Exists rewrites its argument, and aside is still
                    // needed for Delete.
                    FilePath found = aside;
                    EXPECT_TRUE(files.Exists(found));
                    std::ifstream moved(root / WideToUtf8(aside.GetFileName()), std::ios::binary);
                    EXPECT_EQ("profile", std::string(std::istreambuf_iterator<char>(moved), {}));
                    EXPECT_EQ(before.type(), fs::symlink_status(root / c.planted).type());
                    EXPECT_EQ(before.permissions(), fs::symlink_status(root / c.planted).permissions());
                    if (fs::is_regular_file(root / c.planted))
                    {
                        std::ifstream in(root / c.planted, std::ios::binary);
                        EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
                    }
                    files.Delete(aside);
                }
                else
                {
                    std::ifstream moved(root / "12.removed", std::ios::binary);
                    EXPECT_EQ("profile", std::string(std::istreambuf_iterator<char>(moved), {}));
                    files.Delete(FilePath(2, L".", L"12", L".removed"));
                }
                // The source must be gone in every case, whichever name the profile moved to.
                FilePath source = from;
                EXPECT_FALSE(files.Exists(source));
                if (locked)
                    files.Unlock();
                std::ifstream in(target, std::ios::binary);
                EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
                if (c.planted)
                    fs::remove(root / c.planted);
                EXPECT_TRUE(fs::is_empty(root)) << "nothing else made";
            }
        // These counts cover every case of the kind. Links are asked for exactly when
        // RENAME_NOREPLACE fails, and never when it works.
        EXPECT_EQ(kind.renameError != 0, partition->links > 0) << "links only where RENAME_NOREPLACE is lacking";
    }

    Win32FileSystem files;
    files.AddPartition(2, new Win32FileSystemPartition(Utf8ToWide(temp.Path())));
    // A file that is not there moves nowhere; the name asked for is given back.
    FilePath aside(2, L".", L"12", L".removed");
    errno = 0;
    // A missing source fails with ENOENT and leaves aside.name as it was asked.
    EXPECT_FALSE(RenameAside(files, from, aside));
    EXPECT_EQ(ENOENT, errno);
    EXPECT_EQ(L"12", aside.name);
    // No partition is registered under 3, so nothing can be renamed there.
    EXPECT_FALSE(files.RenameToNew(from, FilePath(3, L".", L"12", L".removed")));

    // A refusal that is no lack of a call is the answer: nothing is tried in its place.
    Win32FileSystem failing;
    // EIO is not one of the codes that mark a missing call, so the failure is passed back as it
    // is. No link is tried, and only 12.act remains.
    failing.AddPartition(2, new LackingPartition(Utf8ToWide(temp.Path()), EIO, 0));
    WriteFile(root / "12.act", "profile");
    errno = 0;
    EXPECT_FALSE(failing.RenameToNew(from, FilePath(2, L".", L"12", L".removed")));
    EXPECT_EQ(EIO, errno);
    EXPECT_EQ((std::vector<fs::path>{root / "12.act"}),
              std::vector<fs::path>(fs::directory_iterator(root), fs::directory_iterator()));
    fs::remove(root / "12.act");
}

TEST(FileSystem, UniqueFileNameAvoidsExistingFiles)
{
    TempFolder temp;
    Win32FileSystem files;
    files.AddPartition(2, new Win32FileSystemPartition(Utf8ToWide(temp.Path())));

    // Seeding with 1234 makes the draw repeatable. Drawing again with the same seed starts from
    // the same name.
    CreateRandomStreams(1234);
    FilePath first(2, L".", L"", L".act");
    MakeUniqueFileName(first);
    DestroyRandomStreams();
    // A drawn name is digits only, at most 8 of them, and IsDrawnFileName accepts it.
    EXPECT_EQ(first.name.find_first_not_of(L"0123456789"), std::wstring::npos);
    EXPECT_LE(first.name.size(), 8u);
    EXPECT_TRUE(IsDrawnFileName(first.name)) << "the leftover sweep takes its temporary files";
    EXPECT_EQ(L".act", first.extension);
    EXPECT_EQ(L".", first.GetDirectory());

    // the same draw now meets an existing file (in another case) and moves on
    WriteFile(fs::path(temp.Path()) / (WideToUtf8(first.name) + ".ACT"), "");
    CreateRandomStreams(1234);
    FilePath second(2, L".", L"", L".act");
    MakeUniqueFileName(second);
    DestroyRandomStreams();
    EXPECT_NE(first.name, second.name);
}

// Any entry at a drawn name makes the draw go on, whatever it is and in whatever case, locked or
// not: a file could never be made there.
TEST(FileSystem, UniqueFileNameAvoidsEveryEntry)
{
    TempFolder temp, outside;
    struct Case
    {
        const char* what;
        const char* extension;  // of the planted entry
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"a folder", ".act", [](const fs::path& at) { fs::create_directory(at); }},
        {"a folder in another case", ".Act", [](const fs::path& at) { fs::create_directory(at); }},
        {"a link to a folder", ".act", [&](const fs::path& at) { fs::create_directory_symlink(outside.Path(), at); }},
        {"a dangling link", ".act",
         [&](const fs::path& at) { fs::create_symlink(fs::path(outside.Path()) / "no", at); }},
        {"a FIFO", ".ACT", [](const fs::path& at) { ASSERT_EQ(0, mkfifo(at.c_str(), 0600)); }},
    };
    Win32FileSystem files;
    files.AddPartition(2, new Win32FileSystemPartition(Utf8ToWide(temp.Path())));
    for (bool locked : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (locked ? ", locked" : ""));
            CreateRandomStreams(1234);
            FilePath first(2, L".", L"", L".act");
            MakeUniqueFileName(first);
            DestroyRandomStreams();
            // The entry is planted at the first draw's name, under the extension in the case's own
            // letter case.
            const fs::path planted = fs::path(temp.Path()) / (WideToUtf8(first.name) + c.extension);
            c.plant(planted);
            // The lock comes after the plant, so the locked lookup is checked as well as the disk
            // lookup.
            if (locked)
                files.Lock();
            CreateRandomStreams(1234);
            FilePath second(2, L".", L"", L".act");
            MakeUniqueFileName(second);
            DestroyRandomStreams();
            if (locked)
                files.Unlock();
            EXPECT_NE(first.name, second.name);
            fs::remove(planted);
        }
}

// The registry's entries are made by static initialisers and used up by the first DestroyAll
// (an earlier test's shut-down may have run it): a process of its own, re-executed, not forked.
TEST(FileSystem, SingletonDestructorDeletesIt)
{
    // The "threadsafe" style runs the death test in a newly executed copy of the test program, so
    // static initialisers run again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 1 if construction did not register the file system, 2 if DestroyAll
    // left it registered, and 0 otherwise.
    EXPECT_EXIT(
        {
            new Win32FileSystem();
            const bool made = HasFileSystem();
            Internal::SingletonDestructor::DestroyAll();
            std::exit(!made ? 1 : (HasFileSystem() ? 2 : 0));
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// A partition whose clock stands where the test puts it.
class ClockedPartition : public Win32FileSystemPartition
{
public:
    using Win32FileSystemPartition::Win32FileSystemPartition;
    // Tests set now directly. It is compared with the nanosecond times of a FileIdentity.
    long long now = 0;

protected:
    // This replaces the real clock, so the test decides how long ago the last change was.
    long long Now() const override { return now; }
};

}

// A file's identity is that of the file a read opens: the first partition's, letter case
// ignored, through a link; nothing for a folder, a FIFO (without waiting on it) or a missing
// file. It settles a little after its last change.
TEST(FileSystem, IdentityIsThatOfTheFileAReadOpens)
{
    TempFolder temp;
    const fs::path first = fs::path(temp.Path()) / "first", second = fs::path(temp.Path()) / "second";
    WriteFile(first / "Data.txt", "first");
    WriteFile(second / "data.txt", "second!");
    WriteFile(second / "Other.txt", "other");
    fs::create_directory(first / "Folder.txt");
    ASSERT_EQ(0, mkfifo((first / "Fifo.txt").c_str(), 0600));
    // The link is in the first partition and leads to a file of the second.
    fs::create_symlink(second / "Other.txt", first / "Link.txt");
    Win32FileSystem files;
    auto* partition = new ClockedPartition(Utf8ToWide(first.string()));
    files.AddPartition(1, partition);
    files.AddPartition(1, new Win32FileSystemPartition(Utf8ToWide(second.string())));

    struct stat data, other;
    ASSERT_EQ(0, stat((first / "Data.txt").c_str(), &data));
    ASSERT_EQ(0, stat((second / "Other.txt").c_str(), &other));
    FileIdentity identity;
    // "DATA.TXT" finds Data.txt in the first partition, 5 bytes, and not the 7-byte data.txt in
    // the second.
    ASSERT_TRUE(files.GetIdentity(FilePath(1, L".", L"DATA", L".TXT"), identity));
    EXPECT_EQ(data.st_ino, identity.inode);
    EXPECT_EQ(data.st_dev, identity.device);
    EXPECT_EQ(5u, identity.size);
    // Times are nanoseconds built from st_mtim and st_ctim.
    EXPECT_EQ(data.st_mtim.tv_sec * 1000000000LL + data.st_mtim.tv_nsec, identity.modified);
    EXPECT_EQ(data.st_ctim.tv_sec * 1000000000LL + data.st_ctim.tv_nsec, identity.changed);
    FileIdentity again;
    ASSERT_TRUE(files.GetIdentity(FilePath(1, L".", L"Data", L".txt"), again));
    // Two lookups in different cases give equal identities.
    EXPECT_EQ(identity, again);

    // Through the link, the identity is the target's inode.
    ASSERT_TRUE(files.GetIdentity(FilePath(1, L".", L"Link", L".txt"), identity));
    EXPECT_EQ(other.st_ino, identity.inode);
    for (const wchar_t* name : {L"Folder", L"Fifo", L"Missing"})
        EXPECT_FALSE(files.GetIdentity(FilePath(1, L".", name, L".txt"), identity)) << name;

    // The later of the two times is the last change. 50 ms after it the identity is not yet
    // settled, and 150 ms after it, it is.
    const long long changed = std::max(again.modified, again.changed);
    partition->now = changed + 50000000;
    ASSERT_TRUE(files.GetIdentity(FilePath(1, L".", L"Data", L".txt"), identity));
    EXPECT_FALSE(identity.settled);
    partition->now = changed + 150000000;
    ASSERT_TRUE(files.GetIdentity(FilePath(1, L".", L"Data", L".txt"), identity));
    EXPECT_TRUE(identity.settled);
}
