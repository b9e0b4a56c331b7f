// The plug-in platform driven by a test host: settings, start, ticks, input, stop.
#include "NullGraphicsPlatform.h"
#include "Application/Application.h"
#include "Application/ApplicationMode.h"
#include "Application/Looper.h"
#include "Platform/Host/HostTestHooks.h"
#include "Shell/Win32PluginPlatform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Tavrin;
using namespace Host;

namespace {

// Serves settings from the map and returns nullptr for a key it lacks, which the platform's
// getters answer with their fallback; the 400 x 300 rectangle is half the 800 x 600 game, so the
// child window's client comes out at 400 x 300.
class TestHost : public IPluginHost
{
public:
    const wchar_t* GetSetting(const wchar_t* key) override
    {
        auto found = settings.find(key);
        return found == settings.end() ? nullptr : found->second.c_str();
    }
    HWND GetParentWindow() override { return nullptr; }
    void GetWindowRect(RECT* rect) override { *rect = RECT{10, 20, 410, 320}; }

    std::map<std::wstring, std::wstring> settings;
};

// Time moves only when a test adds to now or the loop sleeps, so every elapsed interval a tick
// sees is chosen exactly.
class ManualClock : public ILoopClock
{
public:
    std::uint32_t GetMilliseconds() override { return now; }
    // Advancing instead of blocking makes any wait in the loop cost no real time.
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    std::uint32_t now = 1000;
};

// Keeps each step's dt in order, so a test can check both how many steps a tick ran and how long
// each was.
class UpdateRecorder : public BaseApplication
{
public:
    void Update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

class PluginPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any start and removed in TearDown, so the loop never reads the real
        // clock.
        SetPluginClock(&clock);
        TestSupport::UseNullGraphicsPlatform();  // a plug-in's child window has no display of its own here
        host.settings[L"GameCommandLine"] = L"-software -level 3";
        // Values with trailing text ("640px", "1.5x") and words that are not numbers ("true",
        // "yes") exercise how each getter reads a partly readable value.
        host.settings[L"Width"] = L"640px";
        host.settings[L"Scale"] = L"1.5x";
        host.settings[L"Windowed"] = L"true";
        host.settings[L"Sound"] = L"yes";
        // One character inside and one outside the one-byte range, for the narrow-string
        // conversion.
        host.settings[L"Name"] = L"Caf\u00e9\u0141";
    }

    void TearDown() override
    {
        SetPluginClock(nullptr);
        Window::SetPlatformFactory(nullptr);
        GetLooper().Reset();
    }

    // Stopping shuts the whole engine down: the singleton registry and the label pool go, and
    // every label held elsewhere in the process dangles. So each test runs in a process of its
    // own (re-executed, not forked, so it starts fresh) and stops the plug-in there.
    void RunAlone(const std::function<void()>& body)
    {
        // The thread-safe style re-executes the test binary for the child instead of forking it.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The child exits with 0 only when no assertion inside the body failed.
        EXPECT_EXIT(RunThenStop(body), ::testing::ExitedWithCode(0), "");
    }

    // In the child: its failures go to its error output, which the parent shows.
    [[noreturn]] static void RunThenStop(const std::function<void()>& body)
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
            // An ASSERT failure returns from the body early; the plug-in is stopped only if a
            // platform was made, so a failed start is not stopped.
            body();
            if (HasPlatform())
                PluginStop();
        }
        int failures = 0;
        // Only failed parts are counted and printed, with file and line, since the fake reporter
        // kept them from the child's own output.
        for (int i = 0; i < results.size(); ++i)
        {
            const ::testing::TestPartResult& result = results.GetTestPartResult(i);
            if (!result.failed())
                continue;
            ++failures;
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.message());
        }
        // Flushes every output stream before exiting, so the parent sees the printed failures.
        std::fflush(nullptr);
        std::exit(failures ? 1 : 0);
    }

    // Every message the host's own pump would hand over.
    void HostPump()
    {
        MSG message;
        // No TranslateMessage call here, so no character messages are made from key messages.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
    }

    TestHost host;
    ManualClock clock;
    UpdateRecorder application;
};

TEST_F(PluginPlatformTest, StartMakesThePlatformWithTheHostsSettings)
{
    RunAlone([&] {
        // 0 is the success result.
        ASSERT_EQ(PluginStart(&host), 0);
        Win32PluginPlatform* platform = GetPluginPlatform();
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(GetPlatform(), platform);

        EXPECT_STREQ(GetCommandLine(), L"-software -level 3");
        host.settings[L"GameCommandLine"] = L"changed";
        EXPECT_STREQ(GetCommandLine(), L"-software -level 3");  // read once

        EXPECT_EQ(platform->GetString(L"Windowed"), L"true");
        EXPECT_EQ(platform->GetString(L"Missing"), L"");
        EXPECT_EQ(platform->GetString(L"Missing", L"fallback"), L"fallback");
        EXPECT_EQ(platform->GetNarrowString(L"Name", "x"), std::string("Caf\xe9\x41"));
        EXPECT_EQ(platform->GetNarrowString(L"Missing", "x"), "x");
        // Leading digits are read: "640px" gives 640, while "true" has none and gives 0 rather
        // than the default.
        EXPECT_EQ(platform->GetInt(L"Width", 7), 640);
        EXPECT_EQ(platform->GetInt(L"Windowed", 7), 0);  // present without a number
        EXPECT_EQ(platform->GetInt(L"Missing", 7), 7);
        EXPECT_FLOAT_EQ(platform->GetFloat(L"Scale", 2.0f), 1.5f);
        EXPECT_FLOAT_EQ(platform->GetFloat(L"Missing", 2.0f), 2.0f);
        EXPECT_TRUE(platform->GetBool(L"Windowed", false));
        // "yes" is neither accepted form, so the default comes back whichever it is.
        EXPECT_TRUE(platform->GetBool(L"Sound", true));  // unreadable: the default
        EXPECT_FALSE(platform->GetBool(L"Sound", false));

        EXPECT_FALSE(platform->HasMessage());
        EXPECT_FALSE(platform->ActivateOtherInstance());
        // The plug-in accepts any resolution, even one far above the screen.
        EXPECT_NO_THROW(platform->CheckScreenResolution(WindowMode{1, 2, 100000, 100000}));
    });
}

TEST_F(PluginPlatformTest, CommandLineIsEmptyWithoutTheSetting)
{
    RunAlone([&] {
        host.settings.erase(L"GameCommandLine");
        ASSERT_EQ(PluginStart(&host), 0);
        EXPECT_STREQ(GetCommandLine(), L"");
    });
}

TEST_F(PluginPlatformTest, EachTickIsOneStepOfAtMostTwentyMilliseconds)
{
    RunAlone([&] {
        ASSERT_EQ(PluginStart(&host), 0);
        // Only the steps of the ticks below are counted.
        application.steps.clear();

        // Trace: 50 ms elapsed gives one step capped at 0.020 s; the repeat tick sees 0 ms and
        // steps nothing; +5 gives 0.005; +20 gives exactly the cap.
        clock.now += 50;
        PluginTick();
        PluginTick();  // the same millisecond: nothing
        clock.now += 5;
        PluginTick();
        clock.now += 20;
        PluginTick();

        ASSERT_EQ(application.steps.size(), 3u);
        EXPECT_FLOAT_EQ(application.steps[0], 0.020f);
        EXPECT_FLOAT_EQ(application.steps[1], 0.005f);
        EXPECT_FLOAT_EQ(application.steps[2], 0.020f);
    });
}

TEST_F(PluginPlatformTest, ChildWindowInputReachesTheLoopInGameCoordinates)
{
    RunAlone([&] {
        ASSERT_EQ(PluginStart(&host), 0);
        PushMode(new ApplicationMode);
        clock.now += 20;
        PluginTick();

        Win32PluginPlatform* platform = GetPluginPlatform();
        platform->CreateWindow(WindowMode{0, 2, 800, 600});
        HWND window = platform->GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetFocus(), window);
        RECT client = {};
        GetClientRect(window, &client);
        // Game 800 x 600 in a 400 x 300 client: one client pixel spans two game pixels.
        EXPECT_EQ(client.right, 400);
        EXPECT_EQ(client.bottom, 300);

        // Focus is cleared first so the check below shows the button press taking it back.
        SetFocus(nullptr);
        PostMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, 150));
        PostMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 150));
        // Trace: the centre of client pixel 100 is 100.5, times 2 is 201; 150.5 times 2 is 301.
        HostPump();
        // The game pixel under the client pixel's centre: the half-size picture shows game
        // pixel 201 at client pixel 100.
        EXPECT_EQ(GetMousePosition(), Vector2<int>(201, 301));
        EXPECT_EQ(GetFocus(), window);  // a button press takes the focus

        SimulateMouseLeft(window);
        HostPump();
        EXPECT_EQ(GetMousePosition(), Vector2<int>(-50, -50));
    });
}

TEST(PluginVersion, RecordMustBeTwentyBytes)
{
    // The first field is the record's size; the parts start at 9 so any left unwritten would show.
    PluginVersion version = {20, 9, 9, 9, 9};
    EXPECT_EQ(PluginGetVersion(&version), 0);
    EXPECT_EQ(version.part1, 2u);
    EXPECT_EQ(version.part2, 0u);
    EXPECT_EQ(version.part3, 0u);
    EXPECT_EQ(version.part4, 0u);

    // A wrong size fails and leaves the parts untouched, as does a null record.
    PluginVersion wrong = {16, 9, 9, 9, 9};
    EXPECT_EQ(PluginGetVersion(&wrong), PluginFailed);
    EXPECT_EQ(wrong.part1, 9u);
    EXPECT_EQ(PluginGetVersion(nullptr), PluginFailed);
}

TEST(CommandLine, StandAloneProgramReadsTheProcessCommandLine)
{
    // Plug-in tests start the plug-in only in child processes, so none exists here and the command
    // line is the test binary's own.
    ASSERT_EQ(GetPluginPlatform(), nullptr);
    const std::wstring line = GetCommandLine();
    EXPECT_NE(line.find(L"EngineTests"), std::wstring::npos);
}

}
