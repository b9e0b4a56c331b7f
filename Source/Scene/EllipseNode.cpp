#include "Scene/EllipseNode.h"

#include "Base/IAttributeContainer.h"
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

SceneNodeDescriptor* EllipseNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new EllipseNodeDescriptor;
    d->filled = attributes.GetBool(L"filled", true);
    d->height = attributes.GetFloat(L"height", 0.0f);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* EllipseNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const EllipseNodeDescriptor&>(descriptor);
    return new EllipseNode(d.width, d.height, d.filled);
}
