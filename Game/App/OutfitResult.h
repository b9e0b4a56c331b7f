#pragma once
#include "App/GameConstants.h"
#include "App/ModelLook.h"
#include "Base/Label.h"

#include <cstdint>
#include <vector>

// One of the best outfits of the running level: its score, its items by clothing type (an
// empty Label for an empty slot) and the look of the model who wore it.
struct OutfitResult
{
    std::int32_t score = 0;
    std::vector<Tavrin::Label> items = std::vector<Tavrin::Label>(ClothingTypeCount);
    ModelLook look;
};
