#include "Base/XMLReader.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/AccountStream.h"
#include "Framework/IAccountChangeHandler.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Base/IStream.h"
#include "Base/Random.h"
#include "AllocationCount.h"
#include "TestFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tavrin;
using FrameworkTest::DataPath;
using FrameworkTest::ScratchFolder;
using FrameworkTest::Widen;

namespace {

// Passes writes through until a byte budget is spent, then writes nothing more, as a full
// disk or a crash in the middle of a write would leave the file.
class CutOffStream : public IStream
{
public:
    CutOffStream(IStream* inner, int budget) : inner(inner), budget(budget) {}
    ~CutOffStream() override { delete inner; }
    std::wstring GetName() const override { return inner->GetName(); }
    unsigned GetCapabilities() const override { return inner->GetCapabilities(); }
    unsigned GetSize() const override { return inner->GetSize(); }
    bool AtEnd() const override { return inner->AtEnd(); }
    unsigned Read(void* buffer, unsigned count) override { return inner->Read(buffer, count); }
    unsigned ReadOptimized(const void*& data, unsigned count) override { return inner->ReadOptimized(data, count); }
    unsigned Write(const void* buffer, unsigned count) override
    {
        unsigned allowed = budget < 0 ? count : std::min(count, unsigned(budget));
        if (budget >= 0)
            budget -= int(allowed);
        return allowed == 0 ? 0 : inner->Write(buffer, allowed);
    }
    void Seek(int origin, int offset) override { inner->Seek(origin, offset); }
    unsigned Tell() const override { return inner->Tell(); }

private:
    IStream* inner;
    int budget;
};

// Adds up the bytes read through it.
class ReadCountingStream : public IStream
{
public:
    ReadCountingStream(IStream* inner, std::uint64_t& bytes) : inner(inner), bytes(bytes) {}
    ~ReadCountingStream() override { delete inner; }
    std::wstring GetName() const override { return inner->GetName(); }
    unsigned GetCapabilities() const override { return inner->GetCapabilities(); }
    unsigned GetSize() const override { return inner->GetSize(); }
    bool AtEnd() const override { return inner->AtEnd(); }
    unsigned Read(void* buffer, unsigned count) override { return Counted(inner->Read(buffer, count)); }
    unsigned ReadOptimized(const void*& data, unsigned count) override
    {
        return Counted(inner->ReadOptimized(data, count));
    }
    unsigned Write(const void* buffer, unsigned count) override { return inner->Write(buffer, count); }
    void Seek(int origin, int offset) override { inner->Seek(origin, offset); }
    unsigned Tell() const override { return inner->Tell(); }

private:
    unsigned Counted(unsigned count)
    {
        bytes += count;
        return count;
    }

    IStream* inner;
    std::uint64_t& bytes;
};

// A disk partition whose reads and writes can be made to fail, and that counts the bytes read
// from each file.
class FaultyPartition : public Win32FileSystemPartition
{
public:
    using Win32FileSystemPartition::Win32FileSystemPartition;

    IStream* Open(const FilePath& path, int access, int creation) override
    {
        if (access == FileAccessRead && failReads)
            return nullptr;
        if (access & FileAccessWrite)
            ++writeOpens;
        if ((access & FileAccessWrite) && openError)
        {
            errno = openError;
            return nullptr;
        }
        IStream* stream = Win32FileSystemPartition::Open(path, access, creation);
        if (stream && (access & FileAccessWrite) && writeBudget >= 0)
            return new CutOffStream(stream, writeBudget);
        if (stream && access == FileAccessRead)
            return new ReadCountingStream(stream, bytesRead[FrameworkTest::Narrow(path.name + path.extension)]);
        return stream;
    }

    // A read-only folder lets no file go.
    bool Rename(const FilePath& from, const FilePath& to) override
    {
        return !keepFiles && Win32FileSystemPartition::Rename(from, to);
    }
    bool RenameToNew(const FilePath& from, const FilePath& to) override
    {
        if (keepFiles)
        {
            errno = EACCES;
            return false;
        }
        return Win32FileSystemPartition::RenameToNew(from, to);
    }
    void Delete(const FilePath& path) override
    {
        if (!keepFiles && !keepDeleted)
            Win32FileSystemPartition::Delete(path);
    }
    bool DeleteLeftover(const FilePath& path) override
    {
        return !keepFiles && !keepDeleted && Win32FileSystemPartition::DeleteLeftover(path);
    }

protected:
    int RenameNoReplace(const char* from, const char* to) override
    {
        if (!lacksNoReplaceAndLinks)
            return Win32FileSystemPartition::RenameNoReplace(from, to);
        errno = EINVAL;
        return -1;
    }
    int Link(const char* from, const char* to) override
    {
        if (!lacksNoReplaceAndLinks)
            return Win32FileSystemPartition::Link(from, to);
        errno = EPERM;
        return -1;
    }

public:
    bool failReads = false;
    bool lacksNoReplaceAndLinks = false;  // a file system without RENAME_NOREPLACE and hard links
    bool keepFiles = false;
    bool keepDeleted = false;  // renames but refuses deletes
    int writeBudget = -1;
    int openError = 0;  // the errno of every open for writing; 0 opens
    int writeOpens = 0;  // opens for writing asked for
    std::map<std::string, std::uint64_t> bytesRead;  // by file name
};

class RecordingHandler : public IAccountChangeHandler
{
public:
    void OnAccountChanging() override { calls.push_back("changing"); }
    void OnAccountChanged() override { calls.push_back("changed"); }
    std::vector<std::string> calls;
};

const char* declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

std::string Record(const std::string& name, const std::string& value)
{
    return "<record name=\"" + name + "\" value=\"" + value + "\" />\r\n";
}

std::string AccountFile(const std::vector<std::pair<std::string, std::string>>& records)
{
    std::string text = std::string(declaration) + "<account>\r\n";
    for (const auto& record : records)
        text += Record(record.first, record.second);
    return text + "</account>\r\n";
}

class AccountTest : public ::testing::Test
{
protected:
    AccountTest()
    {
        partition = new FaultyPartition(user.WidePath());
        fileSystem.AddPartition(1, new Win32FileSystemPartition(Widen(DataPath("resources"))));
        fileSystem.AddPartition(2, partition);
        RegisterValueResourceFactories();
    }
    ~AccountTest() override
    {
        SetAccountWriteFailureHandler(nullptr);
        if (HasAccountManager())
            delete &AccountManager::Instance();
        delete &ResourceManager::Instance();
    }

    // The write failures told to the handler from now on: the file and the reason of each.
    static std::vector<std::pair<std::wstring, int>>& CatchWriteFailures()
    {
        static std::vector<std::pair<std::wstring, int>> reports;
        reports.clear();
        SetAccountWriteFailureHandler([](const std::wstring& file, int error) { reports.emplace_back(file, error); });
        return reports;
    }

    std::string Path(const std::string& fileName) const { return user.Path() + "/" + fileName; }

    void WriteFile(const std::string& fileName, const std::string& text) const
    {
        std::ofstream(Path(fileName), std::ios::binary) << text;
    }

    std::string ReadFile(const std::string& fileName) const
    {
        std::ifstream in(Path(fileName), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::string ReadFile(const Account& account) const
    {
        return ReadFile(FrameworkTest::Narrow(account.GetPath().name + account.GetPath().extension));
    }

    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(user.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::wstring> AccountNames() const
    {
        std::vector<std::wstring> names;
        for (Account* account : AccountManager::Instance().GetAccounts())
            names.push_back(account->GetName());
        return names;
    }

    ScratchFolder user;
    FaultyPartition* partition;
    Win32FileSystem fileSystem;
};

}

TEST_F(AccountTest, FirstStartCreatesOneCurrentAccountWithItsLayout)
{
    AccountManager& manager = AccountManager::Instance();
    ASSERT_EQ(1u, manager.GetAccounts().size());
    Account* account = manager.GetCurrentAccount();
    ASSERT_NE(nullptr, account);
    EXPECT_EQ(L"", account->GetName());
    EXPECT_TRUE(account->IsNew());

    std::vector<std::string> files = FolderContents();
    ASSERT_EQ(1u, files.size()) << "one file, no temporary left";
    EXPECT_EQ(".act", files[0].substr(files[0].size() - 4));
    EXPECT_EQ(AccountFile({{"Tavrin::AccountManager::Name", ""},
                           {"Tavrin::AccountManager::IsCurrent", "true"},
                           {"DownloadSrc", "NONE"}}),
              ReadFile(files[0]));
}

TEST_F(AccountTest, CreateRenameDeleteAndMakeCurrent)
{
    AccountManager& manager = AccountManager::Instance();
    RecordingHandler handler;
    manager.AddChangeHandler(&handler);

    Account* ann = manager.CreateAccount(L"Ann");
    ASSERT_NE(nullptr, ann);
    EXPECT_FALSE(ann->IsCurrent()) << "a new account is not made current";
    EXPECT_EQ(nullptr, manager.CreateAccount(L"Ann")) << "name in use";
    EXPECT_EQ(2u, FolderContents().size());
    Account* bob = manager.CreateAccount(L"Bob");
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Ann", L"Bob"}), AccountNames());

    manager.SetCurrentAccount(L"Ann");
    EXPECT_EQ(ann, manager.GetCurrentAccount());
    EXPECT_EQ((std::vector<std::string>{"changing", "changed"}), handler.calls);
    EXPECT_EQ(L"true", ann->GetString(L"Tavrin::AccountManager::IsCurrent"));
    EXPECT_EQ(L"false", manager.FindAccount(L"")->GetString(L"Tavrin::AccountManager::IsCurrent"));

    manager.RenameAccount(L"Ann", L"Bob");
    manager.RenameAccount(L"Nobody", L"Carl");
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Ann", L"Bob"}), AccountNames()) << "renames that must do nothing";
    manager.RenameAccount(L"Ann", L"Anna");
    EXPECT_EQ(L"Anna", ann->GetName());
    EXPECT_EQ(L"Anna", ann->GetString(L"Tavrin::AccountManager::Name"));

    handler.calls.clear();
    std::string annFile = FrameworkTest::Narrow(ann->GetPath().name) + ".act";
    manager.DeleteAccount(L"Anna");
    EXPECT_EQ((std::vector<std::string>{"changed"}), handler.calls) << "nothing was current any more";
    EXPECT_EQ(L"", manager.GetCurrentAccount()->GetName()) << "the first remaining account";
    EXPECT_FALSE(std::filesystem::exists(Path(annFile)));
    EXPECT_EQ(2u, FolderContents().size());

    manager.RemoveChangeHandler(&handler);
    handler.calls.clear();
    manager.SetCurrentAccount(L"Bob");
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(bob, manager.GetCurrentAccount());
    manager.DeleteAccount(L"Bob");
    manager.DeleteAccount(L"");
    EXPECT_TRUE(manager.GetAccounts().empty());
    EXPECT_EQ(nullptr, manager.GetCurrentAccount());
    EXPECT_TRUE(FolderContents().empty());
}

// A folder that refuses to let a profile's file go keeps the profile: listed, still current when
// it was, its file as it was. Once the folder allows it, the profile goes, file and all.
TEST_F(AccountTest, AProfileTheFolderWillNotLetGoStays)
{
    AccountManager& manager = AccountManager::Instance();
    manager.CreateAccount(L"Ann");
    manager.SetCurrentAccount(L"Ann");
    const std::vector<std::string> before = FolderContents();
    partition->keepFiles = true;
    EXPECT_FALSE(manager.DeleteAccount(L"Ann"));
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Ann"}), AccountNames());
    EXPECT_EQ(L"Ann", manager.GetCurrentAccount()->GetName());
    EXPECT_EQ(before, FolderContents());

    partition->keepFiles = false;
    EXPECT_TRUE(manager.DeleteAccount(L"Ann"));
    EXPECT_EQ((std::vector<std::wstring>{L""}), AccountNames());
    EXPECT_EQ(L"", manager.GetCurrentAccount()->GetName());
    EXPECT_EQ(1u, FolderContents().size()) << "nothing left beside the remaining profile";

    // A profile whose file is already gone (never written, or removed by hand) has nothing to
    // hold it: it goes.
    manager.CreateAccount(L"Bea");
    std::filesystem::remove(Path(FrameworkTest::Narrow(manager.FindAccount(L"Bea")->GetPath().name + L".act")));
    EXPECT_TRUE(manager.DeleteAccount(L"Bea"));
    EXPECT_EQ((std::vector<std::wstring>{L""}), AccountNames());

    // A last delete step that fails leaves the moved-aside file behind, and says so.
    manager.CreateAccount(L"Cal");
    partition->keepDeleted = true;
    TestSupport::LogCatcher log;
    EXPECT_TRUE(manager.DeleteAccount(L"Cal"));
    EXPECT_EQ((std::vector<std::wstring>{L""}), AccountNames());
    EXPECT_NE(std::string::npos, log.Take().find(".removed could not be deleted"));
}

// What stands at the name a removed profile's file is moved to (a folder, a link, a FIFO, a file of
// someone's, in any case) is left as it is, and the profile goes all the same: from the list and
// from the folder. A profile whose file is already gone leaves that name alone too. The same on a
// file system without RENAME_NOREPLACE and hard links.
TEST_F(AccountTest, RemovingAProfileLeavesWhatIsPlantedBesideIt)
{
    namespace fs = std::filesystem;
    ScratchFolder outside;
    const fs::path target = fs::path(outside.Path()) / "target.txt";
    struct Case
    {
        const char* what;
        const char* extension;  // of the planted entry
        std::function<void(const fs::path&)> plant;
        bool fileGone;  // the profile's file removed by hand first
    };
    const Case cases[] = {
        {"a folder", ".removed", [](const fs::path& at) { fs::create_directory(at); }, false},
        {"a link", ".removed", [&](const fs::path& at) { fs::create_symlink(target, at); }, false},
        {"a link in another case", ".REMOVED", [&](const fs::path& at) { fs::create_symlink(target, at); }, false},
        {"a dangling link", ".removed",
         [&](const fs::path& at) { fs::create_symlink(fs::path(outside.Path()) / "no", at); }, false},
        {"a FIFO", ".removed", [](const fs::path& at) { ASSERT_EQ(0, mkfifo(at.c_str(), 0600)); }, false},
        {"a file of someone's", ".removed", [](const fs::path& at) { std::ofstream(at) << "keep me"; }, false},
        {"a link, the profile's file gone", ".removed", [&](const fs::path& at) { fs::create_symlink(target, at); },
         true},
    };
    AccountManager& manager = AccountManager::Instance();
    const std::string remaining = FrameworkTest::Narrow(manager.FindAccount(L"")->GetPath().GetFileName());
    for (bool lacking : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (lacking ? ", no RENAME_NOREPLACE nor links" : ""));
            partition->lacksNoReplaceAndLinks = lacking;
            std::ofstream(target) << "keep me";
            manager.CreateAccount(L"Ann");
            manager.SetCurrentAccount(L"Ann");
            const std::string number = FrameworkTest::Narrow(manager.FindAccount(L"Ann")->GetPath().name);
            const fs::path planted = Path(number + c.extension);
            c.plant(planted);
            if (c.fileGone)
                fs::remove(Path(number + ".act"));
            const fs::file_status before = fs::symlink_status(planted);

            EXPECT_TRUE(manager.DeleteAccount(L"Ann"));
            EXPECT_EQ((std::vector<std::wstring>{L""}), AccountNames());
            EXPECT_EQ(L"", manager.GetCurrentAccount()->GetName());
            std::vector<std::string> left{remaining, planted.filename().string()};
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, FolderContents()) << "the profile's file gone, nothing else left";
            EXPECT_EQ(before.type(), fs::symlink_status(planted).type());
            EXPECT_EQ(before.permissions(), fs::symlink_status(planted).permissions());
            if (fs::is_regular_file(planted))
            {
                EXPECT_EQ("keep me", ReadFile(planted.filename().string()));
            }
            std::ifstream in(target);
            EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
            fs::remove_all(planted);
        }
}

// A new profile never gets a number whose name something in the folder holds (a folder, a link to
// one, a FIFO, in any case): its saves reach a file of its own, and what is there stays.
TEST_F(AccountTest, ANewProfileTakesANameNothingHolds)
{
    namespace fs = std::filesystem;
    ScratchFolder outside;
    struct Case
    {
        const char* what;
        const char* extension;  // of the planted entry
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"a folder", ".act", [](const fs::path& at) { fs::create_directory(at); }},
        {"a folder in another case", ".ACT", [](const fs::path& at) { fs::create_directory(at); }},
        {"a link to a folder", ".act", [&](const fs::path& at) { fs::create_directory_symlink(outside.Path(), at); }},
        {"a FIFO", ".act", [](const fs::path& at) { ASSERT_EQ(0, mkfifo(at.c_str(), 0600)); }},
    };
    AccountManager& manager = AccountManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The number the next profile draws first.
        CreateRandomStreams(77);
        FilePath drawn(2, L".", L"", L".act");
        MakeUniqueFileName(drawn);
        DestroyRandomStreams();
        const fs::path planted = Path(FrameworkTest::Narrow(drawn.name) + c.extension);
        c.plant(planted);
        const fs::file_status before = fs::symlink_status(planted);

        CreateRandomStreams(77);
        Account* bea = manager.CreateAccount(L"Bea");
        DestroyRandomStreams();
        ASSERT_NE(nullptr, bea);
        EXPECT_NE(drawn.name, bea->GetPath().name);
        EXPECT_TRUE(bea->SetInt(L"Level", 3));
        EXPECT_EQ(AccountFile({{"Tavrin::AccountManager::Name", "Bea"},
                               {"Tavrin::AccountManager::IsCurrent", "false"},
                               {"DownloadSrc", "NONE"},
                               {"Level", "3"}}),
                  ReadFile(*bea));
        EXPECT_EQ(before.type(), fs::symlink_status(planted).type());
        EXPECT_TRUE(fs::is_empty(outside.Path()));
        manager.DeleteAccount(L"Bea");
        fs::remove(planted);
    }
}

// Saves cut off by a kill leave their temporary files, at <profile>.act.tmp or at a unique name
// beside it: the next start deletes them, those of a profile whose file is gone too, and leaves
// alone what stands at such a name that no save of the game could have left, and the player's
// files of a name the game never gives a profile.
TEST_F(AccountTest, StartUpDeletesWhatCutOffSavesLeft)
{
    namespace fs = std::filesystem;
    ScratchFolder outside;
    const fs::path target = fs::path(outside.Path()) / "target.txt";
    std::ofstream(target) << "keep me";
    WriteFile("12.act", AccountFile({{"Tavrin::AccountManager::Name", "Ann"}}));
    for (const char* leftover : {"12.act.tmp", "12.act.0a1b2c3d.tmp", "12.act.9e8f7a6b.tmp", "34.act.tmp"})
        WriteFile(leftover, "<?xml vers");
    fs::create_directory(Path("56.act.tmp"));
    fs::create_symlink(target, Path("57.act.01234567.tmp"));
    ASSERT_EQ(0, mkfifo(Path("58.act.tmp").c_str(), 0600));
    fs::create_hard_link(target, Path("59.act.tmp"));
    WriteFile("12.act.0A1B2C3D.tmp", "someone's");
    WriteFile("notes.act.tmp", "mine");
    WriteFile("notes.act.0a1b2c3d.tmp", "mine");

    EXPECT_EQ((std::vector<std::wstring>{L"Ann"}), AccountNames());
    EXPECT_EQ((std::vector<std::string>{"12.act", "12.act.0A1B2C3D.tmp", "56.act.tmp", "57.act.01234567.tmp",
                                        "58.act.tmp", "59.act.tmp", "notes.act.0a1b2c3d.tmp", "notes.act.tmp"}),
              FolderContents());
    EXPECT_TRUE(fs::is_directory(Path("56.act.tmp")));
    EXPECT_TRUE(fs::is_symlink(Path("57.act.01234567.tmp")));
    EXPECT_TRUE(fs::is_fifo(Path("58.act.tmp")));
    EXPECT_EQ(2u, fs::hard_link_count(target));
    std::ifstream in(target);
    EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(AccountTest, StartUpListsFilesAndKeepsTheFirstCurrent)
{
    WriteFile("1.act",
              AccountFile({{"Tavrin::AccountManager::Name", "One"}, {"Tavrin::AccountManager::IsCurrent", "true"}}));
    WriteFile("2.act",
              AccountFile({{"Tavrin::AccountManager::Name", "Two"}, {"Tavrin::AccountManager::IsCurrent", "true"}}));
    WriteFile("3.act", AccountFile({{"Tavrin::AccountManager::Name", "Three"}}));
    AccountManager& manager = AccountManager::Instance();
    EXPECT_EQ((std::vector<std::wstring>{L"One", L"Two", L"Three"}), AccountNames());
    EXPECT_EQ(L"One", manager.GetCurrentAccount()->GetName());
    EXPECT_FALSE(manager.GetCurrentAccount()->IsNew());
    manager.SetCurrentAccount(L"One");
    EXPECT_FALSE(manager.FindAccount(L"Two")->IsCurrent());
    EXPECT_FALSE(manager.FindAccount(L"Two")->GetBool(L"Tavrin::AccountManager::IsCurrent", true));
}

TEST_F(AccountTest, DistributionTagHidesOtherAccountsButKeepsTheirFiles)
{
    ResourceManager::Instance().LoadFile(L"Publisher");
    WriteFile("1.act", AccountFile({{"Tavrin::AccountManager::Name", "Ours"}, {"DownloadSrc", "PortalX"}}));
    WriteFile("2.act", AccountFile({{"Tavrin::AccountManager::Name", "Untagged"}}));
    WriteFile("3.act", AccountFile({{"Tavrin::AccountManager::Name", "Theirs"}, {"DownloadSrc", "Other"}}));
    AccountManager& manager = AccountManager::Instance();
    EXPECT_EQ((std::vector<std::wstring>{L"Ours"}), AccountNames());
    EXPECT_EQ((std::vector<std::string>{"1.act", "2.act", "3.act"}), FolderContents());
    Account* created = manager.CreateAccount(L"New");
    EXPECT_EQ(L"PortalX", created->GetString(L"DownloadSrc"));
}

TEST_F(AccountTest, ValuesRoundTrip)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Values");
    EXPECT_TRUE(account->SetInt(L"Level", -42));
    EXPECT_EQ(-42, account->GetInt(L"Level", 0));
    EXPECT_EQ(7, account->GetInt(L"Absent", 7));
    account->SetFloat(L"Volume", 0.5f);
    EXPECT_EQ(L"0.500000", account->GetString(L"Volume"));
    EXPECT_FLOAT_EQ(0.5f, account->GetFloat(L"Volume", 1.0f));
    account->SetBool(L"Muted", true);
    EXPECT_TRUE(account->GetBool(L"Muted", false));
    account->SetString(L"One", L"1");
    EXPECT_TRUE(account->GetBool(L"One", true)) << "\"1\" is no boolean: the default";
    account->SetString(L"Text", L"a & \"b\" <c> 'd'");
    EXPECT_EQ(L"a & \"b\" <c> 'd'", account->GetString(L"Text"));
    EXPECT_EQ(L"fallback", account->GetString(L"Absent", L"fallback"));
    EXPECT_EQ(L"", account->GetString(L"Absent"));

    account->SetInt(L"Level", 3);
    EXPECT_EQ(3, account->GetInt(L"Level", 0));
    EXPECT_EQ(ReadFile(*account).find("\"Level\""), ReadFile(*account).rfind("\"Level\"")) << "replaced, not added";

    EXPECT_TRUE(account->HasValue(L"Muted"));
    EXPECT_TRUE(account->DeleteValue(L"Muted"));
    EXPECT_FALSE(account->HasValue(L"Muted"));
    EXPECT_TRUE(account->GetBool(L"One", true));
    EXPECT_EQ(3, account->GetInt(L"Level", 0)) << "other records survive a delete";
    EXPECT_FALSE(account->HasValue(L"level")) << "keys are case-sensitive";
}

TEST_F(AccountTest, RawBytesAreWrittenOnceAndReadWithoutWriting)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Bytes");
    const unsigned char bytes[12] = {0, 1, 2, 3, 250, 251, 252, 253, 254, 255, 'A', 'z'};
    EXPECT_EQ(12, account->WriteData(L"Level1", bytes, 12));
    std::wstring encoded = account->GetString(L"Level1");
    EXPECT_EQ(16u, encoded.size());
    EXPECT_EQ(std::wstring::npos, encoded.find(L'='));

    std::string before = ReadFile(*account);
    auto stamp = std::filesystem::last_write_time(Path(FrameworkTest::Narrow(account->GetPath().name) + ".act"));
    unsigned char back[16] = {};
    EXPECT_EQ(12, account->ReadData(L"Level1", back, 16));
    EXPECT_EQ(0, std::memcmp(bytes, back, 12));
    EXPECT_EQ(0, account->ReadData(L"Absent", back, 16));
    EXPECT_EQ(before, ReadFile(*account)) << "reading writes nothing";
    EXPECT_EQ(stamp, std::filesystem::last_write_time(Path(FrameworkTest::Narrow(account->GetPath().name) + ".act")));
    EXPECT_FALSE(account->HasValue(L"Absent"));

    {
        std::unique_ptr<AccountStream> stream(account->OpenValueStream(L"Level1"));
        unsigned char first = 0;
        EXPECT_EQ(1u, stream->Read(&first, 1));
        EXPECT_EQ(0, first);
    }
    EXPECT_EQ(before, ReadFile(*account)) << "a stream only read is not stored";
    {
        std::unique_ptr<AccountStream> stream(account->OpenValueStream(L"Level1"));
        stream->Seek(SeekEnd, 0);
        stream->Write("!", 1);
    }
    EXPECT_EQ(13, account->ReadData(L"Level1", back, 16));
    EXPECT_EQ('!', back[12]);
}

TEST_F(AccountTest, WriteCutOffHalfwayKeepsTheOldFile)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Safe");
    account->SetInt(L"Score", 100);
    std::string before = ReadFile(*account);
    std::vector<std::string> filesBefore = FolderContents();

    partition->writeBudget = int(before.size() / 2);
    EXPECT_FALSE(account->SetInt(L"Score", 200));
    const unsigned char bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(0, account->WriteData(L"Record", bytes, 4));
    EXPECT_FALSE(account->DeleteValue(L"Score"));
    partition->writeBudget = -1;

    EXPECT_EQ(before, ReadFile(*account));
    EXPECT_EQ(filesBefore, FolderContents()) << "no temporary file left behind";
    EXPECT_EQ(100, account->GetInt(L"Score", 0));
    EXPECT_TRUE(account->SetInt(L"Score", 300));
    EXPECT_EQ(300, account->GetInt(L"Score", 0));
}

TEST_F(AccountTest, SetterOnUnreadableFileFailsAndLeavesItAlone)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Locked");
    std::string before = ReadFile(*account);
    partition->failReads = true;
    EXPECT_FALSE(account->SetString(L"Key", L"value"));
    EXPECT_EQ(0, account->GetInt(L"Key", 0)) << "an unreadable file reads as no records";
    partition->failReads = false;
    EXPECT_EQ(before, ReadFile(*account));
}

// A missing or emptied file is written as a whole account, never as a file without its name.
TEST_F(AccountTest, SetterOnMissingFileWritesAWholeAccount)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Gone");
    std::string fileName = FrameworkTest::Narrow(account->GetPath().name) + ".act";
    const std::string head = std::string(declaration) + "<account>\r\n" +
                             Record("Tavrin::AccountManager::Name", "Gone") +
                             Record("Tavrin::AccountManager::IsCurrent", "false");
    std::filesystem::remove(Path(fileName));
    EXPECT_TRUE(account->SetInt(L"Key", 5));
    EXPECT_EQ(head + Record("Key", "5") + "</account>\r\n", ReadFile(fileName));

    WriteFile(fileName, "");
    EXPECT_TRUE(account->SetInt(L"Key", 6)) << "an empty file gets its root back";
    EXPECT_EQ(head + Record("Key", "6") + "</account>\r\n", ReadFile(fileName));
}

// A stylist created while the folder refuses writes keeps her records in memory; the first write
// that succeeds puts down her whole profile, name included, and the next start finds her.
TEST_F(AccountTest, AProfileCreatedWhileTheFolderRefusesWritesIsWrittenWholeOnceItCan)
{
    AccountManager::Instance();
    const std::vector<std::string> before = FolderContents();
    partition->openError = EROFS;
    Account* ann = AccountManager::Instance().CreateAccount(L"Ann");
    ASSERT_NE(nullptr, ann);
    EXPECT_FALSE(ann->SetInt(L"Level", 2));
    EXPECT_EQ(before, FolderContents()) << "nothing written yet";
    EXPECT_TRUE(ann->HasUnsavedRecords());
    EXPECT_EQ(2, ann->GetInt(L"Level", 0)) << "the run sees its own settings";
    EXPECT_EQ(L"Ann", ann->GetString(L"Tavrin::AccountManager::Name"));

    partition->openError = 0;
    EXPECT_TRUE(ann->SetBool(L"Muted", true));
    EXPECT_FALSE(ann->HasUnsavedRecords());
    EXPECT_EQ(AccountFile({{"Tavrin::AccountManager::Name", "Ann"},
                           {"Tavrin::AccountManager::IsCurrent", "false"},
                           {"DownloadSrc", "NONE"},
                           {"Level", "2"},
                           {"Muted", "true"}}),
              ReadFile(*ann));
    EXPECT_EQ(before.size() + 1, FolderContents().size());

    delete &AccountManager::Instance();
    AccountManager& restarted = AccountManager::Instance();
    std::vector<std::wstring> names = AccountNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Ann"}), names) << "every file is a named profile";
    ASSERT_NE(nullptr, restarted.FindAccount(L"Ann"));
    EXPECT_EQ(2, restarted.FindAccount(L"Ann")->GetInt(L"Level", 0));
}

// Saves the settings of the account being left, as the game's application does.
class SettingsHandler : public IAccountChangeHandler
{
public:
    void OnAccountChanging() override
    {
        Account* account = AccountManager::Instance().GetCurrentAccount();
        account->SetFloat(L"Music::Volume", 0.5f);
        account->SetBool(L"Music::IsMuted", false);
        account->SetBool(L"Sound::IsMuted", true);
    }
    void OnAccountChanged() override {}
};

// A change is one write at most, whether the disk takes it or not: creating a profile writes its
// whole file once, a switch writes the settings and the flag of the profile left together, a
// setting that changes nothing writes nothing, and a refused write is told at once, never
// retried or waited on.
TEST_F(AccountTest, EachChangeIsOneWriteAttemptAndARefusedOneReturnsAtOnce)
{
    std::vector<std::pair<std::wstring, int>>& reports = CatchWriteFailures();
    AccountManager& manager = AccountManager::Instance();
    Account* first = manager.GetCurrentAccount();
    ASSERT_NE(nullptr, first);
    SettingsHandler settings;
    manager.AddChangeHandler(&settings);

    struct Step
    {
        const char* what;
        int openError;
        std::function<void()> change;
        int writes;
    };
    const Step steps[] = {
        {"create", 0, [&] { manager.CreateAccount(L"Ann"); }, 1},
        {"setting", 0, [&] { first->SetInt(L"Level", 5); }, 1},
        {"the same value again", 0, [&] { first->SetInt(L"Level", 5); }, 0},
        {"switch", 0, [&] { manager.SetCurrentAccount(L"Ann"); }, 2},
        {"switch back", 0, [&] { manager.SetCurrentAccount(first->GetName()); }, 2},
        {"the same current account", 0, [&] { manager.SetCurrentAccount(first->GetName()); }, 0},
        {"refused create", EROFS, [&] { manager.CreateAccount(L"Bob"); }, 1},
        {"refused setting", ENOSPC, [&] { first->SetInt(L"Level", 6); }, 1},
        {"switch while refused", EROFS, [&] { manager.SetCurrentAccount(L"Bob"); }, 2},
        {"the waiting records go with the next write", 0, [&] { first->SetInt(L"Level", 6); }, 1},
    };
    for (const Step& step : steps)
    {
        partition->writeOpens = 0;
        reports.clear();
        partition->openError = step.openError;
        const auto start = std::chrono::steady_clock::now();
        step.change();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(step.writes, partition->writeOpens) << step.what;
        EXPECT_EQ(step.openError ? step.writes : 0, int(reports.size())) << step.what << ": each refusal told once";
        // Refused at the open, a write never reaches the disk: only a wait or a retry loop
        // takes seconds (a write taken waits for the disk's flush, as long as other work makes it).
        if (step.openError)
        {
            EXPECT_LT(seconds, 5.0) << step.what << ": no waiting";
        }
    }
    partition->openError = 0;
    EXPECT_FALSE(first->HasUnsavedRecords());
    EXPECT_EQ(6, first->GetInt(L"Level", 0));
    EXPECT_FALSE(first->GetBool(L"Tavrin::AccountManager::IsCurrent", true));
    EXPECT_TRUE(first->GetBool(L"Sound::IsMuted", false));
    EXPECT_TRUE(manager.FindAccount(L"Bob")->HasUnsavedRecords()) << "still waiting for a write";
    manager.RemoveChangeHandler(&settings);
}

// Held writes: the settings of a batch read back at once and reach the file in one rewrite at
// its end; nested batches write at the outer end.
TEST_F(AccountTest, HeldWritesReachTheFileInOneRewrite)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Ann");
    const std::string before = ReadFile(*account);
    partition->writeOpens = 0;
    {
        AccountWriteBatch outer(account);
        {
            AccountWriteBatch inner(account);
            EXPECT_TRUE(account->SetInt(L"Level", 3));
            EXPECT_TRUE(account->SetBool(L"Muted", true));
        }
        EXPECT_EQ(3, account->GetInt(L"Level", 0));
        EXPECT_TRUE(account->HasValue(L"Muted"));
        EXPECT_EQ(before, ReadFile(*account));
        EXPECT_TRUE(account->SetInt(L"Level", 4));
    }
    EXPECT_EQ(1, partition->writeOpens);
    EXPECT_FALSE(account->HasUnsavedRecords());
    EXPECT_EQ(AccountFile({{"Tavrin::AccountManager::Name", "Ann"},
                           {"Tavrin::AccountManager::IsCurrent", "false"},
                           {"DownloadSrc", "NONE"},
                           {"Level", "4"},
                           {"Muted", "true"}}),
              ReadFile(*account));
}

// A profile holding one 10 MB value starts up, reads the value and rewrites the file reading it
// once at each step, asking for memory of a few times the file's size, never a copy of the buffer
// at each block read (quadratic in the file: parsed in small blocks such a file took minutes).
// The bytes read and the memory asked for are counted; the clock, a minute of processor time a
// step, guards a hang only.
TEST_F(AccountTest, HugeValueStartsUpReadsAndRewritesReadingTheFileOnceEach)
{
    const std::string value(10u << 20, 'v');
    const std::string file = AccountFile({{"Tavrin::AccountManager::Name", "Big"},
                                          {"Tavrin::AccountManager::IsCurrent", "true"},
                                          {"Blob", value},
                                          {"Level", "3"}});
    WriteFile("1.act", file);
    using FrameworkTest::ThreadSeconds;
    constexpr double hang = 60.0;
    // The file's bytes, their wide characters and the value taken out of them, a few times over:
    // 6 to 25 times the file's size here, 11 to 30 under the sanitizers (which count expat's
    // blocks too); growing the read buffer 8 KB at a time asks for 640 times.
    const std::uint64_t allocationLimit = 60 * std::uint64_t(file.size());

    TestSupport::AllocationCount allocated(allocationLimit, "a step of the huge profile's work");
    double start = ThreadSeconds();
    Account* account = AccountManager::Instance().GetCurrentAccount();
    EXPECT_LT(ThreadSeconds() - start, hang) << "start-up";
    EXPECT_EQ(file.size(), partition->bytesRead["1.act"]) << "start-up";
    EXPECT_LT(allocated.Bytes(), allocationLimit) << "start-up";
    ASSERT_NE(nullptr, account);
    EXPECT_EQ(L"Big", account->GetName());

    allocated.Reset();
    start = ThreadSeconds();
    EXPECT_EQ(value.size(), account->GetString(L"Blob").size());
    EXPECT_LT(ThreadSeconds() - start, hang) << "reading the value";
    EXPECT_EQ(2 * file.size(), partition->bytesRead["1.act"]) << "reading the value";
    EXPECT_LT(allocated.Bytes(), allocationLimit) << "reading the value";

    allocated.Reset();
    start = ThreadSeconds();
    EXPECT_TRUE(account->SetInt(L"Level", 4));
    EXPECT_LT(ThreadSeconds() - start, hang) << "rewriting the file";
    EXPECT_EQ(3 * file.size(), partition->bytesRead["1.act"]) << "rewriting the file";
    EXPECT_LT(allocated.Bytes(), allocationLimit) << "rewriting the file";
    allocated.Reset();
    EXPECT_EQ(4, account->GetInt(L"Level", 0));
    EXPECT_EQ(value.size(), account->GetString(L"Blob").size()) << "the rewrite kept the value";
}

TEST_F(AccountTest, MalformedFilesAreSkippedAtStartUpAndKept)
{
    WriteFile("1.act", AccountFile({{"Tavrin::AccountManager::Name", "Good"}}));
    WriteFile("2.act", std::string(declaration) + "<account>\r\n<record name=\"Tavrin::AccountManager::Na");
    WriteFile("3.act", "");
    AccountManager& manager = AccountManager::Instance();
    EXPECT_EQ((std::vector<std::wstring>{L"Good"}), AccountNames());
    EXPECT_EQ((std::vector<std::string>{"1.act", "2.act", "3.act"}), FolderContents());
    EXPECT_EQ(L"Good", manager.GetCurrentAccount()->GetName());
}

TEST_F(AccountTest, MalformedFileMakesGettersAndSettersThrow)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Broken");
    std::string fileName = FrameworkTest::Narrow(account->GetPath().name) + ".act";
    std::string broken = std::string(declaration) + "<account><record name=\"a\" value=\"1\"></account>";
    WriteFile(fileName, broken);
    EXPECT_THROW(account->GetInt(L"a", 0), xml_error);
    EXPECT_THROW(account->SetInt(L"a", 2), xml_error);
    EXPECT_EQ(broken, ReadFile(fileName)) << "a failed rewrite leaves the file";
}

// A file far larger than any profile (a well-formed one, so that only its size refuses it) is
// skipped at start-up without being read whole, and kept as it was; a setter leaves it too.
TEST_F(AccountTest, ProfileLargerThanTheLimitIsSkippedUnreadAndKept)
{
    WriteFile("1.act", AccountFile({{"Tavrin::AccountManager::Name", "Good"}}));
    std::string huge = AccountFile({{"Tavrin::AccountManager::Name", "Huge"},
                                    {"Tavrin::AccountManager::IsCurrent", "true"},
                                    {"Blob", std::string(Account::MaxFileSize, 'v')}});
    WriteFile("2.act", huge);
    const auto modified = std::filesystem::last_write_time(Path("2.act"));

    AccountManager& manager = AccountManager::Instance();
    EXPECT_EQ(0u, partition->bytesRead["2.act"]) << "the file is not read";
    EXPECT_EQ((std::vector<std::wstring>{L"Good"}), AccountNames());
    EXPECT_EQ(L"Good", manager.GetCurrentAccount()->GetName());
    EXPECT_EQ((std::vector<std::string>{"1.act", "2.act"}), FolderContents());
    EXPECT_EQ(huge.size(), std::filesystem::file_size(Path("2.act")));
    EXPECT_EQ(modified, std::filesystem::last_write_time(Path("2.act")));

    // Grown past the limit after start-up: reads find no records, writes refuse to touch it.
    Account* account = manager.GetCurrentAccount();
    WriteFile("1.act", huge);
    EXPECT_EQ(0, account->GetInt(L"Level", 0));
    EXPECT_FALSE(account->SetInt(L"Level", 2));
    EXPECT_EQ(huge.size(), std::filesystem::file_size(Path("1.act")));
}

// A write is refused when the read would refuse its file (larger than MaxFileSize), else the
// next start would skip the profile and make an empty one: one byte over the limit is refused as
// a full disk is (the file left as it was, nothing beside it, the handler told) and its record
// waits in memory; a file of exactly the limit is written and read back at the next start.
TEST_F(AccountTest, AWriteTheReadWouldRefuseKeepsTheFileAndIsReported)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::wstring, int>>& reports = CatchWriteFailures();
    Account* account = AccountManager::Instance().CreateAccount(L"Ann");
    ASSERT_NE(nullptr, account);
    const std::wstring file = account->GetPath().name + L".act";
    const std::string path = Path(FrameworkTest::Narrow(file));
    ASSERT_TRUE(account->SetString(L"Pad", L""));
    const std::size_t pad = Account::MaxFileSize - fs::file_size(path);
    const std::string before = ReadFile(*account);
    const auto modified = fs::last_write_time(path);
    const std::vector<std::string> files = FolderContents();

    EXPECT_FALSE(account->SetString(L"Pad", std::wstring(pad + 1, L'x')));
    EXPECT_TRUE(before == ReadFile(*account)) << "the file kept its bytes";
    EXPECT_EQ(modified, fs::last_write_time(path));
    EXPECT_EQ(files, FolderContents()) << "no temporary file left";
    EXPECT_EQ((std::vector<std::pair<std::wstring, int>>{{file, EFBIG}}), reports);
    EXPECT_TRUE(account->HasUnsavedRecords());
    EXPECT_EQ(pad + 1, account->GetString(L"Pad").size()) << "the refused setting waits in memory";

    reports.clear();
    EXPECT_TRUE(account->SetString(L"Pad", std::wstring(pad, L'x')));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(account->HasUnsavedRecords());
    EXPECT_EQ(Account::MaxFileSize, fs::file_size(path));
    delete &AccountManager::Instance();
    EXPECT_NE(nullptr, AccountManager::Instance().FindAccount(L"Ann")) << "a file of exactly the limit reads back";
}

// Whatever stands at the temporary name is left as it is and never written through: a folder,
// a link (the file it points to, outside the folder, stays as it was; a dangling one's target is
// not created), a FIFO, a hard link. The save goes through a name of its own beside it, and
// leaves nothing else behind. What a cut-off save left there (a file of its own) is replaced.
TEST_F(AccountTest, WhatStandsAtTheTemporaryNameNeitherBlocksNorIsWrittenThrough)
{
    Account* account = AccountManager::Instance().CreateAccount(L"Ann");
    ASSERT_NE(nullptr, account);
    ScratchFolder outside;
    const std::string kept = outside.Path() + "/kept.txt";
    const std::string absent = outside.Path() + "/absent.txt";
    const std::string name = FrameworkTest::Narrow(account->GetPath().name) + ".act.tmp";
    const std::string temporary = Path(name);
    std::vector<std::string> files = FolderContents();
    using Type = std::filesystem::file_type;
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        Type left;  // what stands at the name after the save
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(temporary); }, Type::directory},
        {"a link", [&] { std::filesystem::create_symlink(kept, temporary); }, Type::symlink},
        {"a dangling link", [&] { std::filesystem::create_symlink(absent, temporary); }, Type::symlink},
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(temporary.c_str(), 0600)); }, Type::fifo},
        {"a hard link", [&] { std::filesystem::create_hard_link(kept, temporary); }, Type::regular},
        {"a cut-off save", [&] { std::ofstream(temporary, std::ios::binary) << "<?xml vers"; }, Type::not_found},
    };
    int level = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(kept, std::ios::binary) << "not a profile";
        c.plant();
        const std::string before = ReadFile(*account);
        EXPECT_TRUE(account->SetInt(L"Level", ++level));
        const std::string after = ReadFile(*account);
        EXPECT_NE(before, after);
        EXPECT_NE(std::string::npos, after.find(Record("Level", std::to_string(level)))) << after;
        EXPECT_EQ(level, account->GetInt(L"Level", 0));
        EXPECT_EQ(std::filesystem::symlink_status(temporary).type(), c.left);
        std::vector<std::string> expected = files;
        if (c.left != Type::not_found)
            expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, FolderContents()) << "nothing else left";
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ("not a profile", std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_FALSE(std::filesystem::exists(absent));
        std::filesystem::remove(temporary);
    }
}

// A FIFO named like a profile would hold the start for ever if opened as a file: it is skipped
// with the entries that are no regular files, and left as it is.
TEST_F(AccountTest, AProfileThatIsNotARegularFileIsSkippedAndKept)
{
    WriteFile("1.act", AccountFile({{"Tavrin::AccountManager::Name", "Good"}}));
    ASSERT_EQ(0, mkfifo(Path("2.act").c_str(), 0600));
    std::filesystem::create_directory(Path("3.act"));

    auto start = std::async(std::launch::async, [] { return AccountManager::Instance().GetAccounts().size(); });
    if (start.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the start waits on the FIFO";
        const int writer = open(Path("2.act").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    EXPECT_EQ(1u, start.get());
    EXPECT_EQ((std::vector<std::wstring>{L"Good"}), AccountNames());
    EXPECT_EQ((std::vector<std::string>{"1.act", "2.act", "3.act"}), FolderContents());
    EXPECT_TRUE(std::filesystem::is_fifo(Path("2.act")));
    EXPECT_TRUE(AccountManager::Instance().GetCurrentAccount()->SetInt(L"Level", 2));
}

// Every failed write is told to the handler once, with the file and the system's reason: a
// folder that refuses new files (read-only; chmod cannot stand in, the tests may run as root)
// and a disk that fills up halfway.
TEST_F(AccountTest, FailedWritesAreReportedWithTheFileAndTheReason)
{
    std::vector<std::pair<std::wstring, int>>& reports = CatchWriteFailures();
    Account* account = AccountManager::Instance().CreateAccount(L"Ann");
    ASSERT_NE(nullptr, account);
    const std::wstring file = account->GetPath().name + L".act";
    ASSERT_TRUE(reports.empty());

    struct Case
    {
        const char* what;
        int openError;
        int writeBudget;
        int reported;
    };
    const Case cases[] = {
        {"read-only folder", EROFS, -1, EROFS},
        {"no permission", EACCES, -1, EACCES},
        {"disk full halfway", 0, 40, ENOSPC},
    };
    for (const Case& c : cases)
    {
        reports.clear();
        partition->openError = c.openError;
        partition->writeBudget = c.writeBudget;
        EXPECT_FALSE(account->SetInt(L"Level", 2)) << c.what;
        ASSERT_EQ(1u, reports.size()) << c.what;
        EXPECT_EQ(file, reports[0].first) << c.what;
        EXPECT_EQ(c.reported, reports[0].second) << c.what;
    }
    partition->openError = 0;
    partition->writeBudget = -1;
    reports.clear();
    EXPECT_TRUE(account->SetInt(L"Level", 3));
    EXPECT_TRUE(reports.empty());
}
