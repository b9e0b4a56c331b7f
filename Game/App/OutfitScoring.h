#pragma once
#include "App/GameConstants.h"
#include "Base/Label.h"

#include <array>
#include <set>
#include <utility>

struct ClothingItemData;

// The stages of a runway score, each the running total after its step; the scoring display
// counts up from one to the next.
enum PreCalcScore
{
    PreCalcTop = 0,  // the top, or a worn suit judged as a top
    PreCalcBottom = 1,  // the bottom, or the suit again judged as a bottom
    PreCalcShoes = 2,
    PreCalcAccessories = 3,
    PreCalcCombos = 4,
    PreCalcComplete = 5,  // everything 0 for an incomplete outfit
    PreCalcSuperModel = 6,  // the final score
    PreCalcScoreCount = 7
};

// What the runway knows of a model's outfit when she walks.
struct OutfitToScore
{
    std::array<const ClothingItemData*, ClothingTypeCount> worn{};  // by clothing type; null for empty
    Tavrin::Label style;  // the style she was dressed for
    int accessoryPoints = 0;  // of the accessories worn when the outfit took its style
    std::set<std::pair<Tavrin::Label, Tavrin::Label>> matchedCombos;
    bool superModel = false;
};

struct OutfitScore
{
    std::array<int, PreCalcScoreCount> partialScores{};
    bool incomplete = false;

    int Final() const { return partialScores[PreCalcSuperModel]; }
};

// Shoes, with a suit or with a top and a bottom.
bool IsOutfitComplete(const std::array<const ClothingItemData*, ClothingTypeCount>& worn);

// The runway score of an outfit: each garment slot's points for the style (a suit twice, as a
// top and as a bottom), the accessory points, the bonus of each matched pair in
// "AllAttributeCombos" (a pair it lacks adds 0), nothing at all for an incomplete outfit, and
// for a super model the total times "SuperModelScoreMultiplier", truncated toward zero. Every
// sum saturates at the ends of int.
// Recording the outfit is the caller's.
OutfitScore ScoreOutfit(const OutfitToScore& outfit);
