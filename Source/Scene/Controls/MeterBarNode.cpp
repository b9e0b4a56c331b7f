/*
 * Draws a meter as a bar: image 1 of the list is tiled along the whole bar as the back, and image
 * 0 is tiled over the part value / max fills. Measure fixes the bar length and node size once,
 * from the size argument or image 0, when the node is built. GetFillLength turns the value held by
 * MeterComponent into pixels, and Draw places those pixels at the edge the direction names.
 * MeterBarNodeFactory reads direction, size, images, max and start, then sets max before the start
 * value.
 */
#include "Scene/Controls/MeterBarNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Scene/Controls/ControlHelpers.h"

#include <algorithm>

using namespace Tavrin;

namespace {

bool IsHorizontal(int direction)
{
    return direction == MeterLeftToRight || direction == MeterRightToLeft;
}

bool IsKnownDirection(int direction)
{
    // Matches the four MeterDirection values, 0 to 3.
    return direction >= 0 && direction <= 3;
}

}

MeterBarNode::MeterBarNode(int direction, IImageList* images, Label name) : MeterBarNode(direction, 0, images, name)
{
}

// The node's size comes from Measure here and is never recomputed.
MeterBarNode::MeterBarNode(int direction, int size, IImageList* images, Label name)
    : SceneNode(name),
      images(images),
      direction(direction),
      size(size)
{
    Measure();
}

void MeterBarNode::Measure()
{
    // Stays 0 when there are no images or the direction is unknown.
    length = 0;
    if (!images || images->GetCount() == 0)
    {
        SetWidth(0.0f);
        SetHeight(0.0f);
        return;
    }
    // An unknown direction leaves the node's size as it was.
    if (!IsKnownDirection(direction))
        return;
    const int w0 = images->GetWidth(0), h0 = images->GetHeight(0);
    if (IsHorizontal(direction))
    {
        // A size of 0 or less takes image 0's length, e.g. image 0 of 8 by 20 running topToBottom
        // gives a node 8 wide and 20 high with length 20.
        length = size > 0 ? size : w0;
        SetWidth(float(length));
        SetHeight(float(h0));
    }
    else
    {
        length = size > 0 ? size : h0;
        SetWidth(float(w0));
        SetHeight(float(length));
    }
}

int MeterBarNode::GetFillLength()
{
    // Without a positive max nothing fills, and there is no division by zero.
    if (max <= 0.0f)
        return 0;
    // Truncated toward zero, e.g. value 30, max 120, length 200 gives 50.
    const int fill = int(value / max * float(length));
    return std::min(std::max(fill, 0), length);
}

void MeterBarNode::Draw(const Vector2<float>& offset)
{
    if (!images || images->GetCount() == 0 || !IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const float x = world.x + offset.x, y = world.y + offset.y;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.imageColor = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();

    // Frames are drawn through single-image lists only when the list holds images; a list of
    // another kind has no image to tile and draws nothing.
    auto* list = dynamic_cast<ImageList*>(images);
    IImage* fillImage = list ? list->GetImage(0) : nullptr;
    IImage* backImage = list ? list->GetImage(1) : nullptr;
    const bool horizontal = IsHorizontal(direction);
    if (backImage)
    {
        if (horizontal)
            Graphics::DrawHorizontalTiledImage(backImage, x, y, float(length), 0, settings, canvas);
        else
            Graphics::DrawVerticalTiledImage(backImage, x, y, float(length), 0, settings, canvas);
    }
    const int fill = GetFillLength();
    if (fill <= 0 || !fillImage)
        return;
    // The gap before the fill on reversed bars, e.g. length 200 and fill 50 give 150, so the fill
    // ends at the far edge.
    const int d = length - fill;
    switch (direction)
    {
    case MeterLeftToRight: Graphics::DrawHorizontalTiledImage(fillImage, x, y, float(fill), 0, settings, canvas); break;
    case MeterRightToLeft:
        Graphics::DrawHorizontalTiledImage(fillImage, x + float(d), y, float(fill), d, settings, canvas);
        break;
    case MeterTopToBottom: Graphics::DrawVerticalTiledImage(fillImage, x, y, float(fill), 0, settings, canvas); break;
    case MeterBottomToTop:
        Graphics::DrawVerticalTiledImage(fillImage, x, y + float(d), float(fill), d, settings, canvas);
        break;
    default: break;
    }
}

SceneNodeDescriptor* MeterBarNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new MeterBarNodeDescriptor;
    d->direction = ParseMeterDirection(attributes.GetStringCopy(L"direction"));
    // A negative size becomes 0, which Measure reads as the image's length.
    d->size = std::max(attributes.GetInt(L"size", 0), 0);
    d->start = attributes.GetFloat(L"start", 0.0f);
    d->max = attributes.GetFloat(L"max", 0.0f);
    d->images = AttributeLabel(attributes, L"images");
    return d;
}

SceneNode* MeterBarNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const MeterBarNodeDescriptor&>(descriptor);
    auto* node = new MeterBarNode(d.direction, d.size, ResourceHandle<IImageList>(d.images).Get());
    // Max is set first; with the default max of 0, SetValue would clamp the start value to 0.
    node->SetMax(d.max);
    node->SetValue(d.start);
    return node;
}
