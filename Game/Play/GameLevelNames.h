#pragma once
#include "App/DataNames.h"

// The level's tuning values, read by name by its rules.
namespace GameLevelNames {

// Seconds left on the clock below which the audience grows impatient.
inline constexpr DataName PatienceWarnLevel{"AudiencePatienceWarnLevel", "float"};
inline constexpr DataName StyleChainBonus{"StyleChainBonusPoints", "intarray"};
inline constexpr DataName ModelChainBonus{"ModelChainBonusPoints", "intarray"};
inline constexpr DataName LevelEndDelay{"LevelEndDelay", "float"};
// A model's clothing hints: after this many matches of either kind.
inline constexpr DataName NegativeHintMatches{"numMatchesToPlayNegativeHint", "int"};
inline constexpr DataName PositiveHintMatches{"numMatchesToPlayPositiveHint", "int"};
// The backstage helper's time to unwrap an item.
inline constexpr DataName UnwrapTime{"ClothingUnwrapTime", "float"};

inline constexpr DataName Resources[] = {PatienceWarnLevel,   StyleChainBonus,     ModelChainBonus, LevelEndDelay,
                                         NegativeHintMatches, PositiveHintMatches, UnwrapTime};
inline constexpr NameTable Table{"the level's rules", Resources};

}
