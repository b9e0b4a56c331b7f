/*
 * Lets an object be switched on and off by a flag.
 */
#pragma once

namespace Tavrin {

class IEnable
{
public:
    virtual ~IEnable() = default;
    virtual bool IsEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}
