/*
 * Lets an object's position be read and set as a vector.
 */
#pragma once
#include "Base/Vector2.h"

namespace Tavrin {

class ILocation
{
public:
    virtual ~ILocation() = default;
    virtual const Vector2<float>& GetLocation() = 0;
    virtual void SetLocation(const Vector2<float>& location) = 0;
};

}
