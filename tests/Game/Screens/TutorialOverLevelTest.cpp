// A tutorial bubble the level opens stops the level where it stands, so the bubble's first frame
// must show the whole boutique beneath it: every booth with its model and her wanted style on the
// placard, every rack item hung and shown in its slot (the new suit or accessory the bubble
// points at among them), the score board, and no walk stopped half begun.
#include "App/LayerNames.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/Rack.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/GameMode.h"
#include "Screens/LevelOutroMode.h"
#include "Screens/ScreenLinks.h"
#include "Screens/TutorialMode.h"
#include "Views/DressingRoomView.h"
#include "Views/DressingRoomViewNames.h"
#include "Views/RackItemView.h"
#include "Views/RackView.h"
#include "Views/RunwayView.h"

#include "../ScreenTestSupport.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

struct LevelCase
{
    const char* level;
    TutorialMessage mustOpen;  // the bubble of the piece this level brings first
};

class TutorialOverLevelTest : public GameTest::ScreenTest, public ::testing::WithParamInterface<LevelCase>
{
protected:
    std::vector<const char*> ScreenGroups() override
    {
        return {
            "Hanger_Clothing_assets", "Model_Clothing_assets", "Model_Accessories_assets", "Hanger_Accessories_assets",
            "CustomerAnimations",     "model_assets",          "clothing_racks",           "gamePlayfield",
            "TutorialBasics"};
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        UseProfile(L"Ada");
        TutorialManager::Instance().SetOpener(&ScreenLinks::OpenTutorial);
    }

    static void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
    }

    static ApplicationMode* Top() { return GetLooper().GetModes().back(); }

    // What of the level is missing from the screen as drawn now; empty when all of it is there.
    static std::vector<std::string> MissingPieces(GameMode* game, RunwayView* runway)
    {
        std::vector<std::string> missing;
        if (runway->HasModelOnRunway())
            missing.push_back("a model stands on the runway");
        const auto need = [&missing](bool there, const std::string& what) {
            if (!there)
                missing.push_back(what);
        };
        need(GameTest::PixelsDrawnBy(
                 FindNode(game->GetRootNode(), {ObjectID(LayerNames::GameRoot), ObjectID(LayerNames::UIAttach),
                                                ObjectID(LayerNames::UI), ObjectID(LayerNames::ScoreBoard)})) > 0,
             "the score board");

        int booths = 0;
        for (HeldObject<DressingRoomView>* held : HeldObject<DressingRoomView>::GetInstances(game))
        {
            DressingRoomView* booth = held->GetHeld();
            const std::string name = "booth " + std::to_string(booths++);
            need(GameTest::PixelsDrawnBy(booth->GetRootNode()) > 0, name);
            Customer* model = booth->GetRoom()->GetOccupant();
            if (!model)
                continue;
            need(GameTest::PixelsDrawnBy(booth->GetRoom()->GetCharacterAttachNode()) > 0, name + "'s model");
            const bool powerUp = booth->GetRoom()->GetStyleEntry().powerUp != -1;
            need(GameTest::PixelsDrawnBy(booth->GetRootNode()->GetChild(ObjectID(
                     powerUp ? DressingRoomViewNames::WithPowerUpText : DressingRoomViewNames::NoPowerUpText))) > 0,
                 name + "'s style on the placard");
        }
        need(booths > 0, "the booths");

        for (HeldObject<RackView>* held : HeldObject<RackView>::GetInstances(game))
        {
            RackView* rack = held->GetHeld();
            const std::deque<RackItemView*>& placed = rack->GetPlacedViews();
            need(rack->GetPendingViews().empty() || placed.size() == rack->GetSlotPositions().size(),
                 "a rack item waiting for its slot");
            for (std::size_t i = 0; i < placed.size(); ++i)
            {
                SceneNode* item = placed[i]->GetRootNode();
                const std::string name = "rack item " + std::to_string(i);
                need(item->IsVisible() && GameTest::PixelsDrawnBy(item) > 0, name + " shown");
                need(i >= rack->GetSlotPositions().size() || item->GetPosition() == rack->GetSlotPositions()[i],
                     name + " in its slot");
            }
        }
        return missing;
    }
};

}

TEST_P(TutorialOverLevelTest, EveryBubbleTheLevelOpensShowsTheWholeBoutiqueBeneath)
{
    const LevelCase& params = GetParam();
    GameMode* game = GameTest::OpenLevel(params.level);
    GameLevel* level = game->GetLevel();
    ASSERT_NE(nullptr, level);
    RunwayView* runway = GetRunwayView();
    ASSERT_NE(nullptr, runway);

    // Every two seconds a seated model is dressed by the Get Matching rule and sent while the
    // runway is free: her Go changes the racks as her walk begins. Played to the outro: the last
    // bubbles open after the last walk, while the level's end waits.
    std::set<int> opened;
    for (int step = 0; step < 50 * 600 && !dynamic_cast<LevelOutroMode*>(Top()); ++step)
    {
        for (DressingRoom* room : level->GetDressingRooms())
            if (Customer* model = room->GetOccupant())
                if (step % 100 == 99 && !runway->IsBusy() && model->GetState() != Customer::OnRunway)
                {
                    level->DressWithMatchingItems(room);
                    room->SendOccupantToRunway();
                }
        Step();
        auto* tutorial = dynamic_cast<TutorialMode*>(Top());
        if (!tutorial)
            continue;
        // The bubble's first frame.
        const int message = tutorial->GetMessage();
        if (message != TutorialTooManyPowerUps)  // forced while the scoring shows, not the level's
        {
            opened.insert(message);
            const std::vector<std::string> missing = MissingPieces(game, runway);
            EXPECT_TRUE(missing.empty()) << params.level << ", tutorial " << message << " at step " << step << ": "
                                         << ::testing::PrintToString(missing);
        }
        PopToMode(game);
    }
    EXPECT_NE(nullptr, dynamic_cast<LevelOutroMode*>(Top())) << params.level;
    EXPECT_EQ(1u, opened.count(params.mustOpen)) << params.level << " opened " << ::testing::PrintToString(opened);
}

// The first dresses and suits, the first new style (and the chains), the signature outfits' poster
// and the first accessories; power-up buttons along the way.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialOverLevelTest,
                         ::testing::Values(LevelCase{"London 1", TutorialSuits},
                                           LevelCase{"New York 2", TutorialStyleCards},
                                           LevelCase{"New York 4", TutorialSignatureOutfits},
                                           LevelCase{"New York 5", TutorialAccessories}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             std::string name = info.param.level;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
