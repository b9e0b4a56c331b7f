#pragma once
#include "Scene/Controls/ListControlNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <string>
#include <vector>

namespace Tavrin {
class IImageList;
}

// A framed, scrollable list of text rows (font line height + 2 high) inside a nine-part
// frame. A press on a row, or Up/Down in keyboard mode, selects. Hidden lists take no presses.
class ListNode : public ListControlNode
{
public:
    // images, font: not owned, may be null.
    ListNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* images, float width,
             float height, Tavrin::Font* font, const Tavrin::ColorF& textColor,
             const Tavrin::ColorF& selectedTextColor);
    ~ListNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;
    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override;

    int AddItem(const wchar_t* text, int data) { return AppendItem(text ? text : L"", data); }
    // Indexes must be valid (0..count - 1).
    std::wstring GetItemText(int index) const { return items[size_t(index)].text; }
    void SetItemText(int index, const wchar_t* text) { items[size_t(index)].text = text ? text : L""; }

    void SetSelection(int index) { ChangeSelection(index); }
    int GetSelection() const { return selection; }

    void ScrollUp();
    void ScrollDown();
    void ScrollToTop();
    void ScrollToBottom();
    // Rows from top that fit completely (at least 1).
    int VisibleCount();

    // Screen rectangles.
    Tavrin::Rect<float> GetContentRect();
    Tavrin::Rect<float> GetRowRect(int index);

protected:
    Tavrin::Rect<float> ItemBox(int index) override { return GetRowRect(index); }

private:
    float RowHeight();

    Tavrin::IImageList* images;
    Tavrin::ColorF selectedTextColor;
    Tavrin::ColorF textColor;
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
