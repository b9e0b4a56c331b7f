#pragma once
#include "Framework/IResourceFactory.h"

// The bounds of a range to draw a random value from; min <= max is not checked.
struct RandomRange
{
    float min = 0.0f;
    float max = 0.0f;
};

// "randomrange": "min" and "max" (floats, default 0) into a value resource of RandomRange.
class RandomRangeResourceFactory : public Tavrin::IResourceFactory
{
public:
    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};
