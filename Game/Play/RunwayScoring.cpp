/*
 * Copies from a customer what the runway scores, then scores that copy, awards any power-up and
 * bonus, and records the outfit. ScoreWalk reads only the WalkOutfit, never the customer.
 */
#include "Play/RunwayScoring.h"

#include "Play/RunwayScoringNames.h"

#include "App/ClothingItemData.h"
#include "App/GameProgress.h"
#include "App/LevelStats.h"
#include "App/OutfitResult.h"
#include "Framework/ValueHandle.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"

using namespace Tavrin;

WalkScore ScoreWalk(const WalkOutfit& walk, const boost::function<int(int)>& starRating)
{
    WalkScore result;
    result.score = ScoreOutfit(walk.outfit);
    // One final total drives the star test, the progress record and the level statistics.
    const int final = result.score.Final();
    // With no starRating function nothing is awarded; a rating of 3 or more for the final total
    // hands over the carried power-up.
    if (walk.carriedPowerUp >= 0 && starRating && starRating(final) > 2)
        result.awardedPowerUp = walk.carriedPowerUp;
    if (walk.signatureOutfit >= 0)
        result.signatureBonus = ValueHandle<int>(RunwayScoringNames::SignatureOutfitBonus).GetValue();

    OutfitResult record;
    record.score = final;
    record.look = walk.look;
    // Empty slots write no name.
    for (size_t slot = 0; slot < walk.outfit.worn.size(); ++slot)
        if (const ClothingItemData* item = walk.outfit.worn[slot])
            record.items[slot] = item->name;
    // Progress is recorded only when it exists; level statistics always are.
    if (HasGameProgress())
        GameProgress::Instance().AddOutfitResult(record);
    LevelStats::Instance().AddOutfitScore(final, walk.outfit.style);
    return result;
}

WalkOutfit WalkOutfitOf(const Customer& customer)
{
    WalkOutfit walk;
    // Slot numbers are the clothing types 0 to ClothingTypeCount-1; a slot with nothing worn keeps
    // its default.
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        if (ClothingItem* item = customer.GetWornItem(ClothingType(slot)))
            walk.outfit.worn[size_t(slot)] = &item->GetData();
    walk.outfit.style = customer.GetOutfitStyle();
    walk.outfit.accessoryPoints = customer.GetAccessoryPoints();
    walk.outfit.matchedCombos = customer.GetMatchedCombos();
    walk.outfit.superModel = customer.IsSuperModel();
    walk.look = customer.GetModelLook();
    walk.carriedPowerUp = customer.GetStylePowerUp();
    walk.signatureOutfit = customer.GetSignatureOutfitIndex();
    return walk;
}
