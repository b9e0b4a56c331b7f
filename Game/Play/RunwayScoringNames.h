#pragma once
#include "App/DataNames.h"

// The points a walk's scoring reads by name.
namespace RunwayScoringNames {

inline constexpr DataName SignatureOutfitBonus{"SignatureOutfitBonus", "int"};

inline constexpr DataName Resources[] = {SignatureOutfitBonus};
inline constexpr NameTable Table{"the runway's scoring", Resources};

}
