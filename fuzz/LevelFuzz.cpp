// libFuzzer target: arbitrary bytes as a level or stage file, read after a small known catalogue;
// then every level and stage read is walked as the game does when it sets a level up.
#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/StageData.h"
#include "Framework/ResourceHandle.h"
#include "GameDataFuzz.h"

#include <cmath>

namespace {

void CheckLevel(const LevelData& level)
{
    using namespace Tavrin;
    if (level.specialOutfits.size() > 3 || level.levelStarPoints.size() != 5)
        __builtin_trap();
    for (const auto& outfit : level.specialOutfits)
        if (outfit.size() != ClothingTypeCount)
            __builtin_trap();
    for (const RackData& rack : level.racks)
        for (const ClothingDistribution& entry : rack.distribution)
            (void)ResourceHandle<ClothingItemData>(entry.item).Get();
    // The level clock counts down from these; a number it cannot count is never kept.
    volatile float clock = level.startTime + level.maxTime + level.modelTimeBonus;
    (void)clock;
}

void Walk()
{
    using namespace Tavrin;
    for (const char* name : {"L", "x", "a", "London 1", "Level_A"})
        if (const LevelData* level = ResourceHandle<LevelData>(name).Get())
            CheckLevel(*level);
    for (int stage = 0; stage <= StageCount + 1; ++stage)
        if (const StageData* data = ResourceHandle<StageData>(FormatLabel("stage_%d", stage)).Get())
            for (const Label& level : data->levels)
                if (const LevelData* read = ResourceHandle<LevelData>(level).Get())
                    CheckLevel(*read);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return GameDataFuzz::Run(data, size, Walk);
}
