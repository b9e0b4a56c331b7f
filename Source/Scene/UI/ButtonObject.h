#pragma once
#include "Scene/UI/ControlObject.h"

#include <string>

namespace Tavrin {

class Font;
class SoundList;

// Push button. Its image list holds the states 0 normal, 1 hot, 2 pressed, 3 disabled and,
// with 5 frames (15 as brushes), 4 focused; more than 5 frames are three-image brushes
// (state s = frames 3s..3s+2). Broadcasts "ButtonClick"; plays "Hot" and "Down".
// Images, font and sounds are not owned.
class ButtonObject : public ControlObject
{
public:
    // text may be null. Without images the size comes from the font and location becomes the
    // text's centre.
    ButtonObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
                 const wchar_t* text, Font* font, const ColorF& textColor);

    // -1 for no key.
    void SetKeyCode(int code) { keyCode = code; }
    int GetKeyCode() const { return keyCode; }
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetSounds(SoundList* list) { sounds = list; }
    void Click();
    int GetState();
    bool IsHot() const { return hot; }

    bool HitTest(int x, int y) override;
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseMove(int x, int y) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;
    MessageResult OnMouseButtonUp(MouseButton button, int x, int y) override;

private:
    bool UsesBrushes() const;
    bool HasFocusFrame() const;

    int keyCode = -1;
    bool hot = false;
    IImageList* images;
    std::wstring text;
    int alphaSensitivity = 25;
    SoundList* sounds = nullptr;
};

// Keys that activate a focused button, check box or radio button: Enter, Space, "GamePadA".
bool IsActivationKey(int key);

// Mouse handling shared by buttons, check boxes and radio buttons: `hot` follows the pointer,
// "Hot" plays on entering and "Down" on a press inside, which captures the mouse.
MessageResult PressableMouseMove(ControlObject& control, bool& hot, SoundList* sounds, int x, int y);
MessageResult PressableMouseDown(ControlObject& control, bool& hot, SoundList* sounds, int x, int y);
// A release ends the capture, running `activate` first when it is inside the captured control.
template <typename Activate>
MessageResult PressableMouseUp(ControlObject& control, bool& hot, int x, int y, Activate activate)
{
    hot = control.Contains(float(x), float(y));
    if (control.HasCapture())
    {
        if (hot)
            activate();
        control.ReleaseCapture();
    }
    return hot ? MessageHandled : MessageNotHandled;
}

}
