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

// Any other int is a whole number of int's range; any other float, or a position's coordinate,
// lies within +-1e6.
constexpr DataRange<int> AnyInt{-2147483647 - 1, 2147483647};
constexpr DataRange<float> AnyFloat{-1e6f, 1e6f};
constexpr DataRange<int> MatchCount{0, 1000};

// The game's tuning values, every one refused outside its range but for times, which are clamped
// at MaxDataSeconds with a log line.
struct IntRule
{
    const char* name;
    DataRange<int> range;
};

struct FloatRule
{
    const char* name;
    DataRange<float> range;
};

const IntRule intRules[] = {
    {"attributeWeightScoreValue", DataPoints},    {"accessoryAttributeWeightScoreValue", DataPoints},
    {"StyleChainBonusPoints", DataPoints},        {"ModelChainBonusPoints", DataPoints},
    {"SignatureOutfitBonus", DataPoints},         {"numMatchesToPlayNegativeHint", MatchCount},
    {"numMatchesToPlayPositiveHint", MatchCount},
};

const FloatRule floatRules[] = {
    {"PlayButtonFlashTime", DataSeconds},
    {"AudiencePatienceWarnLevel", DataSeconds},
    {"LevelEndDelay", DataSeconds},
    {"DazzleAudienceTime", DataSeconds},
    {"HighlightPowerUpActiveTime", DataSeconds},
    {"ClothingUnwrapTime", DataSeconds},
    {"notificationMessageMoveTime", DataSeconds},
    {"notificationMessageDisplayTime", DataSeconds},
    {"notificationMessageFadeTime", DataSeconds},
    {"modelHeadBobTime", DataSeconds},
    {"modelIdlePoseTime", DataSeconds},
    {"SuperModelScoreMultiplier", {0.0f, 100.0f}},
    {"ClothingUnwrapPoints", {0.0f, float(MaxDataPoints)}},
    {"BackstageHelperWalkSpeed", {1.0f, 10000.0f}},
};

template <typename Rule, std::size_t N, typename Range>
Range RangeOf(const Rule (&rules)[N], const Label& name, const Range& otherwise)
{
    for (const Rule& rule : rules)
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
    static DataRange<int> Range(const Label& name) { return RangeOf(intRules, name, AnyInt); }
};

struct FloatReader
{
    using Value = float;
    static float Read(const XMLElement& element, const DataRange<float>& range, const DataSource& source)
    {
        return ReadDataFloat(element, L"value", 0.0f, range, source);
    }
    static DataRange<float> Range(const Label& name) { return RangeOf(floatRules, name, AnyFloat); }
};

struct PointReader
{
    using Value = Vector2<float>;
    static Vector2<float> Read(const XMLElement& element, const DataRange<float>& range, const DataSource& source)
    {
        return Vector2<float>(ReadDataFloat(element, L"x", 0.0f, range, source),
                              ReadDataFloat(element, L"y", 0.0f, range, source));
    }
    static DataRange<float> Range(const Label&) { return AnyFloat; }
};

template <typename Reader>
class CheckedScalarFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader&) override
    {
        auto wrapper = std::make_unique<Internal::ValueWrapper<typename Reader::Value>>(fileName, name, element);
        wrapper->value = Reader::Read(element, Reader::Range(name), MakeDataSource(fileName, "value", name));
        return wrapper.release();
    }
};

// Every start element nested in the array element is one item, as in the engine's arrays.
template <typename Reader>
class CheckedArrayFactory : public IResourceFactory
{
public:
    IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                XMLElementReader& reader) override
    {
        using Value = typename Reader::Value;
        auto wrapper = std::make_unique<Internal::ValueWrapper<std::vector<Value>>>(fileName, name, element);
        const auto range = Reader::Range(name);
        const DataSource source = MakeDataSource(fileName, "array", name);
        reader.Next();  // the array element itself
        while (!reader.AtEnd())
        {
            const XMLElement* item = reader.Next();
            if (item->IsStart())
                wrapper->value.push_back(Reader::Read(*item, range, source));
        }
        return wrapper.release();
    }
};

}

void RegisterCheckedValueResourceFactories()
{
    ResourceManager& manager = ResourceManager::Instance();
    manager.RegisterFactory(L"int", new CheckedScalarFactory<IntReader>());
    manager.RegisterFactory(L"float", new CheckedScalarFactory<FloatReader>());
    manager.RegisterFactory(L"vector2f", new CheckedScalarFactory<PointReader>());
    manager.RegisterFactory(L"intarray", new CheckedArrayFactory<IntReader>());
    manager.RegisterFactory(L"floatarray", new CheckedArrayFactory<FloatReader>());
    manager.RegisterFactory(L"vector2farray", new CheckedArrayFactory<PointReader>());
}
