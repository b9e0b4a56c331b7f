#pragma once
// What the data check loads and what it requires: the groups in the game's loading order,
// the factories it loads them with, and the names that code reads. Screens that add groups,
// layouts or names add them here; the game's own data factories join Factories().
#include "App/GameConstants.h"
#include "App/GameResourceFactories.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/ImageResourceFactories.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/UI/Layout.h"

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
        {"DressUpMode", false},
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
             {"modelRenderedImageOffset", "vector2f", "the dress-up model"},
             {"ModelPhotoOffset", "vector2f", "the dress-up model"},
         })
        names.push_back(name);
    for (const char* key : {"DressUpMode.SaveFile.Title", "DressUpMode.SaveFile.Instructions",
                            "DressUpMode.SaveFile.Path", "DressUpMode.SaveFile.Error", "DressUpMode.SaveFile.OK",
                            "DressUpMode.SaveFile.Cancel", "DressUpMode.Hair", "DressUpMode.Face", "DressUpMode.Skin",
                            "DressUpMode.Back", "DressUpMode.MainMenu", "DressUpMode.Clear", "DressUpMode.Random",
                            "DressUpMode.TakePhoto", "DressUpMode.Tops", "DressUpMode.Bottoms", "DressUpMode.Shoes",
                            "DressUpMode.Suits", "DressUpMode.Accessories"})
        names.push_back({key, "string", "the dress-up screen and the save-picture prompt"});
    return names;
}

struct LayoutNodes
{
    std::string layout;
    std::vector<std::string> nodes;  // a name anywhere in the layout, or a path from its root ("Body/body")
    std::string reader = "";  // who looks them up, for the report ("code" when empty)
    bool world = false;  // made by the clothing, figure and level data
};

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
        // The dress-up screen, its catalogue and the save-picture prompt.
        {"DressUpModeLayersLayout", {"DressUpRoot", "Playfield", "Catalog",
                                     "FX_Layer", "ExportNodeLayer"}},
        {"dressUpPlayfieldLayout",
         {"dressUpPlayfield", "roomAttach", "controls/HairButton",
          "controls/FaceButton", "controls/SkinButton",
          "controls/BackButton", "dropAllClothingLayer", "MainMenuButton",
          "ClearButton", "RandomButton", "TakePhotoButton"}},
        {"DressUpCatalogLayout",
         {"Tops/items", "Tops/leftArrow", "Tops/rightArrow",
          "Bottoms/items", "Bottoms/leftArrow", "Bottoms/rightArrow",
          "Shoes/items", "Shoes/leftArrow", "Shoes/rightArrow",
          "Suits/items", "Suits/leftArrow", "Suits/rightArrow",
          "Accessories/items", "Accessories/leftArrow",
          "Accessories/rightArrow"}},
        {"SaveFileLayout",
         {"Title", "Instructions", "fileLocation", "address", "AccountName",
          "OKButton", "CancelButton"}},
        // The particle test screen.
        {"ParticleTestLayout",
         {"ParticleTest", "disp", "okbutton", "AreaW", "AreaH", "Spawn", "Gravity", "Lifespan", "MinSpeed", "MaxSpeed",
          "SpoutArc", "SpoutAngle", "StartSize", "EndSize"}},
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
    return {figure};
}

}
