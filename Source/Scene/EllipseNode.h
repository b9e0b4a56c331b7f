#pragma once
#include "Scene/SceneNode.h"
#include "Scene/SceneNodeFactory.h"
#include "Scene/ShapeNodeFactory.h"

// The ellipse inscribed in the node's own box, in its world colour, filled or outlined.
// Hit testing stays the base's rectangle.
class EllipseNode : public SceneNode
{
public:
    EllipseNode(float width, float height, bool filled);
    ~EllipseNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;
    void SetFilled(bool value) { filled = value; }
    bool IsFilled() const { return filled; }

private:
    bool filled;
};

class EllipseNodeDescriptor : public ShapeNodeDescriptor
{
};

// "ellipsenode": width, height, filled (default true).
class EllipseNodeFactory : public ShapeNodeFactory<EllipseNode, EllipseNodeDescriptor>
{
};
