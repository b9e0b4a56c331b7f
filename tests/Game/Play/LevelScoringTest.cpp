// Points, stars, outfit ratings and the two chains of a level.
#include "LevelTestSupport.h"

#include "App/LevelStats.h"

#include <map>
#include <vector>

using namespace LevelTest;

namespace {

// Adds nothing to LevelFixture: these tests mostly pass false to Start, so no room is laid out,
// but the level still takes its one step.
class LevelScoringTest : public LevelFixture
{};

}

TEST_F(LevelScoringTest, ScoreNeverFallsBelowZeroAndSignalsEveryCall)
{
    Start("Fixture_Three", false);
    ScoreManager* scores = GetScoreManager();
    ASSERT_NE(nullptr, scores);
    EXPECT_EQ(scores, GetScoreManager()) << "one manager per level";
    int signals = 0;
    scores->ConnectScoreChanged([&signals]() { ++signals; });

    level->AddScore(5);
    level->AddScore(-20);
    EXPECT_EQ(0, scores->GetScore());
    // 5 gives 5, -20 is held at 0, and 0 leaves 0. Three calls give three signals, even though the
    // last one changed nothing.
    level->AddScore(0);
    EXPECT_EQ(3, signals);
    // Added plainly, the two gains would pass the largest 32-bit int; the test only requires the
    // total to stay above zero.
    level->AddScore(0x7FFFFFF0);
    level->AddScore(0x7FFFFFF0);
    EXPECT_GT(scores->GetScore(), 0) << "a huge gain does not wrap";
}

TEST_F(LevelScoringTest, StarThresholdsAndNewStarsRecordedOnce)
{
    Start("Fixture_Three", false);
    ScoreManager* scores = GetScoreManager();
    // Thresholds run from star 1 to star 5. Star numbers outside 1..5, such as 0 and 6, give 0.
    EXPECT_EQ(100, scores->GetStarThreshold(1));
    EXPECT_EQ(500, scores->GetStarThreshold(5));
    EXPECT_EQ(0, scores->GetStarThreshold(0));
    EXPECT_EQ(0, scores->GetStarThreshold(6));

    // 150 passes the 100 threshold only, so one star is pending.
    level->AddScore(150);
    EXPECT_EQ(1, level->GetPendingStars());
    level->ShowStarNotification();  // one star: the sound only
    EXPECT_EQ(0, level->GetPendingStars());
    EXPECT_FALSE(level->IsNotificationOn());

    LevelStats::Instance().Reset();
    // The total reaches 550, passing 200 through 500. The pending count reads 5, the star reached,
    // even though star 1 was already shown.
    level->AddScore(400);  // 550: stars 2 to 5
    EXPECT_EQ(5, level->GetPendingStars());
    const std::vector<int>& stars = LevelStats::Instance().GetStarStyleCounts();
    ASSERT_GE(stars.size(), 5u);
    // The index is the star number minus one: stars 2 to 5 land at indices 1 to 4, and star 1's
    // slot still reads -1 after the reset.
    EXPECT_EQ(-1, stars[0]) << "star 1 was recorded before the reset, and not again";
    for (int star = 1; star <= 4; ++star)
        EXPECT_EQ(3, stars[star]) << "recorded with the board's three entries, star index " << star;

    level->ShowStarNotification();
    level->AddScore(10);
    // 560 crosses no new threshold, and -600 is held at 0; neither step adds a pending star.
    level->AddScore(-600);
    EXPECT_EQ(0, level->GetPendingStars()) << "no new star, and a fall takes none away";
}

TEST_F(LevelScoringTest, OutfitRatingsAndRingUpGrades)
{
    Start("Fixture_Three", false);  // outfit thresholds 10, 20, 30, 40, 50
    struct Case
    {
        int score;
        int stars;
        bool low;
        bool top;
    };
    // With thresholds 10..50, 9 and -3 fall below the first and rate 0. 15 rates 1 and is still
    // low, because only 20 and up are not low. 50 rates 5 but is not top; 51, above the last
    // threshold, is.
    for (const Case& c :
         {Case{9, 0, true, false}, Case{15, 1, true, false}, Case{20, 2, false, false}, Case{25, 2, false, false},
          Case{49, 4, false, false}, Case{50, 5, false, false}, Case{51, 5, false, true}, Case{-3, 0, true, false}})
    {
        EXPECT_EQ(c.stars, level->GetOutfitStarRating(c.score)) << c.score;
        EXPECT_EQ(c.low, level->IsLowOutfitScore(c.score)) << c.score;
        EXPECT_EQ(c.top, level->IsTopOutfitScore(c.score)) << c.score;
    }
}

TEST_F(LevelScoringTest, RatingsOfShortThresholdListsAreBounded)
{
    // The level keeps a pointer to this copy, so clearing the list at 579 changes the ratings at
    // 580.
    LevelData shortList = *FindLevel("Fixture_Three");
    shortList.outfitStarPoints = {10, 20};
    level = new GameLevel(&shortList, GameTest::GameViewsScreen());
    mode->Add(level);
    EXPECT_FALSE(level->IsTopOutfitScore(1000));
    EXPECT_EQ(1, level->GetOutfitStarRating(15));
    // 20 reaches the last of only two thresholds and rates 5.
    EXPECT_EQ(5, level->GetOutfitStarRating(20));
    shortList.outfitStarPoints.clear();
    EXPECT_EQ(0, level->GetOutfitStarRating(15));
    EXPECT_FALSE(level->IsLowOutfitScore(-5));
}

TEST_F(LevelScoringTest, StyleChainCountsAndBonuses)
{
    Start("Fixture_Three", false);  // "StyleChainBonusPoints" 0, 0, 10, 20
    LevelStats::Instance().Reset();
    std::vector<Tavrin::Label> signalled;
    level->ConnectStyleChainChanged([&signalled](Tavrin::Label style) { signalled.push_back(style); });

    struct Step
    {
        const char* style;
        int count;
        int bonus;
    };
    // Casual four times counts 1 to 4, with bonuses taken from 0, 0, 10, 20. Formal starts a new
    // chain at 1, and the empty style ends the chain at 0.
    for (const Step& step : {Step{"Casual", 1, 0}, Step{"Casual", 2, 10}, Step{"Casual", 3, 20}, Step{"Casual", 4, 20},
                             Step{"Formal", 1, 0}, Step{"", 0, 0}})
    {
        // An empty style string is passed as Label(nullptr), not as Label("").
        level->AdvanceStyleChain(Tavrin::Label(*step.style ? step.style : nullptr));
        EXPECT_EQ(step.count, level->GetStyleChainCount()) << step.style;
        EXPECT_EQ(step.bonus, level->GetStyleChainBonus()) << step.style;
    }
    EXPECT_TRUE(level->GetStyleChainStyle().IsEmpty());
    // Six advances give six signals; the fifth, at index 4, is the switch to Formal.
    ASSERT_EQ(6u, signalled.size());
    EXPECT_EQ(Tavrin::Label("Formal"), signalled[4]);
    // Recorded: 0 (ignored) at the first outfit, 4 at the switch, 1 at the incomplete outfit.
    const std::map<int, int>& chains = LevelStats::Instance().GetStyleChainCounts();
    EXPECT_EQ(1, chains.count(4) ? chains.at(4) : 0);
    EXPECT_EQ(1, chains.count(1) ? chains.at(1) : 0);
}

TEST_F(LevelScoringTest, ModelChainBonusesAndBreaks)
{
    Start("Fixture_Three", false);  // "ModelChainBonusPoints" 0, 0, 50
    LevelStats::Instance().Reset();
    int signals = 0;
    level->ConnectModelChainChanged([&signals]() { ++signals; });
    EXPECT_EQ(0, level->GetModelChainBonus());
    // Counts 1 to 4 give 0, 0, 50, 50: the fourth link reuses the list's last entry, 50.
    for (int bonus : {0, 0, 50, 50})
    {
        level->IncrementModelChain();
        EXPECT_EQ(bonus, level->GetModelChainBonus()) << level->GetModelChainCount();
    }
    level->BreakModelChain();
    EXPECT_EQ(0, level->GetModelChainCount());
    level->BreakModelChain();
    // Four increments and two breaks make six signals.
    EXPECT_EQ(6, signals) << "also fires when already broken";
    // Only the chain of 4 is recorded; the second break, at 0, adds nothing.
    EXPECT_EQ(1, LevelStats::Instance().GetModelChainCounts().at(4));
    EXPECT_EQ(1u, LevelStats::Instance().GetModelChainCounts().size()) << "a chain of 0 is not recorded";
}

TEST_F(LevelScoringTest, MissingBonusListsGiveNothing)
{
    Start("Fixture_Three", false);
    // With the LevelPlay file unloaded, the bonus lists are gone and both bonuses read 0.
    Tavrin::ResourceManager::Instance().UnloadFile(L"LevelPlay");
    level->IncrementModelChain();
    level->AdvanceStyleChain(Tavrin::Label("Casual"));
    EXPECT_EQ(0, level->GetModelChainBonus());
    EXPECT_EQ(0, level->GetStyleChainBonus());
}

TEST_F(LevelScoringTest, StarNotificationHoldsTheClockUntilItEnds)
{
    Start("Fixture_Three");
    // 400 passes the 100 to 400 thresholds: four stars.
    level->AddScore(400);  // four stars
    EXPECT_EQ(4, level->GetPendingStars());
    level->ShowStarNotification();
    // Without the game screen there is nowhere to show the message: it ends at once and gives
    // the clock back.
    EXPECT_FALSE(level->IsNotificationOn());
    EXPECT_EQ(0, level->GetTimerHold());
    EXPECT_EQ(0, level->GetPendingStars());
}
