#include "Scene/Controls/RadioButtonNode.h"

#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <cmath>
#include <vector>

using namespace Tavrin;

namespace {

const Label& RadioButtonGroupName()
{
    static const Label name("RadioButton");
    return name;
}

}

RadioButtonNode::RadioButtonNode(Label group, Label name, const Vector2<float>& position, IImageList* images,
                                 float width, const wchar_t* text, Font* font, const ColorF& color)
    : SceneNode(name), group(group), images(images), width(width)
{
    this->text = text ? text : L"";
    this->font = font;
    Measure();
    SetColor(color);
    SetPosition(position);
    SetHitTest(true);
    ConnectPress(*this, *this, [this] { Click(); }, true);
}

Label RadioButtonNode::GetGroup() const
{
    return RadioButtonGroupName();
}

bool RadioButtonNode::IsThreeBrush() const
{
    return images && images->GetCount() > 10;
}

bool RadioButtonNode::HasFocusPicture() const
{
    if (!images)
        return false;
    const int count = images->GetCount();
    return count == 5 || count == 15;
}

int RadioButtonNode::GetState()
{
    if (!IsEnabled())
        return 3;
    if (checked || (HasCapture() && hot))
        return 2;
    if (hot)
        return 1;
    if (HasFocus())
        return HasFocusPicture() ? 4 : 1;
    return 0;
}

void RadioButtonNode::Measure()
{
    if (!images)
        return;
    if (IsThreeBrush())
        SceneNode::SetWidth(width);
    else
        SceneNode::SetWidth(float(images->GetWidth(0)));
    SceneNode::SetHeight(float(images->GetHeight(0)));
}

void RadioButtonNode::SetText(const std::wstring& newText)
{
    text = newText;
    Measure();
}

void RadioButtonNode::SetFont(Font* newFont)
{
    font = newFont;
    Measure();
}

void RadioButtonNode::SetImages(IImageList* newImages, float newWidth)
{
    images = newImages;
    width = newWidth;
    Measure();
}

void RadioButtonNode::SetChecked(bool value)
{
    checked = value;
    ObjectDatabase* database = GetObjectDatabase();
    if (!value || !database)
        return;
    // A copy: the walk must not see the group change under it.
    const std::vector<ObjectKey> members = database->GetGroup(RadioButtonGroupName());
    for (ObjectKey key : members)
    {
        auto* other = dynamic_cast<RadioButtonNode*>(database->Find(key));
        if (other && other->GetRadioGroup() == group && other->GetName() != GetName())
            other->checked = false;
    }
}

void RadioButtonNode::Click()
{
    SetChecked(true);
    BroadcastNodeEvent(this, "RadioButtonClick");
}

MessageResult RadioButtonNode::OnKeyDown(int key)
{
    if (!IsEnabled() || !HasFocus() || !IsActivateKey(key))
        return MessageNotHandled;
    Click();
    return MessageHandled;
}

bool RadioButtonNode::HitTest(const Vector2<float>& point)
{
    if (!SceneNode::HitTest(point))
        return false;
    if (alphaSensitivity == 0)
        return true;
    if (!images || images->GetCount() <= 0)
        return true;
    const Rect<float>& world = GetWorldBounds();
    const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
    return PictureAlphaAt(images, IsThreeBrush(), x, y, int(GetLocalBounds().width)) > alphaSensitivity;
}

void RadioButtonNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const Vector2<float> p(world.x + offset.x, world.y + offset.y);
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const Rect<float>& local = GetLocalBounds();
    const int state = GetState();
    const bool threeBrush = IsThreeBrush();
    if (threeBrush)
        Graphics::DrawThreeBrush(images, 3 * state, p.x, p.y, local.width, settings, canvas);
    else if (images)
        images->Draw(state, p.x, p.y, settings, canvas);
    if (text.empty() || !font)
        return;
    Graphics::DrawSettings textSettings = settings;
    textSettings.font = font;
    textSettings.color = GetWorldColor();
    textSettings.vAlign = 1;
    const float y = std::floor(p.y + local.height / 2 + 0.5f);
    if (threeBrush)
    {
        textSettings.hAlign = 1;
        Graphics::DrawText(text, std::floor(p.x + local.width / 2 + 0.5f), y, textSettings, canvas);
    }
    else
    {
        textSettings.hAlign = 0;
        Graphics::DrawText(text, p.x + local.width + 5.0f, y, textSettings, canvas);
    }
}

SceneNodeDescriptor* RadioButtonNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new RadioButtonNodeDescriptor;
    if (attributes.Has(L"textResource"))
        d->textResource = AttributeLabel(attributes, L"textResource");
    if (attributes.Has(L"group"))
        d->group = AttributeLabel(attributes, L"group");
    d->sounds = AttributeLabel(attributes, L"sounds");
    d->font = AttributeLabel(attributes, L"font");
    d->text = attributes.GetStringCopy(L"text");
    d->images = AttributeLabel(attributes, L"images");
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 25);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* RadioButtonNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const RadioButtonNodeDescriptor&>(descriptor);
    auto* radio = new RadioButtonNode(d.group, Label(), Vector2<float>(), ResourceHandle<IImageList>(d.images).Get(),
                                      d.width, d.text.c_str(), FontHandle(d.font).Get(), OpaqueBlack());
    radio->SetAlphaSensitivity(d.alphaSensitivity);
    radio->SetSounds(ResourceHandle<SoundList>(d.sounds).Get());
    if (!d.textResource.IsEmpty())
        radio->SetTextResource(d.textResource);
    return radio;
}
