#pragma once
#include "Base/KeyCodes.h"
#include "Scene/UI/ControlObject.h"

#include <string>

namespace Tavrin {

class Font;
class SoundList;

// What buttons, check boxes and radio buttons share: frames from an image list for the states
// 0 normal, 1 hot, 2 pressed, 3 disabled and 4 focused (past threeBrushAbove frames three-image
// brushes, state s = frames 3s..3s+2), `hot` following the pointer with "Hot" on entering and
// "Down" on a press inside (which captures the mouse), the click on a release inside the
// captured control or Enter, Space or "GamePadA" while focused, and the hit test on frame 0's
// alpha. Images, font and sounds are not owned.
class PressableObject : public ControlObject
{
public:
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetSounds(SoundList* list) { sounds = list; }
    bool IsHot() const { return hot; }
    virtual int GetState() = 0;
    // The click: broadcasts the control's event.
    virtual void Activate() = 0;

    // True when the sensitivity is 0 or there is no image list.
    bool HitTest(int x, int y) override;
    // The frame of GetFrame, then the label when there are text and a font.
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseMove(int x, int y) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;
    MessageResult OnMouseButtonUp(MouseButton button, int x, int y) override;

    // Enter, Space and "GamePadA".
    static bool IsActivationKey(int key)
    {
        return key == KeyCodes::VK_RETURN || key == KeyCodes::VK_SPACE || key == KeyCodes::PAD_A;
    }

protected:
    // text may be null. focusFrames: the frame count (three times it as brushes) with a focus frame.
    PressableObject(const Label& name, float layer, IImageList* images, const wchar_t* text, Font* font,
                    const ColorF& textColor, int threeBrushAbove, int focusFrames);

    bool UsesBrushes() const;
    bool HasFocusFrame() const;
    // The state by enable, press, hover and focus; 2 also whenever shownDown.
    int PressState(bool shownDown);
    // The first frame drawn for the state now.
    virtual int GetFrame();
    // Centred on the control by default.
    virtual void DrawLabel();
    void DrawLabelAt(float x, float y, int hAlign, int vAlign);
    // Bounds at location the size of frame 0 (brushes: the given width).
    void SetFrameBounds(const Vector2<float>& location, float width);

    bool hot = false;
    IImageList* images;
    std::wstring text;
    int alphaSensitivity = 25;
    SoundList* sounds = nullptr;

private:
    int threeBrushAbove;
    int focusFrames;
};

}
