#pragma once
#include "App/DataNames.h"

// The model figure and the views that draw it (on the booths, the runway, the photographs,
// the poster, the intro and outro, the dress-up mirror): the data they read by name. The
// figure's layer paths and look lists are the tables of App/GameConstants.
namespace FigureNames {

inline constexpr DataName Layout{"modelLayout", "scenelayout", true};
inline constexpr DataName RenderedImageOffset{"modelRenderedImageOffset", "vector2f"};
inline constexpr DataName BackLayers{"Model_backLayers", "imagelist", true};
inline constexpr DataName AccessoryBackLayers{"Model_AccessoryBackLayers", "imagelist", true};
inline constexpr DataName BackLayerOffset{"ClothingOffset-backLayer", "vector2f", true};
inline constexpr DataName AccessoryBackLayerOffset{"AccessoryOffset-backLayer", "vector2f", true};
inline constexpr DataName ClickRectSizes{"clothingClickRectWidthHeight", "vector2farray", true};
inline constexpr DataName ClickRectOffsets{"clothingClickRectOffsets", "vector2farray", true};
inline constexpr DataName AccessoryBackClickSize{"AccessoryClickRectBack_size", "vector2f", true};
inline constexpr DataName AccessoryBackClickOffset{"AccessoryClickRectBack_offset", "vector2f", true};
// The photographs' background, the same for every picture set.
inline constexpr DataName PhotoBackground{"DressUp_photoBG", "image"};
// The dress-up figure's own picture set: the figure's names (but the photographs' background),
// the looks' lists, the skin tones' sprite types and the categories' lists and offsets once
// more, with this in front (see FigureSetName).
inline constexpr const char* DressUpSet = "DressUp";
// A clothing category's lists and offset: these and the category's name.
inline constexpr const char* ModelListPrefix = "Model_";
inline constexpr const char* HangerListPrefix = "Hanger_";
inline constexpr const char* OffsetPrefix = "ClothingOffset-";

// The figure's nodes found by name.
inline constexpr const char* ImageBounds = "modelImageBounds";
inline constexpr const char* PhotoBackgroundNode = "Photo_BG";
inline constexpr const char* SuperModelLayer = "superModelEffectLayer";
// Where a worn item's hint tag hangs, for tops, bottoms and shoes.
inline constexpr const char* HintAnchors[] = {"HintsTopTag", "HintsBottomTag", "HintsShoeTag"};

inline constexpr DataName Resources[] = {Layout,
                                         RenderedImageOffset,
                                         BackLayers,
                                         AccessoryBackLayers,
                                         BackLayerOffset,
                                         AccessoryBackLayerOffset,
                                         ClickRectSizes,
                                         ClickRectOffsets,
                                         AccessoryBackClickSize,
                                         AccessoryBackClickOffset,
                                         PhotoBackground};
inline constexpr const char* Nodes[] = {ImageBounds,    PhotoBackgroundNode, SuperModelLayer,
                                        HintAnchors[0], HintAnchors[1],      HintAnchors[2]};
inline constexpr LayoutNodes Layouts[] = {{Layout, Nodes, {}, {}, true}};
inline constexpr NameTable Table{"the model figure", Resources, Layouts};

}
