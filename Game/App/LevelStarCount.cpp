/*
 * Counts the stars a score earns against a level's thresholds, and decides a pass from that count.
 */
#include "App/LevelStarCount.h"

#include <algorithm>

int CountLevelStars(const std::vector<std::int32_t>& thresholds, int score)
{
    const int count = std::min<int>(LevelStarLimit, int(thresholds.size()));
    int stars = 0;
    // With thresholds {10, 20, 30, 40, 50}, a score of 30 gets 3 stars.
    while (stars < count && score >= thresholds[stars])
        ++stars;
    return stars;
}

bool IsLevelPassed(const std::vector<std::int32_t>& thresholds, int score)
{
    return CountLevelStars(thresholds, score) >= PassingStars;
}
