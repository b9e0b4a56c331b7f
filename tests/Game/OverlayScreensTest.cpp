// The pause menu, the options and the quit confirmation, opened over the main menu built from the built data
// set, and driven by window messages posted to the stand-alone platform's window.
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/IAudioControls.h"
#include "Base/Random.h"
#include "Base/Utf8.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Drawing.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/Controls/CheckBoxNode.h"
#include "Scene/Controls/SliderNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Screens/HelpMode.h"
#include "Screens/InGameMenuMode.h"
#include "Screens/LevelSelectMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/OptionsMode.h"
#include "Screens/QuitConfirmMode.h"
#include "Screens/SaveErrorMode.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "Data/DataCheckLists.h"
#include "GameTestSupport.h"
#include "ScreenTestSupport.h"
#include "support/GoldenPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// The profile folder, whose opens for writing can be made to fail as a failing disk refuses them.
class RefusingPartition : public Win32FileSystemPartition
{
public:
    using Win32FileSystemPartition::Win32FileSystemPartition;
    // Only opens that ask for write access are refused, and only while refuseWrites is set; reads
    // and every open made with the flag clear go through to the real folder.
    IStream* Open(const FilePath& path, int access, int creation) override
    {
        if ((access & FileAccessWrite) && refuseWrites)
        {
            // EIO is the error number the save-failure box later turns into a reason; the last
            // test maps EIO to "SaveError.Other", which is what the box is checked to show.
            errno = EIO;
            return nullptr;
        }
        return Win32FileSystemPartition::Open(path, access, creation);
    }
    // Starts false so loading the profile in SetUp can still write; a test sets it to make later
    // writes fail.
    bool refuseWrites = false;
};

// The main menu after loading, with a profile of our own, a software graphics platform whose
// window takes the messages, and the audio groups set apart from their defaults.
class OverlayTest : public GameTest::DrawingScreenTest
{
protected:
    std::vector<const char*> ScreenGroups() override { return {"OptionsPauseQuit"}; }
    // The assignment keeps a pointer to the partition handed to the file system, so a test can
    // later switch refuseWrites on the very folder the profile is saved through.
    IFileSystemPartition* UserPartition() override { return userPartition = new RefusingPartition(user.WidePath()); }

    void SetUp() override
    {
        // The base set-up has to run first: it builds the data set, the window and the looper that
        // everything below uses.
        DrawingScreenTest::SetUp();

        // A current account has to exist before the menu is pushed; the save-failure test fetches
        // it through the account manager.
        UseProfile(L"Ada");
        // The master apart from 1 and muted: the screen must show and restore the groups' own values.
        Audio::GetMasterControls()->SetVolume(0.5f);
        Audio::GetMasterControls()->SetMuted(true);
        // 0.25 and 0.75 differ from each other, from the master's 0.5 and from 1, so a slider that
        // showed the wrong group's value or the master's would fail the checks below.
        Sound()->SetVolume(0.25f);
        Music()->SetVolume(0.75f);
        Music()->SetMuted(true);

        menu = new MainMenuMode;
        PushMode(menu);
        // Applies the queued push now, so the menu is on the stack and laid out before any test
        // clicks one of its buttons.
        GetLooper().ProcessModeOperations();
    }

    // The tests reach the two groups only through these indices; the master is reached separately
    // through GetMasterControls.
    static IAudioControls* Sound() { return Audio::GetControls(0); }
    static IAudioControls* Music() { return Audio::GetControls(2); }

    // Posts a click to the window at game coordinates; a slider or check box acts while the click
    // is handled, without a Step.
    void Click(const Vector2<int>& at) { PostClick(at.x, at.y); }

    // Clicks that open or close a screen only queue a mode operation; Step applies it and then
    // runs one 0.02 s update, so Top sees the new screen.
    void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
    }

    static SceneNode* Node(SceneApplicationMode* mode, const char* name)
    {
        // Null when no node has that name, or when the node found is not a SceneNode.
        return dynamic_cast<SceneNode*>(mode->FindByName(Label(name)));
    }

    // The middle of a named node, in game coordinates.
    static Vector2<int> Centre(SceneApplicationMode* mode, const char* name)
    {
        SceneNode* node = Node(mode, name);
        EXPECT_NE(node, nullptr) << name;
        // After the failure is recorded, the zero vector is returned, so the click lands at the
        // origin and the test goes on rather than crashing.
        if (!node)
            return {};
        const Rect<float>& bounds = node->GetWorldBounds();
        // Truncating to int: bounds x 10, width 25 gives a centre of 22.5, which becomes 22.
        return {int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2)};
    }

    // The point of a slider's channel where a press puts the value at t.
    static Vector2<int> SliderPoint(OptionsMode* options, const char* name, float t)
    {
        auto* slider = dynamic_cast<SliderNode*>(Node(options, name));
        EXPECT_NE(slider, nullptr) << name;
        if (!slider)
            return {};
        const Rect<float>& bounds = slider->GetWorldBounds();
        // The part of the width the thumb cannot travel; half of it lies at each end. Width 200
        // with travel 180 leaves 20, so the channel starts 10 in.
        const float thumb = bounds.width - slider->GetTravel();
        // Width 200, travel 180, t 0.8: x = bounds.x + 10 + 144 + 0.5, rounded down to bounds.x +
        // 154, which is where the thumb centre sits for 0.8.
        return {int(bounds.x + thumb / 2 + t * slider->GetTravel() + 0.5f), int(bounds.y + bounds.height / 2)};
    }

    static bool Checked(OptionsMode* options, const char* name)
    {
        auto* box = dynamic_cast<CheckBoxNode*>(Node(options, name));
        EXPECT_NE(box, nullptr) << name;
        // A missing box counts as unchecked, after the failure has been recorded.
        return box && box->IsChecked();
    }

    template <typename Mode>
    Mode* Top()
    {
        // The back of the mode list is the screen on top. This is null when the top is of another
        // type, and there must be at least one mode.
        return dynamic_cast<Mode*>(GetLooper().GetModes().back());
    }

    OptionsMode* OpenOptions()
    {
        // Clicks the menu's own button, so the menu has to be the screen on top when this is
        // called.
        Click(Centre(menu, "OptionsButton"));
        Step();
        auto* options = Top<OptionsMode>();
        EXPECT_NE(options, nullptr);
        // IsBuilt is checked so the node lookups that follow find the loaded layout.
        EXPECT_TRUE(options && options->IsBuilt());
        return options;
    }

    MainMenuMode* menu = nullptr;
    RefusingPartition* userPartition = nullptr;  // owned by the file system
};

TEST_F(OverlayTest, OptionsShowTheGroupsOwnValuesAndActAtOnce)
{
    OptionsMode* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    // The sliders show each group's own volume (0.25 and 0.75), not anything mixed with the
    // master's 0.5.
    EXPECT_FLOAT_EQ(dynamic_cast<SliderNode*>(Node(options, "SoundSlider"))->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(dynamic_cast<SliderNode*>(Node(options, "MusicSlider"))->GetValue(), 0.75f);
    EXPECT_FALSE(Checked(options, "MuteSound"));
    EXPECT_TRUE(Checked(options, "MuteMusic"));
    EXPECT_FALSE(Checked(options, "FullScreenButton"));
    EXPECT_EQ(GetLooper().GetModes().size(), 2u);  // an overlay over the menu

    Click(SliderPoint(options, "SoundSlider", 0.8f));
    // The group changes on the click itself, before OK is pressed and before any Step.
    EXPECT_NEAR(Sound()->GetOwnVolume(), 0.8f, 0.01f);
    Click(SliderPoint(options, "MusicSlider", 0.1f));
    EXPECT_NEAR(Music()->GetOwnVolume(), 0.1f, 0.01f);
    Click(Centre(options, "MuteSound"));
    EXPECT_TRUE(Sound()->IsOwnMuted());
    Click(Centre(options, "MuteMusic"));
    // Music started out muted, so this click unmutes it: the box flips the state it showed.
    EXPECT_FALSE(Music()->IsOwnMuted());

    Click(Centre(options, "OKButton"));
    Step();
    // OK pops only the options; the menu below stays.
    EXPECT_EQ(GetLooper().GetModes().back(), menu);
    EXPECT_NEAR(Sound()->GetOwnVolume(), 0.8f, 0.01f);
    EXPECT_NEAR(Music()->GetOwnVolume(), 0.1f, 0.01f);
    EXPECT_TRUE(Sound()->IsOwnMuted());
    EXPECT_FALSE(Music()->IsOwnMuted());
    // The master is never touched.
    EXPECT_FLOAT_EQ(Audio::GetMasterControls()->GetOwnVolume(), 0.5f);
    EXPECT_TRUE(Audio::GetMasterControls()->IsOwnMuted());
}

TEST_F(OverlayTest, CancelRestoresTheAudioExactlyAndLeavesTheWindowMode)
{
    OptionsMode* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    Click(SliderPoint(options, "SoundSlider", 1.0f));
    Click(SliderPoint(options, "MusicSlider", 0.0f));
    Click(Centre(options, "MuteSound"));
    Click(Centre(options, "MuteMusic"));
    Click(Centre(options, "FullScreenButton"));
    // Makes sure the clicks really changed the volume, so the exact restore checked after Cancel
    // means something.
    ASSERT_NE(Sound()->GetOwnVolume(), 0.25f);
    EXPECT_EQ(GetWindowMode(), 0);  // the box alone changes nothing

    Click(Centre(options, "CancelButton"));
    Step();
    EXPECT_EQ(GetLooper().GetModes().back(), menu);
    // An exact comparison: Cancel gives back the stored float itself, not one read back through
    // the slider.
    EXPECT_EQ(Sound()->GetOwnVolume(), 0.25f);
    EXPECT_EQ(Music()->GetOwnVolume(), 0.75f);
    EXPECT_FALSE(Sound()->IsOwnMuted());
    EXPECT_TRUE(Music()->IsOwnMuted());
    EXPECT_EQ(GetWindowMode(), 0);
}

TEST_F(OverlayTest, FullScreenTogglesOnOkAndTheBoxFollowsChangesMadeElsewhere)
{
    OptionsMode* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    Click(Centre(options, "FullScreenButton"));
    EXPECT_EQ(GetWindowMode(), 0);
    Click(Centre(options, "OKButton"));
    // The window mode changes during the OK click, before Step pops the screen.
    EXPECT_EQ(GetWindowMode(), 1);
    Step();
    EXPECT_EQ(GetLooper().GetModes().back(), menu);

    // Opened in full screen (the window's pointer is scaled there, so not by a click).
    ScreenLinks::OpenOptions();
    Step();
    options = Top<OptionsMode>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(Checked(options, "FullScreenButton"));
    Window::SetFullScreen(0);  // the platform's own toggle while the screen is open
    EXPECT_FALSE(Checked(options, "FullScreenButton"));
    // Kept so it can be checked that OK does not rebuild the graphics platform when nothing has to
    // change.
    const IGraphicsPlatform* graphics = GetGraphicsPlatform();
    Click(Centre(options, "OKButton"));  // the box agrees with the mode: nothing is applied again
    EXPECT_EQ(GetWindowMode(), 0);
    EXPECT_EQ(GetGraphicsPlatform(), graphics);
    Step();

    // Closed, the screen no longer listens.
    Window::SetFullScreen(1);
    // The mode still changes, and nothing fails, with the options screen gone.
    EXPECT_EQ(GetWindowMode(), 1);
}

struct QuitCase
{
    // quitGame and toLevelSelect are passed straight to the QuitConfirmMode constructor.
    bool quitGame;
    bool toLevelSelect;
    const char* key;
    const char* yesOpens;  // what the pending screen logs; "" when it is not a pending screen
};

// gtest prints a failing case by its question key instead of as raw bytes.
void PrintTo(const QuitCase& c, std::ostream* out)
{
    *out << c.key;
}

class QuitConfirmTest : public OverlayTest, public ::testing::WithParamInterface<QuitCase>
{};

TEST_P(QuitConfirmTest, AsksItsQuestionAndNoReturnsToTheScreenBelow)
{
    PushMode(new QuitConfirmMode(GetParam().quitGame, GetParam().toLevelSelect));
    Step();
    auto* confirm = Top<QuitConfirmMode>();
    ASSERT_NE(confirm, nullptr);
    auto* text = dynamic_cast<StyledTextSpriteNode*>(Node(confirm, "QuitConfirmMsg"));
    ASSERT_NE(text, nullptr);
    std::wstring shown;
    // The text is split into styled runs; joined, they have to equal the whole localized question.
    for (const auto& run : text->GetRuns())
        shown += run.text;
    EXPECT_EQ(shown, LocalizedTextManager::Instance().GetText(GetParam().key));

    Click(Centre(confirm, "NoButton"));
    Step();
    // No pops only the confirmation, leaving the menu on top and the program running.
    EXPECT_EQ(GetLooper().GetModes().back(), menu);
    EXPECT_FALSE(GetLooper().IsQuitting());
}

TEST_P(QuitConfirmTest, YesLeadsOut)
{
    PushMode(new QuitConfirmMode(GetParam().quitGame, GetParam().toLevelSelect));
    Step();
    auto* confirm = Top<QuitConfirmMode>();
    ASSERT_NE(confirm, nullptr);

    Click(Centre(confirm, "YesButton"));
    Step();
    // The parameter picks the check: "quit", "main menu", and any other value (here
    // "LevelSelectMode") falls to the level-select branch.
    const std::string yes = GetParam().yesOpens;
    if (yes == "quit")
    {
        EXPECT_TRUE(GetLooper().IsQuitting());
    }
    else if (yes == "main menu")
    {
        // A fresh menu is the only mode.
        ASSERT_EQ(GetLooper().GetModes().size(), 1u);
        EXPECT_NE(dynamic_cast<MainMenuMode*>(GetLooper().GetModes().back()), nullptr);
        EXPECT_FALSE(GetLooper().IsQuitting());
    }
    else
    {
        // The level select replaces the whole stack.
        ASSERT_EQ(GetLooper().GetModes().size(), 1u);
        EXPECT_NE(dynamic_cast<LevelSelectMode*>(GetLooper().GetModes().back()), nullptr);
        EXPECT_FALSE(GetLooper().IsQuitting());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitConfirmTest,
                         ::testing::Values(
                             // quitGame toLevelSelect  question key                     Yes
                             QuitCase{true, false, "QuitConfirm.QuitGame", "quit"},
                             QuitCase{true, true, "QuitConfirm.QuitGame", "quit"},  // quitting the program wins
                             QuitCase{false, true, "QuitConfirm.QuitToLevelSelect", "LevelSelectMode"},
                             QuitCase{false, false, "QuitConfirm.QuitToMain", "main menu"}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             // Builds a distinct name for each of the four cases; quitGame false
                             // with toLevelSelect true gives "StayLevelSelect".
                             return std::string(info.param.quitGame ? "Quit" : "Stay") +
                                    (info.param.toLevelSelect ? "LevelSelect" : "Main");
                         });

TEST_F(OverlayTest, TheMenusQuitButtonAsksBeforeQuitting)
{
    Click(Centre(menu, "QuitButton"));
    Step();
    auto* confirm = Top<QuitConfirmMode>();
    ASSERT_NE(confirm, nullptr);
    // The menu's Quit asks the same question as a confirmation created with quitGame set.
    EXPECT_EQ(confirm->QuestionKey(), "QuitConfirm.QuitGame");
    EXPECT_FALSE(GetLooper().IsQuitting());
    Click(Centre(confirm, "YesButton"));
    // Quitting starts on the click itself, with no Step.
    EXPECT_TRUE(GetLooper().IsQuitting());
}

// A stand-in level under the pause menu.
class PauseMenuTest : public OverlayTest
{
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // A bare scene mode stands below the pause menu in place of a level.
        level = new SceneApplicationMode;
        PushMode(level);
        Step();
        // Music is started before the pause menu is pushed, so the MusicNone check below shows
        // that the pause menu stopped it.
        GameAudioManager::Instance().SetMusic(MusicGame, false);
        PushMode(new InGameMenuMode);
        Step();
        pause = Top<InGameMenuMode>();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->IsBuilt());
    }

    SceneApplicationMode* level = nullptr;
    InGameMenuMode* pause = nullptr;
};

TEST_F(PauseMenuTest, SilencesTheMusicAndShowsItsSparkleOnlyWhileOnTop)
{
    EXPECT_EQ(GameAudioManager::Instance().GetMusicState(), MusicNone);
    SceneNode* sparkle = pause->GetSparkleRoot();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->IsVisible());

    Click(Centre(pause, "OptionsButton"));
    Step();
    auto* options = Top<OptionsMode>();
    ASSERT_NE(options, nullptr);
    // The sparkle hides while another screen covers the pause menu.
    EXPECT_FALSE(sparkle->IsVisible());
    Click(Centre(options, "CancelButton"));
    Step();
    EXPECT_EQ(Top<InGameMenuMode>(), pause);
    EXPECT_TRUE(sparkle->IsVisible());
    // Coming back to the pause menu does not start the music again.
    EXPECT_EQ(GameAudioManager::Instance().GetMusicState(), MusicNone);

    Click(Centre(pause, "HelpButton"));
    Step();
    auto* help = Top<HelpMode>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(sparkle->IsVisible());
    Click(Centre(help, "BackButton"));
    Step();
    EXPECT_EQ(Top<InGameMenuMode>(), pause);

    Click(Centre(pause, "ResumeGameButton"));
    Step();
    // Resume pops only the pause menu, leaving the level on top.
    EXPECT_EQ(GetLooper().GetModes().back(), level);
}

TEST_F(PauseMenuTest, LeavesTheLevelOnlyThroughTheConfirmation)
{
    Click(Centre(pause, "MainMenuButton"));
    Step();
    auto* confirm = Top<QuitConfirmMode>();
    ASSERT_NE(confirm, nullptr);
    // The pause menu's Main Menu button asks with the quit-to-main key, which matches a
    // confirmation created with both flags false.
    EXPECT_EQ(confirm->QuestionKey(), "QuitConfirm.QuitToMain");
    Click(Centre(confirm, "NoButton"));
    Step();
    EXPECT_EQ(Top<InGameMenuMode>(), pause);

    Click(Centre(pause, "LevelSelectButton"));
    Step();
    confirm = Top<QuitConfirmMode>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->QuestionKey(), "QuitConfirm.QuitToLevelSelect");
    Click(Centre(confirm, "NoButton"));
    Step();
    Click(Centre(pause, "MainMenuButton"));
    Step();
    Click(Centre(Top<QuitConfirmMode>(), "YesButton"));
    Step();
    // Yes from the pause menu clears the whole stack (the menu from SetUp, the level and the pause
    // menu) and leaves a new main menu.
    ASSERT_EQ(GetLooper().GetModes().size(), 1u);  // the level and the menus below are gone
    EXPECT_NE(dynamic_cast<MainMenuMode*>(GetLooper().GetModes().back()), nullptr);
}

// TAVRIN_OPTIONS_SNAPSHOT, TAVRIN_QUIT_SNAPSHOT and TAVRIN_PAUSE_SNAPSHOT (=file.png) keep
// pictures of the overlays over the menu to look at.
TEST_F(OverlayTest, OverlaysDrawOverTheMenu)
{
    auto draw = [](const char* variable) {
        // 800 by 600, the same size as the other pictures the tests take.
        Image screen(800, 600);
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        // Draws every mode from the bottom of the stack up, so each overlay lands over the screens
        // beneath it.
        for (ApplicationMode* mode : GetLooper().GetModes())
            mode->Draw();
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        // The picture is written only when the variable names a file, but the drawing runs either
        // way.
        if (const char* path = std::getenv(variable))
            TestSupport::WritePng(path, screen.GetPixels(), screen.GetWidth(), screen.GetHeight());
    };
    OptionsMode* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    Click(Centre(options, "MuteSound"));
    Click(SliderPoint(options, "SoundSlider", 0.6f));
    // The Step runs an update, so the changes made by the clicks show in the picture.
    Step();
    draw("TAVRIN_OPTIONS_SNAPSHOT");
    Click(Centre(options, "CancelButton"));
    Step();

    Click(Centre(menu, "QuitButton"));
    Step();
    ASSERT_NE(Top<QuitConfirmMode>(), nullptr);
    draw("TAVRIN_QUIT_SNAPSHOT");
    Click(Centre(Top<QuitConfirmMode>(), "NoButton"));
    Step();

    // Pushed straight over the menu, with no level below, so the picture shows the pause menu
    // itself.
    PushMode(new InGameMenuMode);
    Step();
    draw("TAVRIN_PAUSE_SNAPSHOT");
}

// A profile save the disk refuses (here with an input/output error, which no folder's mode can
// stand in for when the tests run as root) is told once, in a box over the screen on top, with
// the reason; OK closes it. TAVRIN_SAVE_ERROR_SNAPSHOT (=file.png) keeps a picture of it.
TEST_F(OverlayTest, AFailedProfileSaveIsToldOnceOverTheScreen)
{
    // Clears the once-a-run state before the test and again at the end, so it cannot leak into
    // other tests.
    SaveErrorMode::Reset();
    SetAccountWriteFailureHandler(&SaveErrorMode::ReportProfileWriteFailure);
    Account* account = AccountManager::Instance().GetCurrentAccount();
    ASSERT_NE(account, nullptr);
    userPartition->refuseWrites = true;
    // A refused write makes SetInt return false; this first failure reports to the handler, which
    // queues the box.
    EXPECT_FALSE(account->SetInt(L"Level", 2));
    EXPECT_FALSE(account->SetInt(L"Level", 3));
    Step();
    // Two Steps give the queued box time to be pushed and built before Top looks for it.
    Step();
    auto* box = Top<SaveErrorMode>();
    ASSERT_NE(box, nullptr);
    // Two modes, the menu and a single box: the second failure did not add another box.
    EXPECT_EQ(GetLooper().GetModes().size(), 2u) << "one box for both failures";
    auto shown = [&](const char* node) {
        std::wstring text;
        if (auto* sprite = dynamic_cast<StyledTextSpriteNode*>(Node(box, node)))
            for (const auto& run : sprite->GetRuns())
                text += run.text;
        return text;
    };
    EXPECT_EQ(shown("Title"), LocalizedTextManager::Instance().GetText("SaveError.Title"));
    EXPECT_EQ(shown("Reason"), LocalizedTextManager::Instance().GetText("SaveError.Other"));
    if (const char* file = std::getenv("TAVRIN_SAVE_ERROR_SNAPSHOT"))
    {
        Image screen(800, 600);
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        for (ApplicationMode* mode : GetLooper().GetModes())
            mode->Draw();
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        TestSupport::WritePng(file, screen.GetPixels(), screen.GetWidth(), screen.GetHeight());
    }

    Click(Centre(box, "OKButton"));
    Step();
    EXPECT_EQ(GetLooper().GetModes().back(), menu);
    // A later failure still returns false but raises no box, because a box has already been shown
    // in this run.
    EXPECT_FALSE(account->SetInt(L"Level", 4));
    Step();
    EXPECT_EQ(GetLooper().GetModes().back(), menu) << "told once a run";
    // The handler is unhooked so later tests' failed saves open no box.
    SetAccountWriteFailureHandler(nullptr);
    SaveErrorMode::Reset();
}

// The reason shown for the system's error numbers.
TEST(SaveErrorReason, FullDiskReadOnlyFolderOrOther)
{
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "SaveError.DiskFull"}, {EDQUOT, "SaveError.DiskFull"}, {EROFS, "SaveError.ReadOnly"},
        {EACCES, "SaveError.ReadOnly"}, {EPERM, "SaveError.ReadOnly"},  {EIO, "SaveError.Other"},
        {EFBIG, "SaveError.TooLarge"},  {0, "SaveError.Other"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SaveErrorMode::ReasonKey(c.first), c.second) << c.first;
}

}
