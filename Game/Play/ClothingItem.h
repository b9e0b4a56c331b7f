#pragma once
#include "App/ClothingItemData.h"
#include "Framework/Object.h"
#include "Play/IClothingItem.h"

#include <set>

// One clothing item in play: a copy of its data record, living in the mode's database.
// Racks make one per draw; a replaced one ends with a self-destruct task.
class ClothingItem : public Tavrin::Object, public IClothingItem
{
public:
    explicit ClothingItem(const ClothingItemData& data);
    ~ClothingItem() override = default;

    virtual Tavrin::Label GetItemName() const { return itemName; }
    // The frame of its pictures.
    virtual int GetIndex() const { return index; }
    int GetClothingType() const override { return clothingType; }
    const std::set<Tavrin::Label>& GetAttributes() const { return data.attributes; }
    const ClothingItemData& GetData() const { return data; }

private:
    Tavrin::Label itemName;
    int index = 0;
    ClothingItemData data;
    int clothingType = 0;
};
