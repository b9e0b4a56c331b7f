#include "Scene/Controls/CheckBoxNode.h"

#include "Audio/SoundList.h"
#include "Base/IAttributeContainer.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Graphics/IImageList.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"

#include <cmath>

using namespace Tavrin;

CheckBoxNode::CheckBoxNode(Label name, const Vector2<float>& position, IImageList* images, float width,
                           const wchar_t* text, Font* font, const ColorF& color)
    : SceneNode(name), images(images), width(width)
{
    this->text = text ? text : L"";
    this->font = font;
    Measure();
    SetColor(color);
    SetPosition(position);
    SetVisible(true);
    SetHitTest(true);
    ConnectPress(*this, *this, [this] { Toggle(); }, true);
}

bool CheckBoxNode::IsThreeBrush() const
{
    return images && images->GetCount() > 10;
}

bool CheckBoxNode::HasFocusPicture() const
{
    if (!images)
        return false;
    const int count = images->GetCount();
    return count == 10 || count == 30;
}

int CheckBoxNode::CheckedOffset() const
{
    return images ? images->GetCount() / 2 : 0;
}

int CheckBoxNode::GetState()
{
    if (!IsEnabled())
        return 3;
    if (hot)
        return HasCapture() ? 2 : 1;
    if (HasFocus())
        return HasFocusPicture() ? 4 : 1;
    return 0;
}

int CheckBoxNode::GetPictureIndex()
{
    const int state = GetState();
    const int first = IsThreeBrush() ? 3 * state : state;
    return checked ? first + CheckedOffset() : first;
}

void CheckBoxNode::Measure()
{
    if (images)
    {
        if (IsThreeBrush())
            SceneNode::SetWidth(width);
        else
            SceneNode::SetWidth(float(images->GetWidth(0)));
        SceneNode::SetHeight(float(images->GetHeight(0)));
    }
    if (font)
    {
        const Rect<float>& local = GetLocalBounds();
        const int lineHeight = font->GetLineHeight();
        textArea = Rect<float>(local.width + 5.0f, std::floor(local.height / 2 - float(lineHeight / 2) + 0.5f),
                               float(font->GetTextWidth(text)), float(lineHeight));
    }
}

void CheckBoxNode::SetText(const std::wstring& newText)
{
    text = newText;
    Measure();
}

void CheckBoxNode::SetFont(Font* newFont)
{
    font = newFont;
    Measure();
}

void CheckBoxNode::SetImages(IImageList* newImages, float newWidth)
{
    images = newImages;
    width = newWidth;
    Measure();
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
        if (PictureAlphaAt(images, IsThreeBrush(), x, y, int(GetLocalBounds().width)) > alphaSensitivity)
            return true;
    }
    if (!font)
        return false;
    const float x = point.x - world.x, y = point.y - world.y;
    return textArea.x <= x && textArea.y <= y && x < textArea.x + textArea.width && y < textArea.y + textArea.height;
}

void CheckBoxNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    const Rect<float>& world = GetWorldBounds();
    const Vector2<float> p(world.x + offset.x, world.y + offset.y);
    Graphics::DrawSettings settings = NodeDrawSettings(*this);
    Graphics::ICanvas* canvas = Graphics::GetCurrentCanvas();
    const Rect<float>& local = GetLocalBounds();
    if (images)
    {
        const int picture = GetPictureIndex();
        if (IsThreeBrush())
            Graphics::DrawThreeBrush(images, picture, p.x, p.y, local.width, settings, canvas);
        else
            images->Draw(picture, p.x, p.y, settings, canvas);
    }
    if (!text.empty() && font)
    {
        Graphics::DrawSettings textSettings = settings;
        textSettings.font = font;
        textSettings.color = GetWorldColor();
        textSettings.hAlign = 0;
        textSettings.vAlign = 1;
        Graphics::DrawText(text, p.x + local.width + 5.0f, std::floor(p.y + local.height / 2 + 0.5f), textSettings,
                           canvas);
    }
}

SceneNodeDescriptor* CheckBoxNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new CheckBoxNodeDescriptor;
    if (attributes.Has(L"textResource"))
        d->textResource = AttributeLabel(attributes, L"textResource");
    d->sounds = AttributeLabel(attributes, L"sounds");
    d->font = AttributeLabel(attributes, L"font");
    d->text = attributes.GetStringCopy(L"text");
    d->images = AttributeLabel(attributes, L"images");
    d->alphaSensitivity = attributes.GetInt(L"alphaSensitivity", 25);
    d->width = attributes.GetFloat(L"width", 0.0f);
    return d;
}

SceneNode* CheckBoxNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const CheckBoxNodeDescriptor&>(descriptor);
    auto* box = new CheckBoxNode(Label(), Vector2<float>(), ResourceHandle<IImageList>(d.images).Get(), d.width,
                                 d.text.c_str(), FontHandle(d.font).Get(), OpaqueBlack());
    box->SetAlphaSensitivity(d.alphaSensitivity);
    box->SetSounds(ResourceHandle<SoundList>(d.sounds).Get());
    if (!d.textResource.IsEmpty())
        box->SetTextResource(d.textResource);
    return box;
}
