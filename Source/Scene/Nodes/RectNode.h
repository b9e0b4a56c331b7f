#pragma once
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/ShapeNode.h"
#include "Scene/Nodes/ShapeNodeFactory.h"

// A rectangle over the node's own box in its world colour, filled or outlined.
class RectNode : public ShapeNode
{
public:
    using ShapeNode::ShapeNode;

protected:
    void DrawShape(const Tavrin::Rect<float>& box, const Tavrin::Graphics::DrawSettings& settings,
                   Tavrin::Graphics::ICanvas* canvas) override;
};

class RectNodeDescriptor : public ShapeNodeDescriptor
{};

// "rectnode": width, height, filled (default true).
class RectNodeFactory : public ShapeNodeFactory<RectNode, RectNodeDescriptor>
{};
