// libFuzzer target: arbitrary bytes as a catalogue file (clothing items, styles, attribute
// combinations); then every item read is scored for every style, alone and in outfits.
#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/OutfitAttributeDataList.h"
#include "App/OutfitScoring.h"
#include "Framework/ResourceHandle.h"
#include "GameDataFuzz.h"

#include <vector>

namespace {

void Walk()
{
    using namespace Tavrin;
    StyleManager& styles = StyleManager::Instance();
    std::vector<const ClothingItemData*> items;
    for (const Label& name : GetClothingItemNames())
        if (const ClothingItemData* item = ResourceHandle<ClothingItemData>(name).Get())
        {
            if (item->type < 0 || item->type >= ClothingTypeCount)
                __builtin_trap();
            items.push_back(item);
        }
    std::vector<Label> styleNames = styles.GetStyleNames();
    styleNames.push_back(Label("S1"));
    styleNames.push_back(Label("x"));
    for (const Label& style : styleNames)
    {
        (void)styles.GetStyleDescription(style);
        (void)styles.GetWeightedAttributes(styles.GetStyleAttributes(style), style);
        for (const ClothingItemData* item : items)
        {
            (void)styles.ScoreItemForStyle(item, style, true);
            (void)styles.ScoreItemForStyle(item, style, false);
            (void)styles.ItemMatchesStyle(item->name, style);
        }
        // Outfits of the items in turn, with every combination the catalogue holds matched.
        OutfitToScore outfit;
        outfit.style = style;
        outfit.superModel = true;
        for (const ClothingItemData* item : items)
            outfit.worn[item->type] = item;
        if (const OutfitAttributeDataList* combos = ResourceHandle<OutfitAttributeDataList>("AllAttributeCombos").Get())
            for (const auto& combo : combos->combos)
                outfit.matchedCombos.insert(combo.first);
        (void)ScoreOutfit(outfit);
    }
    (void)styles.GetRandomAttributeCombo();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return GameDataFuzz::Run(data, size, Walk);
}
