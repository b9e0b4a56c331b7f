/*
 * Implements radio buttons on PressableObject, with 10 frames as the brush threshold and 5 focus
 * frames. Select sets checked, unchecks every other RadioButtonObject in the same database with an
 * equal radio group, then broadcasts. A checked button always shows the pressed state.
 */
#include "Scene/UI/RadioButtonObject.h"

#include "Framework/ObjectDatabase.h"

#include <cmath>
#include <vector>

namespace Tavrin {

RadioButtonObject::RadioButtonObject(const Label& radioGroup, const Label& name, float layer,
                                     const Vector2<float>& location, IImageList* images, float width,
                                     const wchar_t* text, Font* font, const ColorF& textColor)
    : PressableObject(name, layer, images, text, font, textColor, 10, 5),
      radioGroup(radioGroup)
{
    SetFrameBounds(location, width);
}

Label RadioButtonObject::GetGroup() const
{
    // Every radio button files under this single group, which Select scans, and the radio group
    // label narrows the result.
    return Label("RadioButton");
}

void RadioButtonObject::Select()
{
    checked = true;
    if (ObjectDatabase* database = GetObjectDatabase())
    {
        // By identity: buttons sharing a name (or unnamed ones) must still uncheck each other.
        const std::vector<ObjectKey> members = database->GetGroup(GetGroup());
        for (ObjectKey key : members)
        {
            auto* other = dynamic_cast<RadioButtonObject*>(database->Find(key));
            if (other && other != this && other->GetRadioGroup() == radioGroup)
                other->checked = false;
        }
    }
    BroadcastEvent("RadioButtonClick");
}

int RadioButtonObject::GetState()
{
    return PressState(checked);
}

void RadioButtonObject::DrawLabel()
{
    if (UsesBrushes())
        PressableObject::DrawLabel();
    else
        DrawLabelAt(bounds.x + bounds.width + 5, std::floor(bounds.y + bounds.height / 2 + 0.5f), 0, 1);
}

}
