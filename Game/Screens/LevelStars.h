#pragma once
// The one rule by which a score meets a level's star thresholds, shared by the level select,
// the level intro and the level outro.
#include <cstdint>
#include <vector>

// The stars a score earns: thresholds are tried in list order (at most five), and the count
// stops at the first one the score does not reach. A score equal to a threshold reaches it.
int CountLevelStars(const std::vector<std::int32_t>& thresholds, int score);

// A level is passed when its score reaches the third threshold.
constexpr int PassingStars = 3;
bool IsLevelPassed(const std::vector<std::int32_t>& thresholds, int score);
