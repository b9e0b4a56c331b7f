#pragma once
#include "Scene/Controls/ListControlNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <string>
#include <vector>

namespace Tavrin {
class IImage;
}

// The game's fixed-size list: rows of entryHeight, text centred on itemOffsetX, the selected
// row marked by an image. A press on a row, or Up/Down in keyboard mode, selects. Hidden lists
// take no presses.
class FixedListNode : public ListControlNode
{
public:
    FixedListNode() = default;
    ~FixedListNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;
    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override;

    int AddItem(const std::wstring& text, int data) { return AppendItem(text, data); }
    // Indexes must be valid (0..count - 1).
    const std::wstring& GetItemText(int index) const { return items[size_t(index)].text; }
    void SetItemText(int index, const std::wstring& text) { items[size_t(index)].text = text; }

    void Select(int index) { ChangeSelection(index); }
    int GetSelected() const { return selection; }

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

protected:
    Tavrin::Rect<float> ItemBox(int index) override { return GetItemRect(index); }

private:
    int numEntries = 0;
    float itemOffsetX = 0.0f;
    float itemOffsetY = 0.0f;
    float entryHeight = 0.0f;
    Tavrin::IImage* selectedImage = nullptr;
    Tavrin::ColorF selectedTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    Tavrin::ColorF textColor{0.0f, 0.0f, 0.0f, 1.0f};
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
