/*
 * Draws a resizable panel as the nine-brush of an image list, and builds it from attributes. The
 * int size setters round the middle span to whole tiles using the corner and edge image sizes,
 * while the constructor takes its size as given. The image-size queries give 0 without a list.
 */
#include "Scene/Nodes/BackgroundNode.h"

#include "Scene/Controls/ControlHelpers.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"

using namespace Tavrin;

namespace {

// size rounded so that size - first - last is a multiple of middle, plus one more tile.
int RoundToTiles(int size, int first, int last, int middle)
{
    // Only when the corners leave room and the tile has a size. For example, 100 with corners 10
    // and 10 and a tile of 24 gives 80 % 24 = 8, then 100 + 24 - 8 = 116, a middle of four tiles.
    if (first + last < size && middle > 0)
        size = size + middle - ((size - first - last) % middle);
    return size;
}

}

BackgroundNode::BackgroundNode(Label name, const Vector2<float>& position, IImageList* images, float width,
                               float height)
    : SceneNode(name),
      images(images)
{
    SetPosition(position);
    SceneNode::SetWidth(width);
    SceneNode::SetHeight(height);
}

void BackgroundNode::SetWidth(int width)
{
    // Top row: images 0 and 2 are the ends and 1 is the tile.
    if (images)
        width = RoundToTiles(width, images->GetWidth(0), images->GetWidth(2), images->GetWidth(1));
    SceneNode::SetWidth(float(width));
}

void BackgroundNode::SetHeight(int height)
{
    // Left column: images 0 and 6 are the ends and 3 is the tile.
    if (images)
        height = RoundToTiles(height, images->GetHeight(0), images->GetHeight(6), images->GetHeight(3));
    SceneNode::SetHeight(float(height));
}

Vector2<float> BackgroundNode::GetImageSize(int index) const
{
    return Vector2<float>(GetImageWidth(index), GetImageHeight(index));
}

float BackgroundNode::GetImageWidth(int index) const
{
    return images ? float(images->GetWidth(index)) : 0.0f;
}

float BackgroundNode::GetImageHeight(int index) const
{
    return images ? float(images->GetHeight(index)) : 0.0f;
}

void BackgroundNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible() || !images)
        return;
    const Rect<float>& world = GetWorldBounds();
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    // Uses the base float size at the world position plus offset, with the brush starting at image
    // 0.
    Graphics::DrawNineBrush(images, 0, world.x + offset.x, world.y + offset.y, SceneNode::GetWidth(),
                            SceneNode::GetHeight(), settings, Graphics::GetCurrentCanvas());
}

SceneNodeDescriptor* BackgroundNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new BackgroundNodeDescriptor;
    d->height = attributes.GetFloat(L"height", 0.0f);
    d->width = attributes.GetFloat(L"width", 0.0f);
    // The attribute is wide, and the label is made from its narrow copy.
    d->images = Label(ToNarrow(attributes.GetStringCopy(L"images")));
    return d;
}

SceneNode* BackgroundNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const BackgroundNodeDescriptor&>(descriptor);
    // Unnamed and at the origin. The node stores what the handle returns, and Draw skips a null
    // list.
    return new BackgroundNode(Label(), Vector2<float>(), ResourceHandle<IImageList>(d.images).Get(), d.width, d.height);
}
