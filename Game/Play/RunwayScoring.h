#pragma once
#include "App/ModelLook.h"
#include "App/OutfitScoring.h"

#include <boost/function.hpp>

// What the runway knows of one walk when the model steps on: her outfit, her look, the power-up
// of the style she was dressed for (-1 none) and the level's signature outfit she matches (-1).
struct WalkOutfit
{
    OutfitToScore outfit;
    ModelLook look;
    int carriedPowerUp = -1;
    int signatureOutfit = -1;
};

class Customer;

// A customer's outfit, look, carried power-up and signature outfit as her walk scores them.
WalkOutfit WalkOutfitOf(const Customer& customer);

struct WalkScore
{
    OutfitScore score;
    int awardedPowerUp = -1;  // the carried power-up when the final score earns three stars or more
    int signatureBonus = 0;  // "SignatureOutfitBonus" for a signature outfit
};

// Scores a walk (the seven running totals), decides its award and signature bonus, and records
// the outfit: among the run's best outfits (GameProgress, when it exists) and in the level
// statistics under her style. starRating gives the level's outfit star rating of a score.
WalkScore ScoreWalk(const WalkOutfit& walk, const boost::function<int(int)>& starRating);
