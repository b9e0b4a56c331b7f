#pragma once
#include "Scene/UI/DrawableObject.h"

namespace Tavrin {

class IImageList;

// A horizontal bar from three frames (left cap, middle, right cap) over its width, tinted by
// its colour; nothing when the colour's alpha is 0. Its bounds are (x, y, width, 0).
class ThreeBrushObject : public DrawableObject, public BoundsComponent, public VisibleComponent, public ColorComponent
{
public:
    ThreeBrushObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width);

    Label GetName() const override { return name; }
    float GetDepth() override { return layer; }
    void Draw() override;

private:
    Label name;
    IImageList* images;
    float layer;
};

}
