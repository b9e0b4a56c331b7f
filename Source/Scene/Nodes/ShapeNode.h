#pragma once
#include "Graphics/DrawSettings.h"
#include "Scene/Tree/SceneNode.h"

namespace Tavrin::Graphics {
class ICanvas;
}

// A plain shape over the node's own box in its world colour, filled or outlined.
class ShapeNode : public SceneNode
{
public:
    ShapeNode(float width, float height, bool filled);

    void Draw(const Tavrin::Vector2<float>& offset) override;
    void SetFilled(bool value) { filled = value; }
    bool IsFilled() const { return filled; }

protected:
    // box: the node's box on the canvas; settings carry the colour and clip.
    virtual void DrawShape(const Tavrin::Rect<float>& box, const Tavrin::Graphics::DrawSettings& settings,
                           Tavrin::Graphics::ICanvas* canvas) = 0;

private:
    bool filled;
};
