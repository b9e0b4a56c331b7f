// Reading a profile: getters answer from the last parse while the file stays as it was, and
// see every change made to it on disk.
#include "Base/XMLReader.h"
#include "Framework/Account.h"
#include "TestFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Tavrin;

namespace AccountReads {

// The user data partition, counting the opens of account files for reading, on a clock that a
// test may move.
class CountingPartition : public Win32FileSystemPartition
{
public:
    using Win32FileSystemPartition::Win32FileSystemPartition;

    IStream* Open(const FilePath& path, int access, int creation) override
    {
        if (access == FileAccessRead && path.extension == L".act")
            ++reads;
        return Win32FileSystemPartition::Open(path, access, creation);
    }

    long long shift = 0;  // nanoseconds the clock runs ahead (behind when negative)
    int reads = 0;

protected:
    long long Now() const override { return Win32FileSystemPartition::Now() + shift; }
};

constexpr long long Seconds = 1000000000;

std::string ProfileRecord(const std::string& name, const std::string& value)
{
    return "<record name=\"" + name + "\" value=\"" + value + "\" />\r\n";
}

std::string Profile(const std::string& records)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<account>\r\n" + records + "</account>\r\n";
}

class AccountReadTest : public ::testing::Test
{
protected:
    AccountReadTest()
    {
        partition = new CountingPartition(folder.WidePath());
        fileSystem.AddPartition(2, partition);
    }

    std::string DiskPath() const { return folder.Path() + "/1.act"; }

    // Written in place, as an editor that truncates and writes does.
    void WriteProfile(const std::string& text) const { std::ofstream(DiskPath(), std::ios::binary) << text; }

    // Waits until a change made from now on shows in the file's identity (a hang guard only).
    void WaitUntilSettled()
    {
        const auto start = std::chrono::steady_clock::now();
        FileIdentity identity;
        while (!(fileSystem.GetIdentity(path, identity) && identity.settled) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(identity.settled);
    }

    FrameworkTest::ScratchFolder folder;
    CountingPartition* partition;
    Win32FileSystem fileSystem;
    const FilePath path{2, L".", L"1", L".act"};
};

std::string Levels()
{
    std::string records;
    for (int level = 1; level <= 30; ++level)
        records += ProfileRecord("Level" + std::to_string(level), "AAAAAAAAAAAAAAAA");
    return records;
}

// The menu's thirty look-ups and the settings read at start-up parse a 1 MB profile once; a
// value too long to keep is read from the file, whole, when asked.
TEST_F(AccountReadTest, AnUnchangedProfileIsParsedOnceForManyReads)
{
    const std::string blob(1u << 20, 'b');
    WriteProfile(Profile(ProfileRecord("Tavrin::AccountManager::Name", "Ann") + Levels() +
                         ProfileRecord("Tavrin::Window::Mode", "2") + ProfileRecord("Music::Volume", "0.5") +
                         ProfileRecord("Blob", blob)));
    partition->shift = 10 * Seconds;
    Account account(path);
    ASSERT_EQ(1, partition->reads);

    for (int level = 1; level <= 30; ++level)
        EXPECT_TRUE(account.HasValue(L"Level" + std::to_wstring(level))) << level;
    for (int stage = 1; stage <= 6; ++stage)
        EXPECT_FALSE(account.HasValue(L"Stage" + std::to_wstring(stage))) << stage;
    EXPECT_TRUE(account.HasValue(L"Blob"));
    EXPECT_EQ(2, account.GetInt(L"Tavrin::Window::Mode", 0));
    EXPECT_FLOAT_EQ(0.5f, account.GetFloat(L"Music::Volume", 1.0f));
    EXPECT_EQ(L"AAAAAAAAAAAAAAAA", account.GetString(L"Level7"));
    EXPECT_EQ(L"none", account.GetString(L"Missing", L"none"));
    EXPECT_TRUE(account.ReadRecord(L"Missing").GetAttributes().empty());
    EXPECT_EQ(1, partition->reads) << "read again for answers it had";

    EXPECT_EQ(blob.size(), account.GetString(L"Blob").size());
    EXPECT_EQ(2, partition->reads);
    EXPECT_EQ(L"Ann", account.GetString(L"Tavrin::AccountManager::Name"));
    EXPECT_EQ(2, partition->reads);
}

// What is kept answers as the file does: the last of several records of a key with all its
// attributes, records at any depth, keys and values too long to keep, and more records than
// the account keeps at all.
TEST_F(AccountReadTest, KeptAnswersMatchTheFile)
{
    const std::string longKey(Account::CachedTextLimit + 1, 'k');
    const std::string longValue(Account::CachedTextLimit + 1, 'v');
    std::string many;
    for (int i = 0; i < 15000; ++i)
        many += ProfileRecord("Many" + std::to_string(i), "value" + std::to_string(i));
    WriteProfile(Profile(ProfileRecord("Twice", "first") +
                         "<record name=\"Twice\" value=\"second\" extra=\"x\" />\r\n" +
                         "<group><record name=\"Inner\" value=\"3\" /></group>\r\n<record value=\"nameless\" />\r\n" +
                         ProfileRecord(longKey, "long key") + ProfileRecord("LongValue", longValue) + many));
    partition->shift = 10 * Seconds;
    Account account(path);
    const std::wstring wideLongKey(longKey.begin(), longKey.end());
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        const AttributeContainer twice = account.ReadRecord(L"Twice");
        EXPECT_EQ((AttributeContainer::Map{{L"extra", L"x"}, {L"name", L"Twice"}, {L"value", L"second"}}),
                  twice.GetAttributes());
        EXPECT_EQ(3, account.GetInt(L"Inner", 0));
        EXPECT_FALSE(account.HasValue(L""));
        EXPECT_TRUE(account.HasValue(wideLongKey));
        EXPECT_EQ(L"long key", account.GetString(wideLongKey));
        EXPECT_EQ(longValue.size(), account.GetString(L"LongValue").size());
        EXPECT_TRUE(account.HasValue(L"Many0"));
        EXPECT_EQ(L"value14999", account.GetString(L"Many14999"));
        EXPECT_FALSE(account.HasValue(L"Many15000"));
    }
}

// A file changed on disk between two reads is read again: by an editor in place at the same
// size (only the times differ, or only the change time when the editor puts the modification
// time back), by another file moved over it, or grown.
TEST_F(AccountReadTest, AChangeOnDiskIsSeenAtTheNextRead)
{
    const std::string before = Profile(ProfileRecord("Name", "Ann") + ProfileRecord("Value", "aaaa"));
    const std::string after = Profile(ProfileRecord("Name", "Ann") + ProfileRecord("Other", "bbbb"));
    ASSERT_EQ(before.size(), after.size());

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"in place", [&] { WriteProfile(after); }},
        {"in place, modification time put back",
         [&] {
             struct stat old;
             ASSERT_EQ(0, stat(DiskPath().c_str(), &old));
             WriteProfile(after);
             const timespec times[2] = {old.st_atim, old.st_mtim};
             ASSERT_EQ(0, utimensat(AT_FDCWD, DiskPath().c_str(), times, 0));
         }},
        {"moved over",
         [&] {
             struct stat old;
             ASSERT_EQ(0, stat(DiskPath().c_str(), &old));
             const std::string other = folder.Path() + "/other";
             std::ofstream(other, std::ios::binary) << after;
             const timespec times[2] = {old.st_atim, old.st_mtim};
             ASSERT_EQ(0, utimensat(AT_FDCWD, other.c_str(), times, 0));
             std::filesystem::rename(other, DiskPath());
         }},
        {"grown", [&] { WriteProfile(after + "\r\n"); }},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.first);
        WriteProfile(before);
        WaitUntilSettled();
        partition->reads = 0;
        Account account(path);
        EXPECT_EQ(L"aaaa", account.GetString(L"Value"));
        EXPECT_EQ(1, partition->reads) << "kept the parse";

        change.second();
        EXPECT_FALSE(account.HasValue(L"Value"));
        EXPECT_EQ(L"bbbb", account.GetString(L"Other"));
        EXPECT_EQ(L"Ann", account.GetString(L"Name"));
    }
}

// A file changed so lately that a change in the same clock tick would keep its times is parsed
// at every read.
TEST_F(AccountReadTest, AFileChangedLatelyIsReadEachTime)
{
    WriteProfile(Profile(ProfileRecord("Value", "aaaa")));
    partition->shift = -10 * Seconds;
    Account account(path);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(L"aaaa", account.GetString(L"Value"));
    EXPECT_EQ(4, partition->reads);
}

// A file that stops parsing throws from the getters, kept or not; a record before the fault is
// there for HasValue, as when it stopped reading at it. Put right, it reads again.
TEST_F(AccountReadTest, AFileMadeMalformedThrowsUntilPutRight)
{
    const std::string good = Profile(ProfileRecord("Name", "Ann") + ProfileRecord("Value", "aaaa"));
    std::string broken = good;
    broken.replace(broken.find("Value\" value=\"aaaa\" />"), 22, "Value\" value=\"aaaa\" <>");
    WriteProfile(good);
    WaitUntilSettled();
    Account account(path);
    EXPECT_EQ(L"aaaa", account.GetString(L"Value"));

    WriteProfile(broken);
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_THROW(account.GetString(L"Value"), xml_error);
        EXPECT_THROW(account.GetString(L"Name"), xml_error);
        EXPECT_TRUE(account.HasValue(L"Name"));
        EXPECT_THROW(account.HasValue(L"Missing"), xml_error);
        WaitUntilSettled();
    }
    partition->reads = 0;
    EXPECT_THROW(account.GetInt(L"Value", 0), xml_error);
    EXPECT_THROW(account.HasValue(L"Missing"), xml_error);
    EXPECT_EQ(0, partition->reads) << "kept the fault";

    WriteProfile(good);
    EXPECT_EQ(L"aaaa", account.GetString(L"Value"));
}

// The account's own writes are seen by the next read, whatever it kept before.
TEST_F(AccountReadTest, AnOwnWriteIsSeenAtOnce)
{
    WriteProfile(Profile(ProfileRecord("Name", "Ann") + ProfileRecord("Level", "1") + ProfileRecord("Gone", "x")));
    partition->shift = 10 * Seconds;
    Account account(path);
    EXPECT_EQ(1, account.GetInt(L"Level", 0));
    EXPECT_TRUE(account.HasValue(L"Gone"));

    EXPECT_TRUE(account.SetInt(L"Level", 2));
    EXPECT_EQ(2, account.GetInt(L"Level", 0));
    EXPECT_TRUE(account.SetString(L"Added", L"new"));
    EXPECT_EQ(L"new", account.GetString(L"Added"));
    EXPECT_TRUE(account.DeleteValue(L"Gone"));
    EXPECT_FALSE(account.HasValue(L"Gone"));
    EXPECT_EQ(12, account.WriteData(L"Data", "twelve bytes", 12));
    char bytes[12] = {};
    EXPECT_EQ(12, account.ReadData(L"Data", bytes, 12));
    EXPECT_EQ("twelve bytes", std::string(bytes, 12));
    EXPECT_EQ(2, account.GetInt(L"Level", 0));
}

}
