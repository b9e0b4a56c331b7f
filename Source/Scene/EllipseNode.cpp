/*
 * Draws an axis-aligned ellipse that fills the node's width-by-height box, either filled or as an
 * outline, in the node's world colour and clipped to its clip rectangle when clipping is on.
 */
#include "Scene/EllipseNode.h"

#include "Graphics/Drawing.h"

using namespace Tavrin;

EllipseNode::EllipseNode(float width, float height, bool filled) : SceneNode(Label()), filled(filled)
{
    SetWidth(width);
    SetHeight(height);
}

void EllipseNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    // The box sits at the world position plus the draw offset and keeps the node's own size.
    const Rect<float> box(world.x + offset.x, world.y + offset.y, GetWidth(), GetHeight());
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.color = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    if (filled)
        Graphics::DrawFilledEllipse(box, settings, Graphics::GetCurrentCanvas());
    else
        Graphics::DrawLineEllipse(box, settings, Graphics::GetCurrentCanvas());
}
