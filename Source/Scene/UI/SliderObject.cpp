/*
 * Horizontal slider whose value is kept only as the thumb's x, mapped to 0..1 over the travel
 * (width minus thumb width). Every change goes through SetValueInternal, which can snap to
 * numSteps evenly spaced positions and, when notifying, plays "Snap" and broadcasts. A mouse press
 * inside captures and drags with the grab offset kept. In keyboard mode the arrow keys nudge by
 * one step or by 0.05.
 */
#include "Scene/UI/SliderObject.h"

#include "Base/KeyCodes.h"
#include "Audio/SoundList.h"
#include "Framework/ObjectDatabase.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tavrin {

using namespace KeyCodes;

SliderObject::SliderObject(const Label& name, float layer, const Vector2<float>& location, IImageList* channelImages,
                           IImageList* thumbImages, float width, float initialValue)
    : ControlObject(name, layer),
      channelImages(channelImages),
      thumbX(location.x),
      thumbImages(thumbImages)
{
    // The height is the taller of the channel's and the thumb's frame 0, so both fit in the
    // bounds.
    const int height = std::max(UIFrames::Height(channelImages, 0), UIFrames::Height(thumbImages, 0));
    SetBounds(Rect<float>(location.x, location.y, width, float(height)));
    // Set after SetBounds so that Travel uses the final width; it plays no sound and broadcasts no
    // event.
    SetValue(initialValue);
}

float SliderObject::ThumbWidth() const
{
    return float(UIFrames::Width(thumbImages, 0));
}

float SliderObject::Travel() const
{
    return bounds.width - ThumbWidth();
}

float SliderObject::ValueAt(float x) const
{
    const float travel = Travel();
    // This is the inverse of the mapping in SetValueInternal. With x 10, width 110 and a 10-wide
    // thumb the travel is 100, and a thumb at 60 gives 0.5. Zero travel gives 0 instead of
    // dividing by zero.
    return travel != 0.0f ? (x - bounds.x) / travel : 0.0f;
}

float SliderObject::GetValue()
{
    return ValueAt(thumbX);
}

void SliderObject::SetValueInternal(float value, bool notify)
{
    // Picks the nearest of numSteps evenly spaced positions, and only a strictly smaller distance
    // wins, so a tie keeps the lower step. With 5 steps (0, 0.25, 0.5, 0.75, 1) a value of 0.6
    // becomes 0.5. Below 2 steps the loop does not run and the value passes unchanged.
    if (snap)
    {
        const float old = GetValue();
        float best = FLT_MAX;
        float chosen = value;
        for (int i = 0; numSteps > 1 && i < numSteps; ++i)
        {
            const float position = std::clamp(float(i) / float(numSteps - 1), 0.0f, 1.0f);
            const float distance = std::fabs(position - value);
            if (distance < best)
            {
                best = distance;
                chosen = position;
            }
        }
        value = chosen;
        // "Snap" plays only when the snapped value moves more than 0.001 from the old one, so
        // staying on a step is silent.
        if (notify && sounds && std::fabs(value - old) > 0.001f)
            sounds->Play("Snap");
    }
    // There is no clamp here: Nudge and the mouse path clamp first, while SetValue passes its
    // value as given.
    thumbX = value * Travel() + bounds.x;
    if (notify)
        BroadcastEvent("SliderValueChange");
}

void SliderObject::SetStepSize(float size)
{
    // The cast truncates. A size of 0.25 gives 4 + 1 = 5 positions, but 0.3 gives 3 + 1 = 4, whose
    // step is 1/3.
    numSteps = static_cast<int>(1.0f / size) + 1;
}

float SliderObject::GetStepSize() const
{
    return numSteps > 1 ? 1.0f / float(numSteps - 1) : 0.0f;
}

void SliderObject::SetSnap(bool on)
{
    snap = on;
    // Re-applies the current value silently, so turning snap on moves the thumb to the nearest
    // step at once.
    SetValueInternal(GetValue(), false);
}

void SliderObject::Nudge(float delta)
{
    SetValueInternal(std::clamp(GetValue() + delta, 0.0f, 1.0f), true);
}

void SliderObject::StepDown()
{
    // The slider moves only if the result stays at or above 0; it is not clamped to 0.
    const float value = GetValue() - GetStepSize();
    if (value >= 0.0f)
        SetValueInternal(value, true);
}

void SliderObject::StepUp()
{
    const float value = GetValue() + GetStepSize();
    // The 0.001 slack lets the last step land on 1 despite float rounding, as with steps of 1/3.
    if (value <= 1.001f)
        SetValueInternal(value, true);
}

void SliderObject::OnEvent(const Event& event)
{
    if (event.name == ObjectDatabase::LostFocusEventName)
        keyboardActive = false;
}

bool SliderObject::HitTest(int x, int y)
{
    if (alphaSensitivity == 0 || !thumbImages)
        return true;
    const int px = static_cast<int>(float(x) - thumbX);
    const int py = static_cast<int>(float(y) - bounds.y);
    return thumbImages->GetAlpha(0, px, py) > alphaSensitivity;
}

void SliderObject::Draw()
{
    if (!IsVisible())
        return;
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    Graphics::DrawThreeBrushH(channelImages, bounds.x, bounds.y, bounds.width, Graphics::GetDrawSettings(), canvas);
    const bool focused = IsFocused();
    if (focused && !keyboardActive)
    {
        Graphics::DrawSettings overlay = Graphics::CopyDrawSettings();
        overlay.SetColor(ColorF(1.0f, 1.0f, 1.0f, 0.5f));
        Graphics::DrawFilledRectF(bounds, overlay, canvas);
    }
    // The thumb frames are 0 normal, 1 hot, 2 captured and 3 disabled, and they take priority in
    // that reverse order. Keyboard mode uses frame 4 only when there are five frames; otherwise it
    // uses frame 1.
    int frame = 0;
    if (!IsEnabled())
        frame = 3;
    else if (HasCapture())
        frame = 2;
    else if (hot)
        frame = 1;
    else if (AcceptsFocus() && focused && keyboardActive)
        frame = UIFrames::Count(thumbImages) == 5 ? 4 : 1;
    Graphics::DrawImageListFrame(thumbImages, frame, thumbX, bounds.y, Graphics::GetDrawSettings(), canvas);
}

MessageResult SliderObject::OnKeyDown(int key)
{
    if (!IsFocused())
        return MessageNotHandled;
    // The toggle key flips keyboard mode. The leave key only turns it off, and it goes unhandled
    // when the mode is already off.
    if (key == KEY_MODE_TOGGLE || (key == KEY_MODE_LEAVE && keyboardActive))
    {
        keyboardActive = key == KEY_MODE_TOGGLE && !keyboardActive;
        return MessageHandled;
    }
    if (keyboardActive && (key == VK_LEFT || key == VK_RIGHT))
    {
        const float step = snap ? GetStepSize() : 0.05f;
        Nudge(key == VK_LEFT ? -step : step);
        return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult SliderObject::OnMouseMove(int x, int y)
{
    if (HasCapture())
    {
        // The thumb's left edge follows the pointer minus the grab offset, clamped to the channel;
        // max with 0 keeps the upper limit no lower than bounds.x.
        const float newX = std::clamp(float(x) - dragOffset, bounds.x, bounds.x + std::max(0.0f, Travel()));
        SetValueInternal(ValueAt(newX), true);
    }
    const bool wasHot = hot;
    hot = Contains(float(x), float(y));
    // "Hot" plays only when the pointer enters and nothing is captured.
    if (sounds && !wasHot && hot && !HasCapture())
        sounds->Play("Hot");
    return MessageNotHandled;
}

MessageResult SliderObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    hot = Contains(float(x), float(y));
    if (!hot)
        return MessageNotHandled;
    Capture();
    // Storing where in the slider the press landed keeps the thumb from jumping to the pointer on
    // the first move.
    dragOffset = float(x) - thumbX;
    if (sounds)
        sounds->Play("Down");
    return MessageHandled;
}

MessageResult SliderObject::OnMouseButtonUp(MouseButton, int x, int y)
{
    hot = Contains(float(x), float(y));
    if (HasCapture())
        ReleaseCapture();
    if (!hot)
        return MessageNotHandled;
    // "SliderReleased" is sent only when the button comes up inside; capture is released either
    // way.
    BroadcastEvent("SliderReleased");
    return MessageHandled;
}

bool SliderObject::AcceptsFocus()
{
    // A snapping slider with fewer than two positions cannot be moved by keys, so it refuses
    // focus.
    return !(snap && numSteps < 2);
}

}
