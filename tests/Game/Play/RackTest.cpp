#include "Framework/ResourceHandle.h"
#include "Play/ClothingItem.h"
#include "Play/Rack.h"
#include "Play/RackItem.h"
#include "PlayTestSupport.h"

#include <gmock/gmock.h>

#include <map>
#include <vector>

using Tavrin::Label;

namespace {

RackData MakeRack(int shape, int slots, std::vector<std::pair<const char*, int>> entries)
{
    RackData data;
    data.shape = shape;
    data.numSlots = slots;
    data.maxItems = slots;
    for (const auto& [name, frequency] : entries)
    {
        data.distribution.push_back({Label(name), frequency});
        data.clothingTypes.insert(Tavrin::ResourceHandle<ClothingItemData>(name)->type);
    }
    return data;
}

class RackTest : public PlayTest::PlayFixture
{
protected:
    // Added to the mode's database, which owns it.
    Rack* AddRack(const RackData& data)
    {
        Rack* rack = new Rack(data);
        mode->Add(rack);
        return rack;
    }

    static std::map<std::string, int> CountOnRack(const Rack& rack)
    {
        std::map<std::string, int> counts;
        for (const RackItem* item : rack.GetItems())
            ++counts[item->GetClothingItem()->GetItemName().c_str()];
        return counts;
    }

    static int CountType(const Rack& rack, int type)
    {
        int count = 0;
        for (const RackItem* item : rack.GetItems())
            count += item->IsOfType(type);
        return count;
    }
};

// Draws come from bags without putting back: every full cycle of a bag hands out each listed
// item exactly as often as its frequency, whatever the seed.
TEST_F(RackTest, DrawsFollowTheFrequenciesCycleByCycle)
{
    struct Case
    {
        int type;
        std::map<std::string, int> perCycle;  // name -> frequency
    };
    const Case cases[] = {
        {ClothingTop, {{"T1", 3}, {"T2", 1}, {"T3", 2}}},
        {ClothingBottom, {{"B1", 1}, {"B2", 4}}},
        {ClothingGlasses, {{"G1", 2}, {"G2", 5}}},
    };
    for (int seed : {1, 7, 12345})
    {
        Tavrin::CreateRandomStreams(seed);
        for (const Case& c : cases)
        {
            std::vector<std::pair<const char*, int>> entries;
            int cycle = 0;
            for (const auto& [name, frequency] : c.perCycle)
            {
                entries.push_back({name.c_str(), frequency});
                cycle += frequency;
            }
            Rack* rack = AddRack(MakeRack(RackShapeMain, 6, entries));
            std::map<std::string, int> drawn;
            const int cycles = 25;
            for (int i = 0; i < cycle * cycles; ++i)
            {
                ++drawn[rack->DrawItem(c.type).c_str()];
                if ((i + 1) % cycle == 0)
                {
                    EXPECT_TRUE(rack->GetBag(c.type).empty()) << "seed " << seed << " type " << c.type;
                }
            }
            std::map<std::string, int> expected;
            for (const auto& [name, frequency] : c.perCycle)
                expected[name] = frequency * cycles;
            EXPECT_EQ(drawn, expected) << "seed " << seed << " type " << c.type;
        }
    }
}

TEST_F(RackTest, BagRefillListsEachNameAsOftenAsItsFrequencyInFileOrder)
{
    Rack* rack = AddRack(MakeRack(RackShapeMain, 4, {{"T2", 1}, {"B1", 2}, {"T1", 3}}));
    rack->RefillBag(ClothingTop);
    EXPECT_THAT(rack->GetBag(ClothingTop), testing::ElementsAre(Label("T2"), Label("T1"), Label("T1"), Label("T1")));
    EXPECT_TRUE(rack->GetBag(ClothingBottom).empty());
    EXPECT_EQ(rack->CountBaggedGarments(), 4);
}

// Garments must suit a wanted style: with Punk wanted, T2 (Silk) is never hung.
TEST_F(RackTest, GarmentsThatSuitNoWantedStyleAreRedrawn)
{
    activeStyles = {Label("Punk")};
    Rack* rack = AddRack(MakeRack(RackShapeMain, 3, {{"T1", 1}, {"T2", 5}}));
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(rack->DrawItem(ClothingTop), Label("T1"));
    // Accessories are not tested.
    Rack* accessories = AddRack(MakeRack(RackShapeAccessory, 3, {{"G2", 1}}));
    EXPECT_EQ(accessories->DrawItem(ClothingGlasses), Label("G2"));
}

// Nothing listed suits the wanted styles: the draw still ends (taken untested after a full bag
// of rejections) and the rack fills its slots, never more.
TEST_F(RackTest, ADistributionNoWantedStyleCanUseStillEnds)
{
    activeStyles = {Label("Preppy")};
    Rack* rack = AddRack(MakeRack(RackShapeMain, 4, {{"T1", 2}, {"T3", 3}, {"S2", 1}}));
    Step();
    EXPECT_EQ(rack->GetItemCount(), 4);
    Label drawn = rack->DrawItemForStyle(ClothingShoes, Label("Preppy"));
    EXPECT_EQ(drawn, Label("S2"));
    // A style nobody knows behaves the same.
    EXPECT_FALSE(rack->DrawItemForStyle(ClothingTop, Label("NoSuchStyle")).IsEmpty());
}

TEST_F(RackTest, ATypeWithNothingToDrawHangsNothing)
{
    Rack* rack = AddRack(MakeRack(RackShapeMain, 4, {{"T1", 0}, {"B1", 0}}));
    Step();
    Step();
    EXPECT_EQ(rack->GetItemCount(), 0);
    EXPECT_TRUE(rack->DrawItem(ClothingTop).IsEmpty());
    EXPECT_TRUE(rack->DrawItem(-1).IsEmpty());
    EXPECT_TRUE(rack->DrawItem(ClothingTypeCount).IsEmpty());
}

TEST_F(RackTest, MainRackFillsItselfTowardEqualCountsAndRefillsFreedSpots)
{
    Rack* rack = AddRack(MakeRack(RackShapeMain, 6, {{"T1", 1}, {"B1", 1}}));
    std::vector<RackItem*> added;
    rack->ConnectItemAdded([&added](RackItem* item) { added.push_back(item); });
    Step();
    ASSERT_EQ(rack->GetItemCount(), 6);
    EXPECT_EQ(CountType(*rack, ClothingTop), 3);
    EXPECT_EQ(CountType(*rack, ClothingBottom), 3);
    EXPECT_EQ(added, rack->GetItems());

    // A worn item leaves with its model: the spot is hung again at the next update.
    RackItem* gone = rack->GetItems()[2];
    rack->RemoveItem(gone->GetClothingItem());
    EXPECT_EQ(rack->GetItemCount(), 5);
    Step();
    EXPECT_EQ(rack->GetItemCount(), 6);
    EXPECT_EQ(CountType(*rack, ClothingTop), 3);
    // A clothing item on no rack is ignored.
    rack->RemoveItem(nullptr);
    EXPECT_EQ(rack->GetItemCount(), 6);
}

TEST_F(RackTest, SuitCountsTheTopsWhenTheRackChoosesATypeToHang)
{
    Rack* rack = AddRack(MakeRack(RackShapeMain, 6, {{"T1", 1}, {"U1", 1}, {"S1", 1}}));
    Step();
    // Two-way balance: tops and suits together against shoes.
    const int tops = CountType(*rack, ClothingTop);
    const int suits = CountType(*rack, ClothingSuit);
    const int shoes = CountType(*rack, ClothingShoes);
    EXPECT_EQ(tops + suits + shoes, 6);
    EXPECT_LE(std::abs((tops + suits) - shoes), 2) << tops << " " << suits << " " << shoes;
    EXPECT_GE(shoes, 2);
}

TEST_F(RackTest, AccessoryAndSuitRacksGainOneItemPerCallUpToTheirSlots)
{
    Rack* accessories = AddRack(MakeRack(RackShapeAccessory, 2, {{"G1", 1}, {"G2", 1}}));
    Rack* suits = AddRack(MakeRack(RackShapeSuit, 1, {{"U1", 1}}));
    Step();
    EXPECT_EQ(accessories->GetItemCount(), 0);
    EXPECT_EQ(suits->GetItemCount(), 0);
    for (int i = 0; i < 5; ++i)
    {
        accessories->AddAccessoryIfRoom();
        suits->AddSuitIfRoom();
        // Each only on its own kind.
        accessories->AddSuitIfRoom();
        suits->AddAccessoryIfRoom();
        EXPECT_EQ(accessories->GetItemCount(), std::min(i + 1, 2));
        EXPECT_EQ(suits->GetItemCount(), 1);
    }
}

// Each shuffle gives new clothing to the available items of its type only; carried and worn
// items keep theirs.
TEST_F(RackTest, ShuffleChangesOnlyAvailableItemsOfItsType)
{
    for (int type : {ClothingTop, ClothingBottom, ClothingShoes})
    {
        Rack* rack =
            AddRack(MakeRack(RackShapeMain, 6, {{"T1", 1}, {"T2", 1}, {"B1", 1}, {"B2", 1}, {"S1", 1}, {"S2", 1}}));
        Step();
        ASSERT_EQ(rack->GetItemCount(), 6);
        RackItem* carried = nullptr;
        for (RackItem* item : rack->GetItems())
            if (item->IsOfType(type))
                carried = item;
        ASSERT_NE(carried, nullptr);
        carried->BeginDrag();
        std::vector<ClothingItem*> before;
        std::vector<Tavrin::ObjectKey> beforeKeys;
        for (RackItem* item : rack->GetItems())
        {
            before.push_back(item->GetClothingItem());
            beforeKeys.push_back(item->GetClothingItem()->GetKey());
        }
        int changedSignals = 0;
        for (RackItem* item : rack->GetItems())
            item->ConnectItemChanged([&changedSignals] { ++changedSignals; });

        rack->ShuffleType(type);
        int expectedChanges = 0;
        for (size_t i = 0; i < before.size(); ++i)
        {
            RackItem* item = rack->GetItems()[i];
            const bool shouldChange = item->IsOfType(type) && item != carried;
            expectedChanges += shouldChange;
            EXPECT_EQ(item->GetClothingItem() != before[i], shouldChange) << "type " << type << " item " << i;
            EXPECT_EQ(item->GetClothingItem()->GetClothingType(), before[i]->GetClothingType());
        }
        EXPECT_EQ(changedSignals, expectedChanges);
        carried->EndDrag();
        // The replaced clothing items leave at the next update.
        Step();
        for (size_t i = 0; i < before.size(); ++i)
            if (rack->GetItems()[i]->GetClothingItem() != before[i])
            {
                EXPECT_EQ(mode->Find(beforeKeys[i]), nullptr);
            }
    }
}

TEST_F(RackTest, FindBestItemTakesTheHighestScoringAvailableItem)
{
    Rack* rack = AddRack(MakeRack(RackShapeMain, 4, {{"S1", 1}, {"S2", 1}, {"T1", 1}, {"T3", 1}}));
    Step();
    int points = -1;
    RackItem* best = rack->FindBestItem(ClothingShoes, Label("Punk"), points);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->GetClothingItem()->GetItemName(), Label("S1"));
    EXPECT_GT(points, 0);
    // Carried, it is out of the running; the other shoe scores nothing and is replaced by one
    // drawn for the style, of the same type.
    best->BeginDrag();
    RackItem* next = rack->FindBestItem(ClothingShoes, Label("Punk"), points);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, best);
    EXPECT_TRUE(next->IsOfType(ClothingShoes));
    EXPECT_EQ(next->GetClothingItem()->GetItemName(), Label("S1"));
    EXPECT_EQ(rack->GetItemCount(), 4);
}

// Nothing can score: one replacement, then the search ends with an unscored garment or none.
TEST_F(RackTest, FindBestItemIsBoundedAndNeverGrowsTheRack)
{
    Rack* rack = AddRack(MakeRack(RackShapeMain, 3, {{"T3", 1}, {"S2", 1}}));
    Step();
    ASSERT_EQ(rack->GetItemCount(), 3);
    int points = -1;
    RackItem* top = rack->FindBestItem(ClothingTop, Label("Punk"), points);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(rack->GetItemCount(), 3);

    // Every item carried: nothing to replace, nothing added.
    for (RackItem* item : rack->GetItems())
        if (item->IsAvailable())
            item->BeginDrag();
    EXPECT_EQ(rack->FindBestItem(ClothingTop, Label("Punk"), points), nullptr);
    EXPECT_EQ(rack->FindBestItem(ClothingShoes, Label("Punk"), points), nullptr);
    // A type the rack never holds.
    EXPECT_EQ(rack->FindBestItem(ClothingBottom, Label("Punk"), points), nullptr);
    EXPECT_EQ(rack->GetItemCount(), 3);
    // A suit is returned only when it scores.
    Rack* suits = AddRack(MakeRack(RackShapeSuit, 1, {{"U1", 1}}));
    suits->AddSuitIfRoom();
    EXPECT_EQ(suits->FindBestItem(ClothingSuit, Label("Preppy"), points), nullptr);
    EXPECT_NE(suits->FindBestItem(ClothingSuit, Label("Punk"), points), nullptr);
    EXPECT_EQ(suits->GetItemCount(), 1);
}

TEST_F(RackTest, KindAndDistributionQueries)
{
    Rack* main = AddRack(MakeRack(RackShapeMain, 2, {{"T1", 1}}));
    Rack* empty = AddRack(MakeRack(RackShapeSuit, 2, {}));
    EXPECT_EQ(main->GetKind(), RackShapeMain);
    EXPECT_TRUE(main->HasDistribution());
    EXPECT_FALSE(empty->HasDistribution());
    std::vector<std::pair<int, Tavrin::Vector2<float>>> shuffles;
    main->ConnectShuffle([&shuffles](int type, Tavrin::Vector2<float> at) { shuffles.push_back({type, at}); });
    main->EmitShuffle(ClothingTop, Tavrin::Vector2<float>(3, 4));
    ASSERT_EQ(shuffles.size(), 1u);
    EXPECT_EQ(shuffles[0].first, ClothingTop);
    EXPECT_EQ(shuffles[0].second, Tavrin::Vector2<float>(3, 4));
}

}
