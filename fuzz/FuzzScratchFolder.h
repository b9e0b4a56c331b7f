#pragma once
// A scratch folder for a fuzz run (in memory where there is one), removed at exit. Files
// written there are flushed to disk; a memory file system keeps that cheap.
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <fstream>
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

    // Empties the folder and leaves one file in it holding the input.
    void HoldOnly(const std::string& fileName, const void* data, std::size_t size) const
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        std::ofstream(path + "/" + fileName, std::ios::binary)
            .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    std::string path;
};
