/*
 * Implements a horizontal 0-to-1 slider whose value is not stored. It is derived from
 * thumbPosition.x divided by the travel, which is the width minus the thumb's frame-0 width.
 * SetValue is the single path by which presses, drags, keys and snapping move the thumb, and it
 * applies snapping and broadcasts the change when asked. A press on the thumb captures the mouse
 * and records a grab offset, and later moves drag from that offset. A press on the channel jumps
 * the thumb's centre to the point, and the release ends the drag. HitTest joins a channel box and
 * a thumb box, each optionally alpha-tested, and OnKeyDown toggles a keyboard mode in which Left
 * and Right step the value.
 */
#include "Scene/Controls/SliderNode.h"

#include "Base/KeyCodes.h"
#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "Scene/Controls/ControlHelpers.h"

#include <algorithm>
#include <cmath>

using namespace Tavrin;
using namespace Tavrin::KeyCodes;

namespace {

int FrameWidth(IImageList* list, int frame)
{
    return list ? list->GetWidth(frame) : 0;
}

int FrameHeight(IImageList* list, int frame)
{
    return list ? list->GetHeight(frame) : 0;
}

// The box is half-open: with x 10 and w 5, columns 10 to 14 hit and 15 does not.
bool Contains(int x, int y, int w, int h, const Vector2<int>& q)
{
    return x <= q.x && y <= q.y && q.x < x + w && q.y < y + h;
}

}

SliderNode::SliderNode(Label name, const Vector2<float>& thumbOffset, IImageList* channelImages,
                       IImageList* thumbImages, IImageList* disabledChannelImages, float width, float initialValue)
    : SceneNode(name),
      channelImages(channelImages),
      disabledChannelImages(disabledChannelImages),
      thumbPosition(thumbOffset),
      thumbImages(thumbImages)
{
    // The width is set before SetValue because SetValue places the thumb from the travel, which
    // depends on the width.
    SceneNode::SetWidth(width);
    SetValue(initialValue);
    // The height is whichever first frame is taller, channel or thumb; a null list counts as 0.
    SceneNode::SetHeight(float(std::max(FrameHeight(channelImages, 0), FrameHeight(thumbImages, 0))));
    SetHitTest(true);
    ConnectMouseDown([this](SceneNode* n, MouseButton b, int x, int y) { OnPressed(n, b, x, y); });
    ConnectMouseUp([this](SceneNode* n, MouseButton b, int x, int y) { OnReleased(n, b, x, y); });
    ConnectMouseUpOutside([this](SceneNode* n, MouseButton b, int x, int y) { OnReleasedOutside(n, b, x, y); });
}

float SliderNode::GetTravel() const
{
    // A width of 200 with a thumb 20 wide gives a travel of 180.
    return GetLocalBounds().width - float(FrameWidth(thumbImages, 0));
}

float SliderNode::GetValue()
{
    const float travel = GetTravel();
    // A thumb at x 90 with a travel of 180 reads as 0.5.
    return travel > 0.0f ? thumbPosition.x / travel : 0.0f;
}

void SliderNode::SetValue(float v, bool notify)
{
    // NaN becomes 0, so thumbPosition.x can never turn into NaN.
    if (std::isnan(v))
        v = 0.0f;
    if (snapping && snapCount > 0)
    {
        // The value is read before the thumb moves; it is needed later to decide whether the snap
        // sound plays.
        const float old = GetValue();
        // A single position (a step above 1) is 0.
        float best = 0.0f;
        if (snapCount > 1)
        {
            float bestDistance = -1.0f;
            for (int i = 0; i < snapCount; ++i)
            {
                // Positions are evenly spaced. With snapCount 5 they are 0, 0.25, 0.5, 0.75 and 1,
                // and v 0.6 picks 0.5 (distance 0.1 against 0.15). On a tie the strict < keeps the
                // lower position.
                const float t = std::min(std::max(float(i) / float(snapCount - 1), 0.0f), 1.0f);
                const float distance = std::fabs(t - v);
                if (bestDistance < 0.0f || distance < bestDistance)
                {
                    best = t;
                    bestDistance = distance;
                }
            }
        }
        v = best;
        // The sound plays only for notifying changes that actually move the value by more than
        // 0.001.
        if (notify && sounds && std::fabs(v - old) > 0.001f)
            sounds->Play(Label("Snap"));
    }
    const float travel = GetTravel();
    // The value scales back to pixels: a travel of 180 and v 0.5 put the thumb at 90.
    thumbPosition.x = travel > 0.0f ? travel * v : 0.0f;
    if (notify)
        BroadcastNodeEvent(this, "SliderValueChange");
}

void SliderNode::SetSnapInterval(float step)
{
    if (!(step > 0.0f))
        return;
    // A step of 0.25 gives floor(4) + 1 = 5 positions. A step of 0.3 gives 4 positions, at 0, 1/3,
    // 2/3 and 1, not at multiples of 0.3. The cap keeps a tiny step from overflowing int.
    const float count = std::floor(1.0f / step) + 1.0f;
    snapCount = count > 1e6f ? 1000000 : int(count);
}

void SliderNode::SetSnapping(bool on)
{
    snapping = on;
    // Re-applying the current value snaps the thumb at once when snapping turns on, with no
    // broadcast or sound.
    SetValue(GetValue(), false);
}

float SliderNode::GetStepSize() const
{
    // 5 positions give a step of 0.25; 0 or 1 position gives a step of 0.
    return snapCount > 1 ? 1.0f / float(snapCount - 1) : 0.0f;
}

void SliderNode::MoveBy(float delta)
{
    // The clamp keeps key moves within 0..1 before snapping is applied.
    SetValue(std::min(std::max(GetValue() + delta, 0.0f), 1.0f), true);
}

void SliderNode::StepDown()
{
    const float v = GetValue() - GetStepSize();
    // At 0 with a step of 0.25 the result is -0.25, so nothing happens. A step of 0 re-sets the
    // same value and still broadcasts.
    if (v >= 0.0f)
        SetValue(v, true);
}

void SliderNode::StepUp()
{
    const float v = GetValue() + GetStepSize();
    // The 0.001 margin lets a sum that rounds just above 1, such as 0.75 + 0.25, through.
    if (v <= 1.001f)
        SetValue(v, true);
}

bool SliderNode::AcceptsFocus()
{
    // When snapping is on with fewer than two positions the thumb cannot move, so the slider
    // refuses focus.
    return !(snapping && snapCount < 2);
}

void SliderNode::OnEvent(const Event& event)
{
    // Leaving the focus also ends keyboard mode, so the next focus starts outside it.
    if (event.name == ObjectDatabase::LostFocusEventName)
        keyboardMode = false;
    SceneNode::OnEvent(event);
}

Vector2<int> SliderNode::LocalPoint(int x, int y)
{
    return ScreenToLocal(Vector2<int>(x, y));
}

bool SliderNode::ThumbHit(const Vector2<int>& q)
{
    // The thumb box is the node's position plus the thumb's x offset, sized by thumb frame 0. The
    // thumb's y offset plays no part in the box.
    const int rx = int(GetX() + thumbPosition.x), ry = int(GetY());
    const int w = FrameWidth(thumbImages, 0), h = FrameHeight(thumbImages, 0);
    if (!Contains(rx, ry, w, h, q))
        return false;
    // An alphaSensitivity of 0 turns the pixel test off; otherwise the thumb pixel's alpha must
    // exceed it. A null thumb list gives a 0-sized box, so GetAlpha is never reached.
    return alphaSensitivity == 0 || thumbImages->GetAlpha(0, q.x - rx, q.y - ry) > alphaSensitivity;
}

bool SliderNode::ChannelHit(const Vector2<int>& q)
{
    const int rx = int(GetX()), ry = int(GetY());
    // The channel box spans the full node width and channel frame 0's height.
    const int w = int(GetLocalBounds().width), h = FrameHeight(channelImages, 0);
    if (!Contains(rx, ry, w, h, q))
        return false;
    return alphaSensitivity == 0 || Graphics::ThreeBrushHitTest(channelImages, 0, q.x - rx, q.y - ry, w) != 0;
}

bool SliderNode::HitTest(const Vector2<float>& point)
{
    const Vector2<int> q = LocalPoint(int(point.x), int(point.y));
    // The channel is tested first, and a hit on either part counts.
    return ChannelHit(q) || ThumbHit(q);
}

void SliderNode::ThumbEnter()
{
    if (!IsEnabled())
        return;
    hot = true;
    // No hover sound plays while the mouse is captured, that is, during a drag.
    if (!HasCapture())
        PlayListSound(sounds, "Hot");
}

void SliderNode::ThumbLeave()
{
    if (IsEnabled())
        hot = false;
}

void SliderNode::OnPressed(SceneNode*, MouseButton, int x, int y)
{
    if (!IsEnabled())
        return;
    const Vector2<int> q = LocalPoint(x, y);
    if (ThumbHit(q))
    {
        SetCapture();
        // The grab offset keeps the same point of the thumb under the pointer. A press at 105 with
        // the thumb at 90 gives 15, so a later move to 135 puts the thumb at 120.
        grabOffset = float(q.x) - thumbPosition.x;
        PlayListSound(sounds, "Down");
        return;
    }
    const float travel = GetTravel();
    // This centres the thumb on the press. With width 200, a thumb 20 wide and GetX 0, a press at
    // 110 gives 100, which is 100/180 ≈ 0.556; the result is clamped to 0..travel.
    const float t = std::min(std::max(float(q.x) - GetX() - float(FrameWidth(thumbImages, 0)) * 0.5f, 0.0f),
                             std::max(travel, 0.0f));
    SetValue(travel > 0.0f ? t / travel : 0.0f, true);
    // After the jump the thumb lies under the pointer, so it becomes hot.
    ThumbEnter();
}

MessageResult SliderNode::OnMouseMove(int x, int y)
{
    const Vector2<int> q = LocalPoint(x, y);
    if (HasCapture())
    {
        // A slider disabled while held keeps following nothing until the release.
        if (IsEnabled())
        {
            const float travel = GetTravel();
            const float t = std::min(std::max(float(q.x) - grabOffset, 0.0f), std::max(travel, 0.0f));
            SetValue(travel > 0.0f ? t / travel : 0.0f, true);
        }
    }
    else
    {
        const bool overThumb = ThumbHit(q);
        // Enter and leave run only on a change of state, so "Hot" plays once per entry.
        if (!hot && overThumb)
            ThumbEnter();
        else if (hot && !overThumb)
            ThumbLeave();
    }
    // Moves are never consumed, so other handlers still see them.
    return MessageNotHandled;
}

void SliderNode::OnReleased(SceneNode*, MouseButton, int, int)
{
    // The capture state is read before ReleaseCapture clears it.
    const bool held = HasCapture();
    // Released whatever the enabled flag, so a slider disabled while held lets go.
    ReleaseCapture();
    if (held && IsEnabled())
    {
        PlayListSound(sounds, "Release");
        BroadcastNodeEvent(this, "SliderReleased");
    }
}

void SliderNode::OnReleasedOutside(SceneNode*, MouseButton, int, int)
{
    // A release outside ends the drag silently, with no sound and no "SliderReleased".
    ReleaseCapture();
}

MessageResult SliderNode::OnKeyDown(int key)
{
    if (!HasFocus() || !IsEnabled())
        return MessageNotHandled;
    // In keyboard mode either key leaves it; only the toggle key enters it.
    if (keyboardMode && (key == KEY_MODE_TOGGLE || key == KEY_MODE_LEAVE))
    {
        keyboardMode = false;
        return MessageHandled;
    }
    if (key == KEY_MODE_TOGGLE)
    {
        keyboardMode = true;
        return MessageHandled;
    }
    if (!keyboardMode)
        return MessageNotHandled;
    // Without snapping each key moves 5%; with snapping it moves one position.
    const float step = snapping ? GetStepSize() : 0.05f;
    if (key == VK_LEFT)
    {
        MoveBy(-step);
        return MessageHandled;
    }
    if (key == VK_RIGHT)
    {
        MoveBy(step);
        return MessageHandled;
    }
    return MessageNotHandled;
}

int SliderNode::GetThumbState()
{
    // The checks run in priority order: disabled, then held, then hot, then focused in keyboard
    // mode, then normal.
    if (!IsEnabled())
        return 3;
    if (HasCapture())
        return 2;
    if (hot)
        return 1;
    if (AcceptsFocus() && HasFocus() && keyboardMode)
        return thumbImages && thumbImages->GetCount() == 5 ? 4 : 1;
    return 0;
}

void SliderNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const Vector2<float> p(world.x + offset.x, world.y + offset.y);
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    // The factory defaults disableImages to channelImages, so a layout without it draws the same
    // channel when disabled.
    IImageList* channel = IsEnabled() ? channelImages : disabledChannelImages;
    if (channel)
        Graphics::DrawThreeBrush(channel, 0, p.x, p.y, GetLocalBounds().width, settings, canvas);
    // When the slider is focused but not in keyboard mode, a white veil at half the node's alpha
    // covers the node. It is drawn before the thumb, so the thumb stays uncovered.
    if (!keyboardMode && HasFocus())
    {
        Graphics::DrawSettings veil = settings;
        veil.color = ColorF(1.0f, 1.0f, 1.0f, GetWorldColor().a * 0.5f);
        Graphics::DrawFilledRectF(GetWorldBounds(), veil, canvas);
    }
    // Only a concrete ImageList yields an Image; any other IImageList draws no thumb.
    auto* list = dynamic_cast<ImageList*>(thumbImages);
    if (Image* thumb = list ? list->GetImage(GetThumbState()) : nullptr)
        DrawImage(thumb, offset + thumbPosition, false);
}

SceneNodeDescriptor* SliderNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new SliderNodeDescriptor;
    d->sounds = AttributeLabel(attributes, L"sounds");
    d->thumbImages = AttributeLabel(attributes, L"thumbImages");
    d->channelImages = AttributeLabel(attributes, L"channelImages");
    // A missing disableImages attribute falls back to the channel label.
    d->disableImages =
        attributes.Has(L"disableImages") ? AttributeLabel(attributes, L"disableImages") : d->channelImages;
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 25);
    d->initialValue = attributes.GetFloat(L"initialValue", 0.0f);
    d->thumbOffsetY = attributes.GetFloat(L"thumbOffsetY", 0.0f);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* SliderNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const SliderNodeDescriptor&>(descriptor);
    auto* slider =
        new SliderNode(Label(), Vector2<float>(0.0f, d.thumbOffsetY), ResourceHandle<IImageList>(d.channelImages).Get(),
                       ResourceHandle<IImageList>(d.thumbImages).Get(),
                       ResourceHandle<IImageList>(d.disableImages).Get(), d.width, d.initialValue);
    // Sensitivity and sounds are set after construction, so the constructor's SetValue has no
    // sound list to play from.
    slider->SetAlphaSensitivity(d.alphaSensitivity);
    slider->SetSounds(ResourceHandle<SoundList>(d.sounds).Get());
    return slider;
}
