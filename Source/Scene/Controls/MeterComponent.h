#pragma once
#include "Scene/Controls/IMeter.h"

#include <string>

// The value and maximum behind IMeter; always 0 <= value <= max.
class MeterComponent : public IMeter
{
public:
    float GetValue() override { return value; }
    void SetValue(float newValue) override;
    float GetMax() override { return max; }
    // Clamps the stored value again through the virtual SetValue.
    void SetMax(float newMax) override;

protected:
    float value = 0.0f;
    float max = 0.0f;
};

// Fill directions of the meter nodes.
enum MeterDirection
{
    MeterLeftToRight = 0,
    MeterRightToLeft = 1,
    MeterTopToBottom = 2,
    MeterBottomToTop = 3,
};

// "leftToRight", "rightToLeft", "topToBottom", "bottomToTop" (exact); anything else 0.
int ParseMeterDirection(const std::wstring& text);
