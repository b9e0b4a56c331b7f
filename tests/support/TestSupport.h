#pragma once
// Helpers shared by every test suite.
#include <iosfwd>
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

}

// Lets GoogleTest print wide strings readably.
namespace std {
void PrintTo(const std::wstring& text, std::ostream* os);
}
