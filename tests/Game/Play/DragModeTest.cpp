#include "Play/DragInputManager.h"
#include "Play/HeldObject.h"

#include "HandsLevelSupport.h"

using namespace Tavrin;

namespace {

class DragModeTest : public HandsTest::LevelScreenFixture
{
protected:
    static bool DropLayerVisible()
    {
        return Visible("GameScreenRoot", "Playfield", "gamePlayfield", "dropAllClothingLayer");
    }
};

// A registered object of the test.
class Held : public Object, public HeldObject<Held>
{
public:
    Held() : HeldObject<Held>(true) {}
};

TEST_F(DragModeTest, TheDropLayerShowsOnlyWhileClothingIsCarriedOnTheGameScreen)
{
    Start("PowerUps_Three");
    DragInputManager* drag = GetDragInputManager();
    struct Case
    {
        int mode;
        bool dropLayer;
    };
    for (const Case& c : {Case{DragModeClothing, true}, Case{DragModeIdle, false}, Case{DragModeClothing, true},
                          Case{DragModePowerUp, false}, Case{7, false}})
    {
        drag->SetDragMode(c.mode);
        EXPECT_EQ(drag->GetDragMode(), c.mode);
        EXPECT_EQ(DropLayerVisible(), c.dropLayer) << c.mode;
    }
    drag->UseDressUpLayer();
    drag->SetDragMode(DragModeClothing);
    EXPECT_FALSE(DropLayerVisible());
}

TEST_F(DragModeTest, RegistriesHoldTheLiveObjectsOfEachMode)
{
    ObjectDatabase other;
    auto* first = new Held;
    mode->Add(first);
    auto* second = new Held;
    mode->Add(second);
    EXPECT_EQ(HeldObject<Held>::GetInstances().size(), 2u);
    EXPECT_EQ(HeldObject<Held>::GetInstances(mode.get()).count(first), 1u);
    EXPECT_TRUE(HeldObject<Held>::GetInstances(&other).empty());
    for (HeldObject<Held>* held : HeldObject<Held>::GetInstances())
        EXPECT_TRUE(held->GetHeld() == first || held->GetHeld() == second);
    first->RemoveSelf();
    Step();
    EXPECT_EQ(HeldObject<Held>::GetInstances().size(), 1u);
    // The mode's end takes its objects out of its set.
    ObjectDatabase* ended = mode.get();
    mode.reset();
    current.reset();
    EXPECT_TRUE(HeldObject<Held>::GetInstances(ended).empty());
}

// An object that is no view, or any object while there are no carried views (a drag made on
// first use, without a level), is only held: it stays in the mode's database until the drag lets
// it go.
TEST_F(DragModeTest, ACarriedObjectNothingShowsIsOnlyHeld)
{
    for (bool views : {false, true})
    {
        DragInputManager* drag = views ? GameTest::HandGameViewsToDrag() : GetDragInputManager();
        auto* carried = new Held;
        drag->SetDraggedController(carried);
        EXPECT_EQ(drag->GetDraggedController(), carried) << views;
        EXPECT_EQ(mode->Find(carried->GetKey()), carried) << views;
        drag->SetDraggedVisible(false);
        EXPECT_EQ(drag->GetDraggedController(), carried) << views;
        drag->SetDraggedController(nullptr);
        EXPECT_EQ(drag->GetDraggedController(), nullptr) << views;
        Step();
        EXPECT_TRUE(HeldObject<Held>::GetInstances().empty()) << views;
    }
}

}
