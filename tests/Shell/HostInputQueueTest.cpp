// Bursts of keyboard and pointer events through the host's event translation and the stand-alone
// platform, taken one message a pass as the loop takes them.
#include "Framework/IQuitHandler.h"
#include "QuitAnswer.h"
#include "Platform/IFileSystem.h"
#include "Application/Looper.h"
#include "Platform/Host/HostTestHooks.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <vector>

using namespace Tavrin;
using namespace Host;

namespace {

constexpr int QueueTestPlaceA = 4;

struct TakenMessage
{
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const TakenMessage& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

void PrintTo(const TakenMessage& taken, std::ostream* out)
{
    *out << "{0x" << std::hex << taken.message << std::dec << ", ";
    if (taken.message == WM_MOUSEWHEEL)
        *out << "turn " << GET_WHEEL_DELTA_WPARAM(taken.wParam);
    else
        *out << taken.wParam;
    *out << ", (" << GET_X_LPARAM(taken.lParam) << ", " << GET_Y_LPARAM(taken.lParam) << ")}";
}

bool IsKeyboardMessage(unsigned message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

bool IsPointerMessage(unsigned message)
{
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEWHEEL;
}

// The live button state that moves and turns carry is left out.
WPARAM Recorded(unsigned message, WPARAM wParam)
{
    if (message == WM_MOUSEMOVE)
        return 0;
    return message == WM_MOUSEWHEEL ? MAKEWPARAM(0, GET_WHEEL_DELTA_WPARAM(wParam)) : wParam;
}

class MessageRecordingPlatform : public Win32ApplicationPlatform
{
public:
    LRESULT HandleMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) override
    {
        if (IsKeyboardMessage(message) || IsPointerMessage(message))
            messages.push_back(TakenMessage{message, Recorded(message, wParam), lParam});
        return Win32ApplicationPlatform::HandleMessage(window, message, wParam, lParam);
    }
    std::vector<TakenMessage> messages;
};

using TestSupport::QuitAnswer;

class HostInputQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<MessageRecordingPlatform>();
        platform->Initialize();
        platform->CreateWindow(WindowMode{0, 2, 800, 600});
        ASSERT_NE(platform->GetWindow(), nullptr);
        Drain();
        platform->messages.clear();
    }
    void TearDown() override
    {
        GetLooper().Reset();
        platform->Shutdown();
        if (HasFileSystem())
            delete &GetFileSystem();
        platform.reset();
    }
    // Passes of the loop until the queue is empty.
    int Drain()
    {
        int passes = 0;
        while (platform->HasMessage())
        {
            platform->ProcessMessage(nullptr);
            ++passes;
        }
        return passes;
    }
    void Move(int x, int y) { ASSERT_TRUE(SimulateMouseMove(platform->GetWindow(), x, y)); }
    void Button(bool down, int x, int y) { ASSERT_TRUE(SimulateMouseButton(platform->GetWindow(), 0, down, x, y)); }
    void Wheel(int notches, int x, int y) { ASSERT_TRUE(SimulateMouseWheel(platform->GetWindow(), notches, x, y)); }
    // A stroke of the A key, typing a or A; returns the messages it should bring.
    std::vector<TakenMessage> Stroke(bool capital)
    {
        const SimulatedKey down{'a', QueueTestPlaceA, true, capital};
        SimulatedKey up = down;
        up.down = false;
        EXPECT_TRUE(SimulateKeyboardKey(platform->GetWindow(), down));
        EXPECT_TRUE(SimulateTextInput(platform->GetWindow(), capital ? "A" : "a"));
        EXPECT_TRUE(SimulateKeyboardKey(platform->GetWindow(), up));
        return {TakenMessage{WM_KEYDOWN, 'A', KEY_FROM_KEYBOARD},
                TakenMessage{WM_CHAR, static_cast<WPARAM>(capital ? 'A' : 'a'), 0},
                TakenMessage{WM_KEYUP, 'A', KEY_FROM_KEYBOARD}};
    }
    std::vector<TakenMessage> Only(bool (*kind)(unsigned)) const
    {
        std::vector<TakenMessage> kept;
        for (const TakenMessage& message : platform->messages)
            if (kind(message.message))
                kept.push_back(message);
        return kept;
    }
    static TakenMessage MoveTo(int x, int y) { return TakenMessage{WM_MOUSEMOVE, 0, MAKELPARAM(x, y)}; }
    // A wheel turn with the pointer at window point (x, y), which the message gives on the screen.
    TakenMessage Turn(int delta, int x = 0, int y = 0) const
    {
        RECT window = {};
        GetWindowRect(platform->GetWindow(), &window);
        return TakenMessage{WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(window.left + x, window.top + y)};
    }

    TestSupport::ScopedRuntimeFolder runtimeFolder;
    std::unique_ptr<MessageRecordingPlatform> platform;
};

// A fast mouse reports hundreds of moves between two passes: the queue keeps one, with the
// latest position, however many bursts arrive before it is taken.
TEST_F(HostInputQueueTest, PendingMovesMergeIntoTheLatest)
{
    for (int burst = 0; burst < 2; ++burst)
    {
        for (int i = 0; i < 3000; ++i)
            Move(i % 800, (i / 800) * 100 + burst);
        ASSERT_TRUE(platform->HasMessage());  // reads the display's events
    }
    EXPECT_EQ(Drain(), 1);
    EXPECT_EQ(platform->messages, std::vector<TakenMessage>{MoveTo(2999 % 800, 301)});
}

// As on Windows, a button message carries its own position and a move is never merged across
// it: what a press and a release see in between (a slider's thumb dragged) stays as it was.
TEST_F(HostInputQueueTest, AClickKeepsItsPositionAndTheMovesOnEitherSide)
{
    for (int i = 0; i < 1000; ++i)
        Move(i % 400, 10);
    Button(true, 500, 20);
    for (int i = 0; i < 1000; ++i)
        Move(100 + i % 300, 30);
    Button(false, 600, 40);
    for (int i = 0; i < 1000; ++i)
        Move(i % 200, 50);
    Drain();
    const std::vector<TakenMessage> expected = {
        MoveTo(999 % 400, 10), TakenMessage{WM_LBUTTONDOWN, 0, MAKELPARAM(500, 20)}, MoveTo(100 + 999 % 300, 30),
        TakenMessage{WM_LBUTTONUP, 0, MAKELPARAM(600, 40)}, MoveTo(999 % 200, 50)};
    EXPECT_EQ(platform->messages, expected);
}

// Keys, their characters and clicks keep their order and arrive once each; the moves typed
// among them still leave one move queued, the latest.
TEST_F(HostInputQueueTest, KeysAndCharactersKeepTheirOrderAmongMoves)
{
    std::vector<TakenMessage> keys;
    for (int i = 0; i < 1500; ++i)
    {
        Move(i % 800, i % 600);
        for (const TakenMessage& message : Stroke(i % 3 == 0))
            keys.push_back(message);
    }
    Drain();
    EXPECT_EQ(Only(IsKeyboardMessage), keys);
    EXPECT_EQ(Only([](unsigned message) { return message == WM_MOUSEMOVE; }),
              std::vector<TakenMessage>{MoveTo(1499 % 800, 1499 % 600)});
}

// A wheel turned while the pointer moves: the turns merge as the moves do, their notches added,
// so that the queue holds one move, the latest, and one turn, the sum, however many arrive.
TEST_F(HostInputQueueTest, MovesAndWheelTurnsMergeIntoOneEach)
{
    int notches = 0;
    for (int i = 0; i < 3000; ++i)
    {
        // A page down, then back and forth.
        const int turn = i < 100 || i % 2 == 1 ? 1 : -1;
        notches += turn;
        Move(i % 800, i % 600);
        Wheel(turn, i % 800, i % 600);
    }
    ASSERT_EQ(notches, 100);
    EXPECT_EQ(Drain(), 2);
    const std::vector<TakenMessage> expected = {MoveTo(2999 % 800, 2999 % 600),
                                                Turn(100 * WHEEL_DELTA, 2999 % 800, 2999 % 600)};
    EXPECT_EQ(platform->messages, expected);
}

// Turns merge only when nothing but moves lies between them: a click or a key keeps the turns
// before and after it apart, in their order. A sideways turn (no vertical notch) is no message.
TEST_F(HostInputQueueTest, WheelTurnsNeverMergeAcrossAClickOrAKey)
{
    Wheel(1, 10, 10);
    Wheel(1, 10, 10);
    Button(true, 20, 20);
    Wheel(0, 20, 20);
    Wheel(-1, 20, 20);
    std::vector<TakenMessage> stroke = Stroke(false);
    Wheel(-1, 30, 30);
    Move(40, 40);
    Wheel(-2, 40, 40);
    Drain();
    std::vector<TakenMessage> expected = {
        Turn(2 * WHEEL_DELTA, 10, 10), TakenMessage{WM_LBUTTONDOWN, 0, MAKELPARAM(20, 20)}, Turn(-WHEEL_DELTA, 20, 20)};
    expected.insert(expected.end(), stroke.begin(), stroke.end());
    expected.push_back(MoveTo(40, 40));
    expected.push_back(Turn(-3 * WHEEL_DELTA, 40, 40));
    EXPECT_EQ(platform->messages, expected);
}

// The delta is a signed 16-bit field: a sum that would leave it starts a turn of its own, and
// one report of more notches than it holds gives as many as it holds, never a wrapped value.
TEST_F(HostInputQueueTest, WheelTurnsStayWithinTheDeltaField)
{
    const int most = 32767 / WHEEL_DELTA * WHEEL_DELTA;
    for (int i = 0; i < 600; ++i)
        Wheel(-1, 5, 5);
    Drain();
    EXPECT_EQ(platform->messages, (std::vector<TakenMessage>{Turn(-most, 5, 5), Turn(-most, 5, 5),
                                                             Turn(-600 * WHEEL_DELTA + 2 * most, 5, 5)}));
    platform->messages.clear();
    Wheel(100000, 5, 5);
    Drain();
    EXPECT_EQ(platform->messages, std::vector<TakenMessage>{Turn(most, 5, 5)});
}

struct QuitSource
{
    const char* name;
    bool hangUp;  // else the window manager's close button
};

void PrintTo(const QuitSource& source, std::ostream* out)
{
    *out << source.name;
}

class QuitBehindInputTest : public HostInputQueueTest, public ::testing::WithParamInterface<QuitSource>
{};

// A quit asked behind a burst of keys and moves is handled within a few passes; refused, it
// leaves every key to follow in order.
TEST_P(QuitBehindInputTest, IsHandledBeforeTheInputQueuedAhead)
{
    if (GetParam().hangUp)
    {
        struct sigaction current = {};
        ASSERT_EQ(sigaction(SIGHUP, nullptr, &current), 0);
        if (current.sa_handler == SIG_IGN)
            GTEST_SKIP() << "SIGHUP is ignored by the process that started the tests";
        ASSERT_NE(current.sa_handler, SIG_DFL);
    }
    std::vector<TakenMessage> keys;
    for (int i = 0; i < 1500; ++i)
    {
        for (const TakenMessage& message : Stroke(false))
            keys.push_back(message);
        Move(i % 800, 300);
    }
    ASSERT_TRUE(platform->HasMessage());
    QuitAnswer refuse(false);
    AddQuitHandler(&refuse);
    if (GetParam().hangUp)
        ASSERT_EQ(raise(SIGHUP), 0);
    else
        ASSERT_TRUE(SimulateCloseButton(platform->GetWindow()));

    for (int pass = 0; pass < 3 && refuse.asked == 0; ++pass)
        platform->ProcessMessage(nullptr);
    EXPECT_EQ(refuse.asked, 1);
    RemoveQuitHandler(&refuse);

    Drain();
    EXPECT_EQ(Only(IsKeyboardMessage), keys);
    EXPECT_TRUE(IsWindow(platform->GetWindow()));
}

INSTANTIATE_TEST_SUITE_P(Quits, QuitBehindInputTest,
                         ::testing::Values(QuitSource{"HangUp", true}, QuitSource{"CloseButton", false}),
                         [](const ::testing::TestParamInfo<QuitSource>& info) { return info.param.name; });

}
