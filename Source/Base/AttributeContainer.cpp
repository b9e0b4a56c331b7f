#include "Base/AttributeContainer.h"

#include <charconv>
#include <cwchar>
#include <limits>
#include <string>
#include <cwctype>
#include <sstream>

namespace Tavrin {

namespace {

// Skips leading white space and one optional sign; returns the index of the first character after them.
std::size_t SkipSpaceAndSign(const std::wstring& text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    return i;
}

}

int AttributeContainer::ParseInt(const std::wstring& text)
{
    // _wtoi: leading white space, optional sign, decimal digits up to the first other character.
    bool negative = false;
    std::size_t i = SkipSpaceAndSign(text, negative);
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    {
        value = value * 10 + (text[i] - L'0');
        if (value > 2147483648ll)
            value = 2147483648ll;  // saturate instead of overflowing
    }
    if (negative)
        value = -value;
    if (value > 2147483647ll)
        value = 2147483647ll;
    return static_cast<int>(value);
}

float AttributeContainer::ParseFloat(const std::wstring& text)
{
    // _wtof: leading white space, optional sign, then the longest leading decimal number;
    // 0 when there is none. Independent of the C library's locale.
    bool negative = false;
    std::size_t i = SkipSpaceAndSign(text, negative);
    std::string narrow;
    for (; i < text.size() && text[i] > 32 && text[i] < 127; ++i)
        narrow.push_back(static_cast<char>(text[i]));
    if (!narrow.empty() && narrow[0] == '-')
        return 0.0f;  // a second sign
    float value = 0.0f;
    auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large or too small for a float: infinity or 0, as the C library gives.
        double wide = 0.0;
        bool huge = std::from_chars(narrow.data(), narrow.data() + narrow.size(), wide).ec == std::errc()
                        ? wide > 1.0
                        : narrow.find("e-") == std::string::npos && narrow.find("E-") == std::string::npos;
        value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    else if (result.ec != std::errc())
        return 0.0f;  // no number after the sign: 0, not -0
    return negative ? -value : value;
}

bool AttributeContainer::ParseBool(const std::wstring& text, bool defaultValue)
{
    // Without leading white space the stream reads exactly a leading "true" or "false".
    if (text.empty())
        return defaultValue;
    if (!std::iswspace(text[0]))
    {
        if (text.compare(0, 4, L"true") == 0)
            return true;
        if (text.compare(0, 5, L"false") == 0)
            return false;
        return defaultValue;
    }
    std::wistringstream in(text);
    bool value = defaultValue;
    in >> std::boolalpha >> value;
    return in.fail() ? defaultValue : value;
}

bool AttributeContainer::GetBool(const std::wstring& name, const bool& defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : ParseBool(it->second, defaultValue);
}

float AttributeContainer::GetFloat(const std::wstring& name, const float& defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : ParseFloat(it->second);
}

int AttributeContainer::GetInt(const std::wstring& name, const int& defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : ParseInt(it->second);
}

const wchar_t* AttributeContainer::GetString(const std::wstring& name, const wchar_t* const& defaultValue) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : it->second.c_str();
}

std::wstring AttributeContainer::GetStringCopy(const std::wstring& name) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? std::wstring() : it->second;
}

bool AttributeContainer::Has(const std::wstring& name) const
{
    return attributes.count(name) != 0;
}

}
