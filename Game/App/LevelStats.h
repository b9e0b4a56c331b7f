/*
 * Collects one level's play counters in a single instance. Reset clears them, gameplay feeds them
 * through the setters and adders, and the getters return the stored containers by reference.
 */
#pragma once
#include "Base/Label.h"

#include <map>
#include <vector>

// How the current level is being played. Gameplay writes it; nothing reads it back yet.
class LevelStats
{
public:
    // Star slots 0 to 5; the vector of style counts has this many entries after Reset.
    static constexpr int StarCount = 6;

    static LevelStats& Instance();
    ~LevelStats();
    LevelStats(const LevelStats&) = delete;
    LevelStats& operator=(const LevelStats&) = delete;

    void Reset();
    void SetLevel(const Tavrin::Label& newLevel) { level = newLevel; }
    void SetFinalScore(int score) { finalScore = score; }
    void OnLevelEnd() {}
    // Stars outside 0-5 are ignored.
    void SetStarStyle(int count, int star);
    void AddOutfitScore(int score, const Tavrin::Label& style);
    // The map is keyed by chain length and counts how often each length occurred; a missing key
    // starts at 0.
    void AddModelChain(int length) { ++modelChainCounts[length]; }
    void AddStyleChain(int length);

    const Tavrin::Label& GetLevel() const { return level; }
    int GetFinalScore() const { return finalScore; }
    const std::vector<int>& GetStarStyleCounts() const { return starStyleCounts; }
    const std::map<Tavrin::Label, int>& GetStyleScoreSums() const { return styleScoreSums; }
    const std::map<Tavrin::Label, int>& GetStyleOutfitCounts() const { return styleOutfitCounts; }
    const std::map<int, int>& GetModelChainCounts() const { return modelChainCounts; }
    const std::map<int, int>& GetStyleChainCounts() const { return styleChainCounts; }

private:
    // Reset runs here as well, so starStyleCounts has its six entries from the start and
    // SetStarStyle can index it.
    LevelStats() { Reset(); }

    Tavrin::Label level;
    int finalScore = 0;
    std::vector<int> starStyleCounts;
    std::map<Tavrin::Label, int> styleScoreSums;
    std::map<Tavrin::Label, int> styleOutfitCounts;
    std::map<int, int> modelChainCounts;
    std::map<int, int> styleChainCounts;
};
