#pragma once
#include "Scene/UI/ControlObject.h"

#include <string>

namespace Tavrin {

class Font;
class SoundList;

// Radio button: filed under the group "RadioButton"; selecting one unchecks the others of its
// radio group in the same database. States as the button's; a checked one shows state 2.
// More than 10 frames are three-image brushes. Broadcasts "RadioButtonClick".
class RadioButtonObject : public ControlObject
{
public:
    RadioButtonObject(const Label& radioGroup, const Label& name, float layer, const Vector2<float>& location,
                      IImageList* images, float width, const wchar_t* text, Font* font, const ColorF& textColor);

    Label GetGroup() const override;
    virtual Label GetRadioGroup() const { return radioGroup; }

    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetSounds(SoundList* list) { sounds = list; }
    void Select();
    int GetState();
    bool IsChecked() const { return checked; }
    void SetChecked(bool value) { checked = value; }

    bool HitTest(int x, int y) override;
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseMove(int x, int y) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;
    MessageResult OnMouseButtonUp(MouseButton button, int x, int y) override;

private:
    bool UsesBrushes() const;
    bool HasFocusFrame() const;

    Label radioGroup;
    bool checked = false;
    bool hot = false;
    IImageList* images;
    std::wstring text;
    int alphaSensitivity = 25;
    SoundList* sounds = nullptr;
};

}
