#pragma once
// Set-up shared by the game's data tests: a file system over a fixture folder of
// tests/data/Game, a scratch profile folder, the engine's value readers and the game's readers.
#include "Main/Application.h"
#include "App/GameProgress.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelStats.h"
#include "App/LocalizedTextManager.h"
#include "App/ModelLookManager.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "Base/Errors.h"
#include "Base/MemoryStream.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/CuePoint.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Play/DragInputManager.h"
#include "Play/GameLevel.h"
#include "Views/GameLevelViews.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace GameTest {

inline std::string FixturePath(const std::string& relative)
{
    return TestSupport::DataPath("Game/" + relative);
}

inline std::wstring Widen(const std::string& text)
{
    return std::filesystem::path(text).wstring();
}

// Loads XML text as the resource file fileName (not through the file system).
inline void LoadText(const std::string& text, const std::wstring& fileName = L"Inline")
{
    Tavrin::ReadOnlyMemoryStream stream(fileName, text.data(), unsigned(text.size()));
    Tavrin::ResourceManager::Instance().Load(&stream, fileName);
}

// Loads text as the resource file fileName in place of what that file loaded: every reference
// to the file is dropped first, since a file still loaded is not read again.
inline void ReplaceFile(const std::string& text, const std::wstring& fileName)
{
    Tavrin::ResourceManager& resources = Tavrin::ResourceManager::Instance();
    while (resources.GetFileReferenceCount(fileName) > 0)
        resources.UnloadFile(fileName);
    LoadText(text, fileName);
}

// Loads a fixture file of tests/data/Game through a stream, under its own name.
inline void LoadFixture(const std::string& relative)
{
    LoadText(TestSupport::ReadDataFile("Game/" + relative), Widen(std::filesystem::path(relative).stem().string()));
}

// The message of the error a load throws; empty when it throws none.
inline std::string LoadError(const std::string& text)
{
    try
    {
        LoadText(text);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return std::string();
}

// Cue points are numbered as they are made: the number the next one takes, and how many of
// those made since first are still alive (a point that no task will pass never goes).
inline unsigned NextCuePointNumber()
{
    Tavrin::CuePoint* probe = Tavrin::CuePoint::Create();
    unsigned number = 0;
    std::sscanf(probe->GetName().GetText(), "Tavrin::CuePoint:%u", &number);
    delete probe;
    return number + 1;
}

inline int LiveCuePointsSince(unsigned first)
{
    int live = 0;
    for (unsigned n = first, end = NextCuePointNumber(); n < end; ++n)
        live += Tavrin::CuePoint::Find(Tavrin::FormatLabel("Tavrin::CuePoint:%u", n)) != nullptr;
    return live;
}

using TestSupport::LogCatcher;

// A screen for a level played without the game screen: it shows the views it is given, has no
// name, and the level's end opens nothing.
class StandInScreen : public ILevelScreen
{
public:
    explicit StandInScreen(LevelViewSet views) : views(views) {}
    Tavrin::Label GetLevelName() const override { return Tavrin::Label(); }
    void OpenLevelOutro(int, bool) override {}
    LevelViewSet GetViews() override { return views; }

private:
    LevelViewSet views;
};

// The game's views on a stand-in screen that lasts as long as they do.
inline ILevelScreen* GameViewsScreen()
{
    static StandInScreen& screen = *new StandInScreen(GameViews());
    return &screen;
}

// As a screen without a level does on entry: the current mode's drag is made with the game's
// views, which switch its targets and show what is carried.
inline DragInputManager* HandGameViewsToDrag()
{
    const LevelViewSet views = GameViews();
    auto* drag = new DragInputManager(views.dragTargets, views.carried);
    Tavrin::GetObjectDatabase()->Add(drag);
    return drag;
}

// Data partition over tests/data/Game/<folder>, profiles in a scratch folder. Deletes every
// game singleton and the engine managers at the end, so each test starts afresh.
class GameDataTest : public ::testing::Test
{
protected:
    explicit GameDataTest(const std::string& folder = "Data")
    {
        files.AddPartition(1, new Tavrin::Win32FileSystemPartition(Widen(FixturePath(folder))));
        files.AddPartition(2, new Tavrin::Win32FileSystemPartition(user.WidePath()));
        Tavrin::RegisterValueResourceFactories();
        RegisterGameResourceFactories();
        Tavrin::CreateRandomStreams(7);
    }
    ~GameDataTest() override
    {
        Application::DeleteGameSingletons();
        Tavrin::DestroyRandomStreams();
    }

    // Clothing, styles and combinations, then the stages.
    void LoadGameData()
    {
        Tavrin::ResourceManager::Instance().LoadFile(L"Clothing");
        Tavrin::ResourceManager::Instance().LoadFile(L"Styles");
        Tavrin::ResourceManager::Instance().LoadFile(L"Stages");
    }

    TestSupport::TempFolder user;
    Tavrin::Win32FileSystem files;
};

}
