#pragma once
#include "App/DataNames.h"

// A hanging item, on the racks and in the dress-up catalogue: its spot layout and the values
// that place its pictures, by clothing category.
namespace RackItemNames {

inline constexpr DataName SpotLayout{"rack_spotLayout", "scenelayout"};
inline constexpr DataName Hangers{"Hanger_images", "imagelist", true};
inline constexpr DataName ImageOffsets{"hangerClothingImageOffsets", "vector2farray", true};
inline constexpr DataName ClickRectHeights{"rackItemClickRectHeight", "floatarray", true};
inline constexpr DataName UnwrapPoints{"ClothingUnwrapPoints", "float"};

inline constexpr const char* Item = "item";
inline constexpr const char* GarmentBag = "garmentBag";
inline constexpr const char* HangerBack = "hangerBack";
inline constexpr const char* HangerFront = "hangerFront";
inline constexpr const char* ClickRect = "clickRect";
inline constexpr const char* HighlightHint = "highlightHint";

inline constexpr DataName Resources[] = {SpotLayout, Hangers, ImageOffsets, ClickRectHeights, UnwrapPoints};
inline constexpr const char* Nodes[] = {Item, GarmentBag, HangerBack, HangerFront, ClickRect, HighlightHint};
inline constexpr LayoutNodes Layouts[] = {{SpotLayout, Nodes}};
inline constexpr NameTable Table{"the rack items", Resources, Layouts};

}
