/*
 * Parses numbers from data attributes and applies the range rules declared in the header. Text is
 * trimmed of white space and checked character by character. ApplyRange then either throws a
 * runtime_error naming the file, element, attribute and text, or clamps the value with a matching
 * log line. Whole numbers are parsed into a long long capped at 2^40, and floats go through a
 * double, so that a value far outside the range is still compared correctly instead of overflowing
 * first.
 */
#include "App/DataNumbers.h"

#include "Base/Label.h"
#include "Platform/System/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <limits>
#include <stdexcept>

using namespace Tavrin;

namespace {

// Text made only of blanks trims to empty, which both parsers then refuse.
std::wstring TrimmedNumber(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(text[first]))
        ++first;
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The result has the form levels.xml, level 'Level_1': bonus="12x". It always quotes the untrimmed
// text as written.
std::string DescribeValue(const DataSource& source, const char* attribute, const std::wstring& text)
{
    return ToNarrow(source.file) + ", " + source.element + ": " + attribute + "=\"" + ToNarrow(text) + "\"";
}

[[noreturn]] void RefuseValue(const DataSource& source, const char* attribute, const std::wstring& text,
                              const char* why)
{
    throw std::runtime_error(DescribeValue(source, attribute, text) + " " + why);
}

std::string NumberText(int value)
{
    return std::to_string(value);
}

std::string NumberText(float value)
{
    // %g gives six significant digits, so a limit of 1000000 prints as 1e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// Brings a number into the range as its rule for that side says.
template <typename T, typename Wide>
T ApplyRange(Wide value, const DataRange<T>& range, const DataSource& source, const char* attribute,
             const std::wstring& text)
{
    // The comparison is done in the wide type, so a value such as 3000000000 is seen as above an
    // int range instead of wrapping first.
    if (value >= Wide(range.min) && value <= Wide(range.max))
        return T(value);
    const bool low = value < Wide(range.min);
    const std::string span = "(" + NumberText(range.min) + " to " + NumberText(range.max) + ")";
    if ((low ? range.below : range.above) == OutOfRange::Refuse)
        throw std::runtime_error(DescribeValue(source, attribute, text) + " is out of range " + span);
    // Clamping uses the end of the range that was crossed. With DataSeconds, 5000 becomes 3600 and
    // is logged, while -1 throws.
    const T held = low ? range.min : range.max;
    LogDataValue(source, attribute, text, "is out of range " + span + "; " + NumberText(held) + " is used");
    return held;
}

}

DataSource MakeDataSource(const std::wstring& file, const char* kind, const Label& name)
{
    // The element text is the kind followed by the name in single quotes: kind "clothing item"
    // with name shirt_1 gives clothing item 'shirt_1'.
    return DataSource{file, std::string(kind) + " '" + name.GetText() + "'"};
}

void LogDataValue(const DataSource& source, const char* attribute, const std::wstring& text, const std::string& what)
{
    Log("%s %s\n", DescribeValue(source, attribute, text).c_str(), what.c_str());
}

long long ParseDataWhole(const std::wstring& text, const char* attribute, const DataSource& source)
{
    const std::wstring number = TrimmedNumber(text);
    std::size_t i = 0;
    // The sign is noted before it is skipped, and text that is empty or only a sign is refused.
    const bool negative = i < number.size() && number[i] == L'-';
    if (i < number.size() && (number[i] == L'-' || number[i] == L'+'))
        ++i;
    if (i == number.size())
        RefuseValue(source, attribute, text, "is not a whole number");
    // Each step is held at 2^40, far beyond int, so a long run of digits cannot overflow and still
    // falls outside any int range. For example, 99999999999999 parses as 1099511627776.
    constexpr long long cap = 1ll << 40;
    long long value = 0;
    for (; i < number.size(); ++i)
    {
        if (number[i] < L'0' || number[i] > L'9')
            RefuseValue(source, attribute, text, "is not a whole number");
        value = std::min(cap, value * 10 + (number[i] - L'0'));
    }
    return negative ? -value : value;
}

int ParseDataInt(const std::wstring& text, const char* attribute, const DataRange<int>& range, const DataSource& source)
{
    return ApplyRange<int, long long>(ParseDataWhole(text, attribute, source), range, source, attribute, text);
}

float ParseDataFloat(const std::wstring& text, const char* attribute, const DataRange<float>& range,
                     const DataSource& source)
{
    const std::wstring number = TrimmedNumber(text);
    std::string narrow;
    for (wchar_t c : number)
    {
        // Only printable ASCII other than space passes. Inner spaces, control characters and wide
        // characters refuse the value, so from_chars sees plain narrow text.
        if (c <= 32 || c >= 127)
            RefuseValue(source, attribute, text, "is not a number");
        narrow.push_back(char(c));
    }
    std::size_t start = 0;
    const bool negative = !narrow.empty() && narrow[0] == '-';
    if (negative || (!narrow.empty() && narrow[0] == '+'))
        start = 1;
    const char* first = narrow.data() + start;
    const char* last = narrow.data() + narrow.size();
    // The sign is stripped by hand because from_chars accepts a leading '-' but not a '+'. A
    // second sign, as in "+-1", is refused here.
    if (first == last || *first == '-' || *first == '+')
        RefuseValue(source, attribute, text, "is not a number");
    // Fixed and exponent forms; "inf" and "nan" parse, and are refused as not finite.
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Trailing text such as "1.5x" leaves ptr short of last and is refused. An out-of-range result
    // is let through here so that it gets its own message below.
    if (result.ptr != last || (result.ec != std::errc() && result.ec != std::errc::result_out_of_range))
        RefuseValue(source, attribute, text, "is not a number");
    if (result.ec == std::errc::result_out_of_range)
        RefuseValue(source, attribute, text, "is beyond a float's range");
    // A value within a double's range can still exceed a float's, such as 1e39. It is refused here
    // rather than turning into infinity when narrowed.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        RefuseValue(source, attribute, text, "is not a finite number");
    // The range check runs on the double before narrowing, with the sign put back.
    return ApplyRange<float, double>(negative ? -value : value, range, source, attribute, text);
}

int ReadDataInt(const IAttributeContainer& element, const wchar_t* attribute, int fallback, const DataRange<int>& range,
                const DataSource& source)
{
    // An absent attribute returns the fallback without any range check, so a fallback outside the
    // range is returned as it is.
    if (!element.Has(attribute))
        return fallback;
    return ParseDataInt(element.GetStringCopy(attribute), ToNarrow(attribute).c_str(), range, source);
}

float ReadDataFloat(const IAttributeContainer& element, const wchar_t* attribute, float fallback,
                    const DataRange<float>& range, const DataSource& source)
{
    if (!element.Has(attribute))
        return fallback;
    return ParseDataFloat(element.GetStringCopy(attribute), ToNarrow(attribute).c_str(), range, source);
}

int AddSaturated(int a, long long b)
{
    constexpr long long low = std::numeric_limits<int>::min();
    constexpr long long high = std::numeric_limits<int>::max();
    // b is first held to twice the span of int, so a + b cannot overflow a long long, and the sum
    // is then clamped to int. For example, AddSaturated(2147483647, 5) gives 2147483647.
    return int(std::clamp(a + std::clamp(b, 2 * low, 2 * high), low, high));
}
