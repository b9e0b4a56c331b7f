#include "Scene/UI/RadioButtonObject.h"

#include "Audio/SoundList.h"
#include "Framework/ObjectDatabase.h"
#include "Graphics/Drawing.h"
#include "Scene/UI/ButtonObject.h"

#include <cmath>

namespace Tavrin {

RadioButtonObject::RadioButtonObject(const Label& radioGroup, const Label& name, float layer,
                                     const Vector2<float>& location, IImageList* images, float width,
                                     const wchar_t* text, Font* font, const ColorF& textColor)
    : ControlObject(name, layer), radioGroup(radioGroup), images(images), text(text ? text : L"")
{
    SetColor(textColor);
    SetFont(font);
    const float frameWidth = UsesBrushes() ? width : float(UIFrames::Width(images, 0));
    SetBounds(Rect<float>(location.x, location.y, frameWidth, float(UIFrames::Height(images, 0))));
}

Label RadioButtonObject::GetGroup() const
{
    return Label("RadioButton");
}

bool RadioButtonObject::UsesBrushes() const
{
    return UIFrames::Count(images) > 10;
}

bool RadioButtonObject::HasFocusFrame() const
{
    const int count = UIFrames::Count(images);
    return UsesBrushes() ? count == 15 : count == 5;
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
    if (!IsEnabled())
        return 3;
    if ((HasCapture() && hot) || checked)
        return 2;
    if (hot)
        return 1;
    if (IsFocused())
        return HasFocusFrame() ? 4 : 1;
    return 0;
}

bool RadioButtonObject::HitTest(int x, int y)
{
    if (alphaSensitivity == 0 || !images)
        return true;
    const int px = x - static_cast<int>(bounds.x);
    const int py = y - static_cast<int>(bounds.y);
    return UIFrames::StateAlpha(images, UsesBrushes(), px, py, bounds.width) > alphaSensitivity;
}

void RadioButtonObject::Draw()
{
    if (!IsVisible())
        return;
    const bool brushes = UsesBrushes();
    const int state = GetState();
    UIFrames::DrawState(images, brushes, brushes ? 3 * state : state, bounds.x, bounds.y, bounds.width);
    if (text.empty() || !HasFont())
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetFont(GetFont()).SetColor(GetColor()).SetTopAligned(1);
    const float centreY = std::floor(bounds.y + bounds.height / 2 + 0.5f);
    if (brushes)
    {
        settings.SetLeftAligned(1);
        Graphics::DrawText(text, std::floor(bounds.x + bounds.width / 2 + 0.5f), centreY, settings,
                           Graphics::GetCurrentCanvas());
    }
    else
    {
        settings.SetLeftAligned(0);
        Graphics::DrawText(text, bounds.x + bounds.width + 5, centreY, settings, Graphics::GetCurrentCanvas());
    }
}

MessageResult RadioButtonObject::OnKeyDown(int key)
{
    if (IsFocused() && IsActivationKey(key))
    {
        Select();
        return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult RadioButtonObject::OnMouseMove(int x, int y)
{
    return PressableMouseMove(*this, hot, sounds, x, y);
}

MessageResult RadioButtonObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    return PressableMouseDown(*this, hot, sounds, x, y);
}

MessageResult RadioButtonObject::OnMouseButtonUp(MouseButton, int x, int y)
{
    return PressableMouseUp(*this, hot, x, y, [this] { Select(); });
}

}
