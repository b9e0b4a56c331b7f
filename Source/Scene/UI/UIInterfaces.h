#pragma once
#include "Base/ColorF.h"
#include "Base/Vector2.h"

namespace Tavrin {

// Interfaces of the UI objects besides those the object database knows (IDrawable, IBounds,
// IVisible, IEnable, IInputHandler in Framework) and the font ones (Scene/FontComponent.h).

class IAlpha
{
public:
    virtual ~IAlpha() = default;
    virtual float GetAlpha() = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class IColor : public IAlpha
{
public:
    virtual const ColorF& GetColor() = 0;
    virtual void SetColor(const ColorF& color) = 0;
};

class IScale
{
public:
    virtual ~IScale() = default;
    virtual const Vector2<float>& GetScale() = 0;
    virtual void SetScale(const Vector2<float>& scale) = 0;
};

}
