#pragma once
#include "Base/AttributeContainer.h"
#include "Base/ColorF.h"
#include "Base/Vector2.h"
#include "Framework/IResourceFactory.h"
#include "Framework/ObjectKey.h"
#include "Graphics/WindowMode.h"

#include <string>
#include <vector>

namespace Tavrin {

class Object;
class ObjectDatabase;

// A "layout" resource: the object descriptions of one screen of UI objects (one element per
// object, in document order) and the screen size they were designed for. Instantiate builds
// them in the current mode, scaled to the window; RemoveObjects takes them out again.
class Layout
{
public:
    Layout() = default;
    virtual ~Layout() = default;

    void AddElement(const std::wstring& name, const AttributeContainer& attributes);
    int GetElementCount() const { return static_cast<int>(elementNames.size()); }
    const std::wstring& GetElementName(int index) const { return elementNames[index]; }
    const AttributeContainer& GetElementAttributes(int index) const { return elementAttributes[index]; }
    const Vector2<float>& GetScreenSize() const { return screenSize; }
    // A size of 0 or less in either direction keeps the default (800 x 600) there.
    void SetScreenSize(const Vector2<float>& size);

    // Builds every known element in the current mode, scaled from the design size to the
    // window size (GetLayoutWindowMode). Nothing without a current mode.
    void Instantiate();
    // The same at an explicit window size.
    void Instantiate(const Vector2<float>& windowSize);
    // Registers the object in the current mode's database (which owns it from then on) and
    // records its key; the object is deleted when there is no current mode.
    void AddObject(Object* object);
    // Removes every recorded object from the database it was added to, when that database is
    // still current or on the mode stack, and forgets them all.
    void RemoveObjects();
    const std::vector<ObjectKey>& GetObjectKeys() const { return objectKeys; }

private:
    std::vector<std::wstring> elementNames;
    std::vector<AttributeContainer> elementAttributes;
    std::vector<ObjectKey> objectKeys;
    std::vector<ObjectDatabase*> objectDatabases;  // where each recorded key lives
    Vector2<float> screenSize{800.0f, 600.0f};
};

// "layout" elements: "screenWidth"/"screenHeight" and every descendant start element as one
// object description. Makes a ResourceWrapper<Layout>.
class LayoutResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override;
};

// Registers a LayoutResourceFactory under "layout" with the resource manager (start-up).
void RegisterLayoutResourceFactory();

// The window mode layouts scale to: the installed source's, else {-1, 1, 800, 600}.
using LayoutWindowModeSource = WindowMode (*)();
void SetLayoutWindowModeSource(LayoutWindowModeSource source);
WindowMode GetLayoutWindowMode();

// "#rrggbbaa" (the first character is not examined; hex digits in either case, any other
// character 0); a value of any other length gives opaque white.
ColorF ParseLayoutColor(const std::wstring& text);

}
