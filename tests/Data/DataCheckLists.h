#pragma once
// What the data check loads and what it requires: the groups in the game's loading order,
// the factories it loads them with, and the names that code reads. Screens that add groups,
// layouts or names add them here; the game's own data factories join Factories().
#include "App/GameConstants.h"
#include "App/GameResourceFactories.h"
#include "App/LevelDataResourceFactory.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/ImageResourceFactories.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/UI/Layout.h"
#include "Views/ModelFigure.h"

#include <string>
#include <vector>

namespace DataCheckLists {

using FactoryRegistration = void (*)();

// The engine's factories (sounds come with the audio platform), then the game's data readers.
inline std::vector<FactoryRegistration> Factories()
{
    return {
        &Tavrin::RegisterValueResourceFactories,
        &Tavrin::RegisterLayoutResourceFactory,
        &Tavrin::RegisterImageResourceFactories,
        &Tavrin::RegisterFontResourceFactory,
        &::RegisterSceneFactories,
        &::RegisterGameResourceFactories,
    };
}

// The elements those factories make: a resource of one of these that did not come to be is a
// fault. Elements of factories not registered yet are only checked for their names.
inline const std::vector<std::string>& CheckedElements()
{
    static const std::vector<std::string> elements = {
        "bool",
        "int",
        "float",
        "string",
        "vector2f",
        "rectf",
        "colorf",
        "colori",
        "boolarray",
        "intarray",
        "floatarray",
        "stringarray",
        "vector2farray",
        "rectfarray",
        "colorfarray",
        "coloriarray",
        "layout",
        "image",
        "imagelist",
        "filmstrip",
        "font",
        "sound",
        "randomsound",
        "soundlist",
        "scenelayout",
        "spriteanimationlist",
        "spritetype",
        "randomrange",
        "alias",
        "shirt",
        "pants",
        "shoes",
        "suit",
        "acc_glasses",
        "acc_necklace",
        "acc_bracelet",
        "acc_handbag",
        "acc_stocking",
        "acc_headpiece",
        "Style",
        "AttributeCombos",
        "stage",
        "level",
    };
    return elements;
}

struct Group
{
    const char* name;
    bool world;  // made by the clothing, figure and level data
};

// In loading order: the start-up file, the loading screen's main-thread groups, the worker's
// twenty, then the groups loaded by later screens.
inline const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {"PublisherConfig", false},
        {"Loading", false},
        {"StyleComboGuide", true},
        {"resources", false},
        {"LocalizedText", false},
        {"AudioResources", false},
        {"Hanger_Clothing_assets", true},
        {"Model_Clothing_assets", true},
        {"Model_Accessories_assets", true},
        {"Hanger_Accessories_assets", true},
        {"CutsceneMode", false},
        {"QuoteCard", false},
        {"ProfileMode", false},
        {"LevelIntroMode", false},
        {"OptionsPauseQuit", false},
        {"Globals", false},
        {"Stages", true},
        {"StyleGuide", true},
        {"ClothingItems", true},
        {"ClothingAccessories", true},
        {"PowerUpAssets", false},
        {"CustomerAnimations", false},
        {"model_assets", true},
        {"clothing_racks", false},
        {"gamePlayfield", false},
        {"TutorialBasics", false},
        // The front-end screens' own groups, loaded when each screen is entered.
        {"MainMenuMode", false},
        // The game screen's two files, loaded by name when a level starts.
        {"ScoringSequence", false},
        {"RunwayWindow", false},
        {"LevelSelectMode", false},
        {"LevelOutroMode", false},
        {"StyleIntro", false},
        {"CreditsMode", false},
        {"HelpMode", false},
        {"DressUpMode", false},
        {"DressUpModel_assets", true},
        {"DressUpModel_Clothing_assets", true},
    };
    return groups;
}

struct Required
{
    std::string name;
    std::string element;  // the element that makes it ("" for any)
    std::string reader;  // who reads it, for the report
    bool world = false;
};

// Printable ASCII and Latin-1 without the soft hyphen: what every font must draw.
inline std::vector<int> FontCodes()
{
    std::vector<int> codes;
    for (int c = 33; c <= 126; ++c)
        codes.push_back(c);
    for (int c = 161; c <= 255; ++c)
        if (c != 173)
            codes.push_back(c);
    return codes;
}

inline std::vector<Required> Names()
{
    std::vector<Required> names = {
        {"LoadingLayout", "scenelayout", "the loading screen"},
        {"CursorArrow", "image", "the loading screen"},
        {"Splash1", "image", "the loading screen"},
        {"SplashScreenVisibleTime", "float", "the loading screen"},
        {"SplashScreenCrossFadeTime", "float", "the loading screen"},
        {"SFX_LogoEffect", "sound", "the loading screen"},
        {"particlePowerUp", "image", "the power-ups"},
        {"attributeWeightScoreValue", "intarray", "the style scoring"},
        {"accessoryAttributeWeightScoreValue", "intarray", "the style scoring"},
        {"AllAttributeCombos", "AttributeCombos", "the loading screen", true},
        {"Model_Head", "imagelist", "the model looks", true},
        {"Model_Face", "imagelist", "the model looks", true},
        {"Model_Hair", "imagelist", "the model looks", true},
        {"Model_Hair_BackLayer", "imagelist", "the model looks", true},
        {"Model_backLayers", "imagelist", "the model figure", true},
        {"Model_AccessoryBackLayers", "imagelist", "the model figure", true},
        {"Hanger_images", "imagelist", "the racks", true},
    };
    for (const char* cue : {"MUSIC_MainMenu",       "MUSIC_DressUpMode",
                            "MUSIC_Game_1",         "MUSIC_Game_2",
                            "MUSIC_Game_3",         "MUSIC_Game_4",
                            "MUSIC_Game_5",         "SFX_OutfitSting_Good",
                            "SFX_OutfitSting_Bad",  "SFX_BetterThanNaked",
                            "SFX_Audience_Cheer",   "SFX_Audience_Boo",
                            "SFX_Audience_Ambient", "SFX_Audience_Impatient",
                            "SFX_RingupRank_1",     "SFX_RingupRank_3",
                            "SFX_RingupRank_5",     "SFX_ClothingHint_Good",
                            "SFX_ClothingHint_Bad", "SFX_GetStar_Minor",
                            "SFX_GetStar_Major",    "SFX_LevelEnd_Win",
                            "SFX_LevelEnd_Lose",    "SFX_AccessoryDropped",
                            "SFX_StyleChainBonus",  "SFX_StyleChainBroken",
                            "SFX_ModelChainBonus",  "SFX_ModelChainBroken",
                            "SFX_ItemScore",        "SFX_PavoliDo",
                            "SFX_FashionDo",        "SFX_PowerUpReceived",
                            "SFX_FinalScore",       "SFX_TutorialPopup",
                            "SFX_SaveFile",         "SFX_SignatureOutfit",
                            "SFX_SuitCreated",      "SFX_PowerUpDazzle",
                            "SFX_PowerUpShuffle",   "SFX_PowerUpGetMatching",
                            "SFX_PowerUpSwapStyle", "SFX_PowerUpSuperModel",
                            "SFX_PickupClothing",   "SFX_DropOffClothing",
                            "SFX_Photo_1",          "SFX_Photo_2",
                            "SFX_Photo_3",          "SFX_CustomerWarning",
                            "SFX_CustomerLeave",    "SFX_GainHeart",
                            "SFX_LoseHeart"})
        names.push_back({cue, "sound", "the audio director"});
    for (const char* key : {"GameMode.ChooseModel",
                            "GameMode.ModelChain",
                            "GameMode.NoMatch",
                            "GameMode.NoClothing",
                            "GameMode.ChooseStyle",
                            "LevelIntro.Instructions",
                            "LevelOutro.ReviewOf",
                            "LevelOutro.FailReviewHeadline",
                            "LevelOutro.FailReviewText",
                            "PowerUpText.Dazzle",
                            "PowerUpText.ShuffleAll",
                            "PowerUpText.ShuffleTops",
                            "PowerUpText.ShuffleBottoms",
                            "PowerUpText.ShuffleShoes",
                            "PowerUpText.GetMatching",
                            "PowerUpText.SwapStyle",
                            "PowerUpText.SuperModel",
                            "PowerUpText.Highlight",
                            "Tutorial.Basics",
                            "Tutorial.ModelChain",
                            "Tutorial.StyleChain",
                            "Tutorial.StyleCards",
                            "Tutorial.WarningTimer",
                            "Tutorial.SignatureOutfits",
                            "Tutorial.Accessories",
                            "Tutorial.Suits",
                            "Tutorial.PowerUpShuffle",
                            "Tutorial.PowerUpMatching",
                            "Tutorial.PowerUpHighlight",
                            "Tutorial.PowerUpDazzle",
                            "Tutorial.PowerUpSwapStyle",
                            "Tutorial.PowerUpSuperModel",
                            "Tutorial.TooManyPowerUps",
                            "Profile.ProfilesTitle",
                            "Profile.Instructions",
                            "Profile.NewProfile",
                            "Profile.NewTitle",
                            "Profile.DeleteProfile",
                            "Profile.DeleteTitle",
                            "Profile.CharMinimum",
                            "Profile.ProfileExists",
                            "QuitConfirm.QuitGame",
                            "QuitConfirm.QuitToLevelSelect",
                            "QuitConfirm.QuitToMain",
                            "DressUpMode.SaveFile.Title",
                            "DressUpMode.SaveFile.Instructions",
                            "DressUpMode.SaveFile.Path",
                            "DressUpMode.SaveFile.Error"})
        names.push_back({key, "string", "the texts"});
    for (int stage = 1; stage <= 6; ++stage)
    {
        names.push_back({"stage_" + std::to_string(stage), "stage", "the level order", true});
        names.push_back({"StageTitle." + std::to_string(stage), "string", "the level select", true});
    }
    for (const char* type :
         {"tops", "bottoms", "shoes", "suit", "glasses", "necklace", "bracelet", "handbag", "stockings", "headpiece"})
        names.push_back({std::string("Model_") + type, "imagelist", "the model figure", true});
    for (const char* tone : {"A", "B", "C", "D"})
        names.push_back({std::string("ModelSkinTone") + tone + "_SpriteType", "spritetype", "the model figure", true});

    // The front-end screens: their layouts, pictures, values and texts.
    for (const Required& name : std::vector<Required>{
             {"MainMenuLayout", "scenelayout", "the main menu"},
             {"PlayButtonFlashTime", "float", "the main menu"},
             {"ButtonImages", "imagelist", "every screen's buttons"},
             {"PanelImages", "imagelist", "every screen's panels"},
             {"ButtonSounds", "soundlist", "every screen's buttons"},
         })
        names.push_back(name);
    for (const char* key : {"MainMenu.Welcome", "MainMenu.Play", "MainMenu.DressUp", "MainMenu.Options",
                            "MainMenu.Help", "MainMenu.Credits", "MainMenu.Quit", "MainMenu.Profile"})
        names.push_back({key, "string", "the main menu"});
    // The profile screen and its pop-ups.
    for (const Required& name : std::vector<Required>{
             {"ProfilesLayout", "scenelayout", "the profile screen"},
             {"NewProfile_popupLayout", "scenelayout", "the name pop-ups"},
             {"DeleteProfile_popupLayout", "scenelayout", "the delete confirmation"},
             {"ProfileRowSelected", "image", "the profile screen"},
             {"TextCursor", "image", "the name pop-ups"},
             {"ProfileNameField", "image", "the name pop-ups"},
         })
        names.push_back(name);
    for (const char* key : {"Profile.NewButton", "Profile.DeleteButton", "Profile.OKButton", "Profile.CancelButton",
                            "Profile.YesButton", "Profile.NoButton"})
        names.push_back({key, "string", "the profile screens"});
    // Pause menu, options and quit confirmation.
    for (const Required& name : std::vector<Required>{
             {"PauseLayout", "scenelayout", "the pause menu"},
             {"OptionsLayout", "scenelayout", "the options"},
             {"QuitLayout", "scenelayout", "the quit confirmation"},
             {"SliderChannelImages", "imagelist", "the options' sliders"},
             {"SliderThumbImages", "imagelist", "the options' sliders"},
             {"CheckBoxImages", "imagelist", "the options' check boxes"},
         })
        names.push_back(name);
    for (const char* key :
         {"Options.Title", "Options.SoundVolume", "Options.MusicVolume", "Options.Mute", "Options.FullScreen",
          "Options.OK", "Options.Cancel", "QuitConfirm.Yes", "QuitConfirm.No", "Pause.Title", "Pause.Resume",
          "Pause.Options", "Pause.Help", "Pause.LevelSelect", "Pause.MainMenu"})
        names.push_back({key, "string", "the pause menu, options and quit confirmation"});
    names.push_back({"ParticleTestLayout", "scenelayout", "the particle test screen"});
    // Figures, racks and their hint tags.
    for (const Required& name : std::vector<Required>{
             {"modelLayout", "scenelayout", "the model figure", true},
             {"modelRenderedImageOffset", "vector2f", "the display figures", true},
             {"ClothingOffset-backLayer", "vector2f", "the model figure", true},
             {"AccessoryOffset-backLayer", "vector2f", "the model figure", true},
             {"clothingClickRectWidthHeight", "vector2farray", "the model figure", true},
             {"clothingClickRectOffsets", "vector2farray", "the model figure", true},
             {"AccessoryClickRectBack_size", "vector2f", "the model figure", true},
             {"AccessoryClickRectBack_offset", "vector2f", "the model figure", true},
             {"hangerClothingImageOffsets", "vector2farray", "the rack items", true},
             {"rackItemClickRectHeight", "floatarray", "the rack items", true},
             {"ClothingUnwrapPoints", "float", "the rack items"},
             {"ShuffleAnimationPlayTime", "float", "the racks"},
             {"rack_spotLayout", "scenelayout", "the rack items"},
             {"rackLayout_Main", "scenelayout", "the racks"},
             {"rackLayout_MainWide", "scenelayout", "the racks"},
             {"rackLayout_Accessory", "scenelayout", "the racks"},
             {"rackLayout_Suit", "scenelayout", "the racks"},
             {"highlightTag_leftLayout", "scenelayout", "the Highlight hint tags"},
             {"highlightTag_rightLayout", "scenelayout", "the Highlight hint tags"},
         })
        names.push_back(name);
    for (const char* type :
         {"tops", "bottoms", "shoes", "suit", "glasses", "necklace", "bracelet", "handbag", "stockings", "headpiece"})
        names.push_back({std::string("ClothingOffset-") + type, "vector2f", "the model figure", true});
    for (const char* type : {"tops", "bottoms", "shoes", "suit"})
        names.push_back({std::string("Hanger_") + type, "imagelist", "the rack items", true});
    // The runway window and the scoring display of a walk.
    for (const Required& name : std::vector<Required>{
             {"RunwayWindowLayout", "scenelayout", "the runway"},
             {"runwayBGImage", "imagelist", "the runway"},
             {"audienceMembers", "imagelist", "the audience"},
             {"score_sparkle", "image", "the runway's sparkles"},
             {"SignatureOutfitBonus", "int", "the runway"},
             {"StyleChainBonusPoints", "intarray", "the runway"},
             {"ModelChainBonusPoints", "intarray", "the runway"},
             {"scoringDisplayLayout", "scenelayout", "the scoring display"},
             {"photoAttributeEntryLayout", "scenelayout", "the scoring display"},
             {"accessory_matchLayout", "scenelayout", "the scoring display"},
             {"scoringDisplayPhoto_noMatch_small", "image", "the scoring display"},
             {"scoringDisplayPhoto_attributesStar", "image", "the scoring display"},
             {"photoMask_left", "image", "the photographs"},
             {"photoMask_middle", "image", "the photographs"},
             {"photoMask_right", "image", "the photographs"},
             {"powerUpStar_empty", "imagelist", "the score display"},
             {"powerUpStar_full", "imagelist", "the score display"},
         })
        names.push_back(name);
    for (const char* key : {"clickToDismissDelayTime",
                            "afterAccessoryPointsDelay",
                            "beforeFinalScoreDisplayDelay",
                            "allScoringFinishedDelay",
                            "modelExitRunwayDelay",
                            "refillDressingRoomsDelay",
                            "SuperModelScoreMultiplier",
                            "beforeSignatureOutfitDelay",
                            "signatureOutfitDelay",
                            "hasStyleChainDelay",
                            "scoreDisplaySparklesFlyTime",
                            "AudiencePatienceWarnLevel",
                            "beforeFirstPhotoDelay",
                            "photoSlideUpTime",
                            "afterEachPhotosDelay",
                            "afterEachComboAttributeDelay",
                            "scoreCountUpTime",
                            "afterEachPhotosScoreDisplayDelay",
                            "finalScoreDisplayMoveTime",
                            "afterTextGrowDelay",
                            "afterSuperModelDelay",
                            "starsFlashTime",
                            "powerUpFlyTime"})
        names.push_back({key, "float", "the runway and its scoring display"});
    for (const char* key : {"scoreDisplaySparkleTarget", "finalScoreDisplayEndLoc", "powerUpStarBezierPt1",
                            "powerUpStarBezierPt2", "PhotoOffset-top", "PhotoOffset-bottom", "PhotoOffset-shoes"})
        names.push_back({key, "vector2f", "the scoring display"});
    for (const char* key : {"Runway.HurryUp", "Runway.SignatureOutfit", "Scoring.SuperModelBonus"})
        names.push_back({key, "string", "the runway's layouts"});
    // The level journey: level select, intro, outro, style card, story pages, tutorials, help
    // and credits.
    for (const Required& name : std::vector<Required>{
             {"levelSelectLayout", "scenelayout", "the level select"},
             {"levelInfoDisplayLayout", "scenelayout", "the level select"},
             {"LevelSelectLevelButtonLocations", "vector2farray", "the level select"},
             {"LevelIntroLayout", "scenelayout", "the level intro"},
             {"VexaHappyLayout", "scenelayout", "the level intro"},
             {"VexaangryLayout", "scenelayout", "the level intro"},
             {"QelHappyLayout", "scenelayout", "the level intro"},
             {"QelAngryLayout", "scenelayout", "the level intro"},
             {"OrvendoHappyLayout", "scenelayout", "the level intro"},
             {"OrvendoAngryLayout", "scenelayout", "the level intro"},
             {"LevelIntroBG", "imagelist", "the level intro"},
             {"levelOutroLayout", "scenelayout", "the level outro"},
             {"attributeHighlightColor", "colorf", "the level outro"},
             {"levelOutro_WinTitle", "image", "the level outro"},
             {"levelOutro_LoseTitle", "image", "the level outro"},
             {"styleCardLayout", "scenelayout", "the style card"},
             {"styleCardPhotoLayout", "scenelayout", "the style card"},
             {"styleCardPhotoOffsets", "vector2farray", "the style card"},
             {"styleCardPhotoClothingOffsets", "vector2farray", "the style card"},
             {"clothing_frame_mask", "image", "the style card"},
             {"suit_frame_mask", "image", "the style card"},
             {"CutsceneLayout", "scenelayout", "the story pages"},
             {"CutsceneArticles", "imagelist", "the story pages"},
             {"QuoteCardLayout", "scenelayout", "the quote cards"},
             {"QuoteCardImage", "imagelist", "the quote cards"},
             {"QuoteNextButtonFlashTime", "float", "the quote cards"},
             {"BasicsTutorialLayout", "scenelayout", "the tutorials"},
             {"TutorialPopupLayout", "scenelayout", "the tutorials"},
             {"BasicsTutFadeTime", "float", "the tutorials"},
             {"BasicsTutBeforeTextTime", "float", "the tutorials"},
             {"BasicsTutAfterTextTime", "float", "the tutorials"},
             {"CreditsLayout", "scenelayout", "the credits"},
             {"CreditsPage", "imagelist", "the credits"},
             {"HelpLayout", "scenelayout", "the help"},
             {"styleTextEntryLayout", "scenelayout", "the help"},
         })
        names.push_back(name);
    // The dress-up screen, its catalogue, its model and the save-picture prompt.
    for (const Required& name : std::vector<Required>{
             {"DressUpModeLayersLayout", "scenelayout", "the dress-up screen"},
             {"dressUpPlayfieldLayout", "scenelayout", "the dress-up screen"},
             {"DressUpCatalogLayout", "scenelayout", "the dress-up catalogue"},
             {"SaveFileLayout", "scenelayout", "the save-picture prompt"},
             {"lockedClothing", "imagelist", "the dress-up catalogue"},
             {"hangerLockedImageOffsets", "vector2farray", "the dress-up catalogue"},
             {"hangerClothingImageOffsets", "vector2farray", "the dress-up catalogue"},
             {"rackItemClickRectHeight", "floatarray", "the dress-up catalogue"},
             {"DressUpCatalogItemRackOffset", "float", "the dress-up catalogue"},
             {"DressUpCatalogAccessoryRackOffset", "float", "the dress-up catalogue"},
             {"DressUp_photoBG", "image", "the dress-up model"},
             {"ModelPhotoOffset", "vector2f", "the dress-up model"},
         })
        names.push_back(name);
    // The dress-up model's own picture set: every name the figures read, once more in it.
    const std::size_t count = names.size();
    for (std::size_t i = 0; i < count; ++i)
        if (names[i].reader == "the model figure" || names[i].reader == "the model looks" ||
            names[i].reader == "the display figures")
            names.push_back(
                {FigureSetName(DressUpFigureSet, names[i].name), names[i].element, "the dress-up model", true});
    for (const char* key : {"DressUpMode.SaveFile.Title", "DressUpMode.SaveFile.Instructions",
                            "DressUpMode.SaveFile.Path",  "DressUpMode.SaveFile.Error",
                            "DressUpMode.SaveFile.OK",    "DressUpMode.SaveFile.Cancel",
                            "DressUpMode.Hair",           "DressUpMode.Face",
                            "DressUpMode.Skin",           "DressUpMode.Back",
                            "DressUpMode.MainMenu",       "DressUpMode.Clear",
                            "DressUpMode.Random",         "DressUpMode.TakePhoto",
                            "DressUpMode.Tops",           "DressUpMode.Bottoms",
                            "DressUpMode.Shoes",          "DressUpMode.Suits",
                            "DressUpMode.Accessories",    "DressUpMode.LockedHint"})
        names.push_back({key, "string", "the dress-up screen and the save-picture prompt"});
    // The level: its developer switch and tuning values.
    for (const Required& name : std::vector<Required>{
             {"EnableCheats", "bool", "the game screen"},
             {"AudiencePatienceWarnLevel", "float", "the level clock"},
             {"LevelEndDelay", "float", "the level end"},
             {"StyleChainBonusPoints", "intarray", "the style chain"},
             {"ModelChainBonusPoints", "intarray", "the model chain"},
             {"numMatchesToPlayNegativeHint", "int", "the clothing hints"},
             {"numMatchesToPlayPositiveHint", "int", "the clothing hints"},
             {"notificationMessageLocation", "vector2f", "the star message"},
             {"notificationMessageMoveTime", "float", "the star message"},
             {"notificationMessageDisplayTime", "float", "the star message"},
             {"notificationMessageFadeTime", "float", "the star message"},
         })
        names.push_back(name);
    // The game screen: its layers, boards, playfield, booths and pop-ups, and the power-ups.
    for (const Required& name : std::vector<Required>{
             {"GameScreenLayersLayout", "scenelayout", "the game screen"},
             {"UILayout", "scenelayout", "the game screen"},
             {"gamePlayfieldLayout", "scenelayout", "the game screen"},
             {"DressingRoomLayout", "scenelayout", "the dressing rooms"},
             {"selectStylePopup", "scenelayout", "the Swap Style choice"},
             {"styleQueueLayout", "scenelayout", "the style board"},
             {"styleSignTextLayout", "scenelayout", "the style board"},
             {"backstageHelperLayout", "scenelayout", "the backstage helper"},
             {"powerUpToolTipLayout", "scenelayout", "the power-ups"},
             {"powerUpChooseModelLayout", "scenelayout", "the power-ups"},
             {"notificationMessages", "imagelist", "the star messages"},
             {"power_ups_icon", "imagelist", "the dressing rooms"},
             {"powerUpSuperModelSparkle", "image", "the customer figure"},
             {"DressingRoom_SpriteType", "spritetype", "the dressing rooms"},
         })
        names.push_back(name);
    for (const char* button : {"dazzle", "shuffleAll", "shuffleTops", "shuffleBottoms", "shuffleShoes", "matchingPiece",
                               "swapStyle", "superModel", "highlight"})
        names.push_back({std::string("button_PowerUp_") + button, "imagelist", "the power-up buttons"});
    for (const char* key : {"GameScreen.Go", "GameScreen.UpNext"})
        names.push_back({key, "string", "the game screen"});
    // The power-ups and the backstage helper: their tuning values.
    for (const Required& name : std::vector<Required>{
             {"powerUpButtonAttachPoints", "vector2farray", "the power-up buttons"},
             {"DazzleAudienceTime", "float", "the Dazzle power-up"},
             {"HighlightPowerUpActiveTime", "float", "the Highlight power-up"},
             {"backStageHelperStartPoint", "vector2f", "the backstage helper"},
             {"BackstageHelperWalkSpeed", "float", "the backstage helper"},
             {"ClothingUnwrapTime", "float", "the backstage helper"},
         })
        names.push_back(name);
    return names;
}

struct LayoutNodes
{
    std::string layout;
    std::vector<std::string> nodes;  // a name anywhere in the layout, or a path from its root ("Body/body")
    std::string reader = "";  // who looks them up, for the report ("code" when empty)
    bool world = false;  // made by the clothing, figure and level data
};

// The playfield's nodes: every room of every room count, the poster, the masks and layers,
// and the racks' holders.
inline std::vector<std::string> GamePlayfieldNodes()
{
    std::vector<std::string> nodes = {"SignatureOutfitPoster/BG",
                                      "SignatureOutfitPoster/checkMarks/1",
                                      "SignatureOutfitPoster/checkMarks/2",
                                      "SignatureOutfitPoster/checkMarks/3",
                                      "dropAllClothingLayer",
                                      "notificationMaskLayer",
                                      "backStageHelperLayer",
                                      "pickDressingRoomMaskLayer",
                                      "RackMain",
                                      "RackMainWide",
                                      "RackAccessory",
                                      "RackSuit"};
    // The level reader accepts as many rooms as there are room layouts.
    for (int count = 1; count <= LevelDataResourceFactory::MaxDressingRooms; ++count)
        for (int room = 1; room <= count; ++room)
            nodes.push_back("dressing_rooms/roomLayout_" + std::to_string(count) + "/room_" + std::to_string(room));
    return nodes;
}

// "slots/0" up to the last spot the level reader allows the rack.
inline std::vector<std::string> RackSpots(int shape)
{
    std::vector<std::string> spots;
    for (int spot = 0; spot < LevelDataResourceFactory::RackSlots[shape]; ++spot)
        spots.push_back("slots/" + std::to_string(spot));
    return spots;
}

// Nodes that code looks up in each layout, by name or by path.
inline std::vector<LayoutNodes> Layouts()
{
    return {
        {"LoadingLayout", {"pavoli_do", "reflection", "loadingMeter", "Splash1", "Splash2", "splashBG"}},
        // The front-end screens.
        {"MainMenuLayout",
         {"MainMenu", "current_profile", "RunwayButton", "glow", "sparkles", "logo", "distributor", "pelmo",
          "DressUpButton", "OptionsButton", "ProfileButton", "QuitButton", "CreditsButton", "HelpButton"}},
        // The profile screen and its pop-ups.
        {"ProfilesLayout",
         {"Profiles", "title_profiles", "text_ProfileInstruction", "AccountList", "NewButton", "DeleteButton",
          "OKButton", "CancelButton"}},
        {"NewProfile_popupLayout",
         {"NewProfile_popup", "title", "ProfileInstruction", "AccountName", "YesButton", "NoButton"}},
        {"DeleteProfile_popupLayout", {"DeleteProfile_popup", "title", "DeleteConfirmText", "YesButton", "NoButton"}},
        // Pause menu, options and quit confirmation.
        {"PauseLayout",
         {"Pause", "ResumeGameButton", "OptionsButton", "HelpButton", "MainMenuButton", "LevelSelectButton"}},
        {"OptionsLayout",
         {"Options", "SoundSlider", "MusicSlider", "MuteSound", "MuteMusic", "FullScreenButton", "OKButton",
          "CancelButton"}},
        {"QuitLayout", {"Quit", "QuitConfirmMsg", "YesButton", "NoButton"}},
        // The runway window and the scoring display.
        {"RunwayWindowLayout",
         {"runway_bg",
          "spotlights",
          "modelPose_1",
          "audience",
          "audience/HurryUpText",
          "modelChainScreen/normal/modelIcons",
          "modelChainScreen/normal/modelChainText",
          "modelChainScreen/normal/screen_bg",
          "modelChainScreen/points/score",
          "modelChainScreen/sparkleAttach",
          "styleChainScreen/normal/style",
          "styleChainScreen/normal/chain",
          "styleChainScreen/normal/screen_bg",
          "styleChainScreen/points/score",
          "styleChainScreen/sparkleAttach",
          "dazzle/blueLeft",
          "dazzle/blueRight",
          "dazzle/pinkLeft",
          "dazzle/pinkRight",
          "dazzle/middleA",
          "dazzle/middleB",
          "signatureOutfitDisplay/score"}},
        {"scoringDisplayLayout",
         {"bg",
          "styleDisplayText",
          "fashionDoRef/comboID",
          "fashionDoRef/score",
          "fashionDoRef/comboText",
          "scoreDisplayNormalRef/scoreText",
          "scoreDisplayNormalRef/modelIcon",
          "scoreDisplayNormalRef/stars/star_bg",
          "scoreDisplayPowerUpRef/scoreText",
          "scoreDisplayPowerUpRef/modelIcon",
          "scoreDisplayPowerUpRef/stars/star_bg",
          "scoreDisplayNormalRef/stars/1",
          "scoreDisplayNormalRef/stars/5",
          "scoreDisplayPowerUpRef/stars/1",
          "scoreDisplayPowerUpRef/stars/5",
          "finalScoreDisplayRef/finalScoreDisplay",
          "finalScoreDisplayRef/superModelBonus",
          "finalScoreDisplayRef/replaceIcon",
          "OrvendoPortrait/anim",
          "QelPortrait/anim",
          "photos/left/model",
          "photos/left/attribute",
          "photos/left/score",
          "photos/left/starburst",
          "photos/left/noMatch",
          "photos/left/photo",
          "photos/left/AccessoryDisplay",
          "photos/middle/model",
          "photos/middle/AccessoryDisplay",
          "photos/right/model",
          "photos/right/AccessoryDisplay"}},
        {"photoAttributeEntryLayout", {"attribute", "icon"}},
        {"accessory_matchLayout", {"photo", "score"}},
        // The level journey.
        {"levelSelectLayout",
         {"levelSelect",
          "bg/UnlockedBG_Newyork",
          "bg/UnlockedBG_London",
          "bg/ulocked_bg_Sydney",
          "bg/UnlockedBG_Milan",
          "bg/UnlockedBG_Tokyo",
          "bg/UnlockedBG_Paris",
          "bg/PlayerName",
          "stageDisplay/PlayerName",
          "stageDisplay/white_board",
          "stageDisplay/playButtonFlash",
          "stageDisplay/PlayButton",
          "NewYork",
          "London",
          "Sydney",
          "Milan",
          "Tokyo",
          "Paris",
          "MainMenuButton",
          "levelSampleButton"}},
        {"levelInfoDisplayLayout",
         {"Selected", "Unlocked", "Name", "levelName", "score", "Stars/0", "Stars/1", "Stars/2", "Stars/3", "Stars/4",
          "Stars/5", "SignatureOutfits/locked", "SignatureOutfits/unlocked_1", "SignatureOutfits/unlocked_2",
          "SignatureOutfits/unlocked_3"}},
        {"LevelIntroLayout",
         {"title", "levelName", "ScoreBar/3star_score", "ScoreBar/4star_score", "ScoreBar/5star_score",
          "ScoreBar/scoreMark_1", "ScoreBar/scoreMark_2", "ScoreBar/scoreMark_3", "ScoreBar/scoreMark_4",
          "ScoreBar/scoreMark_5", "ScoreBar/star_meter_full", "Characters/left/text", "Characters/left/character",
          "Characters/right/text", "Characters/right/character", "FashionDo/number", "FashionDo/text", "bg",
          "playButton"}},
        {"VexaHappyLayout", {"anim"}},
        {"VexaangryLayout", {"anim"}},
        {"QelHappyLayout", {"anim"}},
        {"QelAngryLayout", {"anim"}},
        {"OrvendoHappyLayout", {"anim"}},
        {"OrvendoAngryLayout", {"anim"}},
        {"levelOutroLayout",
         {"text_review_title",
          "level_num",
          "highScores/photo_left/modelAttach",
          "highScores/photo_left/score",
          "highScores/photo_middle/modelAttach",
          "highScores/photo_middle/score",
          "highScores/photo_right/modelAttach",
          "highScores/photo_right/score",
          "highScores/score/star1",
          "highScores/score/star5",
          "highScores/score/starSlot1",
          "highScores/score/starSlot5",
          "highScores/score/scoreMarker1",
          "highScores/score/scoreMarker5",
          "highScores/score/3star_score",
          "highScores/score/4star_score",
          "highScores/score/5star_score",
          "highScores/score/current_score",
          "highScores/score/star_meter_full",
          "highScores/articleTitle",
          "highScores/articleText",
          "highScores/nextButtonFlash",
          "highScores/nextLevel",
          "highScores/pageBack",
          "replayLevel",
          "dressUpMode",
          "signatureOutfits/photo_left/locked",
          "signatureOutfits/photo_left/unlocked/modelAttach",
          "signatureOutfits/photo_middle/locked",
          "signatureOutfits/photo_middle/unlocked/modelAttach",
          "signatureOutfits/photo_right/locked",
          "signatureOutfits/photo_right/unlocked/modelAttach",
          "signatureOutfits/title",
          "signatureOutfits/DressUpNotice",
          "signatureOutfits/nextButtonFlash",
          "signatureOutfits/pageNext"}},
        {"styleCardLayout",
         {"mask", "styleName", "style_description", "attList_1", "attList_2", "attList_3", "photoAttach", "suit_frame1",
          "suit_frame2", "suit_frame3", "suit_frame4", "OKButton"}},
        {"styleCardPhotoLayout", {"modelBody/top", "modelBody/bottom", "modelBody/shoe", "modelBody/body"}},
        {"CutsceneLayout", {"articleImage", "NextButton"}},
        {"QuoteCardLayout", {"quoteCard", "rollover", "NextButton"}},
        {"BasicsTutorialLayout",
         {"Tip1/circle", "Tip1/bubble", "Tip2/circle", "Tip2/bubble", "Tip3/circle", "Tip3/bubble", "OKButton"}},
        {"TutorialPopupLayout",
         {"bgNode/Text", "bgNode/arrow_top", "bgNode/arrow_bottom", "bgNode/arrow_left", "bgNode/arrow_right",
          "OKButton"}},
        {"CreditsLayout", {"page", "PrevButton", "NextButton", "MainMenuButton"}},
        {"HelpLayout",
         {"MenuBar/BasicsButton", "MenuBar/ScoreButton", "MenuBar/StylesButton", "MenuBar/ChainingButton",
          "MenuBar/PowerUpsButton", "Basics", "Score", "Styles", "Chaining", "Power-ups", "Styles/styleList/pageNum",
          "Styles/styleList/styleText", "BackButton", "NextButton", "PrevButton", "NextStyleButton",
          "PrevStyleButton"}},
        {"styleTextEntryLayout", {"entry_text", "clickRect"}},
        // The dress-up screen, its catalogue and the save-picture prompt.
        {"DressUpModeLayersLayout", {"DressUpRoot", "Playfield", "Catalog", "FX_Layer", "ExportNodeLayer"}},
        {"dressUpPlayfieldLayout",
         {"dressUpPlayfield", "roomAttach", "controls/HairButton", "controls/FaceButton", "controls/SkinButton",
          "controls/BackButton", "dropAllClothingLayer", "MainMenuButton", "ClearButton", "RandomButton",
          "TakePhotoButton"}},
        {"DressUpCatalogLayout",
         {"Tops/items", "Tops/leftArrow", "Tops/rightArrow", "Bottoms/items", "Bottoms/leftArrow", "Bottoms/rightArrow",
          "Shoes/items", "Shoes/leftArrow", "Shoes/rightArrow", "Suits/items", "Suits/leftArrow", "Suits/rightArrow",
          "Accessories/items", "Accessories/leftArrow", "Accessories/rightArrow"}},
        {"SaveFileLayout",
         {"Title", "Instructions", "fileLocation", "address", "AccountName", "OKButton", "CancelButton"}},
        // The particle test screen.
        {"ParticleTestLayout",
         {"ParticleTest", "disp", "okbutton", "AreaW", "AreaH", "Spawn", "Gravity", "Lifespan", "MinSpeed", "MaxSpeed",
          "SpoutArc", "SpoutAngle", "StartSize", "EndSize"}},
        // The racks and their items, and the Highlight hint tags.
        {"rack_spotLayout", {"item", "garmentBag", "hangerBack", "hangerFront", "clickRect", "highlightHint"}},
        // The level reader caps a rack's slots at these spots.
        {"rackLayout_Main", RackSpots(RackShapeMain)},
        {"rackLayout_MainWide", RackSpots(RackShapeMain)},
        {"rackLayout_Accessory", RackSpots(RackShapeAccessory)},
        {"rackLayout_Suit", RackSpots(RackShapeSuit)},
        {"highlightTag_leftLayout",
         {"styles/top", "styles/mid", "styles/low", "scores/top", "scores/mid", "scores/low"}},
        {"highlightTag_rightLayout",
         {"styles/top", "styles/mid", "styles/low", "scores/top", "scores/mid", "scores/low"}},
        // The game screen. Paths from each layout's root; GameScreenRoot is the layers' root.
        {"GameScreenLayersLayout",
         {"GameScreenRoot", "FX_Layer", "ClickMask_Layer", "StyleBoard", "RunwayWindow", "PhotoWindow",
          "powerUpAttach/mask2", "powerUpAttach/mask", "powerUpAttach/powerUpButtons", "UI_attach", "Playfield"}},
        {"UILayout",
         {"UI", "score_board/currentLevel", "score_board/currentScore", "score_board/starMeter", "Timer/timerText",
          "powerUpToolTips", "PauseButton"}},
        {"gamePlayfieldLayout", GamePlayfieldNodes()},
        {"DressingRoomLayout",
         {"dressingRoom_BG", "go_button", "infoClickBox", "characterAttach", "powerUpIcon", "withPowerUpStyleText",
          "noPowerUpStyleText", "styleChain/DressingRoom_styleChain_glow", "styleChain/sparkleAttach"}},
        {"selectStylePopup", {"bg", "bg/text"}},
        {"styleQueueLayout", {"entry1_ref", "entry2_ref", "modelCountText"}},
        {"styleSignTextLayout", {"entry_text"}},
        {"powerUpToolTipLayout", {"bubble_bg/text"}},
        {"powerUpChooseModelLayout", {"chooseText", "arrow_left", "arrow_mid", "arrow_right"}},
    };
}

// ---- Levels that no stage lists: loaded by name, checked like the stages' levels.
inline std::vector<const char*> ExtraLevels()
{
    return {"level_sample"};  // the level select's sample button
}

// ---- Layout nodes the game's code looks up by the paths in App/GameConstants. Texts the code
// reads through LocalizedTextManager (game texts, tutorials, stage titles, power-up tips and
// the four texts of each level) are checked by asking the manager itself.
inline std::string PathText(const Tavrin::ObjectID* path)
{
    std::string text;
    for (; !path->IsEmpty(); ++path)
        text += (text.empty() ? "" : "/") + std::string(path->ToLabel().GetText());
    return text;
}

inline std::vector<LayoutNodes> CodeLayouts()
{
    LayoutNodes figure{"modelLayout", {}, "the model figure", true};
    for (const Tavrin::ObjectID* path : {ModelBodyPath, ModelHeadPath, ModelFacePath, ModelHairPath,
                                         ModelHairBehindPath, ModelUnderwearBottomPath, ModelUnderwearTopPath})
        figure.nodes.push_back(PathText(path));
    for (const auto& layer : ModelLayerTable)
        figure.nodes.push_back(PathText(layer));
    // Hint tags, the dress-up hit area and the photo background, looked up by name.
    for (const char* node : {"HintsTopTag", "HintsBottomTag", "HintsShoeTag", "modelImageBounds", "Photo_BG"})
        figure.nodes.push_back(node);
    LayoutNodes dressUp = figure;
    dressUp.layout = FigureSetName(DressUpFigureSet, figure.layout);
    dressUp.reader = "the dress-up model";
    return {figure, dressUp};
}

}
