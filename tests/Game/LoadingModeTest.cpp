// The loading screen: the meter and the tip follow the worker's progress, the splash pictures
// run their sequence, a quit waits for the loading, and a failing group or a mode that goes
// away mid-load ends the worker cleanly.
#include "LoadingTestSupport.h"

#include "GameTestSupport.h"
#include "Framework/ResourceHandle.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"

using namespace LoadingTest;

namespace {

// One task of weight 1: the meter shows its progress directly.
TEST_F(LoadingModeTest, TheTipChangesOnlyWhenTheMeterPassesAThreshold)
{
    auto* mode = new CountingLoadingMode();
    mode->AddTask(new GateTask(gate, 0), 1);
    Start(mode);
    ASSERT_TRUE(gate.WaitStarted(1));
    EXPECT_EQ(1, mode->tips) << "a first tip as the screen opens";

    mode->SetProgress(0.12f);
    ASSERT_EQ(12.0f, mode->GetProgressPercent());
    Step();
    EXPECT_EQ(1, mode->tips) << "exactly 12 is not above the threshold";

    // From below 12 again (the meter remembers 12 otherwise) to 12.5.
    mode->SetProgress(0.11f);
    Step();
    mode->SetProgress(0.125f);
    Step();
    EXPECT_EQ(2, mode->tips);
    Step();
    EXPECT_EQ(2, mode->tips) << "once per threshold";

    // A jump over 25, 37, 50, 62, 75 and 87 in one frame draws a tip for each.
    mode->SetProgress(0.9f);
    Step();
    EXPECT_EQ(8, mode->tips);
    EXPECT_FLOAT_EQ(90.0f, Node<MeterBarNode>(*mode, "loadingMeter")->GetValue());
    EXPECT_FLOAT_EQ(540.0f, Node<SceneNode>(*mode, "reflection")->GetX());
    EXPECT_FLOAT_EQ(3.0f, Node<SceneNode>(*mode, "reflection")->GetY()) << "only x follows";
    gate.Open(1);
}

// The game's own weights: after the first group (27 of 86) the meter reads 31.4 and the tip
// has changed for 12 and for 25. At the end the time of every task is logged.
TEST_F(LoadingModeTest, TheMeterMovesInTheWeightsProportionsAndTheTimesAreLogged)
{
    WriteGroup("Loading", LoadingGroup(SplashData{0.02f, 0.01f, 1, true}));
    auto* mode = new CountingLoadingMode();
    const auto& groups = Application::GetLoadingGroups();
    for (size_t i = 0; i < groups.size(); ++i)
        mode->AddTask(new GateTask(gate, int(i)), groups[i].weight);
    Start(mode);
    ASSERT_TRUE(gate.WaitStarted(1));
    Step();
    EXPECT_EQ(0.0f, Node<MeterBarNode>(*mode, "loadingMeter")->GetValue());

    gate.Open(1);
    ASSERT_TRUE(gate.WaitStarted(2));
    ASSERT_TRUE(WaitForPercent(*mode, 27.0f / 86.0f * 100.0f));
    Step();
    EXPECT_NEAR(31.395f, Node<MeterBarNode>(*mode, "loadingMeter")->GetValue(), 1e-3f);
    EXPECT_EQ(3, mode->tips) << "the first tip, then 12 and 25";

    GameTest::LogCatcher log;
    gate.Open(int(groups.size()));
    ASSERT_TRUE(StepUntil([&] { return mode->menus == 1; }));
    EXPECT_FLOAT_EQ(100.0f, Node<MeterBarNode>(*mode, "loadingMeter")->GetValue());
    EXPECT_FALSE(mode->IsLoading());
    const std::string text = log.Take();
    ASSERT_NE(std::string::npos, text.find("LoadingMode Actual Load Times: \n\tTask 0 - ")) << text;
    EXPECT_NE(std::string::npos, text.find("\tTask 19 - ")) << text;
    EXPECT_GT(mode->GetElapsedTimes()[0], 0) << "the first task waited for the test";
}

// Picture i fades in over picture i-1 and holds; the background goes when the last starts
// to fade out; the next screen waits for the sequence.
TEST_F(LoadingModeTest, TheSplashPicturesCrossFadeForTheDataTimes)
{
    auto* mode = Start(new CountingLoadingMode());  // no tasks: the worker ends at once
    auto* first = Node<StaticSpriteNode>(*mode, "Splash1");
    auto* second = Node<StaticSpriteNode>(*mode, "Splash2");
    auto* background = Node<RectNode>(*mode, "splashBG");
    ASSERT_TRUE(first && second && background);

    struct Moment
    {
        float time;
        float first;
        float second;
        bool background;
    };
    // visible 1.0 s, cross-fade 0.5 s, two pictures.
    const Moment moments[] = {
        {1.0f, 1.0f, 0.0f, true},  // the first picture holds
        {1.75f, 0.5f, 0.5f, true},  // the second fades in over it
        {2.5f, 0.0f, 1.0f, true},  // the second holds
        {3.25f, 0.0f, 0.5f, false},  // the last fades out, the background is gone
        {3.6f, 0.0f, 0.0f, false},
    };
    float now = 0.0f;
    for (const Moment& moment : moments)
    {
        while (now < moment.time - 1e-4f)
        {
            Step(0.05f);
            now += 0.05f;
        }
        EXPECT_NEAR(moment.first, first->GetAlpha(), 0.02f) << "at " << moment.time;
        EXPECT_NEAR(moment.second, second->GetAlpha(), 0.02f) << "at " << moment.time;
        EXPECT_EQ(moment.background, background->IsVisible()) << "at " << moment.time;
        if (moment.time < 3.5f)
        {
            EXPECT_EQ(0, mode->menus) << "the next screen waits for the pictures, at " << moment.time;
        }
    }
    EXPECT_EQ(static_cast<Tavrin::IImage*>(Tavrin::ResourceHandle<Tavrin::Image>("Splash2").Get()), second->GetImage());
    EXPECT_TRUE(StepUntil([&] { return mode->menus == 1; }));
}

struct ShortSplashCase
{
    const char* name;
    SplashData splash;
    float firstAlpha;
    bool backgroundVisible;
};

class ShortSplashTest : public LoadingModeTest, public ::testing::WithParamInterface<ShortSplashCase>
{};

// Without the second node there is no sequence at all; without pictures the background goes
// as soon as the front node reaches the cue point. Either way loading's end opens the next
// screen at once.
TEST_P(ShortSplashTest, AShortenedSequenceDoesNotHoldTheNextScreen)
{
    const ShortSplashCase& c = GetParam();
    WriteGroup("Loading", LoadingGroup(c.splash));
    auto* mode = Start(new CountingLoadingMode());
    auto* first = Node<StaticSpriteNode>(*mode, "Splash1");
    auto* background = Node<RectNode>(*mode, "splashBG");
    EXPECT_TRUE(StepUntil([&] { return mode->menus == 1; }));
    Step();  // the background leaves the cue point one frame after the front
    EXPECT_FLOAT_EQ(c.firstAlpha, first->GetAlpha());
    EXPECT_EQ(c.backgroundVisible, background->IsVisible());
    EXPECT_FALSE(first->HasTasks());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortSplashTest,
    ::testing::Values(ShortSplashCase{"NoSecondNode", SplashData{10.0f, 1.0f, 2, false}, 1.0f, true},
                      ShortSplashCase{"NoPictures", SplashData{10.0f, 0.0f, 0, true}, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingModeTest, AQuitDuringLoadingIsRefusedAndCarriedOutAfterIt)
{
    WriteGroup("Loading", LoadingGroup(SplashData{30.0f, 1.0f, 2, true}));
    auto* mode = new CountingLoadingMode();
    mode->AddTask(new GateTask(gate, 0), 1);
    mode->AddTask(new GateTask(gate, 1), 1);
    Start(mode);
    ASSERT_TRUE(gate.WaitStarted(1));

    Tavrin::RequestQuit();
    EXPECT_FALSE(Tavrin::GetLooper().IsQuitting());
    EXPECT_TRUE(mode->IsQuitRequested());
    EXPECT_TRUE(mode->IsCancelled()) << "the running load is told to stop";

    gate.Open(2);
    // The pictures would run for a minute: the quit does not wait for them.
    ASSERT_TRUE(StepUntil([] { return Tavrin::GetLooper().IsQuitting(); }));
    EXPECT_EQ(0, mode->menus);
    const std::vector<std::string> journal = gate.Journal();
    EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(), "start 1")) << "the tasks run to the end";
    EXPECT_TRUE(mode->CanQuit()) << "no worker any more";
}

// Leaving the mode (the loop quit without asking) or deleting it outright while a task runs:
// the task is told to stop, the worker is joined, and only then are the tasks deleted.
TEST_F(LoadingModeTest, AModeThatGoesAwayMidLoadStopsAndJoinsItsWorker)
{
    for (bool leave : {true, false})
    {
        Gate round;
        auto* mode = new CountingLoadingMode();
        mode->AddTask(new GateTask(round, 0), 1);
        mode->AddTask(new GateTask(round, 1), 1);
        if (leave)
        {
            Start(mode);
            ASSERT_TRUE(round.WaitStarted(1));
            Tavrin::GetLooper().Reset();
        }
        else
        {
            {
                Tavrin::ScopedCurrentMode current(mode);
                mode->Enter();
            }
            ASSERT_TRUE(round.WaitStarted(1));
            delete mode;
        }
        EXPECT_EQ(1, round.cancelled);
        EXPECT_EQ((std::vector<std::string>{"start 0", "end 0", "delete 0", "delete 1"}), round.Journal())
            << (leave ? "left" : "deleted");
        EXPECT_FALSE(Tavrin::GetLooper().IsQuitting());
    }
}

struct FailureCase
{
    const char* name;
    const char* brokenGroup;
    bool onWorker;
};

class LoadFailureTest : public LoadingModeTest, public ::testing::WithParamInterface<FailureCase>
{};

// A group that does not parse ends the loading: the error box names the file, the log has
// it, the game quits, and no later group is loaded.
TEST_P(LoadFailureTest, AFailingGroupIsReportedAndTheGameQuits)
{
    const FailureCase& c = GetParam();
    WriteGroup(c.brokenGroup, "<resources><image name=\"x\"></resources>");
    auto* mode = new CountingLoadingMode();
    mode->AddTask(new ResourceLoadTask(L"Broken"), 1);
    mode->AddTask(new GateTask(gate, 1), 1);
    GameTest::LogCatcher log;
    Start(mode);
    EXPECT_EQ(c.onWorker, mode->IsLoading());
    gate.Open(2);
    ASSERT_TRUE(StepUntil([] { return Tavrin::GetLooper().IsQuitting(); }));
    const std::string text = log.Take();
    const std::string caption =
        std::string("There was an error loading ") + c.brokenGroup + ".xml. Fix the problem and press F5 to reload: ";
    EXPECT_NE(std::string::npos, text.find(caption)) << text;
    EXPECT_EQ(0, mode->menus);
    EXPECT_TRUE(gate.Journal().empty() || gate.Journal() == std::vector<std::string>{"delete 1"}) << "no later group";
    EXPECT_FALSE(mode->IsLoading());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailureTest,
                         ::testing::Values(FailureCase{"OnTheWorker", "Broken", true},
                                           FailureCase{"OnTheMainThread", "StyleComboGuide", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}
