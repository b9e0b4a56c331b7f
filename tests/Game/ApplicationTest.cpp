// The game's application: its start-up order, its display mode and the window and audio
// settings it carries from profile to profile.
#include "Main/Application.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelStats.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/IAudioControls.h"
#include "Base/Singleton.h"
#include "Base/Random.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/IResourceFactory.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Window.h"
#include "NullGraphicsPlatform.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Filled by the spy destructors, so its order is the order in which start-up replaced the
// factories.
std::vector<std::string> replaced;

// Stand-ins registered under every name first: each notes its name when start-up replaces it,
// so the notes come in registration order.
class SpyResourceFactory : public IResourceFactory
{
public:
    // The name is kept for the note made at deletion.
    explicit SpyResourceFactory(std::string name) : name(std::move(name)) {}
    ~SpyResourceFactory() override { replaced.push_back(name); }
    // Creates nothing; the spies exist only to be replaced.
    IResourceDescriptor* Create(const std::wstring&, const Label&, const XMLElement&, XMLElementReader&) override
    {
        return nullptr;
    }

private:
    std::string name;
};

class SpyNodeFactory : public SceneNodeFactory
{
public:
    explicit SpyNodeFactory(std::string name) : name(std::move(name)) {}
    ~SpyNodeFactory() override { replaced.push_back(name); }
    // Creates nothing either and notes its name when deleted.
    SceneNodeDescriptor* CreateDescriptor(const IAttributeContainer&) override { return nullptr; }
    SceneNode* CreateNode(const SceneNodeDescriptor&) override { return nullptr; }

private:
    std::string name;
};

// Widens byte by byte, which suits the ASCII names used here.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// A display that keeps its software-cursor switch.
class CursorPlatform : public TestSupport::NullGraphicsPlatform
{
public:
    // Keeps the flag so the window's custom-cursor setting can be read back and stored in
    // profiles.
    bool IsCustomCursorEnabled() override { return cursor; }
    void SetCustomCursorEnabled(bool on) override { cursor = on; }
    bool cursor = false;
};

// Profiles in a scratch folder, a silent mixer and a display that draws nothing.
class ApplicationTest : public ::testing::Test
{
protected:
    // Partitions 1 and 2 point at two empty temporary folders; the mixer opens a no-sound device
    // so tests play nothing; every new window platform is a CursorPlatform, and a starting mode is
    // set before any test builds an Application.
    ApplicationTest()
    {
        files.AddPartition(1, new Win32FileSystemPartition(data.WidePath()));
        files.AddPartition(2, new Win32FileSystemPartition(user.WidePath()));
        CreateRandomStreams(3);
        GetLooper().Reset();
        audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
        audio->Initialize();
        Window::ResetState();
        Window::SetPlatformFactory([](unsigned) -> IGraphicsPlatform* { return new CursorPlatform(); });
        Window::SetMode(WindowMode{0, 2, 800, 600});
    }
    // Undoes the constructor; the account manager exists only if a test used it, so it is deleted
    // only then, and audio is shut down before its object is deleted.
    ~ApplicationTest() override
    {
        GetLooper().Reset();
        if (HasAccountManager())
            delete &AccountManager::Instance();
        delete GetGraphicsPlatform();
        Window::SetPlatformFactory(nullptr);
        Window::ResetState();
        audio->Shutdown();
        delete &ResourceManager::Instance();
        delete audio;
        ClearNodeFactories();
        DestroyRandomStreams();
    }

    // The account must exist: FindAccount's result is dereferenced without a check.
    static Account& Profile(const wchar_t* name) { return *AccountManager::Instance().FindAccount(name); }

    TestSupport::TempFolder data;
    TestSupport::TempFolder user;
    Win32FileSystem files;
    BASSAudioPlatform* audio = nullptr;
};

TEST_F(ApplicationTest, TheRecordNamesTheGame)
{
    // Building the application makes it the one GetApplication returns.
    Application application;
    const ApplicationInfo& info = application.GetInfo();
    EXPECT_STREQ(L"Dravenix", info.companyName);
    EXPECT_STREQ(L"Strutvale", info.productName);
    EXPECT_STREQ(L"1.0", info.userVersion);
    EXPECT_STREQ(L"1.0.0.0", info.fullVersion);
    EXPECT_EQ(1, info.extra1);
    EXPECT_EQ(0, info.extra2);
    EXPECT_EQ(&application, GetApplication());
}

// Every factory once, the engine's first, the game's readers, then the list and mask nodes;
// each replaces (and deletes) what was registered under its name before.
TEST_F(ApplicationTest, StartUpRegistersTheFactoriesInOrderThenQueuesTheLoadingScreen)
{
    const std::vector<std::string> resources = {"spriteanimationlist",
                                                "spritetype",
                                                "scenelayout",
                                                "randomrange",
                                                "shirt",
                                                "pants",
                                                "shoes",
                                                "suit",
                                                "acc_glasses",
                                                "acc_necklace",
                                                "acc_bracelet",
                                                "acc_handbag",
                                                "acc_stocking",
                                                "acc_headpiece",
                                                "stage",
                                                "level",
                                                "Style",
                                                "AttributeCombos"};
    const std::vector<std::string> nodes = {
        "sceneref",        "scenenode",       "backgroundnode",     "buttonnode",           "checkboxnode",
        "listnode",        "radiobuttonnode", "scrollbarnode",      "slidernode",           "staticspritenode",
        "texteditnode",    "textspritenode",  "animatedspritenode", "meterbarnode",         "discretemeterbarnode",
        "nodegridnode",    "rectnode",        "ellipsenode",        "styledtextspritenode", "fractiontextmeternode",
        "tiledspritenode", "fixedlistnode",   "maskedspritenode"};
    // Spies go in under every name first, so each real factory that start-up registers deletes one
    // spy and notes its name.
    for (const std::string& name : resources)
        ResourceManager::Instance().RegisterFactory(Wide(name), new SpyResourceFactory(name));
    for (const std::string& name : nodes)
        RegisterNodeFactory(Wide(name), new SpyNodeFactory(name));

    // Drops any notes made during this setup so that only start-up's replacements count.
    replaced.clear();
    Application application;
    application.Init();
    // The expected order interleaves: the first four resource readers, the node factories up to
    // tiledspritenode, the rest of the resource readers, then the last two node factories.
    const std::vector<std::string> expected = {"spriteanimationlist",
                                               "spritetype",
                                               "scenelayout",
                                               "randomrange",
                                               "sceneref",
                                               "scenenode",
                                               "backgroundnode",
                                               "buttonnode",
                                               "checkboxnode",
                                               "listnode",
                                               "radiobuttonnode",
                                               "scrollbarnode",
                                               "slidernode",
                                               "staticspritenode",
                                               "texteditnode",
                                               "textspritenode",
                                               "animatedspritenode",
                                               "meterbarnode",
                                               "discretemeterbarnode",
                                               "nodegridnode",
                                               "rectnode",
                                               "ellipsenode",
                                               "styledtextspritenode",
                                               "fractiontextmeternode",
                                               "tiledspritenode",
                                               "shirt",
                                               "pants",
                                               "shoes",
                                               "suit",
                                               "acc_glasses",
                                               "acc_necklace",
                                               "acc_bracelet",
                                               "acc_handbag",
                                               "acc_stocking",
                                               "acc_headpiece",
                                               "stage",
                                               "level",
                                               "Style",
                                               "AttributeCombos",
                                               "fixedlistnode",
                                               "maskedspritenode"};
    EXPECT_EQ(expected, replaced);
    EXPECT_TRUE(GetLooper().HasPendingModeOperations()) << "the loading screen is queued";

    // Sums the groups' weights in 64 bits; the test fixes both the group count and the total.
    std::uint64_t total = 0;
    for (const Application::LoadingGroup& group : Application::GetLoadingGroups())
        total += group.weight;
    EXPECT_EQ(20u, Application::GetLoadingGroups().size());
    EXPECT_EQ(86u, total);
    application.Shutdown();
}

// A profile without settings changes nothing and receives all eight keys when left; each
// profile gets its own settings back; quitting saves them; the display mode follows the
// profile.
TEST_F(ApplicationTest, WindowAndAudioSettingsFollowTheProfile)
{
    AccountManager& accounts = AccountManager::Instance();
    // Both profiles start with nothing stored; Ann is current when the application starts.
    accounts.CreateAccount(L"Ann");
    accounts.CreateAccount(L"Bob");
    accounts.SetCurrentAccount(L"Ann");
    Application application;
    application.Init();
    EXPECT_EQ(0, Window::GetMode().mode);
    EXPECT_FLOAT_EQ(0.5f, Audio::GetControls(0)->GetOwnVolume()) << "nothing stored: nothing changes";

    Window::SetFullScreen(1);
    Window::SetCustomCursorEnabled(true);
    Audio::GetControls(0)->SetVolume(0.3f);
    Audio::GetControls(2)->SetMuted(true);
    Audio::GetMasterControls()->SetVolume(0.9f);
    // Leaving Ann writes all eight keys into her profile, including the ones not changed.
    accounts.SetCurrentAccount(L"Bob");
    for (const wchar_t* key : {L"Tavrin::Window::Mode", L"Tavrin::Window::IsCustomCursorEnabled",
                               L"Tavrin::Audio::MasterControls::Volume", L"Tavrin::Audio::MasterControls::IsMuted",
                               L"Tavrin::Audio::SfxControls::Volume", L"Tavrin::Audio::SfxControls::IsMuted",
                               L"Tavrin::Audio::MusicControls::Volume", L"Tavrin::Audio::MusicControls::IsMuted"})
        EXPECT_TRUE(Profile(L"Ann").HasValue(key)) << std::string(key, key + wcslen(key));
    EXPECT_EQ(L"1", Profile(L"Ann").GetString(L"Tavrin::Window::Mode"));
    EXPECT_EQ(L"true", Profile(L"Ann").GetString(L"Tavrin::Window::IsCustomCursorEnabled"));
    // A profile without a stored mode leaves the window in mode 1, as Ann had it.
    EXPECT_EQ(1, Window::GetMode().mode) << "Bob has nothing stored";

    // These values go into Bob's profile when he is left at the next switch.
    Window::SetFullScreen(0);
    Window::SetCustomCursorEnabled(false);
    Audio::GetControls(0)->SetVolume(0.8f);
    Audio::GetControls(2)->SetMuted(false);
    // Switching back loads every value stored for Ann.
    accounts.SetCurrentAccount(L"Ann");
    EXPECT_EQ(1, Window::GetMode().mode);
    EXPECT_TRUE(Window::IsCustomCursorEnabled());
    EXPECT_FLOAT_EQ(0.3f, Audio::GetControls(0)->GetOwnVolume());
    EXPECT_TRUE(Audio::GetControls(2)->IsOwnMuted());
    EXPECT_FLOAT_EQ(0.9f, Audio::GetMasterControls()->GetOwnVolume());
    // The display mode reports Ann's mode together with the 800 by 600 size.
    const WindowMode& mode = application.GetDisplayMode();
    EXPECT_EQ(1, mode.mode);
    EXPECT_EQ(800, mode.width);
    EXPECT_EQ(600, mode.height);

    accounts.SetCurrentAccount(L"Bob");
    // Bob's values, saved when Ann was chosen again, come back.
    EXPECT_EQ(0, application.GetDisplayMode().mode);
    EXPECT_FLOAT_EQ(0.8f, Audio::GetControls(0)->GetOwnVolume());

    // Quitting saves into the current profile, and later switches are none of its business.
    Audio::GetControls(0)->SetVolume(0.6f);
    application.Shutdown();
    // Bob's profile holds the 0.6 that was set just before shutdown.
    EXPECT_FLOAT_EQ(0.6f, Profile(L"Bob").GetFloat(L"Tavrin::Audio::SfxControls::Volume", -1.0f));
    accounts.SetCurrentAccount(L"Ann");
    EXPECT_FLOAT_EQ(0.6f, Audio::GetControls(0)->GetOwnVolume());
}

// One stored window-mode text per case; name labels the case.
struct StoredWindowMode
{
    const char* name;
    const wchar_t* text;  // as the profile file holds it
};

// Lets gtest print a case by its name.
void PrintTo(const StoredWindowMode& stored, std::ostream* out)
{
    *out << stored.name;
}

// Reuses ApplicationTest's setup, once for each stored text.
class UnknownWindowModeTest : public ApplicationTest, public ::testing::WithParamInterface<StoredWindowMode>
{};

// A profile holding a window mode the mode table does not know starts the game full screen, as
// a new profile does, instead of with no window at all; quitting stores the mode in use.
TEST_P(UnknownWindowModeTest, StartsInTheDefaultModeAndQuittingStoresIt)
{
    AccountManager& accounts = AccountManager::Instance();
    accounts.CreateAccount(L"Ann");
    accounts.SetCurrentAccount(L"Ann");
    // Stored before Init so that start-up reads the unknown mode.
    Profile(L"Ann").SetString(L"Tavrin::Window::Mode", GetParam().text);
    // As the loop starts: no window yet, then the application's display mode, then its Init.
    delete GetGraphicsPlatform();
    Window::ResetState();
    Application application;
    Window::SetMode(application.GetDisplayMode());
    application.Init();
    // ASSERT ends the test here if no window was made, since the checks after it need one.
    ASSERT_NE(nullptr, GetGraphicsPlatform()) << "a window exists";
    EXPECT_EQ(1, Window::GetMode().mode);
    application.Shutdown();
    // The mode in use, 1, replaces the stored text.
    EXPECT_EQ(L"1", Profile(L"Ann").GetString(L"Tavrin::Window::Mode"));
}

// The name lambda gives each case a readable suffix; the texts are outside the mode table,
// negative, or beyond the int range.
INSTANTIATE_TEST_SUITE_P(Stored, UnknownWindowModeTest,
                         ::testing::Values(StoredWindowMode{"Two", L"2"}, StoredWindowMode{"Seven", L"7"},
                                           StoredWindowMode{"MinusOne", L"-1"},
                                           StoredWindowMode{"BeyondInt", L"2147483648"}),
                         [](const ::testing::TestParamInfo<StoredWindowMode>& info) { return info.param.name; });

// The game's managers are in the engine's singleton registry: the loop's shut-down deletes them.
// The registry is used up by its first DestroyAll, so the check runs in a process of its own.
TEST(GameSingletons, TheShutDownOfTheLoopDeletesThem)
{
    // The threadsafe style runs the test binary again for the child, so the child's singletons
    // start from nothing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 1 if TutorialManager was never made, 2 if it survived DestroyAll, 3 if
    // LevelStats kept its level, and 0 only when all three checks pass.
    EXPECT_EXIT(
        {
            TutorialManager::Instance();
            LevelStats::Instance().SetLevel(Label("level_1"));
            const bool made = HasTutorialManager();
            Internal::SingletonDestructor::DestroyAll();
            // A fresh LevelStats starts empty: the old one is gone.
            const bool statsFresh = LevelStats::Instance().GetLevel() != Label("level_1");
            std::exit(!made ? 1 : (HasTutorialManager() ? 2 : (statsFresh ? 0 : 3)));
        },
        ::testing::ExitedWithCode(0), "");
}

}
