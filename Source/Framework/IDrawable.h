#pragma once

namespace Tavrin {

// Drawn by the object database in ascending depth (equal depths in order of registration).
class IDrawable
{
public:
    virtual ~IDrawable() = default;
    virtual float GetDepth() = 0;
    virtual void Draw() = 0;
};

}
