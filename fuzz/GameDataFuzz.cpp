// libFuzzer target: arbitrary bytes loaded as a game resource file (clothing, styles,
// combinations, stages, levels) through the game's readers, after a small known set of
// clothing and styles that levels may name; then what was read is scored and walked.
#include "App/ClothingItemData.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelData.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StageData.h"
#include "App/StyleData.h"
#include "App/StyleManager.h"
#include "Framework/ResourceHandle.h"
#include "GameDataFuzz.h"

namespace {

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
    return GameDataFuzz::Run(data, size, Walk);
}
