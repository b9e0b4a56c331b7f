#pragma once
#include "Scene/FontComponent.h"
#include "Scene/SceneNode.h"
#include "Scene/SceneNodeFactory.h"

#include <string>
#include <vector>

namespace Tavrin {
class IImage;
}

// The game's fixed-size list: rows of entryHeight, text centred on itemOffsetX, the selected
// row marked by an image. A press on a row, or Up/Down in keyboard mode (keys 512 on,
// 512/513 off), selects; Select broadcasts "ListSelectionChange" every time. The first visible
// row (top) stays within 0..max(count - 1, 0). Hidden lists take no presses.
class FixedListNode : public SceneNode, public Tavrin::FontComponent
{
public:
    struct Item
    {
        std::wstring text;
        int data = 0;
    };

    FixedListNode() = default;
    ~FixedListNode() override = default;

    void OnEvent(const Tavrin::Event& event) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override;
    bool AcceptsFocus() override { return !items.empty(); }

    int AddItem(const std::wstring& text, int data);
    // Indexes must be valid (0..count - 1).
    const std::wstring& GetItemText(int index) const { return items[size_t(index)].text; }
    void SetItemText(int index, const std::wstring& text) { items[size_t(index)].text = text; }
    int GetItemData(int index) const { return items[size_t(index)].data; }
    int GetItemCount() const { return int(items.size()); }
    void RemoveItem(int index);
    void Clear();

    void Select(int index);
    int GetSelected() const { return selection; }
    bool IsSelected(int index) const { return index == selection; }
    bool HasSelection() const { return selection != -1; }
    int GetTop() const { return top; }
    bool IsKeyboardMode() const { return keyboardMode; }

    void SetNumEntries(int value) { numEntries = value; }
    int GetNumEntries() const { return numEntries; }
    void SetItemOffset(float x, float y)
    {
        itemOffsetX = x;
        itemOffsetY = y;
    }
    void SetEntryHeight(float value) { entryHeight = value; }
    // Not owned; may be null.
    void SetSelectedImage(Tavrin::IImage* image) { selectedImage = image; }
    void SetTextColors(const Tavrin::ColorF& normal, const Tavrin::ColorF& selected)
    {
        textColor = normal;
        selectedTextColor = selected;
    }

    // Screen rectangle of item index.
    Tavrin::Rect<float> GetItemRect(int index);

private:
    void ClampTop();

    int numEntries = 0;
    float itemOffsetX = 0.0f;
    float itemOffsetY = 0.0f;
    float entryHeight = 0.0f;
    Tavrin::IImage* selectedImage = nullptr;
    Tavrin::ColorF selectedTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    Tavrin::ColorF textColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<Item> items;
    int selection = -1;
    int top = 0;
    bool keyboardMode = false;
};

class FixedListNodeDescriptor : public SceneNodeDescriptor
{
public:
    float width = 0.0f;
    float height = 0.0f;
    float itemOffsetX = 0.0f;
    float itemOffsetY = 0.0f;
    float entryHeight = 0.0f;
    int numEntries = 0;
    Tavrin::Label selectedImage;
    Tavrin::Label font;
    Tavrin::ColorF textColor;
    Tavrin::ColorF selectedTextColor;
};

// "fixedlistnode": width, height, itemOffsetX, itemOffsetY, entryHeight, numEntries,
// selectedImage, font, textColor, selectedTextColor.
class FixedListNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
