#pragma once
// The engine and the game as the front-end screens find them after loading: the built data set's
// groups, a private profile folder, the stand-alone platform's window taking posted messages.
#include "Main/Application.h"
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LocalizedTextManager.h"
#include "App/TutorialManager.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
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
#include "Scene/Tree/SceneNode.h"
#include "Screens/GameMode.h"
#include "Screens/ScreenFrame.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "Data/DataCheckLists.h"
#include "GameTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace GameTest {

// A group of the built data set as text, with each (from, to) pair replaced once; a from
// missing from the file fails the test.
inline std::string BuiltGroupText(const std::string& group,
                                  const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    std::ifstream file(std::string(TAVRIN_DATA_DIR) + "/Groups/" + group + ".xml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : changes)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << group << ": " << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

class ScreenTest : public ::testing::Test
{
protected:
    // The data folder partition 1 reads.
    virtual std::string DataRoot() { return TAVRIN_DATA_DIR; }

    // The groups loaded before the screens open: those of the loading screen and the game's
    // data, then the screens' own.
    virtual std::vector<const char*> ScreenGroups() { return {}; }

    virtual void LoadGroups()
    {
        std::vector<const char*> groups = {"PublisherConfig", "Loading",       "StyleComboGuide",
                                           "resources",       "LocalizedText", "AudioResources"};
        for (const char* group : ScreenGroups())
            groups.push_back(group);
        for (const char* group :
             {"Globals", "Stages", "StyleGuide", "ClothingItems", "ClothingAccessories", "PowerUpAssets"})
            groups.push_back(group);
        for (const char* group : groups)
            Tavrin::ResourceManager::Instance().LoadFile(Widen(group));
    }

    // The partition over the private profile folder.
    virtual Tavrin::IFileSystemPartition* UserPartition()
    {
        return new Tavrin::Win32FileSystemPartition(user.WidePath());
    }

    // The window the screens draw into and take messages from.
    virtual void OpenWindow()
    {
        platform->CreateWindow(Tavrin::WindowMode{0, 2, 800, 600});
        Drain();
    }

    void SetUp() override
    {
        // The platform makes a file system of its own; the test's replaces it.
        platform = std::make_unique<Tavrin::Win32ApplicationPlatform>();
        platform->Initialize();
        if (Tavrin::HasFileSystem())
            delete &Tavrin::GetFileSystem();
        files = new Tavrin::Win32FileSystem;
        files->AddPartition(1, new Tavrin::Win32FileSystemPartition(Widen(DataRoot())));
        files->AddPartition(2, UserPartition());
        Tavrin::CreateRandomStreams(11);
        audio = new Tavrin::BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
        audio->Initialize();
        for (const DataCheckLists::FactoryRegistration& registration : DataCheckLists::Factories())
            registration();
        LoadGroups();
        OpenWindow();
        Tavrin::GetLooper().Reset();
    }

    void TearDown() override
    {
        using namespace Tavrin;
        GetLooper().Reset();
        platform->Shutdown();
        platform.reset();
        delete files;
        Application::DeleteGameSingletons(audio);
        delete audio;
        DestroyRandomStreams();
        SetScreenErrorBox(nullptr);
    }

    // The only profile, current; the unnamed first-run profile is gone.
    static void UseProfile(const std::wstring& name)
    {
        Tavrin::AccountManager& accounts = Tavrin::AccountManager::Instance();
        accounts.CreateAccount(name);
        accounts.SetCurrentAccount(name);
        accounts.DeleteAccount(std::wstring());
    }

    // Every message waiting in the window's queue, through the platform into the loop.
    void Drain()
    {
        while (platform->HasMessage())
            platform->ProcessMessage(&Tavrin::GetLooper());
    }

    void Post(unsigned message, Host::WPARAM wParam = 0, Host::LPARAM lParam = 0)
    {
        ASSERT_TRUE(Host::PostMessage(platform->GetWindow(), message, wParam, lParam));
    }

    // Posts a press and release at (x, y) after moving there, and hands them to the loop.
    void PostClick(int x, int y)
    {
        Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(x, y));
        Post(Host::WM_LBUTTONDOWN, Host::MK_LBUTTON, Host::MAKELPARAM(x, y));
        Post(Host::WM_LBUTTONUP, 0, Host::MAKELPARAM(x, y));
        Drain();
    }

    TestSupport::ScopedRuntimeFolder runtime;  // a lock folder of its own
    TestSupport::TempFolder user;
    Tavrin::Win32FileSystem* files = nullptr;
    Tavrin::BASSAudioPlatform* audio = nullptr;
    std::unique_ptr<Tavrin::Win32ApplicationPlatform> platform;
};

// The same with the window opened through the engine's window layer on a software graphics
// platform, so that screens draw and full screen can switch.
class DrawingScreenTest : public ScreenTest
{
protected:
    void OpenWindow() override
    {
        Tavrin::Window::ResetState();
        Tavrin::Window::SetPlatformFactory(+[](unsigned) { return Tavrin::CreateDisplayGraphicsPlatform(1); });
        Tavrin::Window::SetMode(Tavrin::WindowMode{0, 1, 800, 600});
        Drain();
    }

    void TearDown() override
    {
        Tavrin::GetLooper().Reset();
        if (Tavrin::IGraphicsPlatform* graphics = Tavrin::GetGraphicsPlatform())
        {
            graphics->Shutdown();
            delete graphics;
        }
        Tavrin::Window::SetPlatformFactory(nullptr);
        Tavrin::Window::ResetState();
        ScreenTest::TearDown();
    }
};

// The screen as the player sees it: every mode of the stack drawn bottom up on a dark floor.
inline std::vector<std::uint32_t> DrawScreen()
{
    Tavrin::Image screen(800, 600);
    std::fill_n(screen.GetPixels(), 800 * 600, 0xFF3B2415u);
    Tavrin::Graphics::ICanvas* canvas = Tavrin::Graphics::CreateImageCanvas(&screen);
    Tavrin::Graphics::PushDrawContext(Tavrin::Graphics::DrawContext{canvas, Tavrin::Graphics::DrawSettings()});
    for (Tavrin::ApplicationMode* mode : Tavrin::GetLooper().GetModes())
        mode->Draw();
    Tavrin::Graphics::PopDrawContext();
    Tavrin::Graphics::DestroyImageCanvas(canvas);
    return std::vector<std::uint32_t>(screen.GetPixels(), screen.GetPixels() + 800 * 600);
}

// How many pixels of the screen change when node is hidden: what it and its children show.
// 0 for null.
inline int PixelsDrawnBy(SceneNode* node)
{
    if (!node)
        return 0;
    const std::vector<std::uint32_t> shown = DrawScreen();
    const bool visible = node->IsVisible();
    node->SetVisible(false);
    const std::vector<std::uint32_t> hidden = DrawScreen();
    node->SetVisible(visible);
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        changed += shown[i] != hidden[i];
    return changed;
}

// A level's screen with the overlays before play on top.
inline GameMode* EnterLevel(const char* level)
{
    auto* game = new GameMode(Tavrin::Label(level));
    Tavrin::PopToMode(game);
    Tavrin::GetLooper().ProcessModeOperations();
    return game;
}

// The same with those overlays closed: play has started.
inline GameMode* OpenLevel(const char* level)
{
    GameMode* game = EnterLevel(level);
    Tavrin::PopToMode(game);
    Tavrin::GetLooper().ProcessModeOperations();
    return game;
}

}
