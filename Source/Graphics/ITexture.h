#pragma once
#include "Base/IReferenced.h"

namespace Tavrin {

// Device copy of an image, attached by a hardware platform on first use.
class ITexture : public IReferenced
{
public:
    // Drops the device copy; it is rebuilt from the image's pixels on next use.
    virtual void Refresh() = 0;
};

}
