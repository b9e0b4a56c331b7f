#pragma once

// A value between 0 and a maximum.
class IMeter
{
public:
    virtual float GetValue() = 0;
    virtual void SetValue(float value) = 0;
    virtual float GetMax() = 0;
    virtual void SetMax(float max) = 0;
    virtual ~IMeter() = default;
};
