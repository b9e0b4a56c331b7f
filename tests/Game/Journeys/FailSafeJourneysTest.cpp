// The whole game played headless into trouble: a level lost, the profile switched between
// plays, the window closed while loading, during a runway walk and in the save-picture prompt.
// Each ends cleanly, and what the player had saved is still there, whole, on the disk.
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LevelSaveRecord.h"
#include "Screens/LoadingMode.h"
#include "Application/Looper.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Platform/Host/HostWindow.h"
#include "Play/GameLevel.h"
#include "Screens/GameMode.h"
#include "Play/GameLevel.h"
#include "Scene/Controls/FixedListNode.h"
#include "Screens/AccountMode.h"
#include "Screens/LevelOutroMode.h"

#include "JourneyProfiles.h"
#include "PlayDriver.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Named rather than anonymous: the test files may be compiled in batches.
namespace FailSafeJourneys {

using namespace Tavrin;
using JourneyProfiles::Profile;
namespace fs = std::filesystem;

const char* const FirstLevel = "New York 1";
const char* const SecondLevel = "New York 2";

// Frame caps (20 ms each).
constexpr int LoadingCap = 3000;
constexpr int ScreenCap = 300;
constexpr int LevelStartCap = 600;
// Level 1 with nobody dressed: the patience clock sends each model out unready.
constexpr int LostLevelCap = 15000;
constexpr int QuitCap = 600;
constexpr int PartwayCap = 1500;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The buttons that answer the overlays on the way into a level and during it.
const char* const OverlayButtons[] = {"NextButton", "playButton", "OKButton", "okbutton", "ResumeGameButton"};

class FailSafeJourneysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home folder, and the files in it, stay until the driver ends. Nothing here looks
        // at the screen: no frame is drawn.
        PlayDriver::Options options;
        options.drawing = PlayDriver::Drawing::Never;
        driver = std::make_unique<PlayDriver>(options);
        ASSERT_TRUE(driver->Start()) << driver->Where();
        profiles = driver->GetUserDataFolder();
        documents = driver->GetDocumentsFolder();
    }

    // --- On the way -------------------------------------------------------------------------

    // Loading, then the first-profile pop-up answered with the name: the main menu.
    void ReachMainMenuAs(const std::string& name)
    {
        driver->SetStep("first profile");
        ASSERT_TRUE(driver->ReachMainMenu(name, LoadingCap)) << driver->Where();
    }

    // Clicks a button of the top screen, then waits for the screen it opens.
    void Press(const char* button, const char* opens)
    {
        driver->SetStep(std::string(button) + " to " + opens);
        ASSERT_TRUE(driver->StepUntil([&] { return driver->ClickButton(button); }, ScreenCap))
            << "no button " << button << ": " << driver->Where();
        ASSERT_TRUE(driver->WaitForTopModeNamed(opens, ScreenCap)) << driver->Where();
    }

    // Steps, answering the overlays that come up, until done holds; false after cap frames.
    bool PlayOn(const std::function<bool()>& done, int cap)
    {
        const std::int64_t end = driver->GetFrame() + cap;
        while (driver->GetFrame() < end && driver->IsRunning())
        {
            if (done())
                return true;
            ApplicationMode* top = driver->TopMode();
            if (top && top != driver->GetGameMode() && !dynamic_cast<LevelOutroMode*>(top) &&
                !GetLooper().HasPendingModeOperations())
            {
                bool answered = false;
                for (const char* button : OverlayButtons)
                    if (!answered && driver->ClickButton(button))
                        answered = true;
                if (answered)
                    continue;
            }
            driver->Step();
        }
        return done();
    }

    // The small player's moves, overlays answered, until done holds; false after cap frames.
    bool PlayMovesUntil(const std::function<bool()>& done, int cap)
    {
        return PlayOn(
            [&] {
                if (done())
                    return true;
                if (driver->TopMode() == driver->GetGameMode())
                    driver->PlayOneMove();
                return false;
            },
            cap);
    }

    // Partway: a garment or two on a model, none sent.
    void PlayPartway()
    {
        const int carried = driver->GetItemsCarried();
        ASSERT_TRUE(PlayMovesUntil([&] { return driver->GetItemsCarried() >= carried + 2; }, PartwayCap))
            << driver->Where();
    }

    // The level screen on top with its rooms laid out, every opening overlay answered.
    void WaitForLevelStart()
    {
        driver->SetStep("level start");
        ASSERT_TRUE(PlayOn(
            [&] {
                GameLevel* level = driver->GetLevel();
                return level && driver->TopMode() == driver->GetGameMode() && level->AreRoomsLaidOut() &&
                       !GetLooper().HasPendingModeOperations();
            },
            LevelStartCap))
            << driver->Where();
    }

    // Escape, the pause menu's main-menu button, yes: back on the main menu.
    void LeaveLevelToMainMenu()
    {
        driver->SetStep("pause menu");
        driver->PressKey(Host::VK_ESCAPE);
        ASSERT_TRUE(driver->WaitForTopModeNamed("InGameMenuMode", ScreenCap)) << driver->Where();
        Press("MainMenuButton", "QuitConfirmMode");
        Press("YesButton", "MainMenuMode");
    }

    // The profile screen from the main menu, the named profile's row chosen, OK.
    void SwitchProfile(const std::wstring& name)
    {
        Press("ProfileButton", "AccountMode");
        auto* screen = dynamic_cast<AccountMode*>(driver->TopMode());
        ASSERT_NE(screen, nullptr) << driver->Where();
        auto* list = dynamic_cast<FixedListNode*>(driver->FindNode("AccountList"));
        ASSERT_NE(list, nullptr) << driver->Where();
        const std::vector<std::wstring>& rows = screen->GetRowProfiles();
        int row = -1;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (rows.at(size_t(list->GetItemData(i))) == name)
                row = i;
        ASSERT_NE(row, -1) << "no row for the profile: " << driver->Where();
        const Rect<float> box = list->GetItemRect(row);
        driver->Click(int(box.x + box.width / 2), int(box.y + box.height / 2));
        ASSERT_EQ(list->GetSelected(), row) << "the row did not take the click: " << driver->Where();
        Press("OKButton", "MainMenuMode");
    }

    // A new profile from the profile screen, which makes it current: the main menu again.
    void CreateProfile(const std::string& name)
    {
        Press("ProfileButton", "AccountMode");
        driver->SetStep("new profile");
        ASSERT_TRUE(driver->ClickButton("NewButton")) << driver->Where();
        ASSERT_TRUE(driver->StepUntil([&] { return driver->FindNode("AccountName") != nullptr; }, ScreenCap))
            << driver->Where();
        driver->TypeText(name);
        ASSERT_TRUE(driver->ClickButton("YesButton")) << driver->Where();
        ASSERT_TRUE(driver->WaitForTopModeNamed("AccountMode", ScreenCap)) << driver->Where();
        Press("OKButton", "MainMenuMode");
    }

    // --- What is saved ------------------------------------------------------------------------

    // A record an earlier session left in the current profile, written to its file while no
    // progress has been read yet, so that the game reads it as it would at a start.
    void SeedRecord(const char* level, const LevelSaveRecord& record)
    {
        ASSERT_FALSE(HasGameProgress()) << "the records were read before the seed: " << driver->Where();
        Account* account = AccountManager::Instance().GetCurrentAccount();
        ASSERT_NE(account, nullptr);
        const LevelSaveRecord::Bytes bytes = record.ToBytes();
        ASSERT_EQ(account->WriteData(JourneyProfiles::Wide(level), bytes.data(), LevelSaveRecord::Size),
                  LevelSaveRecord::Size);
    }

    std::vector<Profile> ProfilesOnDisk() const { return JourneyProfiles::ReadProfiles(profiles); }

    // The one whole profile of the name on the disk.
    Profile ProfileOnDisk(const std::wstring& name) const
    {
        const std::vector<Profile> all = ProfilesOnDisk();
        for (const Profile& profile : all)
            EXPECT_TRUE(profile.whole) << profile.path << ": " << profile.problem;
        const Profile* found = JourneyProfiles::Named(all, name);
        EXPECT_NE(found, nullptr) << "no profile file for the name";
        return found ? *found : Profile();
    }

    static LevelSaveRecord RecordIn(const Profile& profile, const char* level)
    {
        LevelSaveRecord record;
        EXPECT_TRUE(JourneyProfiles::LevelRecord(profile, level, record)) << level << " in " << profile.path;
        return record;
    }

    static void ExpectSameRecord(const LevelSaveRecord& seen, const LevelSaveRecord& expected, const char* where)
    {
        EXPECT_EQ(seen.completed, expected.completed) << where;
        EXPECT_EQ(seen.locked, expected.locked) << where;
        EXPECT_EQ(seen.bestScore, expected.bestScore) << where;
        EXPECT_EQ(seen.found, expected.found) << where;
    }

    // Every record held before is held still, with the same value (the game may add some).
    static void ExpectRecordsKept(const Profile& before, const Profile& after)
    {
        ASSERT_TRUE(after.whole) << after.path << ": " << after.problem;
        for (const auto& [key, value] : before.records)
        {
            ASSERT_TRUE(after.Has(key)) << "lost: " << fs::path(key).string();
            EXPECT_EQ(after.Value(key), value) << "changed: " << fs::path(key).string();
        }
    }

    // Nothing half written: no temporary file beside the profiles or the pictures.
    void ExpectNoLeftovers() const
    {
        EXPECT_EQ(JourneyProfiles::FilesIn(profiles, ".tmp"), std::vector<std::string>());
        EXPECT_EQ(JourneyProfiles::FilesIn(documents, ".tmp"), std::vector<std::string>());
    }

    // The close box, then the loop's end and the game's shut-down, nothing thrown.
    void CloseTheWindow()
    {
        driver->SetStep("window closed");
        driver->CloseWindow();
        EXPECT_NO_THROW(driver->StepUntil([&] { return !driver->IsRunning(); }, QuitCap));
        ASSERT_FALSE(driver->IsRunning()) << "the loop goes on after the close: " << driver->Where();
        EXPECT_NO_THROW(driver->Shutdown());
        // The log of the whole run, its last lines written by the shut-down.
        EXPECT_FALSE(JourneyProfiles::Bytes(profiles + "/LOG.TXT").empty());
        logErrors = driver->LogErrors();
    }

    std::unique_ptr<PlayDriver> driver;
    std::string profiles;
    std::string documents;
    std::vector<std::string> logErrors;
};

// Nobody dressed until the audience's patience has sent every model out: the outro tells of a
// fail, level 2 stays locked and the better result of an earlier try stays the record.
TEST_F(FailSafeJourneysTest, ALostLevelSavesNoPassAndKeepsTheEarlierBestScore)
{
    ASSERT_NO_FATAL_FAILURE(ReachMainMenuAs("Ada"));
    // An earlier try: two stars, one signature outfit found, not passed.
    LevelSaveRecord earlier;
    earlier.locked = false;
    earlier.bestScore = 400;
    earlier.found = {false, true, false};
    ASSERT_NO_FATAL_FAILURE(SeedRecord(FirstLevel, earlier));

    // Not passed yet: Play goes straight into level 1.
    ASSERT_TRUE(driver->ClickButton("RunwayButton")) << driver->Where();
    ASSERT_NO_FATAL_FAILURE(WaitForLevelStart());
    const LevelData* data = driver->GetLevel()->GetLevelData();
    ASSERT_GE(data->levelStarPoints.size(), 3u);
    ASSERT_LT(earlier.bestScore, data->levelStarPoints[2]) << "the earlier try must be one that failed";

    driver->SetStep("level 1, nobody dressed");
    ASSERT_TRUE(PlayOn([&] { return dynamic_cast<LevelOutroMode*>(driver->TopMode()) != nullptr; }, LostLevelCap))
        << driver->Where();
    EXPECT_EQ(driver->GetModelsSent(), 0);
    auto* outro = dynamic_cast<LevelOutroMode*>(driver->TopMode());
    EXPECT_FALSE(outro->IsPassed());
    EXPECT_FALSE(outro->IsFirstCompletion());
    // The way on shows only for a level once passed.
    outro->ShowHighScorePage();
    driver->Step();
    EXPECT_EQ(driver->FindNode("nextLevel"), nullptr) << driver->Where();
    EXPECT_NE(driver->FindNode("replayLevel"), nullptr) << driver->Where();

    // In the game: no pass, level 2 locked, the earlier best.
    GameProgress& progress = GameProgress::Instance();
    ExpectSameRecord(*progress.GetLevelRecord(Label(FirstLevel)), earlier, "level 1 in the game");
    EXPECT_TRUE(progress.GetLevelRecord(Label(SecondLevel))->locked);
    EXPECT_EQ(progress.GetLastUnlockedLevel(), Label(FirstLevel));

    // Replay: the level starts again from the same record.
    ASSERT_TRUE(driver->ClickButton("replayLevel")) << driver->Where();
    ASSERT_NO_FATAL_FAILURE(WaitForLevelStart());
    ASSERT_NO_FATAL_FAILURE(LeaveLevelToMainMenu());
    const Profile before = ProfileOnDisk(L"Ada");

    ASSERT_NO_FATAL_FAILURE(CloseTheWindow());
    const Profile after = ProfileOnDisk(L"Ada");
    ExpectRecordsKept(before, after);
    ExpectSameRecord(RecordIn(after, FirstLevel), earlier, "level 1 on the disk");
    LevelSaveRecord second;
    if (JourneyProfiles::LevelRecord(after, SecondLevel, second))
    {
        EXPECT_TRUE(second.locked);
        EXPECT_FALSE(second.completed);
    }
    ExpectNoLeftovers();
    EXPECT_EQ(logErrors, std::vector<std::string>()) << Lines(logErrors);
}

// Ada has passed level 1 in an earlier session. She starts level 2 and leaves it; Bea is made
// and plays level 1 partway; Ada is chosen again: her records are as they were, Bea has none,
// and the files on the disk say the same.
TEST_F(FailSafeJourneysTest, SwitchingProfilesBetweenPlaysKeepsEachProfilesRecords)
{
    ASSERT_NO_FATAL_FAILURE(ReachMainMenuAs("Ada"));
    LevelSaveRecord passed;
    passed.completed = true;
    passed.locked = false;
    passed.bestScore = 612;
    passed.found = {true, false, false};
    LevelSaveRecord unlocked;
    unlocked.locked = false;
    ASSERT_NO_FATAL_FAILURE(SeedRecord(FirstLevel, passed));
    ASSERT_NO_FATAL_FAILURE(SeedRecord(SecondLevel, unlocked));

    // Passed before: Play opens the level select on level 2.
    ASSERT_NO_FATAL_FAILURE(Press("RunwayButton", "LevelSelectMode"));
    EXPECT_EQ(GameProgress::Instance().GetLastUnlockedLevel(), Label(SecondLevel));
    ASSERT_TRUE(driver->ClickButton("PlayButton")) << driver->Where();
    ASSERT_NO_FATAL_FAILURE(WaitForLevelStart());
    ASSERT_EQ(GameProgress::Instance().GetCurrentLevel(), Label(SecondLevel)) << driver->Where();
    driver->SetStep("level 2 partway");
    ASSERT_NO_FATAL_FAILURE(PlayPartway());
    ASSERT_NO_FATAL_FAILURE(LeaveLevelToMainMenu());
    // Her whole file as she leaves: the records, the tutorials she has seen.
    const Profile adaBefore = ProfileOnDisk(L"Ada");
    ASSERT_TRUE(adaBefore.Has(L"TutorialsViewed"));

    ASSERT_NO_FATAL_FAILURE(CreateProfile("Bea"));
    ASSERT_EQ(AccountManager::Instance().GetCurrentAccount()->GetName(), L"Bea");
    {
        GameProgress& progress = GameProgress::Instance();
        EXPECT_FALSE(progress.GetLevelRecord(Label(FirstLevel))->completed);
        EXPECT_EQ(progress.GetLevelRecord(Label(FirstLevel))->bestScore, 0);
        EXPECT_TRUE(progress.GetLevelRecord(Label(SecondLevel))->locked);
    }
    // Bea has passed nothing: Play goes straight into level 1.
    ASSERT_TRUE(driver->ClickButton("RunwayButton")) << driver->Where();
    ASSERT_NO_FATAL_FAILURE(WaitForLevelStart());
    ASSERT_EQ(GameProgress::Instance().GetCurrentLevel(), Label(FirstLevel)) << driver->Where();
    driver->SetStep("level 1 partway as Bea");
    ASSERT_NO_FATAL_FAILURE(PlayPartway());
    ASSERT_NO_FATAL_FAILURE(LeaveLevelToMainMenu());

    ASSERT_NO_FATAL_FAILURE(SwitchProfile(L"Ada"));
    ASSERT_EQ(AccountManager::Instance().GetCurrentAccount()->GetName(), L"Ada");
    {
        GameProgress& progress = GameProgress::Instance();
        ExpectSameRecord(*progress.GetLevelRecord(Label(FirstLevel)), passed, "Ada's level 1 in the game");
        ExpectSameRecord(*progress.GetLevelRecord(Label(SecondLevel)), unlocked, "Ada's level 2 in the game");
    }
    ASSERT_NO_FATAL_FAILURE(Press("RunwayButton", "LevelSelectMode"));
    EXPECT_EQ(GameProgress::Instance().GetLastUnlockedLevel(), Label(SecondLevel));
    ASSERT_NO_FATAL_FAILURE(Press("MainMenuButton", "MainMenuMode"));

    ASSERT_NO_FATAL_FAILURE(CloseTheWindow());
    const std::vector<Profile> all = ProfilesOnDisk();
    EXPECT_EQ(all.size(), 2u) << "the unnamed first profile is gone, Ada and Bea stay";
    const Profile ada = ProfileOnDisk(L"Ada");
    const Profile bea = ProfileOnDisk(L"Bea");
    ExpectRecordsKept(adaBefore, ada);
    EXPECT_TRUE(ada.IsCurrent());
    EXPECT_FALSE(bea.IsCurrent());
    ExpectSameRecord(RecordIn(ada, FirstLevel), passed, "Ada's level 1 on the disk");
    ExpectSameRecord(RecordIn(ada, SecondLevel), unlocked, "Ada's level 2 on the disk");
    LevelSaveRecord record;
    if (JourneyProfiles::LevelRecord(bea, FirstLevel, record))
    {
        EXPECT_FALSE(record.completed);
        EXPECT_EQ(record.bestScore, 0);
    }
    if (JourneyProfiles::LevelRecord(bea, SecondLevel, record))
    {
        EXPECT_TRUE(record.locked);
    }
    ExpectNoLeftovers();
    EXPECT_EQ(logErrors, std::vector<std::string>()) << Lines(logErrors);
}

// --- The window closed -------------------------------------------------------------------------
// Each close is played in a child process that ends as the program does after its loop: the
// loop's whole shut-down, every process-wide registry gone. The child copies the profiles and
// pictures out as they were just before the close and after the end; this process reads them.

enum class CloseAt
{
    Loading,
    RunwayWalk,
    SavePrompt
};

const char* const OutVariable = "STRUTVALE_FAILSAFE_OUT";

void CopyFolder(const std::string& from, const std::string& to)
{
    std::error_code ignored;
    fs::create_directories(to, ignored);
    if (fs::exists(from))
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
}

class WindowClosedTest : public FailSafeJourneysTest, public ::testing::WithParamInterface<CloseAt>
{
protected:
    // The game starts in the child only.
    void SetUp() override {}

    // The child's whole run; ends the process, with 0 when every step went as it should.
    [[noreturn]] void PlayToTheClose(const std::string& out)
    {
        PlayDriver::Options options;
        options.fullShutdown = true;
        driver = std::make_unique<PlayDriver>(options);
        if (driver->Start())
        {
            profiles = driver->GetUserDataFolder();
            documents = driver->GetDocumentsFolder();
            PlayUpToTheClose();
        }
        if (!HasFailure())
        {
            CopyFolder(profiles, out + "/before/profiles");
            CopyFolder(documents, out + "/before/documents");
            CloseTheWindow();
            CopyFolder(profiles, out + "/after/profiles");
            CopyFolder(documents, out + "/after/documents");
            std::ofstream errors(out + "/errors.txt");
            errors << Lines(logErrors);
        }
        const bool failed = HasFailure();
        if (failed)
            std::fprintf(stderr, "the journey failed at %s\n", driver->Where().c_str());
        std::error_code ignored;
        fs::remove_all(driver->GetHomeFolder(), ignored);
        std::fflush(nullptr);
        _exit(failed ? 1 : 0);
    }

    void PlayUpToTheClose()
    {
        if (GetParam() == CloseAt::Loading)
        {
            driver->SetStep("loading");
            LoadingMode* loading = nullptr;
            ASSERT_TRUE(driver->StepUntil(
                [&] {
                    loading = dynamic_cast<LoadingMode*>(driver->TopMode());
                    return loading && loading->IsLoading();
                },
                ScreenCap));
            // What an earlier session left in the profile the game has chosen.
            Account* account = AccountManager::Instance().GetCurrentAccount();
            ASSERT_NE(account, nullptr);
            const LevelSaveRecord::Bytes bytes = Earlier().ToBytes();
            ASSERT_EQ(account->WriteData(JourneyProfiles::Wide(FirstLevel), bytes.data(), LevelSaveRecord::Size),
                      LevelSaveRecord::Size);
            ASSERT_TRUE(account->SetInt(L"TutorialsViewed", 5));
            driver->Step();
            ASSERT_TRUE(loading->IsLoading()) << "the loading ended before the close";
            return;
        }
        ASSERT_NO_FATAL_FAILURE(ReachMainMenuAs("Ada"));
        ASSERT_NO_FATAL_FAILURE(SeedRecord(FirstLevel, Earlier()));
        if (GetParam() == CloseAt::RunwayWalk)
        {
            ASSERT_TRUE(driver->ClickButton("RunwayButton"));
            ASSERT_NO_FATAL_FAILURE(WaitForLevelStart());
            driver->SetStep("dressing the first model");
            ILevelRunway& runway = driver->GetLevel()->GetViews().level.GetRunway();
            ASSERT_TRUE(PlayMovesUntil([&runway] { return runway.IsBusy(); }, LostLevelCap));
            // Well into the walk.
            driver->Step(25);
            ASSERT_TRUE(runway.IsBusy());
            return;
        }
        // A picture saved, then the prompt again with a new name typed.
        ASSERT_NO_FATAL_FAILURE(Press("DressUpButton", "DressUpMode"));
        ASSERT_NO_FATAL_FAILURE(Press("TakePhotoButton", "SaveImagePromptMode"));
        driver->TypeText("first look");
        ASSERT_NO_FATAL_FAILURE(Press("OKButton", "DressUpMode"));
        ASSERT_TRUE(fs::exists(documents + "/first look.png"));
        ASSERT_NO_FATAL_FAILURE(Press("RandomButton", "DressUpMode"));
        ASSERT_NO_FATAL_FAILURE(Press("TakePhotoButton", "SaveImagePromptMode"));
        driver->TypeText("second look");
    }

    static LevelSaveRecord Earlier()
    {
        // Not passed, so that Play goes straight into level 1.
        LevelSaveRecord record;
        record.locked = false;
        record.bestScore = 377;
        record.found = {true, false, true};
        return record;
    }
};

// The close box while the worker loads (the loading screen holds the quit until the worker has
// stopped), while a model walks the runway (the run is no result: nothing of it is saved), and
// in the save-picture prompt with a name typed (no picture is written). The program ends
// cleanly; the profile is whole and holds what it held, the picture saved before is untouched,
// nothing is half written and the log tells of no error.
TEST_P(WindowClosedTest, TheProgramEndsCleanlyAndNothingSavedIsLost)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Made here, and found by the child through the environment.
    std::string out;
    if (const char* given = std::getenv(OutVariable))
        out = given;
    else
    {
        std::string pattern = (fs::temp_directory_path() / "strutvale-failsafe-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        out = pattern;
        setenv(OutVariable, out.c_str(), 1);
    }
    EXPECT_EXIT(PlayToTheClose(out), ::testing::ExitedWithCode(0), "");
    unsetenv(OutVariable);

    const std::vector<Profile> before = JourneyProfiles::ReadProfiles(out + "/before/profiles");
    const std::vector<Profile> after = JourneyProfiles::ReadProfiles(out + "/after/profiles");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    ExpectRecordsKept(before.front(), after.front());
    ExpectSameRecord(RecordIn(after.front(), FirstLevel), Earlier(), "level 1 on the disk");
    const std::string shown = GetParam() == CloseAt::SavePrompt ? "first look.png" : "";
    std::vector<std::string> pictures;
    for (const std::string& file : JourneyProfiles::FilesIn(out + "/after/documents", ".png"))
        pictures.push_back(fs::path(file).filename().string());
    EXPECT_EQ(pictures, shown.empty() ? std::vector<std::string>() : std::vector<std::string>{shown});
    if (!shown.empty())
    {
        EXPECT_EQ(JourneyProfiles::Bytes(out + "/after/documents/" + shown),
                  JourneyProfiles::Bytes(out + "/before/documents/" + shown))
            << "the earlier picture changed";
    }
    EXPECT_EQ(JourneyProfiles::FilesIn(out + "/after/profiles", ".tmp"), std::vector<std::string>());
    EXPECT_EQ(JourneyProfiles::FilesIn(out + "/after/documents", ".tmp"), std::vector<std::string>());
    EXPECT_EQ(JourneyProfiles::Bytes(out + "/errors.txt"), "");
    std::error_code ignored;
    fs::remove_all(out, ignored);
}

std::string CloseName(const ::testing::TestParamInfo<CloseAt>& info)
{
    switch (info.param)
    {
    case CloseAt::Loading: return "WhileLoading";
    case CloseAt::RunwayWalk: return "DuringARunwayWalk";
    default: return "InTheSavePrompt";
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, WindowClosedTest,
                         ::testing::Values(CloseAt::Loading, CloseAt::RunwayWalk, CloseAt::SavePrompt), CloseName);

}
