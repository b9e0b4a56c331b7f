#pragma once
#include <string>
#include <variant>
#include <vector>
#include "Platform/System/System.h"

namespace Tavrin {

// One formatter argument. The order of the alternatives is fixed: wchar_t, int, unsigned,
// short, unsigned short, long, unsigned long, signed 64-bit, unsigned 64-bit, float, double,
// wide text, date-time.
using FormatArgument = std::variant<wchar_t, int, unsigned int, short, unsigned short, long, unsigned long, long long,
                                    unsigned long long, float, double, std::wstring, DateTime>;

// Wide formatter with numbered ("%1%") and named ("%score%") placeholders, each optionally
// with a conversion: "%1:d%", "%1:x%", "%1:6.2%". "%%" gives "%". A placeholder with no
// argument, or never closed, is output as written. Used as a temporary:
//     (TextFormat(L"Level %1% of %2%") % level % count).str()
class TextFormat
{
public:
    explicit TextFormat(const std::wstring& format);

    // Binds the next numbered position (the first bound is %1%).
    TextFormat& operator%(const FormatArgument& argument);
    // Appends the argument and gives it to every placeholder named exactly `name`.
    TextFormat& Bind(const wchar_t* name, const FormatArgument& argument);

    // Renders anew on each call.
    const std::wstring& str();
    const wchar_t* c_str() { return str().c_str(); }

    // Conversion letters of a placeholder.
    enum Flags
    {
        FlagBinary = 1,
        FlagOctal = 2,
        FlagDecimal = 4,
        FlagHex = 8,
        FlagHexUpper = 16,
        FlagTime = 32
    };

private:
    struct Run
    {
        int argumentPosition;  // 0 = literal text
        int begin;
        int end;
        int beginName;  // 0, 0 unless named
        int endName;
        int flags;
        int width;  // -1 = not given
        int precision;  // -1 = not given
    };

    void Parse();
    void AppendArgument(const Run& run, const FormatArgument& argument);

    std::wstring format;
    std::wstring result;
    std::vector<Run> runs;
    std::vector<FormatArgument> arguments;
};

}
