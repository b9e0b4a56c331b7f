#pragma once
#include "Scene/UI/PressableObject.h"

namespace Tavrin {

// Check box: unchecked state frames in the first half of its list, checked ones in the second
// (10 frames with a focus frame, more than 10 as three-image brushes, 30 with focus). Its label
// text, drawn right of the box, is hit too. Broadcasts "CheckBoxClick"; plays "Hot", "Down",
// "Checked" and "Unchecked".
class CheckBoxObject : public PressableObject
{
public:
    CheckBoxObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
                   const wchar_t* text, Font* font, const ColorF& textColor);

    // Places the text rectangle beside the box (left as it was without a font).
    void SetText(const std::wstring& value);
    void Toggle();
    // The state's frame number, in the second half of the list when checked.
    int GetState() override;
    void Activate() override { Toggle(); }
    bool IsChecked() const { return checked; }
    void SetChecked(bool value) { checked = value; }
    const Rect<float>& GetTextRect() const { return textRect; }

    bool Contains(float x, float y) override;

protected:
    int GetFrame() override;
    // At the text rectangle's top-left corner.
    void DrawLabel() override;

private:
    bool checked = false;
    Rect<float> textRect;
};

}
