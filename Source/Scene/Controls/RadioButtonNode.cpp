/*
 * Makes the radio button: a PressableNode whose checked flag shows the down picture and whose
 * click checks it and broadcasts "RadioButtonClick". Every radio button reports the same database
 * group, and SetChecked walks that group to uncheck buttons that share this one's radio group but
 * not its name. Mouse clicks come through ConnectPress and activate keys through OnKeyDown; both
 * call Click. The factory reads the group and the shared attributes and builds the node with black
 * text.
 */
#include "Scene/Controls/RadioButtonNode.h"

#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <vector>

using namespace Tavrin;

namespace {

const Label& RadioButtonGroupName()
{
    // One shared label for the database group.
    static const Label name("RadioButton");
    return name;
}

}

RadioButtonNode::RadioButtonNode(Label group, Label name, const Vector2<float>& position, IImageList* images,
                                 float width, const wchar_t* text, Font* font, const ColorF& color)
    : PressableNode(name, images, width, text, font, 10, 5),
      group(group)
{
    Measure();
    SetColor(color);
    SetPosition(position);
    // Leaving clears hot only while enabled.
    ConnectPress([this] { Click(); }, true);
}

Label RadioButtonNode::GetGroup() const
{
    // Every radio button reports this name, whatever its radio group, so SetChecked can find them
    // all.
    return RadioButtonGroupName();
}

int RadioButtonNode::GetState()
{
    // Checked shows as down, state 2, unless disabled.
    return PressState(checked);
}

void RadioButtonNode::SetChecked(bool value)
{
    checked = value;
    ObjectDatabase* database = GetObjectDatabase();
    // Unchecking touches no other button, and without a database only this button's flag changes.
    if (!value || !database)
        return;
    // A copy: the walk must not see the group change under it.
    const std::vector<ObjectKey> members = database->GetGroup(RadioButtonGroupName());
    for (ObjectKey key : members)
    {
        auto* other = dynamic_cast<RadioButtonNode*>(database->Find(key));
        // Buttons with this one's name, itself included, are skipped; others are cleared directly,
        // without SetChecked, so nothing recurses and nothing is broadcast.
        if (other && other->GetRadioGroup() == group && other->GetName() != GetName())
            other->checked = false;
    }
}

void RadioButtonNode::Click()
{
    SetChecked(true);
    // The broadcast goes out even when the button was already checked.
    BroadcastNodeEvent(this, "RadioButtonClick");
}

MessageResult RadioButtonNode::OnKeyDown(int key)
{
    // Only an enabled, focused button takes an activate key.
    if (!IsEnabled() || !HasFocus() || !IsActivateKey(key))
        return MessageNotHandled;
    Click();
    return MessageHandled;
}

bool RadioButtonNode::HitTest(const Vector2<float>& point)
{
    return PictureHit(point);
}

SceneNodeDescriptor* RadioButtonNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new RadioButtonNodeDescriptor;
    // Without the attribute the group stays an empty label.
    if (attributes.Has(L"group"))
        d->group = AttributeLabel(attributes, L"group");
    d->Read(attributes);
    return d;
}

SceneNode* RadioButtonNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const RadioButtonNodeDescriptor&>(descriptor);
    auto* radio = new RadioButtonNode(d.group, Label(), Vector2<float>(), ResourceHandle<IImageList>(d.images).Get(),
                                      d.width, d.text.c_str(), FontHandle(d.font).Get(), OpaqueBlack());
    // Applied after construction so the descriptor's sensitivity, sounds and text resource
    // override the constructor's defaults.
    d.ApplyTo(*radio);
    return radio;
}
