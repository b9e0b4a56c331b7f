#pragma once
#include "App/DataNames.h"

// The dress-up screen's model: her size in the mirror and her place in the photo.
namespace DressUpModeModelNames {

inline constexpr DataName FigureScale{"DressUpFigureScale", "float"};
inline constexpr DataName PhotoOffset{"ModelPhotoOffset", "vector2f"};

inline constexpr DataName Resources[] = {FigureScale, PhotoOffset};
inline constexpr NameTable Table{"the dress-up model", Resources};

}
