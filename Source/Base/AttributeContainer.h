#pragma once
#include "Base/IAttributeContainer.h"

#include <map>

namespace Tavrin {

// Attributes kept as a name -> value map.
// GetInt/GetFloat read a leading number like _wtoi/_wtof ("12px" -> 12, "abc" -> 0: a present
// value without a number gives 0, not the default). GetBool accepts exactly "true" or "false"
// after leading white space; anything else gives the default.
class AttributeContainer : public IAttributeContainer
{
public:
    using Map = std::map<std::wstring, std::wstring>;

    AttributeContainer() = default;
    explicit AttributeContainer(const Map& attributes) : attributes(attributes) {}

    bool GetBool(const std::wstring& name, const bool& defaultValue) const override;
    float GetFloat(const std::wstring& name, const float& defaultValue) const override;
    int GetInt(const std::wstring& name, const int& defaultValue) const override;
    const wchar_t* GetString(const std::wstring& name, const wchar_t* const& defaultValue) const override;
    std::wstring GetStringCopy(const std::wstring& name) const override;
    bool Has(const std::wstring& name) const override;

    // Ascending by name.
    const Map& GetAttributes() const { return attributes; }
    void SetAttribute(const std::wstring& name, const std::wstring& value) { attributes[name] = value; }
    void RemoveAttribute(const std::wstring& name) { attributes.erase(name); }

    // The conversions the getters use, for callers holding a bare value.
    static int ParseInt(const std::wstring& text);
    static float ParseFloat(const std::wstring& text);
    static bool ParseBool(const std::wstring& text, bool defaultValue);

protected:
    Map attributes;
};

}
