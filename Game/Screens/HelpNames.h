/*
 * Names the help screen's resources and nodes: the help layout with its section pages, menu-bar
 * buttons, style list and screen buttons, and the style entry layout. Each Layouts group pairs a
 * layout with node names found in it and, where a path is given, the parent nodes above them.
 * Table gathers the resources and the groups under 'the help'.
 */
#pragma once
#include "App/DataNames.h"

// The data the help screen reads by name.
namespace HelpNames {

inline constexpr DataName Layout{"HelpLayout", "scenelayout"};
inline constexpr DataName EntryLayout{"styleTextEntryLayout", "scenelayout"};

inline constexpr const char* Help = "Help";
inline constexpr const char* MenuBar = "MenuBar";
// A section's button on the menu bar and the section's page, by the section's number.
inline constexpr const char* SectionButtons[] = {"BasicsButton", "ScoreButton", "StylesButton", "ChainingButton",
                                                 "PowerUpsButton"};
// There are five entries here and in SectionButtons, one per section as in HelpMode::SectionCount,
// and a page and a button at the same index belong to the same section.
inline constexpr const char* Sections[] = {"Basics", "Score", "Styles", "Chaining", "Power-ups"};
// This is the same text as Sections[2], because the style list's path runs through that section's
// page.
inline constexpr const char* StylesPage = "Styles";
inline constexpr const char* StyleList = "styleList";
inline constexpr const char* PageNumber = "pageNum";
inline constexpr const char* StyleTexts = "styleText";
inline constexpr const char* BackButton = "BackButton";
inline constexpr const char* NextButton = "NextButton";
inline constexpr const char* PrevButton = "PrevButton";
inline constexpr const char* NextStyleButton = "NextStyleButton";
inline constexpr const char* PrevStyleButton = "PrevStyleButton";
// A style's entry.
inline constexpr const char* EntryText = "entry_text";
inline constexpr const char* EntryClickRect = "clickRect";

inline constexpr DataName Resources[] = {Layout, EntryLayout};
inline constexpr const char* HelpPath[] = {Help};
inline constexpr const char* MenuBarPath[] = {Help, MenuBar};
inline constexpr const char* StyleListPath[] = {Help, StylesPage, StyleList};
inline constexpr const char* StyleListNodes[] = {PageNumber, StyleTexts};
inline constexpr const char* Buttons[] = {BackButton, NextButton, PrevButton, NextStyleButton, PrevStyleButton};
inline constexpr const char* EntryNodes[] = {EntryText, EntryClickRect};
inline constexpr LayoutNodes Layouts[] = {
    {Layout, Sections, {}, HelpPath},
    {Layout, SectionButtons, {}, MenuBarPath},
    {Layout, StyleListNodes, {}, StyleListPath},
    {Layout, Buttons},
    {EntryLayout, EntryNodes},
};
inline constexpr NameTable Table{"the help", Resources, Layouts};

}
