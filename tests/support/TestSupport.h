#pragma once
// Helpers shared by every test suite.
#include <string>

namespace TestSupport {

// Absolute path of a fixture file below tests/data.
std::string DataPath(const std::string& relative);

// Reads a fixture file whole; empty when missing.
std::string ReadDataFile(const std::string& relative);

// A fresh, empty folder below the system's temporary folder, removed by its destructor.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }
    std::wstring WidePath() const;

private:
    std::string path;
};

// Points XDG_DATA_HOME at a fresh folder for the life of the object, so that tests
// running side by side never share the per-user data folder (log file, profiles).
class ScopedDataHome
{
public:
    ScopedDataHome();
    ~ScopedDataHome();
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;
    const std::string& Path() const { return folder.Path(); }

private:
    TempFolder folder;
    std::string previous;
    bool hadPrevious = false;
};

}
