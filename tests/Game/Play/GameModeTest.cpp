// The game screen on the built data set: entering a level, its overlays, its keys, a real level
// played step by step and the way out to the outro. Screens not built yet are recorded.
#include "App/GameProgress.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Framework/Event.h"
#include "Play/Customer.h"
#include "Play/CustomerQueue.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/GameMode.h"
#include "Play/ScoreManager.h"
#include "Screens/InGameMenuMode.h"

#include "../ScreenTestSupport.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Every screen the links try to open is recorded here by Record; the list is shared across tests,
// so SetUp clears it first.
std::vector<std::string> opened;

void Record(const char* screen)
{
    opened.push_back(screen);
}

const char* const FirstLevel = "New York 1";

class GameModeTest : public GameTest::ScreenTest
{
protected:
    void SetUp() override
    {
        opened.clear();
        // The observer is set before the base SetUp, so screens opened while the base setup runs
        // are recorded too.
        ScreenLinks::SetPendingScreenObserver(&Record);
        ScreenTest::SetUp();
        UseProfile(L"Ada");
    }

    GameMode* Open(const char* level = FirstLevel)
    {
        // PopToMode leaves the new game as the only mode, and processing the mode operations runs
        // its entry before the test looks at it.
        auto* game = new GameMode(Label(level));
        PopToMode(game);
        GetLooper().ProcessModeOperations();
        return game;
    }

    static void Step(int steps = 1)
    {
        // Each step first carries out pending mode changes, then advances the looper by 0.02
        // seconds.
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
        // The Globals data is read as text and EnableCheats is set to false or true. The ASSERT
        // stops the helper if the false setting is missing. The file is then unloaded and loaded
        // again from the edited text, so the new value takes effect.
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

    // Whether the last screen opened starts with text.
    static bool LastOpened(const std::string& text)
    {
        // Compares only a prefix of the last recorded screen, and is false when nothing was
        // opened.
        return !opened.empty() && opened.back().compare(0, text.size(), text) == 0;
    }
};

}

TEST_F(GameModeTest, EnterBuildsTheLevelAndPushesTheOverlaysInOrder)
{
    GameMode* game = Open();
    ASSERT_EQ(game, Top());
    ASSERT_NE(nullptr, game->GetLevel());
    EXPECT_EQ(game->GetLevel(), GetGameLevel());
    EXPECT_EQ(Label(FirstLevel), GameProgress::Instance().GetCurrentLevel());
    // The overlays are recorded in the order they are pushed: two style cards, the level intro,
    // then the story page.
    EXPECT_EQ((std::vector<std::string>{"StyleCardMode Sporty", "StyleCardMode Business", "LevelIntroMode New York 1",
                                        "InterstitialMode 1"}),
              opened);
    // No overlay could open, so play started at the first resume.
    EXPECT_TRUE(game->GetLevel()->AreRoomsLaidOut());
    EXPECT_EQ(2u, game->GetLevel()->GetDressingRooms().size());
}

TEST_F(GameModeTest, ALevelOutsideTheStagesOpensNoStoryPage)
{
    // "New York 2" still opens screens, but none of them is an InterstitialMode.
    Open("New York 2");
    EXPECT_FALSE(opened.empty());
    for (const std::string& screen : opened)
        EXPECT_EQ(std::string::npos, screen.find("InterstitialMode")) << screen;
}

TEST_F(GameModeTest, PauseKeysButtonAndActivationOpenThePauseMenu)
{
    GameMode* game = Open();
    // Each action runs on the game, and the helper checks whether the pause menu is now on top. It
    // then pops back to the game, so the next action starts from the same state.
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
    // Clicking a node named PauseButton pauses too, through a broadcast ButtonClick event that
    // carries the node's key.
    EXPECT_TRUE(pauses([game]() {
        auto* button = new SceneNode(Label("PauseButton"));
        game->Add(button);
        game->Broadcast(Event(Label("ButtonClick"), button->GetKey()));
    }));
    // Key 'P' opens no pause menu.
    EXPECT_FALSE(pauses([game]() { game->OnKeyDown('P'); }));

    // Back from the pause menu: the rooms are not laid out again.
    EXPECT_TRUE(game->GetLevel()->AreRoomsLaidOut());
    // Returning from the pause menu neither lays the rooms out again nor consumes customers from
    // the queue of 3.
    EXPECT_EQ(3, game->GetLevel()->GetCustomerQueue()->GetRemaining());
}

TEST_F(GameModeTest, DeveloperKeysOnlyWithCheats)
{
    GameMode* game = Open();
    opened.clear();
    SetCheats(false);
    // With cheats off, keys 116, 85 and 87 open no screen and the game stays on top.
    for (int key : {116, 85, 87})
        game->OnKeyDown(key);
    GetLooper().ProcessModeOperations();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(game, Top());

    SetCheats(true);
    // With cheats on, key 85 opens the outro with the score so far (the 123 just added), and key
    // 87 opens it with 99000.
    game->GetLevel()->AddScore(123);
    game->OnKeyDown(85);
    EXPECT_TRUE(LastOpened("LevelOutroMode New York 1 123 not played"));
    game->OnKeyDown(87);
    EXPECT_TRUE(LastOpened("LevelOutroMode New York 1 99000 not played"));

    // Key 116 replaces the game with a new GameMode, the only mode on the stack, and its score
    // starts again at 0.
    game->OnKeyDown(116);
    GetLooper().ProcessModeOperations();
    auto* rebuilt = dynamic_cast<GameMode*>(Top());
    ASSERT_NE(nullptr, rebuilt);
    EXPECT_NE(game, rebuilt);
    EXPECT_EQ(1u, GetLooper().GetModes().size());
    EXPECT_EQ(0, GetScoreManager()->GetScore()) << "a fresh level";
}
