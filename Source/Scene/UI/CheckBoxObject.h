#pragma once
#include "Scene/UI/ControlObject.h"

#include <string>

namespace Tavrin {

class Font;
class SoundList;

// Check box: unchecked state frames in the first half of its list, checked ones in the second
// (10 frames with a focus frame, more than 10 as three-image brushes, 30 with focus). Its label
// text, drawn right of the box, is hit too. Broadcasts "CheckBoxClick"; plays "Hot", "Down",
// "Checked" and "Unchecked".
class CheckBoxObject : public ControlObject
{
public:
    CheckBoxObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
                   const wchar_t* text, Font* font, const ColorF& textColor);

    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetSounds(SoundList* list) { sounds = list; }
    // Places the text rectangle beside the box (left as it was without a font).
    void SetText(const std::wstring& value);
    void Toggle();
    int GetState();
    bool IsChecked() const { return checked; }
    void SetChecked(bool value) { checked = value; }
    const Rect<float>& GetTextRect() const { return textRect; }

    bool Contains(float x, float y) override;
    bool HitTest(int x, int y) override;
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseMove(int x, int y) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;
    MessageResult OnMouseButtonUp(MouseButton button, int x, int y) override;

private:
    bool UsesBrushes() const;
    bool HasFocusFrame() const;

    bool checked = false;
    bool hot = false;
    IImageList* images;
    std::wstring text;
    Rect<float> textRect;
    int alphaSensitivity = 25;
    SoundList* sounds = nullptr;
};

}
