/*
 * Scores a runway outfit in fixed steps and writes the running total after each step into the
 * score's stages, so the display can count up step by step. Garment points come from the style
 * manager, combination bonuses from the shared combination list, and the super model multiplier
 * from the scoring values. Every addition goes through AddSaturated.
 */
#include "App/OutfitScoring.h"

#include "App/ScoringNames.h"
#include "App/SharedNames.h"

#include "App/ClothingItemData.h"
#include "App/DataNumbers.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StyleManager.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Tavrin;

namespace {

// One garment slot's points; an item that cancels the style adds nothing.
void ScoreSlot(const OutfitToScore& outfit, int slot, int& total, bool asTop)
{
    const ClothingItemData* item = outfit.worn[size_t(slot)];
    if (item && !item->cancelledStyles.count(outfit.style))
        total = AddSaturated(total, StyleManager::Instance().ScoreItemForStyle(item, outfit.style, asTop));
}

// Toward zero, kept within int whatever the data's multiplier (0 for not-a-number).
int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping before the cast matters, because converting a double outside int's range to int is
    // undefined behaviour.
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

}

bool IsOutfitComplete(const std::array<const ClothingItemData*, ClothingTypeCount>& worn)
{
    const bool dressed = worn[ClothingSuit] || (worn[ClothingTop] && worn[ClothingBottom]);
    return dressed && worn[ClothingShoes];
}

OutfitScore ScoreOutfit(const OutfitToScore& outfit)
{
    OutfitScore score;
    std::array<int, PreCalcScoreCount>& stage = score.partialScores;
    const auto& worn = outfit.worn;
    const bool suit = worn[ClothingSuit] != nullptr;
    int total = 0;

    score.incomplete = !IsOutfitComplete(worn);
    // A worn suit takes both the top turn and the bottom turn, judged first by its top attributes
    // and then by its bottom ones; any separate top and bottom are then not read. Example: top 30,
    // bottom 20 and shoes 10 give stages of 30, 50 and 60.
    if (suit || worn[ClothingTop])
        ScoreSlot(outfit, suit ? ClothingSuit : ClothingTop, total, true);
    stage[PreCalcTop] = total;
    if (suit || worn[ClothingBottom])
        ScoreSlot(outfit, suit ? ClothingSuit : ClothingBottom, total, false);
    stage[PreCalcBottom] = total;
    if (worn[ClothingShoes])
        ScoreSlot(outfit, ClothingShoes, total, false);
    stage[PreCalcShoes] = total;
    total = AddSaturated(total, outfit.accessoryPoints);
    stage[PreCalcAccessories] = total;
    if (!outfit.matchedCombos.empty())
    {
        ResourceHandle<OutfitAttributeDataList> list(SharedNames::AllAttributeCombos);
        for (const auto& pair : outfit.matchedCombos)
        {
            // Without the list no bonus is added, and the later stages still get the total so far.
            if (!list)
                break;
            auto combo = list->combos.find(pair);
            if (combo != list->combos.end())
                total = AddSaturated(total, combo->second.bonus);
        }
    }
    stage[PreCalcCombos] = total;
    // An incomplete outfit also zeroes every earlier stage, so the display counts up from nothing
    // to nothing.
    if (score.incomplete)
    {
        stage.fill(0);
        total = 0;
    }
    stage[PreCalcComplete] = total;
    if (outfit.superModel)
        total = TruncateToInt(double(float(total) * ValueHandle<float>(ScoringNames::SuperModelMultiplier).GetValue()));
    stage[PreCalcSuperModel] = total;
    return score;
}
