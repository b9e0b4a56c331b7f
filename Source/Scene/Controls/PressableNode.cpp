/*
 * Holds what push-like controls share: the picture for each state, mouse press handling, alpha hit
 * tests and the label. ConnectPress wires the mouse signals to the hot flag, the capture, sounds
 * and a click callback. PressState ranks disabled, down, hot and focused, and subclasses map the
 * state to an image through StateImage and GetPictureIndex. SetText, SetFont and SetImages call
 * the subclass's Measure to resize. PressableNodeDescriptor reads the shared attributes, and
 * ApplyTo sets those the constructor does not take.
 */
#include "Scene/Controls/PressableNode.h"

#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"

#include <cmath>

using namespace Tavrin;

PressableNode::PressableNode(Label name, IImageList* images, float width, const wchar_t* text, Font* font,
                             int threeBrushAbove, int focusImages)
    : SceneNode(name),
      images(images),
      width(width),
      threeBrushAbove(threeBrushAbove),
      focusImages(focusImages)
{
    this->text = text ? text : L"";
    this->font = font;
    // Hit testing is on so the node gets the mouse signals wired in ConnectPress.
    SetHitTest(true);
}

void PressableNode::ConnectPress(const boost::function<void()>& click, bool leaveNeedsEnabled)
{
    ConnectMouseDown([this](SceneNode*, MouseButton, int, int) {
        if (!IsEnabled())
            return;
        hot = true;
        SetCapture();
        PlayListSound(sounds, "Down");
    });
    ConnectMouseUp([this, click](SceneNode*, MouseButton, int, int) {
        // Only a press that began here clicks; the capture goes whatever the enabled flag, so a
        // control disabled while held does not keep the mouse.
        if (IsEnabled() && HasCapture())
            click();
        ReleaseCapture();
    });
    ConnectMouseEnter([this](SceneNode*) {
        if (!IsEnabled())
            return;
        hot = true;
        PlayListSound(sounds, "Hot");
    });
    ConnectMouseLeave([this, leaveNeedsEnabled](SceneNode*) {
        if (!leaveNeedsEnabled || IsEnabled())
            hot = false;
    });
    // A press released elsewhere lets go of the capture without clicking.
    ConnectMouseUpOutside([this](SceneNode*, MouseButton, int, int) { ReleaseCapture(); });
}

bool PressableNode::IsThreeBrush() const
{
    // With threeBrushAbove 10, 15 images are three-brushes (3 per state) and 10 or fewer are
    // single images.
    return images && images->GetCount() > threeBrushAbove;
}

bool PressableNode::HasFocusPicture() const
{
    if (!images)
        return false;
    const int count = images->GetCount();
    // With focusImages 5, 5 or 15 images include a focused picture; 10 do not.
    return count == focusImages || count == 3 * focusImages;
}

int PressableNode::PressState(bool shownDown)
{
    // Disabled wins over every other state.
    if (!IsEnabled())
        return 3;
    // Hot with the capture means the press that began here is still over the control.
    if (shownDown || (hot && HasCapture()))
        return 2;
    if (hot)
        return 1;
    // Focus without a focused picture falls back to the hover picture.
    if (HasFocus())
        return HasFocusPicture() ? 4 : 1;
    return 0;
}

void PressableNode::MeasurePicture()
{
    if (!images)
        return;
    // Three-brushes stretch to the width field; a single image takes image 0's width.
    SceneNode::SetWidth(IsThreeBrush() ? width : float(images->GetWidth(0)));
    SceneNode::SetHeight(float(images->GetHeight(0)));
}

void PressableNode::SetText(const std::wstring& newText)
{
    text = newText;
    Measure();
}

void PressableNode::SetFont(Font* newFont)
{
    font = newFont;
    Measure();
}

void PressableNode::SetImages(IImageList* newImages, float newWidth)
{
    images = newImages;
    width = newWidth;
    Measure();
}

bool PressableNode::PictureHit(const Vector2<float>& point)
{
    if (!SceneNode::HitTest(point))
        return false;
    // A sensitivity of 0 makes the whole bounding box hit.
    if (alphaSensitivity == 0)
        return true;
    if (!images || images->GetCount() <= 0)
        return true;
    const Rect<float>& world = GetWorldBounds();
    // The point is made local to the node's top-left corner, both truncated to whole pixels.
    const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
    // The alpha must exceed the sensitivity strictly, so alpha 25 at the default of 25 misses.
    return PictureAlphaAt(images, IsThreeBrush(), x, y, int(GetWidth())) > alphaSensitivity;
}

void PressableNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const Vector2<float> p(world.x + offset.x, world.y + offset.y);
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const float w = GetWidth(), h = GetHeight();
    if (IsThreeBrush())
        Graphics::DrawThreeBrush(images, GetPictureIndex(), p.x, p.y, w, settings, canvas);
    else if (images)
        images->Draw(GetPictureIndex(), p.x, p.y, settings, canvas);
    if (text.empty() || !font)
        return;
    Graphics::DrawSettings textSettings = settings;
    textSettings.font = font;
    textSettings.color = GetWorldColor();
    textSettings.vAlign = 1;
    // The label's baseline is centred on the picture and rounded to a whole pixel.
    const float y = std::floor(p.y + h / 2 + 0.5f);
    if (IsLabelCentred())
    {
        textSettings.hAlign = 1;
        Graphics::DrawText(text, std::floor(p.x + w / 2 + 0.5f), y, textSettings, canvas);
    }
    else
    {
        textSettings.hAlign = 0;
        // An uncentred label starts 5 pixels right of the picture.
        Graphics::DrawText(text, p.x + w + 5.0f, y, textSettings, canvas);
    }
}

void PressableNodeDescriptor::Read(const IAttributeContainer& attributes)
{
    // The text resource is kept only when the attribute is present.
    if (attributes.Has(L"textResource"))
        textResource = AttributeLabel(attributes, L"textResource");
    sounds = AttributeLabel(attributes, L"sounds");
    font = AttributeLabel(attributes, L"font");
    text = attributes.GetStringCopy(L"text");
    images = AttributeLabel(attributes, L"images");
    alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 25);
    width = attributes.GetFloat(L"width", 0.0f);
}

void PressableNodeDescriptor::ApplyTo(PressableNode& node) const
{
    node.SetAlphaSensitivity(alphaSensitivity);
    node.SetSounds(ResourceHandle<SoundList>(sounds).Get());
    // With no text resource the constructor's text stays; images, font, text and width go through
    // the constructor instead.
    if (!textResource.IsEmpty())
        node.SetTextResource(textResource);
}
