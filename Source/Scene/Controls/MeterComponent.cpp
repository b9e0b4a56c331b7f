/*
 * Keeps a meter's value between 0 and max, with NaN read as 0, and turns direction names into
 * MeterDirection values.
 */
#include "Scene/Controls/MeterComponent.h"

#include <algorithm>
#include <cmath>

void MeterComponent::SetValue(float newValue)
{
    if (std::isnan(newValue))
        newValue = 0.0f;
    value = std::min(std::max(newValue, 0.0f), max);
}

void MeterComponent::SetMax(float newMax)
{
    max = std::isnan(newMax) ? 0.0f : std::max(newMax, 0.0f);
    // Lowering max pulls a larger stored value down to it.
    SetValue(value);
}

int ParseMeterDirection(const std::wstring& text)
{
    static const wchar_t* const names[] = {L"leftToRight", L"rightToLeft", L"topToBottom", L"bottomToTop"};
    for (int i = 0; i < 4; ++i)
        if (text == names[i])
            return i;
    return MeterLeftToRight;
}
