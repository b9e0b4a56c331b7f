#pragma once
#include "Base/Label.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

// A wanted style on the style board, with the power-up its model brings (-1 for none).
struct StyleEntry
{
    Tavrin::Label style;
    std::int32_t powerUp = -1;
};

// One entry of a rack's clothing distribution.
struct ClothingDistribution
{
    Tavrin::Label item;
    std::int32_t frequency = 0;
};

// One rack of a level.
struct RackData
{
    std::int32_t shape = -1;  // RackShape, -1 for an unknown name
    std::set<std::int32_t> clothingTypes;
    std::int32_t numSlots = 0;
    std::int32_t maxItems = 0;
    std::vector<ClothingDistribution> distribution;
};

// One level as its file describes it. Never changed once read.
struct LevelData
{
    virtual ~LevelData() = default;

    std::wstring name;
    std::vector<RackData> racks;
    std::set<Tavrin::Label> styles;
    std::deque<StyleEntry> styleBoard;
    std::deque<StyleEntry> styleCards;
    std::deque<StyleEntry> playHints;
    std::vector<Tavrin::Label> outroAttributes;
    // Each holds ten item names by clothing type; an empty Label for none.
    std::vector<std::vector<Tavrin::Label>> specialOutfits;
    std::int32_t accessoryAppearPt = 0;
    std::int32_t numDressingRooms = 6;
    std::vector<std::int32_t> outfitStarPoints;
    std::vector<std::int32_t> levelStarPoints;
    std::int32_t goodOutfitMinScore = 0;
    float maxTime = 30.0f;
    float startTime = 30.0f;
    float modelTimeBonus = 15.0f;
    std::vector<std::int32_t> initialPowerUps;
    std::int32_t leftChar = -1;
    std::int32_t rightChar = -1;
};
