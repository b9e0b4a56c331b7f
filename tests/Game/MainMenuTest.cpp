// The main menu built from the built data set and driven by window messages posted to the
// stand-alone platform's window, as a player's mouse and keyboard would.
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/Event.h"
#include "Framework/ValueHandle.h"
#include "Framework/ResourceManager.h"
#include "support/Printers.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Screens/GameMode.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/KeyboardFocusController.h"
#include "Screens/AccountMode.h"
#include "Screens/LevelSelectMode.h"
#include "Screens/DressUpMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/ScreenFrame.h"
#include "Platform/Host/HostTestHooks.h"
#include "Scene/Particles/ParticleSystemNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "Data/DataCheckLists.h"
#include "GameTestSupport.h"
#include "ScreenTestSupport.h"
#include "support/GoldenPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

struct ErrorBoxCall
{
    std::wstring text;
    std::wstring caption;
};
std::vector<ErrorBoxCall> errorBoxes;

void RecordErrorBox(const std::wstring& text, const std::wstring& caption)
{
    errorBoxes.push_back({text, caption});
}

// The engine and the game as the main menu finds them after loading, with the error box recorded
// instead of shown.
class MainMenuTest : public GameTest::ScreenTest
{
protected:
    void SetUp() override
    {
        errorBoxes.clear();
        SetScreenErrorBox(&RecordErrorBox);
        ScreenTest::SetUp();
    }

    MainMenuMode* OpenMenu()
    {
        auto* menu = new MainMenuMode;
        PushMode(menu);
        GetLooper().ProcessModeOperations();
        return menu;
    }

    void MoveTo(int x, int y)
    {
        Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(x, y));
        Drain();
    }

    void Click(int x, int y) { PostClick(x, y); }

    void PressKey(int key)
    {
        Post(Host::WM_KEYDOWN, Host::WPARAM(key), 0);
        Post(Host::WM_KEYUP, Host::WPARAM(key), 0);
        Drain();
    }

    // The modes, bottom first, once the queued mode operations have run.
    static std::vector<ApplicationMode*> Screens()
    {
        GetLooper().ProcessModeOperations();
        return {GetLooper().GetModes().begin(), GetLooper().GetModes().end()};
    }

    void Step(float seconds)
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(seconds);
    }

    static SceneNode* Node(MainMenuMode* menu, NodePath path) { return FindNode(menu->GetRootNode(), path); }

    // The middle of a node of the menu's top node, in game coordinates.
    static Vector2<int> Centre(MainMenuMode* menu, const char* name)
    {
        SceneNode* node = Node(menu, {ObjectID("MainMenu"), ObjectID(name)});
        EXPECT_NE(node, nullptr) << name;
        if (!node)
            return {};
        const Rect<float>& bounds = node->GetWorldBounds();
        return {int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2)};
    }

    void ClickButton(MainMenuMode* menu, const char* name)
    {
        const Vector2<int> at = Centre(menu, name);
        Click(at.x, at.y);
    }
};

// Options and Quit open built screens: OverlayScreensTest.cpp; credits and help: JourneyScreensTest.cpp.
TEST_F(MainMenuTest, DressUpReplacesTheMenuWithTheDressUpScreen)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();

    ClickButton(menu, "DressUpButton");

    const std::vector<ApplicationMode*> screens = Screens();
    ASSERT_EQ(screens.size(), 1u);
    auto* dressUp = dynamic_cast<DressUpMode*>(screens.back());
    ASSERT_NE(dressUp, nullptr);
    EXPECT_FALSE(dressUp->IsFromOutro());
}

TEST_F(MainMenuTest, PlayTakesAFreshProfileStraightIntoTheFirstLevel)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();

    ClickButton(menu, "RunwayButton");
    GetLooper().ProcessModeOperations();

    ASSERT_FALSE(GetLooper().GetModes().empty());
    auto* game = dynamic_cast<GameMode*>(GetLooper().GetModes().front());
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(GameProgress::Instance().GetFirstLevel(), game->GetLevelName());
}

TEST_F(MainMenuTest, PlayOpensTheLevelSelectOnceTheFirstLevelIsWon)
{
    UseProfile(L"Ada");
    GameProgress& progress = GameProgress::Instance();
    progress.SetCurrentLevel(progress.GetFirstLevel());
    progress.CompleteLevel(100000);
    MainMenuMode* menu = OpenMenu();

    ClickButton(menu, "RunwayButton");

    const std::vector<ApplicationMode*> screens = Screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(dynamic_cast<LevelSelectMode*>(screens.back()), nullptr);
}

TEST_F(MainMenuTest, APressOffTheButtonOrAReleaseElsewhereOpensNothing)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    const Vector2<int> options = Centre(menu, "OptionsButton");

    Click(400, 300);  // the backdrop
    Post(Host::WM_LBUTTONDOWN, Host::MK_LBUTTON, Host::MAKELPARAM(options.x, options.y));
    Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(400, 300));
    Post(Host::WM_LBUTTONUP, 0, Host::MAKELPARAM(400, 300));
    Drain();

    EXPECT_EQ(Screens(), std::vector<ApplicationMode*>{menu});
}

// The menu holds the keyboard-focus object, but keys reach only the scene tree, so arrows and
// Tab move no focus and click nothing.
TEST_F(MainMenuTest, ArrowsAndTabMoveNoFocus)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    ASSERT_NE(dynamic_cast<KeyboardFocusController*>(menu->FindByName(Label("KeyboardFocusController"))), nullptr);

    for (int key : {0x09, 0x25, 0x26, 0x27, 0x28, 0x0D, 0x20, 0x74})  // Tab, arrows, Enter, Space, F5
        PressKey(key);

    EXPECT_EQ(menu->GetFocus(), nullptr);
    EXPECT_EQ(menu->GetFocusedNode(), nullptr);
    EXPECT_FALSE(GetLooper().HasPendingModeOperations());
    EXPECT_EQ(Screens(), std::vector<ApplicationMode*>{menu});
}

// The name shows as typed, markup characters too, on one line inside the profile card: a name
// too wide for the heading font in a narrower one, and one too wide for that cut short. A short
// name after them is in the heading font again.
TEST_F(MainMenuTest, TheProfileNameShowsAsTypedOnOneLineInsideItsCard)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    auto* text = dynamic_cast<StyledTextSpriteNode*>(Node(menu, {ObjectID("MainMenu"), ObjectID("current_profile")}));
    ASSERT_NE(text, nullptr);
    const Label heading = text->GetTextStyle().font;
    const struct
    {
        std::wstring name;
        bool whole, inHeadingFont;
    } cases[] = {{L"Tom & <b>Jerry</b>", true, true},
                 {L"ALEXANDRA MORGAN", true, false},
                 {std::wstring(16, L'W'), false, false},
                 {L"Ada", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(TestSupport::Quoted(c.name));
        UseProfile(c.name);
        menu->Resume();
        std::wstring shown;
        for (const auto& run : text->GetRuns())
            shown += run.text;
        if (c.whole)
        {
            EXPECT_EQ(shown, c.name);
        }
        else
        {
            ASSERT_GT(shown.size(), 6u);
            EXPECT_EQ(shown.substr(0, 3) + shown.substr(shown.size() - 3), c.name.substr(0, 3) + L"...");
        }
        EXPECT_EQ(text->GetTextStyle().font == heading, c.inHeadingFont);
        ASSERT_EQ(text->GetLayout().lines.size(), 1u);
        const Rect<float>& box = text->GetWorldBounds();
        const float middle = box.x + box.width / 2, half = float(text->GetLayout().lines[0].width) / 2;
        const Rect<float> card = Node(menu, {ObjectID("MainMenu"), ObjectID("profileCard")})->GetWorldBounds();
        EXPECT_GE(middle - half, card.x + 8);
        EXPECT_LE(middle + half, card.x + card.width - 8);
    }
}

// A stylist who has played nothing yet is greeted as new; once a show has kept its record for
// her, even a lost one, she is welcomed back. Another new stylist is greeted as new again.
TEST_F(MainMenuTest, ANewStylistIsGreetedAsNewAndAReturningOneIsWelcomedBack)
{
    const std::wstring fresh = LocalizedTextManager::Instance().GetText("MainMenu.WelcomeNew");
    const std::wstring back = LocalizedTextManager::Instance().GetText("MainMenu.Welcome");
    ASSERT_NE(fresh, back);
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    const auto greetingAfterResume = [this, menu]() {
        PushMode(new SceneApplicationMode);
        Step(0.02f);
        PopMode();
        Step(0.02f);
        auto* text = dynamic_cast<StyledTextSpriteNode*>(Node(menu, {ObjectID("MainMenu"), ObjectID("welcome")}));
        std::wstring shown;
        if (text)
            for (const auto& run : text->GetRuns())
                shown += run.text;
        return shown;
    };
    EXPECT_EQ(greetingAfterResume(), fresh);

    GameProgress& progress = GameProgress::Instance();
    progress.SetCurrentLevel(progress.GetFirstLevel());
    progress.RecordScore(120);
    EXPECT_EQ(greetingAfterResume(), back);

    UseProfile(L"Bea");
    progress.Reload();
    EXPECT_EQ(greetingAfterResume(), fresh);
}

// (The profile button is driven in ProfileScreensTest.)
TEST_F(MainMenuTest, AnUnnamedProfileAsksForAFirstProfileOnEveryResume)
{
    AccountManager::Instance();  // the first run makes the unnamed profile
    ASSERT_TRUE(AccountManager::Instance().HasAccount(std::wstring()));
    MainMenuMode* menu = OpenMenu();
    Step(0.02f);
    ASSERT_EQ(GetLooper().GetModes().size(), 2u);
    EXPECT_NE(dynamic_cast<FirstAccountMode*>(GetLooper().GetModes().back()), nullptr);

    PopMode();  // as if answered without a name: the menu's resume asks again
    Step(0.02f);
    Step(0.02f);
    ASSERT_EQ(GetLooper().GetModes().size(), 2u);
    EXPECT_NE(dynamic_cast<FirstAccountMode*>(GetLooper().GetModes().back()), nullptr);

    PopMode();
    UseProfile(L"Ada");
    Step(0.02f);
    PushMode(new SceneApplicationMode);
    Step(0.02f);
    PopMode();
    Step(0.02f);
    EXPECT_EQ(Screens(), std::vector<ApplicationMode*>{menu});
}

TEST_F(MainMenuTest, PointingAtPlayHidesTheGlowWhileItKeepsPulsing)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    SceneNode* glow = Node(menu, {ObjectID("MainMenu"), ObjectID("glow")});
    ASSERT_NE(glow, nullptr);
    const float flash = ValueHandle<float>("PlayButtonFlashTime").GetValue();

    MoveTo(100, 100);
    Step(flash / 2);
    EXPECT_TRUE(glow->IsVisible());
    EXPECT_NEAR(glow->GetAlpha(), 0.5f, 0.05f);

    const Vector2<int> play = Centre(menu, "RunwayButton");
    MoveTo(play.x, play.y);
    EXPECT_FALSE(glow->IsVisible());
    Step(flash / 2);
    EXPECT_NEAR(glow->GetAlpha(), 0.0f, 0.05f);

    MoveTo(100, 100);
    EXPECT_TRUE(glow->IsVisible());
    Step(flash / 2);
    EXPECT_NEAR(glow->GetAlpha(), 0.5f, 0.05f);  // fading in again
}

TEST_F(MainMenuTest, SparklesTwinkleEachOnItsOwn)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    SceneNode* sparkles = Node(menu, {ObjectID("MainMenu"), ObjectID("sparkles")});
    ASSERT_NE(sparkles, nullptr);
    ASSERT_GT(sparkles->GetChildCount(), 1);
    for (SceneNode* sparkle : sparkles->GetChildren())
        EXPECT_FALSE(sparkle->IsVisible());

    // Within 2.1 s every sparkle shows once; never for longer than a tenth of a second at a time.
    std::vector<int> shownSteps(size_t(sparkles->GetChildCount()), 0);
    std::vector<int> longest(shownSteps.size(), 0);
    std::vector<int> run(shownSteps.size(), 0);
    for (int step = 0; step < 105; ++step)
    {
        Step(0.02f);
        size_t i = 0;
        for (SceneNode* sparkle : sparkles->GetChildren())
        {
            run[i] = sparkle->IsVisible() ? run[i] + 1 : 0;
            shownSteps[i] += sparkle->IsVisible();
            longest[i] = std::max(longest[i], run[i]);
            ++i;
        }
    }
    for (size_t i = 0; i < shownSteps.size(); ++i)
    {
        EXPECT_GT(shownSteps[i], 0) << "sparkle " << i;
        EXPECT_LE(longest[i], 6) << "sparkle " << i;
    }
}

TEST_F(MainMenuTest, CursorSparkleFollowsThePointerAndHidesUnderAnOverlay)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    SceneNode* sparkle = menu->GetSparkleRoot();
    ASSERT_NE(sparkle, nullptr);
    SceneNode* top = Node(menu, {ObjectID("MainMenu")});
    EXPECT_EQ(sparkle->GetParent(), top);
    EXPECT_EQ(top->GetChildren().back(), sparkle);  // drawn above the whole layout

    MoveTo(300, 200);
    Step(0.02f);
    EXPECT_EQ(sparkle->GetWorldBounds().GetPosition(), Vector2<float>(300, 200));
    Step(0.5f);  // particles keep coming while the pointer rests
    const auto* emitter = dynamic_cast<ParticleSystemNode*>(sparkle->GetChildren().back());
    ASSERT_NE(emitter, nullptr);
    EXPECT_GT(emitter->GetParticleCount(), 0);

    PushMode(new SceneApplicationMode);
    Step(0.02f);
    EXPECT_FALSE(sparkle->IsVisible());
    PopMode();
    Step(0.02f);
    EXPECT_TRUE(sparkle->IsVisible());

    Host::SimulateMouseLeft(platform->GetWindow());
    Drain();
    Step(0.02f);
    EXPECT_EQ(sparkle->GetWorldBounds().GetPosition(), Vector2<float>(-50, -50));
}

TEST_F(MainMenuTest, LogosAreNoLinksWithoutAddresses)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    SceneNode* distributor = Node(menu, {ObjectID("MainMenu"), ObjectID("logo"), ObjectID("distributor")});
    SceneNode* pelmo = Node(menu, {ObjectID("MainMenu"), ObjectID("logo"), ObjectID("pelmo")});
    ASSERT_NE(distributor, nullptr);
    ASSERT_NE(dynamic_cast<ButtonNode*>(pelmo), nullptr);
    EXPECT_FALSE(distributor->GetHitTest());
    EXPECT_FALSE(pelmo->GetHitTest());
}

TEST_F(MainMenuTest, LogosWithAddressesTakeThePointer)
{
    GameTest::LoadText("<resources><string name=\"distributorURL\" value=\"https://example.invalid/a\"/>"
                       "<string name=\"PelmoURL\" value=\"https://example.invalid/b\"/></resources>");
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    EXPECT_TRUE(Node(menu, {ObjectID("MainMenu"), ObjectID("logo"), ObjectID("distributor")})->GetHitTest());
    EXPECT_TRUE(Node(menu, {ObjectID("MainMenu"), ObjectID("logo"), ObjectID("pelmo")})->GetHitTest());
}

// TAVRIN_MAIN_MENU_SNAPSHOT=file.png keeps a picture of the menu (pointer on Options, one
// pulse of the glow in) to look at.
TEST_F(MainMenuTest, DrawsWithEveryPictureInPlace)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();
    const Vector2<int> options = Centre(menu, "OptionsButton");
    MoveTo(options.x, options.y);
    for (int i = 0; i < 80; ++i)  // one whole pulse: the glow is back at full strength
        Step(0.02f);

    Image screen(800, 600);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
    Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
    menu->Draw();
    Graphics::PopDrawContext();
    Graphics::DestroyImageCanvas(canvas);

    // The backdrop covers the screen: no pixel is left transparent.
    const std::uint32_t* pixels = screen.GetPixels();
    int clear = 0;
    for (int i = 0; i < 800 * 600; ++i)
        clear += (pixels[i] >> 24) == 0;
    EXPECT_EQ(clear, 0);
    if (const char* path = std::getenv("TAVRIN_MAIN_MENU_SNAPSHOT"))
        TestSupport::WritePng(path, screen.GetPixels(), screen.GetWidth(), screen.GetHeight());
}

// A data folder whose "MainMenuMode" group does not parse.
class BrokenMainMenuTest : public MainMenuTest
{
protected:
    std::string DataRoot() override { return broken.Path(); }

    void LoadGroups() override
    {
        std::ofstream(std::filesystem::path(broken.Path()) / "MainMenuMode.xml") << "<resources><image name=\"x\">";
    }

    TestSupport::TempFolder broken;
};

TEST_F(BrokenMainMenuTest, FailedLoadShowsOneErrorBoxAndTheScreenStaysUsable)
{
    UseProfile(L"Ada");
    MainMenuMode* menu = OpenMenu();

    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes[0].caption,
              L"There was an error loading MainMenuMode.xml. Fix the problem and press F5 to reload");
    EXPECT_FALSE(errorBoxes[0].text.empty());
    EXPECT_FALSE(menu->IsBuilt());
    ASSERT_NE(menu->GetRootNode(), nullptr);
    EXPECT_EQ(menu->GetRootNode()->GetChildCount(), 0);
    EXPECT_EQ(menu->GetSparkleRoot(), nullptr);
    EXPECT_NE(menu->FindByName(Label("KeyboardFocusController")), nullptr);

    // Input, frames and an overlay opening and closing: nothing happens, nothing breaks.
    Click(650, 230);
    for (int key : {0x09, 0x27, 0x0D, 0x74})
        PressKey(key);
    menu->Broadcast(Event(menu->GetRootNode()->GetKey(), FrontEndScreen::ButtonClickEvent()));
    Step(0.02f);
    PushMode(new SceneApplicationMode);
    Step(0.02f);
    PopMode();
    Step(0.02f);
    menu->Draw();

    EXPECT_EQ(errorBoxes.size(), 1u);
    EXPECT_FALSE(GetLooper().HasPendingModeOperations());
    EXPECT_EQ(Screens(), std::vector<ApplicationMode*>{menu});
}

TEST_F(BrokenMainMenuTest, TheErrorBoxNamesTheGroupAndCarriesTheErrorsOwnText)
{
    GameTest::LogCatcher log;
    SetScreenErrorBox(nullptr);  // the real box: headless, it goes to the log
    EXPECT_FALSE(LoadScreenGroup(L"MainMenuMode"));
    const std::string logged = log.Take();
    EXPECT_NE(logged.find("There was an error loading MainMenuMode.xml. Fix the problem and press F5 to reload"),
              std::string::npos)
        << logged;
}

}
