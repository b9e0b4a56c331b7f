#pragma once
// What the level select, the level intro and the level outro say alike of a level: its stars
// (counted by App/LevelStarCount) and the name it goes by.
#include "App/LevelStarCount.h"

#include <string>

namespace Tavrin {
class Label;
}

// The level's name as every screen shows it: its city and its number in the city's tour
// ("London 3"), the same as the game screen's name of the level.
std::wstring LevelTitle(const Tavrin::Label& level);
