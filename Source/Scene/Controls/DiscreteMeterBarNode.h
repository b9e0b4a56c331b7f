#pragma once
#include "Scene/Controls/MeterComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImageList;
}

// A row or column of size cells, offset pixels apart: trunc(value / max x size) cells show
// frame 0 (full), the rest frame 1 (empty); the full cells start at the edge the direction
// names. The size is fixed at construction.
class DiscreteMeterBarNode : public SceneNode, public MeterComponent
{
public:
    // images: not owned, may be null.
    DiscreteMeterBarNode(int direction, int size, int offset, Tavrin::IImageList* images,
                         Tavrin::Label name = Tavrin::Label());
    ~DiscreteMeterBarNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;

    int GetCellCount() const { return size; }
    int GetFullCellCount();

private:
    Tavrin::IImageList* images;
    int direction;
    int size;
    int offset;
};

class DiscreteMeterBarNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label images;
    int direction = 0;
    int size = 0;
    int offset = 0;
    float max = 0.0f;
    float start = 0.0f;
};

// "discretemeterbarnode": images, direction, size (cells), offset, max, start.
class DiscreteMeterBarNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
