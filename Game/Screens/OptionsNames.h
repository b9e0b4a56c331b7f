/*
 * Gathers the names the options screen asks for: one scene layout resource and the eight node
 * names read from it. The names are joined into one name table through the Resources and Layouts
 * arrays.
 */
#pragma once
#include "App/DataNames.h"

// The data the options screen reads by name.
namespace OptionsNames {

inline constexpr DataName Layout{"OptionsLayout", "scenelayout"};

inline constexpr const char* Options = "Options";
inline constexpr const char* SoundSlider = "SoundSlider";
inline constexpr const char* MusicSlider = "MusicSlider";
inline constexpr const char* MuteSound = "MuteSound";
inline constexpr const char* MuteMusic = "MuteMusic";
inline constexpr const char* FullScreenButton = "FullScreenButton";
inline constexpr const char* OKButton = "OKButton";
inline constexpr const char* CancelButton = "CancelButton";

inline constexpr DataName Resources[] = {Layout};
inline constexpr const char* Nodes[] = {Options,   SoundSlider,      MusicSlider, MuteSound,
                                        MuteMusic, FullScreenButton, OKButton,    CancelButton};
// Pairs the single layout with all eight node names, the root "Options" included.
inline constexpr LayoutNodes Layouts[] = {{Layout, Nodes}};
inline constexpr NameTable Table{"the options", Resources, Layouts};

}
