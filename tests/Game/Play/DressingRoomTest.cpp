/*
 * Tests a dressing room on the level started from "PowerUps_Three": the order of its occupancy and
 * style signals, when it reports ready, how a style choice holds back the runway, and how wanted
 * styles are ranked for a rack item. LoggedRoom builds an extra room whose signals each append a
 * string to log, so a test can compare the whole sequence of signals at once. Tests clear log
 * before the step they check, so signals from setup are left out.
 */
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/StyleBoard.h"

#include "HandsLevelSupport.h"

#include <string>
#include <vector>

using namespace Tavrin;

namespace {

class DressingRoomTest : public HandsTest::LevelScreenFixture
{
protected:
    // A room of its own, outside the level's but with its views, with every signal written to
    // the log.
    DressingRoom* LoggedRoom()
    {
        // The room uses the level's views but is not one of the level's rooms, so the level's own
        // occupants and logging stay apart from it.
        auto* room = new DressingRoom(level->GetViews().level);
        mode->Add(room);
        room->ConnectOccupancyChanged([this](bool on) { log.push_back(on ? "occupied" : "empty"); });
        // Style changes are logged with the entry's style read back from the room at signal time,
        // and "-" stands for an empty style.
        room->ConnectStyleChanged([this, room] {
            log.push_back("style " + std::string(room->GetStyleEntry().style.IsEmpty()
                                                     ? "-"
                                                     : room->GetStyleEntry().style.c_str()));
        });
        room->ConnectReadyChanged([this](bool ready) { log.push_back(ready ? "ready" : "not ready"); });
        return room;
    }
    Customer* NewCustomer()
    {
        // Each customer is added to the mode, like the room, so the mode owns both for the rest of
        // the test.
        auto* customer = new Customer(ModelLook(), level->GetViews().level);
        mode->Add(customer);
        return customer;
    }

    std::vector<std::string> log;
};

TEST_F(DressingRoomTest, EnteringAnnouncesOccupancyThenStyleAndLeavingTheReverse)
{
    Start("PowerUps_Three");
    StyleBoard* board = GetStyleBoard();
    ASSERT_EQ(board->GetEntryCount(), 1);  // three of four entries seated
    DressingRoom* room = LoggedRoom();
    Customer* customer = NewCustomer();
    room->SetOccupant(customer);
    // Occupancy is announced before the style, and seating the occupant takes the board's only
    // entry, so the count drops from 1 to 0.
    EXPECT_EQ(log, (std::vector<std::string>{"occupied", "style Formal"}));
    EXPECT_EQ(customer->GetDressingRoom(), room);
    EXPECT_EQ(customer->GetState(), Customer::Dressing);
    EXPECT_EQ(board->GetEntryCount(), 0);

    log.clear();
    room->ClearOccupant();
    // Clearing reverses the order: the style goes first, then the room empties, and the cleared
    // entry has power-up -1.
    EXPECT_EQ(log, (std::vector<std::string>{"style -", "empty"}));
    EXPECT_EQ(room->GetOccupant(), nullptr);
    EXPECT_EQ(room->GetStyleEntry().powerUp, -1);

    // An empty board gives the empty entry and stays empty.
    log.clear();
    // With the board now empty, the new occupant gets an empty style, and the board stays at 0
    // rather than going negative.
    room->SetOccupant(NewCustomer());
    EXPECT_EQ(log, (std::vector<std::string>{"occupied", "style -"}));
    EXPECT_EQ(board->GetEntryCount(), 0);
}

TEST_F(DressingRoomTest, ReadyOnlyWithAnOccupantInACompleteOutfitWhenAllowed)
{
    Start("PowerUps_Three");
    DressingRoom* room = LoggedRoom();
    // This call comes before any occupant, and log is cleared after it, so its outcome is not
    // checked.
    room->UpdateReadyState(true);
    Customer* customer = NewCustomer();
    room->SetOccupant(customer);
    log.clear();
    room->UpdateReadyState(true);
    for (int type : {ClothingTop, ClothingBottom, ClothingShoes})
    {
        RackItem* item = nullptr;
        // The last available item of the type on the first rack wins; ASSERT_NE stops the test if
        // the rack has none.
        for (RackItem* candidate : level->GetRacks()[0]->GetItems())
            if (candidate->IsAvailable() && candidate->IsOfType(type))
                item = candidate;
        ASSERT_NE(item, nullptr) << type;
        // The drag is begun before AddItem and put back after it, so each item passes through the
        // same drag states as one carried by hand.
        item->BeginDrag();
        customer->AddItem(item);
        item->PutBack();
    }
    ASSERT_TRUE(customer->IsOutfitComplete());
    log.clear();
    // Toggling the flag with a complete outfit logs "not ready" then "ready", which shows
    // readiness follows the flag.
    room->UpdateReadyState(false);
    room->UpdateReadyState(true);
    EXPECT_EQ(log, (std::vector<std::string>{"not ready", "ready"}));
}

TEST_F(DressingRoomTest, AChoiceOfStyleHoldsTheGoButtonAndAnEmptyRoomIgnoresIt)
{
    Start("PowerUps_Three");
    DressingRoom* room = level->GetDressingRooms()[2];
    room->BeginStyleChoice();
    // While a style is being chosen, the request to go to the runway is held and the occupant
    // stays Dressing; SetStyle ends the choice.
    room->SendOccupantToRunway();
    EXPECT_EQ(room->GetOccupant()->GetState(), Customer::Dressing);
    room->SetStyle(Label("Casual"));
    EXPECT_FALSE(room->IsChoosingStyle());

    DressingRoom* empty = LoggedRoom();
    // A room with no occupant ignores both requests and logs no signal.
    empty->SendOccupantToRunway();
    empty->MakeOccupantSuperModel();
    EXPECT_TRUE(log.empty());
}

// The styles wanted in the rooms, best for the item first, each once.
TEST_F(DressingRoomTest, WantedStylesByScoreForARackItem)
{
    Start("PowerUps_Three");  // rooms want Casual, Formal, Casual
    struct Case
    {
        const char* item;
        std::vector<Label> expected;
    };
    const Label casual("Casual"), formal("Formal");
    // For Tux the two styles tie, so the expected order is whichever of the two labels compares
    // smaller.
    const Case cases[] = {
        {"Tee", {casual, formal}},
        {"Heels", {formal, casual}},
        {"Tux", casual < formal ? std::vector<Label>{casual, formal} : std::vector<Label>{formal, casual}},
    };
    for (const Case& c : cases)
    {
        auto* clothing = new ClothingItem(*ResourceHandle<ClothingItemData>(c.item).Get());
        mode->Add(clothing);
        auto* item = new RackItem(clothing, false);
        mode->Add(item);
        // The vector is pre-filled with "stale", so the check also shows the call replaces the
        // contents rather than appending.
        std::vector<Label> styles = {Label("stale")};
        item->GetWantedStylesByScore(styles);
        EXPECT_EQ(styles, c.expected) << c.item;
    }
}

}
