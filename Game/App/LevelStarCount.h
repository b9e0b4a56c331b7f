#pragma once
// The one star count of a level's score: the score board's meter and its star announcements,
// the level intro, the outro's pass test and the level select all count by it.
#include <cstdint>
#include <vector>

// The stars a level has.
constexpr int LevelStarLimit = 5;

// The stars a score earns: the first five thresholds are tried in list order, and the count
// stops at the first one the score does not reach. A score equal to a threshold reaches it.
int CountLevelStars(const std::vector<std::int32_t>& thresholds, int score);

// A level is passed when its score reaches the third threshold.
constexpr int PassingStars = 3;
bool IsLevelPassed(const std::vector<std::int32_t>& thresholds, int score);
