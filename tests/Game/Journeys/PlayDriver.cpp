/*
 * Runs the game inside the test process and plays it the way a person at the window would. Start
 * gives the game a temporary home of its own through environment variables, a simulated clock that
 * moves only when Step advances it, and the game's data folder as its file partitions. Input is
 * posted to the window as mouse and keyboard messages, and Step then ticks the loop so the game
 * handles them. Scene queries walk the visible node tree of the top mode to find buttons, rack
 * items and models. Shutdown undoes Start so that another driver can start later in the same
 * process, and the destructor also removes the home.
 */
#include "PlayDriver.h"

#include "Main/Application.h"
#include "App/ClothingItemData.h"
#include "Screens/LoadingMode.h"
#include "App/StyleManager.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Audio/IAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/Account.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Folders.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/CustomerQueue.h"
#include "Play/DragSource.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Screens/GameMode.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Play/ScoreManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Tree/SceneNode.h"
#include "Screens/InGameMenuMode.h"
#include "Screens/LevelOutroMode.h"
#include "Shell/Display.h"
#include "Shell/Win32ApplicationPlatform.h"
#include "Shell/WinMain.h"
#include "Views/CustomerView.h"
#include "Views/DressingRoomView.h"
#include "Views/RackItemView.h"
#include "Views/RunwayView.h"

#include <cxxabi.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#ifndef PLAYDRIVER_GAME_DIR
// An empty default makes Start look for Data/Groups/Loading.xml relative to the current folder,
// unless Options name a game folder.
#define PLAYDRIVER_GAME_DIR ""
#endif

using namespace Tavrin;

namespace {

namespace fs = std::filesystem;

// Start overrides each of these. Their earlier values, and whether they were set at all, are kept
// in State::savedVariables so that Shutdown can set each one back or unset it.
const char* const SavedVariables[] = {
    "HOME",           "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
    "SDL_AUDIODRIVER"};

// Real time the loading screen's worker may take in any one wait, against a hang: the whole data
// set takes a few seconds under the sanitizers on one core shared with other work.
constexpr int LoadingHangSeconds = 300;

// The loop's time: 20 ms a frame, moved on by the driver only.
class SimulatedClock : public ILoopClock
{
public:
    // Only the driver moves this time: Step adds Looper::StepMilliseconds to now before it ticks,
    // so a run takes the same frames however fast the machine is.
    std::uint32_t GetMilliseconds() override { return now; }
    // Sleep returns at once, so a tick never waits on real time.
    void Sleep(std::uint32_t) override {}
    std::uint32_t now = 100000;
};

// The stand-alone platform with the game's data folder in place of the executable's folder.
class DriverPlatform : public Win32ApplicationPlatform
{
public:
    explicit DriverPlatform(std::wstring gameFolder) : gameFolder(std::move(gameFolder)) {}

    // The base platform's file system is deleted and replaced, so only the replacement is left for
    // Shutdown to delete later through GetFileSystem.
    void Initialize() override
    {
        Win32ApplicationPlatform::Initialize();
        if (HasFileSystem())
            delete &GetFileSystem();
        auto* files = new Win32FileSystem();
        // Partitions 0 and 1 both read the game folder. Partitions 2 and 3 follow the user-data
        // and documents folders, which Start has moved under the temporary home.
        files->AddPartition(0, new Win32FileSystemPartition(gameFolder));
        files->AddPartition(1, new Win32FileSystemPartition(gameFolder));
        files->AddPartition(2, new Win32FileSystemPartition(Tavrin::GetUserDataFolder()));
        files->AddPartition(3, new Win32FileSystemPartition(Tavrin::GetDocumentsFolder()));
        files->Initialize();
    }

private:
    std::wstring gameFolder;
};

std::string Narrow(const std::wstring& text)
{
    // The wide text goes through std::filesystem::path, so it is converted with the path's own
    // narrow encoding.
    return fs::path(text).string();
}

std::string ClassName(const void* object, const std::type_info& type)
{
    if (!object)
        return "(none)";
    int status = 0;
    // __cxa_demangle allocates the readable name with malloc, so the name is freed after it is
    // copied. If demangling fails (status not zero), the raw type name is used instead.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

std::string ModeClass(ApplicationMode* mode)
{
    // typeid on the dereferenced pointer gives the dynamic type, so the concrete mode class is
    // reported rather than ApplicationMode.
    return mode ? ClassName(mode, typeid(*mode)) : "(none)";
}

// Every node of the tree, depth first.
void Walk(SceneNode* node, const std::function<bool(SceneNode*)>& visit)
{
    // When visit returns false, that node's children are skipped. FindNode and FindRackItem use
    // this to prune invisible branches and to stop once they have a match.
    if (!node || !visit(node))
        return;
    for (SceneNode* child : node->GetChildren())
        Walk(child, visit);
}

bool OnScreen(const Vector2<int>& at)
{
    // The game area is 800 by 600 game pixels. Points outside it are treated as not found rather
    // than clicked.
    return at.x >= 0 && at.y >= 0 && at.x < 800 && at.y < 600;
}

int ScoreFor(RackItem* item, const Label& style)
{
    const ClothingItemData* data = &item->GetClothingItem()->GetData();
    const StyleManager& styles = StyleManager::Instance();
    int score = styles.ScoreItemForStyle(data, style, false);
    // A suit's score is the sum of the false and true scorings. A top keeps only the true scoring.
    // Every other type keeps only the false scoring.
    if (item->GetClothingItem()->GetClothingType() == ClothingSuit)
        score += styles.ScoreItemForStyle(data, style, true);
    else if (item->GetClothingItem()->GetClothingType() == ClothingTop)
        score = styles.ScoreItemForStyle(data, style, true);
    return score;
}

}

// Holds everything that Start sets up and Shutdown takes apart. The driver's header never shows
// these types because they sit behind a pointer.
struct PlayDriver::State
{
    SimulatedClock clock;
    std::unique_ptr<Application> application;
    DriverPlatform* platform = nullptr;
    BASSAudioPlatform* audio = nullptr;
    std::string home;
    std::string savedFolder;
    // Variable name to a pair: whether it was set before Start, and its value then.
    std::map<std::string, std::pair<bool, std::string>> savedVariables;
    bool started = false;
    // True between Press and Release, so that MoveTo reports the left button held and the game
    // sees a drag.
    bool down = false;
    bool renderingSuspended = false;
    // Captured in Start, after the environment was redirected, so they name folders inside the
    // temporary home even after Shutdown.
    std::string userData, documents;
};

PlayDriver::PlayDriver() : PlayDriver(Options())
{
}

PlayDriver::PlayDriver(const Options& options) : options(options), state(std::make_unique<State>())
{
    // An empty folder in the options falls back to the compile-time default.
    if (this->options.gameFolder.empty())
        this->options.gameFolder = PLAYDRIVER_GAME_DIR;
}

PlayDriver::~PlayDriver()
{
    // Shutdown comes first so that the environment and the current folder are restored before the
    // home folder is removed.
    Shutdown();
    std::error_code ignored;
    // With keepHome set, the folder is left in place and its path is printed so the files can be
    // inspected after the run.
    if (options.keepHome)
        std::fprintf(stderr, "play driver: the home folder is kept: %s\n", state->home.c_str());
    else if (!state->home.empty())
        fs::remove_all(state->home, ignored);
}

bool PlayDriver::Start()
{
    // A second Start on a running driver does nothing and returns false.
    if (state->started)
        return false;
    State& s = *state;
    if (!fs::exists(fs::path(options.gameFolder) / "Data" / "Groups" / "Loading.xml"))
    {
        std::fprintf(stderr, "play driver: no data set in %s: build the target strutvale_data first\n",
                     options.gameFolder.c_str());
        return false;
    }
    // A home of its own, so that nothing of the user's is read or touched.
    std::string pattern = (fs::temp_directory_path() / "strutvale-play-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place and creates the folder, which is why the
    // pattern's own storage is passed.
    if (!mkdtemp(pattern.data()))
        return false;
    s.home = pattern;
    fs::create_directories(s.home + "/run");
    // The single-instance lock takes a runtime folder only when it is private to the user.
    fs::permissions(s.home + "/run", fs::perms::owner_all, fs::perm_options::replace);
    // The old values are saved before any setenv, so that Shutdown restores what the process had
    // before this run.
    for (const char* name : SavedVariables)
    {
        const char* value = std::getenv(name);
        s.savedVariables[name] = {value != nullptr, value ? value : ""};
    }
    // The game's user-data and documents folders are derived from these variables, so everything
    // it writes lands under the temporary home.
    setenv("HOME", s.home.c_str(), 1);
    setenv("XDG_DATA_HOME", (s.home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (s.home + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (s.home + "/Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (s.home + "/run").c_str(), 1);
    // The dummy drivers let the game run without a real display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::error_code ignored;
    // The current folder is saved so that Shutdown can return to it.
    s.savedFolder = fs::current_path(ignored).string();

    ResetLogFile();
    // A new run: the display's latch that keeps 3D off once the software platform ran starts
    // open again, as in a process of its own.
    if (CDisplay::Exists())
        CDisplay::Get().SetUse3D(true);
    // The looper is process-wide. Reset clears whatever an earlier driver left, and the simulated
    // clock must be in place before Initialize reads any time.
    Looper& looper = GetLooper();
    looper.Reset();
    looper.SetClock(&s.clock);
    InstallShell();
    s.application = std::make_unique<Application>();
    // With sound off, a no-sound audio platform is created before the loop initializes. Otherwise
    // none is made here.
    if (!options.sound)
        s.audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
    s.platform = new DriverPlatform(fs::path(options.gameFolder).wstring());
    // Drawing::Never suspends rendering before initialization. The flag records this for Shutdown,
    // whose looper reset ends the suspension.
    if (options.drawing == Drawing::Never)
    {
        SuspendRendering();
        s.renderingSuspended = true;
    }
    // The folders the game will choose, from the application's names.
    s.userData = Narrow(Tavrin::GetUserDataFolder());
    s.documents = Narrow(Tavrin::GetDocumentsFolder());
    // started is set before Initialize, so a failed initialization still gets torn down by
    // Shutdown or the destructor.
    s.started = true;
    if (!looper.Initialize())
        return false;
    // The random streams are created from the options' seed only after the loop has initialized.
    // Timing then restarts from the simulated clock's current value.
    CreateRandomStreams(options.seed);
    looper.RestartTiming();
    return true;
}

bool PlayDriver::IsRunning() const
{
    // Before Start, after Shutdown, or once the loop or the platform has been asked to quit, this
    // is false. Step and StepUntil stop on it.
    if (!state->started || !state->platform)
        return false;
    return !GetLooper().IsQuitting() && !state->platform->IsQuitRequested();
}

void PlayDriver::Shutdown()
{
    State& s = *state;
    // This returns early when nothing is running, so calling it twice (for example by hand and
    // then from the destructor) is harmless.
    if (!s.started)
        return;
    s.started = false;
    Looper& looper = GetLooper();
    if (options.fullShutdown)
    {
        // The loop's own end, as after a run: for a process that ends next.
        looper.Shutdown();
        // In this branch the pointers are only forgotten here. Nothing is deleted by the driver.
        s.platform = nullptr;
        s.audio = nullptr;
    }
    else
    {
        // The same order without ending the process-wide registries (labels, singletons), so
        // that the process can go on running tests.
        looper.Reset();
        if (s.application)
            s.application->Shutdown();
        if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        {
            graphics->Shutdown();
            delete graphics;
        }
        if (IAudioPlatform* audio = GetAudioPlatform())
            audio->Shutdown();
        if (s.platform)
        {
            s.platform->DestroyWindow();
            s.platform->Shutdown();
        }
        Application::DeleteGameSingletons();
        if (IAudioPlatform* audio = GetAudioPlatform())
            delete audio;
        s.audio = nullptr;
        if (HasFileSystem())
            delete &GetFileSystem();
        delete s.platform;
        s.platform = nullptr;
        GetClothingItemNames().clear();
        ClearNodeFactories();
        DestroyRandomStreams();
    }
    // The reset also ends a suspended rendering.
    s.renderingSuspended = false;
    // Both branches end with a reset loop, no clock and no window factories, so a later Start
    // begins from the same state as a fresh process.
    looper.Reset();
    looper.SetClock(nullptr);
    Window::SetPlatformFactory(nullptr);
    Window::SetDefaultPlatformFactory(nullptr);
    Window::ResetState();
    s.application.reset();
    ResetLogFile();

    std::error_code ignored;
    if (!s.savedFolder.empty())
        fs::current_path(s.savedFolder, ignored);
    // A variable that had no value before Start is unset again rather than set to an empty string.
    for (const auto& [name, value] : s.savedVariables)
    {
        if (value.first)
            setenv(name.c_str(), value.second.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // The saved values are cleared, so a second Shutdown has nothing to restore.
    s.savedVariables.clear();
}

// --- Time -----------------------------------------------------------------------------------

void PlayDriver::TakeMessages()
{
    if (!state->platform)
        return;
    // Posted input is handed to the looper before each frame. Draining stops as soon as a quit is
    // requested.
    while (state->platform->HasMessage() && !state->platform->IsQuitRequested())
        state->platform->ProcessMessage(&GetLooper());
}

// Each frame takes messages, advances the clock by one step and ticks until the looper records an
// update at the new time. A tick may draw instead of update when the picture is stale, so up to
// three ticks are allowed. Example: a frame whose first tick draws and whose second tick updates
// takes two ticks.
void PlayDriver::Step(int frames)
{
    Looper& looper = GetLooper();
    for (int i = 0; i < frames && IsRunning(); ++i)
    {
        TakeMessages();
        if (!IsRunning())
            return;
        // The loading screen's worker runs in real time: give it some.
        const bool loading = dynamic_cast<LoadingMode*>(TopMode()) != nullptr;
        state->clock.now += Looper::StepMilliseconds;
        // A tick updates, or draws when the last picture is too old; then it updates.
        for (int tick = 0; tick < 3 && looper.GetLastUpdateTime() != state->clock.now && IsRunning(); ++tick)
            looper.Tick();
        // Drawing::EveryFrame adds a tick after the update, so a picture is made every frame.
        if (options.drawing == Drawing::EveryFrame && IsRunning())
            looper.Tick();
        // frame counts every stepped frame, including those taken inside Click and the waits, and
        // PlayLevel's cap is measured against it.
        ++frame;
        WatchRunway();
        if (loading)
            std::this_thread::sleep_for(std::chrono::milliseconds(options.loadingPauseMilliseconds));
    }
}

// Counts each time a photo display appears after a frame with none. Example: frames showing none,
// none, A, A, none, B count two walks.
void PlayDriver::WatchRunway()
{
    GameMode* game = GetGameMode();
    auto* runway = game ? dynamic_cast<RunwayView*>(game->FindByName(Label("RUNWAY_VIEW"))) : nullptr;
    // A walk's photo display goes before the next walk begins.
    const void* display = runway ? runway->GetPhotoDisplay() : nullptr;
    if (display && !lastPhotoDisplay)
        ++walksPhotographed;
    lastPhotoDisplay = display;
}

void PlayDriver::StepSeconds(float seconds)
{
    // Seconds are rounded to the nearest whole frame. With 20 ms steps, 1.0 s gives 50 frames and
    // 0.03 s gives 1.5 + 0.5, which truncates to 2.
    Step(int(seconds * 1000.0f / float(Looper::StepMilliseconds) + 0.5f));
}

// The condition is checked before each step, so one that already holds returns true with no frame
// taken. A negative cap means the options' default. A cap of 0 fails at once unless the condition
// already holds.
bool PlayDriver::StepUntil(const std::function<bool()>& condition, int cap)
{
    if (cap < 0)
        cap = options.defaultFrameCap;
    // How many frames the loading screen's worker takes depends on the machine: those frames
    // count towards no cap, only towards a guard of real time against a worker that hangs.
    const auto loadingLimit = std::chrono::steady_clock::now() + std::chrono::seconds(LoadingHangSeconds);
    int counted = 0;
    while (!condition())
    {
        if (!IsRunning() || counted == cap)
            return false;
        const auto* loading = dynamic_cast<LoadingMode*>(TopMode());
        // Frames while the loading screen is still loading are not counted against the cap. Only
        // the real-time limit ends them.
        if (!loading || !loading->IsLoading())
            ++counted;
        else if (std::chrono::steady_clock::now() > loadingLimit)
            return false;
        Step();
    }
    return true;
}

bool PlayDriver::WaitForTopModeNamed(const std::string& className, int cap)
{
    // The mode must be on top with no mode changes waiting, so a click that follows is not dropped
    // mid-transition.
    return StepUntil([&] { return TopModeName() == className && !GetLooper().HasPendingModeOperations(); }, cap);
}

// --- Input ----------------------------------------------------------------------------------

void PlayDriver::Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Input posted before Start or without a window is dropped without error.
    if (!state->platform)
        return;
    if (state->platform && state->platform->GetWindow())
        Host::PostMessage(state->platform->GetWindow(), message, wParam, lParam);
}

// Game coordinates are scaled to the window's client area. Example: with a game 800 wide shown in
// a client area 1600 wide, x 10 becomes (10 + 0.5) × 1600 / 800 = 21.
std::intptr_t PlayDriver::ClientPoint(int x, int y) const
{
    // The window's client area may be larger than the game (full screen): the point where a
    // hand would touch it for that game point.
    if (!state->platform)
        return Host::MAKELPARAM(x, y);
    Host::RECT client = {0, 0, 0, 0};
    const WindowMode& mode = state->platform->GetWindowMode();
    if (state->platform->GetWindow() && Host::GetClientRect(state->platform->GetWindow(), &client) && mode.width > 0 &&
        mode.height > 0)
    {
        const int width = client.right - client.left, height = client.bottom - client.top;
        if (width > 0 && height > 0)
        {
            // The middle of the client pixels that map to the game pixel.
            x = int((float(x) + 0.5f) * float(width) / float(mode.width));
            y = int((float(y) + 0.5f) * float(height) / float(mode.height));
        }
    }
    return Host::MAKELPARAM(x, y);
}

void PlayDriver::MoveTo(int x, int y)
{
    // While the button is held, moves carry MK_LBUTTON so the game treats them as dragging.
    Post(Host::WM_MOUSEMOVE, state->down ? Host::MK_LBUTTON : 0, ClientPoint(x, y));
}

void PlayDriver::Press(int x, int y)
{
    state->down = true;
    Post(Host::WM_LBUTTONDOWN, Host::MK_LBUTTON, ClientPoint(x, y));
}

void PlayDriver::Release(int x, int y)
{
    state->down = false;
    Post(Host::WM_LBUTTONUP, 0, ClientPoint(x, y));
}

// Waits at most 10 frames for mode changes to settle. The move gets a frame of its own so the game
// sees the pointer there before the press. Press and release then share the next frame.
void PlayDriver::Click(int x, int y)
{
    // Input is dropped while mode changes wait: let them happen first.
    StepUntil([] { return !GetLooper().HasPendingModeOperations(); }, 10);
    MoveTo(x, y);
    Step();
    Press(x, y);
    Release(x, y);
    Step();
}

void PlayDriver::PressKey(int virtualKey)
{
    // As with Click, the key is sent only after mode changes settle, so it is not dropped.
    StepUntil([] { return !GetLooper().HasPendingModeOperations(); }, 10);
    Post(Host::WM_KEYDOWN, std::uintptr_t(virtualKey), 0);
    Post(Host::WM_KEYUP, std::uintptr_t(virtualKey), 0);
    Step();
}

// Only letters, digits and spaces are sent, and anything else is skipped. Each key code is the
// uppercase character, as in the desktop's virtual keys. Example: "ab 1!" sends A, B, space and 1,
// each followed by its typed character.
void PlayDriver::TypeText(const std::string& text)
{
    StepUntil([] { return !GetLooper().HasPendingModeOperations(); }, 10);
    for (char c : text)
    {
        const unsigned char character = static_cast<unsigned char>(c);
        int key = std::toupper(character);
        if (!std::isalnum(character) && c != ' ')
            continue;
        // The key as the keyboard sends it, with the character the desktop typed behind it.
        Post(Host::WM_KEYDOWN, std::uintptr_t(key), Host::KEY_FROM_KEYBOARD);
        Post(Host::WM_CHAR, std::uintptr_t(character), 0);
        Post(Host::WM_KEYUP, std::uintptr_t(key), Host::KEY_FROM_KEYBOARD);
    }
    Step();
}

void PlayDriver::CloseWindow()
{
    // Closing goes through the window's own message, as a person closing it would.
    Post(Host::WM_CLOSE, 0, 0);
}

// --- The live scene -------------------------------------------------------------------------

ApplicationMode* PlayDriver::TopMode() const
{
    const auto& modes = GetLooper().GetModes();
    // The last mode in the looper's list is the one on top.
    return modes.empty() ? nullptr : modes.back();
}

std::string PlayDriver::TopModeName() const
{
    return ModeClass(TopMode());
}

std::vector<std::string> PlayDriver::ModeNames() const
{
    std::vector<std::string> names;
    // Names run from the bottom mode to the top one.
    for (ApplicationMode* mode : GetLooper().GetModes())
        names.push_back(ModeClass(mode));
    return names;
}

SceneNode* PlayDriver::FindNode(const char* name, ApplicationMode* mode) const
{
    // Without a mode the top one is searched. A mode that is not a scene has no nodes and gives
    // null.
    auto* scene = dynamic_cast<SceneApplicationMode*>(mode ? mode : TopMode());
    if (!scene || !scene->GetRootNode())
        return nullptr;
    const Label wanted(name);
    SceneNode* found = nullptr;
    // The world tree is updated first so that visibility is current. Invisible branches are
    // pruned, and the first match in depth-first order wins.
    scene->GetRootNode()->UpdateWorldTree();
    Walk(scene->GetRootNode(), [&](SceneNode* node) {
        if (found || !node->IsWorldVisible())
            return false;
        if (node->GetNodeName() == wanted)
        {
            found = node;
            return false;
        }
        return true;
    });
    return found;
}

bool PlayDriver::FindButton(const char* name, Rect<float>& box, ApplicationMode* mode) const
{
    SceneNode* node = FindNode(name, mode);
    if (!node)
        return false;
    // A disabled button, or a node with an empty box, counts as not found, so ClickButton never
    // clicks it.
    if (auto* button = dynamic_cast<ButtonNode*>(node))
        if (!button->IsEnabled())
            return false;
    box = node->GetWorldBounds();
    return box.width > 0 && box.height > 0;
}

bool PlayDriver::ClickButton(const char* name)
{
    // Waits for mode changes to settle before looking, so the button belongs to the mode that will
    // take the click.
    StepUntil([] { return !GetLooper().HasPendingModeOperations(); }, 10);
    Rect<float> box;
    if (!FindButton(name, box))
        return false;
    Click(int(box.x + box.width / 2), int(box.y + box.height / 2));
    return true;
}

Vector2<int> PlayDriver::Centre(SceneNode* node)
{
    // Bounds are read after a world-tree update, so they reflect the node's current transform.
    node->UpdateWorldTree();
    const Rect<float>& box = node->GetWorldBounds();
    return Vector2<int>(int(box.x + box.width / 2), int(box.y + box.height / 2));
}

// --- Screens --------------------------------------------------------------------------------

bool PlayDriver::Answer(const std::string& modeName, const char* button, int cap)
{
    // Fails if the mode never comes up or has no usable button. Success means the top mode changed
    // and the change settled within the cap.
    if (!WaitForTopModeNamed(modeName, cap))
        return false;
    ApplicationMode* shown = TopMode();
    if (!ClickButton(button))
        return false;
    return StepUntil([&] { return TopMode() != shown && !GetLooper().HasPendingModeOperations(); }, cap);
}

bool PlayDriver::AnswerLevelOverlays(std::vector<std::string>* answered)
{
    // First waits for a game mode to exist. Overlays above it are then answered one at a time
    // until the game mode itself is on top.
    if (!StepUntil([&] { return GetGameMode() != nullptr; }))
        return false;
    // A level opens a handful; more would be a loop.
    for (int overlay = 0; overlay < 16; ++overlay)
    {
        StepUntil([] { return !GetLooper().HasPendingModeOperations(); }, 20);
        if (!TopMode() || !GetGameMode())
            return false;
        if (TopMode() == GetGameMode())
            return true;
        const std::string top = TopModeName();
        // The button is chosen by overlay class, and any unknown overlay gets "OKButton". answered
        // receives the class names in the order they were dismissed.
        const char* button = top == "InterstitialMode" ? "NextButton"
                             : top == "LevelIntroMode" ? "playButton"
                             : top == "InGameMenuMode" ? "ResumeGameButton"
                                                       : "OKButton";
        if (!Answer(top, button))
            return false;
        if (answered)
            answered->push_back(top);
    }
    // Sixteen overlays without reaching the game mode counts as failure.
    return false;
}

bool PlayDriver::ReachMainMenu(const std::string& profileName, int loadingCap)
{
    // A fresh home shows the first-account screen after loading. The name is typed, Yes is
    // answered, and the main menu must be on top immediately after.
    if (!WaitForTopModeNamed("FirstAccountMode", loadingCap))
        return false;
    TypeText(profileName);
    return Answer("FirstAccountMode", "YesButton") && TopModeName() == "MainMenuMode";
}

// --- The level ------------------------------------------------------------------------------

GameMode* PlayDriver::GetGameMode() const
{
    // The first game mode from the bottom is returned, even when overlays cover it.
    for (ApplicationMode* mode : GetLooper().GetModes())
        if (auto* game = dynamic_cast<GameMode*>(mode))
            return game;
    return nullptr;
}

GameLevel* PlayDriver::GetLevel() const
{
    GameMode* game = GetGameMode();
    return game ? game->GetLevel() : nullptr;
}

bool PlayDriver::FindRackItem(RackItem* item, Vector2<int>& at) const
{
    GameMode* game = GetGameMode();
    if (!game || !item)
        return false;
    bool found = false;
    game->GetRootNode()->UpdateWorldTree();
    Walk(game->GetRootNode(), [&](SceneNode* node) {
        if (found)
            return false;
        auto* view = dynamic_cast<RackItemView*>(node->GetController());
        // Dragged copies are skipped so the rack's own view is found. The first matching view ends
        // the walk, and it counts only if its clickRect spot hit-tests and lies on screen.
        if (view && !view->IsDraggedCopy() && view->GetItem() == item && node->IsWorldVisible())
        {
            SceneNode* spot = view->GetSpotNode("clickRect");
            if (spot && spot->GetHitTest())
            {
                at = Centre(spot);
                found = OnScreen(at);
            }
            return false;
        }
        return true;
    });
    return found;
}

bool PlayDriver::FindCustomer(Customer* customer, Vector2<int>& at) const
{
    DressingRoom* room = customer ? customer->GetDressingRoom() : nullptr;
    SceneNode* attach = room ? room->GetCharacterAttachNode() : nullptr;
    if (!attach)
        return false;
    for (SceneNode* child : attach->GetChildren())
        if (auto* view = dynamic_cast<CustomerView*>(child->GetController()))
            if (view->GetCustomer() == customer && view->HasEntered())
            {
                SceneNode* bounds = view->GetRootNode()->GetChild(ObjectID("modelImageBounds"));
                if (!bounds)
                    return false;
                bounds->UpdateWorldTree();
                const Rect<float>& box = bounds->GetWorldBounds();
                // High on her figure, clear of the go button below.
                at = Vector2<int>(int(box.x + box.width / 3), int(box.y + 60));
                return OnScreen(at);
            }
    return false;
}

bool PlayDriver::CarryTo(RackItem* item, Customer* customer)
{
    Vector2<int> from, to;
    if (!FindRackItem(item, from) || !FindCustomer(customer, to))
        return false;
    // A click picks it up, a second one puts it on her.
    Click(from.x, from.y);
    // After the first click the item must be the one being dragged, or the carry is abandoned
    // before touching the model.
    if (GetCurrentDragSource<RackItem*>() != item)
        return false;
    Click(to.x, to.y);
    ClothingItem* clothing = item->GetClothingItem();
    // Success is judged by the model's slot for the item's type holding this very garment.
    const bool worn = clothing && customer->GetWornItem(ClothingType(clothing->GetClothingType())) == clothing;
    if (!worn && GetCurrentDragSource<RackItem*>() == item)
    {
        // Not taken: a click where it came from puts it back.
        Click(from.x, from.y);
    }
    // itemsCarried counts only garments that ended up worn.
    if (worn)
        ++itemsCarried;
    return worn;
}

// Each call makes at most one move. First it sends a dressed model down the runway. If there is
// none, it carries the best-ranked garment to a model who is dressing. It returns false when
// neither is possible.
bool PlayDriver::PlayMoveInLevel(GameLevel* level)
{
    GameMode* game = GetGameMode();
    // A model who is dressed and whose go button shows goes first.
    for (HeldObject<DressingRoomView>* held : HeldObject<DressingRoomView>::GetInstances(game))
    {
        DressingRoomView* view = held->GetHeld();
        DressingRoom* room = view->GetRoom();
        Customer* model = room ? room->GetOccupant() : nullptr;
        if (!model || model->GetState() == Customer::OnRunway || !model->IsOutfitComplete())
            continue;
        SceneNode* go = view->GetRootNode() ? view->GetRootNode()->GetChild(ObjectID("go_button")) : nullptr;
        auto* button = dynamic_cast<ButtonNode*>(go);
        if (!button || !button->IsWorldVisible() || !button->IsEnabled())
            continue;
        // Accessories first while the racks have some that suit her.
        bool wantsMore = false;
        // She is held back while any on-screen, available, unwrapped accessory fits a slot of hers
        // that is still empty.
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
                if (item->IsAvailable() && !item->IsWrapped() && item->GetClothingItem() &&
                    IsAccessoryType(item->GetClothingItem()->GetClothingType()) &&
                    !model->GetWornItem(ClothingType(item->GetClothingItem()->GetClothingType())))
                {
                    Vector2<int> at;
                    if (FindRackItem(item, at))
                        wantsMore = true;
                }
        if (wantsMore)
            continue;
        Click(Centre(button));
        // She counts as sent once she is on the runway or has left the room.
        if (model->GetState() == Customer::OnRunway || room->GetOccupant() != model)
            ++modelsSent;
        return true;
    }

    // Then the model closest to done gets her next garment.
    struct Choice
    {
        RackItem* item = nullptr;
        Customer* model = nullptr;
        int score = -1;
    };
    Choice best;
    for (DressingRoom* room : level->GetDressingRooms())
    {
        Customer* model = room->GetOccupant();
        Vector2<int> at;
        if (!model || model->GetState() != Customer::Dressing || !FindCustomer(model, at))
            continue;
        const Label style = room->GetStyleEntry().style;
        // The best on-screen item of each type for her style.
        std::map<int, std::pair<RackItem*, int>> offers;
        for (Rack* rack : level->GetRacks())
            for (RackItem* item : rack->GetItems())
            {
                if (!item->IsAvailable() || item->IsWrapped() || !item->GetClothingItem())
                    continue;
                Vector2<int> spot;
                if (!FindRackItem(item, spot))
                    continue;
                const int type = item->GetClothingItem()->GetClothingType();
                const int score = ScoreFor(item, style);
                auto found = offers.find(type);
                if (found == offers.end() || score > found->second.second)
                    offers[type] = {item, score};
            }
        auto offer = [&](int type) {
            // A type with no offer gives a null item and a score of -1.
            return offers.count(type) ? offers[type] : std::make_pair((RackItem*)nullptr, -1);
        };
        RackItem* next = nullptr;
        int score = -1;
        const bool hasBody = model->GetSuit() || (model->GetTop() && model->GetBottom());
        // With nothing on her body, a suit wins if it scores at least as much as a top and bottom
        // together, and otherwise the top goes first. Example: suit 7 against top 4 and bottom 2
        // (6) picks the suit, and suit 5 picks the top.
        if (!model->GetSuit() && !model->GetTop() && !model->GetBottom())
        {
            const auto suit = offer(ClothingSuit), top = offer(ClothingTop), bottom = offer(ClothingBottom);
            const int separates = (top.first && bottom.first) ? top.second + bottom.second : -1;
            if (suit.first && suit.second >= separates)
                next = suit.first, score = suit.second;
            else if (top.first && bottom.first)
                next = top.first, score = top.second;
        }
        else if (!hasBody)
        {
            // With half the body dressed, the missing half is offered.
            const auto missing = offer(model->GetTop() ? ClothingBottom : ClothingTop);
            next = missing.first, score = missing.second;
        }
        // Shoes come only after the body is covered. Accessories come only after the shoes, in
        // type order from ClothingGlasses, taking the first empty slot that has an offer.
        if (!next && hasBody && !model->GetShoes())
        {
            const auto shoes = offer(ClothingShoes);
            next = shoes.first, score = shoes.second;
        }
        if (!next && hasBody && model->GetShoes())
            for (int type = ClothingGlasses; type < ClothingTypeCount && !next; ++type)
                if (!model->GetWornItem(ClothingType(type)))
                {
                    const auto accessory = offer(type);
                    next = accessory.first, score = accessory.second;
                }
        if (!next)
            continue;
        // The model with most on comes first, so that the runway never waits long.
        int worn = 0;
        for (int slot = 0; slot < ClothingTypeCount; ++slot)
            worn += model->GetWornItem(ClothingType(slot)) ? 1 : 0;
        // The number of worn items outweighs the score. Example: 3 worn with score 12 gives 3012,
        // which beats 2 worn with score 900 (2900).
        const int rank = worn * 1000 + score;
        if (rank > best.score)
            best = Choice{next, model, rank};
    }
    if (best.item)
        return CarryTo(best.item, best.model);
    return false;
}

bool PlayDriver::PlayOneMove()
{
    GameMode* game = GetGameMode();
    ApplicationMode* top = TopMode();
    // An outro or a missing game gives no move.
    if (!game || !top || dynamic_cast<LevelOutroMode*>(top))
        return false;
    if (top != game)
    {
        // An overlay over the level: a pause menu opened by the window is left, anything else
        // (tutorial, style card, story page, intro) is answered with its button.
        if (dynamic_cast<InGameMenuMode*>(top))
            return ClickButton("ResumeGameButton");
        // The names are tried in this order, and the first enabled, visible button found is
        // clicked.
        for (const char* name : {"OKButton", "okbutton", "playButton", "NextButton"})
            if (ClickButton(name))
                return true;
        return false;
    }
    GameLevel* level = game->GetLevel();
    // A finished level gives no move, so PlayLevel just steps until the outro appears.
    if (!level || level->IsLevelOver())
        return false;
    return PlayMoveInLevel(level);
}

bool PlayDriver::PlayLevel(int cap)
{
    // The cap is in frames on the shared counter, so frames spent inside clicks count too.
    const std::int64_t end = frame + cap;
    while (frame < end && IsRunning())
    {
        if (dynamic_cast<LevelOutroMode*>(TopMode()))
            return true;
        if (!GetGameMode())
            return false;
        // When no move was made, a frame passes so that the game can change state.
        if (!PlayOneMove())
            Step();
    }
    return dynamic_cast<LevelOutroMode*>(TopMode()) != nullptr;
}

// --- Where things are -----------------------------------------------------------------------

std::string PlayDriver::Where() const
{
    std::ostringstream text;
    // Describes where the run stands, for failure messages: step name, frame, the mode stack from
    // bottom to top, and any waiting mode changes.
    text << "step '" << stepName << "', frame " << frame << ", modes:";
    const std::vector<std::string> names = ModeNames();
    if (names.empty())
        text << " (none)";
    for (std::size_t i = 0; i < names.size(); ++i)
        text << (i ? " > " : " ") << names[i];
    if (GetLooper().HasPendingModeOperations())
        text << " (mode changes waiting)";
    if (GameLevel* level = GetLevel())
    {
        // The score manager is read with the game mode made current.
        ScopedCurrentMode scope(GetGameMode());
        const ScoreManager* scores = GetScoreManager();
        const CustomerQueue* queue = level->GetCustomerQueue();
        text << "; level: score " << (scores ? scores->GetScore() : 0) << ", clock " << level->GetTimeLeft() << " s, "
             << (queue ? queue->GetRemaining() : 0) << " models to come, " << modelsSent << " sent, " << itemsCarried
             << " garments carried";
    }
    if (!IsRunning())
        text << " (the loop has quit)";
    return text.str();
}

std::string PlayDriver::GetHomeFolder() const
{
    return state->home;
}

std::string PlayDriver::GetUserDataFolder() const
{
    return state->userData;
}

std::string PlayDriver::GetDocumentsFolder() const
{
    return state->documents;
}

std::string PlayDriver::GetLogPath() const
{
    // The log lives in the user-data folder captured at Start. Before Start this is empty.
    return state->userData.empty() ? std::string() : state->userData + "/LOG.TXT";
}

std::string PlayDriver::ReadLog() const
{
    // The log is flushed first so the file holds lines written up to now.
    FlushLog();
    std::ifstream file(GetLogPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> PlayDriver::LogErrors() const
{
    // Matching is a case-insensitive substring test, so "Failed" or "missing" anywhere in a line
    // flags it. A line is added once even if several signs match.
    static const char* const signs[] = {"error",   "could not", "cannot",    "failed",    "unhandled",
                                        "assert",  "not built", "no layout", "not found", "missing",
                                        "invalid", "exception", "broken"};
    std::vector<std::string> errors;
    std::istringstream lines(ReadLog());
    std::string line;
    while (std::getline(lines, line))
    {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* sign : signs)
            if (lower.find(sign) != std::string::npos)
            {
                errors.push_back(line);
                break;
            }
    }
    return errors;
}

std::vector<std::string> PlayDriver::FilesIn(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    std::error_code error;
    // Only regular files with the exact extension (dot included) are kept, sorted for a stable
    // order. A folder that cannot be read gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == extension)
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool PlayDriver::ReadSavedRecord(const std::string& profileFile, const std::string& level, LevelSaveRecord& record)
{
    // A file system of its own over the profile's folder, as the game reads it at its next start.
    if (HasFileSystem())
        return false;
    const fs::path file(profileFile);
    Win32FileSystem files;
    // Partition 2 is the profile's folder, and the account is opened from it by stem and
    // extension.
    files.AddPartition(2, new Win32FileSystemPartition(file.parent_path().wstring()));
    try
    {
        Account account(FilePath(2, L".", file.stem().wstring(), file.extension().wstring()));
        LevelSaveRecord::Bytes bytes = {};
        const std::wstring key = fs::path(level).wstring();
        // A missing key, or fewer bytes than a whole record, gives false. Any standard exception
        // while opening or reading the account also gives false.
        if (!account.HasValue(key) ||
            account.ReadData(key, bytes.data(), LevelSaveRecord::Size) < LevelSaveRecord::Size)
            return false;
        record = LevelSaveRecord::FromBytes(bytes);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
