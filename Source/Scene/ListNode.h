#pragma once
#include "Scene/FontComponent.h"
#include "Scene/SceneNode.h"
#include "Scene/SceneNodeFactory.h"

#include <string>
#include <vector>

namespace Tavrin {
class IImageList;
}

// A framed, scrollable list of text rows (font line height + 2 high) inside a nine-part
// frame. A press on a row, or Up/Down in keyboard mode (keys 512 on, 512/513 off), selects;
// every selection change broadcasts "ListSelectionChange". The first visible row (top) stays
// within 0..max(count - 1, 0). Hidden lists take no presses.
class ListNode : public SceneNode, public Tavrin::FontComponent
{
public:
    struct ListItem
    {
        std::wstring text;
        int data = 0;
    };

    // images, font: not owned, may be null.
    ListNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* images, float width,
             float height, Tavrin::Font* font, const Tavrin::ColorF& textColor,
             const Tavrin::ColorF& selectedTextColor);
    ~ListNode() override = default;

    void OnEvent(const Tavrin::Event& event) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override;
    bool AcceptsFocus() override { return !items.empty(); }

    int AddItem(const wchar_t* text, int data);
    // Indexes must be valid (0..count - 1).
    std::wstring GetItemText(int index) const { return items[size_t(index)].text; }
    int GetItemData(int index) const { return items[size_t(index)].data; }
    void SetItemText(int index, const wchar_t* text) { items[size_t(index)].text = text ? text : L""; }
    int GetItemCount() const { return int(items.size()); }
    void RemoveItem(int index);
    void Clear();

    // Broadcasts every time, also for an unchanged index or -1.
    void SetSelection(int index);
    int GetSelection() const { return selection; }
    bool HasSelection() const { return selection != -1; }
    bool IsSelected(int index) const { return index == selection; }

    void ScrollUp();
    void ScrollDown();
    void ScrollToTop();
    void ScrollToBottom();
    int GetTop() const { return top; }
    // Rows from top that fit completely (at least 1).
    int VisibleCount();
    bool IsKeyboardMode() const { return keyboardMode; }

    // Screen rectangles.
    Tavrin::Rect<float> GetContentRect();
    Tavrin::Rect<float> GetRowRect(int index);

private:
    void ClampTop();
    float RowHeight();

    Tavrin::IImageList* images;
    Tavrin::ColorF selectedTextColor;
    Tavrin::ColorF textColor;
    std::vector<ListItem> items;
    int selection = -1;
    int top = 0;
    bool keyboardMode = false;
};

class ListNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label images;
    float width = 0.0f;
    float height = 0.0f;
    Tavrin::Label font;
    Tavrin::ColorF textColor;
    Tavrin::ColorF selectedTextColor;
};

// "listnode": images, width, height, font, textColor, selectedTextColor.
class ListNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
