#pragma once
// What the data check loads and what it requires: the groups in the game's loading order,
// the factories it loads them with, and the names that code reads, collected from the name
// tables beside the code (Tables()). Screens that add groups add them here, a new name table
// joins Tables(); the game's own data factories join Factories().
#include "App/GameAudioManager.h"
#include "App/GameConstants.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelDataResourceFactory.h"
#include "Framework/ValueResourceFactories.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/ImageResourceFactories.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/UI/Layout.h"
#include "App/ScoringNames.h"
#include "Views/StyleBoardViewNames.h"
#include "Views/DressingRoomViewNames.h"
#include "Play/RunwayScoringNames.h"
#include "Play/GameLevelNames.h"
#include "Play/PowerUpManagerNames.h"
#include "Views/GameLevelViewsNames.h"
#include "Views/RunwayNames.h"
#include "Screens/DressUpNames.h"
#include "Views/DressUpModeModelNames.h"
#include "Views/DressUpCatalogNames.h"
#include "Views/HintTagNames.h"
#include "Views/RackNames.h"
#include "Views/RackItemNames.h"
#include "Views/PhotoCustomerViewNames.h"
#include "Views/CustomerViewNames.h"
#include "Views/FigureNames.h"
#include "Views/PhotoDisplayNames.h"
#include "App/GameAudioNames.h"
#include "Views/BackstageHelperFigureNames.h"
#include "Views/GamePlayfieldNames.h"
#include "App/LayerNames.h"
#include "Screens/LoadingNames.h"
#include "Screens/ParticleTestNames.h"
#include "Screens/SaveImagePromptNames.h"
#include "App/LocalizedTextNames.h"
#include "Screens/LevelSelectNames.h"
#include "Screens/LevelOutroNames.h"
#include "App/SharedNames.h"
#include "Screens/LevelIntroNames.h"
#include "Screens/StyleCardNames.h"
#include "Screens/TutorialNames.h"
#include "Screens/InterstitialNames.h"
#include "Screens/HelpNames.h"
#include "Screens/CreditsNames.h"
#include "Screens/SaveErrorNames.h"
#include "Screens/QuitConfirmNames.h"
#include "Screens/InGameMenuNames.h"
#include "Screens/OptionsNames.h"
#include "Screens/AccountNames.h"
#include "Screens/MainMenuNames.h"
#include "Views/PowerUpBarNames.h"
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

// The name tables of the views and screens: what each reads, written once beside its code.
inline std::vector<const NameTable*> Tables()
{
    return {
        &ScoringNames::Table,
        &StyleBoardViewNames::Table,
        &DressingRoomViewNames::Table,
        &RunwayScoringNames::Table,
        &GameLevelNames::Table,
        &GameLevelViewsNames::Table,
        &RunwayNames::Table,
        &DressUpNames::Table,
        &DressUpModeModelNames::Table,
        &DressUpCatalogNames::Table,
        &HintTagNames::Table,
        &RackNames::Table,
        &RackItemNames::Table,
        &PhotoCustomerViewNames::Table,
        &CustomerViewNames::Table,
        &FigureNames::Table,
        &PhotoDisplayNames::Table,
        &GameAudioNames::Table,
        &BackstageHelperFigureNames::Table,
        &GamePlayfieldNames::Table,
        &LayerNames::Table,
        &SaveImagePromptNames::Table,
        &ParticleTestNames::Table,
        &LoadingNames::Table,
        &MainMenuNames::Table,
        &LocalizedTextNames::Table,
        &LevelSelectNames::Table,
        &LevelOutroNames::Table,
        &SharedNames::Table,
        &LevelIntroNames::Table,
        &StyleCardNames::Table,
        &TutorialNames::Table,
        &InterstitialNames::Table,
        &HelpNames::Table,
        &CreditsNames::Table,
        &SaveErrorNames::Table,
        &QuitConfirmNames::Table,
        &InGameMenuNames::Table,
        &OptionsNames::Table,
        &AccountNames::Table,
        &PowerUpBarNames::Table,
        &PowerUpManagerNames::Table,
    };
}

// Every name a table's pattern stands for.
inline std::vector<std::string> Expand(const char* pattern, int first, int count)
{
    if (count <= 0)
        return {pattern};
    std::vector<std::string> names;
    for (int number = first; number < first + count; ++number)
        names.push_back(NumberedName(pattern, number));
    return names;
}

// Every name the tables hold, then the names built from the App tables, then the few that no
// code reads by name (the data's own layouts and sprite types name them).
inline std::vector<Required> Names()
{
    std::vector<Required> names;
    for (const NameTable* table : Tables())
        for (const DataName& resource : table->resources)
            for (const std::string& name : Expand(resource.name, resource.first, resource.count))
                names.push_back({name, resource.element, table->reader, resource.world});

    // The tables of App/GameConstants and the audio director's.
    for (const char* list : {ModelHeadListName, ModelFaceListName, ModelHairListName, ModelHairBackLayerListName})
        names.push_back({list, "imagelist", "the model looks", true});
    for (const std::string& spriteType : SkinToneSpriteTypeNames)
        names.push_back({spriteType, "spritetype", "the model figure", true});
    for (int type = 0; type < ClothingTypeCount; ++type)
    {
        const std::string& category = ClothingTypeNames[type];
        names.push_back({FigureNames::ModelListPrefix + category, "imagelist", "the model figure", true});
        names.push_back({FigureNames::OffsetPrefix + category, "vector2f", "the model figure", true});
        if (!IsAccessoryType(type))
            names.push_back({FigureNames::HangerListPrefix + category, "imagelist", "the rack items", true});
    }
    for (const std::string& shape : RackShapeNames)
        names.push_back({RackNames::LayoutPrefix + shape, "scenelayout", "the racks"});
    names.push_back(
        {RackNames::LayoutPrefix + RackShapeNames[RackShapeMain] + RackNames::WideSuffix, "scenelayout", "the racks"});
    // The dress-up figure's own picture set: every name the figure reads, once more in it; the
    // photographs' background is the same for every set.
    const std::size_t figureEnd = names.size();
    for (std::size_t i = 0; i < figureEnd; ++i)
        if ((names[i].reader == FigureNames::Table.reader || names[i].reader == "the model looks") &&
            names[i].name != FigureNames::PhotoBackground.name)
            names.push_back(
                {FigureSetName(DressUpFigureSet, names[i].name), names[i].element, "the dress-up model", true});
    for (const char* cue : GameMusicNames)
        names.push_back({cue, "sound", "the audio director"});
    for (const char* cue : PowerUpSoundNames)
        if (*cue)
            names.push_back({cue, "sound", "the audio director"});
    for (const char* cue : {CustomerWarningSound, CustomerLeaveSound, GainHeartSound, LoseHeartSound})
        names.push_back({cue, "sound", "the customers"});
    for (const std::string& key : GameTextKeys)
        names.push_back({key, "string", "the game screens"});
    for (const std::string& key : TutorialTextKeys)
        names.push_back({key, "string", "the tutorials"});

    // Named by the data itself: the screens' buttons, panels, sliders and their texts.
    for (const Required& name : std::vector<Required>{
             {"ButtonImages", "imagelist", "every screen's buttons"},
             {"PanelImages", "imagelist", "every screen's panels"},
             {"ButtonSounds", "soundlist", "every screen's buttons"},
             {"ProfileRowSelected", "image", "the profile screen"},
             {"TextCursor", "image", "the name pop-ups"},
             {"ProfileNameField", "image", "the name pop-ups"},
             {"SliderChannelImages", "imagelist", "the options' sliders"},
             {"SliderThumbImages", "imagelist", "the options' sliders"},
             {"CheckBoxImages", "imagelist", "the options' check boxes"},
             {"DressingRoom_SpriteType", "spritetype", "the dressing rooms"},
             {"SFX_FashionDo", "sound", "the audio director"},
         })
        names.push_back(name);
    for (const char* key :
         {"MainMenu.Welcome", "MainMenu.WelcomeNew", "MainMenu.Play", "MainMenu.DressUp", "MainMenu.Options",
          "MainMenu.Help", "MainMenu.Credits", "MainMenu.Quit", "MainMenu.Profile"})
        names.push_back({key, "string", "the main menu"});
    for (const char* key : {"Profile.NewButton", "Profile.DeleteButton", "Profile.OKButton", "Profile.CancelButton",
                            "Profile.YesButton", "Profile.NoButton"})
        names.push_back({key, "string", "the profile screens"});
    for (const char* key :
         {"Options.Title", "Options.SoundVolume", "Options.MusicVolume", "Options.Mute", "Options.FullScreen",
          "Options.OK", "Options.Cancel", "QuitConfirm.Yes", "QuitConfirm.No", "Pause.Title", "Pause.Resume",
          "Pause.Options", "Pause.Help", "Pause.LevelSelect", "Pause.MainMenu"})
        names.push_back({key, "string", "the pause menu, options and quit confirmation"});
    for (const char* key : {"Runway.HurryUp", "Runway.SignatureOutfit", "Scoring.SuperModelBonus"})
        names.push_back({key, "string", "the runway's layouts"});
    for (const char* key :
         {"DressUpMode.SaveFile.OK", "DressUpMode.SaveFile.Cancel", "DressUpMode.Hair", "DressUpMode.Face",
          "DressUpMode.Skin", "DressUpMode.Back", "DressUpMode.MainMenu", "DressUpMode.Clear", "DressUpMode.Random",
          "DressUpMode.TakePhoto", "DressUpMode.Tops", "DressUpMode.Bottoms", "DressUpMode.Shoes", "DressUpMode.Suits",
          "DressUpMode.Accessories", "DressUpMode.LockedHint"})
        names.push_back({key, "string", "the dress-up screen and the save-picture prompt"});
    for (const char* key : {"GameScreen.Go", "GameScreen.UpNext"})
        names.push_back({key, "string", "the game screen"});

    // The power-ups: their texts and buttons.
    for (const char* key : {"PowerUpText.Dazzle", "PowerUpText.ShuffleAll", "PowerUpText.ShuffleTops",
                            "PowerUpText.ShuffleBottoms", "PowerUpText.ShuffleShoes", "PowerUpText.GetMatching",
                            "PowerUpText.SwapStyle", "PowerUpText.SuperModel", "PowerUpText.Highlight"})
        names.push_back({key, "string", "the texts"});
    for (const char* button : PowerUpButtonNames)
        names.push_back({button, "imagelist", "the power-up buttons"});
    return names;
}

struct CheckedLayout
{
    std::string layout;
    std::vector<std::string> nodes;  // a name anywhere in the layout, or a path from its root ("Body/body")
    std::string reader = "";  // who looks them up, for the report ("code" when empty)
    bool world = false;  // made by the clothing, figure and level data
};

// The playfield's nodes built from its table's patterns: every room of every room count and
// the racks' holders.
inline std::vector<std::string> GamePlayfieldNodes()
{
    using namespace GamePlayfieldNames;
    const std::string root = std::string(Root) + "/";
    std::vector<std::string> nodes;
    // Each rack's holder, and the main rack's wide one.
    for (const std::string& shape : RackShapeNames)
        nodes.push_back(root + RackHolder + shape);
    nodes.push_back(root + RackHolder + RackShapeNames[RackShapeMain] + WideHolder);
    // The level reader accepts as many rooms as there are room layouts.
    for (int count = 1; count <= LevelDataResourceFactory::MaxDressingRooms; ++count)
        for (int room = 1; room <= count; ++room)
            nodes.push_back(root + Rooms + "/" + NumberedName(RoomLayout, count) + "/" + NumberedName(Room, room));
    return nodes;
}

// "slots/0" up to the last spot the level reader allows the rack.
inline std::vector<std::string> RackSpots(int shape)
{
    std::vector<std::string> spots;
    for (int spot = 0; spot < LevelDataResourceFactory::RackSlots[shape]; ++spot)
        spots.push_back(std::string(RackNames::Slots) + "/" + std::to_string(spot));
    return spots;
}

// Nodes that code looks up in each layout, by name or by path.
inline std::vector<CheckedLayout> Layouts()
{
    std::vector<CheckedLayout> layouts = {
        // The racks: the level reader caps a rack's slots at these spots.
        {RackNames::LayoutPrefix + RackShapeNames[RackShapeMain], RackSpots(RackShapeMain), "the racks"},
        {RackNames::LayoutPrefix + RackShapeNames[RackShapeMain] + RackNames::WideSuffix, RackSpots(RackShapeMain),
         "the racks"},
        {RackNames::LayoutPrefix + RackShapeNames[RackShapeAccessory], RackSpots(RackShapeAccessory), "the racks"},
        {RackNames::LayoutPrefix + RackShapeNames[RackShapeSuit], RackSpots(RackShapeSuit), "the racks"},
        {GamePlayfieldNames::Layout.name, GamePlayfieldNodes(), "the game screen's playfield"},
    };
    for (const NameTable* table : Tables())
        for (const LayoutNodes& layout : table->layouts)
        {
            std::string under;
            for (const char* step : layout.under)
                under += std::string(step) + "/";
            CheckedLayout checked{layout.layout, {}, table->reader, layout.world};
            for (const char* node : layout.nodes)
                checked.nodes.push_back(under + node);
            for (const NumberedNode& node : layout.numbered)
                for (const std::string& name : Expand(node.pattern, node.first, node.count))
                    checked.nodes.push_back(under + name);
            layouts.push_back(checked);
        }
    return layouts;
}

// ---- Levels that no stage lists: loaded by name, checked like the stages' levels.
inline std::vector<const char*> ExtraLevels()
{
    return {LevelSelectNames::SampleLevel};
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

inline std::vector<CheckedLayout> CodeLayouts()
{
    CheckedLayout figure{FigureNames::Layout.name, {}, "the model figure", true};
    for (const Tavrin::ObjectID* path : {ModelBodyPath, ModelHeadPath, ModelFacePath, ModelHairPath,
                                         ModelHairBehindPath, ModelUnderwearBottomPath, ModelUnderwearTopPath})
        figure.nodes.push_back(PathText(path));
    for (const auto& layer : ModelLayerTable)
        figure.nodes.push_back(PathText(layer));
    // The dress-up figure's own picture set has the same layout under its own name, with the
    // nodes of the figure's table too.
    CheckedLayout dressUp = figure;
    dressUp.layout = FigureSetName(DressUpFigureSet, figure.layout);
    dressUp.reader = "the dress-up model";
    for (const char* node : FigureNames::Nodes)
        dressUp.nodes.push_back(node);
    // The level select's cities, by stage.
    CheckedLayout cities{LevelSelectNames::Layout.name, {}, "the level select"};
    for (int stage = 1; stage <= StageCount; ++stage)
        cities.nodes.push_back(StageCityNames[stage]);
    return {figure, dressUp, cities};
}

}
