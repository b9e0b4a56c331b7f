// The game screen on the built data set: entering a level, its overlays, its keys, a real level
// played step by step and the way out to the outro.
#include "App/GameProgress.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Framework/Event.h"
#include "Play/Customer.h"
#include "Play/CustomerQueue.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/Rack.h"
#include "Screens/GameMode.h"
#include "Play/ScoreManager.h"
#include "App/LevelStats.h"
#include "Screens/InGameMenuMode.h"
#include "Screens/InterstitialMode.h"
#include "Screens/ScreenLinks.h"
#include "Screens/LevelIntroMode.h"
#include "Screens/LevelOutroMode.h"
#include "Screens/StyleCardMode.h"
#include "Screens/TutorialMode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/RunwayView.h"

#include "../ScreenTestSupport.h"

#include <fstream>
#include <list>
#include <iterator>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

const char* const FirstLevel = "New York 1";

class GameModeTest : public GameTest::ScreenTest
{
protected:
    // The rest of what the loading screen loads: pictures, figures, racks and the game screen.
    std::vector<const char*> ScreenGroups() override
    {
        return {"Hanger_Clothing_assets",
                "Model_Clothing_assets",
                "Model_Accessories_assets",
                "Hanger_Accessories_assets",
                "CutsceneMode",
                "QuoteCard",
                "ProfileMode",
                "LevelIntroMode",
                "OptionsPauseQuit",
                "CustomerAnimations",
                "model_assets",
                "clothing_racks",
                "gamePlayfield",
                "TutorialBasics"};
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        UseProfile(L"Ada");
        TutorialManager::Instance().SetOpener(&ScreenLinks::OpenTutorial);  // as the application does
    }

    // The level's screen with its overlays on top.
    GameMode* Enter(const char* level = FirstLevel) { return GameTest::EnterLevel(level); }

    // The same with the overlays closed: play has started.
    GameMode* Open(const char* level = FirstLevel) { return GameTest::OpenLevel(level); }

    static void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            GetLooper().ProcessModeOperations();
            GetLooper().Update(0.02f);
        }
    }

    static ApplicationMode* Top() { return GetLooper().GetModes().back(); }

    // Globals again, with the developer keys as asked.
    static void SetCheats(bool on)
    {
        std::ifstream file(std::string(TAVRIN_DATA_DIR) + "/Groups/Globals.xml");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string off = "name=\"EnableCheats\" value=\"false\"";
        const std::size_t at = text.find(off);
        ASSERT_NE(std::string::npos, at);
        if (on)
            text.replace(at, off.size(), "name=\"EnableCheats\" value=\"true\"");
        ResourceManager::Instance().UnloadFile(L"Globals");
        GameTest::LoadText(text, L"Globals");
    }
};

}

TEST_F(GameModeTest, EnterBuildsTheLevelAndPushesTheOverlaysInOrder)
{
    GameMode* game = Enter();
    ASSERT_NE(nullptr, game->GetLevel());
    EXPECT_EQ(Label(FirstLevel), GameProgress::Instance().GetCurrentLevel());

    // Bottom to top: the cards in list order, the basics tutorial, the intro, the story page
    // (and whatever it puts on top).
    const std::list<ApplicationMode*>& modes = GetLooper().GetModes();
    std::vector<ApplicationMode*> stack(modes.begin(), modes.end());
    ASSERT_GE(stack.size(), 6u);
    EXPECT_EQ(game, stack[0]);
    auto* first = dynamic_cast<StyleCardMode*>(stack[1]);
    auto* second = dynamic_cast<StyleCardMode*>(stack[2]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Label("Sporty"), first->GetStyle());
    EXPECT_EQ(Label("Business"), second->GetStyle());
    auto* tutorial = dynamic_cast<TutorialMode*>(stack[3]);
    ASSERT_NE(nullptr, tutorial);
    EXPECT_EQ(TutorialBasics, tutorial->GetMessage());
    EXPECT_NE(nullptr, dynamic_cast<LevelIntroMode*>(stack[4]));
    auto* story = dynamic_cast<InterstitialMode*>(stack[5]);
    ASSERT_NE(nullptr, story);
    EXPECT_EQ(1, story->GetIndex());

    // Play starts only when the game screen is on top again; under the overlays the clock panel
    // already shows the level's starting time, standing still, the style board counts the
    // level's models, and the main rack waits for its first update to fill.
    EXPECT_FALSE(game->GetLevel()->AreRoomsLaidOut());
    ASSERT_FALSE(game->GetLevel()->GetRacks().empty());
    const Rack* rack = game->GetLevel()->GetRacks().front();
    EXPECT_EQ(rack->GetKind(), int(RackShapeMain));
    EXPECT_EQ(rack->GetItemCount(), 0);
    auto* count = FindNode<StyledTextSpriteNode>(game->GetRootNode(),
                                                 {"GameScreenRoot", "StyleBoard", "styleQueue", "modelCountText"});
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(std::to_wstring(game->GetLevel()->GetLevelData()->styleBoard.size()), count->GetText());
    auto* timer = FindNode<StyledTextSpriteNode>(game->GetRootNode(),
                                                 {"GameScreenRoot", "UI_attach", "UI", "Timer", "timerText"});
    ASSERT_NE(nullptr, timer);
    auto shown = [timer]() {
        std::wstring text;
        for (const auto& run : timer->GetRuns())
            text += run.text;
        return text;
    };
    const int startTime = int(game->GetLevel()->GetLevelData()->startTime);
    EXPECT_EQ(std::to_wstring(startTime), shown());
    PopToMode(game);
    GetLooper().ProcessModeOperations();
    EXPECT_TRUE(game->GetLevel()->AreRoomsLaidOut());
    EXPECT_EQ(2u, game->GetLevel()->GetDressingRooms().size());
    EXPECT_NE(nullptr, game->GetLevel()->GetDressingRooms()[0]->GetOccupant());
    // ...and counts down from it once play runs; the rack fills on its first update.
    Step(1);
    EXPECT_EQ(rack->GetItemCount(), game->GetLevel()->GetLevelData()->racks.front().numSlots);
    Step(59);
    EXPECT_EQ(std::to_wstring(startTime - 2), shown());
}

TEST_F(GameModeTest, ALevelThatOpensNoStageHasNoStoryPage)
{
    Enter("New York 2");
    for (ApplicationMode* mode : GetLooper().GetModes())
        EXPECT_EQ(nullptr, dynamic_cast<InterstitialMode*>(mode));
    EXPECT_NE(nullptr, dynamic_cast<LevelIntroMode*>(Top()));
}

TEST_F(GameModeTest, PauseKeysButtonAndActivationOpenThePauseMenu)
{
    GameMode* game = Open();
    const auto pauses = [game](auto action) {
        action();
        GetLooper().ProcessModeOperations();
        const bool paused = dynamic_cast<InGameMenuMode*>(Top()) != nullptr;
        PopToMode(game);
        GetLooper().ProcessModeOperations();
        return paused;
    };
    EXPECT_TRUE(pauses([game]() { game->OnKeyDown(27); }));
    EXPECT_TRUE(pauses([game]() { game->OnKeyDown(256); }));
    EXPECT_TRUE(pauses([game]() { game->OnActivate(false); }));
    EXPECT_TRUE(pauses([game]() { game->OnActivate(true); }));
    EXPECT_TRUE(pauses([game]() {
        auto* button = new SceneNode(Label("PauseButton"));
        game->Add(button);
        game->Broadcast(Event(Label("ButtonClick"), button->GetKey()));
    }));
    EXPECT_FALSE(pauses([game]() { game->OnKeyDown('P'); }));

    // Back from the pause menu: the rooms are not laid out again.
    EXPECT_TRUE(game->GetLevel()->AreRoomsLaidOut());
    EXPECT_EQ(3, game->GetLevel()->GetCustomerQueue()->GetRemaining());
}

TEST_F(GameModeTest, DeveloperKeysOnlyWithCheats)
{
    GameMode* game = Open();
    const std::list<ApplicationMode*> before = GetLooper().GetModes();
    SetCheats(false);
    for (int key : {116, 85, 87})
        game->OnKeyDown(key);
    GetLooper().ProcessModeOperations();
    EXPECT_EQ(before, GetLooper().GetModes());
    EXPECT_EQ(game, Top());

    SetCheats(true);
    game->GetLevel()->AddScore(123);
    game->OnKeyDown(85);
    GetLooper().ProcessModeOperations();
    auto* outro = dynamic_cast<LevelOutroMode*>(Top());
    ASSERT_NE(nullptr, outro);
    EXPECT_FALSE(outro->IsPassed()) << "123 points";
    PopToMode(game);
    game->OnKeyDown(87);
    GetLooper().ProcessModeOperations();
    outro = dynamic_cast<LevelOutroMode*>(Top());
    ASSERT_NE(nullptr, outro);
    EXPECT_TRUE(outro->IsPassed()) << "99000 points";
    EXPECT_EQ(0, LevelStats::Instance().GetFinalScore()) << "not played: the statistics keep no score";
    PopToMode(game);
    GetLooper().ProcessModeOperations();

    game->OnKeyDown(116);
    GetLooper().ProcessModeOperations();
    auto* rebuilt = dynamic_cast<GameMode*>(GetLooper().GetModes().front());
    ASSERT_NE(nullptr, rebuilt);
    EXPECT_NE(game, rebuilt);
    ASSERT_NE(nullptr, rebuilt->GetLevel());
    {
        ScopedCurrentMode current(rebuilt);
        EXPECT_EQ(0, GetScoreManager()->GetScore()) << "a fresh level";
    }
}

TEST_F(GameModeTest, ARealLevelPlayedToItsEndOpensTheOutro)
{
    GameMode* game = Open();
    GameLevel* level = game->GetLevel();
    ASSERT_NE(GetRunwayView(), nullptr);
    Step(2);

    // Every model is dressed by the GetMatching rule as soon as she is seated and sent on; the
    // runway walks and scores her, and refills her room when she is gone.
    int sent = 0;
    for (int step = 0; step < 50 * 600 && !level->IsLevelOver(); ++step)
    {
        for (DressingRoom* room : level->GetDressingRooms())
            if (Customer* model = room->GetOccupant())
                if (!GetRunwayView()->IsBusy() && model->GetState() != Customer::OnRunway)
                {
                    level->DressWithMatchingItems(room);
                    EXPECT_TRUE(model->IsOutfitComplete()) << "model " << sent;
                    room->SendOccupantToRunway();
                    EXPECT_EQ(Customer::OnRunway, model->GetState());
                    ++sent;
                }
        Step(1);
        // Overlays the level opens (tutorials) are closed at once.
        if (Top() != game && !dynamic_cast<LevelOutroMode*>(Top()))
            PopToMode(game);
    }
    EXPECT_EQ(5, sent);
    ASSERT_TRUE(level->IsLevelOver());
    const int score = GetScoreManager()->GetScore();
    EXPECT_GT(score, 0);
    Step(100);  // "LevelEndDelay"
    auto* outro = dynamic_cast<LevelOutroMode*>(Top());
    ASSERT_NE(nullptr, outro);
    EXPECT_EQ(score, LevelStats::Instance().GetFinalScore()) << "played: the statistics take the score";
}

// A room's placard asks the level for its style's card; the game screen answers with the card,
// mask shown, over itself.
TEST_F(GameModeTest, TheLevelsStyleCardRequestOpensTheCardOverTheScreen)
{
    GameMode* game = Open();
    ASSERT_FALSE(game->GetLevelData()->styleBoard.empty());
    const Label style = game->GetLevelData()->styleBoard.front().style;
    game->GetLevel()->RequestStyleCard(style);
    GetLooper().ProcessModeOperations();
    auto* card = dynamic_cast<StyleCardMode*>(Top());
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(style, card->GetStyle());
    EXPECT_TRUE(card->IsMaskVisible());
}
