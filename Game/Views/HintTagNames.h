/*
 * Names the two Highlight tag layouts, left and right. Each has a styles group and a scores group,
 * and each group holds the rows top, mid and low. The layout table checks all four groups.
 */
#pragma once
#include "App/DataNames.h"

// The Highlight power-up's hint tags: the styles and points, in three rows.
namespace HintTagNames {

inline constexpr DataName LeftLayout{"highlightTag_leftLayout", "scenelayout"};
inline constexpr DataName RightLayout{"highlightTag_rightLayout", "scenelayout"};

inline constexpr const char* Styles = "styles";
inline constexpr const char* Scores = "scores";
inline constexpr const char* Rows[] = {"top", "mid", "low"};

inline constexpr DataName Resources[] = {LeftLayout, RightLayout};
inline constexpr const char* StylesPath[] = {Styles};
inline constexpr const char* ScoresPath[] = {Scores};
inline constexpr LayoutNodes Layouts[] = {
    {LeftLayout, Rows, {}, StylesPath},
    {LeftLayout, Rows, {}, ScoresPath},
    {RightLayout, Rows, {}, StylesPath},
    {RightLayout, Rows, {}, ScoresPath},
};
inline constexpr NameTable Table{"the Highlight hint tags", Resources, Layouts};

}
