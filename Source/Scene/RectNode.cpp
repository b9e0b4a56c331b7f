/*
 * Draws a RectNode as a filled or outlined rectangle in its world colour, clipped to its clip
 * rectangle when clipping is enabled.
 */
#include "Scene/RectNode.h"

#include "Graphics/Drawing.h"

using namespace Tavrin;

RectNode::RectNode(float width, float height, bool filled) : SceneNode(Label()), filled(filled)
{
    SetWidth(width);
    SetHeight(height);
}

void RectNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    // The position is the world position shifted by offset, while the size is the node's own width
    // and height, not the world bounds' size.
    const Rect<float> box(world.x + offset.x, world.y + offset.y, GetWidth(), GetHeight());
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.color = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    if (filled)
        Graphics::DrawFilledRectF(box, settings, Graphics::GetCurrentCanvas());
    else
        Graphics::DrawRect(box, settings, Graphics::GetCurrentCanvas());
}
