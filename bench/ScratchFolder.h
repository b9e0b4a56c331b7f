#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it at the end.
// path is empty when the folder could not be made.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct ScratchFolder
{
    explicit ScratchFolder(const char* prefix = "tavrin-bench")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};
