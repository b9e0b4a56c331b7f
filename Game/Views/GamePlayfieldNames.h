#pragma once
#include "App/DataNames.h"

// The game screen's playfield, below the layers' Playfield: the rooms, the poster, the racks'
// holders and the layers the level's views use.
namespace GamePlayfieldNames {

inline constexpr DataName Layout{"gamePlayfieldLayout", "scenelayout"};

inline constexpr const char* Root = "gamePlayfield";
// The rooms: one layout of numbered rooms for each room count.
inline constexpr const char* Rooms = "dressing_rooms";
inline constexpr const char* RoomLayout = "roomLayout_%d";
inline constexpr const char* Room = "room_%d";
inline constexpr const char* Poster = "SignatureOutfitPoster";
inline constexpr const char* PosterBackground = "BG";
inline constexpr const char* CheckMarks = "checkMarks";
inline constexpr NumberedNode CheckMarkNumbers{"%d", 1, 3};
inline constexpr const char* DropLayer = "dropAllClothingLayer";
inline constexpr const char* NotificationMask = "notificationMaskLayer";
inline constexpr const char* HelperLayer = "backStageHelperLayer";
// A rack's holder: this and the rack's shape name, and the main rack's wide one after it.
inline constexpr const char* RackHolder = "Rack";
inline constexpr const char* WideHolder = "Wide";

inline constexpr DataName Resources[] = {Layout};
inline constexpr const char* RootPath[] = {Root};
inline constexpr const char* RootNodes[] = {Rooms, Poster, DropLayer, NotificationMask, HelperLayer};
inline constexpr const char* PosterPath[] = {Root, Poster};
inline constexpr const char* PosterNodes[] = {PosterBackground};
inline constexpr const char* CheckMarksPath[] = {Root, Poster, CheckMarks};
inline constexpr NumberedNode CheckMarkNodes[] = {CheckMarkNumbers};
inline constexpr LayoutNodes Layouts[] = {
    {Layout, RootNodes, {}, RootPath},
    {Layout, PosterNodes, {}, PosterPath},
    {Layout, {}, CheckMarkNodes, CheckMarksPath},
};
inline constexpr NameTable Table{"the game screen's playfield", Resources, Layouts};

}
