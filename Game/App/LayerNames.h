/*
 * Names the three scene layouts and the layer nodes of the game and dress-up screens, then groups
 * them for lookup. Each Layouts entry pairs a layout resource with the nodes to find in it and the
 * path of parent nodes that leads to them. Resources lists each layout once, and Table gathers the
 * three resources and six layout entries under a readable description.
 */
#pragma once
#include "App/DataNames.h"

// The layers of the game screen and the dress-up screen, and the game screen's score board:
// the screens build them, the views and the drag input find their places in them.
namespace LayerNames {

// Each layout is a resource name paired with the resource type "scenelayout"; the type must match
// how the screens load it.
inline constexpr DataName GameLayersLayout{"GameScreenLayersLayout", "scenelayout"};
inline constexpr DataName UILayout{"UILayout", "scenelayout"};
inline constexpr DataName DressUpLayersLayout{"DressUpModeLayersLayout", "scenelayout"};

// The game screen's layers.
inline constexpr const char* GameRoot = "GameScreenRoot";
// The names must equal the node names in the layout files; a renamed node in the data needs the
// same change here.
inline constexpr const char* FXLayer = "FX_Layer";
inline constexpr const char* Playfield = "Playfield";
inline constexpr const char* StyleBoard = "StyleBoard";
inline constexpr const char* ClickMask = "ClickMask_Layer";
inline constexpr const char* RunwayWindow = "RunwayWindow";
inline constexpr const char* PhotoWindow = "PhotoWindow";
inline constexpr const char* UIAttach = "UI_attach";
inline constexpr const char* PowerUpAttach = "powerUpAttach";
inline constexpr const char* PowerUpMask = "mask2";
inline constexpr const char* PowerUpButtons = "powerUpButtons";
// The UI layout below UIAttach.
inline constexpr const char* UI = "UI";
inline constexpr const char* ScoreBoard = "score_board";
inline constexpr const char* CurrentLevel = "currentLevel";
inline constexpr const char* CurrentScore = "currentScore";
inline constexpr const char* StarMeter = "starMeter";
inline constexpr const char* Timer = "Timer";
inline constexpr const char* TimerText = "timerText";
inline constexpr const char* PauseButton = "PauseButton";
// The dress-up screen's layers.
inline constexpr const char* DressUpRoot = "DressUpRoot";
inline constexpr const char* Catalog = "Catalog";
inline constexpr const char* ExportLayer = "ExportNodeLayer";

// Every layout that a Layouts entry uses must appear here once.
inline constexpr DataName Resources[] = {GameLayersLayout, UILayout, DressUpLayersLayout};
inline constexpr const char* GameRootPath[] = {GameRoot};
// These eight nodes sit directly under GameRoot in the game layers layout.
inline constexpr const char* GameLayers[] = {FXLayer,      Playfield,   StyleBoard, ClickMask,
                                             RunwayWindow, PhotoWindow, UIAttach,   PowerUpAttach};
// The power-up nodes are found two levels down, under GameRoot and then PowerUpAttach.
inline constexpr const char* PowerUpAttachPath[] = {GameRoot, PowerUpAttach};
inline constexpr const char* PowerUpNodes[] = {PowerUpMask, PowerUpButtons};
inline constexpr const char* UIPath[] = {UI};
inline constexpr const char* UINodes[] = {PauseButton};
// The score board's three nodes are found under UI and then score_board, in the UI layout.
inline constexpr const char* ScoreBoardPath[] = {UI, ScoreBoard};
inline constexpr const char* ScoreBoardNodes[] = {CurrentLevel, CurrentScore, StarMeter};
inline constexpr const char* TimerPath[] = {UI, Timer};
inline constexpr const char* TimerNodes[] = {TimerText};
inline constexpr const char* DressUpRootPath[] = {DressUpRoot};
// Playfield and FXLayer reuse the game screen's names; here they are looked up under DressUpRoot
// in the dress-up layout.
inline constexpr const char* DressUpLayers[] = {Playfield, Catalog, FXLayer, ExportLayer};
// Each entry gives the layout, the nodes to find, an empty third list, and the path that leads to
// those nodes.
inline constexpr LayoutNodes Layouts[] = {
    {GameLayersLayout, GameLayers, {}, GameRootPath},
    {GameLayersLayout, PowerUpNodes, {}, PowerUpAttachPath},
    {UILayout, UINodes, {}, UIPath},
    {UILayout, ScoreBoardNodes, {}, ScoreBoardPath},
    {UILayout, TimerNodes, {}, TimerPath},
    {DressUpLayersLayout, DressUpLayers, {}, DressUpRootPath},
};
inline constexpr NameTable Table{"the game and dress-up screens' layers", Resources, Layouts};

}
