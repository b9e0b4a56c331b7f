#pragma once
#include "App/GameConstants.h"
#include "Base/Label.h"

#include <map>
#include <set>
#include <string>

// The highest picture index an item may name in its picture lists.
constexpr int MaxPictureIndex = 9999;

// One clothing item as the data describes it: pictures, figure layer and style attributes.
// A value type; clothing items in play keep a copy.
struct ClothingItemData
{
    virtual ~ClothingItemData() = default;

    int type = ClothingTypeCount;  // set by the reader; never left at "no type"
    Tavrin::Label name;
    int index = 0;
    int layer = 0;
    int backIndex = -1;
    std::set<Tavrin::Label> attributes;
    std::set<Tavrin::Label> topAttributes;
    std::set<Tavrin::Label> bottomAttributes;
    std::map<Tavrin::Label, std::wstring> cancelledStyles;
    std::map<Tavrin::Label, float> comboValues;
};

// The resource name of every clothing item read so far, from any file.
std::set<Tavrin::Label>& GetClothingItemNames();
