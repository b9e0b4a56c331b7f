/*
 * Names the style card's resources and nodes and lists which nodes each layout holds. The card
 * layout holds the text, the columns, the photo anchor and the suit frames under "styleCard". The
 * separate photo layout holds the figure parts under "modelBody". StyleCardMode reads these names
 * when it fills the card.
 */
#pragma once
#include "App/DataNames.h"

// The data the style card reads by name.
namespace StyleCardNames {

inline constexpr DataName Layout{"styleCardLayout", "scenelayout"};
inline constexpr DataName PhotoLayout{"styleCardPhotoLayout", "scenelayout"};
// Indexed by photo place (0 to 7). A place with no entry leaves the photo at its default position.
inline constexpr DataName PhotoOffsets{"styleCardPhotoOffsets", "vector2farray"};
// Indexed by garment type, not by place.
inline constexpr DataName PhotoClothingOffsets{"styleCardPhotoClothingOffsets", "vector2farray"};
inline constexpr DataName ClothingMask{"clothing_frame_mask", "image"};
// Used in place of ClothingMask for a suit, whose photo spans two places.
inline constexpr DataName SuitMask{"suit_frame_mask", "image"};

inline constexpr const char* Card = "styleCard";
inline constexpr const char* Mask = "mask";
inline constexpr const char* StyleName = "styleName";
inline constexpr const char* Description = "style_description";
// Filled in order. FillColumns moves to the next entry once the current one passes the height
// limit and stops after the third.
inline constexpr const char* Columns[] = {"attList_1", "attList_2", "attList_3"};
inline constexpr const char* PhotoAttach = "photoAttach";
inline constexpr const char* OKButton = "OKButton";
// A suit's frame over each pair of places.
inline constexpr NumberedNode SuitFrames{"suit_frame%d", 1, 4};
// The photo's figure, and its part shown for each garment type.
inline constexpr const char* ModelBody = "modelBody";
// Indexed by clothing type, so the order must stay tops, bottoms, shoes, suit: type 3, the suit,
// shows "body".
inline constexpr const char* ModelParts[] = {"top", "bottom", "shoe", "body"};

inline constexpr DataName Resources[] = {Layout,       PhotoLayout, PhotoOffsets, PhotoClothingOffsets,
                                         ClothingMask, SuitMask};
inline constexpr const char* CardPath[] = {Card};
inline constexpr const char* CardNodes[] = {Mask,       StyleName,  Description, Columns[0],
                                            Columns[1], Columns[2], PhotoAttach};
inline constexpr NumberedNode CardFrames[] = {SuitFrames};
inline constexpr const char* Buttons[] = {OKButton};
inline constexpr const char* ModelBodyPath[] = {ModelBody};
// The third entry belongs to the photo layout, not the card's.
inline constexpr LayoutNodes Layouts[] = {
    {Layout, CardNodes, CardFrames, CardPath},
    {Layout, Buttons},
    {PhotoLayout, ModelParts, {}, ModelBodyPath},
};
inline constexpr NameTable Table{"the style card", Resources, Layouts};

}
