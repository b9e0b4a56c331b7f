// The power-up bar on the game screen's power-up nodes (built by the fixture): where the buttons
// stand, the tool tip and the choose pop-up.
#include "App/LocalizedTextManager.h"
#include "Play/DragInputManager.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/PowerUpBar.h"

#include "Game/Play/HandsLevelSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace Tavrin;

namespace {

using PowerUpBarTest = HandsTest::LevelScreenFixture;

TEST_F(PowerUpBarTest, RemainingButtonsMoveUpAtTheNextFrame)
{
    Start("PowerUps_Three");
    for (int type : {PowerUpDazzle, PowerUpSwapStyle, PowerUpSuperModel})
        GetPowerUpManager()->QueueAward(type);
    GetPowerUpManager()->GrantQueuedAwards();
    Step();
    ButtonNode* swap = Button(1);
    Button(0)->Click();
    Step();
    EXPECT_EQ(Button(0), swap);
    EXPECT_EQ(swap->GetPosition(), Vector2<float>(0, 0));
    // A button taken off the screen some other way leaves the list as well.
    swap->RemoveSelf();
    EXPECT_EQ(GetPowerUpManager()->GetButtons().size(), 1u);
    Step();
    EXPECT_EQ(Button(0)->GetPosition(), Vector2<float>(0, 0));
}

// The tool tip and the choose pop-up show their localized texts as markup: a colour run in a
// text is drawn in its colour, not spelled out.
TEST_F(PowerUpBarTest, TheTipAndThePopupTextsAreMarkup)
{
    GameTest::LoadText(R"(<resources>
  <string name="PowerUpText.Dazzle" value="Dazzle &lt;style color='#FF0000FF'&gt;now&lt;/style&gt;"/>
  <string name="GameMode.ChooseModel" value="Pick &lt;style color='#FF0000FF'&gt;her&lt;/style&gt;"/>
  <string name="GameMode.ChooseStyle" value="Pick &lt;style color='#FF0000FF'&gt;one&lt;/style&gt;"/>
</resources>)",
                       L"MarkupTexts");
    // The runs, the red ones in brackets.
    auto shown = [](SceneNode* node) {
        std::wstring text;
        if (auto* styled = dynamic_cast<StyledTextSpriteNode*>(node))
            for (const auto& run : styled->GetRuns())
                text += run.style.color.r == 1.0f && run.style.color.g == 0.0f ? L"[" + run.text + L"]" : run.text;
        return text;
    };
    Start("PowerUps_Three");
    PowerUpBar* bar = GetPowerUpBar();
    Grant(PowerUpDazzle);
    bar->SetToolTipVisible(true, PowerUpDazzle, Button(0)->GetKey());
    EXPECT_EQ(shown(FindNode(bar->GetToolTip(), {"bubble_bg", "text"})), L"Dazzle [now]");
    const std::pair<int, const wchar_t*> popups[] = {{PowerUpGetMatching, L"Pick [her]"},
                                                     {PowerUpSwapStyle, L"Pick [one]"}};
    for (const auto& [type, text] : popups)
    {
        Use(type);
        auto* popup = dynamic_cast<SceneNode*>(mode->Find(bar->GetChooseModelPopup()));
        ASSERT_NE(popup, nullptr) << type;
        EXPECT_EQ(shown(popup->GetChild(ObjectID("chooseText"))), text) << type;
        GetDragInputManager()->SetDragMode(DragModeIdle);
    }
}

TEST_F(PowerUpBarTest, ThePopupShowsTheArrowsThatFitTheRoomCount)
{
    struct Case
    {
        const char* level;
        bool left, mid, right;
    };
    const Case cases[] = {
        {"PowerUps_One", false, true, false},
        {"PowerUps_Two", true, false, true},
        {"PowerUps_Three", true, true, true},
    };
    for (const Case& c : cases)
    {
        Start(c.level);
        Use(PowerUpGetMatching);
        auto* popup = dynamic_cast<SceneNode*>(mode->Find(GetPowerUpBar()->GetChooseModelPopup()));
        ASSERT_NE(popup, nullptr) << c.level;
        EXPECT_EQ(popup->GetChild(ObjectID("arrow_left"))->IsVisible(), c.left) << c.level;
        EXPECT_EQ(popup->GetChild(ObjectID("arrow_mid"))->IsVisible(), c.mid) << c.level;
        EXPECT_EQ(popup->GetChild(ObjectID("arrow_right"))->IsVisible(), c.right) << c.level;
        GetDragInputManager()->SetDragMode(DragModeIdle);
        level->RemoveSelf();
        Step();
    }
}

// The tip follows the pointer onto a button and leaves with it, also when the button goes or a
// power-up's prompt opens.
TEST_F(PowerUpBarTest, TheTipShowsOverTheHoveredButtonUntilItGoes)
{
    Start("PowerUps_Three");
    Grant(PowerUpDazzle);
    Grant(PowerUpShuffleTops);
    SceneNode* tip = GetPowerUpBar()->GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsVisible());
    // The test data's buttons have no pictures: a size of their own.
    ButtonNode* second = Button(1);
    second->SetLocalBounds(Rect<float>(0, 0, 40, 40));
    second->UpdateWorldTree();
    const Rect<float> box = second->GetWorldBounds();
    ASSERT_GT(box.width, 0.0f);
    mode->OnMouseMove(int(box.x + box.width / 2), int(box.y + box.height / 2));
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_EQ(tip->GetPosition(), box.GetPosition());
    mode->OnMouseMove(5, 5);
    EXPECT_FALSE(tip->IsVisible());

    // The prompt of a power-up that asks for a model takes the tip away.
    mode->OnMouseMove(int(box.x + box.width / 2), int(box.y + box.height / 2));
    ASSERT_TRUE(tip->IsVisible());
    GetPowerUpBar()->ShowChooseModelPopup(PowerUpGetMatching, 3);
    EXPECT_FALSE(tip->IsVisible());
    GetPowerUpBar()->HideChooseModelPopup();

    mode->OnMouseMove(5, 5);
    mode->OnMouseMove(int(box.x + box.width / 2), int(box.y + box.height / 2));
    ASSERT_TRUE(tip->IsVisible());
    second->RemoveSelf();
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_EQ(GetPowerUpManager()->GetButtons().size(), 1u);
}

}
