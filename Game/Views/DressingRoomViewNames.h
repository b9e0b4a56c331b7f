/*
 * Names the booth's layout, its power-up icon list and the Swap Style pop-up layout as resources,
 * and the nodes DressingRoomView looks up by string. Resources and Layouts gather them into one
 * name table for the dressing rooms.
 */
#pragma once
#include "App/DataNames.h"

// The data a dressing room's booth reads by name, and the Swap Style choice over it.
namespace DressingRoomViewNames {

inline constexpr DataName Layout{"DressingRoomLayout", "scenelayout"};
inline constexpr DataName PowerUpIcons{"power_ups_icon", "imagelist"};
inline constexpr DataName StylePopupLayout{"selectStylePopup", "scenelayout"};

inline constexpr const char* Background = "dressingRoom_BG";
inline constexpr const char* GoButton = "go_button";
inline constexpr const char* InfoBox = "infoClickBox";
inline constexpr const char* CharacterAttach = "characterAttach";
inline constexpr const char* PowerUpIcon = "powerUpIcon";
inline constexpr const char* WithPowerUpText = "withPowerUpStyleText";
inline constexpr const char* NoPowerUpText = "noPowerUpStyleText";
inline constexpr const char* StyleChain = "styleChain";
// Found under styleChain, not under the layout's root, which is why it is missing from Nodes.
inline constexpr const char* StyleChainGlow = "DressingRoom_styleChain_glow";
inline constexpr const char* SparkleAttach = "sparkleAttach";
// The Swap Style choice's button and its text.
inline constexpr const char* PopupButton = "bg";
inline constexpr const char* PopupText = "text";

inline constexpr DataName Resources[] = {Layout, PowerUpIcons, StylePopupLayout};
// Only the root's own children; the style chain's children and the pop-up's nodes come in the rows
// below.
inline constexpr const char* Nodes[] = {Background,  GoButton,        InfoBox,       CharacterAttach,
                                        PowerUpIcon, WithPowerUpText, NoPowerUpText, StyleChain};
inline constexpr const char* StyleChainPath[] = {StyleChain};
inline constexpr const char* StyleChainNodes[] = {StyleChainGlow, SparkleAttach};
inline constexpr const char* PopupNodes[] = {PopupButton};
inline constexpr const char* PopupButtonPath[] = {PopupButton};
inline constexpr const char* PopupButtonNodes[] = {PopupText};
// Each row pairs a layout with node names; rows with a path name nodes one level down, matching
// the view's GetChild chains under styleChain and under the pop-up's button.
inline constexpr LayoutNodes Layouts[] = {
    {Layout, Nodes},
    {Layout, StyleChainNodes, {}, StyleChainPath},
    {StylePopupLayout, PopupNodes},
    {StylePopupLayout, PopupButtonNodes, {}, PopupButtonPath},
};
inline constexpr NameTable Table{"the dressing rooms", Resources, Layouts};

}
