// A model's outfit: slots, completeness, and what finalising keeps for the runway.
#include "LevelTestSupport.h"

#include "App/ClothingItemData.h"
#include "Framework/ObjectDatabase.h"
#include "Play/ClothingOutfit.h"

#include <initializer_list>
#include <utility>

using namespace LevelTest;

namespace {

// Each test gets a fresh outfit added to the fixture's mode, so the mode manages its lifetime and
// a test can remove it by key.
class ClothingOutfitTest : public LevelFixture
{
protected:
    ClothingOutfitTest()
    {
        outfit = new ClothingOutfit;
        mode->Add(outfit);
    }

    // A rack item of the fixture wardrobe, in the mode like a rack's.
    RackItem* Item(const char* name)
    {
        const ClothingItemData* data = Tavrin::ResourceHandle<ClothingItemData>(name).Get();
        EXPECT_NE(nullptr, data) << name;
        // The clothing and the rack item that wraps it both go into the mode, as a rack's would,
        // so removing the rack item later can leave the clothing to the outfit.
        auto* clothing = new ClothingItem(*data);
        mode->Add(clothing);
        auto* item = new RackItem(clothing, false);
        mode->Add(item);
        return item;
    }

    // Items are put on in list order, and a later item for the same slot replaces an earlier one,
    // as the PutOn test shows for the top slot.
    void Wear(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            outfit->PutOn(Item(name));
    }

    ClothingOutfit* outfit = nullptr;
};

using Pair = std::pair<Tavrin::Label, Tavrin::Label>;

// The pair in the orientation whose first label orders first.
Pair Ordered(const char* a, const char* b)
{
    // Matched combos are compared against pairs whose smaller label comes first, so
    // Ordered("Denim", "Casual") and Ordered("Casual", "Denim") give the same pair.
    Pair pair{Tavrin::Label(a), Tavrin::Label(b)};
    if (pair.second < pair.first)
        std::swap(pair.first, pair.second);
    return pair;
}

}

TEST_F(ClothingOutfitTest, CompletenessNeedsShoesAndASuitOrBothSeparates)
{
    struct Case
    {
        std::initializer_list<const char*> worn;
        bool complete;
    };
    for (const Case& c : {Case{{"Tee", "Jeans", "Sneakers"}, true}, Case{{"Tux", "Heels"}, true},
                          Case{{"Tee", "Jeans"}, false}, Case{{"Sneakers"}, false}, Case{{"Tee", "Sneakers"}, false},
                          Case{{"Shades", "Pearls", "Cap", "Sneakers"}, false}})
    {
        // All the cases share one outfit, so every slot is emptied first; without this, items from
        // the previous case would count toward the next.
        for (int slot = 0; slot < ClothingTypeCount; ++slot)
            outfit->TakeOff(static_cast<ClothingType>(slot));
        Wear(c.worn);
        // The size and first name in the message identify which case of the table failed.
        EXPECT_EQ(c.complete, outfit->IsComplete()) << c.worn.size() << " items, first " << *c.worn.begin();
    }
}

TEST_F(ClothingOutfitTest, PutOnFillsTheSlotAndLeavesExcludedSlotsToTheCustomer)
{
    RackItem* tee = Item("Tee");
    RackItem* jeans = Item("Jeans");
    outfit->PutOn(tee);
    outfit->PutOn(jeans);
    RackItem* tux = Item("Tux");
    // The tux fills the suit slot but leaves the top and bottom in place.
    outfit->PutOn(tux);
    EXPECT_EQ(tux, outfit->GetRackItem(ClothingSuit));
    EXPECT_EQ(tee, outfit->GetRackItem(ClothingTop)) << "the customer empties it";
    EXPECT_EQ(jeans, outfit->GetRackItem(ClothingBottom));

    RackItem* blouse = Item("Blouse");
    outfit->PutOn(blouse);
    EXPECT_EQ(blouse, outfit->GetRackItem(ClothingTop));
    EXPECT_EQ(blouse->GetClothingItem(), outfit->GetItem(ClothingTop));
    // A null item is ignored, and the top still holds the blouse.
    outfit->PutOn(nullptr);
    EXPECT_EQ(blouse, outfit->GetRackItem(ClothingTop));
}

TEST_F(ClothingOutfitTest, CombosAreGatheredOncePerPairFromTheGarments)
{
    Wear({"Tee", "Jeans", "Sneakers"});
    outfit->Finalize(Tavrin::Label("Casual"));
    // Tee, jeans and sneakers finalised as Casual give the single pair Casual-Denim, held once
    // even where more than one garment yields it.
    EXPECT_EQ(ClothingOutfit::ComboSet{Ordered("Casual", "Denim")}, outfit->GetMatchedCombos());
}

TEST_F(ClothingOutfitTest, AnAttributePairedWithItselfStaysOnce)
{
    Wear({"Blouse", "Skirt", "Heels"});
    outfit->Finalize(Tavrin::Label("Formal"));
    // Silk paired with itself is kept as one (Silk, Silk) pair; it needs no ordering because both
    // labels are equal.
    const ClothingOutfit::ComboSet expected{Pair(Tavrin::Label("Silk"), Tavrin::Label("Silk")), Ordered("Silk", "Red")};
    EXPECT_EQ(expected, outfit->GetMatchedCombos());
}

TEST_F(ClothingOutfitTest, GarmentsPairWithAccessoriesButAccessoriesNotWithEachOther)
{
    Wear({"Shades", "Pearls", "Sneakers"});
    outfit->Finalize(Tavrin::Label("Formal"));
    // Accessories add points but form no combo with each other, so with only sneakers as a garment
    // the set stays empty.
    EXPECT_TRUE(outfit->GetMatchedCombos().empty()) << "black shades and silk pearls alone";
    EXPECT_TRUE(outfit->HasAccessories());
    EXPECT_EQ(20 + 10, outfit->GetAccessoryPoints());  // black (weight 3) and silk (weight 2)
}

TEST_F(ClothingOutfitTest, FinalisedOutfitKeepsItsClothingForTheRunway)
{
    RackItem* tux = Item("Tux");
    outfit->PutOn(tux);
    Wear({"Heels", "Pearls"});
    ClothingItem* suit = tux->GetClothingItem();
    outfit->Finalize(Tavrin::Label("Formal"));

    const ClothingOutfit::ComboSet expected{Pair(Tavrin::Label("Silk"), Tavrin::Label("Silk")), Ordered("Silk", "Red"),
                                            Ordered("Black", "Silk")};
    EXPECT_EQ(expected, outfit->GetMatchedCombos());
    EXPECT_EQ(Tavrin::Label("Formal"), outfit->GetStyle());
    // The flag picks the role the suit is scored in: as a top it scores black and silk (40 + 20),
    // as a bottom only black (40), and the matching attributes for the bottom role are just Black.
    EXPECT_EQ(40 + 20, outfit->GetItemStylePoints(ClothingSuit, true)) << "black and silk as a top";
    EXPECT_EQ(40, outfit->GetItemStylePoints(ClothingSuit, false)) << "black as a bottom";
    EXPECT_EQ(0, outfit->GetItemStylePoints(ClothingTop, false));
    EXPECT_EQ(std::set<Tavrin::Label>{Tavrin::Label("Black")}, outfit->GetItemMatchingAttributes(ClothingSuit, false));

    // The rack lets go of the rack item; the outfit still has the clothing.
    mode->Remove(tux->GetKey());
    // One step lets the mode carry out the removal before the outfit is checked.
    StepFor(1);
    EXPECT_EQ(suit, outfit->GetItem(ClothingSuit));
    EXPECT_EQ(nullptr, outfit->GetRackItem(ClothingSuit));
    // The outfit keeps the suit's clothing and stays complete even though its rack item is gone.
    EXPECT_TRUE(outfit->IsComplete());

    // Removing the outfit removes the clothing it kept.
    const Tavrin::ObjectKey suitKey = suit->GetKey();
    mode->Remove(outfit->GetKey());
    StepFor(1);
    // The kept clothing leaves the mode along with the outfit, so its key no longer resolves.
    EXPECT_EQ(nullptr, mode->Find(suitKey));
}

TEST_F(ClothingOutfitTest, AnOutfitWithoutAccessoriesOrStyleScoresNothingExtra)
{
    Wear({"Tee", "Jeans", "Sneakers"});
    // An empty style label and no accessories leave both the accessory points and the style points
    // at 0.
    outfit->Finalize(Tavrin::Label());
    EXPECT_FALSE(outfit->HasAccessories());
    EXPECT_EQ(0, outfit->GetAccessoryPoints());
    EXPECT_EQ(0, outfit->GetItemStylePoints(ClothingTop, false));
}
