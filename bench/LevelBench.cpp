// One 20 ms step of a busy level without drawing, headless: the first six-room level of the
// built data set with every room seated, half the models partly dressed, full racks and the clock
// held as while the runway presents a model. Printed as its share of the 20 ms step (target: at
// most 5 %) and as a ratio to the engine's object-database update of as many plain objects, in
// the same run. No view exists yet in this run, so only the level's own objects are stepped.
#include "App/Application.h"
#include "App/ClothingItemData.h"
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LevelStats.h"
#include "App/ModelLookManager.h"
#include "App/StyleManager.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Base/Random.h"
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Scene/Tree/SceneApplicationMode.h"

#include <benchmark/benchmark.h>

#include "BenchTiming.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

constexpr float Step = 0.02f;
constexpr double StepMicroseconds = 20000.0;

class PlainObject : public Object
{};

const LevelData* FindBusyLevel()
{
    for (const Label& name : GameProgress::Instance().GetLevelOrder())
        if (const LevelData* data = GameProgress::Instance().GetLevelData(name))
            if (data->numDressingRooms == 6)
                return data;
    return nullptr;
}

}

int main()
{
    Win32FileSystem files;
    files.AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR "/Data").wstring()));
    CreateRandomStreams(5);
    RegisterValueResourceFactories();
    Application::RegisterFactories();
    for (const wchar_t* group :
         {L"Globals", L"StyleComboGuide", L"Stages", L"StyleGuide", L"ClothingItems", L"ClothingAccessories"})
        ResourceManager::Instance().LoadFile(group);

    const LevelData* data = FindBusyLevel();
    if (!data)
    {
        std::printf("no six-room level in the data set\n");
        return 1;
    }

    int objectCount = 0;
    {
        auto mode = std::make_unique<SceneApplicationMode>();
        ScopedCurrentMode current(mode.get());
        mode->Enter();
        auto* level = new GameLevel(data, nullptr);
        mode->Add(level);
        level->LayOutDressingRooms();
        for (int i = 0; i < 5; ++i)
            mode->Update(Step);
        const std::vector<DressingRoom*>& rooms = level->GetDressingRooms();
        for (std::size_t i = 0; i < rooms.size(); i += 2)
            level->DressWithMatchingItems(rooms[i]);
        level->AdjustTimerHold(+1);  // a model on the runway
        mode->Update(Step);

        int seated = 0;
        for (DressingRoom* room : rooms)
            seated += room->GetOccupant() ? 1 : 0;
        objectCount = mode->GetSlotCount();

        ObjectDatabase plain;
        for (int i = 0; i < objectCount; ++i)
            plain.Add(new PlainObject);

        auto stepLevel = [&] { mode->Update(Step); };
        auto stepPlain = [&] {
            plain.UpdateAll(Step);
            benchmark::ClobberMemory();
        };
        const BenchTiming::Pair times = BenchTiming::MeasurePair(stepPlain, stepLevel, 200, 31);
        std::printf("level %ls: %d rooms, %d seated, %d objects; level step %.2f us, plain database %.2f us\n",
                    data->name.c_str(), int(rooms.size()), seated, objectCount, times.ours, times.reference);
        BenchTiming::ReportCheck("every room seated", seated == int(rooms.size()));
        BenchTiming::Report("level step, percent of the 20 ms step", 100.0 * times.ours / StepMicroseconds, false, 5.0);
        BenchTiming::ReportInfo("level step vs database of as many plain objects", times.ratio);
        mode.reset();
    }

    delete &GameAudioManager::Instance();
    delete &TutorialManager::Instance();
    delete &GameProgress::Instance();
    delete &LevelStats::Instance();
    delete &ModelLookManager::Instance();
    delete &StyleManager::Instance();
    delete &ResourceManager::Instance();
    GetClothingItemNames().clear();
    DestroyRandomStreams();
    return BenchTiming::ExitStatus();
}
