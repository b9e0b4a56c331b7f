#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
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
    out << in.rdbuf();
    return out.str();
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::wstring TempFolder::WidePath() const
{
    return std::filesystem::path(path).wstring();
}

}

namespace std {
void PrintTo(const std::wstring& text, std::ostream* os)
{
    *os << "L\"";
    for (wchar_t c : text)
    {
        if (c >= 32 && c < 127)
            *os << static_cast<char>(c);
        else
            *os << "\\u{" << std::hex << static_cast<unsigned long>(c) << std::dec << "}";
    }
    *os << "\"";
}
}
