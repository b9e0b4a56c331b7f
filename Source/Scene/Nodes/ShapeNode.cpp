/*
 * Gives plain shapes one drawing path: Draw builds the on-canvas box and the colour and clip
 * settings, then hands them to the subclass's DrawShape.
 */
#include "Scene/Nodes/ShapeNode.h"

#include "Graphics/Drawing.h"

using namespace Tavrin;

ShapeNode::ShapeNode(float width, float height, bool filled) : SceneNode(Label()), filled(filled)
{
    SetWidth(width);
    SetHeight(height);
}

void ShapeNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    // The position comes from the world bounds but the size from the node's own width and height,
    // so the shape keeps its local size even when the world rectangle differs.
    const Rect<float> box(world.x + offset.x, world.y + offset.y, GetWidth(), GetHeight());
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.color = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    DrawShape(box, settings, Graphics::GetCurrentCanvas());
}
