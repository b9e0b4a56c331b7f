// The profile screen and its pop-ups on real profile files in a private folder, built from the
// built data set and driven by window messages posted to the stand-alone platform's window.
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "App/TutorialManager.h"
#include "Main/Application.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/KeyCodes.h"
#include "Base/Random.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/FixedListNode.h"
#include "Scene/Controls/TextEditNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/AccountMode.h"
#include "Screens/MainMenuMode.h"
#include "Screens/SaveErrorMode.h"
#include "Screens/ScreenFrame.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "Data/DataCheckLists.h"
#include "GameTestSupport.h"
#include "ScreenTestSupport.h"
#include "support/GoldenPicture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Holds the captions of error boxes. It is cleared in SetUp, so each test sees only its own boxes.
std::vector<std::wstring> errorBoxes;

// The message is dropped. Only the caption is kept, and the broken-data test looks for the file
// name in it.
void RecordErrorBox(const std::wstring&, const std::wstring& caption)
{
    errorBoxes.push_back(caption);
}

class ProfileScreensTest : public GameTest::ScreenTest
{
protected:
    void SetUp() override
    {
        // The list is cleared and the handler installed before the base set-up, so any box raised
        // while groups load is recorded too.
        errorBoxes.clear();
        SetScreenErrorBox(&RecordErrorBox);
        ScreenTest::SetUp();
    }

    std::vector<const char*> ScreenGroups() override { return {"ProfileMode"}; }

    // Named profiles, the last current; the unnamed first-run profile is gone.
    void UseProfiles(const std::vector<std::wstring>& names)
    {
        AccountManager& accounts = AccountManager::Instance();
        for (const std::wstring& name : names)
            accounts.CreateAccount(name);
        accounts.SetCurrentAccount(names.back());
        accounts.DeleteAccount(std::wstring());
    }

    static std::wstring Current()
    {
        const Account* account = AccountManager::Instance().GetCurrentAccount();
        // "(none)" makes a missing current profile fail comparisons with readable text, instead of
        // dereferencing null.
        return account ? account->GetName() : L"(none)";
    }

    std::vector<std::wstring> Profiles() const
    {
        std::vector<std::wstring> names;
        for (const Account* account : AccountManager::Instance().GetAccounts())
            names.push_back(account->GetName());
        return names;
    }

    // Counts the .act files under the user folder, at any depth. This checks what reached disk,
    // whereas Profiles reports what the manager holds in memory.
    int ProfileFiles() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(user.Path()))
            count += entry.path().extension() == ".act";
        return count;
    }

    MainMenuMode* OpenMenu()
    {
        // One Step applies the push and runs the menu's first update. On a first run this leaves
        // FirstAccountMode above the menu.
        auto* menu = new MainMenuMode;
        PushMode(menu);
        Step();
        return menu;
    }

    // The menu, then its profile button.
    AccountMode* OpenProfiles()
    {
        MainMenuMode* menu = OpenMenu();
        ClickAt(menu, {"MainMenu", "ProfileButton"});
        // When the button leads elsewhere, this returns null after the failed expectation, so
        // callers must assert before using it.
        auto* screen = dynamic_cast<AccountMode*>(Top());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The looper's modes run from bottom to top, so the last one is the visible top.
    static ApplicationMode* Top() { return GetLooper().GetModes().back(); }
    static SceneApplicationMode* TopScene() { return dynamic_cast<SceneApplicationMode*>(Top()); }

    void Click(int x, int y)
    {
        PostClick(x, y);
        Step();
    }

    void Type(const std::string& keys)
    {
        // Each character is posted as a key-down and key-up pair with its code as the key.
        // Upper-case codes produce lower-case text: "ADA" shows as "ada". Drain handles all the
        // posted messages before the single Step.
        for (char key : keys)
        {
            Post(Host::WM_KEYDOWN, Host::WPARAM(key), 0);
            Post(Host::WM_KEYUP, Host::WPARAM(key), 0);
        }
        Drain();
        Step();
    }

    void Press(int key)
    {
        Post(Host::WM_KEYDOWN, Host::WPARAM(key), 0);
        Post(Host::WM_KEYUP, Host::WPARAM(key), 0);
        Drain();
        Step();
    }

    // Pending mode operations are applied before and after one 0.02-second update. Pushes and pops
    // requested during the update therefore take effect before the caller inspects Top().
    static void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
        GetLooper().ProcessModeOperations();
    }

    // Returns null when the path does not match. Callers that dereference the result directly rely
    // on the path existing.
    static SceneNode* Node(SceneApplicationMode* mode, NodePath path) { return FindNode(mode->GetRootNode(), path); }

    // Clicks the centre of the node's world bounds. The ASSERT only returns from this helper, so
    // the calling test carries on after a missing node.
    void ClickAt(SceneApplicationMode* mode, NodePath path)
    {
        SceneNode* node = Node(mode, path);
        ASSERT_NE(node, nullptr);
        const Rect<float>& bounds = node->GetWorldBounds();
        Click(int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2));
    }

    // Clicks the centre of the row's rectangle as the list reports it. This selects that row
    // without depending on the list's layout.
    void ClickRow(AccountMode* screen, int row)
    {
        auto* list = dynamic_cast<FixedListNode*>(screen->FindByName(Label("AccountList")));
        ASSERT_NE(list, nullptr);
        const Rect<float> box = list->GetItemRect(row);
        Click(int(box.x + box.width / 2), int(box.y + box.height / 2));
    }

    // Joins the text of every run. A missing node, or one that is not styled text, gives an empty
    // string, so comparisons fail instead of crashing.
    static std::wstring Shown(SceneApplicationMode* mode, NodePath path)
    {
        auto* text = dynamic_cast<StyledTextSpriteNode*>(Node(mode, path));
        std::wstring shown;
        if (text)
            for (const auto& run : text->GetRuns())
                shown += run.text;
        return shown;
    }

    static std::wstring Text(const char* key) { return LocalizedTextManager::Instance().GetText(key); }

    static float Centre(SceneNode* node)
    {
        const Rect<float>& box = node->GetWorldBounds();
        return box.x + box.width / 2;
    }
    static float Bottom(SceneNode* node)
    {
        const Rect<float>& box = node->GetWorldBounds();
        return box.y + box.height;
    }

    // A missing node, or one that is not a button, counts as disabled.
    static bool Enabled(SceneApplicationMode* mode, const char* button)
    {
        auto* node = dynamic_cast<ButtonNode*>(mode->FindByName(Label(button)));
        return node && node->IsEnabled();
    }
};

TEST_F(ProfileScreensTest, FirstRunAsksForANameAndLeavesOnlyTheNamedProfile)
{
    // At first start the only profile is the unnamed one.
    ASSERT_EQ(Profiles(), std::vector<std::wstring>{L""});
    MainMenuMode* menu = OpenMenu();
    auto* popup = dynamic_cast<FirstAccountMode*>(Top());
    ASSERT_NE(popup, nullptr);
    // A non-opaque pop-up lets the menu underneath be drawn as well.
    EXPECT_FALSE(popup->IsOpaque());
    EXPECT_FALSE(Node(popup, {"NewProfile_popup", "NoButton"})->IsVisible());
    EXPECT_EQ(Shown(popup, {"NewProfile_popup", "ProfileInstruction"}), Text("Profile.NewProfile"));
    // The lone Yes sits in the middle of the panel.
    EXPECT_NEAR(Centre(Node(popup, {"NewProfile_popup", "YesButton"})),
                Centre(Node(popup, {"NewProfile_popup", "panel"})), 1.0f);

    // An empty name is refused: the pop-up stays on top and its instruction switches to the
    // minimum-length message.
    ClickAt(popup, {"NewProfile_popup", "YesButton"});  // nothing typed yet
    EXPECT_EQ(Top(), popup);
    EXPECT_EQ(Shown(popup, {"NewProfile_popup", "ProfileInstruction"}), Text("Profile.CharMinimum"));
    // The message ends above the name field instead of running under it.
    EXPECT_LE(Bottom(Node(popup, {"NewProfile_popup", "ProfileInstruction"})),
              Node(popup, {"NewProfile_popup", "field"})->GetWorldBounds().y);

    Type("ADA");  // the field has the focus from the start
    auto* field = dynamic_cast<TextEditNode*>(popup->FindByName(Label("AccountName")));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), L"ada");
    ClickAt(popup, {"NewProfile_popup", "YesButton"});

    EXPECT_EQ(Top(), menu);
    EXPECT_EQ(Profiles(), std::vector<std::wstring>{L"ada"});
    EXPECT_EQ(Current(), L"ada");
    // One file for "ada" shows that the unnamed profile left nothing on disk.
    EXPECT_EQ(ProfileFiles(), 1);
    EXPECT_EQ(Shown(menu, {"MainMenu", "current_profile"}), L"ada");
}

TEST_F(ProfileScreensTest, NewProfileNameRules)
{
    UseProfiles({L"Ada"});
    struct Case
    {
        std::wstring name;
        const char* message;  // null: accepted
    };
    // Refused names leave the count unchanged. The accepted "ada", "  " and "Tom & <b>", plus Ada,
    // make the 4 files checked after the loop.
    const Case cases[] = {
        {L"", "Profile.CharMinimum"},
        {L"Ada", "Profile.ProfileExists"},
        {L"ada", nullptr},  // another letter case is another profile
        {L"  ", nullptr},  // blanks count
        {L"Tom & <b>", nullptr},
    };
    AccountMode* screen = OpenProfiles();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        const size_t before = Profiles().size();
        ClickAt(screen, {"Profiles", "NewButton"});
        auto* popup = TopScene();
        ASSERT_NE(popup, screen);
        EXPECT_TRUE(Node(popup, {"NewProfile_popup", "NoButton"})->IsVisible());
        // The text is set directly, not typed, so blanks and symbols go in without key codes.
        dynamic_cast<TextEditNode*>(popup->FindByName(Label("AccountName")))->SetText(c.name);
        ClickAt(popup, {"NewProfile_popup", "YesButton"});
        if (c.message)
        {
            EXPECT_EQ(Top(), popup);
            EXPECT_EQ(Shown(popup, {"NewProfile_popup", "ProfileInstruction"}), Text(c.message));
            EXPECT_EQ(Profiles().size(), before);
            // No closes a refused pop-up, so every pass ends with the profile screen on top.
            ClickAt(popup, {"NewProfile_popup", "NoButton"});
        }
        else
        {
            EXPECT_EQ(Current(), c.name);
            EXPECT_EQ(Profiles().size(), before + 1);
            // The list is refilled with the new profile selected.
            auto* list = dynamic_cast<FixedListNode*>(screen->FindByName(Label("AccountList")));
            ASSERT_TRUE(list->HasSelection());
            EXPECT_EQ(list->GetItemText(list->GetSelected()), c.name);
        }
        EXPECT_EQ(Top(), screen);
    }
    EXPECT_EQ(ProfileFiles(), 4);
    // The new profile stays current when the screen is cancelled.
    ClickAt(screen, {"Profiles", "CancelButton"});
    EXPECT_EQ(Current(), L"Tom & <b>");
    EXPECT_NE(dynamic_cast<MainMenuMode*>(Top()), nullptr);
}

// With the focus in the name field, Enter answers Yes and Escape No; the first run's pop-up has no
// No, so Escape leaves it open.
TEST_F(ProfileScreensTest, EnterTakesTheTypedNameAndEscapeLeaves)
{
    MainMenuMode* menu = OpenMenu();
    auto* first = dynamic_cast<FirstAccountMode*>(Top());
    ASSERT_NE(first, nullptr);
    Type("ADA");
    // The first-run pop-up has no No, so Escape changes nothing, even with a name typed.
    Press(KeyCodes::VK_ESCAPE);
    EXPECT_EQ(Top(), first);
    Press(KeyCodes::VK_RETURN);
    EXPECT_EQ(Top(), menu);
    EXPECT_EQ(Current(), L"ada");

    ClickAt(menu, {"MainMenu", "ProfileButton"});
    auto* screen = dynamic_cast<AccountMode*>(Top());
    ASSERT_NE(screen, nullptr);
    ClickAt(screen, {"Profiles", "NewButton"});
    ASSERT_NE(Top(), screen);
    Type("BEA");
    // Escape leaves the new-profile pop-up without creating "bea".
    Press(KeyCodes::VK_ESCAPE);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Profiles(), std::vector<std::wstring>{L"ada"});

    ClickAt(screen, {"Profiles", "NewButton"});
    Type("BEA");
    Press(KeyCodes::VK_RETURN);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Current(), L"bea");
    // Two files: "ada" from the first run and "bea" from Enter.
    EXPECT_EQ(ProfileFiles(), 2);
}

TEST_F(ProfileScreensTest, DeleteAsksFirstAndTheLastProfileStays)
{
    UseProfiles({L"Ada", L"Bea"});
    AccountMode* screen = OpenProfiles();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Enabled(screen, "DeleteButton"));
    EXPECT_TRUE(Enabled(screen, "NewButton"));

    ClickRow(screen, 1);  // Bea, current
    ClickAt(screen, {"Profiles", "DeleteButton"});
    SceneApplicationMode* confirm = TopScene();
    ASSERT_NE(confirm, screen);
    EXPECT_EQ(Shown(confirm, {"DeleteProfile_popup", "DeleteConfirmText"}), L"Remove Bea and all saved progress?");
    ClickAt(confirm, {"DeleteProfile_popup", "NoButton"});
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Profiles(), (std::vector<std::wstring>{L"Ada", L"Bea"}));

    ClickRow(screen, 1);
    ClickAt(screen, {"Profiles", "DeleteButton"});
    ClickAt(TopScene(), {"DeleteProfile_popup", "YesButton"});
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Profiles(), std::vector<std::wstring>{L"Ada"});
    // Deleting the current profile makes the first remaining one current.
    EXPECT_EQ(Current(), L"Ada");  // the first remaining profile
    EXPECT_EQ(ProfileFiles(), 1);
    // With one profile left, Delete is disabled.
    EXPECT_FALSE(Enabled(screen, "DeleteButton"));

    ClickAt(screen, {"Profiles", "DeleteButton"});  // disabled: no pop-up
    EXPECT_EQ(Top(), screen);
}

TEST_F(ProfileScreensTest, OkSwitchesAndReloadsProgressCancelKeepsTheProfile)
{
    UseProfiles({L"Bea", L"Ada"});
    GameProgress& progress = GameProgress::Instance();
    // Ada finishes the first level, so reloading progress can be seen to change when Bea is
    // chosen.
    progress.SetCurrentLevel(progress.GetFirstLevel());
    progress.CompleteLevel(100000);
    ASSERT_TRUE(progress.IsFirstLevelCompleted());

    AccountMode* screen = OpenProfiles();
    ASSERT_NE(screen, nullptr);
    // Each row's data word is its index into the screen's own profile names.
    auto* list = dynamic_cast<FixedListNode*>(screen->FindByName(Label("AccountList")));
    ASSERT_EQ(list->GetItemCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(screen->GetRowProfiles()[size_t(list->GetItemData(row))], list->GetItemText(row));
    EXPECT_EQ(list->GetItemText(list->GetSelected()), L"Ada");

    // Selecting Bea and then cancelling keeps Ada current and leaves her progress loaded.
    ClickRow(screen, 0);  // Bea
    ClickAt(screen, {"Profiles", "CancelButton"});
    EXPECT_EQ(Current(), L"Ada");
    EXPECT_TRUE(progress.IsFirstLevelCompleted());

    screen = OpenProfiles();
    ClickRow(screen, 0);
    // OK switches to Bea and reloads progress; she has no completed level. OK then leaves for the
    // menu, which shows her name.
    ClickAt(screen, {"Profiles", "OKButton"});
    EXPECT_EQ(Current(), L"Bea");
    EXPECT_FALSE(GameProgress::Instance().IsFirstLevelCompleted());
    auto* menu = dynamic_cast<MainMenuMode*>(Top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Shown(menu, {"MainMenu", "current_profile"}), L"Bea");
}

// TAVRIN_PROFILES_SNAPSHOT=file.png keeps a picture of the profile screen over the menu.
TEST_F(ProfileScreensTest, DrawsOverTheMenu)
{
    UseProfiles({L"Ada", L"Tom & Jerry", L"Bea"});
    AccountMode* screen = OpenProfiles();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsBuilt());
    EXPECT_FALSE(screen->IsOpaque());
    // Without the variable, the test checks only that the screen is built and see-through.
    if (const char* path = std::getenv("TAVRIN_PROFILES_SNAPSHOT"))
    {
        // A second variable opens the new-profile pop-up with "zoe" typed before the picture is
        // taken.
        const bool popup = std::getenv("TAVRIN_PROFILES_SNAPSHOT_NEW") != nullptr;
        if (popup)
        {
            ClickAt(screen, {"Profiles", "NewButton"});
            Type("ZOE");
        }
        Image picture(800, 600);
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&picture);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        // Modes are drawn from the bottom up, and each non-opaque one draws its underlay first, as
        // on screen.
        for (ApplicationMode* mode : GetLooper().GetModes())
        {
            if (!mode->IsOpaque())
                mode->DrawUnderlay();
            mode->Draw();
        }
        // The draw context is popped before its canvas is destroyed.
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        TestSupport::WritePng(path, picture.GetPixels(), picture.GetWidth(), picture.GetHeight());
    }
}

// The profile folder, whose writes can be refused; opens for writing are counted.
class RefusingPartition : public Win32FileSystemPartition
{
public:
    using Win32FileSystemPartition::Win32FileSystemPartition;

    IStream* Open(const FilePath& path, int access, int creation) override
    {
        // Every open for writing is counted, whether refused or not. A refused open sets errno to
        // the chosen code and returns null without touching the folder; reads always pass through.
        if (access & FileAccessWrite)
        {
            ++writeOpens;
            if (refuse)
            {
                errno = refuse;
                return nullptr;
            }
        }
        return Win32FileSystemPartition::Open(path, access, creation);
    }

    // A folder that lets no file go (read-only; chmod cannot stand in, the tests may run as root).
    bool Rename(const FilePath& from, const FilePath& to) override
    {
        // While keepFiles is set, this fails without renaming. RenameToNew additionally sets errno
        // to EROFS.
        return !keepFiles && Win32FileSystemPartition::Rename(from, to);
    }
    bool RenameToNew(const FilePath& from, const FilePath& to) override
    {
        if (keepFiles)
        {
            errno = EROFS;
            return false;
        }
        return Win32FileSystemPartition::RenameToNew(from, to);
    }
    void Delete(const FilePath& path) override
    {
        // While keepFiles is set, the delete is silently skipped, so the file stays.
        if (!keepFiles)
            Win32FileSystemPartition::Delete(path);
    }
    bool DeleteLeftover(const FilePath& path) override
    {
        return !keepFiles && Win32FileSystemPartition::DeleteLeftover(path);
    }

    int refuse = 0;  // the errno of every open for writing; 0 opens
    bool keepFiles = false;
    int writeOpens = 0;
};

class RefusingFolderProfileTest : public ProfileScreensTest
{
protected:
    std::vector<const char*> ScreenGroups() override { return {"ProfileMode", "OptionsPauseQuit"}; }
    IFileSystemPartition* UserPartition() override
    {
        // The partition is built on the same user folder, and a raw pointer is kept so tests can
        // switch its refusals.
        folder = new RefusingPartition(user.WidePath());
        return folder;
    }
    RefusingPartition* folder = nullptr;  // owned by the file system
};

// A stylist made while the profile folder refuses writes: the click costs one write for the new
// profile and one for each profile whose flag changes (the settings saved into the one left go
// with its flag), the notice comes up at once, and the first write once the folder takes them
// puts down her whole profile, so that the next start finds her and no nameless file.
TEST_F(RefusingFolderProfileTest, AStylistMadeWhileTheFolderRefusesWritesIsSavedWholeOnceItCan)
{
    SaveErrorMode::Reset();
    // The write-failure handler is installed here and removed at the end, with SaveErrorMode reset
    // on both sides, so no other test inherits them.
    SetAccountWriteFailureHandler(&SaveErrorMode::ReportProfileWriteFailure);
    Application application;  // saves the window and sound settings into the profile left
    // Registering the application lets a profile change save its window and sound settings into
    // the profile being left.
    AccountManager::Instance().AddChangeHandler(&application);
    UseProfiles({L"Ada"});
    AccountMode* screen = OpenProfiles();
    ASSERT_NE(screen, nullptr);
    ClickAt(screen, {"Profiles", "NewButton"});
    SceneApplicationMode* popup = TopScene();
    Type("BEA");

    // Refusal starts only after the pop-up is open and the name typed, and the counter is zeroed,
    // so the count covers the click alone.
    folder->refuse = EROFS;
    folder->writeOpens = 0;
    ClickAt(popup, {"NewProfile_popup", "YesButton"});
    // Three opens: one for the new profile, plus one each for Ada's and bea's changed flags.
    EXPECT_EQ(folder->writeOpens, 3);
    EXPECT_EQ(Current(), L"bea");
    Step();
    Step();
    auto* notice = dynamic_cast<SaveErrorMode*>(Top());
    ASSERT_NE(notice, nullptr) << "the notice within two frames of the click";
    EXPECT_EQ(Shown(notice, {"SaveError", "Reason"}), Text("SaveError.ReadOnly"));
    // Only Ada's file exists while writes are refused.
    EXPECT_EQ(ProfileFiles(), 1);

    folder->refuse = 0;
    Account* bea = AccountManager::Instance().FindAccount(L"bea");
    ASSERT_NE(bea, nullptr);
    // The first write after refusals stop succeeds and puts bea's file down.
    EXPECT_TRUE(bea->SetInt(L"TutorialsViewed", 1));
    EXPECT_EQ(ProfileFiles(), 2);
    application.Shutdown();  // quitting: the settings, and what waits of the profile left
    // After the manager is deleted, the later Instance() calls report the profiles as they stand
    // after the quit.
    delete &AccountManager::Instance();
    std::vector<std::wstring> profiles = Profiles();
    // Sorted so the check does not depend on the order the profiles come back.
    std::sort(profiles.begin(), profiles.end());
    EXPECT_EQ(profiles, (std::vector<std::wstring>{L"Ada", L"bea"}));
    EXPECT_EQ(Current(), L"bea") << "Ada's cleared flag was written at the quit";
    EXPECT_EQ(ProfileFiles(), 2);
    SetAccountWriteFailureHandler(nullptr);
    SaveErrorMode::Reset();
}

// A removal the profile folder refuses keeps the profile, and the pop-up tells it, naming her, in
// place of its question and above its buttons; No then leaves her listed and current. Once the
// folder lets files go, Yes removes her.
TEST_F(RefusingFolderProfileTest, ARemovalTheFolderRefusesIsToldAndTheProfileStays)
{
    UseProfiles({L"Ada", L"Tom & Jerry Wood"});
    AccountMode* screen = OpenProfiles();
    ASSERT_NE(screen, nullptr);
    ClickRow(screen, 1);
    ClickAt(screen, {"Profiles", "DeleteButton"});
    SceneApplicationMode* confirm = TopScene();
    ASSERT_NE(confirm, screen);

    // The folder keeps files only from this point, so opening the confirm pop-up is unaffected.
    folder->keepFiles = true;
    ClickAt(confirm, {"DeleteProfile_popup", "YesButton"});
    ASSERT_EQ(Top(), confirm);
    EXPECT_EQ(Shown(confirm, {"DeleteProfile_popup", "DeleteConfirmText"}),
              L"Tom & Jerry Wood could not be removed: the profile folder can't be changed right now. Try again?");
    // The longer failure text must end above the Yes button, not run under it.
    EXPECT_LE(Bottom(Node(confirm, {"DeleteProfile_popup", "DeleteConfirmText"})),
              Node(confirm, {"DeleteProfile_popup", "YesButton"})->GetWorldBounds().y);
    EXPECT_EQ(Profiles(), (std::vector<std::wstring>{L"Ada", L"Tom & Jerry Wood"}));
    EXPECT_EQ(Current(), L"Tom & Jerry Wood");
    EXPECT_EQ(ProfileFiles(), 2);
    ClickAt(confirm, {"DeleteProfile_popup", "NoButton"});
    EXPECT_EQ(Top(), screen);
    // The screen's own row list still holds her after No.
    EXPECT_EQ(screen->GetRowProfiles(), (std::vector<std::wstring>{L"Ada", L"Tom & Jerry Wood"}));

    // Once files can go, the same steps remove the profile and its file.
    folder->keepFiles = false;
    ClickRow(screen, 1);
    ClickAt(screen, {"Profiles", "DeleteButton"});
    ClickAt(TopScene(), {"DeleteProfile_popup", "YesButton"});
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Profiles(), std::vector<std::wstring>{L"Ada"});
    EXPECT_EQ(ProfileFiles(), 1);
}

// A data folder whose "ProfileMode" group does not parse.
class BrokenProfileScreensTest : public ProfileScreensTest
{
protected:
    // The data root is an empty temporary folder, so only the file written below can be found.
    std::string DataRoot() override { return broken.Path(); }
    void LoadGroups() override
    {
        // Writes a ProfileMode.xml with unclosed tags in place of the real groups, so parsing it
        // fails.
        std::ofstream(std::filesystem::path(broken.Path()) / "ProfileMode.xml") << "<resources><image name=\"x\">";
    }
    TestSupport::TempFolder broken;
};

TEST_F(BrokenProfileScreensTest, FailedLoadShowsTheErrorBoxAndTheScreenStaysUsable)
{
    UseProfiles({L"Ada", L"Bea"});
    auto* screen = new AccountMode;
    PushMode(screen);
    Step();
    EXPECT_FALSE(screen->IsBuilt());
    // Exactly one error box, whose caption names the file that failed.
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_NE(errorBoxes[0].find(L"ProfileMode.xml"), std::wstring::npos);
    // A click, a pushed and popped mode, and a draw on the unbuilt screen must neither crash nor
    // change the current profile.
    Click(400, 300);
    PushMode(new SceneApplicationMode);
    Step();
    PopMode();
    Step();
    screen->Draw();
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Current(), L"Bea");
}

}
