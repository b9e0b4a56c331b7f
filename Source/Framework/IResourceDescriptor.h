#pragma once
#include "Base/Label.h"

#include <string>

namespace Tavrin {

// Every resource held by the resource manager.
class IResourceDescriptor
{
public:
    virtual ~IResourceDescriptor() = default;
    // The name of the resource file (no folder, no extension) that defined it.
    virtual std::wstring GetFileName() const = 0;
    virtual Label GetName() const = 0;
};

}
