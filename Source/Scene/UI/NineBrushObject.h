#pragma once
#include "Scene/UI/DrawableObject.h"

namespace Tavrin {

class IImageList;

// A framed panel from nine frames (three rows of three-image brushes) into its bounds, at its
// alpha; nothing when the alpha is 0.
class NineBrushObject : public DrawableObject, public BoundsComponent, public AlphaComponent, public VisibleComponent
{
public:
    NineBrushObject(const Label& name, float layer, const Vector2<float>& location, float width, float height,
                    IImageList* images);

    Label GetName() const override { return name; }
    float GetDepth() override { return layer; }
    void Draw() override;

private:
    Label name;
    IImageList* images;
    float layer;
};

}
