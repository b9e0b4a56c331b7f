#include "Scene/Controls/ButtonNode.h"

#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Base/KeyNames.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <cmath>

using namespace Tavrin;

namespace {

const Label& ButtonClickEventName()
{
    static const Label name("ButtonClick");
    return name;
}

Label LabelOf(const IAttributeContainer& attributes, const wchar_t* name)
{
    return Label(ToNarrow(attributes.GetStringCopy(name)));
}

}

ButtonNode::ButtonNode(Label name, IImageList* images, float width, const wchar_t* text, Font* font,
                       const ColorF& color)
    : SceneNode(name), images(images), width(width)
{
    this->font = font;
    this->text = text ? text : L"";
    SetHitTest(true);
    Measure();
    SetColor(color);
    SetVisible(true);
    ConnectPress(
        *this, *this,
        [this] {
            Click();
            PlayListSound(sounds, "Release");
        },
        false);
}

bool ButtonNode::IsThreeBrush() const
{
    return images && images->GetCount() > 5;
}

bool ButtonNode::HasFocusPicture() const
{
    if (!images)
        return false;
    const int count = images->GetCount();
    return count == 5 || count == 15;
}

int ButtonNode::GetState()
{
    if (!IsEnabled())
        return StateDisabled;
    if (hot)
        return HasCapture() ? StateDown : StateOver;
    if (HasFocus())
        return HasFocusPicture() ? StateFocused : StateOver;
    return StateNormal;
}

void ButtonNode::Measure()
{
    if (IsThreeBrush())
    {
        SceneNode::SetWidth(width);
        SceneNode::SetHeight(float(images->GetHeight(0)));
    }
    else if (images && images->GetCount() > 0)
    {
        SceneNode::SetWidth(float(images->GetWidth(0)));
        SceneNode::SetHeight(float(images->GetHeight(0)));
    }
    else if (font)
    {
        SceneNode::SetWidth(float(font->GetTextWidth(text)));
        SceneNode::SetHeight(float(font->GetLineHeight()));
    }
}

void ButtonNode::SetText(const std::wstring& newText)
{
    text = newText;
    Measure();
}

void ButtonNode::SetFont(Font* newFont)
{
    font = newFont;
    Measure();
}

void ButtonNode::SetImages(IImageList* newImages, float newWidth)
{
    images = newImages;
    width = newWidth;
    Measure();
}

void ButtonNode::Click()
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Broadcast(Event(GetKey(), ButtonClickEventName()));
    clicked(this);
}

MessageResult ButtonNode::OnKeyDown(int key)
{
    if (!IsEnabled())
        return MessageNotHandled;
    const bool focusKey = IsActivateKey(key);
    if ((focusKey && HasFocus()) || (keyCode != 0 && key == keyCode))
    {
        Click();
        return MessageHandled;
    }
    return MessageNotHandled;
}

bool ButtonNode::HitTest(const Vector2<float>& point)
{
    if (!SceneNode::HitTest(point))
        return false;
    if (alphaSensitivity == 0)
        return true;
    if (!images || images->GetCount() <= 0)
        return true;
    const Rect<float>& world = GetWorldBounds();
    const int x = int(point.x) - int(world.x), y = int(point.y) - int(world.y);
    return PictureAlphaAt(images, IsThreeBrush(), x, y, int(GetWidth())) > alphaSensitivity;
}

void ButtonNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const Vector2<float> p(world.x + offset.x, world.y + offset.y);
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const int state = GetState();
    if (IsThreeBrush())
        Graphics::DrawThreeBrush(images, 3 * state, p.x, p.y, GetWidth(), settings, canvas);
    else if (images)
        images->Draw(state, p.x, p.y, settings, canvas);

    if (!text.empty() && font)
    {
        Graphics::DrawSettings textSettings = settings;
        textSettings.font = font;
        textSettings.color = GetWorldColor();
        textSettings.hAlign = 1;
        textSettings.vAlign = 1;
        Graphics::DrawText(text, std::floor(p.x + GetWidth() / 2 + 0.5f), std::floor(p.y + GetHeight() / 2 + 0.5f),
                           textSettings, canvas);
    }
}

SceneNodeDescriptor* ButtonNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new ButtonNodeDescriptor;
    d->keyCode = KeyCodeFromName(attributes.GetStringCopy(L"keyCode").c_str());
    if (attributes.Has(L"textResource"))
        d->textResource = LabelOf(attributes, L"textResource");
    d->sounds = LabelOf(attributes, L"sounds");
    d->font = LabelOf(attributes, L"font");
    d->text = attributes.GetStringCopy(L"text");
    d->images = LabelOf(attributes, L"images");
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 25);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* ButtonNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const ButtonNodeDescriptor&>(descriptor);
    auto* button = new ButtonNode(Label(), ResourceHandle<IImageList>(d.images).Get(), d.width, d.text.c_str(),
                                  FontHandle(d.font).Get(), OpaqueBlack());
    button->SetKeyCode(d.keyCode);
    button->SetAlphaSensitivity(d.alphaSensitivity);
    button->SetSounds(ResourceHandle<SoundList>(d.sounds).Get());
    if (!d.textResource.IsEmpty())
        button->SetTextResource(d.textResource);
    return button;
}
