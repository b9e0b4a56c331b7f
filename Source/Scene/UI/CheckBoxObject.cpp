/*
 * Places a check box by its frames, lays its label out beside it, and maps the checked flag onto
 * the second half of the frame list.
 */
#include "Scene/UI/CheckBoxObject.h"

#include "Audio/SoundList.h"
#include "Graphics/Font.h"

#include <cmath>

namespace Tavrin {

CheckBoxObject::CheckBoxObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images,
                               float width, const wchar_t* text, Font* font, const ColorF& textColor)
    : PressableObject(name, layer, images, text, font, textColor, 10, 10)
{
    SetVisible(true);
    SetFrameBounds(location, width);
    // This must come after SetFrameBounds, since the text rectangle is placed from the box bounds.
    SetText(this->text);
}

void CheckBoxObject::SetText(const std::wstring& value)
{
    text = value;
    if (!HasFont())
        return;
    const int lineHeight = GetFont()->GetLineHeight();
    const int half = lineHeight / 2;
    textRect.x = bounds.x + bounds.width + 5;
    // Centres the line on the box and rounds it. With y 10, height 16 and line height 13 this
    // gives 10 + 8 - 6 + 0.5, floored to 12.
    textRect.y = std::floor(bounds.y + bounds.height / 2 - float(half) + 0.5f);
    textRect.width = float(GetFont()->GetTextWidth(text));
    textRect.height = float(lineHeight);
}

void CheckBoxObject::Toggle()
{
    checked = !checked;
    if (sounds)
        sounds->Play(checked ? "Checked" : "Unchecked");
    BroadcastEvent("CheckBoxClick");
}

int CheckBoxObject::GetState()
{
    const int state = PressState(false);
    return checked ? state + UIFrames::Count(images) / 2 : state;
}

int CheckBoxObject::GetFrame()
{
    const int state = GetState();
    if (!UsesBrushes())
        return state;
    const int half = UIFrames::Count(images) / 2;
    // Brushes take three images per state. With 30 frames a checked state 17 becomes 15 + 3 * 2 =
    // 21, and an unchecked state 2 becomes 6.
    return checked ? half + 3 * (state - half) : 3 * state;
}

void CheckBoxObject::DrawLabel()
{
    DrawLabelAt(textRect.x, textRect.y, 0, 0);
}

bool CheckBoxObject::Contains(float x, float y)
{
    return ControlObject::Contains(x, y) || (HasFont() && textRect.Contains(x, y));
}

}
