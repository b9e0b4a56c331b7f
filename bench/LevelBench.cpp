// A busy level, headless: the real game screen (GameMode with its layouts and views from the
// built data set) on the first six-room level, with every room seated, some models partly
// dressed, full racks and a model presenting on the runway in a complete outfit. Figures:
// - one step of update without drawing, against the engine's object-database update of as many
//   plain objects in the same run, and its share of the 20 ms step;
// - one frame, the step and the drawing of the whole screen presented to the window, on the
//   software graphics platform and on the hardware one (headless, SDL's dummy video driver gives
//   it the renderer the printed line names), in an 800 x 600 window, and in full screen, as the
//   game starts, on desktops of 1024 x 768 and 1920 x 1080 (the picture drawn at 800 x 600 and
//   scaled once to the screen, with bars on the wide one). Each batch of frames alternates with
//   as many of the last frame presented again through the same platform and window, the level
//   neither stepped nor drawn: the frame against presenting alone, by the wall clock, the median
//   of the rounds' ratios. Shares of the step are printed beside.
// These run headless under SDL's dummy video driver (its lines say so). Then the program runs
// again on a real X display (a virtual one, Xvfb, started here on another core than this program
// where the machine allows; TAVRIN_BENCH_DISPLAY names one to use instead, left where it runs;
// skipped with the reason where there is none) with the renderer SDL and the game's display pick
// there, printed with OpenGL's renderer name: the frame full screen on the 1920 x 1080 display
// against presenting alone, each side counted as the processor time of this process (every
// thread, so drawing done on other threads counts) and of the X server over its batches, so
// that wherever the server runs it weighs on both sides alike. The game's and the server's
// shares of the step are printed beside.
// Every ratio is printed for information, none is a target: on the machines measured, the
// readings of today's code and those with the work doubled (TAVRIN_BENCH_DOUBLE=level-draw draws
// the level twice a frame, =level-step steps it twice where one step is timed; DoubleWork.h)
// overlap, or leave no bound that keeps today's 5 % inside and fails the doubled ones (the
// figures at FrameSetup). Presenting takes as much as the level's drawing or more, and other work
// on the machine moves the two apart from run to run by more than a second drawing adds.
// Presenting alone also shares the platform's present path with the frame, so that a slower
// present moves both sides: GraphicsPlatformBench judges that path against SDL alone. The level's
// drawing alone against its draws replayed through the blitter is information too: the replay is
// recorded from the drawing it is set against, so a scene drawn twice inside the recorded frame
// doubles both sides. SceneBench's scene lines and StartupBench's idle menu gates judge the
// scene's drawing against references of their own.
// What the checks hold to: only batches in which the runway presents from start to end count,
// and for frames only those with live particles before and after; between batches the next
// dressed model is sent on when the runway is free. Every timed frame must reach the window, and
// a captured frame must show a picture that a later frame, within a minute of play kept busy,
// differs from.
#include "Main/Application.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/Object.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/ImageResourceFactories.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostTestHooks.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Play/Customer.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Screens/GameMode.h"
#include "Views/RunwayView.h"
#include "Play/Rack.h"
#include "Scene/Particles/ParticleSystemNode.h"
#include "Scene/UI/Layout.h"
#include "Shell/DDraw7GraphicsPlatform.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchTiming.h"
#include "DoubleWork.h"
#include "DrawReplay.h"
#include "PresentAgain.h"
#include "ScratchFolder.h"
#include "VirtualDisplay.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <set>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

constexpr float Step = 0.02f;
constexpr double StepMicroseconds = 20000.0;
constexpr int BatchSteps = 25;
constexpr int Rounds = 41;
constexpr int FrameBatch = 10;
constexpr int FrameRounds = 21;
constexpr int DrawRounds = 41;
// A captured frame must differ from a later one within this many steps (60 s of play, sampled
// every 10 steps).
constexpr int PictureSpanSteps = 3000;
constexpr int PictureSampleSteps = 10;

// An object with an empty per-step hook: the database updates it in every pass.
class PlainObject : public Object
{
public:
    void OnUpdate(float) override {}
};

const LevelData* FindBusyLevel()
{
    for (const Label& name : GameProgress::Instance().GetLevelOrder())
        if (const LevelData* data = GameProgress::Instance().GetLevelData(name))
            if (data->numDressingRooms == 6)
                return data;
    return nullptr;
}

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

bool Presenting(GameLevel* level)
{
    return level->GetViews().level.GetRunway().HasModelOnRunway();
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
// first that can be dressed from the racks is, and when none can be, the first seated one.
bool SendModel(GameLevel* level)
{
    if (level->GetViews().level.GetRunway().IsBusy())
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
    // No one can be dressed from the racks: the first leaves as she does when her time runs out
    // (the bench holds the clock).
    for (DressingRoom* room : level->GetDressingRooms())
        if (Customer* model = room->GetOccupant())
            if (model->GetState() != Customer::OnRunway)
            {
                model->LeaveForRunway();
                return true;
            }
    return false;
}

// Live particles under node, in visible systems only.
int LiveParticles(SceneNode* node)
{
    if (!node || !node->IsVisible())
        return 0;
    int live = 0;
    if (auto* system = dynamic_cast<ParticleSystemNode*>(node))
        live += system->GetParticleCount();
    for (SceneNode* child : node->GetChildren())
        live += LiveParticles(child);
    return live;
}

void DrainMessages(Win32ApplicationPlatform& platform)
{
    while (platform.HasMessage())
        platform.ProcessMessage(&GetLooper());
}

unsigned chosenKind = 1;

// The window and a graphics platform of the kind (1 software, 2 hardware), as a change of the
// display mode makes them, in a window or full screen (mode 1) on a desktop of the size given
// (0, 0: the dummy display's own); true when that kind runs.
bool OpenGraphics(Win32ApplicationPlatform& platform, unsigned kind, int mode = 0, int desktopWidth = 0,
                  int desktopHeight = 0)
{
    chosenKind = kind;
    Window::SetPlatformFactory([](unsigned) { return CreateDisplayGraphicsPlatform(chosenKind); });
    if (CDisplay::Exists())
        CDisplay::Get().SetUse3D(true);
    Host::SetDesktopSizeOverride(desktopWidth, desktopHeight);
    Window::ApplyMode(WindowMode{mode, 2, 800, 600}, true);
    DrainMessages(platform);
    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    return graphics && graphics->GetKind() == int(kind);
}

void CloseGraphics()
{
    if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
    {
        graphics->Shutdown();
        delete graphics;
    }
    Window::SetPlatformFactory(nullptr);
    Window::ResetState();
}

// The renderer SDL gave the window: the name says what really draws (or presents) headless.
std::string RendererName()
{
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            if (SDL_Renderer* renderer = SDL_GetRenderer(window))
            {
                SDL_RendererInfo info{};
                if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
                    return std::string(info.name) + ((info.flags & SDL_RENDERER_ACCELERATED) ? ", accelerated" : "");
            }
    return "none";
}

struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// The next frame as it reaches the window.
Picture CaptureFrame()
{
    Host::SetPresentCapture(true);
    GetLooper().ProcessModeOperations();
    GetLooper().Update(Step);
    GetLooper().Draw();
    Picture picture;
    picture.pixels.resize(size_t(1024) * 1024);
    if (!Host::ReadLastPresented(picture.pixels.data(), int(picture.pixels.size()), &picture.width, &picture.height))
        picture.width = picture.height = 0;
    picture.pixels.resize(size_t(picture.width) * picture.height);
    Host::SetPresentCapture(false);  // drops the captured copy
    return picture;
}

int DistinctColours(const Picture& picture)
{
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i < picture.pixels.size() && colours.size() < 1000; i += 7)
        colours.insert(picture.pixels[i] & 0xFFFFFFu);
    return int(colours.size());
}

// For a look at what was drawn: a PPM file in the folder LEVEL_BENCH_PICTURES names, if any.
void SavePicture(const Picture& picture, const char* name)
{
    const char* folder = std::getenv("LEVEL_BENCH_PICTURES");
    if (!folder || picture.pixels.empty())
        return;
    std::ofstream out(std::filesystem::path(folder) / (std::string(name) + ".ppm"), std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    for (std::uint32_t pixel : picture.pixels)
    {
        const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
        out.write(rgb, 3);
    }
}

}

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // On the X display this program started (see the end), else headless.
    const bool onDisplay = argc > 1 && std::strcmp(argv[1], "--x-display") == 0;
    ScratchFolder runtime("levelbench"), user("levelbench");
    if (!onDisplay)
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
    // Whole frames on the software platform, then on the hardware one, in a window; then full
    // screen on each desktop with each platform. On the X display: full screen on its own
    // 1920 x 1080 desktop.
    // Each frame against the last frame presented again through the same platform and window (on
    // the X display, both sides with the X server's processor time). Readings on cores 5-7 of an
    // AMD EPYC Zen 5 under KVM beside builds, today (18 runs; 26 on the X display) and with the
    // level drawn twice (14; 22), min-max (median), then today on a Zen 1 EPYC (8 to 10 runs):
    //   software window 3.73-6.26 (4.69), twice 6.03-12.6 (8.13); Zen 1 4.95-5.66;
    //   hardware window 24.7-50.1 (34.2), twice 47.8-82.4 (59.2); Zen 1 36.2-52.6;
    //   software full screen 1024x768 2.09-3.23 (2.44), twice 2.87-4.04 (3.16); Zen 1 3.13-3.34;
    //   software full screen 1920x1080 1.67-2.25 (1.95), twice 2.15-2.72 (2.36); Zen 1 1.87-1.98;
    //   hardware full screen 1024x768 3.82-5.99 (4.84), twice 6.15-9.28 (7.67); Zen 1 5.47-5.68;
    //   hardware full screen 1920x1080 2.71-3.66 (3.16), twice 3.85-5.16 (4.64); Zen 1 2.56-2.71;
    //   X display, software 1.380-1.766 (1.640), twice 1.374-2.035 (1.820); Zen 1 1.416-1.547;
    //   X display, hardware 1.987-2.594 (2.301), twice 2.055-3.734 (2.931); Zen 1 1.754-1.942.
    // The step against the plain database read 8.3-14.7 (9.5) today and 17.5-24.3 stepped twice
    // here, 10.3-18.6 today and 12.4-21.3 stepped twice on the Zen 1 EPYC.
    struct FrameSetup
    {
        const char* name;
        unsigned kind;
        int mode, desktopWidth, desktopHeight;
    };
    const FrameSetup headless[] = {
        {"dummy driver: software", 1, 0, 0, 0},
        {"dummy driver: hardware", 2, 0, 0, 0},
        {"dummy driver: software full screen 1024x768", 1, 1, 1024, 768},
        {"dummy driver: software full screen 1920x1080", 1, 1, 1920, 1080},
        {"dummy driver: hardware full screen 1024x768", 2, 1, 1024, 768},
        {"dummy driver: hardware full screen 1920x1080", 2, 1, 1920, 1080},
    };
    const FrameSetup onX[] = {
        {"X display: software full screen 1920x1080", 1, 1, 0, 0},
        {"X display: hardware full screen 1920x1080", 2, 1, 0, 0},
    };
    const FrameSetup* setups = onDisplay ? onX : headless;
    const int SetupCount = onDisplay ? int(std::size(onX)) : int(std::size(headless));
    // The window and the first platform (the software one, as "-software" starts the game).
    const bool firstStarted =
        OpenGraphics(*platform, setups[0].kind, setups[0].mode, setups[0].desktopWidth, setups[0].desktopHeight);
    const std::string firstRenderer = RendererName();
    std::printf("display: SDL video driver %s\n", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    if (onDisplay && !firstStarted)
        std::printf("the window did not open on the X display\n");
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
        GameMode* game = nullptr;
        GameLevel* level = nullptr;
        const auto keepOnTop = [&game] {
            if (GetLooper().GetModes().back() != game)
                PopToMode(game);
        };
        // The game screen, its overlays closed: play starts, with the clock held as the freeze
        // power-up holds it (the bench sends the models on). The bench changes the level from
        // outside the loop: always with the game screen as the current mode, so that what leaves
        // goes from its database even while an overlay is on top. Every room is seated and the
        // racks filled, the models dressed, one sent on to reach the runway, and her room seated
        // again, so that all six are seated while she presents. The level starts again this way
        // when its models run out.
        const auto startLevel = [&] {
            game = new GameMode(data->name);
            PopToMode(game);
            GetLooper().ProcessModeOperations();
            PopToMode(game);
            GetLooper().ProcessModeOperations();
            level = game->GetLevel();
            level->AdjustTimerHold(+1);
            const int seats = int(level->GetDressingRooms().size());
            for (int step = 0; step < 50 * 60 && Seated(level) < seats; ++step)
            {
                StepLooper();
                keepOnTop();
            }
            StepLooper(50);
            {
                ScopedCurrentMode scope(game);
                DressModels(level);
                SendModel(level);
                FillRacks(level);
            }
            for (int step = 0; step < 50 * 10 && !Presenting(level); ++step)
            {
                StepLooper();
                keepOnTop();
            }
            ScopedCurrentMode scope(game);
            level->FillEmptyDressingRooms();
            DressModels(level);
            FillRacks(level);
        };
        startLevel();
        const int rooms = int(level->GetDressingRooms().size());
        const int seatedAtStart = Seated(level);
        const int rackItemsAtStart = RackItems(level);
        const int partlyDressedAtStart = PartlyDressed(level);
        const bool racksFullAtStart = RacksFull(level);
        std::printf("level %ls: %d rooms, %d seated, %d partly dressed, %d rack items, runway %s\n", data->name.c_str(),
                    rooms, seatedAtStart, partlyDressedAtStart, rackItemsAtStart,
                    Presenting(level) ? "presenting" : "idle");

        const int objectCount = GetLooper().GetModes().front() == game ? game->GetSlotCount() : 0;
        ObjectDatabase plain;
        for (int i = 0; i < objectCount; ++i)
            plain.Add(new PlainObject);
        const std::function<void()> stepPlain = [&] {
            plain.UpdateAll(Step);
            benchmark::ClobberMemory();
        };
        // TAVRIN_BENCH_DOUBLE=level-step steps the level twice where one step is judged,
        // =level-draw draws it twice a frame.
        const bool stepTwice = DoubleWork::Announce("level-step", "the level stepped twice where one step is judged");
        const bool drawTwice = DoubleWork::Announce("level-draw", "the level drawn twice a frame");
        const std::function<void()> stepGame = [stepTwice] {
            GetLooper().ProcessModeOperations();
            GetLooper().Update(Step);
            if (stepTwice)
                GetLooper().Update(Step);
        };
        const std::function<void()> frameGame = [drawTwice] {
            GetLooper().ProcessModeOperations();
            GetLooper().Update(Step);
            if (drawTwice)
                DoubleWork::DrawFrameTwice();
            else
                GetLooper().Draw();
        };

        // Per call of each counted batch, in microseconds: the wall clock, the processor time of
        // this process and of the X server (on the X display) of the timed call and of its
        // reference, and the ratio of the two sides of each round.
        struct Timing
        {
            std::vector<double> ours, oursProcessor, oursServer;
            std::vector<double> reference, referenceProcessor, referenceServer, ratios;
            bool serverRead = true;
            int batches = 0, sentOn = 0, minSeated = 0, missedFrames = 0, missedReferenceFrames = 0, restarts = 0;
            int fewestParticles = -1, mostParticles = 0;
        };
        // On the X display, its server: its processor time counts on both sides of a frame's
        // comparison.
        const char* display = std::getenv("DISPLAY");
        const pid_t server = onDisplay && display ? VirtualDisplay::ServerProcess(display) : -1;
        // A batch of calls, with the frames it presented.
        struct Batch
        {
            VirtualDisplay::Usage usage;
            int presented = 0;
        };
        const auto timeBatch = [server](const std::function<void()>& call, int calls) {
            const int presentsBefore = Host::GetDisplayCounters().presents;
            const VirtualDisplay::Usage start = VirtualDisplay::ReadUsage(server);
            for (int i = 0; i < calls; ++i)
                call();
            return Batch{VirtualDisplay::UsageSince(start, server),
                         Host::GetDisplayCounters().presents - presentsBefore};
        };
        // What a round times: the level's step, its frame drawn and presented, or the frame's
        // drawing alone.
        enum class Judged
        {
            Step,
            Frame,
            Drawing,
        };
        // Racks filled, models dressed, the next one sent on when the runway is free, rooms seated
        // again; true when a model was sent on.
        const auto keepBusy = [&] {
            ScopedCurrentMode scope(game);
            FillRacks(level);
            DressModels(level);
            const bool sent = SendModel(level);
            level->FillEmptyDressingRooms();
            DressModels(level);
            return sent;
        };
        // Batches of the timed call alternating with the reference's, when there is one (which
        // one goes first alternates too), prepare called before each round when given; a round counts only
        // when the runway presented before and after it, every room stayed seated and the level was
        // still on, and for frames and drawing when particles were live before and after it. Between
        // rounds the level is kept busy. A round's ratio is of the wall clock headless (of the
        // processor time of this process for drawing), and on the X display of the processor time of
        // this process and the X server together.
        const auto measure = [&](const std::function<void()>& timed, const std::function<void()>* reference,
                                 Judged judged, int batchSteps, int rounds,
                                 const std::function<void()>* prepare = nullptr) {
            const bool frames = judged != Judged::Step, presents = judged == Judged::Frame;
            Timing timing;
            timing.minSeated = rooms;
            for (int tries = 0; tries < 400 * rounds && int(timing.ours.size()) < rounds; ++tries)
            {
                if (level->IsLevelOver())
                {
                    startLevel();
                    ++timing.restarts;
                }
                keepOnTop();
                const int particlesBefore = frames ? LiveParticles(game->GetRootNode()) : 1;
                if (!Presenting(level) || !RacksFull(level) || Seated(level) < rooms || particlesBefore == 0)
                {
                    timing.sentOn += keepBusy() ? 1 : 0;
                    StepLooper();
                    continue;
                }
                if (prepare)
                    (*prepare)();
                const int seatedBefore = Seated(level);
                const bool referenceFirst = reference && timing.ours.size() % 2;
                const Batch referenceBefore = referenceFirst ? timeBatch(*reference, batchSteps) : Batch{};
                const Batch ours = timeBatch(timed, batchSteps);
                const Batch theReference = referenceFirst ? referenceBefore
                                           : reference    ? timeBatch(*reference, batchSteps)
                                                          : Batch{};
                ++timing.batches;
                if (presents)
                {
                    timing.missedFrames += std::max(0, batchSteps - ours.presented);
                    if (reference)
                        timing.missedReferenceFrames += std::max(0, batchSteps - theReference.presented);
                }
                const int particlesAfter = frames ? LiveParticles(game->GetRootNode()) : 1;
                if (!Presenting(level) || particlesAfter == 0)
                    continue;
                timing.minSeated = std::min({timing.minSeated, seatedBefore, Seated(level)});
                if (frames)
                {
                    const int fewest = std::min(particlesBefore, particlesAfter);
                    timing.fewestParticles =
                        timing.fewestParticles < 0 ? fewest : std::min(timing.fewestParticles, fewest);
                    timing.mostParticles = std::max({timing.mostParticles, particlesBefore, particlesAfter});
                }
                const double perCall = 1e6 / batchSteps;
                timing.ours.push_back(ours.usage.wall * perCall);
                timing.oursProcessor.push_back(ours.usage.process * perCall);
                timing.serverRead = timing.serverRead && ours.usage.server >= 0.0;
                timing.oursServer.push_back(std::max(ours.usage.server, 0.0) * perCall);
                if (reference)
                {
                    timing.reference.push_back(theReference.usage.wall * perCall);
                    timing.referenceProcessor.push_back(theReference.usage.process * perCall);
                    timing.serverRead = timing.serverRead && theReference.usage.server >= 0.0;
                    timing.referenceServer.push_back(std::max(theReference.usage.server, 0.0) * perCall);
                    timing.ratios.push_back(onDisplay ? ours.usage.WithServer() / theReference.usage.WithServer()
                                            : judged == Judged::Drawing
                                                ? ours.usage.process / theReference.usage.process
                                                : ours.usage.wall / theReference.usage.wall);
                }
            }
            return timing;
        };

        // A frame as it reaches the window: a picture with some variety in it, and a later one within
        // a span of steps that must hold movement differs. Any two frames may match (the scoring
        // display's photographs stand still for seconds), but over the span the level is kept busy
        // and the models walk the runway, whatever step the span starts at.
        const auto checkPicture = [&](const char* name) {
            keepOnTop();
            const Picture first = CaptureFrame();
            SavePicture(first, name);
            int steps = 1;
            bool changed = false;
            while (!changed && steps < PictureSpanSteps)
            {
                if (level->IsLevelOver())
                    startLevel();
                keepOnTop();
                keepBusy();
                StepLooper(PictureSampleSteps - 1);
                changed = CaptureFrame().pixels != first.pixels;
                steps += PictureSampleSteps;
            }
            const bool ok = first.width == 800 && first.height == 600 && DistinctColours(first) >= 50 && changed;
            std::printf("%s: captured %d x %d, %d colours in a sample, %s\n", name, first.width, first.height,
                        DistinctColours(first),
                        changed ? ("changed within " + std::to_string(steps) + " steps").c_str()
                                : ("the same for " + std::to_string(steps) + " steps").c_str());
            return ok;
        };

        // The step without drawing, against the plain database (headless only: it draws nothing).
        BenchTiming::Batch(stepPlain, BatchSteps);
        const Timing update = onDisplay ? Timing{} : measure(stepGame, &stepPlain, Judged::Step, BatchSteps, Rounds);
        const double ours = BenchTiming::Median(update.ours);
        const double reference = BenchTiming::Median(update.reference);
        if (!onDisplay)
            std::printf("%d objects; game step %.2f us, plain database %.2f us; %d of %d batches of %d steps with the "
                        "runway presenting, %d models sent on between batches, %d new starts, fewest rooms seated %d\n",
                        objectCount, ours, reference, int(update.ours.size()), update.batches, BatchSteps,
                        update.sentOn, update.restarts, update.minSeated);

        // The level's drawing on the software platform in its window, headless: the modes drawn as
        // a frame draws them, not presented, against the draws that drawing made on the platform's
        // picture, recorded in an untimed frame before each round (after a step of the level), replayed
        // through the blitter on the same picture. Then one frame three ways from the same picture:
        // drawn as the game draws it, drawn through the recorder, and replayed.
        auto* software = dynamic_cast<DDraw7GraphicsPlatform*>(GetGraphicsPlatform());
        Timing drawing;
        DrawReplay::Recording recording;
        size_t recordedDraws = 0, pixelCount = 0, recorderDiffers = 0, replayDiffers = 0;
        int notRecorded = 0;
        if (!onDisplay && software && software->GetFramePixels())
        {
            const Rect<int> bounds = software->GetBounds();
            const Graphics::BlitTarget target{software->GetFramePixels(), bounds.width, bounds.height};
            DrawReplay::Recorder recorder;
            const std::function<void()> drawModes = [] { DoubleWork::DrawModes(); };
            const std::function<void()> drawLevel = [drawTwice] {
                DoubleWork::DrawModes();
                if (drawTwice)
                    DoubleWork::DrawModes();
            };
            const std::function<void()> replay = [&] { DrawReplay::Replay(recording, target); };
            const std::function<void()> nextFrame = [&] {
                StepLooper();
                recording = recorder.Record(software, drawModes);
                notRecorded = std::max(notRecorded, recording.notRecorded);
            };
            nextFrame();
            BenchTiming::Batch(drawLevel, FrameBatch);
            BenchTiming::Batch(replay, FrameBatch);
            drawing = measure(drawLevel, &replay, Judged::Drawing, FrameBatch, DrawRounds, &nextFrame);

            keepOnTop();
            StepLooper();
            std::uint32_t* pixels = software->GetFramePixels();
            pixelCount = size_t(bounds.width) * size_t(bounds.height);
            const std::vector<std::uint32_t> start(pixels, pixels + pixelCount);
            DoubleWork::DrawModes();
            const std::vector<std::uint32_t> own(pixels, pixels + pixelCount);
            std::copy(start.begin(), start.end(), pixels);
            recording = recorder.Record(software, drawModes);
            const std::vector<std::uint32_t> recorded(pixels, pixels + pixelCount);
            std::copy(start.begin(), start.end(), pixels);
            DrawReplay::Replay(recording, target);
            recordedDraws = recording.draws.size();
            notRecorded = std::max(notRecorded, recording.notRecorded);
            for (size_t i = 0; i < pixelCount; ++i)
            {
                recorderDiffers += own[i] != recorded[i] ? 1 : 0;
                replayDiffers += pixels[i] != recorded[i] ? 1 : 0;
            }
            size_t kinds[4] = {};
            for (const DrawReplay::Draw& draw : recording.draws)
                ++kinds[draw.kind];
            std::printf("software platform: level drawn %.2f us (processor %.2f), its %zu draws replayed %.2f us "
                        "(processor %.2f: %zu blits, %zu stretched, %zu fills, %zu pixels), %d not recorded; %d of "
                        "%d batches of %d frames counted, live particles %d to %d; pixels differing from the game's "
                        "own drawing: %zu through the recorder, %zu replayed\n",
                        BenchTiming::Median(drawing.ours), BenchTiming::Median(drawing.oursProcessor), recordedDraws,
                        BenchTiming::Median(drawing.reference), BenchTiming::Median(drawing.referenceProcessor),
                        kinds[0], kinds[1], kinds[2], kinds[3], notRecorded, int(drawing.ours.size()), drawing.batches,
                        FrameBatch, drawing.fewestParticles, drawing.mostParticles, recorderDiffers, replayDiffers);
        }

        std::vector<Timing> frames(static_cast<size_t>(SetupCount));
        std::vector<char> started(static_cast<size_t>(SetupCount)), drew(static_cast<size_t>(SetupCount));
        std::vector<std::string> renderers(static_cast<size_t>(SetupCount)), described(static_cast<size_t>(SetupCount));
        started[0] = firstStarted;
        renderers[0] = firstRenderer;
        for (int platformIndex = 0; platformIndex < SetupCount; ++platformIndex)
        {
            const FrameSetup& setup = setups[platformIndex];
            if (platformIndex > 0)
            {
                started[platformIndex] =
                    OpenGraphics(*platform, setup.kind, setup.mode, setup.desktopWidth, setup.desktopHeight);
                renderers[platformIndex] = RendererName();
                keepOnTop();
            }
            if (!started[platformIndex])
                continue;
            described[platformIndex] = Host::DescribeDisplayRenderer();
            // Warm-up: pictures reach the platform's textures and caches.
            for (int i = 0; i < FrameBatch * 2; ++i)
                frameGame();
            // Each batch of frames alternates with as many of the last frame presented again.
            const std::function<void()> presentAgain = [] { PresentAgain::Frame(); };
            frames[platformIndex] = measure(frameGame, &presentAgain, Judged::Frame, FrameBatch, FrameRounds);
            drew[platformIndex] = checkPicture(setup.name);
            const Timing& timing = frames[platformIndex];
            std::printf("%s platform (presents through SDL renderer %s): frame %.2f us, processor time of the "
                        "process %.2f us; %d of %d batches of %d frames counted, live particles %d to %d, %d models "
                        "sent on between batches, %d new starts, fewest rooms seated %d, %d frames not presented\n",
                        setup.name, described[platformIndex].c_str(), BenchTiming::Median(timing.ours),
                        BenchTiming::Median(timing.oursProcessor), int(timing.ours.size()), timing.batches, FrameBatch,
                        timing.fewestParticles, timing.mostParticles, timing.sentOn, timing.restarts, timing.minSeated,
                        timing.missedFrames);
            std::printf("%s: processor time of the X server %.2f us a frame; presenting the last frame again: "
                        "%.2f us, processor time of the process %.2f us, of the X server %.2f us, %d frames not "
                        "presented; ratio %.3f\n",
                        setup.name, BenchTiming::Median(timing.oursServer), BenchTiming::Median(timing.reference),
                        BenchTiming::Median(timing.referenceProcessor), BenchTiming::Median(timing.referenceServer),
                        timing.missedReferenceFrames, BenchTiming::Median(timing.ratios));
        }

        BenchTiming::ReportCheck(std::string(onDisplay ? "X display: " : "") + "game screen with its runway view",
                                 GetRunwayView() && objectCount > 0);
        bool seatedInFrames = true;
        for (const Timing& timing : frames)
            seatedInFrames = seatedInFrames && timing.minSeated == rooms;
        const std::string where = onDisplay ? "X display: " : "";
        BenchTiming::ReportCheck(where + "every room seated",
                                 seatedAtStart == rooms && (onDisplay || update.minSeated == rooms) && seatedInFrames);
        BenchTiming::ReportCheck(where + "racks full", racksFullAtStart);
        BenchTiming::ReportCheck(where + "some models partly dressed", partlyDressedAtStart > 0);
        if (!onDisplay)
        {
            BenchTiming::ReportCheck("runway presenting in every timed step", int(update.ours.size()) == Rounds);
            BenchTiming::ReportInfo("level step vs database of as many plain objects",
                                    BenchTiming::Median(update.ratios));
            BenchTiming::ReportInfo("level step, percent of the 20 ms step", 100.0 * ours / StepMicroseconds);
            BenchTiming::ReportInfo("level step, processor time, % of step",
                                    100.0 * BenchTiming::Median(update.oursProcessor) / StepMicroseconds);
            BenchTiming::ReportCheck("software: level drawn, its draws recorded and replayed",
                                     software && int(drawing.ours.size()) == DrawRounds &&
                                         drawing.fewestParticles > 0 && recordedDraws > 0 && notRecorded == 0);
            BenchTiming::ReportCheck("software: replayed draws give the frame's pixels",
                                     pixelCount > 0 && recorderDiffers == 0 && replayDiffers == 0);
            // Information: the replay is recorded from the drawing it is set against, so drawing
            // the scene twice inside the recorded frame doubles both sides (SceneBench and the idle
            // menu judge the scene's drawing).
            BenchTiming::ReportInfo("software: level drawing vs its draws through the blitter",
                                    drawing.ratios.empty() ? 100.0 : BenchTiming::Median(drawing.ratios));
            BenchTiming::ReportInfo("software: level drawing, processor time, % of step",
                                    100.0 * BenchTiming::Median(drawing.oursProcessor) / StepMicroseconds);
        }
        for (int platformIndex = 0; platformIndex < SetupCount; ++platformIndex)
        {
            const std::string name = setups[platformIndex].name;
            const Timing& timing = frames[platformIndex];
            BenchTiming::ReportCheck(name + " platform started, every frame presented",
                                     started[platformIndex] && timing.missedFrames == 0);
            BenchTiming::ReportCheck(name + " frames: runway and particles in every batch",
                                     int(timing.ours.size()) == FrameRounds && timing.fewestParticles > 0);
            BenchTiming::ReportCheck(name + " frame drew a changing picture", drew[platformIndex]);
            const double wall =
                timing.ours.empty() ? 100.0 : 100.0 * BenchTiming::Median(timing.ours) / StepMicroseconds;
            const double processor = 100.0 * BenchTiming::Median(timing.oursProcessor) / StepMicroseconds;
            const std::string frame = name + " frame (SDL " + renderers[platformIndex] + ")";
            const double ratio = timing.ratios.empty() ? 100.0 : BenchTiming::Median(timing.ratios);
            BenchTiming::ReportCheck(name + ": presenting alone, every frame presented",
                                     !timing.ratios.empty() && timing.missedReferenceFrames == 0);
            if (!onDisplay)
            {
                BenchTiming::ReportInfo(frame + " vs presenting alone", ratio);
                BenchTiming::ReportInfo(frame + ", % of step", wall);
                BenchTiming::ReportInfo(name + " frame, processor time of the process, % of step", processor);
                BenchTiming::ReportInfo(name + " presenting alone, % of step",
                                        100.0 * BenchTiming::Median(timing.reference) / StepMicroseconds);
                continue;
            }
            // On the X display the frame costs the X server too, and where the server runs moves
            // both sides: processor time of the process and the server on both.
            BenchTiming::ReportCheck(name + ": X server's processor time read", timing.serverRead);
            BenchTiming::ReportInfo(frame + " + X server vs presenting alone + X server", ratio);
            // Drawing may run on other threads: the larger of the wall clock and processor time.
            BenchTiming::ReportInfo(frame + ", % of step", std::max(wall, processor));
            BenchTiming::ReportInfo(name + " frame, processor time of the process, % of step", processor);
            BenchTiming::ReportInfo(name + " frame, processor time of the X server, % of step",
                                    100.0 * BenchTiming::Median(timing.oursServer) / StepMicroseconds);
            BenchTiming::ReportInfo(
                name + " presenting alone, process + X server, % of step",
                100.0 * (BenchTiming::Median(timing.referenceProcessor) + BenchTiming::Median(timing.referenceServer)) /
                    StepMicroseconds);
        }
    }

    GetLooper().Reset();
    CloseGraphics();
    platform->Shutdown();
    platform.reset();
    delete files;
    Application::DeleteGameSingletons(audio);
    delete audio;
    DestroyRandomStreams();
    if (!onDisplay)
    {
        // The same frames on a real X display, in a fresh process.
        const VirtualDisplay::Display display("1920x1080x24");
        if (display.Name().empty())
            for (const char* kind : {"software", "hardware"})
                BenchTiming::ReportSkipped(std::string("X display: ") + kind + " full screen 1920x1080 frame",
                                           VirtualDisplay::Display::MissingReason());
        else
        {
            std::printf("X display %s, 1920 x 1080, %s\n", display.Name().c_str(), display.DescribePlacement().c_str());
            std::fflush(stdout);
            const int result = display.Run("--x-display");
            if (result == 1)
                ++BenchTiming::Failures();
            else if (result != 0)
                BenchTiming::ReportCheck("X display: the run finished", false);
        }
    }
    return status ? status : BenchTiming::ExitStatus();
}
