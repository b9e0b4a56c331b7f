/*
 * Implements a pressable button node. A finished press, a matching hot key, or an activate key
 * while focused calls Click. Click broadcasts a ButtonClick event keyed by the node and then fires
 * the clicked signal. The button takes its size from its picture, or else from its text in the
 * font. The factory reads the hot key and common attributes into a descriptor, then builds an
 * opaque black button from it.
 */
#include "Scene/Controls/ButtonNode.h"

#include "Base/IAttributeContainer.h"
#include "Base/KeyNames.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

using namespace Tavrin;

namespace {

// The function-local static builds the label once, on first use, so it is ready even for calls
// made during static initialization.
const Label& ButtonClickEventName()
{
    static const Label name("ButtonClick");
    return name;
}

}

ButtonNode::ButtonNode(Label name, IImageList* images, float width, const wchar_t* text, Font* font,
                       const ColorF& color)
    : PressableNode(name, images, width, text, font, 5, 5)
{
    Measure();
    SetColor(color);
    SetVisible(true);
    // A press that completes runs Click first, then plays the Release sound from sounds, which may
    // be null.
    ConnectPress(
        [this] {
            Click();
            PlayListSound(sounds, "Release");
        },
        false);
}

int ButtonNode::GetState()
{
    return PressState(false);
}

void ButtonNode::Measure()
{
    // A non-empty image list wins over the font; with neither, the size is left unchanged.
    if (images && images->GetCount() > 0)
        MeasurePicture();
    else if (font)
    {
        SceneNode::SetWidth(float(font->GetTextWidth(text)));
        SceneNode::SetHeight(float(font->GetLineHeight()));
    }
}

void ButtonNode::Click()
{
    // The broadcast needs an object database, but clicked fires either way.
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Broadcast(Event(GetKey(), ButtonClickEventName()));
    clicked(this);
}

MessageResult ButtonNode::OnKeyDown(int key)
{
    if (!IsEnabled())
        return MessageNotHandled;
    const bool focusKey = IsActivateKey(key);
    // A keyCode of 0 means no hot key, so only an activate key while focused clicks; disabled
    // buttons ignore every key.
    if ((focusKey && HasFocus()) || (keyCode != 0 && key == keyCode))
    {
        Click();
        return MessageHandled;
    }
    return MessageNotHandled;
}

bool ButtonNode::HitTest(const Vector2<float>& point)
{
    return PictureHit(point);
}

SceneNodeDescriptor* ButtonNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new ButtonNodeDescriptor;
    d->keyCode = KeyCodeFromName(attributes.GetStringCopy(L"keyCode").c_str());
    d->Read(attributes);
    return d;
}

SceneNode* ButtonNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    // The reference form of dynamic_cast throws std::bad_cast when given a descriptor of another
    // type.
    const auto& d = dynamic_cast<const ButtonNodeDescriptor&>(descriptor);
    auto* button = new ButtonNode(Label(), ResourceHandle<IImageList>(d.images).Get(), d.width, d.text.c_str(),
                                  FontHandle(d.font).Get(), OpaqueBlack());
    button->SetKeyCode(d.keyCode);
    d.ApplyTo(*button);
    return button;
}
