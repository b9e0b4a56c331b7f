#pragma once
#include "App/GameConstants.h"
#include "Base/Label.h"
#include "Framework/Object.h"
#include "Framework/ObjectKey.h"

#include <array>
#include <set>
#include <utility>

class ClothingItem;
class RackItem;

// What one model wears: a slot per clothing type. While she dresses it holds the rack items put
// on her (a suit and a top or bottom exclude each other); when she leaves for the runway it is
// finalised against her wanted style and keeps the clothing items, the accessory points and the
// attribute combinations between the worn items, read-only from then on.
class ClothingOutfit : public Tavrin::Object
{
public:
    using ComboSet = std::set<std::pair<Tavrin::Label, Tavrin::Label>>;

    ClothingOutfit();

    // On "Remove", a finalised outfit removes its clothing items from the database.
    void OnEvent(const Tavrin::Event& event) override;

    // Hands back (RackItem::EndDrag) the item in the slot and any excluded garment, but leaves
    // the excluded slots filled: the customer empties them so that she can announce it.
    void PutOn(RackItem* item);
    // Empties the slot; the item is handed to nobody.
    void TakeOff(ClothingType slot);

    // Finalised: the kept clothing item; else the worn rack item's. Null when empty.
    ClothingItem* GetItem(ClothingType slot) const;
    RackItem* GetRackItem(ClothingType slot) const;
    // Shoes, with a suit or with a top and a bottom.
    bool IsComplete() const;

    void Finalize(const Tavrin::Label& style);
    bool IsFinalised() const { return finalised; }

    int GetItemStylePoints(ClothingType slot, bool asTop) const;
    std::set<Tavrin::Label> GetItemMatchingAttributes(ClothingType slot, bool asTop) const;
    Tavrin::Label GetStyle() const { return style; }
    int GetAccessoryPoints() const { return accessoryPoints; }
    bool HasAccessories() const { return hasAccessories; }
    const ComboSet& GetMatchedCombos() const { return matchedCombos; }

private:
    void GatherCombos(ClothingItem* garment);

    std::array<RackItem*, ClothingTypeCount> wornItems{};
    // Kept by key: a clothing item is an object of the database.
    std::array<Tavrin::ObjectKey, ClothingTypeCount> finalItems;
    ComboSet matchedCombos;
    Tavrin::Label style;
    bool hasAccessories = false;
    int accessoryPoints = 0;
    bool finalised = false;
};
