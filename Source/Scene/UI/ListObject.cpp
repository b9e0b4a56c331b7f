/*
 * Implements a scrolling text list control. Items are kept in a vector of text plus an opaque
 * pointer; selected and top are indices into it, with -1 meaning no selection. Row geometry comes
 * from GetInnerRect, which is the bounds less the frame image sizes, and from RowHeight.
 * GetItemRect, GetVisibleCount, drawing and hit tests all derive their rows relative to top. Arrow
 * navigation works only after the toggle key turns keyboardActive on while focused, and losing
 * focus turns it off again.
 */
#include "Scene/UI/ListObject.h"

#include "Base/KeyCodes.h"
#include "Framework/ObjectDatabase.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"

#include <algorithm>

namespace Tavrin {

using namespace KeyCodes;

ListObject::ListObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
                       float height, Font* font, const ColorF& textColor, const ColorF& selectedTextColor)
    : ControlObject(name, layer),
      images(images),
      selectedTextColor(selectedTextColor)
{
    SetFont(font);
    SetColor(textColor);
    SetBounds(Rect<float>(location.x, location.y, width, height));
}

int ListObject::AddItem(const wchar_t* text, void* data)
{
    // A null text is stored as empty; the returned index is the new last position.
    items.push_back(Item{text ? text : L"", data});
    return GetCount() - 1;
}

std::wstring ListObject::GetItemText(int index) const
{
    // Out-of-range indices give an empty string rather than failing.
    return index >= 0 && index < GetCount() ? items[index].text : std::wstring();
}

void* ListObject::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? items[index].data : nullptr;
}

void ListObject::SetItemText(int index, const wchar_t* text)
{
    if (index >= 0 && index < GetCount())
        items[index].text = text ? text : L"";
}

void ListObject::RemoveItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    items.erase(items.begin() + index);
    // A selection past the new end moves to the last item, or to -1 when the list is now empty,
    // and top is clamped the same way. For example, with three items and selection 2, removing
    // index 1 gives selection 1.
    if (selected >= GetCount())
        SetSelection(GetCount() - 1);
    if (top >= GetCount())
        SetTop(GetCount() - 1);
}

void ListObject::Clear()
{
    // Top is reset directly, and listeners are told the selection is now -1.
    items.clear();
    top = 0;
    SetSelection(-1);
}

void ListObject::SetSelection(int index)
{
    selected = index;
    BroadcastEvent("ListSelectionChange");
}

void ListObject::SetTop(int value)
{
    // With an empty list the range is [0, 0], so top stays 0.
    top = std::clamp(value, 0, std::max(0, GetCount() - 1));
}

void ListObject::ScrollUp()
{
    SetTop(top - 1);
}

void ListObject::ScrollDown()
{
    // Top never passes the last item.
    SetTop(std::min(GetCount() - 1, top + 1));
}

void ListObject::ScrollToTop()
{
    top = 0;
}

void ListObject::ScrollToBottom()
{
    // Aims for the last rows filling the view; GetVisibleCount is measured from the current top,
    // and SetTop clamps a negative result to 0.
    SetTop(GetCount() - GetVisibleCount());
}

float ListObject::RowHeight()
{
    // Two pixels of spacing are added to the font's line height; without a font the height is 0.
    return HasFont() ? float(GetFont()->GetLineHeight() + 2) : 0.0f;
}

Rect<float> ListObject::GetInnerRect() const
{
    // The inner rect is the bounds inset by the frame sizes: the widths of frames 3 and 5 on the
    // left and right, the height of frame 0 as the top offset, and the heights of frames 1 and 7
    // taken off the total height.
    const float left = float(UIFrames::Width(images, 3));
    const float right = float(UIFrames::Width(images, 5));
    const float topEdge = float(UIFrames::Height(images, 0));
    return Rect<float>(bounds.x + left, bounds.y + topEdge, bounds.width - (left + right),
                       bounds.height - float(UIFrames::Height(images, 1) + UIFrames::Height(images, 7)));
}

Rect<float> ListObject::GetItemRect(int index)
{
    const Rect<float> inner = GetInnerRect();
    const float row = RowHeight();
    // Rows stack down from the inner top relative to top, so rows above top get negative offsets,
    // and a row near the bottom is cut to the space left. For example, with row 20 and inner
    // height 50, index top+2 gets offset 40 and height 10.
    const float offset = float(index - top) * row;
    return Rect<float>(inner.x, inner.y + offset, inner.width, std::min(row, inner.height - offset));
}

int ListObject::GetVisibleCount()
{
    const Rect<float> inner = GetInnerRect();
    const float row = RowHeight();
    // Finds the last row whose overlap with the inner rect equals a whole row height. If none
    // qualifies, last stays top and the result is still 1, which is also the result for an empty
    // list.
    int last = top;
    for (int i = top; i < GetCount(); ++i)
    {
        const Rect<float> item = GetItemRect(i);
        const float cut = std::min(item.GetBottom(), inner.GetBottom()) - std::max(item.y, inner.y);
        if (cut == row)
            last = i;
    }
    return last - top + 1;
}

void ListObject::OnEvent(const Event& event)
{
    // Losing focus leaves keyboard mode, so the next focus starts in pointer mode.
    if (event.name == ObjectDatabase::LostFocusEventName)
        keyboardActive = false;
}

void ListObject::Draw()
{
    if (!IsVisible())
        return;
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    Graphics::DrawNineBrush(images, 0, bounds.x, bounds.y, bounds.width, bounds.height, Graphics::GetDrawSettings(),
                            canvas);
    const bool focused = IsFocused();
    // A faint white overlay marks focus while keyboard mode is off.
    if (focused && !keyboardActive)
    {
        Graphics::DrawSettings overlay = Graphics::CopyDrawSettings();
        overlay.SetColor(ColorF(1.0f, 1.0f, 1.0f, 0.15f));
        Graphics::DrawFilledRectF(bounds, overlay, canvas);
    }
    if (!HasFont())
        return;
    for (int i = top; i < GetCount(); ++i)
    {
        ColorF textColor = GetColor();
        // The selected row is cyan while the list is focused in keyboard mode, and
        // selectedTextColor otherwise.
        if (i == selected)
            textColor = focused && keyboardActive ? ColorF(0.0f, 1.0f, 1.0f, 1.0f) : selectedTextColor;
        const Rect<float> row = GetItemRect(i);
        Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
        settings.SetLeftAligned(0).SetTopAligned(0).SetFont(GetFont()).SetColor(textColor);
        // Each row is clipped to its own rect, so a partly visible last row is cut off at the
        // inner bottom.
        settings.SetClipRect(Rect<int>(static_cast<int>(row.x), static_cast<int>(row.y), static_cast<int>(row.width),
                                       static_cast<int>(row.height)));
        Graphics::DrawText(items[i].text, row.x, row.y, settings, canvas);
    }
}

MessageResult ListObject::OnKeyDown(int key)
{
    if (!IsFocused() || items.empty())
        return MessageNotHandled;
    // The toggle key flips keyboard mode. The leave key only ends it, and is passed on when
    // keyboard mode is already off.
    if (key == KEY_MODE_TOGGLE || (key == KEY_MODE_LEAVE && keyboardActive))
    {
        keyboardActive = key == KEY_MODE_TOGGLE && !keyboardActive;
        return MessageHandled;
    }
    if (!keyboardActive || (key != VK_UP && key != VK_DOWN))
        return MessageNotHandled;
    // The first Up or Down with no selection selects item 0 and scrolls to the top.
    if (!HasSelection())
    {
        top = 0;
        SetSelection(0);
    }
    else if (key == VK_UP)
    {
        if (selected > 0)
            SetSelection(selected - 1);
        // Moving above the first visible row scrolls so the selection becomes that row.
        if (selected < top)
            SetTop(selected);
    }
    else if (selected < GetCount() - 1)
    {
        SetSelection(selected + 1);
        // Scrolls one row at a time until the selection is among the fully visible rows. For
        // example, with top 0, four rows visible and a new selection of 4, top becomes 1.
        while (selected - top >= GetVisibleCount() && top < GetCount() - 1)
            ScrollDown();
    }
    return MessageHandled;
}

MessageResult ListObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    // Only rows from top down are tested; a press outside every row is passed on.
    for (int i = top; i < GetCount(); ++i)
    {
        if (GetItemRect(i).Contains(float(x), float(y)))
        {
            SetSelection(i);
            return MessageHandled;
        }
    }
    return MessageNotHandled;
}

}
