/*
 * Implements the check box. The constructor sizes the picture and label and ties each press to
 * Toggle. The checked flag picks which half of the image list GetPictureIndex draws. HitTest
 * accepts the picture, optionally tested by alpha, or the label's rectangle. The factory reads
 * only the shared pressable attributes and builds an unnamed box at the origin in opaque black.
 */
#include "Scene/Controls/CheckBoxNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <cmath>

using namespace Tavrin;

CheckBoxNode::CheckBoxNode(Label name, const Vector2<float>& position, IImageList* images, float width,
                           const wchar_t* text, Font* font, const ColorF& color)
    : PressableNode(name, images, width, text, font, 10, 10)
{
    Measure();
    SetColor(color);
    SetPosition(position);
    SetVisible(true);
    ConnectPress([this] { Toggle(); }, true);
}

int CheckBoxNode::GetState()
{
    return PressState(false);
}

int CheckBoxNode::GetPictureIndex()
{
    // The checked pictures are the list's second half.
    const int first = StateImage(GetState());
    // With ten images and the box checked, the state's index moves up by five; a null list keeps
    // the unchecked index.
    return checked && images ? first + images->GetCount() / 2 : first;
}

void CheckBoxNode::Measure()
{
    MeasurePicture();
    if (font)
    {
        const Rect<float>& local = GetLocalBounds();
        const int lineHeight = font->GetLineHeight();
        // The label sits 5 pixels right of the picture and is centred vertically with integer
        // halving of the line height: a 20-high picture and a 13-high line give floor(10 - 6 +
        // 0.5) = 4.
        textArea = Rect<float>(local.width + 5.0f, std::floor(local.height / 2 - float(lineHeight / 2) + 0.5f),
                               float(font->GetTextWidth(text)), float(lineHeight));
    }
}

void CheckBoxNode::Toggle()
{
    checked = !checked;
    PlayListSound(sounds, checked ? "Checked" : "Unchecked");
    BroadcastNodeEvent(this, "CheckBoxClick");
}

MessageResult CheckBoxNode::OnKeyDown(int key)
{
    if (!IsEnabled() || !HasFocus() || !IsActivateKey(key))
        return MessageNotHandled;
    Toggle();
    return MessageHandled;
}

bool CheckBoxNode::HitTest(const Vector2<float>& point)
{
    const Rect<float>& world = GetWorldBounds();
    if (images && SceneNode::HitTest(point))
    {
        if (alphaSensitivity == 0)
            return true;
        const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
        // A transparent spot on the picture still falls through to the label test below.
        if (PictureAlphaAt(images, IsThreeBrush(), x, y, int(GetLocalBounds().width)) > alphaSensitivity)
            return true;
    }
    if (!font)
        return false;
    const float x = point.x - world.x, y = point.y - world.y;
    // Half-open in both axes, in coordinates relative to the node's top-left corner.
    return textArea.x <= x && textArea.y <= y && x < textArea.x + textArea.width && y < textArea.y + textArea.height;
}

SceneNodeDescriptor* CheckBoxNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new PressableNodeDescriptor;
    d->Read(attributes);
    return d;
}

SceneNode* CheckBoxNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const PressableNodeDescriptor&>(descriptor);
    auto* box = new CheckBoxNode(Label(), Vector2<float>(), ResourceHandle<IImageList>(d.images).Get(), d.width,
                                 d.text.c_str(), FontHandle(d.font).Get(), OpaqueBlack());
    // The descriptor's remaining settings are applied after construction.
    d.ApplyTo(*box);
    return box;
}
