#pragma once
// Helpers shared by every test suite.
#include <gtest/gtest.h>
#include <cstdlib>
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

// Points an environment variable at a fresh folder for the life of the object and puts the
// old value back after.
class ScopedFolderVariable
{
public:
    explicit ScopedFolderVariable(const char* variable);
    ~ScopedFolderVariable();
    ScopedFolderVariable(const ScopedFolderVariable&) = delete;
    ScopedFolderVariable& operator=(const ScopedFolderVariable&) = delete;
    const std::string& Path() const { return folder.Path(); }

private:
    TempFolder folder;
    const char* variable;
    std::string previous;
    bool hadPrevious = false;
};

// XDG_DATA_HOME of its own, so that tests running side by side never share the per-user data
// folder (log file, profiles).
class ScopedDataHome : public ScopedFolderVariable
{
public:
    ScopedDataHome() : ScopedFolderVariable("XDG_DATA_HOME") {}
};

// XDG_RUNTIME_DIR of its own: the platform's single-instance lock lives there, so suites running
// side by side do not meet.
class ScopedRuntimeFolder : public ScopedFolderVariable
{
public:
    ScopedRuntimeFolder() : ScopedFolderVariable("XDG_RUNTIME_DIR") {}
};

// Collects what the engine logs while it lives (the log goes to standard error).
class LogCatcher
{
public:
    LogCatcher()
    {
        setenv("TAVRIN_LOG_STDERR", "1", 1);
        testing::internal::CaptureStderr();
    }
    ~LogCatcher()
    {
        if (!taken)
            testing::internal::GetCapturedStderr();
    }
    std::string Take()
    {
        taken = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool taken = false;
};

}
