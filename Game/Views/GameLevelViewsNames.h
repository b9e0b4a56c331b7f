/*
 * Names the data for the level's star messages: the image list of their pictures and the tuning
 * values of their flight (target location, move, display and fade times), gathered in one table
 * under a description.
 */
#pragma once
#include "App/DataNames.h"

// The level's star messages: their pictures and their flight.
namespace GameLevelViewsNames {

inline constexpr DataName Messages{"notificationMessages", "imagelist"};
inline constexpr DataName MessageLocation{"notificationMessageLocation", "vector2f"};
inline constexpr DataName MessageMoveTime{"notificationMessageMoveTime", "float"};
inline constexpr DataName MessageDisplayTime{"notificationMessageDisplayTime", "float"};
inline constexpr DataName MessageFadeTime{"notificationMessageFadeTime", "float"};

inline constexpr DataName Resources[] = {Messages, MessageLocation, MessageMoveTime, MessageDisplayTime,
                                         MessageFadeTime};
inline constexpr NameTable Table{"the star messages", Resources};

}
