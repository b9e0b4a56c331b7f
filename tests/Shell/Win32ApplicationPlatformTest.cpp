// The stand-alone platform driven by window messages posted straight into its queue.
#include "Base/Errors.h"
#include "Platform/IFileSystem.h"
#include "Framework/InputEvent.h"
#include "Framework/IQuitHandler.h"
#include "QuitAnswer.h"
#include "Application/Looper.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindow.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

using namespace Tavrin;
using namespace Host;

namespace {

struct EventRecorder : IInputEventSink
{
    void OnInputEvent(const InputEvent& event) override { events.push_back(event); }
    int Count(int kind) const
    {
        int count = 0;
        for (const InputEvent& event : events)
            count += event.kind == kind;
        return count;
    }
    std::vector<InputEvent> events;
};

struct RecordingModeSwitch : IWindowModeSwitch
{
    void SetFullScreen(int mode) override { requests.push_back(mode); }
    std::vector<int> requests;
};

using TestSupport::QuitAnswer;

class ApplicationPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<Win32ApplicationPlatform>();
        platform->Initialize();
        // The platform's own full-screen toggle unless a test installs a switch (setting a
        // window mode elsewhere installs the window's, which makes a graphics platform).
        SetWindowModeSwitch(nullptr);
    }

    void TearDown() override
    {
        SetWindowModeSwitch(nullptr);
        GetLooper().Reset();
        platform->Shutdown();
        // The platform's file system belongs to the singleton registry, which only the loop's
        // shut-down empties: delete it here, or the next one made orphans it.
        if (HasFileSystem())
            delete &GetFileSystem();
        platform.reset();
    }

    // Creates the window and lets its start-up messages (activation, paint) pass unrecorded.
    void Open(const WindowMode& mode)
    {
        platform->CreateWindow(mode);
        ASSERT_NE(platform->GetWindow(), nullptr);
        Drain(nullptr);
    }

    void Drain(IInputEventSink* sink)
    {
        while (platform->HasMessage())
            platform->ProcessMessage(sink);
    }

    void Post(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        ASSERT_TRUE(PostMessage(platform->GetWindow(), message, wParam, lParam));
    }

    RECT Client() const
    {
        RECT rect = {};
        GetClientRect(platform->GetWindow(), &rect);
        return rect;
    }

    TestSupport::ScopedRuntimeFolder runtimeFolder;
    std::unique_ptr<Win32ApplicationPlatform> platform;
    EventRecorder recorder;
};

struct MouseCase
{
    unsigned message;
    int clientX, clientY;
    int kind, gameX, gameY, code;
};

class MouseScalingTest : public ApplicationPlatformTest, public ::testing::WithParamInterface<MouseCase>
{};

// An 800 x 600 game shown in a 1,600 x 1,200 client area.
TEST_P(MouseScalingTest, ClientPositionArrivesInGameCoordinates)
{
    const MouseCase& c = GetParam();
    Open(WindowMode{0, 0, 800, 600});
    ASSERT_TRUE(SetWindowPos(platform->GetWindow(), 0, 0, 1600, 1200, SWP_NOMOVE));
    Drain(nullptr);
    ASSERT_EQ(Client().right, 1600);
    ASSERT_EQ(Client().bottom, 1200);

    Post(c.message, 0, MAKELPARAM(c.clientX, c.clientY));
    Drain(&recorder);

    ASSERT_EQ(recorder.events.size(), 1u);
    const InputEvent& event = recorder.events[0];
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.x, c.gameX);
    EXPECT_EQ(event.y, c.gameY);
    EXPECT_EQ(event.code, c.code);
}

INSTANTIATE_TEST_SUITE_P(Messages, MouseScalingTest,
                         ::testing::Values(
                             //       message         client        kind  game        code
                             MouseCase{WM_LBUTTONDOWN, 799, 599, 2, 399, 299, 0},
                             MouseCase{WM_LBUTTONUP, 1599, 1199, 1, 799, 599, 0},
                             MouseCase{WM_RBUTTONDOWN, 1, 1, 2, 0, 0, 1},
                             MouseCase{WM_RBUTTONUP, 800, 600, 1, 400, 300, 1},
                             MouseCase{WM_MOUSEMOVE, 3, 5, 0, 1, 2, 0},
                             // Outside the client area while captured: the same scale, signed.
                             MouseCase{WM_MOUSEMOVE, -3, -1, 0, -2, -1, 0}));

TEST_F(ApplicationPlatformTest, MiddleButtonAndWheelAreNotReported)
{
    Open(WindowMode{0, 2, 800, 600});
    Post(WM_MBUTTONDOWN, 0, MAKELPARAM(10, 10));
    Post(WM_MOUSEWHEEL, 120 << 16, MAKELPARAM(10, 10));
    Drain(&recorder);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ApplicationPlatformTest, OneMouseLeavePerEntry)
{
    Open(WindowMode{0, 2, 800, 600});
    HWND window = platform->GetWindow();

    Post(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    Post(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    Drain(&recorder);
    SimulateMouseLeft(window);
    SimulateMouseLeft(window);  // no entry in between
    Drain(&recorder);
    EXPECT_EQ(recorder.Count(InputEvent::MouseLeave), 1);

    Post(WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    Drain(&recorder);
    EXPECT_EQ(recorder.Count(InputEvent::MouseLeave), 1);
    SimulateMouseLeft(window);
    Drain(&recorder);
    EXPECT_EQ(recorder.Count(InputEvent::MouseLeave), 2);
    EXPECT_EQ(recorder.Count(InputEvent::MouseMove), 3);
    EXPECT_EQ(recorder.events.back().kind, InputEvent::MouseLeave);
}

TEST_F(ApplicationPlatformTest, KeysArriveWithTheirVirtualKeyCodes)
{
    Open(WindowMode{0, 2, 800, 600});
    Post(WM_KEYDOWN, 'A');
    Drain(&recorder);
    EXPECT_NE(GetKeyState('A') & 0x8000, 0);
    Post(WM_KEYUP, 'A');
    Post(WM_SYSKEYDOWN, VK_F1);
    Post(WM_SYSKEYDOWN, VK_SPACE);  // would open the system menu: nothing
    Drain(&recorder);
    EXPECT_EQ(GetKeyState('A') & 0x8000, 0);

    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].kind, InputEvent::KeyDown);
    EXPECT_EQ(recorder.events[0].code, 'A');
    EXPECT_EQ(recorder.events[1].kind, InputEvent::KeyUp);
    EXPECT_EQ(recorder.events[1].code, 'A');
    EXPECT_EQ(recorder.events[2].kind, InputEvent::KeyDown);
    EXPECT_EQ(recorder.events[2].code, VK_F1);
}

TEST_F(ApplicationPlatformTest, AltEnterTogglesFullScreenWithoutKeyDown)
{
    RecordingModeSwitch modeSwitch;
    SetWindowModeSwitch(&modeSwitch);
    Open(WindowMode{0, 2, 800, 600});

    Post(WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
    Post(WM_SYSKEYUP, VK_RETURN, 1 << 29);
    Drain(&recorder);

    EXPECT_EQ(modeSwitch.requests, std::vector<int>{1});
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].kind, InputEvent::KeyUp);
    EXPECT_EQ(recorder.events[0].code, VK_RETURN);
}

// Without a window-mode module the platform makes its window again in the other mode.
TEST_F(ApplicationPlatformTest, AltEnterRebuildsTheWindowWhenNoSwitchIsInstalled)
{
    Open(WindowMode{0, 2, 800, 600});

    Post(WM_SYSKEYDOWN, VK_RETURN);
    Drain(&recorder);
    EXPECT_EQ(platform->GetWindowMode().mode, 1);
    ASSERT_NE(platform->GetWindow(), nullptr);
    EXPECT_EQ(Client().right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetWindowLongPtr(platform->GetWindow(), GWL_STYLE), static_cast<LONG_PTR>(WS_POPUP | WS_SYSMENU));

    Post(WM_SYSKEYDOWN, VK_RETURN);
    Drain(&recorder);
    EXPECT_EQ(platform->GetWindowMode().mode, 0);
    EXPECT_EQ(Client().right, 800);
    EXPECT_EQ(Client().bottom, 600);
    EXPECT_EQ(recorder.Count(InputEvent::KeyDown), 0);
}

TEST_F(ApplicationPlatformTest, ActivationSetsAndClearsTheFlags)
{
    Open(WindowMode{0, 2, 800, 600});
    EXPECT_TRUE(platform->IsActive());  // showing the window activated it
    platform->ClearRepaint();

    Post(WM_ACTIVATE, WA_INACTIVE);
    Drain(&recorder);
    EXPECT_FALSE(platform->IsActive());
    EXPECT_TRUE(platform->NeedsRepaint());
    platform->ClearRepaint();
    EXPECT_FALSE(platform->NeedsRepaint());

    Post(WM_ACTIVATE, WA_ACTIVE);
    Drain(&recorder);
    EXPECT_TRUE(platform->IsActive());
    EXPECT_FALSE(platform->NeedsRepaint());

    Post(WM_ACTIVATEAPP, 0);
    Post(WM_PAINT);
    Drain(&recorder);
    EXPECT_TRUE(platform->NeedsRepaint());

    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].kind, InputEvent::Deactivated);
    EXPECT_EQ(recorder.events[1].kind, InputEvent::Activated);
    EXPECT_EQ(recorder.events[2].kind, InputEvent::Deactivated);
}

// Activation is sent, not posted: it arrives in the same pass as the message behind it, so the
// click that brings the window back meets the loop before it has applied what the activation
// asked for (the pause menu a level opens on losing the focus).
TEST_F(ApplicationPlatformTest, ActivationArrivesInThePassOfTheMessageBehindIt)
{
    Open(WindowMode{0, 2, 800, 600});
    Post(WM_ACTIVATE, WA_INACTIVE);
    Post(WM_ACTIVATEAPP, 0);
    Drain(&recorder);
    recorder.events.clear();

    Post(WM_ACTIVATEAPP, 1);
    Post(WM_ACTIVATE, WA_ACTIVE);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    Post(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    platform->ProcessMessage(&recorder);
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].kind, InputEvent::Activated);
    EXPECT_EQ(recorder.events[1].kind, InputEvent::Activated);
    EXPECT_EQ(recorder.events[2].kind, InputEvent::MouseButtonDown);
    EXPECT_TRUE(platform->IsActive());
    platform->ProcessMessage(&recorder);
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[3].kind, InputEvent::MouseButtonUp);

    // With nothing behind it, an activation is a pass of its own.
    Post(WM_ACTIVATE, WA_INACTIVE);
    platform->ProcessMessage(&recorder);
    ASSERT_EQ(recorder.events.size(), 5u);
    EXPECT_EQ(recorder.events[4].kind, InputEvent::Deactivated);
    EXPECT_FALSE(platform->IsActive());
}

TEST_F(ApplicationPlatformTest, CloseAsksTheQuitHandlersAndKeepsTheWindow)
{
    Open(WindowMode{0, 2, 800, 600});
    QuitAnswer refuse(false);
    AddQuitHandler(&refuse);

    Post(WM_CLOSE);
    Drain(&recorder);
    EXPECT_EQ(refuse.asked, 1);
    EXPECT_FALSE(GetLooper().IsQuitting());
    EXPECT_TRUE(IsWindow(platform->GetWindow()));

    RemoveQuitHandler(&refuse);
    QuitAnswer accept(true);
    AddQuitHandler(&accept);
    Post(WM_CLOSE);
    Drain(&recorder);
    EXPECT_EQ(accept.asked, 1);
    EXPECT_TRUE(GetLooper().IsQuitting());
    EXPECT_TRUE(IsWindow(platform->GetWindow()));
    RemoveQuitHandler(&accept);
}

// The terminal that started the game closing ends it through its own quit, which saves the
// profile and the settings, instead of killing it.
TEST_F(ApplicationPlatformTest, HangUpClosesTheWindowLikeTheCloseButton)
{
    Open(WindowMode{0, 2, 800, 600});
    struct sigaction current = {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &current), 0);
    // A hang-up ignored by whoever started the program (nohup) is left ignored.
    if (current.sa_handler == SIG_IGN)
        GTEST_SKIP() << "SIGHUP is ignored by the process that started the tests";
    ASSERT_NE(current.sa_handler, SIG_DFL);  // else the signal would end the test program
    QuitAnswer accept(true);
    AddQuitHandler(&accept);

    ASSERT_EQ(raise(SIGHUP), 0);
    Drain(&recorder);
    EXPECT_EQ(accept.asked, 1);
    EXPECT_TRUE(GetLooper().IsQuitting());
    RemoveQuitHandler(&accept);
}

TEST_F(ApplicationPlatformTest, QuitMessageSetsTheQuitFlag)
{
    Open(WindowMode{0, 2, 800, 600});
    PostQuitMessage(0);
    Drain(&recorder);
    EXPECT_TRUE(platform->IsQuitRequested());
}

// Passes of the loop with no window (the platform is never active): the message when there is
// one, else the wait. True once the platform has seen the quit.
bool QuitWithinPasses(Win32ApplicationPlatform& platform, int passes)
{
    for (int pass = 0; pass < passes && !platform.IsQuitRequested(); ++pass)
    {
        if (platform.HasMessage())
            platform.ProcessMessage(nullptr);
        else
            platform.WaitMessage();
    }
    return platform.IsQuitRequested();
}

struct QuitSignal
{
    const char* name;
    int number;
};

void PrintTo(const QuitSignal& quit, std::ostream* out)
{
    *out << quit.name;
}

class QuitWithoutWindowTest : public ApplicationPlatformTest, public ::testing::WithParamInterface<QuitSignal>
{};

// With no window left to close, a quit signal still ends the loop, at once: no quit handler is
// asked, since nothing would run to end the program later, and nobody sees a question.
TEST_P(QuitWithoutWindowTest, EndsTheLoop)
{
    Open(WindowMode{0, 2, 800, 600});  // starts the display, which takes the signals
    platform->DestroyWindow();
    struct sigaction current = {};
    ASSERT_EQ(sigaction(GetParam().number, nullptr, &current), 0);
    if (current.sa_handler == SIG_IGN)
        GTEST_SKIP() << GetParam().name << " is ignored by the process that started the tests";
    ASSERT_NE(current.sa_handler, SIG_DFL);  // else the signal would end the test program
    QuitAnswer refuse(false);
    AddQuitHandler(&refuse);

    ASSERT_EQ(raise(GetParam().number), 0);
    EXPECT_TRUE(QuitWithinPasses(*platform, 3));
    EXPECT_EQ(refuse.asked, 0);
    RemoveQuitHandler(&refuse);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitWithoutWindowTest,
                         ::testing::Values(QuitSignal{"Terminate", SIGTERM}, QuitSignal{"Interrupt", SIGINT},
                                           QuitSignal{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<QuitSignal>& info) { return info.param.name; });

// A program that never made a window (only the sound started, which opens the display's event
// queue and so takes SIGTERM) ends on SIGTERM too. Its own process: the display has not started.
TEST_F(ApplicationPlatformTest, TerminateEndsTheLoopWhenNoWindowWasEverMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!BASS_Init(-1, 44100, 0, nullptr, nullptr))
                std::_Exit(2);
            struct sigaction current = {};
            if (sigaction(SIGTERM, nullptr, &current) != 0 || current.sa_handler == SIG_DFL ||
                current.sa_handler == SIG_IGN)
                std::_Exit(3);
            raise(SIGTERM);
            const bool quit = QuitWithinPasses(*platform, 3);
            BASS_Free();
            std::_Exit(quit ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ApplicationPlatformTest, MinimumAndMaximumSizesFollowTheSizingPolicy)
{
    Open(WindowMode{0, 2, 800, 600});
    MINMAXINFO limits = {};
    SendMessage(platform->GetWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 800);
    EXPECT_EQ(limits.ptMinTrackSize.y, 600);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 800);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 600);
    platform->DestroyWindow();

    Open(WindowMode{0, 1, 800, 600});
    limits = MINMAXINFO{};
    SendMessage(platform->GetWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 133);
    EXPECT_EQ(limits.ptMinTrackSize.y, 100);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 0);
}

struct SizingCase
{
    unsigned edge;
    RECT dragged;
    RECT expected;
};

class AspectSizingTest : public ApplicationPlatformTest, public ::testing::WithParamInterface<SizingCase>
{};

TEST_P(AspectSizingTest, DraggedEdgeKeepsTheAspectRatio)
{
    const SizingCase& c = GetParam();
    Open(WindowMode{0, 1, 800, 600});
    RECT rect = c.dragged;
    EXPECT_EQ(SendMessage(platform->GetWindow(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(rect.left, c.expected.left);
    EXPECT_EQ(rect.top, c.expected.top);
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(Edges, AspectSizingTest,
                         ::testing::Values(
                             //         edge              dragged                 expected
                             SizingCase{WMSZ_RIGHT, {10, 20, 1010, 500}, {10, 20, 1010, 770}},
                             SizingCase{WMSZ_BOTTOMLEFT, {0, 0, 401, 10}, {0, 0, 401, 300}},
                             SizingCase{WMSZ_BOTTOM, {0, 0, 10, 300}, {0, 0, 400, 300}},
                             SizingCase{WMSZ_TOPRIGHT, {0, 0, 10, 450}, {0, 0, 600, 450}},
                             SizingCase{WMSZ_TOPLEFT, {0, 0, 1000, 300}, {600, 0, 1000, 300}}));

TEST_F(ApplicationPlatformTest, SizingIsFreeUnderOtherPolicies)
{
    Open(WindowMode{0, 2, 800, 600});
    RECT rect = {0, 0, 1000, 500};
    SendMessage(platform->GetWindow(), WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.bottom, 500);
}

TEST_F(ApplicationPlatformTest, MaximiseAndCaptionDoubleClickAskForFullScreen)
{
    RecordingModeSwitch modeSwitch;
    SetWindowModeSwitch(&modeSwitch);
    Open(WindowMode{0, 1, 800, 600});
    HWND window = platform->GetWindow();

    SendMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessage(window, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_EQ(modeSwitch.requests, (std::vector<int>{1, 1}));

    // A double-click on a sizing border restores the game's size.
    ASSERT_TRUE(SetWindowPos(window, 0, 0, 1000, 750, SWP_NOMOVE));
    SendMessage(window, WM_NCLBUTTONDBLCLK, HTBOTTOMRIGHT, 0);
    EXPECT_EQ(Client().right, 800);
    EXPECT_EQ(Client().bottom, 600);
    EXPECT_EQ(modeSwitch.requests.size(), 2u);
}

// A window manager offers to maximise only a window it may size: the game's fixed-size window
// stays sizable to it, gets its size back after a drag, and goes full screen when maximised.
TEST_F(ApplicationPlatformTest, TheFixedWindowCanBeMaximisedButKeepsItsSize)
{
    RecordingModeSwitch modeSwitch;
    SetWindowModeSwitch(&modeSwitch);
    Open(WindowMode{0, 2, 800, 600});
    HWND window = platform->GetWindow();
    EXPECT_TRUE(WindowManagerMaySize(window));

    ASSERT_TRUE(SimulateUserSize(window, 1000, 700));
    Drain(&recorder);
    EXPECT_EQ(Client().right, 800);
    EXPECT_EQ(Client().bottom, 600);
    EXPECT_TRUE(modeSwitch.requests.empty());

    ASSERT_TRUE(SimulateMaximize(window));
    Drain(&recorder);
    EXPECT_EQ(modeSwitch.requests, (std::vector<int>{1}));
}

TEST_F(ApplicationPlatformTest, FullScreenSwallowsWindowCommands)
{
    RecordingModeSwitch modeSwitch;
    SetWindowModeSwitch(&modeSwitch);
    Open(WindowMode{1, 2, 800, 600});
    HWND window = platform->GetWindow();
    QuitAnswer accept(true);
    AddQuitHandler(&accept);

    for (unsigned command : {SC_SIZE, SC_MOVE, SC_MAXIMIZE, SC_KEYMENU, SC_MONITORPOWER})
        SendMessage(window, WM_SYSCOMMAND, command, 0);
    EXPECT_TRUE(modeSwitch.requests.empty());
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(accept.asked, 0);

    // Closing still goes through.
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(accept.asked, 1);
    RemoveQuitHandler(&accept);
}

TEST_F(ApplicationPlatformTest, ScreenTooSmallForTheModeIsAnError)
{
    EXPECT_NO_THROW(platform->CheckScreenResolution(WindowMode{0, 2, 800, 600}));
    const int width = GetSystemMetrics(SM_CXSCREEN);
    try
    {
        platform->CheckScreenResolution(WindowMode{1, 2, width + 1, 600});
        FAIL() << "no error";
    }
    catch (const engine_error& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "[Product Name] requires a screen resolution of " + std::to_string(width + 1) + "x600.");
    }
}

TEST_F(ApplicationPlatformTest, WindowCarriesTheProductNameAndStyles)
{
    Open(WindowMode{0, 2, 800, 600});
    EXPECT_EQ(FindWindow(L"[Product Name]"), platform->GetWindow());
    EXPECT_EQ(GetWindowLongPtr(platform->GetWindow(), GWL_STYLE), static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(GetWindowLongPtr(platform->GetWindow(), GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_APPWINDOW));
    platform->DestroyWindow();
    EXPECT_EQ(platform->GetWindow(), nullptr);
    EXPECT_EQ(FindWindow(L"[Product Name]"), nullptr);
}

TEST_F(ApplicationPlatformTest, SecondInstanceFindsTheFirstThroughTheLock)
{
    EXPECT_TRUE(platform->IsFirstInstance());
    EXPECT_FALSE(platform->ActivateOtherInstance());

    // Another holder of the lock, as a second process would see it.
    platform->Shutdown();
    HANDLE other = CreateMutex(nullptr, true, L"[Product Name]");
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(Host::GetLastError(), ERROR_SUCCESS);
    platform->Initialize();
    EXPECT_FALSE(platform->IsFirstInstance());
    EXPECT_TRUE(platform->ActivateOtherInstance());
    CloseHandle(other);
}

// A later instance finds the window of the one that holds the lock in another process: it asks,
// through the lock, and the holder's window comes forward and is active. With the holder gone,
// nobody answers.
TEST_F(ApplicationPlatformTest, ALaterInstanceBringsTheHoldersWindowForward)
{
    Open(WindowMode{0, 2, 800, 600});
    ASSERT_TRUE(Host::SimulateFocusLoss(platform->GetWindow()));
    Drain(&recorder);
    ASSERT_FALSE(platform->IsActive());

    HANDLE later = CreateMutex(nullptr, true, L"[Product Name]");
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(Host::GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(Host::ShowLockHolder(later));
    Drain(&recorder);
    EXPECT_TRUE(platform->IsActive());

    platform->Shutdown();
    EXPECT_FALSE(Host::ShowLockHolder(later));
    CloseHandle(later);
    platform->Initialize();
}

TEST(InstanceLock, HeldUntilClosed)
{
    HANDLE first = CreateMutex(nullptr, true, L"Lock Test/..");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Host::GetLastError(), ERROR_SUCCESS);

    HANDLE second = CreateMutex(nullptr, true, L"Lock Test/..");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Host::GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(second);
    EXPECT_TRUE(CloseHandle(first));

    HANDLE third = CreateMutex(nullptr, true, L"Lock Test/..");
    EXPECT_EQ(Host::GetLastError(), ERROR_SUCCESS);
    CloseHandle(third);

    // The name never leaves the runtime folder.
    const std::string path = GetInstanceLockPath(L"Lock Test/..");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(path, std::string(runtime) + "/Lock_Test_...lock");
}

}
