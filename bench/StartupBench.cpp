// Start-up to the end of loading with the full data set, headless: the game's loading screen
// (main-thread groups, the layout, the worker loading the twenty groups, the screen updated and
// drawn every 20 ms) against the same groups loaded one after another by one thread with no
// screen. Prints both times, "ratio: X" (target: at most 1.3) and the peak resident memory after
// loading.
#include "App/Application.h"
#include "App/ClothingItemData.h"
#include "App/LoadingMode.h"
#include "App/LocalizedTextManager.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Audio/BASSAudioPlatform.h"
#include "Base/Random.h"
#include "Framework/AccountManager.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/Drawing.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/Image.h"
#include "Graphics/ImageResourceFactories.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Scene/UI/Layout.h"

#include "BenchTiming.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

using namespace Tavrin;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the engine and the game register before anything loads; undone by Teardown.
class Engine
{
public:
    Engine()
    {
        CreateRandomStreams(5);
        audio = new BASSAudioPlatform(Host::BASS_DEVICE_NOSOUND);
        audio->Initialize();  // the sound factories
        RegisterValueResourceFactories();
        RegisterLayoutResourceFactory();
        RegisterImageResourceFactories();
        RegisterFontResourceFactory();
        Application::RegisterFactories();
    }
    ~Engine()
    {
        GetLooper().Reset();
        delete &StyleManager::Instance();
        delete &LocalizedTextManager::Instance();
        if (HasAccountManager())
            delete &AccountManager::Instance();
        audio->Shutdown();
        delete &ResourceManager::Instance();
        delete audio;
        GetClothingItemNames().clear();
        DestroyRandomStreams();
    }

private:
    BASSAudioPlatform* audio;
};

// The loading screen as the game runs it, until the meter is full.
double LoadWithScreen()
{
    Engine engine;
    Image screen(800, 600);
    Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&screen);
    const auto start = Clock::now();
    LoadingMode* mode = Application::CreateLoadingMode();
    ChangeMode(mode);
    GetLooper().ProcessModeOperations();
    const double entered = Seconds(start);
    int frames = 0;
    double drawing = 0.0;
    for (;;)
    {
        const auto frame = Clock::now();
        GetLooper().Update(0.02f);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        SceneNode::DrawTree(mode->GetRootNode());
        Graphics::PopDrawContext();
        drawing += Seconds(frame);
        ++frames;
        if (mode->GetProgressPercent() >= 100.0f)
            break;
        std::this_thread::sleep_until(frame + std::chrono::milliseconds(20));
    }
    const double elapsed = Seconds(start);
    if (std::getenv("STARTUP_BENCH_DETAIL"))
    {
        std::int64_t worker = 0;
        for (std::int64_t time : mode->GetElapsedTimes())
            worker += time;
        std::fprintf(stderr, "%.1f ms: enter %.1f ms, worker tasks %.1f ms, %d frames, %.1f ms updating and drawing\n",
                     elapsed * 1000.0, entered * 1000.0, worker / 1000.0, frames, drawing * 1000.0);
    }
    Graphics::DestroyImageCanvas(canvas);
    return elapsed;
}

// The same groups, one after another on this thread, nothing drawn.
double LoadAlone()
{
    Engine engine;
    const auto start = Clock::now();
    ResourceManager& resources = ResourceManager::Instance();
    for (const wchar_t* group : {L"Loading", L"StyleComboGuide", L"resources", L"LocalizedText"})
        resources.LoadFile(group, nullptr, true);
    for (const Application::LoadingGroup& group : Application::GetLoadingGroups())
        resources.LoadFile(group.name, nullptr, true);
    return Seconds(start);
}

double LoadAloneOnThread()
{
    double result = 0.0;
    std::thread worker([&] { result = LoadAlone(); });
    worker.join();
    return result;
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}

int main()
{
    // The game loads once, into fresh memory. Repeated loads in one process would let the
    // main thread reuse the pictures' freed memory while a new thread's arena gets fresh pages:
    // a fixed threshold puts every picture into fresh pages on both sides, as in the game.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    if (!std::filesystem::exists(std::filesystem::path(TAVRIN_GAME_DIR) / "Data" / "Groups" / "Loading.xml"))
    {
        std::fprintf(stderr, "No data set in %s: build the target strutvale_data first\n", TAVRIN_GAME_DIR);
        return 1;
    }
    Win32FileSystem files;
    files.AddPartition(1, new Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR).wstring()));
    std::string user = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    if (!mkdtemp(user.data()))
        return 1;
    files.AddPartition(2, new Win32FileSystemPartition(std::filesystem::path(user).wstring()));

    // The first run warms the disk cache and gives the peak memory after loading.
    LoadWithScreen();
    const long peak = PeakResidentKilobytes();
    // Then both in turn, the order alternating: medians, so that other work on the machine
    // falls on both alike.
    const int runs = 7;
    std::vector<double> screenRuns, aloneRuns, ratios;
    for (int run = 0; run < runs; ++run)
    {
        double alone, screen;
        if (run % 2)
        {
            alone = LoadAlone();
            screen = LoadWithScreen();
        }
        else
        {
            screen = LoadWithScreen();
            alone = LoadAlone();
        }
        screenRuns.push_back(screen);
        aloneRuns.push_back(alone);
        ratios.push_back(screen / alone);
    }
    const double screen = BenchTiming::Median(screenRuns), alone = BenchTiming::Median(aloneRuns);
    const double ratio = BenchTiming::Median(ratios);
    if (std::getenv("STARTUP_BENCH_DETAIL"))
    {
        std::vector<double> threaded;
        for (int run = 0; run < runs; ++run)
            threaded.push_back(LoadAloneOnThread());
        std::fprintf(stderr, "groups alone on another thread: %.1f ms\n", BenchTiming::Median(threaded) * 1000.0);
    }
    std::printf("groups loaded by one thread, no screen: %.1f ms (median of %d)\n", alone * 1000.0, runs);
    std::printf("loading screen with its worker, to the end of loading: %.1f ms (median of %d)\n", screen * 1000.0,
                runs);
    std::printf("peak resident memory after loading: %.1f MB\n", peak / 1024.0);
    std::printf("ratio: %.2f\n", ratio);
    BenchTiming::Report("start-up with the loading screen vs one thread", ratio, false, 1.3);
    BenchTiming::ReportInfo("peak resident MB after loading", peak / 1024.0);
    std::filesystem::remove_all(user);
    return BenchTiming::ExitStatus();
}
