/*
 * Small base classes that each implement one interface with the field behind it, so a UI object
 * gains location, bounds, colour, alpha, visibility or scale by inheriting the matching class.
 * ColorComponent defaults to opaque white, and visibility, alpha and scale default to on, 1 and
 * (1, 1). BoundsComponent stores its location inside its rectangle instead of holding a separate
 * one.
 */
#pragma once
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Framework/IBounds.h"
#include "Framework/IDrawable.h"
#include "Framework/IEnable.h"
#include "Framework/IVisible.h"
#include "Scene/Tree/EnableComponent.h"
#include "Scene/Nodes/FontComponent.h"
#include "Scene/UI/UIInterfaces.h"

namespace Tavrin {

// Mix-ins that each implement one interface with the field behind it. UI objects (and scene
// nodes) inherit them; the object database finds the interfaces by dynamic cast.

class DrawableComponent : public IDrawable
{
public:
    // Depth 0 and an empty Draw are the defaults for classes that do not override them.
    float GetDepth() override { return 0.0f; }
    void Draw() override {}
};

class LocationComponent : public ILocation
{
public:
    const Vector2<float>& GetLocation() override { return location; }
    void SetLocation(const Vector2<float>& value) override { location = value; }

protected:
    Vector2<float> location;
};

// Half-open rectangle: x <= px < x + width, y <= py < y + height.
class BoundsComponent : public IBounds
{
public:
    BoundsComponent() = default;
    BoundsComponent(float x, float y, float width, float height) : bounds(x, y, width, height) {}

    // GetPosition's result is copied into a member so that a reference can be returned. The
    // reference stays valid but shows the bounds only as of the last call.
    const Vector2<float>& GetLocation() override
    {
        location = bounds.GetPosition();
        return location;
    }
    // Moves the rectangle and keeps its width and height.
    void SetLocation(const Vector2<float>& value) override
    {
        bounds.x = value.x;
        bounds.y = value.y;
    }
    const Rect<float>& GetBounds() override { return bounds; }
    void SetBounds(const Rect<float>& value) override { bounds = value; }
    bool Contains(float x, float y) override { return bounds.Contains(x, y); }

protected:
    Rect<float> bounds;

private:
    Vector2<float> location;  // backs the reference GetLocation returns
};

class ColorComponent : public IColor
{
public:
    // Alpha is the colour's alpha channel, so SetAlpha and SetColor change the same value.
    float GetAlpha() override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    const ColorF& GetColor() override { return color; }
    void SetColor(const ColorF& value) override { color = value; }

protected:
    ColorF color{1.0f, 1.0f, 1.0f, 1.0f};
};

class AlphaComponent : public IAlpha
{
public:
    float GetAlpha() override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }

protected:
    float alpha = 1.0f;
};

class VisibleComponent : public IVisible
{
public:
    bool IsVisible() override { return visible; }
    void SetVisible(bool value) override { visible = value; }

protected:
    bool visible = true;
};

class ScaleComponent : public IScale
{
public:
    const Vector2<float>& GetScale() override { return scale; }
    void SetScale(const Vector2<float>& value) override { scale = value; }

protected:
    Vector2<float> scale{1.0f, 1.0f};
};

}
