/*
 * Names every resource and scene node the level select looks up: the screen layout, the level
 * panel layout and the list of panel positions, then the nodes inside each. The path arrays give
 * the chain of parents from a layout's root, the same chains LevelSelectMode.cpp passes to
 * FindNode. Layouts pairs each layout with its names, numbered patterns and path.
 */
#pragma once
#include "App/DataNames.h"

// The data the level select reads by name.
namespace LevelSelectNames {

inline constexpr DataName Layout{"levelSelectLayout", "scenelayout"};
inline constexpr DataName LevelPanelLayout{"levelInfoDisplayLayout", "scenelayout"};
// One position per level number in a stage; ShowStageLevels indexes it by GetLevelNumberInStage
// and logs a level whose number falls outside it.
inline constexpr DataName LevelButtonLocations{"LevelSelectLevelButtonLocations", "vector2farray"};
// The level of the developer's sample button, in no stage.
inline constexpr const char* SampleLevel = "level_sample";

inline constexpr const char* LevelSelect = "levelSelect";
inline constexpr const char* Background = "bg";
inline constexpr const char* StageDisplay = "stageDisplay";
// PlayerName sits both under the background and under the stage display; ShowPlayerName fills
// both.
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* PlayButtonFlash = "playButtonFlash";
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* WhiteBoard = "white_board";
inline constexpr const char* MainMenuButton = "MainMenuButton";
inline constexpr const char* SampleButton = "levelSampleButton";
// The unlocked backgrounds under the background, by stage number (none for 0).
inline constexpr const char* UnlockedBackgrounds[] = {"",
                                                      "UnlockedBG_Newyork",
                                                      "UnlockedBG_London",
                                                      "ulocked_bg_Sydney",
                                                      "UnlockedBG_Milan",
                                                      "UnlockedBG_Tokyo",
                                                      "UnlockedBG_Paris"};
// A level's panel.
inline constexpr const char* Selected = "Selected";
inline constexpr const char* Unlocked = "Unlocked";
inline constexpr const char* Name = "Name";
inline constexpr const char* LevelName = "levelName";
inline constexpr const char* Score = "score";
inline constexpr const char* Stars = "Stars";
// The star count itself names the node, "0" to "6", through NumberedName in ShowStageLevels.
inline constexpr NumberedNode StarCounts{"%d", 0, 6};
inline constexpr const char* SignatureOutfits = "SignatureOutfits";
// The signature outfits' picture by the number found.
inline constexpr const char* OutfitStates[] = {"locked", "unlocked_1", "unlocked_2", "unlocked_3"};

inline constexpr DataName Resources[] = {Layout, LevelPanelLayout, LevelButtonLocations};
inline constexpr const char* BackgroundPath[] = {LevelSelect, Background};
// Lists the stage backgrounds 1 to 6, leaving out entry 0.
inline constexpr const char* BackgroundNodes[] = {PlayerName,
                                                  UnlockedBackgrounds[1],
                                                  UnlockedBackgrounds[2],
                                                  UnlockedBackgrounds[3],
                                                  UnlockedBackgrounds[4],
                                                  UnlockedBackgrounds[5],
                                                  UnlockedBackgrounds[6]};
inline constexpr const char* StageDisplayPath[] = {LevelSelect, StageDisplay};
inline constexpr const char* StageDisplayNodes[] = {PlayerName, PlayButtonFlash, PlayButton, WhiteBoard};
// The screen's top node and the two buttons found by name without a path.
inline constexpr const char* Nodes[] = {LevelSelect, MainMenuButton, SampleButton};
inline constexpr const char* PanelNodes[] = {Selected, Unlocked, Name, LevelName, Score};
// Stars and SignatureOutfits are paths inside the panel layout, so their children are found
// relative to a panel.
inline constexpr const char* StarsPath[] = {Stars};
inline constexpr NumberedNode StarNodes[] = {StarCounts};
inline constexpr const char* OutfitsPath[] = {SignatureOutfits};
inline constexpr LayoutNodes Layouts[] = {
    {Layout, BackgroundNodes, {}, BackgroundPath},
    {Layout, StageDisplayNodes, {}, StageDisplayPath},
    {Layout, Nodes},
    {LevelPanelLayout, PanelNodes},
    {LevelPanelLayout, {}, StarNodes, StarsPath},
    {LevelPanelLayout, OutfitStates, {}, OutfitsPath},
};
inline constexpr NameTable Table{"the level select", Resources, Layouts};

}
