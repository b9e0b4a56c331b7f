/*
 * Holds the item storage, selection, scrolling and keyboard-mode handling that the list controls
 * share. Subclasses supply row geometry through ItemBox and call SettleKey before handling their
 * own keys.
 */
#include "Scene/Controls/ListControlNode.h"

#include "Base/KeyCodes.h"
#include "Framework/ObjectDatabase.h"
#include "Scene/Controls/ControlHelpers.h"

#include <algorithm>

using namespace Tavrin;
using namespace Tavrin::KeyCodes;

void ListControlNode::OnEvent(const Event& event)
{
    // Losing focus ends keyboard mode; the event still goes on to the base handler.
    if (event.name == ObjectDatabase::LostFocusEventName)
        keyboardMode = false;
    SceneNode::OnEvent(event);
}

int ListControlNode::AppendItem(std::wstring text, int data)
{
    items.push_back(Item{std::move(text), data});
    return int(items.size()) - 1;
}

void ListControlNode::RemoveItem(int index)
{
    items.erase(items.begin() + index);
    const int count = GetItemCount();
    // With 3 items, selection 2 and item 2 removed, the selection becomes 1; removing the only
    // item of a list with a selection makes it -1.
    if (selection >= count)
        ChangeSelection(count - 1);
    if (top >= count)
        top = count > 0 ? count - 1 : 0;
    ClampTop();
}

void ListControlNode::Clear()
{
    items.clear();
    top = 0;
    ChangeSelection(-1);
}

void ListControlNode::ChangeSelection(int index)
{
    selection = index;
    BroadcastNodeEvent(this, "ListSelectionChange");
}

void ListControlNode::ClampTop()
{
    top = std::min(std::max(top, 0), std::max(GetItemCount() - 1, 0));
}

bool ListControlNode::SettleKey(int key, MessageResult& result)
{
    if (!HasFocus() || items.empty())
    {
        result = MessageNotHandled;
        return true;
    }
    if (keyboardMode && (key == KEY_MODE_TOGGLE || key == KEY_MODE_LEAVE))
    {
        keyboardMode = false;
        result = MessageHandled;
        return true;
    }
    if (keyboardMode)
        return false;
    // Outside keyboard mode only the toggle key is taken, and it turns the mode on; any other key
    // is reported unhandled.
    keyboardMode = key == KEY_MODE_TOGGLE;
    result = keyboardMode ? MessageHandled : MessageNotHandled;
    return true;
}

void ListControlNode::SelectPrevious()
{
    if (selection > 0)
        ChangeSelection(selection - 1);
    // top follows the selection upward; a selection of -1 sets top to -1 for a moment, and
    // ClampTop raises it to 0.
    if (selection < top)
        top = selection;
    ClampTop();
}

int ListControlNode::ItemAt(int x, int y)
{
    const float px = float(x), py = float(y);
    for (int i = top; i < GetItemCount(); ++i)
    {
        const Rect<float> r = ItemBox(i);
        // Rows past the node's bottom have no height, so the search stops there.
        if (r.height <= 0.0f)
            break;
        if (r.x <= px && r.y <= py && px < r.x + r.width && py < r.y + r.height)
            return i;
    }
    return -1;
}
