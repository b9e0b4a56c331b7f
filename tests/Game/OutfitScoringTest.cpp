#include "App/ClothingItemData.h"
#include "App/OutfitScoring.h"
#include "Framework/ResourceHandle.h"
#include "GameTestSupport.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

using namespace Tavrin;
using testing::ElementsAreArray;

namespace {

class OutfitScoringTest : public GameTest::GameDataTest
{
protected:
    OutfitScoringTest()
    {
        ResourceManager::Instance().LoadFile(L"Clothing");
        ResourceManager::Instance().LoadFile(L"Styles");
    }

    // The outfit of the named items, each in its own type's slot.
    static OutfitToScore Outfit(const std::vector<const char*>& items, const char* style)
    {
        OutfitToScore outfit;
        outfit.style = Label(style);
        for (const char* name : items)
        {
            const ClothingItemData* item = ResourceHandle<ClothingItemData>(name).Get();
            EXPECT_TRUE(item) << name;
            if (item)
                outfit.worn[size_t(item->type)] = item;
        }
        return outfit;
    }
};

}

// Punk (fixture): Leather 3 -> 40, Studded 1 -> 10, Black 2 -> 20, Denim 7 -> outside the
// arrays, 0. Leather + Studded is a combination worth 50.
TEST_F(OutfitScoringTest, StagesAreRunningTotals)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> items;
        int accessoryPoints;
        bool incomplete;
        std::vector<int> stages;
    };
    const Case cases[] = {
        // The suit as a top (Studded, Black) and again as a bottom (Leather, Black), then shoes.
        {"suit and shoes", {"PinSuit", "BlackBoots"}, 0, false, {30, 90, 140, 140, 190, 190, 190}},
        // RedBlouse cancels Punk: its slot adds nothing; the jeans' Denim weighs outside the arrays.
        {"cancelled top", {"RedBlouse", "BlueJeans", "BlackBoots"}, 15, false, {0, 40, 90, 105, 155, 155, 155}},
        {"no bottom", {"RedBlouse", "BlackBoots"}, 15, true, {0, 0, 0, 0, 0, 0, 0}},
        {"shoes only", {"BlackBoots"}, 0, true, {0, 0, 0, 0, 0, 0, 0}},
        {"no shoes", {"PinSuit"}, 0, true, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        OutfitToScore outfit = Outfit(c.items, "Punk");
        outfit.accessoryPoints = c.accessoryPoints;
        outfit.matchedCombos = {{Label("Leather"), Label("Studded")}, {Label("Black"), Label("Black")}};
        const OutfitScore score = ScoreOutfit(outfit);
        EXPECT_THAT(score.partialScores, ElementsAreArray(c.stages)) << c.what;
        EXPECT_EQ(c.incomplete, score.incomplete) << c.what;
        EXPECT_EQ(c.stages.back(), score.Final()) << c.what;
    }
}

TEST_F(OutfitScoringTest, SuperModelMultipliesAndTruncatesTowardZero)
{
    GameTest::LoadText("<r><float name=\"SuperModelScoreMultiplier\" value=\"1.5\"/></r>", L"Tuning");
    // PinSuit and boots score nothing for Preppy: the accessory points are the whole total.
    const struct
    {
        int accessoryPoints;
        int final;
    } cases[] = {{7, 10}, {-7, -10}, {0, 0}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const auto& c : cases)
    {
        OutfitToScore outfit = Outfit({"PinSuit", "BlackBoots"}, "Preppy");
        outfit.accessoryPoints = c.accessoryPoints;
        outfit.superModel = true;
        const OutfitScore score = ScoreOutfit(outfit);
        EXPECT_EQ(c.accessoryPoints, score.partialScores[PreCalcComplete]);
        EXPECT_EQ(c.final, score.Final()) << c.accessoryPoints;
    }
}

TEST_F(OutfitScoringTest, SuperModelWithoutItsMultiplierIsAnError)
{
    OutfitToScore outfit = Outfit({"PinSuit", "BlackBoots"}, "Punk");
    outfit.superModel = true;
    EXPECT_THROW(ScoreOutfit(outfit), std::exception);
    outfit.superModel = false;
    EXPECT_EQ(140, ScoreOutfit(outfit).Final());
}
