/*
 * Tests the process-wide Looper by driving it with the loop fakes and comparing the journal line
 * by line. The fixture resets the looper around each test and gives it the fake clock, so time
 * moves only by hand or through sleeps. Modes go on the stack through Start, which runs the queued
 * pushes as one batch and clears the journal. The groups cover fixed-step timing, drawing from the
 * topmost opaque mode, batched mode operations, input routing, and running until quit.
 */
#include "LoopFakes.h"

#include "Application/Application.h"
#include "Framework/IQuitHandler.h"
#include "QuitAnswer.h"

#include <gtest/gtest.h>

#include <map>

using namespace LoopFakes;
using Tavrin::InputEvent;

namespace {

// Construction registers it as the application, so its Draw and OnModeChanged show in the journal
// as "app draw" and "mode changed".
class RecordingApplication : public Tavrin::BaseApplication
{
public:
    explicit RecordingApplication(Journal& journal) : journal(journal) {}
    void Draw() override { journal.push_back("app draw"); }
    void OnModeChanged() override { journal.push_back("mode changed"); }

    Journal& journal;
};

class LooperTest : public ::testing::Test
{
protected:
    // The looper is global, so state left by an earlier test is cleared before this one starts.
    void SetUp() override
    {
        looper.Reset();
        looper.SetClock(&clock);
    }

    // Reset must delete every stacked and queued mode. The clock is detached because the fixture's
    // FakeClock dies with the fixture.
    void TearDown() override
    {
        looper.Reset();
        looper.SetClock(nullptr);
        EXPECT_EQ(RecordingMode::liveCount, 0) << "the loop must delete every mode it was given";
    }

    RecordingMode* Mode(const std::string& name, bool opaque = true)
    {
        return new RecordingMode(journal, name, opaque);
    }

    // Puts the modes on the stack, bottom first, and forgets what that wrote.
    std::vector<RecordingMode*> Start(const std::vector<std::pair<std::string, bool>>& stack)
    {
        std::vector<RecordingMode*> made;
        for (const auto& entry : stack)
        {
            made.push_back(Mode(entry.first, entry.second));
            Tavrin::PushMode(made.back());
        }
        looper.ProcessModeOperations();
        journal.clear();
        return made;
    }

    // Every mode on the stack is a RecordingMode here, which makes the static_cast valid.
    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (Tavrin::ApplicationMode* mode : looper.GetModes())
            names.push_back(static_cast<RecordingMode*>(mode)->name);
        return names;
    }

    Journal journal;
    FakeClock clock;
    RecordingApplication application{journal};
    // A reference to the single global looper, not a copy, so state lasts until Reset.
    Tavrin::Looper& looper = Tavrin::GetLooper();
};

// --- Timing -------------------------------------------------------------------------------

TEST_F(LooperTest, ElapsedTimeRunsFixedStepsAndCarriesTheRemainder)
{
    // Elapsed time is 1015 - 980 = 35 ms. One 20 ms step runs, and the update time moves to 1000
    // with 15 ms left over.
    Start({{"A", true}});
    looper.RestartTiming();  // last update 980, last draw 1000
    clock.now = 1015;  // 35 ms since the last update

    looper.Tick();

    EXPECT_EQ(journal, (Journal{"update A 20"}));
    EXPECT_EQ(looper.GetLastUpdateTime(), 1000u) << "15 ms carry over";
}

TEST_F(LooperTest, StallDrawsFirstThenRunsAtMostTwoSteps)
{
    FakeGraphicsPlatform graphics(journal, 1);
    Start({{"A", true}});
    looper.RestartTiming();
    // 520 ms since the last update: the first Tick only draws and stamps 1500. The second runs
    // just two 20 ms steps and moves the update time all the way to 1500.
    clock.now = 1500;

    looper.Tick();
    EXPECT_EQ(journal, (Journal{"begin frame", "draw A", "app draw", "end frame"}));
    EXPECT_EQ(looper.GetLastDrawTime(), 1500u);
    EXPECT_TRUE(clock.sleeps.empty()) << "a late draw does not sleep";

    journal.clear();
    looper.Tick();
    EXPECT_EQ(journal, (Journal{"update A 20", "update A 20"}));
    EXPECT_EQ(looper.GetLastUpdateTime(), 1500u) << "the rest of the stall is dropped";
}

TEST_F(LooperTest, ModeChangeRunsOneVariableStep)
{
    Start({{"A", true}});
    looper.RestartTiming();
    looper.Tick();  // one step: last update 1000
    // The push is processed on the next Tick, which then runs one step of the real gap, 1007 -
    // 1000 = 7 ms, rather than a fixed 20.
    Tavrin::PushMode(Mode("B"));
    clock.now = 1007;
    journal.clear();

    looper.Tick();

    EXPECT_EQ(journal, (Journal{"suspend A", "enter B", "resume B", "move B -50,-50", "mode changed", "update B 7"}));
    EXPECT_EQ(looper.GetLastUpdateTime(), 1007u);
}

TEST_F(LooperTest, PushDuringCatchUpEndsTheCatchUp)
{
    // elapsed at the first tick / the step the next tick runs on the pushed mode
    const struct
    {
        std::uint32_t elapsed;
        const char* nextStep;
    } cases[] = {{40, "update B 20"}, {35, "update B 15"}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        looper.Reset();
        clock.now = 1000;
        RecordingMode* a = Start({{"A", true}})[0];
        // Pushes B from inside A's first update and clears the hook first, so the push happens
        // once.
        a->onUpdate = [this, a] {
            a->onUpdate = nullptr;
            Tavrin::PushMode(Mode("B"));
        };
        looper.RestartTiming();
        clock.now = 980 + c.elapsed;

        looper.Tick();
        EXPECT_EQ(journal, (Journal{"update A 20"})) << "no further fixed step after the push";

        journal.clear();
        looper.Tick();
        EXPECT_EQ(journal, (Journal{"suspend A", "enter B", "resume B", "move B -50,-50", "mode changed", c.nextStep}));
    }
}

TEST_F(LooperTest, DrawSleepsForTheRestOfTheStepAndSkipsWhenNothingChanged)
{
    FakeGraphicsPlatform graphics(journal, 1);
    Start({{"A", true}});
    looper.RestartTiming();
    // RestartTiming puts the last update at 980 with the clock at 1000, so this Tick runs one step
    // at 1000.
    looper.Tick();  // update at 1000
    clock.now = 1005;
    journal.clear();

    looper.Tick();
    EXPECT_EQ(journal, (Journal{"begin frame", "draw A", "app draw", "end frame"}));
    // The sleep is the rest of the step: 1000 + 20 - 1005 = 15 ms.
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{15}));
    // The smoothed interval starts at 16 ms and takes in the new 5 ms interval with weight 1 in
    // 40: (16 × 39 + 5) / 40.
    EXPECT_FLOAT_EQ(looper.GetAverageDrawInterval(), (16.0f * 39 + 5) / 40);

    // Nothing was updated since that draw: no draw, no sleep.
    clock.now = 1010;
    journal.clear();
    looper.Tick();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(clock.sleeps.size(), 1u);
}

// --- Drawing ------------------------------------------------------------------------------

struct DrawCase
{
    const char* title;
    std::vector<std::pair<std::string, bool>> stack;  // bottom first: name, opaque
    Journal frame;
};

// gtest uses PrintTo to show a parameter, so a failure names the case by its title.
void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.title;
}

class LooperDrawTest : public LooperTest, public ::testing::WithParamInterface<DrawCase>
{};

// Kind 2 is used so the underlay is drawn. No journal line shows "(not current)", so each mode is
// current while it draws.
TEST_P(LooperDrawTest, DrawsFromTheTopmostOpaqueModeWithTheUnderlayUnderAnOverlay)
{
    FakeGraphicsPlatform graphics(journal, 2);
    Start(GetParam().stack);

    looper.Draw();

    Journal expected{"begin frame"};
    expected.insert(expected.end(), GetParam().frame.begin(), GetParam().frame.end());
    expected.insert(expected.end(), {"app draw", "end frame"});
    EXPECT_EQ(journal, expected);
}

// Drawing starts at the topmost opaque mode, or at the bottom if none is opaque. Only the top mode
// gets an underlay, and only when a mode is drawn below it. TwoOverlays draws S and O1, then O2's
// underlay and O2.
INSTANTIATE_TEST_SUITE_P(Stacks, LooperDrawTest,
                         ::testing::Values(DrawCase{"TwoOverlaysOnAScreen",
                                                    {{"S", true}, {"O1", false}, {"O2", false}},
                                                    {"draw S", "draw O1", "underlay O2", "draw O2"}},
                                           DrawCase{"SingleOverlay", {{"O", false}}, {"draw O"}},
                                           DrawCase{"OpaqueTop", {{"S", true}, {"O", false}, {"T", true}}, {"draw T"}},
                                           DrawCase{"BottomOverlayIsDrawnAnyway",
                                                    {{"B", false}, {"O", false}},
                                                    {"draw B", "underlay O", "draw O"}},
                                           DrawCase{"NoModes", {}, {}}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.title); });

TEST_F(LooperTest, SkippedOrSuspendedFramesDrawNothing)
{
    FakeGraphicsPlatform graphics(journal, 2);
    FakePlatform platform(journal);
    Start({{"A", true}});

    // With BeginFrame returning 1, the frame is skipped after BeginFrame, with no drawing and no
    // EndFrame.
    graphics.beginResult = 1;
    platform.repaint = true;
    looper.Draw();
    EXPECT_EQ(journal, (Journal{"begin frame"})) << "a skipped frame has no drawing and no EndFrame";
    EXPECT_FALSE(platform.repaint) << "the repaint request is taken before the frame begins";

    journal.clear();
    // SuspendRendering and ResumeRendering return a nesting count, here 1 and then 0. While it is
    // above zero, Draw does nothing at all.
    EXPECT_EQ(Tavrin::SuspendRendering(), 1);
    looper.Draw();
    EXPECT_EQ(Tavrin::ResumeRendering(), 0);
    EXPECT_TRUE(journal.empty());
}

// --- Mode operations ----------------------------------------------------------------------

struct OperationCase
{
    const char* title;
    std::vector<std::string> stack;  // bottom first
    std::vector<std::pair<int, std::string>> operations;  // kind, mode ("" for none)
    Journal journal;
    std::vector<std::string> after;
};

void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.title;
}

class LooperOperationTest : public LooperTest, public ::testing::WithParamInterface<OperationCase>
{};

// Every operation is queued before one ProcessModeOperations call, so the expected journal is the
// whole batch's effect in order. It returns true when it ran a batch and false when nothing was
// queued.
TEST_P(LooperOperationTest, AppliesTheBatchInOrder)
{
    const OperationCase& c = GetParam();
    std::map<std::string, RecordingMode*> byName;
    std::vector<std::pair<std::string, bool>> stack;
    for (const std::string& name : c.stack)
        stack.push_back({name, true});
    std::vector<RecordingMode*> made = Start(stack);
    for (RecordingMode* mode : made)
        byName[mode->name] = mode;

    for (const auto& operation : c.operations)
    {
        RecordingMode* mode = nullptr;
        if (!operation.second.empty())
        {
            auto found = byName.find(operation.second);
            // A name not on the stack gets a new mode, stored in byName so a repeated name uses
            // the same object.
            mode = found != byName.end() ? found->second : (byName[operation.second] = Mode(operation.second));
        }
        looper.QueueModeOperation(mode, operation.first);
    }

    EXPECT_TRUE(looper.ProcessModeOperations());
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(StackNames(), c.after);
    EXPECT_FALSE(looper.ProcessModeOperations()) << "the queue is empty after a batch";
}

using K = Tavrin::Looper::OperationKind;

// A batch suspends the old top, applies each operation, and ends by resuming the new top. The new
// top then gets a move to the pointer, -50,-50 by default, and the application gets "mode
// changed". PopLastMode and NullModeIsNotPushed leave an empty stack, so those end steps are
// skipped. A push with no mode is ignored, while a change with no mode still removes A.
INSTANTIATE_TEST_SUITE_P(
    Batches, LooperOperationTest,
    ::testing::Values(
        OperationCase{"TwoPushes",
                      {"A"},
                      {{K::PushOperation, "B"}, {K::PushOperation, "C"}},
                      {"suspend A", "enter B", "enter C", "resume C", "move C -50,-50", "mode changed"},
                      {"A", "B", "C"}},
        OperationCase{"ChangeOnEmptyStackPushes",
                      {},
                      {{K::ChangeOperation, "A"}},
                      {"enter A", "resume A", "move A -50,-50", "mode changed"},
                      {"A"}},
        OperationCase{"Change",
                      {"A"},
                      {{K::ChangeOperation, "B"}},
                      {"suspend A", "leave A", "delete A", "enter B", "resume B", "move B -50,-50", "mode changed"},
                      {"B"}},
        OperationCase{
            "PopToModeOnTheStack",
            {"A", "B", "C"},
            {{K::PopToOperation, "A"}},
            {"suspend C", "leave C", "delete C", "leave B", "delete B", "resume A", "move A -50,-50", "mode changed"},
            {"A"}},
        OperationCase{"PopToModeNotOnTheStack",
                      {"A", "B"},
                      {{K::PopToOperation, "X"}},
                      {"suspend B", "leave B", "delete B", "leave A", "delete A", "enter X", "resume X",
                       "move X -50,-50", "mode changed"},
                      {"X"}},
        OperationCase{"PopLastMode", {"A"}, {{K::PopOperation, ""}}, {"suspend A", "leave A", "delete A"}, {}},
        OperationCase{"PopOnEmptyStack", {}, {{K::PopOperation, ""}}, {}, {}},
        OperationCase{"NullModeIsNotPushed",
                      {"A"},
                      {{K::PushOperation, ""}, {K::ChangeOperation, ""}},
                      {"suspend A", "leave A", "delete A"},
                      {}},
        OperationCase{"UnknownKindIgnored",
                      {"A"},
                      {{7, ""}},
                      {"suspend A", "resume A", "move A -50,-50", "mode changed"},
                      {"A"}}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.title); });

TEST_F(LooperTest, OperationsQueuedWhileEnteringJoinTheSameBatch)
{
    RecordingMode* a = Start({{"A", true}})[0];
    // Pops itself while being entered, so the pop is queued in the middle of processing a batch.
    struct EnteringMode : RecordingMode
    {
        using RecordingMode::RecordingMode;
        void Enter() override
        {
            RecordingMode::Enter();
            Tavrin::PopMode();
        }
    };
    Tavrin::PushMode(new EnteringMode(journal, "B"));

    looper.ProcessModeOperations();

    // The pop joins the running batch: B is left and deleted before A is resumed, and there is
    // only one "mode changed".
    EXPECT_EQ(journal,
              (Journal{"suspend A", "enter B", "leave B", "delete B", "resume A", "move A -50,-50", "mode changed"}));
    EXPECT_EQ(looper.GetModes().back(), a);
}

TEST_F(LooperTest, ResetDeletesStackedAndQueuedModesOnce)
{
    RecordingMode* a = Start({{"A", true}})[0];
    RecordingMode* b = Mode("B");
    // B is queued twice, and A is queued again though it is already on the stack, so Reset sees
    // the same mode more than once.
    Tavrin::PushMode(b);
    Tavrin::PushMode(b);  // queued twice
    Tavrin::PopToMode(a);  // already on the stack
    Tavrin::ChangeMode(Mode("C"));

    looper.Reset();

    // Exactly zero, with the count coming from the modes' own destructors: each mode was deleted,
    // and none of them twice.
    EXPECT_EQ(RecordingMode::liveCount, 0);
    EXPECT_TRUE(looper.GetModes().empty());
    EXPECT_FALSE(looper.HasPendingModeOperations());
}

// --- Input --------------------------------------------------------------------------------

TEST_F(LooperTest, RoutesEachInputKindToTheTopMode)
{
    // Kind 42 matches no event, so nothing reaches the mode. Each case clears the journal and
    // expects at most one line from the top mode.
    const struct
    {
        InputEvent event;
        const char* line;  // "" when nothing reaches the mode
    } cases[] = {
        {{InputEvent::MouseMove, 10, 20, 0}, "move T 10,20"},
        {{InputEvent::MouseButtonUp, 5, 6, 1}, "up T 1 5,6"},
        {{InputEvent::MouseButtonDown, 7, 8, 0}, "down T 0 7,8"},
        {{InputEvent::KeyUp, 0, 0, 65}, "keyup T 65"},
        {{InputEvent::KeyDown, 0, 0, 13}, "keydown T 13"},
        {{InputEvent::MouseLeave, 0, 0, 0}, "leave-window T"},
        {{InputEvent::Activated, 0, 0, 0}, "activate T"},
        {{InputEvent::Deactivated, 0, 0, 0}, "deactivate T"},
        {{42, 1, 2, 3}, ""},
    };
    Start({{"Below", true}, {"T", true}});

    for (const auto& c : cases)
    {
        journal.clear();
        looper.OnInputEvent(c.event);
        EXPECT_EQ(journal, *c.line ? Journal{c.line} : Journal{}) << "kind " << c.event.kind;
    }
}

TEST_F(LooperTest, MousePositionFollowsMovesAndResetsOnLeave)
{
    Start({{"A", true}});
    // -50,-50 is the position when the pointer is not over the window, both at first and after a
    // MouseLeave.
    EXPECT_EQ(Tavrin::GetMousePosition(), Tavrin::Vector2<int>(-50, -50));
    looper.OnInputEvent({InputEvent::MouseMove, 10, 20, 0});
    EXPECT_EQ(Tavrin::GetMousePosition(), Tavrin::Vector2<int>(10, 20));
    looper.OnInputEvent({InputEvent::MouseLeave, 0, 0, 0});
    EXPECT_EQ(Tavrin::GetMousePosition(), Tavrin::Vector2<int>(-50, -50));
}

TEST_F(LooperTest, InputIsDroppedWhileAModeChangeIsPending)
{
    Start({{"A", true}});
    looper.OnInputEvent({InputEvent::MouseMove, 10, 20, 0});
    Tavrin::PushMode(Mode("B"));
    journal.clear();

    // With a push pending, moves, keys and leaves are all dropped, and the stored position stays
    // at the last move, 10,20.
    looper.OnInputEvent({InputEvent::MouseMove, 30, 40, 0});
    looper.OnInputEvent({InputEvent::KeyDown, 0, 0, 32});
    looper.OnInputEvent({InputEvent::MouseLeave, 0, 0, 0});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Tavrin::GetMousePosition(), Tavrin::Vector2<int>(10, 20));

    looper.ProcessModeOperations();
    // The new top's move carries 10,20, the position kept from before the change.
    EXPECT_EQ(journal, (Journal{"suspend A", "enter B", "resume B", "move B 10,20", "mode changed"}))
        << "the new top learns where the pointer is";
}

TEST_F(LooperTest, InputWithoutModesIsDropped)
{
    looper.OnInputEvent({InputEvent::MouseMove, 3, 4, 0});
    EXPECT_EQ(Tavrin::GetMousePosition(), Tavrin::Vector2<int>(-50, -50));
}

// --- Run and quitting ---------------------------------------------------------------------

TEST_F(LooperTest, RunTakesOneMessageAtATimeUntilTheQuitRequest)
{
    FakeGraphicsPlatform graphics(journal, 1);
    FakePlatform platform(journal);
    Start({{"A", true}});
    // The first message sends a key through the sink the loop passes in. The second raises the
    // platform's quit request, which ends Run.
    platform.messages.push_back([](Tavrin::IInputEventSink* sink) {
        sink->OnInputEvent({InputEvent::KeyDown, 0, 0, 65});
    });
    platform.messages.push_back([&platform](Tavrin::IInputEventSink*) { platform.quitRequested = true; });

    looper.Run();

    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "update A 20") << "Run starts with one step";
    // journal[1] is "begin frame", because the graphics platform journals before drawing.
    EXPECT_EQ(journal[2], "draw A") << "and one draw";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "keydown A 65"), journal.end());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LooperTest, InactiveRunRepaintsOnRequestThenWaitsForMessages)
{
    FakeGraphicsPlatform graphics(journal, 1);
    FakePlatform platform(journal);
    Start({{"A", true}});
    platform.active = false;
    // The message asks for a repaint, which draws a frame even though the window is inactive.
    // After that Run waits, and the wait moves the clock and requests a quit.
    platform.messages.push_back([&platform](Tavrin::IInputEventSink*) { platform.repaint = true; });
    platform.onWait = [&] {
        clock.now = 5000;
        platform.quitRequested = true;
    };

    looper.Run();

    const Journal initial{"update A 20", "begin frame", "draw A", "app draw", "end frame"};
    Journal expected = initial;
    expected.insert(expected.end(), {"begin frame", "draw A", "app draw", "end frame", "wait message"});
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(looper.GetLastDrawTime(), 5000u);
    // 4980 is 5000 - 20, the same offset RestartTiming gives at 1000, so a step is due at once.
    EXPECT_EQ(looper.GetLastUpdateTime(), 4980u) << "the first tick after waking updates at once";
}

// The close of a minimised window quits without waiting for another message, which would not
// come until the window is shown again; so does a quit request from the platform.
TEST_F(LooperTest, InactiveRunQuitsOnTheMessageThatQuits)
{
    for (bool fromPlatform : {false, true})
    {
        SCOPED_TRACE(fromPlatform ? "platform's request" : "quit");
        journal.clear();
        FakeGraphicsPlatform graphics(journal, 1);
        FakePlatform platform(journal);
        Start({{"A", true}});
        platform.active = false;
        platform.messages.push_back([&](Tavrin::IInputEventSink*) {
            if (fromPlatform)
                platform.quitRequested = true;
            else
                Tavrin::Quit();
        });
        // This hook would end the test if Run did wait; the test expects no wait at all.
        platform.onWait = [&] { platform.quitRequested = true; };

        looper.Run();

        EXPECT_EQ(std::count(journal.begin(), journal.end(), "wait message"), 0);
        looper.Reset();
    }
}

TEST_F(LooperTest, QuitFromAnUpdateEndsRun)
{
    FakePlatform platform(journal);
    RecordingMode* a = Start({{"A", true}})[0];
    int updates = 0;
    // Each update moves the clock a full step, so every Tick has one step due. The third update
    // calls Quit.
    a->onUpdate = [&] {
        if (++updates == 3)
            Tavrin::Quit();
        clock.now += 20;
    };

    looper.Run();

    EXPECT_EQ(updates, 3);
}

TEST_F(LooperTest, RequestQuitAsksHandlersInOrderUntilOneRefuses)
{
    FakePlatform platform(journal);
    // Handlers are asked in the order they were added. The refusal from no stops the round before
    // later is asked, and the platform's window is restored.
    TestSupport::QuitAnswer yes(true), no(false), later(true);
    Tavrin::AddQuitHandler(&yes);
    Tavrin::AddQuitHandler(&no);
    Tavrin::AddQuitHandler(&later);

    Tavrin::RequestQuit();
    EXPECT_FALSE(looper.IsQuitting());
    EXPECT_EQ(yes.asked, 1);
    EXPECT_EQ(no.asked, 1);
    EXPECT_EQ(later.asked, 0);
    EXPECT_EQ(journal, (Journal{"restore"}));

    Tavrin::RemoveQuitHandler(&no);
    Tavrin::RequestQuit();
    EXPECT_TRUE(looper.IsQuitting());
}

TEST_F(LooperTest, RequestQuitWithoutHandlersQuits)
{
    Tavrin::RequestQuit();
    EXPECT_TRUE(looper.IsQuitting());
}

TEST_F(LooperTest, FramesPerSecondComesFromTheSmoothedInterval)
{
    // Before any draw, the smoothed interval is its starting 16 ms, so 1000 / 16 = 62.5 frames per
    // second.
    EXPECT_FLOAT_EQ(Tavrin::GetFramesPerSecond(), 1000.0f / 16.0f);
}

}
