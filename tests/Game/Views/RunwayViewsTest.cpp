// The audience meter on the runway's real layout, and the level's score board on a small tree:
// how many members fume for the clock, in which order they calm down, and the score board's
// count and star meter.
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
        auto* smoke = dynamic_cast<AnimatedSpriteNode*>(member->GetChild("member")->GetChild("smoke"));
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
        {10.0f, 10.0f, 0}, {30.0f, 10.0f, 0}, {9.99f, 10.0f, 0}, {9.0f, 10.0f, 1},   {5.0f, 10.0f, 6},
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
    const std::vector<SceneNode*> fuming(audience->GetImpatientMembers().begin(), audience->GetImpatientMembers().end());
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
