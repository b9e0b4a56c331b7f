/*
 * Tiles one image over a rectangle whose size is given rather than taken from the image. The
 * constructors pick the image by pointer, name or list frame and then set that size. Draw passes
 * the world bounds and source offset to the tiled-image drawing helper, and HitTest asks the
 * matching alpha helper for the pixel under the point. The setters for image, offset and
 * sensitivity only store values and trigger no other work.
 */
#include "Scene/Nodes/TiledSpriteNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"

#include <cmath>

using namespace Tavrin;

TiledSpriteNode::TiledSpriteNode(IImage* image, const Vector2<float>& size) : SceneNode(Label()), image(image)
{
    SetSize(size);
}

TiledSpriteNode::TiledSpriteNode(Label imageName, const Vector2<float>& size) : SceneNode(Label())
{
    SetImageByName(imageName);
    SetSize(size);
}

TiledSpriteNode::TiledSpriteNode(Label listName, int index, const Vector2<float>& size) : SceneNode(Label())
{
    SetImageFromListByName(listName, index);
    SetSize(size);
}

TiledSpriteNode::TiledSpriteNode(ImageList* list, int index, const Vector2<float>& size) : SceneNode(Label())
{
    SetImageFromList(list, index);
    SetSize(size);
}

void TiledSpriteNode::SetSize(const Vector2<float>& size)
{
    SetWidth(size.x);
    SetHeight(size.y);
}

void TiledSpriteNode::SetImageByName(Label imageName)
{
    image = ResourceHandle<Image>(imageName).Get();
}

void TiledSpriteNode::SetImageFromListByName(Label listName, int index)
{
    SetImageFromList(ResourceHandle<ImageList>(listName).Get(), index);
}

void TiledSpriteNode::SetImageFromList(ImageList* list, int index)
{
    image = list && index >= 0 && index < list->GetCount() ? list->GetImage(index) : nullptr;
}

bool TiledSpriteNode::HitTest(const Vector2<float>& point)
{
    if (!image || alphaSensitivity >= 255)
        return false;
    if (!SceneNode::HitTest(point))
        return false;
    // A sensitivity of zero or less hits the whole rectangle.
    if (alphaSensitivity <= 0)
        return true;
    const Rect<float>& world = GetWorldBounds();
    // Pixel coordinates are taken from the world origin with each side truncated; for example,
    // point (52.9, 30.1) over origin (50.5, 20.0) gives (2, 10).
    const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
    // A scaled node's world rectangle reaches past its local area; the tiled picture has no
    // pixels there, so such points miss (the drawing helper would answer opaque).
    const Vector2<float> area(GetWidth(), GetHeight());
    // Comparing against the truncated area keeps x on whole pixels; for example, width 64.8 allows
    // x up to 63.
    if (x < 0 || y < 0 || float(x) >= std::trunc(area.x) || float(y) >= std::trunc(area.y))
        return false;
    // The test is strictly above, so a tile pixel whose alpha equals the sensitivity misses.
    return Graphics::GetTiledImageAlpha(image, area, sourceOffset.x, sourceOffset.y, x, y) > alphaSensitivity;
}

void TiledSpriteNode::Draw(const Vector2<float>& offset)
{
    if (!image || !IsWorldVisible())
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    // The world colour is set as imageColor rather than color.
    settings.imageColor = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    // Drawing covers the full world rectangle, while HitTest limits hits to the local width and
    // height.
    Rect<float> area = GetWorldBounds();
    area.x += offset.x;
    area.y += offset.y;
    Graphics::DrawTiledImage(image, area, sourceOffset.x, sourceOffset.y, settings, Graphics::GetCurrentCanvas());
}

SceneNodeDescriptor* TiledSpriteNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new TiledSpriteNodeDescriptor;
    d->src = Label(attributes.GetStringCopy(L"src"));
    d->size = Vector2<float>(attributes.GetFloat(L"width", 0.0f), attributes.GetFloat(L"height", 0.0f));
    d->sourceOffset = Vector2<int>(attributes.GetInt(L"srcOffsetX", 0), attributes.GetInt(L"srcOffsetY", 0));
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 0);
    return d;
}

SceneNode* TiledSpriteNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const TiledSpriteNodeDescriptor&>(descriptor);
    // The descriptor names a single image only, and a missing one gives a node that draws nothing
    // and is never hit.
    auto* node = new TiledSpriteNode(ResourceHandle<Image>(d.src).Get(), d.size);
    node->SetAlphaSensitivity(d.alphaSensitivity);
    node->SetSourceOffset(d.sourceOffset.x, d.sourceOffset.y);
    return node;
}
