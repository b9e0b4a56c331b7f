// The scoring display of a walk takes the place of the booths and the style board. An overlay
// opened in any step (the pause menu, a bubble) stops the level there, so every frame from Go
// until the walk is over must show one or the other: the booths and the board, or the display.
#include "App/LayerNames.h"
#include "Application/Looper.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/GameMode.h"
#include "Views/DressingRoomView.h"
#include "Views/PhotoDisplay.h"
#include "Views/RunwayView.h"

#include "../ScreenTestSupport.h"

#include <string>
#include <vector>

using namespace Tavrin;

namespace {

class BoutiqueDuringWalkTest : public GameTest::ScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        return {
            "Hanger_Clothing_assets", "Model_Clothing_assets", "Model_Accessories_assets", "Hanger_Accessories_assets",
            "CustomerAnimations",     "model_assets",          "clothing_racks",           "gamePlayfield"};
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        UseProfile(L"Ada");
    }

    static void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
    }

    // Whether node draws anything on a screen drawn as shown.
    static bool Draws(SceneNode* node, const std::vector<std::uint32_t>& shown)
    {
        if (!node || !node->IsVisible())
            return false;
        node->SetVisible(false);
        const bool changed = GameTest::DrawScreen() != shown;
        node->SetVisible(true);
        return changed;
    }

    // What the frame drawn now shows in the boutique's place: "display", "booths" (every booth
    // and the style board), or empty for a bare wall.
    static std::string Shown(GameMode* game, RunwayView* runway)
    {
        const std::vector<std::uint32_t> shown = GameTest::DrawScreen();
        if (PhotoDisplay* display = runway->GetPhotoDisplay())
            if (Draws(display->GetRootNode(), shown))
                return "display";
        int booths = 0;
        for (HeldObject<DressingRoomView>* held : HeldObject<DressingRoomView>::GetInstances(game))
        {
            if (!Draws(held->GetHeld()->GetRootNode(), shown))
                return std::string();
            ++booths;
        }
        // The board is all the style board's layer holds.
        SceneNode* board =
            FindNode(game->GetRootNode(), {ObjectID(LayerNames::GameRoot), ObjectID(LayerNames::StyleBoard)});
        return booths > 0 && Draws(board, shown) ? "booths" : std::string();
    }
};

}

TEST_F(BoutiqueDuringWalkTest, EveryFrameOfAWalkShowsTheBoothsOrTheScoringDisplay)
{
    GameMode* game = GameTest::OpenLevel("London 1");
    GameLevel* level = game->GetLevel();
    ASSERT_NE(nullptr, level);
    RunwayView* runway = GetRunwayView();
    ASSERT_NE(nullptr, runway);
    for (int step = 0; step < 100; ++step)
        Step();
    DressingRoom* room = level->GetDressingRooms().front();
    ASSERT_NE(nullptr, room->GetOccupant());
    EXPECT_EQ("booths", Shown(game, runway));

    // Go, then every step until she has left the runway.
    level->DressWithMatchingItems(room);
    room->SendOccupantToRunway();
    bool displayShown = false, walked = false;
    for (int step = 0; step < 50 * 60 && (!walked || runway->HasModelOnRunway()); ++step)
    {
        Step();
        walked = walked || runway->HasModelOnRunway();
        const std::string shown = Shown(game, runway);
        EXPECT_NE(shown, "") << "step " << step << (runway->GetPhotoDisplay() ? ", display up" : ", display gone");
        displayShown = displayShown || shown == "display";
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(displayShown);
    EXPECT_FALSE(runway->HasModelOnRunway());
}
