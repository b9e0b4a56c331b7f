/*
 * A list with a fixed row height, drawn from its top item down to the node's bottom edge.
 * GetItemRect gives the row geometry; ItemBox passes it to the shared hit test, and Draw walks the
 * same rows, stopping at the first one with no height. A press selects the row under it. Keys go
 * through SettleKey first, so Up and Down act only in keyboard mode, which also changes how the
 * selection is shown. The factory reads absent numbers as 0, and CreateNode applies everything
 * through the setters.
 */
#include "Scene/Controls/FixedListNode.h"

#include "Base/KeyCodes.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImage.h"
#include "Graphics/Image.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <algorithm>

using namespace Tavrin;
using namespace Tavrin::KeyCodes;

Rect<float> FixedListNode::GetItemRect(int index)
{
    const Rect<float>& world = GetWorldBounds();
    const Rect<float>& local = GetLocalBounds();
    const float k = float(index - top);
    // Rows are counted from top and their height is cut to what is left of the node: with height
    // 100, entryHeight 30 and top 0, row 3 is 10 high and row 4 is -20, which ends the walk.
    return Rect<float>(world.x, world.y + k * entryHeight, local.width,
                       std::min(entryHeight, local.height - k * entryHeight));
}

MessageResult FixedListNode::OnMouseButtonDown(MouseButton, int x, int y)
{
    if (!IsWorldVisible())
        return MessageNotHandled;
    // Any button selects; x and y are compared with screen boxes.
    const int index = ItemAt(x, y);
    if (index < 0)
        return MessageNotHandled;
    Select(index);
    return MessageHandled;
}

MessageResult FixedListNode::OnKeyDown(int key)
{
    MessageResult result = MessageNotHandled;
    if (SettleKey(key, result))
        return result;
    if (key == VK_UP)
    {
        SelectPrevious();
        return MessageHandled;
    }
    if (key == VK_DOWN)
    {
        // At the last item Down changes nothing but is still reported handled; it never moves top.
        if (selection < GetItemCount() - 1)
            Select(selection + 1);
        return MessageHandled;
    }
    return MessageNotHandled;
}

void FixedListNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const float alpha = GetWorldColor().a;
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const bool focused = HasFocus();
    // Focus without keyboard mode lays a faint white veil over the whole list.
    if (focused && !keyboardMode)
    {
        Graphics::DrawSettings veil = settings;
        veil.color = ColorF(1.0f, 1.0f, 1.0f, 0.15f);
        Graphics::DrawFilledRectF(GetWorldBounds(), veil, canvas);
    }
    const Rect<float>& world = GetWorldBounds();
    const float localWidth = GetLocalBounds().width;
    for (int i = top; i < GetItemCount(); ++i)
    {
        Rect<float> r = GetItemRect(i);
        if (r.height <= 0.0f)
            break;
        r.x += offset.x;
        r.y += offset.y;
        ColorF color = textColor;
        if (i == selection)
        {
            // In keyboard mode the selected row shows only cyan text, without the image.
            if (focused && keyboardMode)
            {
                color = ColorF(0.0f, 1.0f, 1.0f, 1.0f);
            }
            else if (selectedImage)
            {
                // The image is centred on the node's width: a 200-wide list and a 120-wide image
                // put it 40 pixels in.
                const int imageX = int(world.x) + (int(localWidth) - selectedImage->GetWidth()) / 2;
                Graphics::DrawImage(selectedImage, float(imageX), r.y, Graphics::GetDrawSettings(), canvas);
                color = selectedTextColor;
            }
        }
        // Every row's text takes the node's world alpha in place of the colour's own.
        color.a = alpha;
        // Without a font no text is drawn, though the selection image still is.
        if (!font)
            continue;
        Graphics::DrawSettings textSettings = settings;
        textSettings.font = font;
        textSettings.color = color;
        textSettings.hAlign = 1;
        textSettings.vAlign = 0;
        // Clipping to the row cuts off the text of a partly visible last row.
        textSettings.clipRect = Rect<int>(int(r.x), int(r.y), int(r.width), int(r.height));
        Graphics::DrawText(items[size_t(i)].text, r.x + itemOffsetX, r.y + itemOffsetY, textSettings, canvas);
    }
}

SceneNodeDescriptor* FixedListNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new FixedListNodeDescriptor;
    d->width = attributes.GetFloat(L"width", 0.0f);
    d->height = attributes.GetFloat(L"height", 0.0f);
    d->itemOffsetX = attributes.GetFloat(L"itemOffsetX", 0.0f);
    d->itemOffsetY = attributes.GetFloat(L"itemOffsetY", 0.0f);
    d->entryHeight = attributes.GetFloat(L"entryHeight", 0.0f);
    d->numEntries = attributes.GetInt(L"numEntries", 0);
    d->selectedImage = AttributeLabel(attributes, L"selectedImage");
    d->font = AttributeLabel(attributes, L"font");
    d->textColor = ParseColor(attributes.GetStringCopy(L"textColor"));
    d->selectedTextColor = ParseColor(attributes.GetStringCopy(L"selectedTextColor"));
    return d;
}

SceneNode* FixedListNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const FixedListNodeDescriptor&>(descriptor);
    auto* list = new FixedListNode;
    list->SetWidth(d.width);
    list->SetHeight(d.height);
    list->SetItemOffset(d.itemOffsetX, d.itemOffsetY);
    list->SetEntryHeight(d.entryHeight);
    list->SetNumEntries(d.numEntries);
    list->SetSelectedImage(ResourceHandle<Image>(d.selectedImage).Get());
    list->SetFont(FontHandle(d.font).Get());
    list->SetTextColors(d.textColor, d.selectedTextColor);
    return list;
}
