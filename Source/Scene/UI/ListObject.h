#pragma once
#include "Scene/UI/ControlObject.h"

#include <string>
#include <vector>

namespace Tavrin {

// A nine-image panel listing one text row per item from the first visible item (top) down.
// A press selects the row under it; in keyboard mode (key 512 on, 512 or 513 off) Up and Down
// move the selection and scroll it into view. Broadcasts "ListSelectionChange". Rows are the
// font's line height + 2 high; without a font there are no rows to draw or hit.
class ListObject : public ControlObject
{
public:
    struct Item
    {
        std::wstring text;
        void* data;  // the owner's, never used by the list
    };

    ListObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
               float height, Font* font, const ColorF& textColor, const ColorF& selectedTextColor);

    int AddItem(const wchar_t* text, void* data);
    std::wstring GetItemText(int index) const;
    void* GetItemData(int index) const;
    void SetItemText(int index, const wchar_t* text);
    void RemoveItem(int index);
    void Clear();
    // Stores the index unchecked and always broadcasts.
    void SetSelection(int index);
    int GetSelection() const { return selected; }
    bool IsSelected(int index) const { return selected == index; }
    bool HasSelection() const { return selected >= 0; }
    int GetCount() const { return static_cast<int>(items.size()); }
    int GetTop() const { return top; }
    bool IsKeyboardActive() const { return keyboardActive; }

    void ScrollUp();
    void ScrollDown();
    void ScrollToTop();
    void ScrollToBottom();
    int GetVisibleCount();
    Rect<float> GetInnerRect() const;
    Rect<float> GetItemRect(int index);

    void OnEvent(const Event& event) override;
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool AcceptsFocus() override { return !items.empty(); }

private:
    float RowHeight();
    // top within [0, max(0, count - 1)].
    void SetTop(int value);

    IImageList* images;
    ColorF selectedTextColor;
    std::vector<Item> items;
    int selected = -1;
    int top = 0;
    bool keyboardActive = false;
};

}
