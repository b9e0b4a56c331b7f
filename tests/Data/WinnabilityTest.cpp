// Every level of the built data set can be won: each level's racks and style board played
// through the game's own scoring.
#include "App/ClothingItemData.h"
#include "App/GameResourceFactories.h"
#include "App/LevelData.h"
#include "App/OutfitScoring.h"
#include "App/StageData.h"
#include "App/StyleManager.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataCheckLists.h"
#include "support/TestSupport.h"

using namespace Tavrin;

namespace {

using Worn = std::array<const ClothingItemData*, ClothingTypeCount>;

bool IsValidType(int type)
{
    return type >= 0 && type < ClothingTypeCount;
}

// The points of an item for a style; a suit counts as a top and again as a bottom.
int ItemPoints(const ClothingItemData* item, const Label& style)
{
    StyleManager& styles = StyleManager::Instance();
    if (item->type == ClothingSuit)
        return styles.ScoreItemForStyle(item, style, true) + styles.ScoreItemForStyle(item, style, false);
    return styles.ScoreItemForStyle(item, style, false);
}

// The clothing the level's racks can hand out, by type.
std::array<std::vector<const ClothingItemData*>, ClothingTypeCount> RackItems(const LevelData& level)
{
    std::array<std::vector<const ClothingItemData*>, ClothingTypeCount> items;
    std::set<const ClothingItemData*> seen;
    for (const RackData& rack : level.racks)
        for (const ClothingDistribution& entry : rack.distribution)
            if (const ClothingItemData* item = ResourceHandle<ClothingItemData>(entry.item).Get())
                if (entry.frequency > 0 && IsValidType(item->type) && seen.insert(item).second)
                    items[size_t(item->type)].push_back(item);
    return items;
}

// The rack item of the type with the most points for the style (best), or the fewest among
// those that suit it at all (not best); null when there is none.
const ClothingItemData* Pick(const std::vector<const ClothingItemData*>& items, const Label& style, bool best)
{
    const ClothingItemData* chosen = nullptr;
    int chosenPoints = 0;
    for (const ClothingItemData* item : items)
    {
        const int points = ItemPoints(item, style);
        if (!best && points <= 0)
            continue;
        if (!chosen || (best ? points > chosenPoints : points < chosenPoints))
        {
            chosen = item;
            chosenPoints = points;
        }
    }
    return chosen;
}

int Final(const Worn& worn, const Label& style)
{
    OutfitToScore outfit;
    outfit.worn = worn;
    outfit.style = style;
    return ScoreOutfit(outfit).Final();
}

// The best garments of the racks for the style: a top and a bottom, or a suit when it earns
// more, and shoes. Accessories (they reach the racks during play), combinations and chain
// bonuses only add to this.
int BestOutfit(const std::array<std::vector<const ClothingItemData*>, ClothingTypeCount>& items, const Label& style)
{
    Worn separates{};
    separates[ClothingTop] = Pick(items[ClothingTop], style, true);
    separates[ClothingBottom] = Pick(items[ClothingBottom], style, true);
    separates[ClothingShoes] = Pick(items[ClothingShoes], style, true);
    Worn suit{};
    suit[ClothingSuit] = Pick(items[ClothingSuit], style, true);
    suit[ClothingShoes] = separates[ClothingShoes];
    return std::max(Final(separates, style), suit[ClothingSuit] ? Final(suit, style) : 0);
}

// An ordinary outfit: the weakest top, bottom and shoes of the racks that still suit the style;
// -1 when the racks lack one.
int OrdinaryOutfit(const std::array<std::vector<const ClothingItemData*>, ClothingTypeCount>& items, const Label& style)
{
    Worn worn{};
    for (int type : {ClothingTop, ClothingBottom, ClothingShoes})
        if (!(worn[size_t(type)] = Pick(items[size_t(type)], style, false)))
            return -1;
    return Final(worn, style);
}

struct Figures
{
    int best = 0;  // the best outfits of the whole board
    int ordinary = 0;  // the lowest ordinary outfit of the board's styles
};

// The faults that keep the level from being won, by the level's own thresholds.
std::vector<std::string> CheckWinnable(const LevelData& level, Figures& figures)
{
    std::vector<std::string> faults;
    const std::string name = ToNarrow(level.name);
    const auto items = RackItems(level);
    figures = Figures();
    for (const StyleEntry& entry : level.styleBoard)
        figures.best += BestOutfit(items, entry.style);
    figures.ordinary = -1;
    for (const Label& style : level.styles)
    {
        const int ordinary = OrdinaryOutfit(items, style);
        if (ordinary < 0)
            faults.push_back(name + ": the racks lack a top, a bottom or shoes that suit " + style.GetText());
        else if (figures.ordinary < 0 || ordinary < figures.ordinary)
            figures.ordinary = ordinary;
    }
    if (level.levelStarPoints.size() < 3 || level.outfitStarPoints.empty())
    {
        faults.push_back(name + ": has too few star thresholds");
        return faults;
    }
    if (figures.best < level.levelStarPoints[2])
        faults.push_back(name + ": cannot be won: the best outfits of its racks score " + std::to_string(figures.best) +
                         ", the third level star needs " + std::to_string(level.levelStarPoints[2]));
    if (figures.ordinary >= 0 && figures.ordinary < level.outfitStarPoints[0])
        faults.push_back(name + ": an ordinary outfit scores " + std::to_string(figures.ordinary) +
                         ", the first outfit star needs " + std::to_string(level.outfitStarPoints[0]));
    return faults;
}

// The game's clothing, styles, tuning values, stages and levels, loaded from the built data.
class Winnability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TAVRIN_DATA_WORLD)
            GTEST_SKIP() << "the level data is not part of this tree";
        files.AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR).wstring()));
        files.AddPartition(2, new Win32FileSystemPartition(user.WidePath()));
        CreateRandomStreams(1);
        RegisterValueResourceFactories();
        RegisterGameResourceFactories();
        for (const wchar_t* group :
             {L"Globals", L"StyleComboGuide", L"StyleGuide", L"ClothingItems", L"ClothingAccessories", L"Stages"})
            ResourceManager::Instance().LoadFile(group);
        std::vector<Label> names;
        for (int stage = 1; stage <= StageCount; ++stage)
            if (const StageData* data = ResourceHandle<StageData>("stage_" + std::to_string(stage)).Get())
                names.insert(names.end(), data->levels.begin(), data->levels.end());
        for (const char* extra : DataCheckLists::ExtraLevels())
            names.push_back(Label(extra));
        for (const Label& name : names)
        {
            ResourceManager::Instance().LoadFile(WidenBytes(name.GetText()));
            const LevelData* level = ResourceHandle<LevelData>(name).Get();
            ASSERT_TRUE(level) << name.GetText();
            levels.push_back(level);
        }
    }

    void TearDown() override
    {
        if (!TAVRIN_DATA_WORLD)
            return;
        delete &StyleManager::Instance();
        delete &ResourceManager::Instance();
        DestroyRandomStreams();
    }

    TestSupport::TempFolder user;
    Win32FileSystem files;
    std::vector<const LevelData*> levels;
};

}

TEST_F(Winnability, EveryLevelCanBeWonWithTheBestOfItsRacks)
{
    ASSERT_GE(levels.size(), size_t(StageCount * 5));
    std::vector<std::string> faults;
    std::printf("%-16s %7s %7s %9s %9s\n", "level", "best", "3 stars", "ordinary", "1st star");
    for (const LevelData* level : levels)
    {
        Figures figures;
        for (const std::string& fault : CheckWinnable(*level, figures))
            faults.push_back(fault);
        std::printf("%-16s %7d %7d %9d %9d\n", ToNarrow(level->name).c_str(), figures.best,
                    level->levelStarPoints.size() > 2 ? level->levelStarPoints[2] : -1, figures.ordinary,
                    level->outfitStarPoints.empty() ? -1 : level->outfitStarPoints[0]);
    }
    std::string report;
    for (const std::string& fault : faults)
        report += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " levels cannot be won:\n" << report;
}

// A level asking one point more than its racks allow, for the win and for the first outfit
// star, is refused for both, with its name.
TEST_F(Winnability, ALevelOutOfReachIsReported)
{
    ASSERT_FALSE(levels.empty());
    LevelData level = *levels.front();
    Figures figures;
    ASSERT_TRUE(CheckWinnable(level, figures).empty());
    level.levelStarPoints[2] = figures.best + 1;
    level.outfitStarPoints[0] = figures.ordinary + 1;
    const std::vector<std::string> faults = CheckWinnable(level, figures);
    ASSERT_EQ(2u, faults.size());
    const std::string name = ToNarrow(level.name);
    EXPECT_EQ(name + ": cannot be won: the best outfits of its racks score " + std::to_string(figures.best) +
                  ", the third level star needs " + std::to_string(figures.best + 1),
              faults[0]);
    EXPECT_EQ(name + ": an ordinary outfit scores " + std::to_string(figures.ordinary) +
                  ", the first outfit star needs " + std::to_string(figures.ordinary + 1),
              faults[1]);

    // Racks without shoes that suit the board leave no ordinary outfit and no complete best one.
    level = *levels.front();
    for (RackData& rack : level.racks)
        rack.distribution.erase(std::remove_if(rack.distribution.begin(), rack.distribution.end(),
                                               [](const ClothingDistribution& entry) {
                                                   const ClothingItemData* item =
                                                       ResourceHandle<ClothingItemData>(entry.item).Get();
                                                   return item && item->type == ClothingShoes;
                                               }),
                                rack.distribution.end());
    const std::vector<std::string> shoeless = CheckWinnable(level, figures);
    EXPECT_EQ(0, figures.best);
    EXPECT_EQ(level.styles.size() + 1, shoeless.size());
}
