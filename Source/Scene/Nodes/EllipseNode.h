#pragma once
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/ShapeNode.h"
#include "Scene/Nodes/ShapeNodeFactory.h"

// The ellipse inscribed in the node's own box, in its world colour, filled or outlined.
// Hit testing stays the base's rectangle.
class EllipseNode : public ShapeNode
{
public:
    using ShapeNode::ShapeNode;

protected:
    void DrawShape(const Tavrin::Rect<float>& box, const Tavrin::Graphics::DrawSettings& settings,
                   Tavrin::Graphics::ICanvas* canvas) override;
};

class EllipseNodeDescriptor : public ShapeNodeDescriptor
{};

// "ellipsenode": width, height, filled (default true).
class EllipseNodeFactory : public ShapeNodeFactory<EllipseNode, EllipseNodeDescriptor>
{};
