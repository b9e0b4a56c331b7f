#pragma once
#include "Base/Label.h"

#include <cstdint>
#include <vector>

// One stage: its level names in play order.
struct StageData
{
    virtual ~StageData() = default;

    std::int32_t num = 0;
    std::vector<Tavrin::Label> levels;
};
