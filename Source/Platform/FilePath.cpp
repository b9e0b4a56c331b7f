/*
 * Builds FilePath values and checks whether one stays inside its partition. The constructors that
 * take a wchar_t* folder treat null as no folder, while the std::wstring ones always record a
 * folder, even an empty one. SetDirectory and ClearDirectory keep hasDirectory in step with the
 * folder text. IsContained rejects separators or NUL in the name or extension, dot names, folders
 * that start at a root or a drive, and any ".." folder segment.
 */
#include "Platform/FilePath.h"

namespace Tavrin {

FilePath::FilePath(const std::wstring& name, const std::wstring& extension) : name(name), extension(extension)
{
}

FilePath::FilePath(const wchar_t* directory, const std::wstring& name, const std::wstring& extension)
    : name(name),
      extension(extension)
{
    if (directory)
        SetDirectory(directory);
}

FilePath::FilePath(const std::wstring& directory, const std::wstring& name, const std::wstring& extension)
    : name(name),
      extension(extension)
{
    // An empty string still counts as a folder here: HasDirectory becomes true and IsContained
    // goes on to check the folder.
    SetDirectory(directory);
}

FilePath::FilePath(int partition, const std::wstring& name, const std::wstring& extension)
    : partition(partition),
      name(name),
      extension(extension)
{
}

FilePath::FilePath(int partition, const wchar_t* directory, const std::wstring& name, const std::wstring& extension)
    : partition(partition),
      name(name),
      extension(extension)
{
    if (directory)
        SetDirectory(directory);
}

FilePath::FilePath(int partition, const std::wstring& directory, const std::wstring& name,
                   const std::wstring& extension)
    : partition(partition),
      name(name),
      extension(extension)
{
    SetDirectory(directory);
}

void FilePath::SetDirectory(const std::wstring& folder)
{
    directory = folder;
    hasDirectory = true;
}

void FilePath::ClearDirectory()
{
    directory.clear();
    hasDirectory = false;
}

bool FilePath::IsContained() const
{
    auto holdsSeparator = [](const std::wstring& text) {
        // The length 3 is needed so the NUL is in the set; built from the literal alone, the
        // string would stop at the NUL.
        return text.find_first_of(std::wstring(L"/\\\0", 3)) != std::wstring::npos;
    };
    std::wstring file = GetFileName();
    // file.empty() catches an empty name with an empty extension, and the checks on file catch a
    // name and extension that join to "." or "..", such as "" plus ".".
    if (file.empty() || file == L"." || file == L".." || name == L"." || name == L".." || holdsSeparator(name) ||
        holdsSeparator(extension))
        return false;
    if (!hasDirectory)
        return true;
    // A NUL is tested here because the segment loop below splits only on / and \.
    if (directory.find(L'\0') != std::wstring::npos)
        return false;
    if (!directory.empty() && (directory[0] == L'/' || directory[0] == L'\\'))
        return false;
    if (directory.size() >= 2 && directory[1] == L':')
        return false;  // a drive letter
    std::size_t start = 0;
    // Walks each segment between separators; start moves past the end, to size() + 1, after the
    // last one. For "a/../b" the segments are "a", "..", "b" and the loop returns false at "..".
    // An empty folder gives one empty segment and passes, and "a/" ends with an empty segment.
    while (start <= directory.size())
    {
        std::size_t end = directory.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = directory.size();
        // Only a whole segment equal to ".." fails, so a name such as "..x" is allowed.
        if (directory.compare(start, end - start, L"..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

}
