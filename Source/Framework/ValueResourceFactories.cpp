/*
 * Reads every value element type from its attributes and registers one factory per element name,
 * scalar and array, with the resource manager. Each scalar reader falls back to a default for an
 * absent attribute. The array factories reuse the scalar readers for every nested item.
 */
#include "Framework/ValueResourceFactories.h"

#include "Framework/ResourceManager.h"

#include <cwchar>

namespace Tavrin {

namespace {

const std::wstring valueAttribute = L"value";

// The fallback ParseHexColor returns when the "value" text is not a usable hex color.
const ColorF opaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);

// Keeps the low 8 bits before scaling: 255 gives 1.0, 256 gives 0.0, and -1 gives 1.0.
float ByteChannel(int value)
{
    return float(value & 0xFF) / 255.0f;
}

}

bool BoolResourceFactory::Read(const IAttributeContainer& element)
{
    return element.GetBool(valueAttribute, false);
}

int IntResourceFactory::Read(const IAttributeContainer& element)
{
    return element.GetInt(valueAttribute, 0);
}

float FloatResourceFactory::Read(const IAttributeContainer& element)
{
    return element.GetFloat(valueAttribute, 0.0f);
}

std::wstring StringResourceFactory::Read(const IAttributeContainer& element)
{
    return element.GetStringCopy(valueAttribute);
}

Vector2<float> Vector2FResourceFactory::Read(const IAttributeContainer& element)
{
    // An absent coordinate is 0, so an element without attributes is the zero vector.
    return Vector2<float>(element.GetFloat(L"x", 0.0f), element.GetFloat(L"y", 0.0f));
}

Rect<float> RectFResourceFactory::Read(const IAttributeContainer& element)
{
    return Rect<float>(element.GetFloat(L"x", 0.0f), element.GetFloat(L"y", 0.0f), element.GetFloat(L"w", 0.0f),
                       element.GetFloat(L"h", 0.0f));
}

ColorF ColorFResourceFactory::Read(const IAttributeContainer& element)
{
    // A present "value" wins over any channel attributes. wcslen supplies the length ParseHexColor
    // checks.
    if (const wchar_t* value = element.GetString(valueAttribute, nullptr))
        return ParseHexColor(value, std::wcslen(value), opaqueBlack);
    // Each channel defaults to 1.0, so an element with only r="0.5" gives (0.5, 1, 1, 1).
    return ColorF(element.GetFloat(L"r", 1.0f), element.GetFloat(L"g", 1.0f), element.GetFloat(L"b", 1.0f),
                  element.GetFloat(L"a", 1.0f));
}

ColorF ColorIResourceFactory::Read(const IAttributeContainer& element)
{
    // An absent channel reads 255, which scales to 1.0.
    return ColorF(ByteChannel(element.GetInt(L"r", 255)), ByteChannel(element.GetInt(L"g", 255)),
                  ByteChannel(element.GetInt(L"b", 255)), ByteChannel(element.GetInt(L"a", 255)));
}

// Call before any resource file loads. A second call replaces, and deletes, the factories under
// the same names. Both "colorf" and "colori" yield ColorF wrappers, so a ValueHandle of ColorF
// finds a resource of either element.
void RegisterValueResourceFactories()
{
    ResourceManager& manager = ResourceManager::Instance();
    manager.RegisterFactory(L"bool", new BoolResourceFactory());
    manager.RegisterFactory(L"int", new IntResourceFactory());
    manager.RegisterFactory(L"float", new FloatResourceFactory());
    manager.RegisterFactory(L"string", new StringResourceFactory());
    manager.RegisterFactory(L"vector2f", new Vector2FResourceFactory());
    manager.RegisterFactory(L"rectf", new RectFResourceFactory());
    manager.RegisterFactory(L"colorf", new ColorFResourceFactory());
    manager.RegisterFactory(L"colori", new ColorIResourceFactory());
    // Each array factory pairs its item type with the scalar reader used for every nested start
    // element.
    manager.RegisterFactory(L"boolarray", new ArrayResourceFactory<bool, BoolResourceFactory>());
    manager.RegisterFactory(L"intarray", new ArrayResourceFactory<int, IntResourceFactory>());
    manager.RegisterFactory(L"floatarray", new ArrayResourceFactory<float, FloatResourceFactory>());
    manager.RegisterFactory(L"stringarray", new ArrayResourceFactory<std::wstring, StringResourceFactory>());
    manager.RegisterFactory(L"vector2farray", new ArrayResourceFactory<Vector2<float>, Vector2FResourceFactory>());
    manager.RegisterFactory(L"rectfarray", new ArrayResourceFactory<Rect<float>, RectFResourceFactory>());
    manager.RegisterFactory(L"colorfarray", new ArrayResourceFactory<ColorF, ColorFResourceFactory>());
    manager.RegisterFactory(L"coloriarray", new ArrayResourceFactory<ColorF, ColorIResourceFactory>());
}

}
