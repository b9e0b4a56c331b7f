#pragma once
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

// The size and fill of a plain shape node (rectangle, ellipse).
class ShapeNodeDescriptor : public SceneNodeDescriptor
{
public:
    float width = 0.0f;
    float height = 0.0f;
    bool filled = true;
};

// Reads "width", "height" and "filled" (default true) into d.
void ReadShapeDescriptor(const Tavrin::IAttributeContainer& attributes, ShapeNodeDescriptor& d);

// The factory of a shape node built as Node(width, height, filled) from a Descriptor.
template <class Node, class Descriptor>
class ShapeNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override
    {
        auto* d = new Descriptor;
        ReadShapeDescriptor(attributes, *d);
        return d;
    }
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override
    {
        const auto& d = dynamic_cast<const Descriptor&>(descriptor);
        return new Node(d.width, d.height, d.filled);
    }
};
