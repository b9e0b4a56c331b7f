#pragma once
#include "Base/ColorF.h"

#include <string>
#include <vector>

namespace Tavrin {
class IAttributeContainer;
}

class SceneNode;

// What a factory read from one layout element; each node type derives its own.
class SceneNodeDescriptor
{
public:
    virtual ~SceneNodeDescriptor() = default;
};

// Reads a layout element into a descriptor and makes nodes from it. Stateless; owned by the
// registry once registered.
class SceneNodeFactory
{
public:
    virtual ~SceneNodeFactory() = default;
    // A new descriptor for the caller.
    virtual SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) = 0;
    // A new node, not yet in any tree or database. descriptor is one this factory made.
    virtual SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) = 0;
};

// Takes ownership; a factory already under name is deleted first. Names compare exactly.
void RegisterNodeFactory(const std::wstring& name, SceneNodeFactory* factory);
// Null when none is registered under name.
SceneNodeFactory* FindNodeFactory(const std::wstring& name);
// Deletes every registered factory.
void ClearNodeFactories();

// "#RRGGBBAA": exactly nine characters, the first not looked at; otherwise opaque black.
// A character that is no hex digit counts as 0.
Tavrin::ColorF ParseColor(const std::wstring& text);
// "left" 0, "center" 1, "right" 2, else defaultValue (exact, case-sensitive).
int ParseHAlign(const std::wstring& text, int defaultValue);
// "top" 0, "middle" 1, "bottom" 2, else defaultValue.
int ParseVAlign(const std::wstring& text, int defaultValue);
// Removes every space, tab, LF and CR.
std::wstring StripWhitespace(const std::wstring& text);
// One leading separator is dropped; empty inner items stay, a trailing separator adds none.
std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator);

const Tavrin::ColorF& OpaqueWhite();
const Tavrin::ColorF& OpaqueBlack();
