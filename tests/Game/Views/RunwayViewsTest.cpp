// The audience meter on the runway's real layout, and the level's score board on a small tree:
// how many members fume for the clock, in which order they calm down, and the score board's
// count and star meter.
#include "App/LevelStarCount.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Graphics/ImageList.h"
#include "Play/ScoreManager.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/AudienceMeterView.h"
#include "Views/PointsView.h"

#include "../ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Tavrin;

namespace {

class RunwayViews : public GameTest::ScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override { return {"MainMenuMode", "ScoringSequence", "RunwayWindow"}; }

    void SetUp() override
    {
        ScreenTest::SetUp();
        mode = new SceneApplicationMode;
        PushMode(mode);
        GetLooper().ProcessModeOperations();
    }

    SceneNode* Runway()
    {
        return InstantiateInMode(ResourceHandle<SceneLayout>("RunwayWindowLayout").Get(), mode, mode->GetRootNode());
    }

    static Label Smoke(SceneNode* member)
    {
        auto* smoke = FindNode<AnimatedSpriteNode>(member, {"member", "smoke"});
        return smoke ? smoke->GetCurrentAnimationName() : Label("none");
    }

    SceneApplicationMode* mode = nullptr;
};

}

// "AudiencePatienceWarnLevel" of the data is 10 s.
TEST(AudienceMeter, ImpatientMembersFollowTheClock)
{
    const struct
    {
        float timeLeft;
        float warn;
        int count;
    } cases[] = {
        {10.0f, 10.0f, 0}, {30.0f, 10.0f, 0},  {9.99f, 10.0f, 0}, {9.0f, 10.0f, 1},  {5.0f, 10.0f, 6},
        {0.0f, 10.0f, 13}, {-4.0f, 10.0f, 13}, {5.0f, 0.0f, 0},   {-1.0f, 0.0f, 13}, {-1.0f, -3.0f, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.count, AudienceMeterView::ImpatientCount(c.timeLeft, c.warn)) << c.timeLeft << " / " << c.warn;
}

TEST_F(RunwayViews, MembersFumeAndCalmLastInFirstOut)
{
    SceneNode* runway = Runway();
    auto* audience = new AudienceMeterView(runway->GetChild("audience"));
    mode->Add(audience);
    ASSERT_EQ(13u, audience->GetCalmMembers().size());
    EXPECT_EQ(audience, GetAudienceMeterView());

    audience->ShowPatience(5.0f);
    ASSERT_EQ(6u, audience->GetImpatientMembers().size());
    const std::vector<SceneNode*> fuming(audience->GetImpatientMembers().begin(),
                                         audience->GetImpatientMembers().end());
    for (SceneNode* member : fuming)
        EXPECT_EQ(Label("On"), Smoke(member));
    for (SceneNode* member : audience->GetCalmMembers())
        EXPECT_EQ(Label("Off"), Smoke(member));

    // Time added: the latest to fume calm down first.
    audience->ShowPatience(8.0f);  // 2 fume
    ASSERT_EQ(2u, audience->GetImpatientMembers().size());
    EXPECT_EQ(fuming[0], audience->GetImpatientMembers()[0]);
    EXPECT_EQ(fuming[1], audience->GetImpatientMembers()[1]);
    for (size_t i = 2; i < fuming.size(); ++i)
        EXPECT_EQ(Label("Off"), Smoke(fuming[i]));

    // Dazzle: smoke off and on again, nobody moves.
    audience->SetAllCalm(true);
    EXPECT_EQ(Label("Off"), Smoke(fuming[0]));
    EXPECT_EQ(2u, audience->GetImpatientMembers().size());
    audience->SetAllCalm(false);
    EXPECT_EQ(Label("On"), Smoke(fuming[1]));

    audience->ShowPatience(-100.0f);
    EXPECT_EQ(13u, audience->GetImpatientMembers().size());
    EXPECT_TRUE(audience->GetCalmMembers().empty());
    const std::set<SceneNode*> all(audience->GetImpatientMembers().begin(), audience->GetImpatientMembers().end());
    EXPECT_EQ(13u, all.size());
}

// Thresholds 100, 200, 300, 400, 500.
TEST(PointsView, StarMeterValueForScores)
{
    const std::vector<int> thresholds = {100, 200, 300, 400, 500};
    const struct
    {
        int score;
        int meter;
    } cases[] = {{0, 0},   {49, 0},  {50, 1},  {100, 2},  {101, 2},   {150, 3},
                 {199, 3}, {200, 4}, {450, 9}, {500, 10}, {10000, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.meter, PointsView::StarMeterValue(c.score, thresholds)) << c.score;
    // Equal thresholds leave no way between them (no division by zero): both are reached at once.
    const std::vector<int> flat = {0, 100, 100, 304, 305};
    EXPECT_EQ(2, PointsView::StarMeterValue(0, flat));
    EXPECT_EQ(6, PointsView::StarMeterValue(100, flat));
}

// The board's meter, its star announcements, the intro, the outro's pass test and the level
// select count the same stars, also with more than five thresholds, past the last threshold of
// a short list and with thresholds that fall.
TEST(PointsView, MeterAnnouncementsAndPassTestCountTheSameStars)
{
    const struct
    {
        std::vector<int> thresholds;
        int score;
        int stars;
    } cases[] = {
        {{100, 200, 300, 400, 500, 600}, 1000, 5}, {{100, 200, 300, 400, 500}, 500, 5},
        {{100, 200, 300, 400, 500}, 299, 2},       {{100, 200}, 1000, 2},
        {{100, 100, 300, 400, 500}, 100, 2},       {{100, 50, 300, 400, 500}, 75, 0},
        {{100, 50, 300, 400, 500}, 120, 2},        {{}, 1000, 0},
    };
    for (const auto& c : cases)
    {
        ScoreManager scores;
        scores.SetStarPoints(c.thresholds);
        scores.AddScore(c.score);
        EXPECT_EQ(c.stars, scores.GetStarCount()) << c.score;
        EXPECT_EQ(c.stars, CountLevelStars(c.thresholds, c.score)) << c.score;
        EXPECT_EQ(c.stars, PointsView::StarMeterValue(c.score, c.thresholds) / 2) << c.score;
        EXPECT_EQ(c.stars >= 3, IsLevelPassed(c.thresholds, c.score)) << c.score;
    }
}

TEST_F(RunwayViews, ScoreBoardCountsUpAndFillsTheMeter)
{
    // The game screen's board: UI / score_board / {currentScore, starMeter}.
    auto* ui = new SceneNode(Label("UI"));
    auto* board = new SceneNode(Label("score_board"));
    auto* text = new StyledTextSpriteNode(Label("currentScore"), Vector2<float>(), L"", Graphics::TextStyle(), 0.0f);
    auto* meter = new MeterBarNode(0, ResourceHandle<Tavrin::ImageList>("ButtonImages").Get(), Label("starMeter"));
    board->SetNodeName(Label("score_board"));
    text->SetNodeName(Label("currentScore"));
    meter->SetNodeName(Label("starMeter"));
    mode->GetRootNode()->AddChild(ui);
    ui->AddChild(board);
    board->AddChild(text);
    board->AddChild(meter);
    ui->RegisterTree(mode);
    auto* scores = GetScoreManager();
    scores->SetStarPoints({100, 200, 300, 400, 500});

    PointsView view(ui, nullptr);
    scores->ConnectScoreChanged([&view] { view.OnScoreChanged(); });
    EXPECT_EQ(L"0", text->GetText());
    EXPECT_EQ(0.0f, meter->GetValue());
    EXPECT_EQ(10.0f, meter->GetMax());

    scores->AddScore(150);
    EXPECT_EQ(3.0f, meter->GetValue());  // the meter jumps
    EXPECT_EQ(L"0", text->GetText());  // the text counts
    GetLooper().Update(0.1f);
    EXPECT_EQ(L"75", text->GetText());
    scores->AddScore(100);  // queued behind the first count
    EXPECT_EQ(5.0f, meter->GetValue());
    GetLooper().Update(0.1f);
    EXPECT_EQ(L"150", text->GetText());
    GetLooper().Update(0.1f);
    EXPECT_EQ(L"200", text->GetText());
    GetLooper().Update(0.1f);
    EXPECT_EQ(L"250", text->GetText());

    scores->AddScore(-1000);  // a score of 0 is written at once
    EXPECT_EQ(L"0", text->GetText());
    EXPECT_EQ(0.0f, meter->GetValue());
}
