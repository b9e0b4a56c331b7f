#pragma once
#include "App/DataNames.h"

// The dress-up screen's catalogue: one rack of hanging items for each clothing kind.
namespace DressUpCatalogNames {

inline constexpr DataName Layout{"DressUpCatalogLayout", "scenelayout"};
inline constexpr DataName LockedPictures{"lockedClothing", "imagelist"};
inline constexpr DataName LockedOffsets{"hangerLockedImageOffsets", "vector2farray"};
inline constexpr DataName ItemRackOffset{"DressUpCatalogItemRackOffset", "float"};
inline constexpr DataName AccessoryRackOffset{"DressUpCatalogAccessoryRackOffset", "float"};

// The racks, garments first, then the accessories.
inline constexpr const char* Racks[] = {"Tops", "Bottoms", "Shoes", "Suits", "Accessories"};
inline constexpr const char* Items = "items";
inline constexpr const char* LeftArrow = "leftArrow";
inline constexpr const char* RightArrow = "rightArrow";
// The optional line under the racks while a locked item is hung.
inline constexpr const char* LockedHint = "lockedHint";

inline constexpr DataName Resources[] = {Layout, LockedPictures, LockedOffsets, ItemRackOffset, AccessoryRackOffset};
inline constexpr const char* RackNodes[] = {Items, LeftArrow, RightArrow};
inline constexpr const char* TopsPath[] = {Racks[0]};
inline constexpr const char* BottomsPath[] = {Racks[1]};
inline constexpr const char* ShoesPath[] = {Racks[2]};
inline constexpr const char* SuitsPath[] = {Racks[3]};
inline constexpr const char* AccessoriesPath[] = {Racks[4]};
inline constexpr LayoutNodes Layouts[] = {
    {Layout, RackNodes, {}, TopsPath},  {Layout, RackNodes, {}, BottomsPath},     {Layout, RackNodes, {}, ShoesPath},
    {Layout, RackNodes, {}, SuitsPath}, {Layout, RackNodes, {}, AccessoriesPath},
};
inline constexpr NameTable Table{"the dress-up catalogue", Resources, Layouts};

}
