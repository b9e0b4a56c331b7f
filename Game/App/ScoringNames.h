#pragma once
#include "App/DataNames.h"

// The values the style scoring reads by name.
namespace ScoringNames {

// Points by an attribute's weight in a style, for clothing and for accessories.
inline constexpr DataName AttributeWeightScores{"attributeWeightScoreValue", "intarray"};
inline constexpr DataName AccessoryWeightScores{"accessoryAttributeWeightScoreValue", "intarray"};
inline constexpr DataName SuperModelMultiplier{"SuperModelScoreMultiplier", "float"};

inline constexpr DataName Resources[] = {AttributeWeightScores, AccessoryWeightScores, SuperModelMultiplier};
inline constexpr NameTable Table{"the style scoring", Resources};

}
