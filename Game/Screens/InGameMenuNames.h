/*
 * Names the pause menu's layout, the node 'Pause' that InGameMenuMode's frame is given, and its
 * five buttons. All six node names form one group of that layout with no parent path, gathered
 * under 'the pause menu' in Table.
 */
#pragma once
#include "App/DataNames.h"

// The data the pause menu reads by name.
namespace InGameMenuNames {

inline constexpr DataName Layout{"PauseLayout", "scenelayout"};

inline constexpr const char* Pause = "Pause";
inline constexpr const char* ResumeGameButton = "ResumeGameButton";
inline constexpr const char* OptionsButton = "OptionsButton";
inline constexpr const char* HelpButton = "HelpButton";
inline constexpr const char* MainMenuButton = "MainMenuButton";
inline constexpr const char* LevelSelectButton = "LevelSelectButton";

inline constexpr DataName Resources[] = {Layout};
inline constexpr const char* Nodes[] = {Pause,      ResumeGameButton, OptionsButton,
                                        HelpButton, MainMenuButton,   LevelSelectButton};
inline constexpr LayoutNodes Layouts[] = {{Layout, Nodes}};
inline constexpr NameTable Table{"the pause menu", Resources, Layouts};

}
