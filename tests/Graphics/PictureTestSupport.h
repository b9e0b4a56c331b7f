/*
 * Lets graphics tests read resources through the Win32 file system. Partition 1 reads a folder of
 * checked-in test data, and partition 2 a temporary folder that exists for as long as the
 * FixtureFileSystem. It also counts substring matches in text.
 */
#pragma once
// A file system whose data partition (1) is a fixture folder, and a log catcher.
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace GraphicsTest {

inline std::wstring Wide(const std::string& text)
{
    return std::filesystem::path(text).wstring();
}

// Partition 1 over tests/data/<folder>, partition 2 over a scratch folder.
class FixtureFileSystem
{
public:
    explicit FixtureFileSystem(const std::string& folder)
    {
        files.AddPartition(1, new Tavrin::Win32FileSystemPartition(Wide(TestSupport::DataPath(folder))));
        files.AddPartition(2, new Tavrin::Win32FileSystemPartition(scratch.WidePath()));
    }
    Tavrin::Win32FileSystem& Get() { return files; }
    const TestSupport::TempFolder& Scratch() const { return scratch; }

private:
    // Declared before files, so it is built before partition 2 is pointed at its path and
    // destroyed only after files.
    TestSupport::TempFolder scratch;
    Tavrin::Win32FileSystem files;
};

using TestSupport::LogCatcher;

inline int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // Searches again from one past each match, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}
