// What a level's rules ask of their views, recorded by fakes behind the screen it is handed.
#include "LevelTestSupport.h"

#include "Play/DragInputManager.h"
#include "Play/DragTargetViews.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace LevelTest;

namespace {

class RecordingRunway : public NullLevelRunway
{
public:
    bool IsBusy() const override { return busy; }
    void QueueModel(Customer* customer) override { queued.push_back(customer); }
    void StartHurryUp() override { calls.push_back("StartHurryUp"); }
    void StopHurryUp() override { calls.push_back("StopHurryUp"); }

    bool busy = false;
    std::vector<Customer*> queued;
    std::vector<std::string> calls;
};

class RecordingViews : public NullLevelViews
{
public:
    std::vector<boost::signals2::connection> ConnectInputMasks(const boost::function<void()>& pressed) override
    {
        dropPressed = pressed;
        return {};
    }
    void ShowDropLayer(bool show) override { dropLayer.push_back(show); }
    ILevelRunway& GetRunway() override { return runway; }

    boost::function<void()> dropPressed;
    std::vector<bool> dropLayer;
    RecordingRunway runway;
};

class RecordingTargets : public NullDragTargetViews
{
public:
    void SwitchOff() override { calls.push_back(-1); }
    void SwitchOn(int mode) override { calls.push_back(mode); }

    std::vector<int> calls;  // -1 for off
};

class LevelViewsTest : public LevelFixture
{
protected:
    ~LevelViewsTest() override
    {
        // The level may still ask its views while its mode goes.
        mode.reset();
        current.reset();
    }

    GameLevel* StartWithFakes(const char* name) { return Start(name, true, &screen); }

    RecordingViews views;
    RecordingTargets targets;
    GameTest::StandInScreen screen{{views, NoLevelViews().powerUps, targets, NoLevelViews().carried}};
};

TEST_F(LevelViewsTest, TheHurryUpRunsWhileTheClockIsLowAndStopsWhenAModelLeaves)
{
    StartWithFakes("Fixture_Three");  // 30 s, warned at 10 s
    std::vector<std::string>& calls = views.runway.calls;
    EXPECT_EQ(calls, std::vector<std::string>{"StopHurryUp"}) << "the clock is reset as play starts";
    calls.clear();
    StepFor(990);  // 10.18 s left
    EXPECT_TRUE(calls.empty());
    StepFor(20);
    EXPECT_GE(calls.size(), 5u) << "asked every step at or below the warning";
    EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const std::string& c) { return c == "StartHurryUp"; }));

    Customer* model = Occupant(0);
    model->LeaveForRunway();
    EXPECT_EQ(views.runway.queued, std::vector<Customer*>{model});
    EXPECT_EQ(calls.back(), "StopHurryUp");
}

TEST_F(LevelViewsTest, APickUpRaisesTheDropLayerAndAPressOnItPutsTheItemBack)
{
    StartWithFakes("Fixture_Three");
    ASSERT_TRUE(views.dropPressed);
    views.dropLayer.clear();
    targets.calls.clear();
    RackItem* item = Available(ClothingTop);
    item->BeginDrag();
    EXPECT_EQ(views.dropLayer, (std::vector<bool>{false, true}));
    EXPECT_EQ(targets.calls, (std::vector<int>{-1, DragModeClothing}));

    views.dropPressed();
    EXPECT_TRUE(item->IsAvailable());
    EXPECT_EQ(views.dropLayer, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(targets.calls, (std::vector<int>{-1, DragModeClothing, -1, DragModeIdle}));

    // The dress-up screen's drag shows no drop layer.
    GetDragInputManager()->UseDressUpLayer();
    item->BeginDrag();
    EXPECT_EQ(views.dropLayer.size(), 3u);
}

TEST_F(LevelViewsTest, ALevelEndsOnlyOnceItsRunwayIsFree)
{
    views.runway.busy = true;
    StartWithFakes("Fixture_NoModels");
    StepFor(5);
    EXPECT_FALSE(level->IsLevelOver());
    views.runway.busy = false;
    StepFor(1);
    EXPECT_TRUE(level->IsLevelOver());
}

}
