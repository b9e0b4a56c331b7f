/*
 * Shows a list of text rows inside a nine-part frame drawn from an image list, with a scroll
 * offset (top) and a selection kept by ListControlNode. The frame images set the content
 * rectangle, the font's line height sets the row height, and GetRowRect places each row from top.
 * VisibleCount, scrolling, hit testing through ItemBox and Draw are all built on GetRowRect. Key
 * and mouse handlers change the selection and keep it in view. ListNodeFactory reads the markup
 * attributes into a descriptor and turns it into a node.
 */
#include "Scene/Controls/ListNode.h"

#include "Base/KeyCodes.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <algorithm>

using namespace Tavrin;
using namespace Tavrin::KeyCodes;

namespace {

// Zero without a list, so a list with no images gets no frame insets.
float FrameWidth(IImageList* list, int frame)
{
    return list ? float(list->GetWidth(frame)) : 0.0f;
}

float FrameHeight(IImageList* list, int frame)
{
    return list ? float(list->GetHeight(frame)) : 0.0f;
}

}

// The node is sized to width and height here, not to its images.
ListNode::ListNode(Label name, const Vector2<float>& position, IImageList* images, float width, float height,
                   Font* font, const ColorF& textColor, const ColorF& selectedTextColor)
    : ListControlNode(name),
      images(images),
      selectedTextColor(selectedTextColor),
      textColor(textColor)
{
    this->font = font;
    SetPosition(position);
    SetWidth(width);
    SetHeight(height);
}

void ListNode::ScrollUp()
{
    // Stays at 0 or above; ClampTop then applies ListControlNode's own limit.
    top = std::max(top - 1, 0);
    ClampTop();
}

void ListNode::ScrollDown()
{
    // Capped at the last item's index before ClampTop runs.
    top = std::min(top + 1, GetItemCount() - 1);
    ClampTop();
}

void ListNode::ScrollToTop()
{
    top = 0;
}

void ListNode::ScrollToBottom()
{
    // Puts the last item at the bottom of the view, e.g. 10 items with 2 visible gives top 8;
    // VisibleCount is measured from the current top.
    top = GetItemCount() - VisibleCount();
    ClampTop();
}

float ListNode::RowHeight()
{
    // Two extra pixels per row; with no font every row is 0 high and nothing can be hit or drawn.
    return font ? float(font->GetLineHeight() + 2) : 0.0f;
}

Rect<float> ListNode::GetContentRect()
{
    const Rect<float>& world = GetWorldBounds();
    const Rect<float>& local = GetLocalBounds();
    // The origin moves in by frame 3's width and frame 0's height; the size shrinks by frames 3
    // and 5 across and by frames 1 and 7 down.
    return Rect<float>(world.x + FrameWidth(images, 3), world.y + FrameHeight(images, 0),
                       local.width - (FrameWidth(images, 3) + FrameWidth(images, 5)),
                       local.height - (FrameHeight(images, 1) + FrameHeight(images, 7)));
}

Rect<float> ListNode::GetRowRect(int index)
{
    const Rect<float> content = GetContentRect();
    const float rowHeight = RowHeight();
    // Rows above top get a negative k and land above the content.
    const float k = float(index - top);
    // The last row is cut to the content's bottom, e.g. row height 16, content height 40, k = 2
    // gives height min(16, 40 - 32) = 8; at k = 3 the height is -8.
    return Rect<float>(content.x, content.y + k * rowHeight, content.width,
                       std::min(rowHeight, content.height - k * rowHeight));
}

int ListNode::VisibleCount()
{
    int last = top;
    const float rowHeight = RowHeight();
    if (rowHeight <= 0.0f)
        return 1;
    const Rect<float> content = GetContentRect();
    for (int i = top; i < GetItemCount(); ++i)
    {
        const Rect<float> row = GetRowRect(i);
        const float lower = std::max(row.y, content.y);
        const float upper = std::min(row.y + std::max(row.height, 0.0f), content.y + std::max(content.height, 0.0f));
        const float height = std::max(upper - lower, 0.0f);
        // A row at or past the content's bottom ends the walk.
        if (height <= 0.0f)
            break;
        // Only full-height rows count, e.g. height 40 with rows of 16 gives 16, 16, 8, so 2 rows;
        // an empty list gives 1.
        if (height == rowHeight)
            last = i;
    }
    return last - top + 1;
}

MessageResult ListNode::OnMouseButtonDown(MouseButton, int x, int y)
{
    // Without a font every row is 0 high and no press can land on one.
    if (!font || !IsWorldVisible())
        return MessageNotHandled;
    const int index = ItemAt(x, y);
    // A negative index from ItemAt leaves the press unhandled.
    if (index < 0)
        return MessageNotHandled;
    SetSelection(index);
    return MessageHandled;
}

MessageResult ListNode::OnKeyDown(int key)
{
    MessageResult result = MessageNotHandled;
    // When SettleKey takes the key, its result is returned and nothing else runs.
    if (SettleKey(key, result))
        return result;
    // With no selection, either arrow selects the first item and scrolls to the top.
    if (selection == -1 && (key == VK_UP || key == VK_DOWN))
    {
        top = 0;
        SetSelection(0);
        return MessageHandled;
    }
    if (key == VK_UP)
    {
        SelectPrevious();
        return MessageHandled;
    }
    if (key == VK_DOWN)
    {
        // At the last item Down is still handled and changes nothing.
        if (selection < GetItemCount() - 1)
        {
            SetSelection(selection + 1);
            // Scrolls until the selection is in view, e.g. top 0, 3 visible, selection 3: one
            // ScrollDown gives top 1 and 3 - 1 < 3; the loop stops if top no longer moves.
            while (selection - top >= VisibleCount())
            {
                const int before = top;
                ScrollDown();
                if (top == before)
                    break;
            }
        }
        return MessageHandled;
    }
    return MessageNotHandled;
}

void ListNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const Vector2<float> p(world.x + offset.x, world.y + offset.y);
    const float alpha = GetWorldColor().a;
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const Rect<float>& local = GetLocalBounds();
    if (images)
        Graphics::DrawNineBrush(images, 0, p.x, p.y, local.width, local.height, settings, canvas);

    const bool focused = HasFocus();
    // A faint white veil over the whole node marks focus outside keyboard mode.
    if (!keyboardMode && focused)
    {
        Graphics::DrawSettings veil = Graphics::CopyDrawSettings();
        veil.color = ColorF(1.0f, 1.0f, 1.0f, 0.15f);
        Graphics::DrawFilledRectF(GetWorldBounds(), veil, canvas);
    }
    if (!font)
        return;
    for (int i = top; i < GetItemCount(); ++i)
    {
        Rect<float> r = GetRowRect(i);
        // The first row with no height left is past the content, so no later row can show.
        if (r.height <= 0.0f)
            break;
        r.x += offset.x;
        r.y += offset.y;
        ColorF color = textColor;
        if (i == selection)
            color = focused && keyboardMode ? ColorF(0.0f, 1.0f, 1.0f, 1.0f) : selectedTextColor;
        // Rows take the node's world alpha whatever the colour's own alpha.
        color.a = alpha;
        Graphics::DrawSettings rowSettings = settings;
        rowSettings.hAlign = 0;
        rowSettings.vAlign = 0;
        rowSettings.font = font;
        rowSettings.color = color;
        // The clip is the row rectangle truncated to whole pixels, so a cut last row shows only
        // its upper part.
        rowSettings.clipRect = Rect<int>(int(r.x), int(r.y), int(r.width), int(r.height));
        Graphics::DrawText(items[size_t(i)].text, r.x, r.y, rowSettings, canvas);
    }
}

SceneNodeDescriptor* ListNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new ListNodeDescriptor;
    d->selectedTextColor = ParseColor(attributes.GetStringCopy(L"selectedTextColor"));
    d->textColor = ParseColor(attributes.GetStringCopy(L"textColor"));
    d->font = AttributeLabel(attributes, L"font");
    d->images = AttributeLabel(attributes, L"images");
    // Missing width and height fall back to 0.
    d->height = attributes.GetFloat(L"height", 0.0f);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* ListNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    // The reference dynamic_cast throws std::bad_cast for any other descriptor type.
    const auto& d = dynamic_cast<const ListNodeDescriptor&>(descriptor);
    // The node gets an empty name and the origin as its position; the image list and font are
    // looked up once, here.
    return new ListNode(Label(), Vector2<float>(), ResourceHandle<IImageList>(d.images).Get(), d.width, d.height,
                        FontHandle(d.font).Get(), d.textColor, d.selectedTextColor);
}
