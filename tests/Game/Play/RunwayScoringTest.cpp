// A walk's score as the runway computes it, for outfits of the fixture data, against values
// worked out by hand; its power-up award, signature bonus and the level statistics.
#include "App/ClothingItemData.h"
#include "App/LevelStats.h"
#include "App/StyleManager.h"
#include "Framework/ResourceHandle.h"
#include "Play/RunwayScoring.h"

#include "../GameTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Tavrin;
using testing::ElementsAreArray;

namespace {

// The fixture loads the Clothing and Styles resources, then the tuning that the table below
// depends on: a super model multiplier of 1.5 and a signature bonus of 150.
class RunwayScoringTest : public GameTest::GameDataTest
{
protected:
    RunwayScoringTest()
    {
        ResourceManager::Instance().LoadFile(L"Clothing");
        ResourceManager::Instance().LoadFile(L"Styles");
        GameTest::LoadText("<r><float name=\"SuperModelScoreMultiplier\" value=\"1.5\"/>"
                           "<int name=\"SignatureOutfitBonus\" value=\"150\"/></r>",
                           L"Tuning");
    }

    // Every item in its own type's slot; the accessory points as the outfit took them.
    static WalkOutfit Walk(const std::vector<const char*>& items, const char* style)
    {
        // Each item is put in the slot indexed by its type, so a later item of the same type
        // replaces an earlier one. Accessory points are added only for accessory types, each
        // scored for the walk's style.
        WalkOutfit walk;
        walk.outfit.style = Label(style);
        for (const char* name : items)
        {
            const ClothingItemData* item = ResourceHandle<ClothingItemData>(name).Get();
            EXPECT_TRUE(item) << name;
            // A name that does not resolve fails the test with that name, but the rest of the
            // outfit is still built without it.
            if (!item)
                continue;
            walk.outfit.worn[size_t(item->type)] = item;
            if (IsAccessoryType(item->type))
                walk.outfit.accessoryPoints +=
                    StyleManager::Instance().ScoreItemForStyle(item, walk.outfit.style, false);
        }
        return walk;
    }

    // Outfit thresholds 50, 100, 150, 200, 250.
    static int Stars(int score)
    {
        const int thresholds[] = {50, 100, 150, 200, 250};
        // At 250 or more this returns 5 before the loop, which also keeps the loop from reading
        // past the last threshold.
        if (score >= thresholds[4])
            return 5;
        int stars = 0;
        // Counts the thresholds at or below the score. For 140, the thresholds 50 and 100 pass and
        // 150 stops the loop, giving 2 stars. For 225 the result is 4 stars.
        while (thresholds[stars] <= score)
            ++stars;
        return stars;
    }
};

}

// Punk: Leather 3 -> 40 (accessory 20), Studded 1 -> 10 (5), Black 2 -> 20 (10), Denim 7 -> 0.
// PinSuit: top Studded + Black = 30, bottom Leather + Black = 60. BlackBoots 50. BlueJeans 40.
// RedBlouse cancels Punk. Fishnets 25 + Shades 10 = 35. Leather + Studded is a pair worth 50.
TEST_F(RunwayScoringTest, StagesAwardAndBonusForATableOfOutfits)
{
    // The seven stages are the partial scores expected from ScoreWalk, and the last one is the
    // final score. Traced through the suit case: top 30, +60 bottom = 90, +50 boots = 140, +35
    // accessories = 175, +50 pair = 225. Incomplete outfits give all zeros.
    struct Case
    {
        const char* what;
        std::vector<const char*> items;
        bool pair;  // Leather + Studded matched
        bool superModel;
        int signature;
        std::vector<int> stages;
        bool incomplete;
        int award;  // carrying power-up 5
        int signatureBonus;
    };
    const Case cases[] = {
        {"complete, cancelled top",
         {"RedBlouse", "BlueJeans", "BlackBoots"},
         true,
         false,
         -1,
         {0, 40, 90, 90, 140, 140, 140},
         false,
         -1,
         0},
        {"suit, accessories, pair",
         {"PinSuit", "BlackBoots", "Fishnets", "Shades"},
         true,
         false,
         -1,
         {30, 90, 140, 175, 225, 225, 225},
         false,
         5,
         0},
        {"incomplete: no shoes",
         {"PinSuit", "Fishnets", "Shades"},
         true,
         false,
         -1,
         {0, 0, 0, 0, 0, 0, 0},
         true,
         -1,
         0},
        {"incomplete: no bottom", {"RedBlouse", "BlackBoots"}, false, false, -1, {0, 0, 0, 0, 0, 0, 0}, true, -1, 0},
        {"signature outfit",
         {"PinSuit", "BlackBoots"},
         false,
         false,
         0,
         {30, 90, 140, 140, 140, 140, 140},
         false,
         -1,
         150},
        // 225 x 1.5 = 337.5, truncated.
        {"super model",
         {"PinSuit", "BlackBoots", "Fishnets", "Shades"},
         true,
         true,
         -1,
         {30, 90, 140, 175, 225, 225, 337},
         false,
         5,
         0},
        {"super model, incomplete", {"BlueJeans", "BlackBoots"}, true, true, -1, {0, 0, 0, 0, 0, 0, 0}, true, -1, 0},
    };
    int punkTotal = 0;
    for (const Case& c : cases)
    {
        WalkOutfit walk = Walk(c.items, "Punk");
        // Only cases with the pair flag set get the Leather and Studded combo. This is why the
        // signature case stays at 140, with its 150 reported separately.
        if (c.pair)
            walk.outfit.matchedCombos = {{Label("Leather"), Label("Studded")}};
        walk.outfit.superModel = c.superModel;
        walk.signatureOutfit = c.signature;
        // Every case carries power-up 5. Only the finals of 225 (4 stars) and 337 (5 stars) reach
        // three stars and get it back; the 140 finals are 2 stars and get -1.
        walk.carriedPowerUp = 5;
        const WalkScore score = ScoreWalk(walk, &Stars);
        EXPECT_THAT(score.score.partialScores, ElementsAreArray(c.stages)) << c.what;
        EXPECT_EQ(c.incomplete, score.score.incomplete) << c.what;
        EXPECT_EQ(c.award, score.awardedPowerUp) << c.what;
        EXPECT_EQ(c.signatureBonus, score.signatureBonus) << c.what;
        // Incomplete walks add 0 here but are still counted. The expected sum is 140 + 225 + 0 + 0
        // + 140 + 337 + 0 = 842 over 7 Punk outfits.
        punkTotal += c.stages.back();
    }
    EXPECT_EQ(punkTotal, LevelStats::Instance().GetStyleScoreSums().at(Label("Punk")));
    EXPECT_EQ(int(std::size(cases)), LevelStats::Instance().GetStyleOutfitCounts().at(Label("Punk")));
}

// Exactly two stars award nothing, three do; a model carrying nothing is awarded nothing.
TEST_F(RunwayScoringTest, AwardNeedsThreeStarsAndACarriedPowerUp)
{
    // PinSuit 30 + 60 and boots 50 make 140, with no pair. The lambdas ignore the score, so only
    // the star count they return decides the award.
    WalkOutfit walk = Walk({"PinSuit", "BlackBoots"}, "Punk");  // 140
    walk.carriedPowerUp = 2;
    EXPECT_EQ(-1, ScoreWalk(walk, [](int) { return 2; }).awardedPowerUp);
    EXPECT_EQ(2, ScoreWalk(walk, [](int) { return 3; }).awardedPowerUp);
    // With nothing carried (-1), even five stars award nothing.
    walk.carriedPowerUp = -1;
    EXPECT_EQ(-1, ScoreWalk(walk, [](int) { return 5; }).awardedPowerUp);
}
