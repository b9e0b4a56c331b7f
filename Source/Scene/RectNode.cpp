#include "Scene/RectNode.h"

#include "Base/IAttributeContainer.h"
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

SceneNodeDescriptor* RectNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new RectNodeDescriptor;
    d->filled = attributes.GetBool(L"filled", true);
    d->height = attributes.GetFloat(L"height", 0.0f);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* RectNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const RectNodeDescriptor&>(descriptor);
    return new RectNode(d.width, d.height, d.filled);
}
