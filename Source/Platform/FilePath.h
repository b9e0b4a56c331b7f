#pragma once
#include <string>

namespace Tavrin {

// A file named by partition index, optional folder relative to the partition root, base name
// and extension (with its dot, may be empty). No folder means the root for opening and the
// whole tree for searching. The name may hold the wildcards * and ? as a search pattern.
// Folders may be written with / or \ separators.
class FilePath
{
public:
    FilePath() = default;
    FilePath(const std::wstring& name, const std::wstring& extension);
    FilePath(const wchar_t* directory, const std::wstring& name, const std::wstring& extension);
    FilePath(const std::wstring& directory, const std::wstring& name, const std::wstring& extension);
    FilePath(int partition, const std::wstring& name, const std::wstring& extension);
    FilePath(int partition, const wchar_t* directory, const std::wstring& name, const std::wstring& extension);
    FilePath(int partition, const std::wstring& directory, const std::wstring& name, const std::wstring& extension);

    bool HasDirectory() const { return hasDirectory; }
    // Empty when there is no folder.
    const std::wstring& GetDirectory() const { return directory; }
    void SetDirectory(const std::wstring& folder);
    void ClearDirectory();

    // name + extension
    std::wstring GetFileName() const { return name + extension; }

    // False when the name or extension holds a path separator (/ or \) or a NUL, the name is
    // "." or "..", or the folder is absolute or has a ".." part: such a path could leave
    // its folder, so partitions refuse it.
    bool IsContained() const;

    int partition = 1;
    std::wstring name;
    std::wstring extension;

private:
    std::wstring directory;
    bool hasDirectory = false;
};

}
