#pragma once
#include "Scene/Controls/MeterComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImageList;
}

// A continuous bar: frame 1 of the list tiled over the whole bar, frame 0 tiled over the part
// filled by value / max, growing from the edge the direction names. The size is fixed at
// construction; value changes never resize the node.
class MeterBarNode : public SceneNode, public MeterComponent
{
public:
    // images: not owned, may be null. size <= 0 takes the fill image's length.
    MeterBarNode(int direction, Tavrin::IImageList* images, Tavrin::Label name = Tavrin::Label());
    MeterBarNode(int direction, int size, Tavrin::IImageList* images, Tavrin::Label name = Tavrin::Label());
    ~MeterBarNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;

    int GetDirection() const { return direction; }
    // The bar length in pixels actually used (0 without pictures).
    int GetLength() const { return length; }
    // Pixels of the bar the current value fills.
    int GetFillLength();

private:
    void Measure();

    Tavrin::IImageList* images;
    int direction;
    int size;
    int length = 0;
};

class MeterBarNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label images;
    int direction = 0;
    int size = 0;
    float max = 0.0f;
    float start = 0.0f;
};

// "meterbarnode": images, direction, size, max, start.
class MeterBarNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
