/*
 * Draws a meter as a strip of equal cells. The constructor sizes the node from image 0 and the
 * cell count. GetFullCellCount turns value and max into a count of full cells. Draw lays out full
 * cells (frame 0) and empty cells (frame 1), with the full ones starting at the edge the direction
 * names. The factory clamps size and offset at zero and sets max before the starting value.
 */
#include "Scene/Controls/DiscreteMeterBarNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"

#include <algorithm>

using namespace Tavrin;

DiscreteMeterBarNode::DiscreteMeterBarNode(int direction, int size, int offset, IImageList* images, Label name)
    : SceneNode(name),
      images(images),
      direction(direction),
      size(size),
      offset(offset)
{
    // Without images the node has zero size, and Draw returns early as well.
    if (!images || images->GetCount() == 0)
    {
        SetWidth(0.0f);
        SetHeight(0.0f);
        return;
    }
    const int w0 = images->GetWidth(0), h0 = images->GetHeight(0);
    if (direction == MeterLeftToRight || direction == MeterRightToLeft)
    {
        // Cells plus the gaps between them: 5 cells 16 wide with offset 2 give 16*5 + 4*2 = 88;
        // zero cells would give -offset, which is clamped to 0.
        SetWidth(float(std::max(w0 * size + (size - 1) * offset, 0)));
        SetHeight(float(h0));
    }
    else if (direction == MeterTopToBottom || direction == MeterBottomToTop)
    {
        SetWidth(float(w0));
        SetHeight(float(std::max(h0 * size + (size - 1) * offset, 0)));
    }
}

int DiscreteMeterBarNode::GetFullCellCount()
{
    // A zero or negative max shows every cell empty and avoids dividing by it.
    if (max <= 0.0f)
        return 0;
    // The count is truncated and clamped to 0..size: value 3, max 10 and size 5 give 1.5, so 1
    // full cell and 4 empty; a value above max fills every cell.
    return std::min(std::max(int(value / max * float(size)), 0), size);
}

void DiscreteMeterBarNode::Draw(const Vector2<float>& drawOffset)
{
    // A direction outside 0..3 draws nothing.
    if (!images || images->GetCount() == 0 || !IsWorldVisible() || direction < 0 || direction > 3)
        return;
    const Rect<float>& world = GetWorldBounds();
    float x = world.x + drawOffset.x, y = world.y + drawOffset.y;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.imageColor = GetWorldColor();
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();

    const bool horizontal = direction == MeterLeftToRight || direction == MeterRightToLeft;
    // The pen moves one cell extent plus the gap for each cell.
    const float step = float((horizontal ? images->GetWidth(0) : images->GetHeight(0)) + offset);
    const int full = GetFullCellCount();
    const int empty = size - full;
    auto drawCells = [&](int frame, int count) {
        for (int i = 0; i < count; ++i)
        {
            images->Draw(frame, x, y, settings, canvas);
            (horizontal ? x : y) += step;
        }
    };
    if (direction == MeterLeftToRight || direction == MeterTopToBottom)
    {
        drawCells(0, full);
        drawCells(1, empty);
    }
    else
    {
        // The reversed directions draw the empty cells first, so the full cells end at the right
        // or bottom edge.
        drawCells(1, empty);
        drawCells(0, full);
    }
}

SceneNodeDescriptor* DiscreteMeterBarNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new DiscreteMeterBarNodeDescriptor;
    d->direction = ParseMeterDirection(attributes.GetStringCopy(L"direction"));
    d->size = std::max(attributes.GetInt(L"size", 0), 0);
    d->offset = std::max(attributes.GetInt(L"offset", 0), 0);
    d->start = attributes.GetFloat(L"start", 0.0f);
    d->max = attributes.GetFloat(L"max", 0.0f);
    d->images = AttributeLabel(attributes, L"images");
    return d;
}

SceneNode* DiscreteMeterBarNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const DiscreteMeterBarNodeDescriptor&>(descriptor);
    auto* node = new DiscreteMeterBarNode(d.direction, d.size, d.offset, ResourceHandle<IImageList>(d.images).Get());
    node->SetMax(d.max);
    node->SetValue(d.start);
    return node;
}
