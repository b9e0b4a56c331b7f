// The game's start over the built data set: the loading screen loads every group on its
// worker while it is updated and drawn, logs the times and opens the main menu.
#include "Main/Application.h"
#include "App/ClothingItemData.h"
#include "Screens/LoadingMode.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/Drawing.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/Image.h"
#include "Graphics/ImageResourceFactories.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Screens/MainMenuMode.h"
#include "Scene/UI/Layout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace Tavrin;

TEST(GameStart, TheLoadingScreenLoadsTheWholeDataSetThenOpensTheMainMenu)
{
    // Set before anything logs, so the load-time lines and error text searched for below can show
    // up in the captured standard error.
    setenv("TAVRIN_LOG_STDERR", "1", 1);
    TestSupport::TempFolder user;
    Win32FileSystem files;
    // Partition 1 reads the built game data; partition 2 is a temporary folder for what the game
    // writes as user data.
    files.AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR).wstring()));
    files.AddPartition(2, new Win32FileSystemPartition(user.WidePath()));
    // A fixed seed of 11, so each run draws the same random numbers; the streams are destroyed at
    // the end.
    CreateRandomStreams(11);
    GetLooper().Reset();
    // A device with no sound, so the test needs no audio hardware; it is deleted only after the
    // game singletons that use it.
    auto* audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
    audio->Initialize();
    // Every factory is registered before the loading mode is created, because its groups are
    // loaded through them.
    RegisterValueResourceFactories();
    RegisterLayoutResourceFactory();
    RegisterImageResourceFactories();
    RegisterFontResourceFactory();
    Application::RegisterFactories();

    // Capture starts before the loading mode exists, so everything it logs lands in `log`.
    testing::internal::CaptureStderr();
    LoadingMode* loading = Application::CreateLoadingMode();
    ChangeMode(loading);
    // Applies the change, so the loading mode is current when the loop first compares against it.
    GetLooper().ProcessModeOperations();
    EXPECT_TRUE(loading->IsLoading());
    Image screen(800, 600);
    // An 800×600 image stands in for the screen, so drawing runs without a window.
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
    // After 60 seconds a stuck load leaves the loop, and the main-menu assertion then fails with
    // the log.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Once the mode is deleted, `loading` is only compared, never dereferenced.
    while (GetCurrentMode() == loading && std::chrono::steady_clock::now() < limit)
    {
        GetLooper().Update(0.05f);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        SceneNode::DrawTree(loading->GetRootNode());
        Graphics::PopDrawContext();
        GetLooper().ProcessModeOperations();  // the loading mode is deleted here once it is done
        // Yields so the loading worker gets time between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Graphics::DestroyImageCanvas(canvas);
    // Capture stops before the checks, so every failure message can print the whole log.
    const std::string log = testing::internal::GetCapturedStderr();

    auto* menu = dynamic_cast<MainMenuMode*>(GetCurrentMode());
    ASSERT_NE(nullptr, menu) << log;
    EXPECT_FALSE(GetLooper().IsQuitting());
    EXPECT_NE(std::string::npos, log.find("LoadingMode Actual Load Times: \n\tTask 0 - ")) << log;
    EXPECT_NE(std::string::npos, log.find("\tTask 19 - ")) << log;
    EXPECT_EQ(std::string::npos, log.find("There was an error loading")) << log;
    EXPECT_TRUE(menu->IsBuilt()) << log;
    EXPECT_TRUE(ResourceManager::Instance().Find(Label("stage_1"))) << "the last groups are in";

    GetLooper().Reset();
    Application::DeleteGameSingletons(audio);
    delete audio;
    GetClothingItemNames().clear();
    DestroyRandomStreams();
}
