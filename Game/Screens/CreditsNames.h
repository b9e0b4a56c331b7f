/*
 * Names the credits layout, its page image list and the nodes CreditsMode looks up, and gathers
 * them into Table.
 */
#pragma once
#include "App/DataNames.h"

// The data the credits read by name.
namespace CreditsNames {

inline constexpr DataName Layout{"CreditsLayout", "scenelayout"};
inline constexpr DataName Pages{"CreditsPage", "imagelist"};

inline constexpr const char* Credits = "Credits";
inline constexpr const char* Page = "page";
inline constexpr const char* PrevButton = "PrevButton";
inline constexpr const char* NextButton = "NextButton";
inline constexpr const char* MainMenuButton = "MainMenuButton";

inline constexpr DataName Resources[] = {Layout, Pages};
inline constexpr const char* PathNodes[] = {Page, PrevButton, NextButton};
inline constexpr const char* Nodes[] = {Credits, MainMenuButton};
inline constexpr const char* CreditsPath[] = {Credits};
// Page and the two arrows are found under the Credits node, matching CreditsMode's FindNode calls;
// Credits and MainMenuButton need no path.
inline constexpr LayoutNodes Layouts[] = {{Layout, PathNodes, {}, CreditsPath}, {Layout, Nodes}};
inline constexpr NameTable Table{"the credits", Resources, Layouts};

}
