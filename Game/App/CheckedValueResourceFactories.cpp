/*
 * Registers checked replacements for the engine's scalar and array value readers. Each factory is
 * paired with a reader struct that parses one value from an element and says which range applies
 * to a resource name. IntReader and FloatReader look the name up in the tuning table given at
 * registration and fall back to a wide default span; PointReader always uses the float span.
 * Scalar factories read the resource element's own attributes, while array factories walk the
 * start elements that follow it and collect one value from each into a vector.
 */
#include "App/CheckedValueResourceFactories.h"

#include "App/DataNumbers.h"
#include "Base/Vector2.h"
#include "Base/XMLReader.h"
#include "Framework/IResourceFactory.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueWrapper.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace Tavrin;

namespace {

// The full int span, written as -2147483647 - 1 because the literal 2147483648 does not fit an
// int.
constexpr DataRange<int> AnyInt{-2147483647 - 1, 2147483647};
constexpr DataRange<float> AnyFloat{-1e6f, 1e6f};

// Linear search by exact text. The first matching rule wins, so a later duplicate name in the
// table is ignored.
template <typename T>
DataRange<T> RangeOf(NameList<TuningRange<T>> rules, const Label& name, const DataRange<T>& otherwise)
{
    for (const TuningRange<T>& rule : rules)
        if (std::strcmp(rule.name, name.GetText()) == 0)
            return rule.range;
    return otherwise;
}

struct IntReader
{
    using Value = int;
    static int Read(const XMLElement& element, const DataRange<int>& range, const DataSource& source)
    {
        return ReadDataInt(element, L"value", 0, range, source);
    }
    // A name absent from the table gets AnyInt, which accepts every int.
    DataRange<int> Range(const Label& name) const { return RangeOf(rules, name, AnyInt); }

    NameList<TuningRange<int>> rules;
};

struct FloatReader
{
    using Value = float;
    static float Read(const XMLElement& element, const DataRange<float>& range, const DataSource& source)
    {
        return ReadDataFloat(element, L"value", 0.0f, range, source);
    }
    DataRange<float> Range(const Label& name) const { return RangeOf(rules, name, AnyFloat); }

    NameList<TuningRange<float>> rules;
};

struct PointReader
{
    using Value = Vector2<float>;
    static Vector2<float> Read(const XMLElement& element, const DataRange<float>& range, const DataSource& source)
    {
        // Both coordinates share one range, and an absent x or y is 0.
        return Vector2<float>(ReadDataFloat(element, L"x", 0.0f, range, source),
                              ReadDataFloat(element, L"y", 0.0f, range, source));
    }
    DataRange<float> Range(const Label&) const { return AnyFloat; }
};

template <typename Reader>
class CheckedScalarFactory : public IResourceFactory
{
public:
    explicit CheckedScalarFactory(const Reader& reader) : reader(reader) {}

    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        auto wrapper = std::make_unique<Internal::ValueWrapper<typename Reader::Value>>(fileName, name, element);
        // The range is looked up by the resource name, so one factory checks each tuning value
        // against that value's own rule.
        wrapper->value = Reader::Read(element, reader.Range(name), MakeDataSource(fileName, "value", name));
        return wrapper.release();
    }

private:
    Reader reader;
};

// Every start element nested in the array element is one item, as in the engine's arrays.
template <typename Reader>
class CheckedArrayFactory : public IResourceFactory
{
public:
    explicit CheckedArrayFactory(const Reader& reader) : reader(reader) {}

    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& elements) override
    {
        using Value = typename Reader::Value;
        auto wrapper = std::make_unique<Internal::ValueWrapper<std::vector<Value>>>(fileName, name, element);
        const auto range = reader.Range(name);
        const DataSource source = MakeDataSource(fileName, "array", name);
        // Consumes the array element's own start tag so that its attributes are not read as an
        // entry; without this step the array would gain an extra first item.
        elements.Next();  // the array element itself
        while (!elements.AtEnd())
        {
            const XMLElement* item = elements.Next();
            if (item->IsStart())
                wrapper->value.push_back(Reader::Read(*item, range, source));
        }
        return wrapper.release();
    }

private:
    Reader reader;
};

}

void RegisterCheckedValueResourceFactories(NameList<TuningRange<int>> ints, NameList<TuningRange<float>> floats)
{
    ResourceManager& manager = ResourceManager::Instance();
    // A NameList holds only a pointer to the caller's array, so the tables passed in must outlive
    // these factories. Each reader is copied into both its scalar and its array factory.
    const IntReader intReader{ints};
    const FloatReader floatReader{floats};
    manager.RegisterFactory(L"int", new CheckedScalarFactory<IntReader>(intReader));
    manager.RegisterFactory(L"float", new CheckedScalarFactory<FloatReader>(floatReader));
    manager.RegisterFactory(L"vector2f", new CheckedScalarFactory<PointReader>(PointReader()));
    manager.RegisterFactory(L"intarray", new CheckedArrayFactory<IntReader>(intReader));
    manager.RegisterFactory(L"floatarray", new CheckedArrayFactory<FloatReader>(floatReader));
    manager.RegisterFactory(L"vector2farray", new CheckedArrayFactory<PointReader>(PointReader()));
}
