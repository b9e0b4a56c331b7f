#pragma once
#include "Scene/SceneNode.h"
#include "Scene/SceneNodeFactory.h"
#include "Scene/ShapeNodeFactory.h"

// A rectangle over the node's own box in its world colour, filled or outlined.
class RectNode : public SceneNode
{
public:
    RectNode(float width, float height, bool filled);
    ~RectNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;
    void SetFilled(bool value) { filled = value; }
    bool IsFilled() const { return filled; }

private:
    bool filled;
};

class RectNodeDescriptor : public ShapeNodeDescriptor
{
};

// "rectnode": width, height, filled (default true).
class RectNodeFactory : public ShapeNodeFactory<RectNode, RectNodeDescriptor>
{
};
