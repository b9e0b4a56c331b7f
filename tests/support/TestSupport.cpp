/*
 * Locates fixture files under the build-configured data folder and manages temporary folders and
 * environment variables for tests. ScopedFolderVariable's TempFolder member is built before its
 * constructor body runs, so the variable always points at an existing folder; its destructor
 * restores the variable before that member removes the folder.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

std::string DataPath(const std::string& relative)
{
    return std::string(TAVRIN_TEST_DATA_DIR) + "/" + relative;
}

std::string ReadDataFile(const std::string& relative)
{
    std::ifstream in(DataPath(relative), std::ios::binary);
    std::ostringstream out;
    // A file that failed to open gives nothing to copy, so the result is an empty string.
    out << in.rdbuf();
    return out.str();
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place with a unique name and creates the
    // folder.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::wstring TempFolder::WidePath() const
{
    return std::filesystem::path(path).wstring();
}

ScopedFolderVariable::ScopedFolderVariable(const char* name) : variable(name)
{
    if (const char* value = std::getenv(variable))
    {
        previous = value;
        hadPrevious = true;
    }
    setenv(variable, folder.Path().c_str(), 1);
}

ScopedFolderVariable::~ScopedFolderVariable()
{
    if (hadPrevious)
        setenv(variable, previous.c_str(), 1);
    else
        unsetenv(variable);
}

}
