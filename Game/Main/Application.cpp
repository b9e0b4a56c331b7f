#include "Main/Application.h"

#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelStats.h"
#include "Screens/LoadingMode.h"
#include "App/LocalizedTextManager.h"
#include "App/ModelLookManager.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Audio/IAudioPlatform.h"
#include "Base/XMLReader.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Window.h"
#include "Platform/System/Log.h"
#include "Scene/Tree/SceneFactories.h"
#include "Screens/ScreenLinks.h"
#include "Shell/WinMain.h"

using namespace Tavrin;

namespace {

const ApplicationInfo GameInfo = {
    L"Dravenix", L"Strutvale", L"Strutvale (c) Dravenix. All rights reserved.", L"1.0", L"1.0.0.0", 1, 0,
};

}

Application::Application()
{
    info = GameInfo;
}

const ApplicationInfo& Application::GetInfo()
{
    return info;
}

const WindowMode& Application::GetDisplayMode()
{
    if (!hasDisplayMode)
    {
        displayMode = BaseApplication::GetDisplayMode();
        hasDisplayMode = true;
    }
    try
    {
        if (Account* account = AccountManager::Instance().GetCurrentAccount())
        {
            const int stored = account->GetInt(L"Tavrin::Window::Mode", displayMode.mode);
            // Only a mode the window-mode table knows (0 windowed, 1 full screen): with any other
            // the start would make no window at all. The profile gets the mode in use when its
            // settings are next saved (leaving it, quitting).
            if (stored == 0 || stored == 1)
                displayMode.mode = stored;
            else
            {
                Log("The profile's window mode %d is unknown; the game starts in the default one.\n", stored);
                displayMode.mode = BaseApplication::GetDisplayMode().mode;
            }
        }
    }
    catch (const xml_error& error)
    {
        Log("The profile's window mode could not be read: %s\n", error.what());
    }
    return displayMode;
}

const std::vector<Application::LoadingGroup>& Application::GetLoadingGroups()
{
    static const std::vector<LoadingGroup> groups = {
        {L"AudioResources", 27},
        {L"Hanger_Clothing_assets", 9},
        {L"Model_Clothing_assets", 10},
        {L"Model_Accessories_assets", 2},
        {L"Hanger_Accessories_assets", 2},
        {L"CutsceneMode", 5},
        {L"QuoteCard", 1},
        {L"ProfileMode", 1},
        {L"LevelIntroMode", 5},
        {L"OptionsPauseQuit", 2},
        {L"Globals", 1},
        {L"Stages", 1},
        {L"StyleGuide", 2},
        {L"ClothingItems", 5},
        {L"ClothingAccessories", 1},
        {L"PowerUpAssets", 1},
        {L"CustomerAnimations", 2},
        {L"model_assets", 5},
        {L"clothing_racks", 2},
        {L"gamePlayfield", 2},
    };
    return groups;
}

LoadingMode* Application::CreateLoadingMode()
{
    auto* mode = new LoadingMode();
    mode->SetSystemCursorSetter(&SetSystemArrowCursor);
    for (const LoadingGroup& group : GetLoadingGroups())
        mode->AddTask(new ResourceLoadTask(group.name), group.weight);
    return mode;
}

void Application::RegisterFactories()
{
    // The engine's own (pictures, fonts, sounds, values and "layout" are registered before
    // Init), then the game's data readers, then the list and mask nodes.
    RegisterStandardSceneFactories();
    RegisterGameResourceFactories();
    RegisterListAndMaskNodeFactories();
}

void Application::DeleteGameSingletons(IAudioPlatform* audio)
{
    // Progress and tutorials read the data and the profile when made: only those that exist go.
    if (HasGameProgress())
        delete &GameProgress::Instance();
    if (HasTutorialManager())
        delete &TutorialManager::Instance();
    delete &StyleManager::Instance();
    delete &LevelStats::Instance();
    delete &LocalizedTextManager::Instance();
    delete &ModelLookManager::Instance();
    delete &GameAudioManager::Instance();
    if (HasAccountManager())
        delete &AccountManager::Instance();
    if (audio)
        audio->Shutdown();
    if (HasResourceManager())
        delete &ResourceManager::Instance();
}

void Application::Init()
{
    RegisterFactories();
    ChangeMode(CreateLoadingMode());
    AccountManager::Instance().AddChangeHandler(this);
    OnAccountChanged();
    // Tutorial bubbles open as overlays over the running screen.
    TutorialManager::Instance().SetOpener(&ScreenLinks::OpenTutorial);
}

void Application::Shutdown()
{
    if (!HasAccountManager())
        return;
    OnAccountChanging();
    AccountManager::Instance().WriteUnsaved();
    AccountManager::Instance().RemoveChangeHandler(this);
}

// A profile file broken since it was listed only costs its settings. The settings go into the
// profile in one write.
void Application::OnAccountChanging()
{
    try
    {
        AccountWriteBatch batch(AccountManager::Instance().GetCurrentAccount());
        Window::SaveSettings();
        Audio::SaveSettings();
    }
    catch (const xml_error& error)
    {
        Log("The settings could not be saved into the profile: %s\n", error.what());
    }
}

void Application::OnAccountChanged()
{
    try
    {
        Window::LoadSettings();
        Audio::LoadSettings();
    }
    catch (const xml_error& error)
    {
        Log("The profile's settings could not be read: %s\n", error.what());
    }
}
