#pragma once
#include "Base/Rect.h"
#include "Framework/ILocation.h"

namespace Tavrin {

// Contains is the hit test the object database uses for hover.
class IBounds : public ILocation
{
public:
    virtual const Rect<float>& GetBounds() = 0;
    virtual void SetBounds(const Rect<float>& bounds) = 0;
    virtual bool Contains(float x, float y) = 0;
};

}
