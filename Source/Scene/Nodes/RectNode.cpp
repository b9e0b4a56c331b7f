/*
 * Supplies the rectangle step of ShapeNode drawing, where the filled flag picks a solid fill or an
 * outline of the box.
 */
#include "Scene/Nodes/RectNode.h"

#include "Graphics/Drawing.h"

using namespace Tavrin;

void RectNode::DrawShape(const Rect<float>& box, const Graphics::DrawSettings& settings, Graphics::ICanvas* canvas)
{
    if (IsFilled())
        Graphics::DrawFilledRectF(box, settings, canvas);
    else
        Graphics::DrawRect(box, settings, canvas);
}
