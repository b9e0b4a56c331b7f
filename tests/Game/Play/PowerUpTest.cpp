// The nine power-ups applied to a level run without its screen: the screen's power-up nodes are
// built by the fixture, the rooms are seated from the level's style board.
#include "App/GameAudioManager.h"
#include "App/TutorialManager.h"
#include "App/TutorialPoints.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/DragContainer.h"
#include "Play/DragInputManager.h"
#include "Play/DragTarget.h"
#include "Play/DressingRoom.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Tree/SceneLookup.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Views/DraggedPowerUpItem.h"
#include "Views/GameLevelViews.h"
#include "Views/PowerUpBar.h"

#include "HandsLevelSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace Tavrin;

namespace {

class PowerUpTest : public HandsTest::LevelScreenFixture
{
protected:
    int CountSuits() const
    {
        int count = 0;
        for (const auto& [item, clothing] : Wardrobe())
            count += item->IsOfType(ClothingSuit) && item->IsAvailable();
        return count;
    }
};

TEST_F(PowerUpTest, AwardsBecomeButtonsInQueueOrderOnTheAttachPoints)
{
    Start("PowerUps_Three");
    PowerUpManager* manager = GetPowerUpManager();
    manager->QueueAward(-1);
    EXPECT_TRUE(manager->GetAwardQueue().empty());
    for (int type : {PowerUpHighlight, PowerUpDazzle, PowerUpSwapStyle})
        manager->QueueAward(type);
    EXPECT_EQ(manager->GetButtons().size(), 0u);
    manager->GrantQueuedAwards();
    EXPECT_TRUE(manager->GetAwardQueue().empty());
    ASSERT_EQ(manager->GetButtons().size(), 3u);
    EXPECT_EQ(buttons->GetChildCount(), 3);
    // Each button's tutorial points at it in its place: the container at (710, 120), its own
    // attach point.
    const std::list<TutorialRequest>& pending = TutorialManager::Instance().GetPending();
    ASSERT_EQ(pending.size(), 3u);
    const int expected[] = {TutorialPowerUpHighlight, TutorialPowerUpDazzle, TutorialPowerUpSwapStyle};
    auto request = pending.begin();
    for (int i = 0; i < 3; ++i, ++request)
    {
        EXPECT_EQ(int(request->message), expected[i]);
        EXPECT_EQ(request->position, TutorialPointAt(Rect<float>(710.0f, 120.0f + 60.0f * i, Button(i)->GetWidth(),
                                                                 Button(i)->GetHeight())));
    }
    Step();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Button(i)->GetPosition(), Vector2<float>(0, 60.0f * i)) << i;
}

TEST_F(PowerUpTest, ASixthAwardForcesTheTooManyTutorialAndIsLost)
{
    Start("PowerUps_Three");
    PowerUpManager* manager = GetPowerUpManager();
    for (int i = 0; i < 7; ++i)
        manager->QueueAward(PowerUpDazzle);
    manager->GrantQueuedAwards();
    EXPECT_EQ(manager->GetButtons().size(), 5u);
    EXPECT_EQ(buttons->GetChildCount(), 5);
    ASSERT_EQ(forced.size(), 2u);
    for (const auto& [message, at] : forced)
    {
        EXPECT_EQ(message, TutorialTooManyPowerUps);
        // At the newest of the five.
        EXPECT_EQ(at, TutorialPointAt(Rect<float>(710.0f, 360.0f, Button(4)->GetWidth(), Button(4)->GetHeight())));
    }
}

TEST_F(PowerUpTest, DazzleTimesAddUpAndTheButtonGoes)
{
    Start("PowerUps_Three");
    Use(PowerUpHighlight);  // a button that stays before the two
    Step();
    GetPowerUpManager()->QueueAward(PowerUpDazzle);
    GetPowerUpManager()->QueueAward(PowerUpDazzle);
    GetPowerUpManager()->GrantQueuedAwards();
    Step();
    ButtonNode* first = Button(0);
    first->Click();
    EXPECT_FLOAT_EQ(level->GetDazzleTime(), 8.0f);
    Button(0)->Click();
    EXPECT_FLOAT_EQ(level->GetDazzleTime(), 16.0f);
    EXPECT_TRUE(GetPowerUpManager()->GetButtons().empty());
    Step();
    EXPECT_EQ(buttons->GetChildCount(), 0);
}

// Each shuffle renews only its kinds, on every rack, announced from the button's place.
TEST_F(PowerUpTest, EachShuffleRenewsOnlyItsKinds)
{
    struct Case
    {
        int powerUp;
        std::set<int> types;
    };
    const Case cases[] = {
        {PowerUpShuffleAll, {ClothingTop, ClothingBottom, ClothingShoes, ClothingSuit}},
        {PowerUpShuffleTops, {ClothingTop, ClothingSuit}},
        {PowerUpShuffleBottoms, {ClothingBottom, ClothingSuit}},
        {PowerUpShuffleShoes, {ClothingShoes}},
    };
    Start("PowerUps_Three");
    level->AddSuitsToRacks();
    level->AddAccessoriesToRacks();
    for (Rack* rack : level->GetRacks())
        if (rack->GetKind() != RackShapeMain)
            rack->GetKind() == RackShapeSuit ? rack->AddSuitIfRoom() : rack->AddAccessoryIfRoom();
    // The rack views animate a shuffle, then renew; here the renewal follows at once.
    std::vector<std::pair<int, Vector2<float>>> announced;
    for (Rack* rack : level->GetRacks())
        rack->ConnectShuffle([rack, &announced](int type, Vector2<float> from) {
            announced.push_back({type, from});
            rack->ShuffleType(type);
        });
    for (const Case& c : cases)
    {
        Grant(c.powerUp);
        announced.clear();
        const std::map<RackItem*, ClothingItem*> before = Wardrobe();
        ClickNewest();
        const Vector2<float> from = GetPowerUpManager()->GetLastButtonPosition();
        EXPECT_EQ(from, buttons->GetWorldBounds().GetPosition()) << c.powerUp;
        std::set<int> renewed;
        for (const auto& [item, clothing] : before)
        {
            const bool changed = item->GetClothingItem() != clothing;
            const int type = clothing->GetClothingType();
            if (changed)
                renewed.insert(type);
            EXPECT_EQ(changed, c.types.count(type) == 1) << "power-up " << c.powerUp << " type " << type;
        }
        EXPECT_EQ(renewed, c.types) << "power-up " << c.powerUp << ", suits on the racks: " << CountSuits();
        std::set<int> announcedTypes;
        for (const auto& [type, at] : announced)
        {
            announcedTypes.insert(type);
            EXPECT_EQ(at, from);
        }
        EXPECT_EQ(announcedTypes, c.types);
        Step();
    }
}

// A shuffle starts from where its button stood when it was granted (the container's corner,
// before an update placed it on its attach point), not from where it stands at the click.
TEST_F(PowerUpTest, AShuffleStartsWhereItsButtonWasGranted)
{
    Start("PowerUps_Three");
    Grant(PowerUpDazzle);  // keeps the first attach point
    const Vector2<float> granted = buttons->GetWorldBounds().GetPosition();
    Grant(PowerUpShuffleTops);
    ButtonNode* shuffle = Button(1);
    ASSERT_NE(shuffle->GetWorldBounds().GetPosition(), granted) << "on the second attach point by now";
    std::vector<Vector2<float>> announced;
    for (Rack* rack : level->GetRacks())
        rack->ConnectShuffle([&announced](int, Vector2<float> from) { announced.push_back(from); });
    shuffle->Click();
    EXPECT_EQ(GetPowerUpManager()->GetLastButtonPosition(), granted);
    ASSERT_FALSE(announced.empty());
    for (const Vector2<float>& from : announced)
        EXPECT_EQ(from, granted);
}

TEST_F(PowerUpTest, HighlightLastsItsTimeFromTheLatestClick)
{
    Start("PowerUps_Three");
    Use(PowerUpHighlight);
    EXPECT_TRUE(GetPowerUpManager()->IsHighlightActive());
    Step(60);  // 1.2 s of 2
    EXPECT_TRUE(GetPowerUpManager()->IsHighlightActive());
    Use(PowerUpHighlight);
    Step(80);  // 1.6 s after the second click, 2.8 s after the first
    EXPECT_TRUE(GetPowerUpManager()->IsHighlightActive());
    Step(25);
    EXPECT_FALSE(GetPowerUpManager()->IsHighlightActive());
}

TEST_F(PowerUpTest, AnAimedPowerUpStartsADragWithThePopupAndCancelsOnThePickLayer)
{
    Start("PowerUps_Three");
    // A carried garment is put back first.
    RackItem* carried = level->GetRacks()[0]->GetItems()[0];
    carried->BeginDrag();
    Use(PowerUpSuperModel);
    EXPECT_TRUE(carried->IsAvailable());
    PowerUpManager* manager = GetPowerUpManager();
    DragInputManager* drag = GetDragInputManager();
    EXPECT_EQ(drag->GetDragMode(), DragModePowerUp);
    EXPECT_EQ(manager->GetPendingType(), PowerUpSuperModel);
    auto* picture = dynamic_cast<DraggedPowerUpItem*>(drag->GetDraggedController());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetRootNode()->GetParent(), FindNode(GameFXLayerPath));
    auto* popup = dynamic_cast<SceneNode*>(mode->Find(GetPowerUpBar()->GetChooseModelPopup()));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Visible("GameScreenRoot", "Playfield", "gamePlayfield", "pickDressingRoomMaskLayer"));

    // A press beside the rooms.
    mode->OnMouseButtonDown(MouseButtonLeft, 10, 10);
    EXPECT_EQ(drag->GetDragMode(), DragModeIdle);
    EXPECT_EQ(drag->GetDraggedController(), nullptr);
    EXPECT_EQ(mode->Find(GetPowerUpBar()->GetChooseModelPopup()), nullptr);
    EXPECT_FALSE(Visible("GameScreenRoot", "Playfield", "gamePlayfield", "pickDressingRoomMaskLayer"));
    EXPECT_EQ(manager->GetButtons().size(), 1u);
}

// Without views the power-ups run headless: with no bar no award is kept, an aimed drag carries
// no picture and still applies to the room.
TEST_F(PowerUpTest, WithoutViewsNoButtonIsKeptAndAnAimedDragCarriesNothing)
{
    const LevelViewSet game = GameViews();
    const LevelViewSet none = NoLevelViews();
    static GameTest::StandInScreen screen({game.level, none.powerUps, game.dragTargets, none.carried});
    Start("PowerUps_Three", &screen);
    Grant(PowerUpDazzle);
    EXPECT_TRUE(GetPowerUpManager()->GetButtons().empty());
    EXPECT_EQ(buttons->GetChildCount(), 0);
    EXPECT_TRUE(forced.empty());
    EXPECT_TRUE(TutorialManager::Instance().GetPending().empty());
    DressingRoom* room = level->GetDressingRooms()[1];
    GetPowerUpManager()->BeginPowerUpDrag(PowerUpSuperModel, NoObjectKey);
    EXPECT_EQ(GetDragInputManager()->GetDragMode(), DragModePowerUp);
    EXPECT_EQ(GetDragInputManager()->GetDraggedController(), nullptr);
    EXPECT_EQ(FindNode(GameFXLayerPath)->GetChildCount(), 0);
    EXPECT_FALSE(Visible("GameScreenRoot", "Playfield", "gamePlayfield", "pickDressingRoomMaskLayer"));
    GetPowerUpManager()->ApplyToDressingRoom(room->GetKey());
    EXPECT_TRUE(room->GetOccupant()->IsSuperModel());
    EXPECT_EQ(GetDragInputManager()->GetDragMode(), DragModeIdle);
}

// GetMatching dresses the room's model in the best items for her style, each handed to her
// figure as a drop; the figure's target does not stay current after the power-up's own drops.
TEST_F(PowerUpTest, GetMatchingDressesTheModelAndLeavesNoTargetCurrent)
{
    Start("PowerUps_Three");
    DressingRoom* room = level->GetDressingRooms()[0];
    Customer* model = room->GetOccupant();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(room->GetStyleEntry().style, Label("Casual"));
    // Her figure: takes the carried item as a press on her would.
    auto* figure = new DragTarget<RackItem*>;
    mode->Add(figure);
    figure->ConnectDropped([figure, model] {
        RackItem* item = figure->TakeDroppedItem();
        item->AnnounceDroppedOff();
        model->AddItem(item);
    });
    model->ConnectTakeDraggedItem([figure] {
        figure->MakeCurrent();
        if (DragSource<RackItem*>* source = GetCurrentDragSource<RackItem*>())
            source->Drop();
    });

    Use(PowerUpGetMatching);
    GetPowerUpManager()->ApplyToDressingRoom(room->GetKey());
    ASSERT_NE(model->GetTop(), nullptr);
    EXPECT_EQ(model->GetTop()->GetItemName(), Label("Tee"));
    ASSERT_NE(model->GetBottom(), nullptr);
    EXPECT_EQ(model->GetBottom()->GetItemName(), Label("Jeans"));
    ASSERT_NE(model->GetShoes(), nullptr);
    EXPECT_EQ(model->GetShoes()->GetItemName(), Label("Sneakers"));
    for (ClothingType slot : {ClothingTop, ClothingBottom, ClothingShoes})
        EXPECT_FALSE(model->GetWornRackItem(slot)->IsAvailable()) << slot;
    EXPECT_EQ(GetDragTargetContainer()->GetCurrentID(), NoObjectKey);
    EXPECT_EQ(GetDragInputManager()->GetDragMode(), DragModeIdle);
    EXPECT_EQ(GetPowerUpManager()->GetPendingType(), -1);
    EXPECT_TRUE(GetPowerUpManager()->GetButtons().empty());
}

TEST_F(PowerUpTest, SuperModelMakesTheOccupantASuperModel)
{
    Start("PowerUps_Three");
    DressingRoom* room = level->GetDressingRooms()[1];
    Use(PowerUpSuperModel);
    GetPowerUpManager()->ApplyToDressingRoom(room->GetKey());
    EXPECT_TRUE(room->GetOccupant()->IsSuperModel());
    EXPECT_FALSE(level->GetDressingRooms()[0]->GetOccupant()->IsSuperModel());
    // A room that is gone by the time of the click: the drag still ends, the button goes.
    Use(PowerUpSuperModel);
    GetPowerUpManager()->ApplyToDressingRoom(NoObjectKey);
    EXPECT_EQ(GetDragInputManager()->GetDragMode(), DragModeIdle);
    EXPECT_TRUE(GetPowerUpManager()->GetButtons().empty());
}

// SwapStyle holds the clock and masks the buttons until a style is picked; the picked style
// carries no power-up, and the room cannot send its model while choosing.
TEST_F(PowerUpTest, SwapStyleHoldsTheClockUntilAStyleIsPicked)
{
    Start("PowerUps_Three");
    DressingRoom* room = level->GetDressingRooms()[0];
    ASSERT_EQ(room->GetStyleEntry().powerUp, PowerUpSuperModel);
    int choices = 0;
    room->ConnectStyleChoiceRequested([&choices] { ++choices; });
    const int hold = level->GetTimerHold();
    Use(PowerUpSwapStyle);
    GetPowerUpManager()->ApplyToDressingRoom(room->GetKey());
    EXPECT_EQ(choices, 1);
    EXPECT_TRUE(room->IsChoosingStyle());
    EXPECT_EQ(level->GetTimerHold(), hold + 1);
    EXPECT_TRUE(Visible("GameScreenRoot", "Playfield", "gamePlayfield", "notificationMaskLayer"));
    EXPECT_TRUE(Visible("GameScreenRoot", "powerUpAttach", "mask"));
    room->SendOccupantToRunway();
    EXPECT_EQ(room->GetOccupant()->GetState(), Customer::Dressing);

    GetPowerUpManager()->CompleteSwapStyle(room->GetKey(), Label("Formal"));
    EXPECT_FALSE(room->IsChoosingStyle());
    EXPECT_EQ(room->GetStyleEntry().style, Label("Formal"));
    EXPECT_EQ(room->GetStyleEntry().powerUp, -1);
    EXPECT_EQ(level->GetTimerHold(), hold);
    EXPECT_FALSE(Visible("GameScreenRoot", "Playfield", "gamePlayfield", "notificationMaskLayer"));
    EXPECT_FALSE(Visible("GameScreenRoot", "powerUpAttach", "mask"));
}

}
