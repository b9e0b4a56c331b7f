/*
 * Looks up a wide-string value by label; when none exists it returns a visible Missing: "name"
 * placeholder, with each name byte widened on its own.
 */
#include "Scene/Nodes/TextComponent.h"

#include "Framework/ValueHandle.h"

std::wstring LookUpTextResource(const Tavrin::Label& name)
{
    Tavrin::ValueHandle<std::wstring> value(name);
    if (value)
        return *value.Get();
    std::wstring placeholder = L"Missing: \"";
    for (const char* c = name.GetText(); *c; ++c)
        placeholder += wchar_t(static_cast<unsigned char>(*c));
    return placeholder + L"\"";
}
