#include "Scene/UI/ButtonObject.h"

#include "Audio/SoundList.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"

#include <cmath>

namespace Tavrin {

bool IsActivationKey(int key)
{
    return key == 13 || key == 32 || key == 258;
}

MessageResult PressableMouseMove(ControlObject& control, bool& hot, SoundList* sounds, int x, int y)
{
    const bool wasHot = hot;
    hot = control.Contains(float(x), float(y));
    if (sounds && hot && !wasHot)
        sounds->Play("Hot");
    return MessageNotHandled;
}

MessageResult PressableMouseDown(ControlObject& control, bool& hot, SoundList* sounds, int x, int y)
{
    hot = control.Contains(float(x), float(y));
    if (!hot)
        return MessageNotHandled;
    control.Capture();
    if (sounds)
        sounds->Play("Down");
    return MessageHandled;
}

ButtonObject::ButtonObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images,
                           float width, const wchar_t* text, Font* font, const ColorF& textColor)
    : ControlObject(name, layer), images(images), text(text ? text : L"")
{
    SetColor(textColor);
    SetFont(font);
    SetVisible(true);
    Rect<float> rect(location.x, location.y, 0.0f, 0.0f);
    if (UsesBrushes())
    {
        rect.width = width;
        rect.height = float(UIFrames::Height(images, 0));
    }
    else if (UIFrames::Count(images) >= 1)
    {
        rect.width = float(UIFrames::Width(images, 0));
        rect.height = float(UIFrames::Height(images, 0));
    }
    else if (font)
    {
        rect.width = float(font->GetTextWidth(this->text));
        rect.height = float(font->GetLineHeight());
        rect.x -= rect.width / 2;
        rect.y -= rect.height / 2;
    }
    SetBounds(rect);
}

bool ButtonObject::UsesBrushes() const
{
    return UIFrames::Count(images) > 5;
}

bool ButtonObject::HasFocusFrame() const
{
    const int count = UIFrames::Count(images);
    return UsesBrushes() ? count == 15 : count == 5;
}

void ButtonObject::Click()
{
    BroadcastEvent("ButtonClick");
}

int ButtonObject::GetState()
{
    if (!IsEnabled())
        return 3;
    if (HasCapture() && hot)
        return 2;
    if (hot)
        return 1;
    if (IsFocused())
        return HasFocusFrame() ? 4 : 1;
    return 0;
}

bool ButtonObject::HitTest(int x, int y)
{
    if (alphaSensitivity == 0 || UIFrames::Count(images) == 0)
        return true;
    const int px = x - static_cast<int>(bounds.x);
    const int py = y - static_cast<int>(bounds.y);
    return UIFrames::StateAlpha(images, UsesBrushes(), px, py, bounds.width) > alphaSensitivity;
}

void ButtonObject::Draw()
{
    if (!IsVisible())
        return;
    const bool brushes = UsesBrushes();
    const int state = GetState();
    UIFrames::DrawState(images, brushes, brushes ? 3 * state : state, bounds.x, bounds.y, bounds.width);
    if (text.empty() || !HasFont())
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetFont(GetFont()).SetColor(GetColor()).SetLeftAligned(1).SetTopAligned(1);
    Graphics::DrawText(text, std::floor(bounds.x + bounds.width / 2 + 0.5f), std::floor(bounds.y + bounds.height / 2 + 0.5f),
                       settings, Graphics::GetCurrentCanvas());
}

MessageResult ButtonObject::OnKeyDown(int key)
{
    if ((IsFocused() && IsActivationKey(key)) || (keyCode != -1 && key == keyCode))
    {
        Click();
        return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult ButtonObject::OnMouseMove(int x, int y)
{
    return PressableMouseMove(*this, hot, sounds, x, y);
}

MessageResult ButtonObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    return PressableMouseDown(*this, hot, sounds, x, y);
}

MessageResult ButtonObject::OnMouseButtonUp(MouseButton, int x, int y)
{
    return PressableMouseUp(*this, hot, x, y, [this] { Click(); });
}

}
