/*
 * Defines the values declared in GameConstants.h. These are scene-node paths, object-database
 * names, name tables indexed by the game's enumerations, and a few single resource names. The
 * paths are arrays of ObjectID built from text, and an empty ObjectID marks where each path ends.
 * The string tables are filled in enumeration order, so the code reads an entry by its enumerator.
 * FindNameIndex goes the other way and turns a name back into an enumerator value by linear
 * search.
 */
#include "App/GameConstants.h"

#include "App/LayerNames.h"
#include "App/SharedNames.h"
#include "Base/Label.h"

using Tavrin::ObjectID;

// The final ObjectID() is the end marker. Code that walks a path stops there, so the marker must
// stay the last element when a step is added.
const ObjectID GameFXLayerPath[] = {LayerNames::GameRoot, LayerNames::FXLayer, ObjectID()};
const ObjectID DressUpFXLayerPath[] = {LayerNames::DressUpRoot, LayerNames::FXLayer, ObjectID()};
const ObjectID PlayfieldPath[] = {LayerNames::GameRoot, LayerNames::Playfield, ObjectID()};
const ObjectID StyleBoardPath[] = {LayerNames::GameRoot, LayerNames::StyleBoard, ObjectID()};
const ObjectID ClickMaskLayerPath[] = {LayerNames::GameRoot, LayerNames::ClickMask, ObjectID()};
const ObjectID RunwayWindowPath[] = {LayerNames::GameRoot, LayerNames::RunwayWindow, ObjectID()};
const ObjectID GameUIPath[] = {LayerNames::GameRoot, LayerNames::UIAttach, LayerNames::UI, ObjectID()};
// StarMeterPath starts with GameUIPath's three steps and adds ScoreBoard and StarMeter. That gives
// five steps plus the marker.
const ObjectID StarMeterPath[] = {LayerNames::GameRoot,   LayerNames::UIAttach,  LayerNames::UI,
                                  LayerNames::ScoreBoard, LayerNames::StarMeter, ObjectID()};

// These paths start from a model figure's root, not from the scene root. The figure's "Body" and
// "head" nodes differ only in case from other names here, and ObjectIDs are built from the exact
// text.
const ObjectID ModelBodyPath[] = {"Body", "body", ObjectID()};
const ObjectID ModelHeadPath[] = {"head", ObjectID()};
const ObjectID ModelFacePath[] = {"head", "face", ObjectID()};
const ObjectID ModelHairPath[] = {"head", "hair", ObjectID()};
// "hair_behind" hangs directly under the figure's root rather than under "head", unlike
// ModelHairPath.
const ObjectID ModelHairBehindPath[] = {"hair_behind", ObjectID()};
const ObjectID ModelUnderwearBottomPath[] = {"Body", "underwear_bottom", ObjectID()};
const ObjectID ModelUnderwearTopPath[] = {"Body", "underwear_top", ObjectID()};

// There are ModelLayerCount rows (15), indexed by a clothing item's layer number. Each row has
// four slots: its steps followed by empty ObjectIDs. Layers 9 and 10 take one step directly under
// the root. Every other layer takes two steps under "Body", and its first empty slot ends the
// path.
const ObjectID ModelLayerTable[ModelLayerCount][4] = {
    {"Body", "Layer0_behind", ObjectID(), ObjectID()},
    {"Body", "Layer1_onbody", ObjectID(), ObjectID()},
    {"Body", "Layer2_shoes", ObjectID(), ObjectID()},
    {"Body", "Layer3_pants", ObjectID(), ObjectID()},
    {"Body", "Layer4_boots", ObjectID(), ObjectID()},
    {"Body", "Layer5_dresses", ObjectID(), ObjectID()},
    {"Body", "Layer6_tops", ObjectID(), ObjectID()},
    {"Body", "Layer7_accessory", ObjectID(), ObjectID()},
    {"Body", "Layer8_collar", ObjectID(), ObjectID()},
    {"Layer9_accessoryTop", ObjectID(), ObjectID(), ObjectID()},
    {"Layer10_accessoryTop", ObjectID(), ObjectID(), ObjectID()},
    {"Body", "Layer11_accessoryUnder", ObjectID(), ObjectID()},
    {"Body", "Layer12_outerTights", ObjectID(), ObjectID()},
    {"Body", "Layer13_bulkyJackets", ObjectID(), ObjectID()},
    {"Body", "Layer14_accessoryMiddle", ObjectID(), ObjectID()},
};

// These are stored as C strings rather than Labels. A Label is made from them at the point of use,
// as the header explains.
const char* const GameManagerName = "GAME_MANAGER";
const char* const ScoreManagerName = "SCORE_MANAGER";
const char* const PowerUpManagerName = "POWERUP_MANAGER";
const char* const StyleBoardName = "STYLE_BOARD";
const char* const BackstageHelperName = "BACKSTAGE_HELPER";
const char* const DragInputManagerName = "DRAGINPUT_MANAGER";
const char* const DragSourceContainerName = "DRAG_SOURCE_CONTAINER";
const char* const DragTargetContainerName = "DRAG_TARGET_CONTAINER";
const char* const RunwayViewName = "RUNWAY_VIEW";
const char* const PhotoDisplayViewName = "PHOTO_DISPLAY_VIEW";
const char* const AudienceMeterViewName = "AUDIENCE_METER_VIEW";
const char* const DressUpModeCatalogName = "DRESSUPMODE_CATALOG";
const char* const DressUpModelName = "DRESSUP_MODEL";

// Entries follow ClothingType, so ClothingTypeNames[ClothingSuit] is "suit". Index 4 onward
// ("glasses" to "headpiece") are the accessory types that IsAccessoryType accepts.
const std::string ClothingTypeNames[ClothingTypeCount] = {"tops",     "bottoms",  "shoes",   "suit",      "glasses",
                                                          "necklace", "bracelet", "handbag", "stockings", "headpiece"};
// The order must match PowerUpType, for example PowerUpHighlight = 8 reads "Highlight". Reordering
// either one changes what FindNameIndex returns.
const std::string PowerUpNames[PowerUpTypeCount] = {"Dazzle",         "ShuffleAll",   "ShuffleTops",
                                                    "ShuffleBottoms", "ShuffleShoes", "GetMatching",
                                                    "SwapStyle",      "SuperModel",   "Highlight"};
// Entries match power-ups by position, not by text. Index 5, PowerUpGetMatching, uses
// "button_PowerUp_matchingPiece".
const char* const PowerUpButtonNames[PowerUpTypeCount] = {
    "button_PowerUp_dazzle",         "button_PowerUp_shuffleAll",   "button_PowerUp_shuffleTops",
    "button_PowerUp_shuffleBottoms", "button_PowerUp_shuffleShoes", "button_PowerUp_matchingPiece",
    "button_PowerUp_swapStyle",      "button_PowerUp_superModel",   "button_PowerUp_highlight"};
const std::string RackShapeNames[RackShapeCount] = {"Main", "Accessory", "Suit"};
const std::string PortraitNames[PortraitCount] = {"VexaHappy",     "VexaAngry",    "SelvaineHappy",
                                                  "SelvaineAngry", "OrvendoHappy", "OrvendoAngry"};
// There are StageCount + 1 = 7 entries with an empty slot 0, so a stage number indexes the table
// directly. Stage 1 gives "NewYork" and stage 6 gives "Paris".
const char* const StageCityNames[StageCount + 1] = {"", "NewYork", "London", "Sydney", "Milan", "Tokyo", "Paris"};
// These are text keys in GameTextId order, for example TextReviewOf = 6 gives
// "LevelOutro.ReviewOf".
const std::string GameTextKeys[GameTextIdCount] = {
    "GameMode.ChooseModel", "GameMode.ModelChain",     "GameMode.NoMatch",   "GameMode.NoClothing",
    "GameMode.ChooseStyle", "LevelIntro.Instructions", "LevelOutro.ReviewOf"};
// There are 15 keys in TutorialMessage order. TutorialTooManyPowerUps = 14 is the last one.
const std::string TutorialTextKeys[TutorialMessageCount] = {
    "Tutorial.Basics",           "Tutorial.ModelChain",        "Tutorial.StyleChain",       "Tutorial.StyleCards",
    "Tutorial.WarningTimer",     "Tutorial.SignatureOutfits",  "Tutorial.Accessories",      "Tutorial.Suits",
    "Tutorial.PowerUpShuffle",   "Tutorial.PowerUpMatching",   "Tutorial.PowerUpHighlight", "Tutorial.PowerUpDazzle",
    "Tutorial.PowerUpSwapStyle", "Tutorial.PowerUpSuperModel", "Tutorial.TooManyPowerUps"};
const std::string SkinToneSpriteTypeNames[SkinToneCount] = {"ModelSkinToneA_SpriteType", "ModelSkinToneB_SpriteType",
                                                            "ModelSkinToneC_SpriteType", "ModelSkinToneD_SpriteType"};
const std::string CustomerStateNames[CustomerStateCount] = {"Normal", "Empty", "Chaining", "Warning"};

// Copies the name text out of SharedNames::ParticleImage when this file's statics are initialized.
const std::string PowerUpParticleImageName = SharedNames::ParticleImage.name;
const char* const ModelHeadListName = "Model_Head";
const char* const ModelFaceListName = "Model_Face";
const char* const ModelHairListName = "Model_Hair";
const char* const ModelHairBackLayerListName = "Model_Hair_BackLayer";
// These sound names are not in GameAudioNames::Resources.
const char* const CustomerWarningSound = "SFX_CustomerWarning";
const char* const CustomerLeaveSound = "SFX_CustomerLeave";
const char* const GainHeartSound = "SFX_GainHeart";
const char* const LoseHeartSound = "SFX_LoseHeart";

// Compares entries from index 0 upward and returns on the first equal one. A count of zero or less
// returns -1 at once. For example, ("suit", ClothingTypeNames, ClothingTypeCount) gives 3. The
// table must hold at least count entries.
int FindNameIndex(const std::string& name, const std::string* table, int count)
{
    for (int i = 0; i < count; ++i)
        if (table[i] == name)
            return i;
    return -1;
}

// After narrowing, the std::string overload does the search, so L"Dazzle" against PowerUpNames
// gives 0.
int FindNameIndex(const std::wstring& name, const std::string* table, int count)
{
    return FindNameIndex(Tavrin::ToNarrow(name), table, count);
}
