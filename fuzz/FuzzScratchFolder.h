#pragma once
// A scratch folder for a fuzz run (in memory where there is one), removed at exit. Files
// written there are flushed to disk; a memory file system keeps that cheap.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class FuzzScratchFolder
{
public:
    explicit FuzzScratchFolder(const char* name)
    {
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        path = (base / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~FuzzScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    std::string path;
};
