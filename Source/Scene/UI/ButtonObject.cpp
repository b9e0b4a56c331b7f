/*
 * Sizes a push button from its frames or, with no images, from its text. A click or the button's
 * own key turns into a "ButtonClick" broadcast.
 */
#include "Scene/UI/ButtonObject.h"

#include "Graphics/Font.h"

namespace Tavrin {

ButtonObject::ButtonObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images,
                           float width, const wchar_t* text, Font* font, const ColorF& textColor)
    : PressableObject(name, layer, images, text, font, textColor, 5, 5)
{
    SetVisible(true);
    if (UIFrames::Count(images) >= 1)
    {
        SetFrameBounds(location, width);
    }
    else if (font)
    {
        Rect<float> rect(location.x, location.y, float(font->GetTextWidth(this->text)), float(font->GetLineHeight()));
        rect.x -= rect.width / 2;
        rect.y -= rect.height / 2;
        SetBounds(rect);
    }
    else
    {
        SetBounds(Rect<float>(location.x, location.y, 0.0f, 0.0f));
    }
}

void ButtonObject::Click()
{
    BroadcastEvent("ButtonClick");
}

int ButtonObject::GetState()
{
    return PressState(false);
}

bool ButtonObject::HitTest(int x, int y)
{
    // With no frames there is no alpha to test, so any point inside the bounds counts as a hit.
    return UIFrames::Count(images) == 0 || PressableObject::HitTest(x, y);
}

MessageResult ButtonObject::OnKeyDown(int key)
{
    if (keyCode != -1 && key == keyCode)
    {
        Click();
        return MessageHandled;
    }
    return PressableObject::OnKeyDown(key);
}

}
