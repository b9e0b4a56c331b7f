#pragma once
#include "App/DataNames.h"
#include "App/GameConstants.h"

// Data that several views and screens read by name.
namespace SharedNames {

// The sparkle of the cursor, the power-ups and the runway's effects.
inline constexpr DataName ParticleImage{"particlePowerUp", "image"};
// How long a flashing button's glow takes to fade each way, in seconds.
inline constexpr DataName ButtonFlashTime{"PlayButtonFlashTime", "float"};

// The developer's switch: the sample level, and the game and dress-up screens' cheat keys.
inline constexpr DataName EnableCheats{"EnableCheats", "bool"};
// Every attribute combination, made at loading, for scoring and the styles.
inline constexpr DataName AllAttributeCombos{"AllAttributeCombos", "AttributeCombos", true};
// The stages in play order.
inline constexpr DataName Stages{"stage_%d", "stage", true, 1, StageCount};

inline constexpr DataName Resources[] = {ParticleImage, ButtonFlashTime, EnableCheats, AllAttributeCombos, Stages};
inline constexpr NameTable Table{"the screens and views", Resources};

}
