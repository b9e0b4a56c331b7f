#pragma once
// Names shared by the game's source files: node paths, object names and the tables that map
// the game's enumerations to names. A table's order is its enumeration's order.
#include "Base/ObjectID.h"

#include <string>

// Kinds of clothing: 0-3 garments, 4-9 accessories.
enum ClothingType
{
    ClothingTop = 0,
    ClothingBottom = 1,
    ClothingShoes = 2,
    ClothingSuit = 3,
    ClothingGlasses = 4,
    ClothingNecklace = 5,
    ClothingBracelet = 6,
    ClothingHandbag = 7,
    ClothingStockings = 8,
    ClothingHeadpiece = 9,
    ClothingTypeCount = 10
};

inline bool IsAccessoryType(int type)
{
    return type > ClothingSuit;
}

enum PowerUpType
{
    PowerUpDazzle = 0,
    PowerUpShuffleAll = 1,
    PowerUpShuffleTops = 2,
    PowerUpShuffleBottoms = 3,
    PowerUpShuffleShoes = 4,
    PowerUpGetMatching = 5,
    PowerUpSwapStyle = 6,
    PowerUpSuperModel = 7,
    PowerUpHighlight = 8,
    PowerUpTypeCount = 9
};

enum RackShape
{
    RackShapeMain = 0,
    RackShapeAccessory = 1,
    RackShapeSuit = 2,
    RackShapeCount = 3
};

enum GameTextId
{
    TextChooseModel = 0,
    TextModelChain = 1,
    TextNoMatch = 2,
    TextNoClothing = 3,
    TextChooseStyle = 4,
    TextLevelIntroInstructions = 5,
    TextReviewOf = 6,
    GameTextIdCount = 7
};

enum TutorialMessage
{
    TutorialBasics = 0,
    TutorialModelChain = 1,
    TutorialStyleChain = 2,
    TutorialStyleCards = 3,
    TutorialWarningTimer = 4,
    TutorialSignatureOutfits = 5,
    TutorialAccessories = 6,
    TutorialSuits = 7,
    TutorialPowerUpShuffle = 8,
    TutorialPowerUpMatching = 9,
    TutorialPowerUpHighlight = 10,
    TutorialPowerUpDazzle = 11,
    TutorialPowerUpSwapStyle = 12,
    TutorialPowerUpSuperModel = 13,
    TutorialTooManyPowerUps = 14,
    TutorialMessageCount = 15
};

constexpr int PortraitCount = 6;
constexpr int StageCount = 6;
constexpr int SkinToneCount = 4;
constexpr int CustomerStateCount = 4;
constexpr int ModelLayerCount = 15;

// Node paths from the game screen's scene root, each ended by an empty id.
extern const Tavrin::ObjectID GameFXLayerPath[];
extern const Tavrin::ObjectID DressUpFXLayerPath[];
extern const Tavrin::ObjectID PlayfieldPath[];
extern const Tavrin::ObjectID StyleBoardPath[];
extern const Tavrin::ObjectID ClickMaskLayerPath[];
extern const Tavrin::ObjectID RunwayWindowPath[];
extern const Tavrin::ObjectID GameUIPath[];
extern const Tavrin::ObjectID StarMeterPath[];

// Node paths from a model figure's root.
extern const Tavrin::ObjectID ModelBodyPath[];
extern const Tavrin::ObjectID ModelHeadPath[];
extern const Tavrin::ObjectID ModelFacePath[];
extern const Tavrin::ObjectID ModelHairPath[];
extern const Tavrin::ObjectID ModelHairBehindPath[];
extern const Tavrin::ObjectID ModelUnderwearBottomPath[];
extern const Tavrin::ObjectID ModelUnderwearTopPath[];
// By a clothing item's layer: up to three steps, then the end marker.
extern const Tavrin::ObjectID ModelLayerTable[ModelLayerCount][4];

// Names gameplay objects register under in a mode's object database. Kept as texts (a Label
// converts from them) so that they never outlive the label pool.
extern const char* const GameManagerName;
extern const char* const ScoreManagerName;
extern const char* const PowerUpManagerName;
extern const char* const StyleBoardName;
extern const char* const BackstageHelperName;
extern const char* const DragInputManagerName;
extern const char* const DragSourceContainerName;
extern const char* const DragTargetContainerName;
extern const char* const RunwayViewName;
extern const char* const PhotoDisplayViewName;
extern const char* const AudienceMeterViewName;
extern const char* const DressUpModeCatalogName;
extern const char* const DressUpModelName;

// Name tables.
extern const std::string ClothingTypeNames[ClothingTypeCount];
extern const std::string PowerUpNames[PowerUpTypeCount];
extern const char* const PowerUpButtonNames[PowerUpTypeCount];
extern const std::string RackShapeNames[RackShapeCount];
extern const std::string PortraitNames[PortraitCount];
extern const char* const StageCityNames[StageCount + 1];
extern const std::string GameTextKeys[GameTextIdCount];
extern const std::string TutorialTextKeys[TutorialMessageCount];
extern const std::string SkinToneSpriteTypeNames[SkinToneCount];
extern const std::string CustomerStateNames[CustomerStateCount];

// Single names.
extern const std::string PowerUpParticleImageName;
extern const char* const ModelHeadListName;
extern const char* const ModelFaceListName;
extern const char* const ModelHairListName;
extern const char* const ModelHairBackLayerListName;
extern const char* const CustomerWarningSound;
extern const char* const CustomerLeaveSound;
extern const char* const GainHeartSound;
extern const char* const LoseHeartSound;

// The index of the first entry equal to name (exact, case-sensitive), -1 when none.
int FindNameIndex(const std::string& name, const std::string* table, int count);
// The same for wide text, narrowed byte by byte first.
int FindNameIndex(const std::wstring& name, const std::string* table, int count);
