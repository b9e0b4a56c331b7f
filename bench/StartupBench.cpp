// Start-up to the main menu with the full data set, headless: the game as its executable starts
// it (the application, the loop's start-up with its window and graphics platform, the loading
// screen with its worker and splash pictures, the loop ticking in real time) until the main menu
// is on screen, against the same groups loaded one after another by one thread with no screen.
// Each run is a fresh process (this program started again with "--menu" or "--alone"), as the
// game loads once into fresh memory. Prints the seconds to the main menu and their ratio to the
// one-thread load; the loading screen's time, from the end of the loop's start-up (window,
// graphics, audio) to the end of loading, against the one-thread load (target: at most 1.3); the
// length of the splash pictures, which the main menu waits for; the processor time of the whole
// process to the end of loading against that of the one-thread load (for information: on a busy
// machine the loading thread waits for a processor, which the wall clock counts); and the peak
// resident memory at the main menu.
// Then the idle main menu in full screen on a 1920 x 1080 desktop, as a new player first sees
// it, on each graphics platform, three starts each: half-second rounds of the menu at the loop's
// pace alternating with as long of the frame on screen presented again once a step through the
// same platform and window, nothing of the game stepped or drawn. Judged is the menu's processor
// time a frame (the whole process, every thread) against that of presenting alone, the median
// of the rounds, then of the starts. Headless under SDL's dummy video driver (target on the
// software platform: IdleMenuTarget), then on a real X display of 1920 x 1080 (a virtual one,
// Xvfb, started here on another core than the game where the machine allows;
// TAVRIN_BENCH_DISPLAY names one to use instead, left where it runs; skipped with the reason where
// there is none) with the renderer SDL and the game's display pick there, printed with OpenGL's
// renderer name, where the X server's processor time over the same seconds counts on both sides
// (target on the hardware platform: XIdleMenuHardwareTarget; the software platform's is
// information, see there). Presenting alone shares the platform's present path with the menu:
// GraphicsPlatformBench judges that path against SDL alone. Four seconds of the menu alone follow
// the rounds: on the X display every step must present a frame there. Its shares of a core (the
// frame's processor time over the loop's 20 ms step) of the game and the X server, that of
// presenting alone in the rounds, and the frames presented a second, are printed for
// information. TAVRIN_BENCH_DOUBLE=menu draws the menu twice a frame (DoubleWork.h).
#include "Main/Application.h"
#include "Screens/LoadingMode.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueHandle.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/ImageResourceFactories.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostTestHooks.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Folders.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/UI/Layout.h"
#include "Screens/MainMenuMode.h"
#include "Shell/WinMain.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "BenchTiming.h"
#include "DoubleWork.h"
#include "PresentAgain.h"
#include "ScratchFolder.h"
#include "VirtualDisplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace Tavrin;

namespace {

using Clock = std::chrono::steady_clock;

// The idle menu's frame at most this many times a frame presented alone through the same platform
// and window: headless on the software platform, and on an X display, where the X server's
// processor time counts on both sides, on the hardware platform. Each lies above every reading
// today on the machines measured and 5 % above the median of each machine's runs, and below every
// reading with the menu drawn twice (TAVRIN_BENCH_DOUBLE=menu). Medians of three starts on cores
// 5-7 of an AMD EPYC Zen 5 under KVM beside builds, nine runs today and four drawn twice, then
// today on a Zen 1 EPYC: headless, software 1.231-1.320, twice 1.444-1.516, Zen 1 1.322-1.364; X
// display, hardware 1.716-1.924, twice 2.412-2.539, Zen 1 1.777-2.005. On the X display the
// software platform's menu is information: presenting takes so much more than the menu's drawing
// that drawing it twice (1.247-1.321) reads as today does (1.105-1.250 in nine runs; on a Zen 1
// EPYC 1.204-1.247 today and 1.478 twice).
constexpr double IdleMenuTarget = 1.40;
constexpr double XIdleMenuHardwareTarget = 2.2;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor seconds the whole process has used so far (all its threads).
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The stand-alone platform reading the built data set instead of this program's folder.
class BenchPlatform : public Win32ApplicationPlatform
{
public:
    void Initialize() override
    {
        Win32ApplicationPlatform::Initialize();
        if (HasFileSystem())
            delete &GetFileSystem();
        auto* files = new Win32FileSystem();
        const std::wstring game = std::filesystem::path(TAVRIN_GAME_DIR).wstring();
        files->AddPartition(0, new Win32FileSystemPartition(game));
        files->AddPartition(1, new Win32FileSystemPartition(game));
        files->AddPartition(2, new Win32FileSystemPartition(GetUserDataFolder()));
        files->AddPartition(3, new Win32FileSystemPartition(GetDocumentsFolder()));
        files->Initialize();
    }
};

// The game's application; with the menu's work doubled (TAVRIN_BENCH_DOUBLE=menu) the loop's
// modes draw a second time in each frame, after they have drawn.
class BenchApplication : public Application
{
public:
    explicit BenchApplication(bool drawTwice) : drawTwice(drawTwice) {}
    void Update(float dt) override
    {
        // The first step after a frame starts a tick that steps the game; catching up adds steps,
        // not ticks.
        if (drewSinceStep)
            ++steppingTicks;
        drewSinceStep = false;
        Application::Update(dt);
    }
    void Draw() override
    {
        drewSinceStep = true;
        if (drawTwice)
            DoubleWork::DrawModes();
        Application::Draw();
    }
    int SteppingTicks() const { return steppingTicks; }

private:
    bool drawTwice;
    bool drewSinceStep = true;
    int steppingTicks = 0;
};

bool OnMainMenu()
{
    for (ApplicationMode* mode : GetLooper().GetModes())
        if (dynamic_cast<MainMenuMode*>(mode))
            return true;
    return false;
}

// One start of the game, as its executable makes it, until the main menu has been presented.
// Prints "menu <seconds> loaded <seconds> splash <seconds> peak <kB> kind <platform> init <seconds>".
int StartToMenu()
{
    const auto start = Clock::now();
    Application application;
    InstallShell();
    new BenchPlatform();  // registers itself; the loop's start-up initialises it
    if (!HostInitialize())
    {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    const double initialised = Seconds(start);
    Looper& looper = GetLooper();
    // As the loop runs: one step and a frame at once, then ticks in real time.
    looper.RestartTiming();
    looper.ProcessModeOperations();
    looper.Update(Looper::StepMilliseconds / 1000.0f);
    looper.Draw();
    double loaded = -1.0, splash = 0.0, worker = 0.0, processor = 0.0;
    int presentsAtMenu = -1;
    IPlatform* platform = GetPlatform();
    for (;;)
    {
        if (Seconds(start) > 120.0 || looper.IsQuitting() || platform->IsQuitRequested())
        {
            std::fprintf(stderr, "the main menu did not come (%.1f s)\n", Seconds(start));
            return 1;
        }
        while (platform->HasMessage())
            platform->ProcessMessage(&looper);
        looper.Tick();
        if (loaded < 0.0)
            if (auto* loading = dynamic_cast<LoadingMode*>(looper.GetCurrentMode()))
                if (loading->GetProgressPercent() >= 100.0f)
                {
                    loaded = Seconds(start);
                    processor = ProcessorSeconds();
                    for (std::int64_t task : loading->GetElapsedTimes())
                        worker += double(task) / 1e6;
                    // What the splash pictures take however fast the data loads.
                    const float visible = ValueHandle<float>("SplashScreenVisibleTime").GetValue();
                    const float fade = ValueHandle<float>("SplashScreenCrossFadeTime").GetValue();
                    int pictures = 0;
                    while (ResourceManager::Instance().Find(Label(("Splash" + std::to_string(pictures + 1)).c_str())))
                        ++pictures;
                    splash = pictures * (fade + visible) + fade;
                }
        if (presentsAtMenu < 0 && OnMainMenu())
            presentsAtMenu = Host::GetDisplayCounters().presents;
        if (presentsAtMenu >= 0 && Host::GetDisplayCounters().presents > presentsAtMenu)
            break;
    }
    const double menu = Seconds(start);
    const long peak = PeakResidentKilobytes();
    const IGraphicsPlatform* graphics = GetGraphicsPlatform();
    std::printf("menu %.4f loaded %.4f splash %.3f peak %ld kind %d init %.4f worker %.4f cpu %.4f\n", menu, loaded,
                splash, peak, graphics ? const_cast<IGraphicsPlatform*>(graphics)->GetKind() : 0, initialised, worker,
                processor);
    std::fflush(stdout);
    HostShutdown();
    return 0;
}

// The game started on a 1920 x 1080 desktop, as a new profile starts it (full screen), on the
// software platform or the default one, left idle on the main menu for a few seconds, in rounds
// with the frame presented alone, then alone for four seconds. Prints "idle <processor ms per frame> interval <ms per frame>
// share <percent of a core> kind <platform> mode <window mode> width <client width> server
// <the X server's percent of a core, -1 headless> ratio <menu vs presenting alone> alone
// <presenting alone's percent of a core> renderer <the display's renderer>". Headless the
// desktop is made 1920 x 1080; on an X display it is the display's own.
int IdleMenu(bool software)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool onDisplay = driver && std::strcmp(driver, "dummy") != 0;
    if (!onDisplay)
        Host::SetDesktopSizeOverride(1920, 1080);
    BenchApplication application(DoubleWork::Doubled("menu"));
    InstallShell();
    if (software)
        Window::SetCommandLineSource(+[]() -> const wchar_t* { return L"strutvale -software"; });
    new BenchPlatform();
    if (!HostInitialize())
    {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    Looper& looper = GetLooper();
    looper.RestartTiming();
    IPlatform* platform = GetPlatform();
    const auto start = Clock::now();
    const auto run = [&](double seconds, bool untilMenu) {
        const auto from = Clock::now();
        while (Seconds(from) < seconds && !looper.IsQuitting() && !platform->IsQuitRequested())
        {
            while (platform->HasMessage())
                platform->ProcessMessage(&looper);
            looper.Tick();
            if (untilMenu && OnMainMenu())
                return true;
        }
        return !untilMenu;
    };
    if (!run(120.0, true))
    {
        std::fprintf(stderr, "the main menu did not come (%.1f s)\n", Seconds(start));
        return 1;
    }
    run(1.0, false);  // the menu's opening fades
    // On an X display the server's processor time over the same seconds: what the frames cost it.
    const char* display = std::getenv("DISPLAY");
    const pid_t server = onDisplay && display ? VirtualDisplay::ServerProcess(display) : -1;
    // A stretch of frames: the processor time of the process (and on an X display of its server)
    // and the frames presented.
    struct Side
    {
        VirtualDisplay::Usage usage;
        int frames = 0;
        // Processor time of the process and the X server a frame.
        double PerFrame() const { return usage.WithServer() / std::max(frames, 1); }
    };
    int steppingTicks = 0;  // of the last stretch of the menu
    const auto menuFor = [&](double seconds) {
        const int presentsBefore = Host::GetDisplayCounters().presents;
        const int ticksBefore = application.SteppingTicks();
        const VirtualDisplay::Usage start = VirtualDisplay::ReadUsage(server);
        run(seconds, false);
        steppingTicks = application.SteppingTicks() - ticksBefore;
        return Side{VirtualDisplay::UsageSince(start, server), Host::GetDisplayCounters().presents - presentsBefore};
    };
    // The frame on screen presented again once a step at the loop's pace, the window's messages
    // handled as the loop handles them, nothing of the game stepped or drawn.
    const auto presentAloneFor = [&](double seconds) {
        const int presentsBefore = Host::GetDisplayCounters().presents;
        const VirtualDisplay::Usage start = VirtualDisplay::ReadUsage(server);
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        auto next = Clock::now();
        while (Clock::now() < until && !looper.IsQuitting() && !platform->IsQuitRequested())
        {
            while (platform->HasMessage())
                platform->ProcessMessage(&looper);
            PresentAgain::Frame();
            next += std::chrono::milliseconds(Looper::StepMilliseconds);
            std::this_thread::sleep_until(next);
        }
        const Side side{VirtualDisplay::UsageSince(start, server),
                        Host::GetDisplayCounters().presents - presentsBefore};
        looper.RestartTiming();  // the loop goes on from now, without steps to catch up
        return side;
    };
    // Rounds of half a second of the menu and as long of presenting alone, the order
    // alternating, compared round by round.
    std::vector<double> ratios, alone;
    for (int round = 0; round < 8; ++round)
    {
        Side menuSide, aloneSide;
        if (round % 2)
        {
            aloneSide = presentAloneFor(0.5);
            menuSide = menuFor(0.5);
        }
        else
        {
            menuSide = menuFor(0.5);
            aloneSide = presentAloneFor(0.5);
        }
        ratios.push_back(menuSide.PerFrame() / aloneSide.PerFrame());
        alone.push_back(aloneSide.PerFrame());
    }
    // Then four seconds of the menu alone, for its shares of a core and its frames a second (a
    // frame more or less at a stretch's edges counts little there).
    const Side menu = menuFor(4.0);
    const int frames = std::max(menu.frames, 1);
    auto* shell = dynamic_cast<Win32ApplicationPlatform*>(platform);
    Host::RECT client = {0, 0, 0, 0};
    if (shell)
        Host::GetClientRect(shell->GetWindow(), &client);
    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    // As a share of a core at the loop's pace of one frame a step: the frame's processor time
    // over the step (a busy machine that delays frames does not make it smaller).
    const double perFrame = 1000.0 * menu.usage.process / frames;
    const auto share = [](double seconds) { return 100.0 * 1000.0 * seconds / Looper::StepMilliseconds; };
    std::printf("idle %.4f interval %.4f share %.2f kind %d mode %d width %d server %.2f ratio %.4f alone %.2f "
                "ticks %d presented %d renderer %s\n",
                perFrame, 1000.0 * menu.usage.wall / frames, 100.0 * perFrame / Looper::StepMilliseconds,
                graphics ? graphics->GetKind() : 0, shell ? shell->GetWindowMode().mode : -1, int(client.right),
                menu.usage.server >= 0.0 ? share(menu.usage.server / frames) : -1.0, BenchTiming::Median(ratios),
                share(BenchTiming::Median(alone)), steppingTicks, menu.frames, Host::DescribeDisplayRenderer().c_str());
    std::fflush(stdout);
    HostShutdown();
    return 0;
}

// The loading screen's groups and the game's, one after another on this thread, nothing drawn
// and no window. Prints "alone <seconds>".
int LoadAlone()
{
    Win32FileSystem files;
    const std::wstring game = std::filesystem::path(TAVRIN_GAME_DIR).wstring();
    files.AddPartition(1, new Win32FileSystemPartition(game));
    files.AddPartition(2, new Win32FileSystemPartition(GetUserDataFolder()));
    const auto start = Clock::now();
    CreateRandomStreams(5);
    auto* audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
    audio->Initialize();  // the sound factories
    RegisterValueResourceFactories();
    RegisterLayoutResourceFactory();
    RegisterImageResourceFactories();
    RegisterFontResourceFactory();
    Application::RegisterFactories();
    ResourceManager& resources = ResourceManager::Instance();
    for (const wchar_t* group : {L"PublisherConfig", L"Loading", L"StyleComboGuide", L"resources", L"LocalizedText"})
        resources.LoadFile(group, nullptr, true);
    for (const Application::LoadingGroup& group : Application::GetLoadingGroups())
        resources.LoadFile(group.name, nullptr, true);
    std::printf("alone %.4f cpu %.4f\n", Seconds(start), ProcessorSeconds());
    std::fflush(stdout);
    return 0;
}

// This program again with one argument, in a fresh scratch home (on the X display named, if
// any): its line that starts with the argument's word ("menu", "alone"); empty when it failed.
std::string RunChild(const char* argument, const std::string& display = std::string())
{
    ScratchFolder scratch("startupbench");
    const std::string home = scratch.path.string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "env HOME='" + home + "' XDG_DATA_HOME='" + home + "/data' XDG_RUNTIME_DIR='" + home +
                                "' " + (display.empty() ? "" : "DISPLAY='" + display + "' SDL_VIDEODRIVER=x11 ") + "'" +
                                self + "' " + argument;
    std::string line;
    if (FILE* child = popen(command.c_str(), "r"))
    {
        char buffer[512];
        std::string word = std::string(argument + 2);
        word = word.substr(0, word.find(' ')) + " ";
        while (std::fgets(buffer, sizeof(buffer), child))
            if (std::strncmp(buffer, word.c_str(), word.size()) == 0)
                line = buffer;
        if (pclose(child) != 0)
            line.clear();
    }
    return line;
}

// Three idle starts on each platform; display empty: headless.
void IdleMenuRuns(const char* where, const std::string& display)
{
    const bool onDisplay = !display.empty();
    for (const char* kind : {"software", "hardware"})
    {
        std::vector<double> shares, serverShares, sums, ratios, aloneShares, perFrame, rates;
        bool fullScreen = true, serverRead = true, everyTickPresented = true;
        for (int run = 0; run < 3; ++run)
        {
            const std::string line = RunChild((std::string("--idle ") + kind).c_str(), display);
            double idle = 0.0, interval = 0.0, share = 0.0, server = -1.0, ratio = -1.0, alone = -1.0;
            int platformKind = 0, mode = -1, width = 0, ticks = 0, presented = 0;
            if (std::sscanf(line.c_str(),
                            "idle %lf interval %lf share %lf kind %d mode %d width %d server %lf ratio %lf alone %lf "
                            "ticks %d presented %d",
                            &idle, &interval, &share, &platformKind, &mode, &width, &server, &ratio, &alone, &ticks,
                            &presented) != 11 ||
                interval <= 0.0)
                continue;
            // Each tick that stepped the game presents the frame after it (a tick at either end of
            // the stretch may fall outside it).
            everyTickPresented = everyTickPresented && ticks > 0 && presented >= ticks - 1;
            const size_t named = line.find(" renderer ");
            std::string renderer = named == std::string::npos ? "?" : line.substr(named + 10);
            renderer = renderer.substr(0, renderer.find('\n'));
            fullScreen = fullScreen && mode == 1 && width == 1920 && platformKind == (kind[0] == 's' ? 1 : 2);
            shares.push_back(share);
            perFrame.push_back(idle);
            rates.push_back(1000.0 / interval);
            std::printf("idle main menu, %s, %s platform, full screen %d wide, renderer %s: %.2f ms of processor per "
                        "frame, a frame every %.2f ms, %.1f %% of a core",
                        where, kind, width, renderer.c_str(), idle, interval, share);
            ratios.push_back(ratio);
            aloneShares.push_back(alone);
            if (onDisplay)
            {
                serverRead = serverRead && server >= 0.0;
                serverShares.push_back(std::max(server, 0.0));
                sums.push_back(share + std::max(server, 0.0));
                std::printf(", the X server %.1f %%; presenting alone, process and X server %.1f %%; menu and X "
                            "server vs presenting alone and X server %.3f\n",
                            server, alone, ratio);
            }
            else
                std::printf("; presenting alone %.1f %%; menu vs presenting alone %.3f\n", alone, ratio);
        }
        const std::string name = std::string("idle menu full screen 1920x1080, ") + where + ", " + kind;
        BenchTiming::ReportCheck(name + ": started full screen", !shares.empty() && fullScreen);
        const double share = shares.empty() ? 100.0 : BenchTiming::Median(shares);
        const double ratio = ratios.empty() ? 100.0 : BenchTiming::Median(ratios);
        const double alone = aloneShares.empty() ? 0.0 : BenchTiming::Median(aloneShares);
        if (onDisplay)
        {
            // The frames cost the X server too, and where the server runs moves both: the menu
            // and the server against presenting alone and the server, each share printed beside.
            BenchTiming::ReportCheck(name + ": X server's processor time read", serverRead && !sums.empty());
            if (kind[0] == 's')
                BenchTiming::ReportInfo(name + ", game + X server vs presenting alone + X server", ratio);
            else
                BenchTiming::Report(name + ", game + X server vs presenting alone + X server", ratio, false,
                                    XIdleMenuHardwareTarget);
            BenchTiming::ReportInfo(name + ", % of a core, game + X server",
                                    sums.empty() ? 0.0 : BenchTiming::Median(sums));
            BenchTiming::ReportInfo(name + ", % of a core, game", share);
            BenchTiming::ReportInfo(name + ", % of a core, X server",
                                    serverShares.empty() ? 0.0 : BenchTiming::Median(serverShares));
            BenchTiming::ReportInfo(name + ", % of a core, presenting alone + X server", alone);
        }
        else
        {
            // Headless the software platform is judged; the hardware one draws through SDL's
            // software renderer there, which the X display's lines judge.
            if (kind[0] == 's')
                BenchTiming::Report(name + ", game vs presenting alone", ratio, false, IdleMenuTarget);
            else
                BenchTiming::ReportInfo(name + ", game vs presenting alone", ratio);
            BenchTiming::ReportInfo(name + ", % of a core", share);
            BenchTiming::ReportInfo(name + ", % of a core, presenting alone", alone);
        }
        BenchTiming::ReportInfo(name + ", processor ms per frame",
                                perFrame.empty() ? 0.0 : BenchTiming::Median(perFrame));
        // Counted, not timed: a busy machine makes the loop catch up two steps in a tick, which
        // lowers the frames a second but presents after every tick all the same.
        const double rate = rates.empty() ? 0.0 : BenchTiming::Median(rates);
        BenchTiming::ReportCheck(name + ": a frame presented after every tick that stepped the game",
                                 !rates.empty() && everyTickPresented);
        BenchTiming::ReportInfo(name + ", frames presented a second", rate);
    }
}

}

int main(int argc, char* argv[])
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::strcmp(argv[1], "--menu") == 0)
        return StartToMenu();
    if (argc > 1 && std::strcmp(argv[1], "--alone") == 0)
        return LoadAlone();
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0)
        return IdleMenu(std::strcmp(argv[2], "software") == 0);

    if (!std::filesystem::exists(std::filesystem::path(TAVRIN_GAME_DIR) / "Data" / "Groups" / "Loading.xml"))
    {
        std::fprintf(stderr, "No data set in %s: build the target strutvale_data first\n", TAVRIN_GAME_DIR);
        return 1;
    }
    DoubleWork::Announce("menu", "the idle menu drawn twice a frame");
    // The first start warms the disk cache; then both in turn, the order alternating: medians,
    // so that other work on the machine falls on both alike.
    RunChild("--menu");
    const int runs = 5;
    std::vector<double> menuRuns, loadedRuns, aloneRuns, menuRatios, loadedRatios, initRuns, workerRuns,
        processorRatios;
    double splash = 0.0;
    long peak = 0;
    int kind = 0;
    bool allStarted = true;
    for (int run = 0; run < runs; ++run)
    {
        std::string alone, menu;
        if (run % 2)
        {
            alone = RunChild("--alone");
            menu = RunChild("--menu");
        }
        else
        {
            menu = RunChild("--menu");
            alone = RunChild("--alone");
        }
        double menuSeconds = 0.0, loadedSeconds = 0.0, aloneSeconds = 0.0, initSeconds = 0.0, workerSeconds = 0.0;
        double menuProcessor = 0.0, aloneProcessor = 0.0;
        long runPeak = 0;
        if (std::sscanf(menu.c_str(), "menu %lf loaded %lf splash %lf peak %ld kind %d init %lf worker %lf cpu %lf",
                        &menuSeconds, &loadedSeconds, &splash, &runPeak, &kind, &initSeconds, &workerSeconds,
                        &menuProcessor) != 8 ||
            std::sscanf(alone.c_str(), "alone %lf cpu %lf", &aloneSeconds, &aloneProcessor) != 2 ||
            aloneSeconds <= 0.0 || loadedSeconds <= 0.0)
        {
            allStarted = false;
            continue;
        }
        peak = std::max(peak, runPeak);
        menuRuns.push_back(menuSeconds);
        loadedRuns.push_back(loadedSeconds);
        initRuns.push_back(initSeconds);
        workerRuns.push_back(workerSeconds);
        processorRatios.push_back(menuProcessor / aloneProcessor);
        aloneRuns.push_back(aloneSeconds);
        menuRatios.push_back(menuSeconds / aloneSeconds);
        loadedRatios.push_back((loadedSeconds - initSeconds) / aloneSeconds);
    }
    BenchTiming::ReportCheck("every start reached the main menu", allStarted && !menuRuns.empty());
    if (menuRuns.empty())
        return BenchTiming::ExitStatus();
    const double menu = BenchTiming::Median(menuRuns), loaded = BenchTiming::Median(loadedRuns);
    const double alone = BenchTiming::Median(aloneRuns);
    std::printf("groups loaded by one thread, no screen: %.3f s (median of %zu)\n", alone, aloneRuns.size());
    std::printf("start-up: the loop's start (window, graphics, audio) %.3f s; to the end of loading %.3f s; to the "
                "main menu on screen: %.3f s (median of %zu, %s "
                "graphics platform)\n",
                BenchTiming::Median(initRuns), loaded, menu, menuRuns.size(),
                kind == 2   ? "hardware"
                : kind == 1 ? "software"
                            : "no");
    std::printf("the loading screen's worker spent %.3f s on its groups\n", BenchTiming::Median(workerRuns));
    std::printf("the splash pictures take %.2f s of it however fast the data loads\n", splash);
    std::printf("peak resident memory at the main menu: %.1f MB\n", peak / 1024.0);
    std::printf("ratio: %.2f\n", BenchTiming::Median(menuRatios));
    BenchTiming::ReportInfo("start-up to the main menu, seconds", menu);
    BenchTiming::ReportInfo("start-up to the main menu vs one thread", BenchTiming::Median(menuRatios));
    BenchTiming::ReportInfo("splash pictures' own length, seconds", splash);
    BenchTiming::Report("loading screen to the end of loading vs one thread", BenchTiming::Median(loadedRatios), false,
                        1.3);
    BenchTiming::ReportInfo("processor time to the end of loading vs one thread", BenchTiming::Median(processorRatios));
    BenchTiming::ReportInfo("peak resident MB at the main menu", peak / 1024.0);

    // The idle main menu in full screen at 1920 x 1080: the median of three starts each, headless
    // and on an X display.
    IdleMenuRuns("dummy driver", std::string());
    const VirtualDisplay::Display display("1920x1080x24");
    if (display.Name().empty())
        for (const char* kind : {"software", "hardware"})
            BenchTiming::ReportSkipped(std::string("idle menu full screen 1920x1080, X display, ") + kind,
                                       VirtualDisplay::Display::MissingReason());
    else
    {
        std::printf("X display %s, 1920 x 1080, %s\n", display.Name().c_str(), display.DescribePlacement().c_str());
        const VirtualDisplay::OnGameCore onGameCore(display);
        IdleMenuRuns("X display", display.Name());
    }
    return BenchTiming::ExitStatus();
}
