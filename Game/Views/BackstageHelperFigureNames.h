#pragma once
#include "App/DataNames.h"

// The data the backstage helper's figure reads by name.
namespace BackstageHelperFigureNames {

inline constexpr DataName Layout{"backstageHelperLayout", "scenelayout"};
inline constexpr DataName StartPoint{"backStageHelperStartPoint", "vector2f"};
inline constexpr DataName WalkSpeed{"BackstageHelperWalkSpeed", "float"};

inline constexpr DataName Resources[] = {Layout, StartPoint, WalkSpeed};
inline constexpr NameTable Table{"the backstage helper", Resources};

}
