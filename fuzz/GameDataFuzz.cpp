// libFuzzer target: arbitrary bytes loaded as a game resource file (clothing, styles,
// combinations, stages, levels) through the game's readers, after a small known set of
// clothing and styles that levels may name; then what was read is scored and walked.
#include "App/ClothingItemData.h"
#include "App/GameResourceFactories.h"
#include "App/LevelData.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StageData.h"
#include "App/StyleData.h"
#include "App/StyleManager.h"
#include "Base/MemoryStream.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

const char KnownData[] =
    "<r><intarray name=\"attributeWeightScoreValue\"><v value=\"10\"/><v value=\"20\"/></intarray>"
    "<intarray name=\"accessoryAttributeWeightScoreValue\"><v value=\"5\"/></intarray>"
    "<shirt name=\"Top\"><attribute id=\"a\"/><cancel style=\"S2\" reason=\"no\"/></shirt>"
    "<suit name=\"Suit\"><topAtt id=\"b\"/><bottomAtt id=\"c\"/></suit>"
    "<acc_necklace name=\"Acc\"><attribute id=\"c\"/></acc_necklace>"
    "<Style name=\"S1\"><attribute id=\"a\" weight=\"2\"/><attribute id=\"b\" weight=\"9\"/></Style>"
    "<Style name=\"S2\"><attribute id=\"c\" weight=\"-3\"/></Style></r>";

void Walk()
{
    using namespace Tavrin;
    StyleManager& styles = StyleManager::Instance();
    for (const char* item : {"Top", "Suit", "Acc", "x", "a"})
    {
        const ClothingItemData* data = ResourceHandle<ClothingItemData>(item).Get();
        for (const char* style : {"S1", "S2", "x", "a", ""})
        {
            (void)styles.ScoreItemForStyle(data, Label(style), true);
            (void)styles.ScoreItemForStyle(data, Label(style), false);
            (void)styles.ItemMatchesStyle(Label(item), Label(style));
            (void)styles.GetWeightedAttributes(styles.GetStyleAttributes(Label(style)), Label(style));
        }
    }
    (void)styles.GetRandomAttributeCombo();
    for (const char* name : {"x", "a", "b", "L", "stage_1"})
    {
        if (const LevelData* level = ResourceHandle<LevelData>(name).Get())
        {
            for (const RackData& rack : level->racks)
                for (const ClothingDistribution& entry : rack.distribution)
                    (void)ResourceHandle<ClothingItemData>(entry.item).Get();
            if (level->specialOutfits.size() > 3 || level->levelStarPoints.size() != 5)
                __builtin_trap();
        }
        if (const StageData* stage = ResourceHandle<StageData>(name).Get())
            (void)stage->levels.size();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tavrin;
    if (size > 1 << 18)
        return 0;
    CreateRandomStreams(1);
    RegisterValueResourceFactories();
    RegisterGameResourceFactories();
    ReadOnlyMemoryStream known(L"Known", KnownData, sizeof(KnownData) - 1);
    ResourceManager::Instance().Load(&known, L"Known");
    ReadOnlyMemoryStream input(L"Fuzz", data, static_cast<unsigned>(size));
    try
    {
        ResourceManager::Instance().Load(&input, L"Fuzz");
    }
    catch (const std::exception&)
    {
    }
    Walk();
    delete &ResourceManager::Instance();
    delete &StyleManager::Instance();
    DestroyRandomStreams();
    return 0;
}
