#pragma once
// What the level select, the level intro and the level outro say alike of a level: the rule by
// which a score meets its star thresholds, and the name it goes by.
#include <cstdint>
#include <string>
#include <vector>

namespace Tavrin {
class Label;
}

// The stars a score earns: thresholds are tried in list order (at most five), and the count
// stops at the first one the score does not reach. A score equal to a threshold reaches it.
int CountLevelStars(const std::vector<std::int32_t>& thresholds, int score);

// A level is passed when its score reaches the third threshold.
constexpr int PassingStars = 3;
bool IsLevelPassed(const std::vector<std::int32_t>& thresholds, int score);

// The level's name as every screen shows it: its city and its number in the city's tour
// ("London 3"), the same as the game screen's name of the level.
std::wstring LevelTitle(const Tavrin::Label& level);
