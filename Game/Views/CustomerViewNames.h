/*
 * Pairs each piece of data the customer figure reads with its type tag, and gathers all nine into
 * one table.
 */
#pragma once
#include "App/DataNames.h"

// The data a model's figure in the booths reads by name: her super-model sparkle and the
// head's and hair's idle movements.
namespace CustomerViewNames {

inline constexpr DataName SparkleImage{"powerUpSuperModelSparkle", "image"};
inline constexpr DataName HeadBase{"ModelHeadBaseLoc", "vector2f"};
inline constexpr DataName HairBackBase{"ModelHairBackLoc", "vector2f"};
// The time each head and hair path takes; it is shared by the StartIdle and EndIdle movements.
inline constexpr DataName HeadBobTime{"modelHeadBobTime", "float"};
// How long the idle pose holds before EndIdle plays.
inline constexpr DataName IdlePoseTime{"modelIdlePoseTime", "float"};
// Point lists that the head and back hair follow as Catmull-Rom paths when the idle pose starts
// and ends.
inline constexpr DataName StartIdleHead{"StartIdleAnimationHeadPositions", "vector2farray"};
inline constexpr DataName EndIdleHead{"EndIdleAnimationHeadPositions", "vector2farray"};
inline constexpr DataName StartIdleHair{"StartIdleAnimationHairPositions", "vector2farray"};
inline constexpr DataName EndIdleHair{"EndIdleAnimationHairPositions", "vector2farray"};

// Lists every name above so the whole set can be handled together through Table.
inline constexpr DataName Resources[] = {SparkleImage,  HeadBase,    HairBackBase,  HeadBobTime, IdlePoseTime,
                                         StartIdleHead, EndIdleHead, StartIdleHair, EndIdleHair};
inline constexpr NameTable Table{"the models' figures", Resources};

}
