/*
 * Draws the ellipse inside the box the shape base passes in, filled or as an outline.
 */
#include "Scene/Nodes/EllipseNode.h"

#include "Graphics/Drawing.h"

using namespace Tavrin;

void EllipseNode::DrawShape(const Rect<float>& box, const Graphics::DrawSettings& settings, Graphics::ICanvas* canvas)
{
    if (IsFilled())
        Graphics::DrawFilledEllipse(box, settings, canvas);
    else
        Graphics::DrawLineEllipse(box, settings, canvas);
}
