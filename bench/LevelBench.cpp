// One 20 ms step of a busy level without drawing, headless: the real game screen (GameMode with
// its layouts and views from the built data set) on the first six-room level, with every room
// seated, some models partly dressed, full racks and a model presenting on the runway in a
// complete outfit. The looper's update of one step is timed against the engine's object-database
// update of as many plain objects in the same run, and printed as its share of the 20 ms step
// (target: at most 5 %) and as that ratio. Only batches in which the runway presents from start
// to end count; between batches the next dressed model is sent on when the runway is free.
#include "App/Application.h"
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LocalizedTextManager.h"
#include "App/TutorialManager.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/ImageResourceFactories.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/GameMode.h"
#include "Play/LevelViews.h"
#include "Play/Rack.h"
#include "Scene/UI/Layout.h"
#include "Shell/Win32ApplicationPlatform.h"

#include <benchmark/benchmark.h>

#include "BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

constexpr float Step = 0.02f;
constexpr double StepMicroseconds = 20000.0;
constexpr int BatchSteps = 25;
constexpr int Rounds = 41;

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

// A scratch folder, removed at the end.
struct ScratchFolder
{
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "levelbench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void StepLooper(int steps = 1)
{
    for (int i = 0; i < steps; ++i)
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(Step);
    }
}

// Rooms with a model in them (the one presenting counts while her room is hers).
int Seated(GameLevel* level)
{
    int seated = 0;
    for (DressingRoom* room : level->GetDressingRooms())
        seated += room->GetOccupant() ? 1 : 0;
    return seated;
}

int RackItems(GameLevel* level)
{
    int items = 0;
    for (Rack* rack : level->GetRacks())
        items += rack->GetItemCount();
    return items;
}

// Whether every rack that has anything to hang holds as many items as it has slots.
bool RacksFull(GameLevel* level)
{
    for (Rack* rack : level->GetRacks())
        if (rack->HasDistribution() && rack->GetItemCount() < rack->GetData().numSlots)
            return false;
    return true;
}

// Suit and accessory racks gain items only now and then; hang what they still have room for.
void FillRacks(GameLevel* level)
{
    for (Rack* rack : level->GetRacks())
        for (int tries = 0; tries < 64 && rack->HasDistribution() && rack->GetItemCount() < rack->GetData().numSlots;
             ++tries)
        {
            if (rack->GetKind() == RackShapeSuit)
                rack->AddSuitIfRoom();
            else if (rack->GetKind() == RackShapeAccessory)
                rack->AddAccessoryIfRoom();
            else
                rack->AddItem(Label());
        }
}

// Seated models wearing something, but not a complete outfit.
int PartlyDressed(GameLevel* level)
{
    int partly = 0;
    for (DressingRoom* room : level->GetDressingRooms())
        if (Customer* model = room->GetOccupant())
            if (model->GetState() != Customer::OnRunway && !model->IsOutfitComplete() &&
                (model->GetTop() || model->GetBottom() || model->GetSuit() || model->GetShoes()))
                ++partly;
    return partly;
}

bool Presenting()
{
    return LevelViews::RunwayHasModelOnRunway();
}

// Every model still in her room that wears nothing gets a matching outfit; every other one of
// them then takes her shoes off again (partly dressed).
void DressModels(GameLevel* level)
{
    int index = 0;
    for (DressingRoom* room : level->GetDressingRooms())
    {
        Customer* model = room->GetOccupant();
        if (!model || model->GetState() == Customer::OnRunway)
            continue;
        if (!model->GetTop() && !model->GetBottom() && !model->GetSuit() && !model->GetShoes())
        {
            level->DressWithMatchingItems(room);
            if (index % 2)
                model->RemoveItem(ClothingShoes);
        }
        ++index;
    }
}

// When the runway is free: one model with a complete outfit goes on; when none wears one, the
// first that can be dressed from the racks is.
bool SendModel(GameLevel* level)
{
    if (LevelViews::RunwayIsBusy())
        return false;
    for (int pass = 0; pass < 2; ++pass)
        for (DressingRoom* room : level->GetDressingRooms())
            if (Customer* model = room->GetOccupant())
                if (model->GetState() != Customer::OnRunway)
                {
                    if (pass == 1)
                        level->DressWithMatchingItems(room);
                    if (model->IsOutfitComplete())
                    {
                        room->SendOccupantToRunway();
                        return true;
                    }
                }
    return false;
}

}

int main()
{
    ScratchFolder runtime, user;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);

    // The engine and the game as the loading screen leaves them, headless.
    auto platform = std::make_unique<Win32ApplicationPlatform>();
    platform->Initialize();
    if (HasFileSystem())
        delete &GetFileSystem();
    auto* files = new Win32FileSystem;
    files->AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR "/Data").wstring()));
    files->AddPartition(2, new Win32FileSystemPartition(user.path.wstring()));
    CreateRandomStreams(5);
    auto* audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
    audio->Initialize();
    RegisterValueResourceFactories();
    RegisterLayoutResourceFactory();
    RegisterImageResourceFactories();
    RegisterFontResourceFactory();
    Application::RegisterFactories();
    for (const wchar_t* group : {L"PublisherConfig",
                                 L"Loading",
                                 L"StyleComboGuide",
                                 L"resources",
                                 L"LocalizedText",
                                 L"AudioResources",
                                 L"Hanger_Clothing_assets",
                                 L"Model_Clothing_assets",
                                 L"Model_Accessories_assets",
                                 L"Hanger_Accessories_assets",
                                 L"OptionsPauseQuit",
                                 L"CustomerAnimations",
                                 L"model_assets",
                                 L"clothing_racks",
                                 L"gamePlayfield",
                                 L"TutorialBasics",
                                 L"ScoringSequence",
                                 L"RunwayWindow",
                                 L"Globals",
                                 L"Stages",
                                 L"StyleGuide",
                                 L"ClothingItems",
                                 L"ClothingAccessories",
                                 L"PowerUpAssets"})
        ResourceManager::Instance().LoadFile(group);
    platform->CreateWindow(WindowMode{0, 2, 800, 600});
    while (platform->HasMessage())
        platform->ProcessMessage(&GetLooper());
    GetLooper().Reset();
    {
        AccountManager& accounts = AccountManager::Instance();
        accounts.CreateAccount(L"Bench");
        accounts.SetCurrentAccount(L"Bench");
        accounts.DeleteAccount(std::wstring());
    }

    int status = 0;
    const LevelData* data = FindBusyLevel();
    if (!data)
    {
        std::printf("no six-room level in the data set\n");
        status = 1;
    }
    else
    {
        // The game screen, its overlays closed: play starts.
        auto* game = new GameMode(data->name);
        PopToMode(game);
        GetLooper().ProcessModeOperations();
        PopToMode(game);
        GetLooper().ProcessModeOperations();
        GameLevel* level = game->GetLevel();
        const int rooms = int(level->GetDressingRooms().size());
        const auto keepOnTop = [game] {
            if (GetLooper().GetModes().back() != game)
                PopToMode(game);
        };

        // Seat every room and fill the racks, dress the models, send one on and let her reach
        // the runway.
        for (int step = 0; step < 50 * 60 && Seated(level) < rooms; ++step)
        {
            StepLooper();
            keepOnTop();
        }
        StepLooper(50);
        DressModels(level);
        SendModel(level);
        FillRacks(level);
        for (int step = 0; step < 50 * 10 && !Presenting(); ++step)
        {
            StepLooper();
            keepOnTop();
        }
        // Her room takes the next model from the queue at once, so that all six are seated
        // while she presents.
        level->FillEmptyDressingRooms();
        DressModels(level);
        FillRacks(level);
        const int seatedAtStart = Seated(level);
        const int rackItemsAtStart = RackItems(level);
        const int partlyDressedAtStart = PartlyDressed(level);
        const bool racksFullAtStart = RacksFull(level);
        std::printf("level %ls: %d rooms, %d seated, %d partly dressed, %d rack items, runway %s\n", data->name.c_str(),
                    rooms, seatedAtStart, partlyDressedAtStart, rackItemsAtStart, Presenting() ? "presenting" : "idle");

        const int objectCount = GetLooper().GetModes().front() == game ? game->GetSlotCount() : 0;
        ObjectDatabase plain;
        for (int i = 0; i < objectCount; ++i)
            plain.Add(new PlainObject);
        const auto stepPlain = [&] {
            plain.UpdateAll(Step);
            benchmark::ClobberMemory();
        };
        const auto stepGame = [] {
            GetLooper().ProcessModeOperations();
            GetLooper().Update(Step);
        };

        // Alternating batches of the two sides; a game batch counts only when the runway
        // presented before and after it and the level was still on.
        BenchTiming::Batch(stepPlain, BatchSteps);
        std::vector<double> gameTimes, plainTimes, ratios;
        int presentingBatches = 0, batches = 0, minSeated = rooms, sentOn = 0;
        for (int tries = 0; tries < 40 * Rounds && int(gameTimes.size()) < Rounds && !level->IsLevelOver(); ++tries)
        {
            keepOnTop();
            if (!Presenting() || !RacksFull(level) || Seated(level) < rooms)
            {
                FillRacks(level);
                DressModels(level);
                sentOn += SendModel(level) ? 1 : 0;
                level->FillEmptyDressingRooms();
                DressModels(level);
                StepLooper();
                continue;
            }
            const bool before = Presenting();
            const int seatedBefore = Seated(level);
            const double plainFirst = gameTimes.size() % 2 ? BenchTiming::Batch(stepPlain, BatchSteps) : -1.0;
            const double ours = BenchTiming::Batch(stepGame, BatchSteps);
            const double reference = plainFirst >= 0.0 ? plainFirst : BenchTiming::Batch(stepPlain, BatchSteps);
            ++batches;
            if (!(before && Presenting()))
                continue;
            minSeated = std::min({minSeated, seatedBefore, Seated(level)});
            ++presentingBatches;
            gameTimes.push_back(ours);
            plainTimes.push_back(reference);
            ratios.push_back(ours / reference);
        }

        const double ours = BenchTiming::Median(gameTimes);
        const double reference = BenchTiming::Median(plainTimes);
        std::printf("%d objects; game step %.2f us, plain database %.2f us; %d of %d batches of %d steps with the "
                    "runway presenting, %d models sent on between batches, fewest rooms seated %d\n",
                    objectCount, ours, reference, presentingBatches, batches, BatchSteps, sentOn, minSeated);
        BenchTiming::ReportCheck("game screen with its runway view", LevelViews::RunwayExists() && objectCount > 0);
        BenchTiming::ReportCheck("every room seated", seatedAtStart == rooms && minSeated == rooms);
        BenchTiming::ReportCheck("racks full", racksFullAtStart);
        BenchTiming::ReportCheck("some models partly dressed", partlyDressedAtStart > 0);
        BenchTiming::ReportCheck("runway presenting in every timed step", int(gameTimes.size()) == Rounds);
        BenchTiming::Report("level step, percent of the 20 ms step", 100.0 * ours / StepMicroseconds, false, 5.0);
        BenchTiming::ReportInfo("level step vs database of as many plain objects", BenchTiming::Median(ratios));
    }

    GetLooper().Reset();
    platform->Shutdown();
    platform.reset();
    delete files;
    if (HasGameProgress())
        delete &GameProgress::Instance();
    if (HasTutorialManager())
        delete &TutorialManager::Instance();
    delete &LocalizedTextManager::Instance();
    if (HasAccountManager())
        delete &AccountManager::Instance();
    delete &GameAudioManager::Instance();
    audio->Shutdown();
    if (HasResourceManager())
        delete &ResourceManager::Instance();
    delete audio;
    DestroyRandomStreams();
    return status ? status : BenchTiming::ExitStatus();
}
