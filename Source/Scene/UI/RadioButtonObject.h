#pragma once
#include "Scene/UI/PressableObject.h"

namespace Tavrin {

// Radio button: filed under the group "RadioButton"; selecting one unchecks the others of its
// radio group in the same database. States as the button's; a checked one shows state 2.
// More than 10 frames are three-image brushes. Broadcasts "RadioButtonClick".
class RadioButtonObject : public PressableObject
{
public:
    RadioButtonObject(const Label& radioGroup, const Label& name, float layer, const Vector2<float>& location,
                      IImageList* images, float width, const wchar_t* text, Font* font, const ColorF& textColor);

    Label GetGroup() const override;
    virtual Label GetRadioGroup() const { return radioGroup; }

    void Select();
    int GetState() override;
    void Activate() override { Select(); }
    bool IsChecked() const { return checked; }
    void SetChecked(bool value) { checked = value; }

protected:
    // With brushes centred on them, else to the right of the frame.
    void DrawLabel() override;

private:
    Label radioGroup;
    bool checked = false;
};

}
