#pragma once
#include "App/DataNames.h"
#include "App/GameConstants.h"

// The texts the text manager reads by a name of its own making.
namespace LocalizedTextNames {

inline constexpr DataName StageTitles{"StageTitle.%d", "string", true, 1, StageCount};

inline constexpr DataName Resources[] = {StageTitles};
inline constexpr NameTable Table{"the stage titles", Resources};

}
