#pragma once
#include "App/DataNames.h"
#include "App/LayerNames.h"
#include "Views/GamePlayfieldNames.h"

// The power-up bar: its buttons' places, tool tips and choose-a-model pop-up, in the game
// screen's layers, and the layouts and places it reads by name.
namespace PowerUpBarNames {

inline constexpr DataName ToolTipLayout{"powerUpToolTipLayout", "scenelayout"};
inline constexpr DataName ChooseModelLayout{"powerUpChooseModelLayout", "scenelayout"};
inline constexpr DataName AttachPoints{"powerUpButtonAttachPoints", "vector2farray"};

// Below the layers' power-up place, beside its buttons: the mask over them.
inline constexpr const char* ButtonMask = "mask";
// The tool tips' place in the UI layout, and a tool tip's text in its own layout.
inline constexpr const char* ToolTips = "powerUpToolTips";
inline constexpr const char* ToolTipBubble = "bubble_bg";
inline constexpr const char* ToolTipText = "text";
// The mask over the playfield while a room is picked.
inline constexpr const char* PickRoomMask = "pickDressingRoomMaskLayer";
// The choose-a-model pop-up.
inline constexpr const char* ChooseText = "chooseText";
inline constexpr const char* ArrowLeft = "arrow_left";
inline constexpr const char* ArrowMid = "arrow_mid";
inline constexpr const char* ArrowRight = "arrow_right";

inline constexpr DataName Resources[] = {ToolTipLayout, ChooseModelLayout, AttachPoints};
inline constexpr const char* AttachPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach};
inline constexpr const char* AttachNodes[] = {ButtonMask};
inline constexpr const char* UIPath[] = {LayerNames::UI};
inline constexpr const char* UINodes[] = {ToolTips};
inline constexpr const char* BubblePath[] = {ToolTipBubble};
inline constexpr const char* BubbleNodes[] = {ToolTipText};
inline constexpr const char* PlayfieldPath[] = {GamePlayfieldNames::Root};
inline constexpr const char* PlayfieldNodes[] = {PickRoomMask};
inline constexpr const char* ChooseNodes[] = {ChooseText, ArrowLeft, ArrowMid, ArrowRight};
inline constexpr LayoutNodes Layouts[] = {
    {LayerNames::GameLayersLayout, AttachNodes, {}, AttachPath},
    {LayerNames::UILayout, UINodes, {}, UIPath},
    {ToolTipLayout, BubbleNodes, {}, BubblePath},
    {GamePlayfieldNames::Layout, PlayfieldNodes, {}, PlayfieldPath},
    {ChooseModelLayout, ChooseNodes},
};
inline constexpr NameTable Table{"the power-up bar", Resources, Layouts};

}
