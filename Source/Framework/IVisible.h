/*
 * Lets an object be shown or hidden by a flag.
 */
#pragma once

namespace Tavrin {

class IVisible
{
public:
    virtual ~IVisible() = default;
    virtual bool IsVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
};

}
