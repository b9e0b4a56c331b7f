#pragma once
// Helpers for Framework tests: fixture paths, a scratch folder, and a file system with
// partition 1 (data) and 2 (user data) over given folders.
#include "Platform/Win32/Win32FileSystem.h"
#include "Platform/Win32/Win32FileSystemPartition.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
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

// A fresh folder below the system's temporary folder, removed with everything in it.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-framework-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }
    std::wstring WidePath() const { return Widen(path); }

private:
    std::string path;
};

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
