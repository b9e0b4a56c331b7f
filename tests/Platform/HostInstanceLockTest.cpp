// The single-instance lock's file: only ever in a folder of the user's own, and never written
// through anything planted at its name.
#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindow.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Host;

namespace {

// Another user's id for the cases that need another owner; they can be made only as root.
constexpr uid_t OtherUser = 65534;

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A private runtime folder and a temporary folder of the test's own (where the lock goes without
// a private runtime folder); both put back after.
class InstanceLockTest : public testing::Test
{
protected:
    std::string Fallback() const { return temporary.Path() + "/lock_test-" + std::to_string(getuid()); }

    TestSupport::ScopedRuntimeFolder runtime;
    TestSupport::ScopedFolderVariable temporary{"TMPDIR"};
};

}

// A link, a hard link or a FIFO at the lock's name is left as it is, and so is what it leads to:
// the game runs without the lock.
TEST_F(InstanceLockTest, WhatIsPlantedAtTheNameIsLeftAlone)
{
    const std::string lock = runtime.Path() + "/Lock_Test.lock";
    ASSERT_EQ(GetInstanceLockPath(L"Lock Test"), lock);
    TestSupport::TempFolder outside;
    const std::string target = outside.Path() + "/target.txt";
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        fs::file_type kept;
    };
    const Case cases[] = {
        {"a link", [&] { fs::create_symlink(target, lock); }, fs::file_type::symlink},
        {"a hard link", [&] { fs::create_hard_link(target, lock); }, fs::file_type::regular},
        {"a FIFO", [&] { ASSERT_EQ(0, mkfifo(lock.c_str(), 0600)); }, fs::file_type::fifo},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(target, std::ios::binary) << "keep me";
        c.plant();
        HANDLE handle = Host::CreateMutex(nullptr, true, L"Lock Test");
        EXPECT_EQ(handle, nullptr);
        if (handle)
            Host::CloseHandle(handle);
        EXPECT_EQ(ReadWhole(target), "keep me");
        EXPECT_EQ(fs::symlink_status(lock).type(), c.kept);
        EXPECT_FALSE(fs::exists(runtime.Path() + "/Lock_Test.sock"));
        fs::remove(lock);
    }
    HANDLE handle = Host::CreateMutex(nullptr, true, L"Lock Test");
    EXPECT_NE(handle, nullptr) << "a free name is locked again";
    EXPECT_EQ(Host::GetLastError(), ERROR_SUCCESS);
    Host::CloseHandle(handle);
}

// Without a private runtime folder the lock goes to a folder of the user's own, made with mode
// 700 beside the other users' (not into the shared folder itself), and works there.
TEST_F(InstanceLockTest, WithoutAPrivateRuntimeFolderTheLockIsInAFolderOfTheUsers)
{
    const std::string lock = Fallback() + "/Lock_Test.lock";
    struct Case
    {
        const char* what;
        std::function<bool()> set;  // false when the case cannot be made here
    };
    const Case cases[] = {
        {"unset", [] { return unsetenv("XDG_RUNTIME_DIR") == 0; }},
        {"empty", [] { return setenv("XDG_RUNTIME_DIR", "", 1) == 0; }},
        {"relative", [] { return setenv("XDG_RUNTIME_DIR", "run", 1) == 0; }},
        {"open to others", [&] { return chmod(runtime.Path().c_str(), 0755) == 0; }},
        {"another user's", [&] { return chown(runtime.Path().c_str(), OtherUser, OtherUser) == 0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        ASSERT_EQ(0, chmod(runtime.Path().c_str(), 0700));
        ASSERT_EQ(0, chown(runtime.Path().c_str(), getuid(), getgid()));
        fs::remove_all(Fallback());
        if (!c.set())
        {
            std::printf("[ SKIPPED  ] %s: cannot be made by this user\n", c.what);
            continue;
        }
        EXPECT_EQ(GetInstanceLockPath(L"Lock Test"), lock);
        HANDLE first = Host::CreateMutex(nullptr, true, L"Lock Test");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Host::GetLastError(), ERROR_SUCCESS);
        HANDLE second = Host::CreateMutex(nullptr, true, L"Lock Test");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Host::GetLastError(), ERROR_ALREADY_EXISTS);
        EXPECT_TRUE(Host::ShowLockHolder(second)) << "the holder listens beside its lock";
        Host::CloseHandle(second);
        Host::CloseHandle(first);

        struct stat info;
        ASSERT_EQ(0, lstat(Fallback().c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, getuid());
        EXPECT_TRUE(fs::is_regular_file(lock));
        EXPECT_EQ(fs::directory_iterator(runtime.Path()), fs::directory_iterator()) << "nothing in the runtime folder";
    }
}

// A folder of the fallback's name that is not private (open to others, another user's, a link, a
// file) is not used, and nothing is made in it: the game runs without the lock.
TEST_F(InstanceLockTest, AFallbackFolderThatIsNotPrivateIsNotUsed)
{
    unsetenv("XDG_RUNTIME_DIR");
    TestSupport::TempFolder own;
    struct Case
    {
        const char* what;
        std::function<bool()> make;  // false when the case cannot be made here
    };
    const Case cases[] = {
        {"open to the group",
         [&] { return mkdir(Fallback().c_str(), 0770) == 0 && chmod(Fallback().c_str(), 0770) == 0; }},
        {"open to others",
         [&] { return mkdir(Fallback().c_str(), 0707) == 0 && chmod(Fallback().c_str(), 0707) == 0; }},
        {"another user's",
         [&] { return mkdir(Fallback().c_str(), 0700) == 0 && chown(Fallback().c_str(), OtherUser, OtherUser) == 0; }},
        {"a link to a private folder", [&] { return symlink(own.Path().c_str(), Fallback().c_str()) == 0; }},
        {"a file", [&] { return bool(std::ofstream(Fallback()) << "x"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(Fallback());
        if (!c.make())
        {
            std::printf("[ SKIPPED  ] %s: cannot be made by this user\n", c.what);
            continue;
        }
        struct stat before;
        ASSERT_EQ(0, lstat(Fallback().c_str(), &before));
        EXPECT_EQ(GetInstanceLockPath(L"Lock Test"), "");
        HANDLE handle = Host::CreateMutex(nullptr, true, L"Lock Test");
        EXPECT_EQ(handle, nullptr);
        if (handle)
            Host::CloseHandle(handle);
        struct stat after;
        ASSERT_EQ(0, lstat(Fallback().c_str(), &after));
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (S_ISDIR(after.st_mode))
        {
            EXPECT_EQ(fs::directory_iterator(Fallback()), fs::directory_iterator()) << "nothing made in it";
        }
        EXPECT_EQ(fs::directory_iterator(own.Path()), fs::directory_iterator()) << "nothing made through the link";
    }
    fs::remove_all(Fallback());
}
