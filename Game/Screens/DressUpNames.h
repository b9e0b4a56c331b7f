/*
 * Names the dress-up playfield layout and the nodes DressUpMode finds in it, and gathers them into
 * Table. Every path here starts at dressUpPlayfield, which DressUpMode itself reaches through the
 * layer nodes DressUpRoot and Playfield.
 */
#pragma once
#include "App/DataNames.h"

// The data the dress-up screen reads by name: its playfield, below the layers' Playfield.
namespace DressUpNames {

inline constexpr DataName PlayfieldLayout{"dressUpPlayfieldLayout", "scenelayout"};

// The layout's top node; both PlayfieldNode and ControlButton pass through it.
inline constexpr const char* Playfield = "dressUpPlayfield";
inline constexpr const char* RoomAttach = "roomAttach";
inline constexpr const char* DropLayer = "dropAllClothingLayer";
inline constexpr const char* Controls = "controls";
inline constexpr const char* HairButton = "HairButton";
inline constexpr const char* FaceButton = "FaceButton";
inline constexpr const char* SkinButton = "SkinButton";
inline constexpr const char* BackButton = "BackButton";
inline constexpr const char* MainMenuButton = "MainMenuButton";
inline constexpr const char* ClearButton = "ClearButton";
inline constexpr const char* RandomButton = "RandomButton";
inline constexpr const char* TakePhotoButton = "TakePhotoButton";

inline constexpr DataName Resources[] = {PlayfieldLayout};
inline constexpr const char* PlayfieldPath[] = {Playfield};
inline constexpr const char* PlayfieldNodes[] = {RoomAttach, DropLayer};
// HairButton, FaceButton, SkinButton and BackButton sit under controls, matching ControlButton's
// path.
inline constexpr const char* ControlsPath[] = {Playfield, Controls};
inline constexpr const char* ControlNodes[] = {HairButton, FaceButton, SkinButton, BackButton};
// The buttons handled by name in OnNodeEvent, listed without a path.
inline constexpr const char* Buttons[] = {MainMenuButton, ClearButton, RandomButton, TakePhotoButton};
inline constexpr LayoutNodes Layouts[] = {
    {PlayfieldLayout, PlayfieldNodes, {}, PlayfieldPath},
    {PlayfieldLayout, ControlNodes, {}, ControlsPath},
    {PlayfieldLayout, Buttons},
};
inline constexpr NameTable Table{"the dress-up screen", Resources, Layouts};

}
