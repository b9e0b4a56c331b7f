// Levels played step by step without their screen: seating, dressing under the slot rules,
// sending models on, the patience clock and the end of a level.
#include "LevelTestSupport.h"

#include "App/TutorialManager.h"
#include "Framework/ObjectDatabase.h"

#include <vector>

using namespace LevelTest;

namespace {

class LevelPlayTest : public LevelFixture
{};

const Tavrin::Label EndLevelChannel("endlevel");

int ItemsOfKind(GameLevel* level, int kind)
{
    int count = 0;
    for (Rack* rack : level->GetRacks())
        if (rack->GetKind() == kind)
            count += rack->GetItemCount();
    return count;
}

}

TEST_F(LevelPlayTest, CustomersAreSeatedFromTheQueueInRoomOrder)
{
    Start("Fixture_Three");
    ASSERT_EQ(2u, level->GetDressingRooms().size());
    ASSERT_NE(nullptr, Occupant(0));
    ASSERT_NE(nullptr, Occupant(1));
    EXPECT_NE(Occupant(0), Occupant(1));
    EXPECT_EQ(Customer::Dressing, Occupant(0)->GetState());
    EXPECT_EQ(Tavrin::Label("Casual"), Room(0)->GetStyleEntry().style);
    EXPECT_EQ(Tavrin::Label("Formal"), Room(1)->GetStyleEntry().style);
    EXPECT_EQ(PowerUpDazzle, Room(1)->GetStyleEntry().powerUp);
    EXPECT_EQ(1, GetStyleBoard()->GetEntryCount());
    EXPECT_EQ(1, level->GetCustomerQueue()->GetRemaining());
    EXPECT_FLOAT_EQ(30.0f - Step, level->GetTimeLeft());

    // Laying out again (a second resume) seats nobody new.
    Customer* first = Occupant(0);
    level->LayOutDressingRooms();
    EXPECT_EQ(first, Occupant(0));
    EXPECT_EQ(1, level->GetCustomerQueue()->GetRemaining());
}

TEST_F(LevelPlayTest, SuitAndSeparatesExcludeEachOther)
{
    Start("Fixture_Three");
    Customer* model = Occupant(1);
    std::vector<int> cleared;
    std::vector<int> states;
    model->ConnectSlotCleared([&cleared](ClothingType slot) { cleared.push_back(slot); });
    model->ConnectStateChanged([&states](Customer::State state) { states.push_back(state); });

    RackItem* top = Available(ClothingTop);
    Dress(model, top);
    EXPECT_EQ(std::vector<int>{ClothingSuit}, cleared) << "a top clears the suit slot even when empty";
    EXPECT_FALSE(top->IsAvailable()) << "a worn item is not on offer";
    RackItem* bottom = Available(ClothingBottom);
    Dress(model, bottom);
    RackItem* shoes = Available(ClothingShoes);
    Dress(model, shoes);
    EXPECT_EQ(Customer::Dressed, model->GetState());
    EXPECT_TRUE(model->IsOutfitComplete());

    cleared.clear();
    RackItem* suit = Available(ClothingSuit);
    ASSERT_NE(nullptr, suit);
    Dress(model, suit);
    EXPECT_EQ((std::vector<int>{ClothingTop, ClothingBottom}), cleared);
    EXPECT_TRUE(top->IsAvailable());
    EXPECT_TRUE(bottom->IsAvailable());
    EXPECT_EQ(nullptr, model->GetTop());
    EXPECT_EQ(nullptr, model->GetBottom());
    EXPECT_EQ(suit, model->GetWornRackItem(ClothingSuit));
    EXPECT_TRUE(model->IsOutfitComplete()) << "suit and shoes";

    // A top on a dressed model in a suit: the suit goes back and she is dressing again.
    cleared.clear();
    Dress(model, top);
    EXPECT_EQ(std::vector<int>{ClothingSuit}, cleared);
    EXPECT_TRUE(suit->IsAvailable());
    EXPECT_EQ(Customer::Dressing, model->GetState());
    EXPECT_EQ((std::vector<int>{Customer::Dressed, Customer::Dressing}), states);
}

TEST_F(LevelPlayTest, AccessoriesReplaceOnlyTheirOwnKindAndNeverComplete)
{
    Start("Fixture_Three");
    level->AddScore(300);  // three accessories come with the points: one of each kind
    Customer* model = Occupant(0);
    RackItem* shades = Available(ClothingGlasses);
    RackItem* pearls = Available(ClothingNecklace);
    ASSERT_NE(nullptr, shades);
    ASSERT_NE(nullptr, pearls);
    Dress(model, shades);
    Dress(model, pearls);
    Dress(model, Available(ClothingShoes));
    EXPECT_FALSE(model->IsOutfitComplete());
    EXPECT_EQ(shades, model->GetWornRackItem(ClothingGlasses));
    EXPECT_EQ(pearls, model->GetWornRackItem(ClothingNecklace));

    // Taking one off leaves it with the caller (the figure picks it up); nothing else moves.
    model->RemoveItem(ClothingGlasses);
    EXPECT_EQ(nullptr, model->GetWornRackItem(ClothingGlasses));
    EXPECT_EQ(pearls, model->GetWornRackItem(ClothingNecklace));
    EXPECT_FALSE(shades->IsAvailable());
    shades->EndDrag();
    EXPECT_TRUE(shades->IsAvailable());
}

TEST_F(LevelPlayTest, DressingBreaksTheModelChain)
{
    Start("Fixture_Three");
    level->IncrementModelChain();
    level->IncrementModelChain();
    Dress(Occupant(0), Available(ClothingShoes));
    EXPECT_EQ(0, level->GetModelChainCount());
    level->IncrementModelChain();
    Occupant(0)->RemoveItem(ClothingShoes);
    EXPECT_EQ(0, level->GetModelChainCount());
}

TEST_F(LevelPlayTest, ACompleteOutfitGoesOnAndTheLevelEnds)
{
    Start("Fixture_Three");
    int queued = 0;

    // Two of the three models in turn: dressed in the first occupied room, sent by its go
    // button, then walked by the test in the runway's place; the third leaves as she is.
    for (int model = 0; model < 2; ++model)
    {
        int index = Occupant(0) ? 0 : 1;
        Customer* customer = Occupant(index);
        ASSERT_NE(nullptr, customer) << model;
        Dress(customer, Available(ClothingTop));
        Dress(customer, Available(ClothingBottom));
        Dress(customer, Available(ClothingShoes));
        ASSERT_TRUE(customer->IsOutfitComplete());
        const Tavrin::Label style = Room(index)->GetStyleEntry().style;
        const int powerUp = Room(index)->GetStyleEntry().powerUp;

        Room(index)->SendOccupantToRunway();
        ++queued;
        EXPECT_EQ(Customer::OnRunway, customer->GetState());
        EXPECT_EQ(nullptr, Room(index)->GetOccupant());
        EXPECT_EQ(style, customer->GetOutfitStyle());
        EXPECT_EQ(powerUp, customer->GetStylePowerUp());
        ASSERT_NE(nullptr, customer->GetTop()) << "her clothes stay with her after the racks let go";
        EXPECT_EQ(1, level->GetTimerHold()) << "the clock stands while she walks";
        EXPECT_FALSE(level->IsLevelOver());

        StepFor(2);
        FinishWalk(customer, 25);
        StepFor(1);
    }
    EXPECT_EQ(2, queued);
    EXPECT_TRUE(level->GetCustomerQueue()->IsExhausted());

    // One model is still seated: no end yet.
    int seated = (Occupant(0) ? 1 : 0) + (Occupant(1) ? 1 : 0);
    EXPECT_EQ(1, seated);
    StepFor(5);
    EXPECT_FALSE(level->IsLevelOver());

    Customer* last = Occupant(0) ? Occupant(0) : Occupant(1);
    last->LeaveForRunway();  // as she stands: nothing on
    EXPECT_EQ(0, last->GetQuickTotal());
    StepFor(1);
    EXPECT_TRUE(level->IsLevelOver()) << "queue used up, rooms empty, runway idle";
    EXPECT_TRUE(level->HasChannelTasks(EndLevelChannel));
    EXPECT_FLOAT_EQ(30.0f, level->GetTimeLeft()) << "the clock is reset at the end";
    StepFor(60);  // "LevelEndDelay" 1 s
    EXPECT_FALSE(level->HasChannelTasks(EndLevelChannel));
}

TEST_F(LevelPlayTest, ALevelWithoutModelsEndsAtOnce)
{
    Start("Fixture_NoModels");
    EXPECT_EQ(nullptr, Occupant(0));
    EXPECT_TRUE(level->IsLevelOver());
}

TEST_F(LevelPlayTest, ClockCreditIsCappedAndHeldWhileAModelWalks)
{
    Start("Fixture_Three");  // start 30, bonus 15, max 40
    Customer* model = Occupant(0);
    model->LeaveForRunway();
    EXPECT_FLOAT_EQ(40.0f, level->GetTimeLeft());
    StepFor(50);
    EXPECT_FLOAT_EQ(40.0f, level->GetTimeLeft()) << "held";
    level->AdjustTimerHold(-1);
    StepFor(50);
    EXPECT_NEAR(39.0f, level->GetTimeLeft(), 0.001f);

    level->AddDazzleTime(0.5f);
    StepFor(25);
    EXPECT_NEAR(39.0f, level->GetTimeLeft(), 0.001f) << "the Dazzle stops the clock";
    StepFor(10);
    EXPECT_LT(level->GetTimeLeft(), 39.0f);
}

TEST_F(LevelPlayTest, ARunOutClockSendsTheCurrentRoomsModelAsSheIs)
{
    Start("Fixture_Three");
    Customer* first = Occupant(0);
    Customer* second = Occupant(1);
    Dress(first, Available(ClothingShoes));
    level->IncrementModelChain();
    StepFor(static_cast<int>(30.0f / Step) + 2);
    const bool firstGone = first->GetState() == Customer::OnRunway;
    const bool secondGone = second->GetState() == Customer::OnRunway;
    EXPECT_TRUE(firstGone != secondGone) << "exactly one model is sent";
    EXPECT_EQ(0, level->GetModelChainCount());
    EXPECT_NEAR(15.0f, level->GetTimeLeft(), 0.05f) << "0 plus the bonus";
    EXPECT_EQ(1, level->GetTimerHold());
}

TEST_F(LevelPlayTest, WarningFollowsTheClockOnTheCurrentRoom)
{
    Start("Fixture_Three");
    std::vector<bool> warnings[2];
    for (int i = 0; i < 2; ++i)
        Room(i)->ConnectWarningChanged([&warnings, i](bool on) { warnings[i].push_back(on); });
    StepFor(static_cast<int>(20.0f / Step) + 1);  // at or below "AudiencePatienceWarnLevel" 10
    const int current = level->GetCurrentRoom();
    ASSERT_FALSE(warnings[current].empty());
    EXPECT_TRUE(warnings[current].back());
}

TEST_F(LevelPlayTest, GetMatchingDressesTheBestPiecesForTheRoomsStyle)
{
    Start("Fixture_Three");
    // Formal: the suit (black, silk) beats any top and bottom pair.
    Customer* formal = Occupant(1);
    RackItem* top = Available(ClothingTop);
    Dress(formal, top);
    Dress(formal, Available(ClothingBottom));
    level->DressWithMatchingItems(Room(1));
    ASSERT_NE(nullptr, formal->GetSuit());
    EXPECT_EQ(Tavrin::Label("Tux"), formal->GetSuit()->GetItemName());
    EXPECT_EQ(nullptr, formal->GetTop());
    EXPECT_EQ(nullptr, formal->GetBottom());
    ASSERT_NE(nullptr, formal->GetShoes());
    EXPECT_EQ(Tavrin::Label("Heels"), formal->GetShoes()->GetItemName());
    EXPECT_TRUE(top->IsAvailable()) << "what she wore went back";
    EXPECT_EQ(Customer::Dressed, formal->GetState());

    // Casual: the suit scores nothing, so the best top and bottom.
    Customer* casual = Occupant(0);
    level->DressWithMatchingItems(Room(0));
    ASSERT_NE(nullptr, casual->GetTop());
    ASSERT_NE(nullptr, casual->GetBottom());
    EXPECT_EQ(Tavrin::Label("Tee"), casual->GetTop()->GetItemName());
    EXPECT_EQ(Tavrin::Label("Jeans"), casual->GetBottom()->GetItemName());
    EXPECT_EQ(nullptr, casual->GetSuit());

    level->DressWithMatchingItems(nullptr);  // no room: nothing
}

TEST_F(LevelPlayTest, TheDropLayerPutsTheCarriedItemBack)
{
    Start("Fixture_Three");
    level->OnDropLayerMouseDown();  // nothing carried: nothing happens
    RackItem* item = Available(ClothingTop);
    item->BeginDrag();
    EXPECT_FALSE(item->IsAvailable());
    level->OnDropLayerMouseDown();
    EXPECT_TRUE(item->IsAvailable());
    EXPECT_FALSE(item->IsBeingDragged());
}

TEST_F(LevelPlayTest, BrokenLevelDataIsBoundedAtUse)
{
    LevelData broken = *FindLevel("Fixture_Three");
    broken.numDressingRooms = 0;
    broken.outfitStarPoints.clear();
    broken.racks.clear();
    level = new GameLevel(&broken, GameTest::GameViewsScreen());
    mode->Add(level);
    level->LayOutDressingRooms();
    ASSERT_EQ(1u, level->GetDressingRooms().size());
    StepFor(10);
    ASSERT_NE(nullptr, Occupant(0));
    level->DressWithMatchingItems(Room(0));  // no rack at all: she stays as she is
    EXPECT_EQ(nullptr, Occupant(0)->GetTop());
    Occupant(0)->LeaveForRunway();  // ring-up with no thresholds
    StepFor(1);
}

// The style cards' bubble belongs to a booth whose model wants a style new on the level: on the
// second level of a stage with none it is neither opened nor left waiting (the game screen's
// tutorial test opens it once on every level that brings a style).
TEST_F(LevelPlayTest, TheStyleCardsBubbleWaitsForANewStyle)
{
    GameProgress::Instance().SetCurrentLevel(Tavrin::Label("Fixture_Three"));  // second of its stage
    int opened = 0;
    TutorialManager::Instance().SetOpener([&opened](TutorialMessage, Tavrin::Vector2<float>) { ++opened; });
    Start("Fixture_Three");
    StepFor(20);
    EXPECT_EQ(0, opened) << "no style is new here";
    EXPECT_TRUE(TutorialManager::Instance().GetPending().empty());
}

TEST_F(LevelPlayTest, PointsRefillAccessoryRacks)
{
    LevelData data = *FindLevel("Fixture_Three");
    data.racks[1].numSlots = 20;
    level = new GameLevel(&data, GameTest::GameViewsScreen());
    mode->Add(level);
    StepFor(1);
    const int before = ItemsOfKind(level, RackShapeAccessory);

    level->AddScore(90);  // accessoryAppearPt 100
    EXPECT_EQ(before, ItemsOfKind(level, RackShapeAccessory));
    level->AddScore(250);  // 340: three refills, 40 left
    EXPECT_EQ(before + 3, ItemsOfKind(level, RackShapeAccessory));
    EXPECT_EQ(40, level->GetAccessoryPoints());
    level->AddScore(-30);
    EXPECT_EQ(40, level->GetAccessoryPoints());

    // A huge gain fills the racks and stops there.
    level->AddScore(0x7FFFFFF0);
    const int full = ItemsOfKind(level, RackShapeAccessory);
    EXPECT_EQ(20, full);
    EXPECT_LT(level->GetAccessoryPoints(), 100);

    data.accessoryAppearPt = 0;
    for (Rack* rack : level->GetRacks())
        if (rack->GetKind() == RackShapeAccessory)
            rack->RemoveItem(rack->GetItems().front()->GetClothingItem());
    level->AddScore(5000);
    EXPECT_EQ(full - 1, ItemsOfKind(level, RackShapeAccessory)) << "0 turns the refill off";
}
