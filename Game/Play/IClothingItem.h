#pragma once

// What the style scoring needs of a clothing item in play.
class IClothingItem
{
public:
    virtual ~IClothingItem() = default;
    // A ClothingType.
    virtual int GetClothingType() const = 0;
};
