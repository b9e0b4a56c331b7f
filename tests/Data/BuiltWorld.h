#pragma once
// The built world as the game reads it, for the data tests: the game's folder and a user folder,
// the value and game readers, the clothing, styles, combinations and stages, and every level of
// the stages followed by the extra levels.
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/StageData.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Main/Application.h"
#include "Main/GameResourceFactories.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataCheckLists.h"
#include "support/TestSupport.h"

struct BuiltWorld
{
    TestSupport::TempFolder user;
    Tavrin::Win32FileSystem files;
    std::vector<std::vector<Tavrin::Label>> stages;  // each stage's levels, in order
    std::vector<Tavrin::Label> names;  // the stages' levels in order, then the extra levels
    std::vector<const LevelData*> levels;  // of each name

    // Empty when every level loaded, else the name of the first that did not.
    std::string Load()
    {
        using namespace Tavrin;
        files.AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR).wstring()));
        files.AddPartition(2, new Win32FileSystemPartition(user.WidePath()));
        CreateRandomStreams(1);
        RegisterValueResourceFactories();
        RegisterGameResourceFactories();
        for (const wchar_t* group : {L"Globals", L"RunwayWindow", L"StyleComboGuide", L"StyleGuide", L"ClothingItems",
                                     L"ClothingAccessories", L"Stages"})
            ResourceManager::Instance().LoadFile(group);
        for (int stage = 1; stage <= StageCount; ++stage)
            if (const StageData* data = ResourceHandle<StageData>("stage_" + std::to_string(stage)).Get())
            {
                stages.push_back(data->levels);
                names.insert(names.end(), data->levels.begin(), data->levels.end());
            }
        for (const char* extra : DataCheckLists::ExtraLevels())
            names.push_back(Label(extra));
        for (const Label& name : names)
        {
            ResourceManager::Instance().LoadFile(WidenBytes(name.GetText()));
            const LevelData* level = ResourceHandle<LevelData>(name).Get();
            if (!level)
                return name.GetText();
            levels.push_back(level);
        }
        return "";
    }

    void Unload()
    {
        Application::DeleteGameSingletons();
        Tavrin::DestroyRandomStreams();
    }
};

// A test over the built world, skipped where this tree has no level data.
class BuiltWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TAVRIN_DATA_WORLD)
            GTEST_SKIP() << "the level data is not part of this tree";
        const std::string missing = world.Load();
        ASSERT_EQ("", missing) << "a level did not load";
    }

    void TearDown() override
    {
        if (TAVRIN_DATA_WORLD)
            world.Unload();
    }

    // Whether SetUp left the world loaded.
    bool Loaded() { return !IsSkipped() && !HasFatalFailure(); }

    BuiltWorld world;
};
