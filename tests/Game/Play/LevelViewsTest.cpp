// What a level's rules ask of their views, recorded by fakes behind the screen it is handed.
#include "LevelTestSupport.h"

#include "App/TutorialManager.h"
#include "Play/BackstageHelper.h"
#include "Play/DragInputManager.h"
#include "Play/DragTargetViews.h"
#include "Play/PowerUpManager.h"
#include "Play/PowerUpViews.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace LevelTest;

namespace {

class RecordingRunway : public NullLevelRunway
{
public:
    bool IsBusy() const override { return busy; }
    bool HasModelOnRunway() const override { return presenting; }
    void QueueModel(Customer* customer) override { queued.push_back(customer); }
    void StartNextModel() override { ++walkStarts; }
    void StartHurryUp() override { calls.push_back("StartHurryUp"); }
    void StopHurryUp() override { calls.push_back("StopHurryUp"); }

    bool busy = false;
    bool presenting = false;
    std::vector<Customer*> queued;
    std::vector<std::string> calls;
    int walkStarts = 0;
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
    void CreateCustomerView(Customer* customer) override { figures.push_back(customer); }
    IHelperFigure* CreateHelperFigure() override
    {
        ++helperFigures;
        return new StandingHelper;
    }
    ILevelRunway& GetRunway() override { return runway; }
    bool IsSettled() override { return settled; }

    class StandingHelper : public IHelperFigure
    {
    public:
        void WalkTo(float, Tavrin::CuePoint*) override {}
        Tavrin::Vector2<float> GetPosition() const override { return {}; }
    };

    boost::function<void()> dropPressed;
    std::vector<bool> dropLayer;
    std::vector<Customer*> figures;
    int helperFigures = 0;
    bool settled = true;
    RecordingRunway runway;
};

class RecordingPowerUps : public NullPowerUpViews
{
public:
    void CreateBar() override { ++bars; }
    int CountButtons() override { return static_cast<int>(added.size()); }
    Tavrin::ObjectKey AddButton(int type) override
    {
        added.push_back(type);
        return static_cast<Tavrin::ObjectKey>(added.size());
    }

    int bars = 0;
    std::vector<int> added;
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
    RecordingPowerUps powerUps;
    GameTest::StandInScreen screen{{views, NoLevelViews().powerUps, targets, NoLevelViews().carried}};
    GameTest::StandInScreen screenWithBar{{views, powerUps, targets, NoLevelViews().carried}};
    LevelData withAwards;
};

// The parts the level makes as it is built, before its mode can find it, drive its screen's views
// as much as those made later: the bar and its first awards, the helper's figure, each seated
// model's figure and the runway a room asks. The mode's look-ups find those parts.
TEST_F(LevelViewsTest, EveryPartOfTheLevelDrivesItsScreensViews)
{
    withAwards = *FindLevel("Fixture_Three");
    withAwards.initialPowerUps = {PowerUpDazzle, PowerUpHighlight};
    level = new GameLevel(&withAwards, &screenWithBar);
    EXPECT_EQ(powerUps.bars, 1);
    EXPECT_EQ(powerUps.added, (std::vector<int>{PowerUpDazzle, PowerUpHighlight}));
    EXPECT_EQ(views.helperFigures, 1);
    mode->Add(level);
    level->LayOutDressingRooms();
    StepFor(1);
    EXPECT_EQ(views.figures, (std::vector<Customer*>{Occupant(0), Occupant(1)}));
    EXPECT_EQ(GetPowerUpManager()->GetButtons().size(), 2u);
    ASSERT_NE(GetBackstageHelper()->GetFigure(), nullptr);
    EXPECT_EQ(views.helperFigures, 1);

    std::vector<bool> ready;
    Room(0)->ConnectReadyChanged([&ready](bool on) { ready.push_back(on); });
    for (int type : {ClothingTop, ClothingBottom, ClothingShoes})
        Dress(Occupant(0), Available(type));
    ready.clear();
    views.runway.presenting = true;
    Room(0)->UpdateReadyState(true);
    views.runway.presenting = false;
    Room(0)->UpdateReadyState(true);
    EXPECT_EQ(ready, (std::vector<bool>{false, true}));
}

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

// The level stands still under a tutorial: a queued bubble waits while the runway presents a model
// or the screen is still settling, and the step that opens it ends there, so no walk starts
// beneath it and the clock does not move; the next step goes on as usual.
TEST_F(LevelViewsTest, ATutorialOpensOverASettledScreenAndEndsItsStep)
{
    std::vector<int> opened;
    TutorialManager::Instance().SetOpener(
        [&opened](TutorialMessage message, Tavrin::Vector2<float>) { opened.push_back(message); });
    StartWithFakes("Fixture_Three");
    TutorialManager::Instance().QueueTutorial(TutorialSuits, {100.0f, 300.0f});

    views.runway.presenting = true;
    StepFor(2);
    views.runway.presenting = false;
    views.settled = false;
    StepFor(2);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(1u, TutorialManager::Instance().GetPending().size());

    views.settled = true;
    const int walkStarts = views.runway.walkStarts;
    const float clock = level->GetTimeLeft();
    StepFor(1);
    EXPECT_EQ(opened, std::vector<int>{TutorialSuits});
    EXPECT_EQ(walkStarts, views.runway.walkStarts);
    EXPECT_EQ(clock, level->GetTimeLeft());

    StepFor(1);
    EXPECT_EQ(walkStarts + 1, views.runway.walkStarts);
    EXPECT_LT(level->GetTimeLeft(), clock);
    TutorialManager::Instance().SetOpener(nullptr);
}

}
