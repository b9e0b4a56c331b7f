#pragma once
#include <string>

namespace Tavrin {

// Typed, read-only access to named attributes. Names compare exactly (case-sensitive).
// An absent attribute gives the default; see AttributeContainer for the conversions.
class IAttributeContainer
{
public:
    virtual ~IAttributeContainer() = default;
    virtual bool GetBool(const std::wstring& name, const bool& defaultValue) const = 0;
    virtual float GetFloat(const std::wstring& name, const float& defaultValue) const = 0;
    virtual int GetInt(const std::wstring& name, const int& defaultValue) const = 0;
    // The stored characters, or defaultValue itself when absent.
    virtual const wchar_t* GetString(const std::wstring& name, const wchar_t* const& defaultValue) const = 0;
    // A copy of the value, or an empty string when absent.
    virtual std::wstring GetStringCopy(const std::wstring& name) const = 0;
    virtual bool Has(const std::wstring& name) const = 0;
};

}
