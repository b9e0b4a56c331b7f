/*
 * Holds the single LevelStats, which Instance() creates on first use and the registered destructor
 * deletes at shut-down. It also updates the play counters of the current level.
 */
#include "App/LevelStats.h"
#include "App/GameSingletons.h"

#include "App/DataNumbers.h"

namespace {

LevelStats* theLevelStats = nullptr;
GameSingletonDestructor levelStatsDestructor(GameSingletonOrderLevelStats, [] { delete theLevelStats; });

}

LevelStats& LevelStats::Instance()
{
    if (!theLevelStats)
        theLevelStats = new LevelStats();
    return *theLevelStats;
}

LevelStats::~LevelStats()
{
    // The global is cleared only when it points at this object, so the next Instance() makes a new
    // one.
    if (theLevelStats == this)
        theLevelStats = nullptr;
}

void LevelStats::Reset()
{
    level = Tavrin::Label();
    finalScore = 0;
    // Every star slot starts at -1 until SetStarStyle gives it a count.
    starStyleCounts.assign(StarCount, -1);
    styleScoreSums.clear();
    styleOutfitCounts.clear();
    modelChainCounts.clear();
    styleChainCounts.clear();
}

void LevelStats::SetStarStyle(int count, int star)
{
    if (star >= 0 && star < StarCount)
        starStyleCounts[star] = count;
}

void LevelStats::AddOutfitScore(int score, const Tavrin::Label& style)
{
    int& sum = styleScoreSums[style];
    sum = AddSaturated(sum, score);
    ++styleOutfitCounts[style];
}

void LevelStats::AddStyleChain(int length)
{
    // A chain of length 0 is not counted here, whereas AddModelChain counts every length.
    if (length != 0)
        ++styleChainCounts[length];
}
