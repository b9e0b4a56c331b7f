/*
 * Names the tutorials' resources and nodes and lists which nodes each layout holds. The basics
 * layout holds three tip nodes with the same children. The pop-up layout holds a background with
 * the text and four arrows. Both layouts have their own OK button. The float values are the
 * basics' fade and wait times in seconds.
 */
#pragma once
#include "App/DataNames.h"

// The data the tutorials read by name: the basics page with its three tips, and the pop-up.
namespace TutorialNames {

inline constexpr DataName BasicsLayout{"BasicsTutorialLayout", "scenelayout"};
inline constexpr DataName PopupLayout{"TutorialPopupLayout", "scenelayout"};
inline constexpr DataName FadeTime{"BasicsTutFadeTime", "float"};
inline constexpr DataName BeforeTextTime{"BasicsTutBeforeTextTime", "float"};
inline constexpr DataName AfterTextTime{"BasicsTutAfterTextTime", "float"};

inline constexpr const char* Basics = "BasicsTutorial";
// TutorialMode::QueueTip indexes this array with tips 0 to 2, so it must keep three entries in the
// order the tips play.
inline constexpr const char* Tips[] = {"Tip1", "Tip2", "Tip3"};
inline constexpr const char* Circle = "circle";
inline constexpr const char* Bubble = "bubble";
inline constexpr const char* Popup = "TutorialPopup";
inline constexpr const char* Background = "bgNode";
inline constexpr const char* Text = "Text";
inline constexpr const char* ArrowLeft = "arrow_left";
inline constexpr const char* ArrowRight = "arrow_right";
inline constexpr const char* ArrowTop = "arrow_top";
inline constexpr const char* ArrowBottom = "arrow_bottom";
inline constexpr const char* OKButton = "OKButton";

inline constexpr DataName Resources[] = {BasicsLayout, PopupLayout, FadeTime, BeforeTextTime, AfterTextTime};
// Each tip needs both children. A tip missing either one queues no tasks.
inline constexpr const char* TipNodes[] = {Circle, Bubble};
inline constexpr const char* Tip1Path[] = {Basics, Tips[0]};
inline constexpr const char* Tip2Path[] = {Basics, Tips[1]};
inline constexpr const char* Tip3Path[] = {Basics, Tips[2]};
// The pop-up's background, which TutorialMode resizes and searches for the text and the arrows.
inline constexpr const char* BackgroundPath[] = {Popup, Background};
inline constexpr const char* BackgroundNodes[] = {Text, ArrowLeft, ArrowRight, ArrowTop, ArrowBottom};
inline constexpr const char* Buttons[] = {OKButton};
// The same child list is repeated under each of the three tip paths, and the OK button is listed
// for each layout on its own.
inline constexpr LayoutNodes Layouts[] = {
    {BasicsLayout, TipNodes, {}, Tip1Path},
    {BasicsLayout, TipNodes, {}, Tip2Path},
    {BasicsLayout, TipNodes, {}, Tip3Path},
    {BasicsLayout, Buttons},
    {PopupLayout, BackgroundNodes, {}, BackgroundPath},
    {PopupLayout, Buttons},
};
inline constexpr NameTable Table{"the tutorials", Resources, Layouts};

}
