/*
 * Names the quit confirmation's scene layout, its three question strings and the nodes it reads,
 * grouped into one name table.
 */
#pragma once
#include "App/DataNames.h"

// The data the quit confirmation reads by name.
namespace QuitConfirmNames {

inline constexpr DataName Layout{"QuitLayout", "scenelayout"};
inline constexpr DataName QuitGame{"QuitConfirm.QuitGame", "string"};
inline constexpr DataName QuitToLevelSelect{"QuitConfirm.QuitToLevelSelect", "string"};
inline constexpr DataName QuitToMain{"QuitConfirm.QuitToMain", "string"};

inline constexpr const char* Quit = "Quit";
inline constexpr const char* Question = "QuitConfirmMsg";
inline constexpr const char* YesButton = "YesButton";
inline constexpr const char* NoButton = "NoButton";

inline constexpr DataName Resources[] = {Layout, QuitGame, QuitToLevelSelect, QuitToMain};
inline constexpr const char* PathNodes[] = {Question};
inline constexpr const char* Nodes[] = {Quit, YesButton, NoButton};
inline constexpr const char* QuitPath[] = {Quit};
// The layout is listed twice: once with the question text under the Quit path, matching
// QuestionPath in QuitConfirmMode, and once with the Quit node and both buttons.
inline constexpr LayoutNodes Layouts[] = {{Layout, PathNodes, {}, QuitPath}, {Layout, Nodes}};
inline constexpr NameTable Table{"the quit confirmation", Resources, Layouts};

}
