/*
 * Registers the game's data readers with the resource manager under the element names its data
 * files use, then hands two tables of tuning-value ranges to the checked-value readers. Each table
 * entry pairs a value's name with the range its data must keep. Times share DataSeconds and scores
 * share DataPoints, while a few values carry their own bounds, written out here. The function
 * keeps no state of its own, and each call hands the manager new factory objects.
 */
#include "Main/GameResourceFactories.h"

#include "App/AttributeComboResourceFactory.h"
#include "App/CheckedValueResourceFactories.h"
#include "App/ClothingItemDataResourceFactory.h"
#include "App/LevelDataResourceFactory.h"
#include "App/ScoringNames.h"
#include "App/SharedNames.h"
#include "App/StageDataResourceFactory.h"
#include "App/StyleResourceFactory.h"
#include "Framework/ResourceManager.h"
#include "Play/GameLevelNames.h"
#include "Play/PowerUpManagerNames.h"
#include "Play/RunwayScoringNames.h"
#include "Views/BackstageHelperFigureNames.h"
#include "Views/CustomerViewNames.h"
#include "Views/GameLevelViewsNames.h"
#include "Views/RackItemNames.h"

using namespace Tavrin;

namespace {

// Bounds for the hint match counts in IntRanges: a level's NegativeHintMatches or
// PositiveHintMatches outside 0 to 1000 is refused.
constexpr DataRange<int> MatchCount{0, 1000};

// The game's tuning values, every one refused outside its range but for times, which are clamped.
constexpr TuningRange<int> IntRanges[] = {
    {ScoringNames::AttributeWeightScores, DataPoints},      {ScoringNames::AccessoryWeightScores, DataPoints},
    {GameLevelNames::StyleChainBonus, DataPoints},          {GameLevelNames::ModelChainBonus, DataPoints},
    {RunwayScoringNames::SignatureOutfitBonus, DataPoints}, {GameLevelNames::NegativeHintMatches, MatchCount},
    {GameLevelNames::PositiveHintMatches, MatchCount},
};

// Most entries are times and share DataSeconds. The last three carry their own bounds, so
// SuperModelMultiplier may lie from 0 to 100 and WalkSpeed from 1 to 10000.
constexpr TuningRange<float> FloatRanges[] = {
    {SharedNames::ButtonFlashTime, DataSeconds},
    {GameLevelNames::PatienceWarnLevel, DataSeconds},
    {GameLevelNames::LevelEndDelay, DataSeconds},
    {PowerUpManagerNames::DazzleTime, DataSeconds},
    {PowerUpManagerNames::HighlightTime, DataSeconds},
    {GameLevelNames::UnwrapTime, DataSeconds},
    {GameLevelViewsNames::MessageMoveTime, DataSeconds},
    {GameLevelViewsNames::MessageDisplayTime, DataSeconds},
    {GameLevelViewsNames::MessageFadeTime, DataSeconds},
    {CustomerViewNames::HeadBobTime, DataSeconds},
    {CustomerViewNames::IdlePoseTime, DataSeconds},
    {ScoringNames::SuperModelMultiplier, {0.0f, 100.0f}},
    {RackItemNames::UnwrapPoints, {0.0f, float(MaxDataPoints)}},
    {BackstageHelperFigureNames::WalkSpeed, {1.0f, 10000.0f}},
};

}

void RegisterGameResourceFactories()
{
    ResourceManager& manager = ResourceManager::Instance();
    // Element name i goes with the reader instantiated for index i. That index is a template
    // argument fixed at compile time, so the ten registrations are written out one by one and each
    // must stay paired with its name.
    manager.RegisterFactory(ClothingElementNames[0], new ClothingItemDataResourceFactory<0>());
    manager.RegisterFactory(ClothingElementNames[1], new ClothingItemDataResourceFactory<1>());
    manager.RegisterFactory(ClothingElementNames[2], new ClothingItemDataResourceFactory<2>());
    manager.RegisterFactory(ClothingElementNames[3], new ClothingItemDataResourceFactory<3>());
    manager.RegisterFactory(ClothingElementNames[4], new ClothingItemDataResourceFactory<4>());
    manager.RegisterFactory(ClothingElementNames[5], new ClothingItemDataResourceFactory<5>());
    manager.RegisterFactory(ClothingElementNames[6], new ClothingItemDataResourceFactory<6>());
    manager.RegisterFactory(ClothingElementNames[7], new ClothingItemDataResourceFactory<7>());
    manager.RegisterFactory(ClothingElementNames[8], new ClothingItemDataResourceFactory<8>());
    manager.RegisterFactory(ClothingElementNames[9], new ClothingItemDataResourceFactory<9>());
    manager.RegisterFactory(L"stage", new StageDataResourceFactory());
    manager.RegisterFactory(L"level", new LevelDataResourceFactory());
    manager.RegisterFactory(L"Style", new StyleResourceFactory());
    manager.RegisterFactory(L"AttributeCombos", new AttributeComboResourceFactory());
    // This comes after the element readers, and the number readers it installs check every name
    // listed in the two tables.
    RegisterCheckedValueResourceFactories(IntRanges, FloatRanges);
}
