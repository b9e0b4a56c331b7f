#pragma once
// Helpers for Framework tests: fixture paths, a scratch folder, and a file system with
// partition 1 (data) and 2 (user data) over given folders.
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "TestSupport.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace FrameworkTest {

inline std::wstring Widen(const std::string& text)
{
    return std::filesystem::path(text).wstring();
}

inline std::string Narrow(const std::wstring& text)
{
    return std::filesystem::path(text).string();
}

// Absolute path of a fixture below tests/data/Framework.
inline std::string DataPath(const std::string& relative)
{
    return std::string(TAVRIN_TEST_DATA_DIR) + "/Framework/" + relative;
}

// Processor time of the calling thread, in seconds: unlike the wall clock it does not grow
// while other processes hold the machine.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A fresh folder below the system's temporary folder, removed with everything in it.
using ScratchFolder = TestSupport::TempFolder;

class TestFileSystem
{
public:
    TestFileSystem(const std::wstring& dataRoot, const std::wstring& userRoot)
    {
        fileSystem.AddPartition(1, new Tavrin::Win32FileSystemPartition(dataRoot));
        fileSystem.AddPartition(2, new Tavrin::Win32FileSystemPartition(userRoot));
    }
    Tavrin::Win32FileSystem& Get() { return fileSystem; }

private:
    Tavrin::Win32FileSystem fileSystem;
};

}
