/*
 * Implements the shared hit testing, drawing and mouse and keyboard handling of pressable
 * controls. Subclasses supply GetState, usually through PressState, and Activate. GetFrame turns
 * the state into a frame index, tripled when the image list holds brushes. The hot flag follows
 * the pointer; a press inside captures, and a release activates only while captured and inside.
 */
#include "Scene/UI/PressableObject.h"

#include "Audio/SoundList.h"
#include "Graphics/Drawing.h"

#include <cmath>

namespace Tavrin {

PressableObject::PressableObject(const Label& name, float layer, IImageList* images, const wchar_t* text, Font* font,
                                 const ColorF& textColor, int threeBrushAbove, int focusFrames)
    : ControlObject(name, layer),
      images(images),
      text(text ? text : L""),
      threeBrushAbove(threeBrushAbove),
      focusFrames(focusFrames)
{
    SetColor(textColor);
    SetFont(font);
}

bool PressableObject::UsesBrushes() const
{
    // More frames than threeBrushAbove means three images per state. For example, radio buttons
    // pass 10, so a 15-frame list counts as brushes.
    return UIFrames::Count(images) > threeBrushAbove;
}

bool PressableObject::HasFocusFrame() const
{
    const int count = UIFrames::Count(images);
    // A focus frame exists only when the list holds exactly focusFrames states. For example,
    // focusFrames 5 needs 5 frames, or 15 when using brushes.
    return UsesBrushes() ? count == 3 * focusFrames : count == focusFrames;
}

int PressableObject::PressState(bool shownDown)
{
    // The order sets precedence: disabled, then pressed, then hot, then focused. Focus without a
    // frame of its own reuses the hot frame 1.
    if (!IsEnabled())
        return 3;
    if (shownDown || (HasCapture() && hot))
        return 2;
    if (hot)
        return 1;
    if (IsFocused())
        return HasFocusFrame() ? 4 : 1;
    return 0;
}

void PressableObject::SetFrameBounds(const Vector2<float>& location, float width)
{
    // Single frames keep frame 0's own width, while brushes stretch to the given width; the height
    // always comes from frame 0.
    const float frameWidth = UsesBrushes() ? width : float(UIFrames::Width(images, 0));
    SetBounds(Rect<float>(location.x, location.y, frameWidth, float(UIFrames::Height(images, 0))));
}

bool PressableObject::HitTest(int x, int y)
{
    if (alphaSensitivity == 0 || !images)
        return true;
    // Coordinates are made relative to the control's top-left, and a hit needs the sampled alpha
    // strictly above the threshold.
    const int px = x - static_cast<int>(bounds.x);
    const int py = y - static_cast<int>(bounds.y);
    return UIFrames::StateAlpha(images, UsesBrushes(), px, py, bounds.width) > alphaSensitivity;
}

int PressableObject::GetFrame()
{
    const int state = GetState();
    return UsesBrushes() ? 3 * state : state;
}

void PressableObject::Draw()
{
    if (!IsVisible())
        return;
    UIFrames::DrawState(images, UsesBrushes(), GetFrame(), bounds.x, bounds.y, bounds.width);
    if (text.empty() || !HasFont())
        return;
    DrawLabel();
}

void PressableObject::DrawLabel()
{
    DrawLabelAt(std::floor(bounds.x + bounds.width / 2 + 0.5f), std::floor(bounds.y + bounds.height / 2 + 0.5f), 1, 1);
}

void PressableObject::DrawLabelAt(float x, float y, int hAlign, int vAlign)
{
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetFont(GetFont()).SetColor(GetColor()).SetLeftAligned(hAlign).SetTopAligned(vAlign);
    Graphics::DrawText(text, x, y, settings, Graphics::GetCurrentCanvas());
}

MessageResult PressableObject::OnKeyDown(int key)
{
    if (IsFocused() && IsActivationKey(key))
    {
        Activate();
        return MessageHandled;
    }
    return MessageNotHandled;
}

MessageResult PressableObject::OnMouseMove(int x, int y)
{
    const bool wasHot = hot;
    hot = Contains(float(x), float(y));
    // The Hot sound plays only on the move that enters the control, not on every move inside it.
    if (sounds && hot && !wasHot)
        sounds->Play("Hot");
    // Moves are never consumed, so other controls can track the pointer too.
    return MessageNotHandled;
}

MessageResult PressableObject::OnMouseButtonDown(MouseButton, int x, int y)
{
    hot = Contains(float(x), float(y));
    if (!hot)
        return MessageNotHandled;
    // Capturing marks the press, so the matching release can activate.
    Capture();
    if (sounds)
        sounds->Play("Down");
    return MessageHandled;
}

MessageResult PressableObject::OnMouseButtonUp(MouseButton, int x, int y)
{
    // A release ends the capture, clicking first when it is inside the captured control.
    hot = Contains(float(x), float(y));
    if (HasCapture())
    {
        if (hot)
            Activate();
        ReleaseCapture();
    }
    // A release inside counts as handled even without a capture.
    return hot ? MessageHandled : MessageNotHandled;
}

}
