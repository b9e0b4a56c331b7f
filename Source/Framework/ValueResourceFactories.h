#pragma once
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Base/XMLReader.h"
#include "Framework/IResourceFactory.h"
#include "Framework/ValueWrapper.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Tavrin {

// Factories of the value elements. Each scalar factory reads its value from the element's
// attributes (Read) and leaves the element's children to the resource file; an array
// factory makes one item of every start element nested in the array element, at any depth.

template <typename T, typename Derived>
class ScalarResourceFactory : public IResourceFactory
{
public:
    using ValueType = T;

    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        auto* wrapper = new Internal::ValueWrapper<T>(fileName, name, element);
        wrapper->value = Derived::Read(element);
        return wrapper;
    }
};

// "value": exactly "true" or "false"; false otherwise.
class BoolResourceFactory : public ScalarResourceFactory<bool, BoolResourceFactory>
{
public:
    static bool Read(const IAttributeContainer& element);
};

// "value": decimal, leading digits only; 0 when absent.
class IntResourceFactory : public ScalarResourceFactory<int, IntResourceFactory>
{
public:
    static int Read(const IAttributeContainer& element);
};

class FloatResourceFactory : public ScalarResourceFactory<float, FloatResourceFactory>
{
public:
    static float Read(const IAttributeContainer& element);
};

class StringResourceFactory : public ScalarResourceFactory<std::wstring, StringResourceFactory>
{
public:
    static std::wstring Read(const IAttributeContainer& element);
};

// "x", "y".
class Vector2FResourceFactory : public ScalarResourceFactory<Vector2<float>, Vector2FResourceFactory>
{
public:
    static Vector2<float> Read(const IAttributeContainer& element);
};

// "x", "y", "w", "h".
class RectFResourceFactory : public ScalarResourceFactory<Rect<float>, RectFResourceFactory>
{
public:
    static Rect<float> Read(const IAttributeContainer& element);
};

// "value" as "#RRGGBBAA" when present, else float channels "r", "g", "b", "a" (1.0 each).
class ColorFResourceFactory : public ScalarResourceFactory<ColorF, ColorFResourceFactory>
{
public:
    // A "value" of any length but nine characters is opaque black (ParseHexColor).
    static ColorF Read(const IAttributeContainer& element);
};

// Integer channels "r", "g", "b", "a" (255 each), low 8 bits of each, / 255.
class ColorIResourceFactory : public ScalarResourceFactory<ColorF, ColorIResourceFactory>
{
public:
    static ColorF Read(const IAttributeContainer& element);
};

template <typename T, typename F>
class ArrayResourceFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override
    {
        std::unique_ptr<Internal::ValueWrapper<std::vector<T>>> wrapper(
            new Internal::ValueWrapper<std::vector<T>>(fileName, name, element));
        reader.Next();  // the array element itself
        // Items gather in a per-thread list first, so that the array is allocated once at its size.
        thread_local std::vector<T> items;
        items.clear();
        while (!reader.AtEnd())
        {
            const XMLElement* item = reader.Next();
            if (item->IsStart())
                items.push_back(F::Read(*item));
        }
        wrapper->value.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        items.clear();
        return wrapper.release();
    }
};

// Registers "bool", "int", "float", "string", "vector2f", "rectf", "colorf", "colori" and
// their "...array" forms with the resource manager.
void RegisterValueResourceFactories();

}
