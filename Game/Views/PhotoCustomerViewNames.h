#pragma once
#include "App/DataNames.h"

// The data a photograph's figure reads by name, by photograph (left, middle, right).
namespace PhotoCustomerViewNames {

inline constexpr DataName Masks[] = {
    {"photoMask_left", "image"}, {"photoMask_middle", "image"}, {"photoMask_right", "image"}};
inline constexpr DataName Offsets[] = {
    {"PhotoOffset-top", "vector2f"}, {"PhotoOffset-bottom", "vector2f"}, {"PhotoOffset-shoes", "vector2f"}};

inline constexpr DataName Resources[] = {Masks[0], Masks[1], Masks[2], Offsets[0], Offsets[1], Offsets[2]};
inline constexpr NameTable Table{"the photographs", Resources};

}
