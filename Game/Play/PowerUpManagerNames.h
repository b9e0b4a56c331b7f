#pragma once
#include "App/DataNames.h"

// The power-ups' tuning values, read by name by their manager.
namespace PowerUpManagerNames {

// Seconds the Dazzle power-up holds the audience, and the Highlight power-up lights the rooms.
inline constexpr DataName DazzleTime{"DazzleAudienceTime", "float"};
inline constexpr DataName HighlightTime{"HighlightPowerUpActiveTime", "float"};

inline constexpr DataName Resources[] = {DazzleTime, HighlightTime};
inline constexpr NameTable Table{"the power-ups", Resources};

}
