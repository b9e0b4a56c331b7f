#pragma once
#include "Base/Label.h"
#include "Scene/UI/DrawableObject.h"

namespace Tavrin {

// A located, coloured, drawable object with no bounds and no input. hAlign/vAlign say which
// point of the drawing the location is (0 left/top, 1 centre/middle, 2 right/bottom); flip
// bit 0 mirrors left-right, bit 1 top-bottom.
class SpriteObject : public DrawableObject, public LocationComponent, public ColorComponent, public VisibleComponent
{
public:
    SpriteObject(const Label& name, float layer) : name(name), layer(layer) {}

    Label GetName() const override { return name; }
    float GetDepth() override { return layer; }

    void SetHAlign(int value) { hAlign = value; }
    void SetVAlign(int value) { vAlign = value; }
    void SetFlip(int value) { flip = value; }
    int GetHAlign() const { return hAlign; }
    int GetVAlign() const { return vAlign; }
    int GetFlip() const { return flip; }

protected:
    Label name;
    float layer;
    int hAlign = 0;
    int vAlign = 0;
    int flip = 0;
};

}
