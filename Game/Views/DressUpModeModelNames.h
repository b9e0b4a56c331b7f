#pragma once
#include "App/DataNames.h"

// The dress-up screen's model: her place in the photo.
namespace DressUpModeModelNames {

inline constexpr DataName PhotoOffset{"ModelPhotoOffset", "vector2f"};

inline constexpr DataName Resources[] = {PhotoOffset};
inline constexpr NameTable Table{"the dress-up model", Resources};

}
