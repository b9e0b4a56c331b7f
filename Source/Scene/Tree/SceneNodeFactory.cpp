/*
 * Keeps a process-wide table of node factories keyed by exact name, plus small text helpers the
 * factories use to read layout attributes. The table is a function-local static, so it is built on
 * first use by any of the three registry functions. It owns each factory through unique_ptr and
 * deletes it when the factory is replaced or the table is cleared.
 */
#include "Scene/Tree/SceneNodeFactory.h"

#include <map>
#include <memory>

using namespace Tavrin;

namespace {

using Registry = std::map<std::wstring, std::unique_ptr<SceneNodeFactory>>;

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

}

void RegisterNodeFactory(const std::wstring& name, SceneNodeFactory* factory)
{
    // operator[] makes an empty entry for a new name; reset then deletes any factory already there
    // and takes the new one.
    GetRegistry()[name].reset(factory);
}

SceneNodeFactory* FindNodeFactory(const std::wstring& name)
{
    const Registry& registry = GetRegistry();
    auto found = registry.find(name);
    return found != registry.end() ? found->second.get() : nullptr;
}

void ClearNodeFactories()
{
    GetRegistry().clear();
}

ColorF ParseColor(const std::wstring& text)
{
    return ParseHexColor(text, OpaqueBlack());
}

int ParseHAlign(const std::wstring& text, int defaultValue)
{
    if (text == L"left")
        return 0;
    if (text == L"center")
        return 1;
    if (text == L"right")
        return 2;
    return defaultValue;
}

int ParseVAlign(const std::wstring& text, int defaultValue)
{
    if (text == L"top")
        return 0;
    if (text == L"middle")
        return 1;
    if (text == L"bottom")
        return 2;
    return defaultValue;
}

std::wstring StripWhitespace(const std::wstring& text)
{
    std::wstring out;
    // The output is never longer than the input, so one reservation is enough.
    out.reserve(text.size());
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t' && c != L'\n' && c != L'\r')
            out += c;
    return out;
}

std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> items;
    std::wstring rest = text;
    // Only one leading separator is dropped. For ",a,,b," the rest is "a,,b,", which gives "a",
    // "", "b" and nothing for the trailing separator.
    if (!rest.empty() && rest[0] == separator)
        rest.erase(0, 1);
    while (!rest.empty())
    {
        const size_t at = rest.find(separator);
        if (at == std::wstring::npos)
        {
            items.push_back(rest);
            rest.clear();
        }
        else
        {
            items.push_back(rest.substr(0, at));
            rest.erase(0, at + 1);
        }
    }
    return items;
}

const ColorF& OpaqueWhite()
{
    static const ColorF white(255 / 255.0f, 255 / 255.0f, 255 / 255.0f, 255 / 255.0f);
    return white;
}

const ColorF& OpaqueBlack()
{
    static const ColorF black(0.0f, 0.0f, 0.0f, 255 / 255.0f);
    return black;
}
