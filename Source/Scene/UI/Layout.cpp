/*
 * Turns a "layout" resource into live UI objects. LayoutResourceFactory reads a layout element and
 * records its screen size. It also stores every start element under it as a name plus an attribute
 * set, in document order. Instantiate later walks those descriptions and scales positions and
 * sizes from the design screen to the window. It builds the matching control and hands it to
 * AddObject, which files it in the current mode's object database and records the key beside that
 * database. RemoveObjects uses those recorded pairs to take the objects out again, skipping
 * databases that are neither current nor held by any looper mode.
 */
#include "Scene/UI/Layout.h"

#include "Audio/SoundList.h"
#include "Base/KeyNames.h"
#include "Base/XMLReader.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Graphics/IImage.h"
#include "Graphics/IImageList.h"
#include "Graphics/Image.h"
#include "Scene/Nodes/FontHandle.h"
#include "Scene/UI/BackgroundObject.h"
#include "Scene/UI/ButtonObject.h"
#include "Scene/UI/CheckBoxObject.h"
#include "Scene/UI/ImageSpriteObject.h"
#include "Scene/UI/ListObject.h"
#include "Scene/UI/NineBrushObject.h"
#include "Scene/UI/RadioButtonObject.h"
#include "Scene/UI/ScrollBarObject.h"
#include "Scene/UI/SliderObject.h"
#include "Scene/UI/TextEditObject.h"
#include "Scene/UI/TextSpriteObject.h"
#include "Scene/UI/ThreeBrushObject.h"

#include <algorithm>

namespace Tavrin {

namespace {

// Null until SetLayoutWindowModeSource installs a function; until then GetLayoutWindowMode falls
// back to a fixed mode.
LayoutWindowModeSource windowModeSource = nullptr;

// Resolves the resource named by the attribute through a typed handle; an absent or empty
// attribute gives null instead of a handle on an empty label, so constructors receive null for
// missing images or sounds.
template <typename T>
T* FindResource(const AttributeContainer& attributes, const wchar_t* attribute)
{
    const std::wstring name = attributes.GetStringCopy(attribute);
    return name.empty() ? nullptr : ResourceHandle<T>(Label(name)).Get();
}

// Same as FindResource, but for the "font" attribute, which resolves through FontHandle instead of
// ResourceHandle.
Font* FindFont(const AttributeContainer& attributes)
{
    const std::wstring name = attributes.GetStringCopy(L"font");
    return name.empty() ? nullptr : FontHandle(Label(name)).Get();
}

// Index of value in the table; -1 when absent.
int Lookup(const std::wstring& value, std::initializer_list<const wchar_t*> table)
{
    int index = 0;
    // Comparison is exact, case-sensitive wstring equality, so "Center" against a table holding
    // "center" gives -1.
    for (const wchar_t* entry : table)
    {
        if (value == entry)
            return index;
        ++index;
    }
    return -1;
}

// Maps halign left/center/right and valign top/middle/bottom to 0/1/2; an unknown or missing value
// leaves that axis as constructed. For example halign="right" calls SetHAlign(2), while a missing
// valign calls nothing.
void ApplyAlignment(SpriteObject& sprite, const AttributeContainer& attributes)
{
    const int h = Lookup(attributes.GetStringCopy(L"halign"), {L"left", L"center", L"right"});
    if (h >= 0)
        sprite.SetHAlign(h);
    const int v = Lookup(attributes.GetStringCopy(L"valign"), {L"top", L"middle", L"bottom"});
    if (v >= 0)
        sprite.SetVAlign(v);
}

// The attributes every button, check box and radio button reads.
void ApplyPressable(PressableObject& control, const AttributeContainer& attributes)
{
    // 25 is the default alpha threshold used by PressableObject::HitTest; a value of 0 turns the
    // alpha test off.
    control.SetAlphaSensitivity(attributes.GetInt(L"alphaSensitivity", 25));
    control.SetSounds(FindResource<SoundList>(attributes, L"sounds"));
}

// A database counts as live when it is the current one or belongs to any mode the looper still
// holds; null modes in that list are skipped.
bool IsLiveDatabase(ObjectDatabase* database)
{
    if (!database)
        return false;
    if (GetObjectDatabase() == database)
        return true;
    for (ApplicationMode* mode : GetLooper().GetModes())
        if (mode && mode->GetObjectDatabase() == database)
            return true;
    return false;
}

}

ColorF ParseLayoutColor(const std::wstring& text)
{
    // The fallback handed to ParseHexColor is opaque white, so a color attribute the layout omits
    // or cannot be parsed gives white.
    return ParseHexColor(text, ColorF(1.0f, 1.0f, 1.0f, 1.0f));
}

void SetLayoutWindowModeSource(LayoutWindowModeSource source)
{
    windowModeSource = source;
}

WindowMode GetLayoutWindowMode()
{
    // Without an installed source the window is 800 x 600, the same as the default design size, so
    // a layout with no screenWidth or screenHeight is then built unscaled.
    return windowModeSource ? windowModeSource() : WindowMode{-1, 1, 800, 600};
}

// Names and attributes live in two parallel vectors that share an index; the attribute container
// is copied into the vector, so later changes to the caller's container do not reach the layout.
void Layout::AddElement(const std::wstring& name, const AttributeContainer& attributes)
{
    elementNames.push_back(name);
    elementAttributes.push_back(attributes);
}

void Layout::SetScreenSize(const Vector2<float>& size)
{
    // A non-positive size would make Instantiate's scale factors divide by zero or flip sign, so
    // each axis falls back on its own. For example (1024, 0) becomes 1024 x 600.
    screenSize.x = size.x > 0.0f ? size.x : 800.0f;
    screenSize.y = size.y > 0.0f ? size.y : 600.0f;
}

void Layout::Instantiate()
{
    const WindowMode mode = GetLayoutWindowMode();
    Instantiate(Vector2<float>(float(mode.width), float(mode.height)));
}

void Layout::Instantiate(const Vector2<float>& windowSize)
{
    // With no current database no object could be kept; returning early avoids building objects
    // only for AddObject to delete them.
    if (!GetObjectDatabase())
        return;
    // Scale factors from the design size to the window. For example, an 800 x 600 layout in a 1600
    // x 900 window gives 2.0 and 1.5, so x=100, y=200 lands at 200, 300.
    const float scaleX = windowSize.x / screenSize.x;
    const float scaleY = windowSize.y / screenSize.y;
    for (std::size_t i = 0; i < elementNames.size(); ++i)
    {
        const std::wstring& kind = elementNames[i];
        const AttributeContainer& a = elementAttributes[i];
        const std::wstring nameText = a.GetStringCopy(L"name");
        // An empty name attribute gives a default Label rather than one built from an empty
        // string.
        const Label name = nameText.empty() ? Label() : Label(nameText);
        const Vector2<float> position(a.GetFloat(L"x", 0.0f) * scaleX, a.GetFloat(L"y", 0.0f) * scaleY);
        const float width = a.GetFloat(L"width", 0.0f) * scaleX;
        const float height = a.GetFloat(L"height", 0.0f) * scaleY;
        // The layer is a depth, not a coordinate, so it is used unscaled.
        const float layer = a.GetFloat(L"layer", 0.0f);
        const std::wstring text = a.GetStringCopy(L"text");
        // Stays null for an element name none of the branches below matches; such elements are
        // skipped silently.
        Object* object = nullptr;

        if (kind == L"background")
        {
            object = new BackgroundObject(name, layer, position, FindResource<IImageList>(a, L"images"), width, height);
        }
        else if (kind == L"textedit")
        {
            auto* edit = new TextEditObject(name, layer, position, FindResource<IImageList>(a, L"fieldImages"),
                                            FindResource<Image>(a, L"cursorImage"), width, FindFont(a),
                                            ParseLayoutColor(a.GetStringCopy(L"color")));
            // Absent limits pass -1 through to the edit object.
            edit->SetMaxCharacters(a.GetInt(L"maxCharacters", -1));
            edit->SetMaxStringWidth(a.GetInt(L"maxStringWidth", -1));
            object = edit;
        }
        else if (kind == L"list")
        {
            object = new ListObject(name, layer, position, FindResource<IImageList>(a, L"images"), width, height,
                                    FindFont(a), ParseLayoutColor(a.GetStringCopy(L"textColor")),
                                    ParseLayoutColor(a.GetStringCopy(L"selectedTextColor")));
        }
        else if (kind == L"scrollbar")
        {
            // Only the scaled height is passed; the width attribute is not read for scroll bars.
            auto* bar = new ScrollBarObject(name, layer, position, FindResource<IImageList>(a, L"channelImages"),
                                            FindResource<IImageList>(a, L"thumbImages"),
                                            FindResource<IImageList>(a, L"upArrowImages"),
                                            FindResource<IImageList>(a, L"downArrowImages"), height);
            bar->SetSounds(FindResource<SoundList>(a, L"sounds"));
            object = bar;
        }
        else if (kind == L"slider")
        {
            // The slider is not passed to ApplyPressable, so its alpha sensitivity and sounds are
            // set directly here with the same default of 25.
            auto* slider = new SliderObject(name, layer, position, FindResource<IImageList>(a, L"channelImages"),
                                            FindResource<IImageList>(a, L"thumbImages"), width, 0.0f);
            slider->SetAlphaSensitivity(a.GetInt(L"alphaSensitivity", 25));
            slider->SetSounds(FindResource<SoundList>(a, L"sounds"));
            object = slider;
        }
        else if (kind == L"checkbox")
        {
            // text.c_str() points into a local string; the pressable constructor copies it into
            // its own wstring, so the pointer need not outlive this iteration.
            auto* box = new CheckBoxObject(name, layer, position, FindResource<IImageList>(a, L"images"), width,
                                           text.c_str(), FindFont(a), ParseLayoutColor(a.GetStringCopy(L"color")));
            ApplyPressable(*box, a);
            object = box;
        }
        else if (kind == L"button")
        {
            auto* button = new ButtonObject(name, layer, position, FindResource<IImageList>(a, L"images"), width,
                                            text.c_str(), FindFont(a), ParseLayoutColor(a.GetStringCopy(L"color")));
            ApplyPressable(*button, a);
            // keyCode holds a key name converted by KeyCodeFromName; without the attribute the
            // button keeps whatever key code it was constructed with.
            const std::wstring key = a.GetStringCopy(L"keyCode");
            if (!key.empty())
                button->SetKeyCode(KeyCodeFromName(key.c_str()));
            object = button;
        }
        else if (kind == L"radiobutton")
        {
            const std::wstring group = a.GetStringCopy(L"group");
            // The radio group is separate from the object name: buttons with equal group labels
            // uncheck each other when one is selected, and an empty attribute gives the default
            // label.
            auto* radio = new RadioButtonObject(group.empty() ? Label() : Label(group), name, layer, position,
                                                FindResource<IImageList>(a, L"images"), width, text.c_str(),
                                                FindFont(a), ParseLayoutColor(a.GetStringCopy(L"color")));
            ApplyPressable(*radio, a);
            object = radio;
        }
        else if (kind == L"textsprite")
        {
            auto* sprite = new TextSpriteObject(name, layer, position, text.c_str(), FindFont(a),
                                                ParseLayoutColor(a.GetStringCopy(L"color")), width);
            ApplyAlignment(*sprite, a);
            // The mode defaults to "normal". An unknown value gives -1, which max clamps to 0, the
            // same index as "normal"; "outline" gives 1.
            const int mode = Lookup(a.GetString(L"mode", L"normal"), {L"normal", L"outline", L"dropshadow"});
            sprite->SetTextMode(std::max(mode, 0));
            object = sprite;
        }
        else if (kind == L"imagesprite")
        {
            auto* sprite = new ImageSpriteObject(name, layer, position, FindResource<IImage>(a, L"src"));
            ApplyAlignment(*sprite, a);
            // flipH sets bit 1 and flipV sets bit 2, so both together give 3.
            sprite->SetFlip((a.GetBool(L"flipH", false) ? 1 : 0) | (a.GetBool(L"flipV", false) ? 2 : 0));
            object = sprite;
        }
        else if (kind == L"ninebrush")
        {
            // NineBrushObject takes width and height before the image list, unlike the other
            // constructors here.
            object = new NineBrushObject(name, layer, position, width, height, FindResource<IImageList>(a, L"images"));
        }
        else if (kind == L"threebrush")
        {
            object = new ThreeBrushObject(name, layer, position, FindResource<IImageList>(a, L"images"), width);
        }
        if (!object)
            continue;
        // Only objects implementing IVisible read the visible attribute, which defaults to true.
        if (auto* visible = dynamic_cast<IVisible*>(object))
            visible->SetVisible(a.GetBool(L"visible", true));
        // Ownership passes here: the object ends up in the database or is deleted.
        AddObject(object);
    }
}

void Layout::AddObject(Object* object)
{
    // The database is fetched again rather than passed in, because AddObject is public and can be
    // called without Instantiate.
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
    {
        delete object;
        return;
    }
    // Key and database are pushed together, so index i of both vectors always describes the same
    // object.
    objectKeys.push_back(database->Add(object));
    objectDatabases.push_back(database);
}

// Entries whose database is no longer live are not touched, since their keys cannot be used
// anywhere else; they are simply dropped.
void Layout::RemoveObjects()
{
    // A key means something only in the database that issued it.
    for (std::size_t i = 0; i < objectKeys.size(); ++i)
        if (IsLiveDatabase(objectDatabases[i]))
            objectDatabases[i]->Remove(objectKeys[i]);
    // Both lists are cleared even for skipped entries, so a second call does nothing.
    objectKeys.clear();
    objectDatabases.clear();
}

IResourceDescriptor* LayoutResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                   const XMLElement& element, XMLElementReader& reader)
{
    // The screen size starts from the wrapper's default, so a missing screenWidth or screenHeight
    // keeps 800 or 600 on that axis, and SetScreenSize also replaces zero or negative values.
    auto* wrapper = new ResourceWrapper<Layout>(fileName, name, element);
    const Vector2<float> size = wrapper->GetScreenSize();
    wrapper->SetScreenSize(
        Vector2<float>(element.GetFloat(L"screenWidth", size.x), element.GetFloat(L"screenHeight", size.y)));
    reader.Next();  // the "layout" start tag itself
    // Every start element up to the end becomes one description, nested ones included, in document
    // order; end tags and null items are skipped.
    while (!reader.AtEnd())
    {
        const XMLElement* item = reader.Next();
        if (item && item->IsStart())
            wrapper->AddElement(item->name, *item);
    }
    return wrapper;
}

void RegisterLayoutResourceFactory()
{
    // The factory is handed to the resource manager under the element name "layout".
    ResourceManager::Instance().RegisterFactory(L"layout", new LayoutResourceFactory());
}

}
