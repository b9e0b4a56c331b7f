#include "Scene/UI/CheckBoxObject.h"

#include "Audio/SoundList.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Scene/UI/ButtonObject.h"

#include <cmath>

namespace Tavrin {

CheckBoxObject::CheckBoxObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images,
                               float width, const wchar_t* text, Font* font, const ColorF& textColor)
    : ControlObject(name, layer), images(images)
{
    SetColor(textColor);
    SetFont(font);
    SetVisible(true);
    const float frameWidth = UsesBrushes() ? width : float(UIFrames::Width(images, 0));
    SetBounds(Rect<float>(location.x, location.y, frameWidth, float(UIFrames::Height(images, 0))));
    SetText(text ? text : L"");
}

bool CheckBoxObject::UsesBrushes() const
{
    return UIFrames::Count(images) > 10;
}

bool CheckBoxObject::HasFocusFrame() const
{
    const int count = UIFrames::Count(images);
    return UsesBrushes() ? count == 30 : count == 10;
}

void CheckBoxObject::SetText(const std::wstring& value)
{
    text = value;
    if (!HasFont())
        return;
    const int lineHeight = GetFont()->GetLineHeight();
    const int half = lineHeight / 2;
    textRect.x = bounds.x + bounds.width + 5;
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
    int state;
    if (!IsEnabled())
        state = 3;
    else if (HasCapture() && hot)
        state = 2;
    else if (hot)
        state = 1;
    else if (IsFocused())
        state = HasFocusFrame() ? 4 : 1;
    else
        state = 0;
    if (checked)
        state += UIFrames::Count(images) / 2;
    return state;
}

bool CheckBoxObject::Contains(float x, float y)
{
    return ControlObject::Contains(x, y) || (HasFont() && textRect.Contains(x, y));
}

bool CheckBoxObject::HitTest(int x, int y)
{
    if (alphaSensitivity == 0 || !images)
        return true;
    const int px = x - static_cast<int>(bounds.x);
    const int py = y - static_cast<int>(bounds.y);
    return UIFrames::StateAlpha(images, UsesBrushes(), px, py, bounds.width) > alphaSensitivity;
}

void CheckBoxObject::Draw()
{
    if (!IsVisible())
        return;
    const bool brushes = UsesBrushes();
    const int state = GetState();
    int frame = state;
    if (brushes)
    {
        const int half = UIFrames::Count(images) / 2;
        frame = checked ? half + 3 * (state - half) : 3 * state;
    }
    UIFrames::DrawState(images, brushes, frame, bounds.x, bounds.y, bounds.width);
    if (text.empty() || !HasFont())
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetFont(GetFont()).SetColor(GetColor()).SetLeftAligned(0).SetTopAligned(0);
    Graphics::DrawText(text, textRect.x, textRect.y, settings, Graphics::GetCurrentCanvas());
}

MessageResult CheckBoxObject::OnKeyDown(int key)
{
    if (IsFocused() && IsActivationKey(key))
    {
        Toggle();
        return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult CheckBoxObject::OnMouseMove(int x, int y)
{
    return PressableMouseMove(*this, hot, sounds, x, y);
}

MessageResult CheckBoxObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    return PressableMouseDown(*this, hot, sounds, x, y);
}

MessageResult CheckBoxObject::OnMouseButtonUp(MouseButton, int x, int y)
{
    return PressableMouseUp(*this, hot, x, y, [this] { Toggle(); });
}

}
