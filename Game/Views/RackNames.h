#pragma once
#include "App/DataNames.h"

// The racks: a layout for each rack shape (this and the shape's name, and the main rack's wide
// one after it) with its numbered slots, and the shuffle's flight.
namespace RackNames {

inline constexpr const char* LayoutPrefix = "rackLayout_";
inline constexpr const char* WideSuffix = "Wide";
inline constexpr const char* Slots = "slots";
inline constexpr DataName ShuffleTime{"ShuffleAnimationPlayTime", "float"};

inline constexpr DataName Resources[] = {ShuffleTime};
inline constexpr NameTable Table{"the racks", Resources};

}
