#pragma once
#include "Scene/Nodes/FontComponent.h"
#include "Scene/Tree/SceneNode.h"

#include <string>
#include <vector>

// What the list controls share: text items carrying a number each, the selection (-1 for none),
// the first visible row (top, kept within 0..max(count - 1, 0)) and the keyboard mode, which the
// focus key 512 turns on and 512 or 513 turn off. Every selection change broadcasts
// "ListSelectionChange", also for an unchanged index or -1.
class ListControlNode : public SceneNode, public Tavrin::FontComponent
{
public:
    struct Item
    {
        std::wstring text;
        int data = 0;
    };

    void OnEvent(const Tavrin::Event& event) override;
    bool AcceptsFocus() override { return !items.empty(); }

    // Indexes must be valid (0..count - 1).
    int GetItemData(int index) const { return items[size_t(index)].data; }
    int GetItemCount() const { return int(items.size()); }
    void RemoveItem(int index);
    void Clear();

    bool HasSelection() const { return selection != -1; }
    bool IsSelected(int index) const { return index == selection; }
    int GetTop() const { return top; }
    bool IsKeyboardMode() const { return keyboardMode; }

protected:
    explicit ListControlNode(Tavrin::Label name = Tavrin::Label()) : SceneNode(name) {}

    int AppendItem(std::wstring text, int data);
    void ChangeSelection(int index);
    void ClampTop();
    // Keys the list takes no further: any key while unfocused or empty, and the keys that switch
    // the keyboard mode. True when the key is settled (result set), false when a key in keyboard
    // mode is left to the list.
    bool SettleKey(int key, Tavrin::MessageResult& result);
    // The first visible item whose screen box holds the point, or -1.
    int ItemAt(int x, int y);
    // Screen box of the item; the rows below the list have no height.
    virtual Tavrin::Rect<float> ItemBox(int index) = 0;
    // Up in keyboard mode: the item above, scrolled into view.
    void SelectPrevious();

    std::vector<Item> items;
    int selection = -1;
    int top = 0;
    bool keyboardMode = false;
};
