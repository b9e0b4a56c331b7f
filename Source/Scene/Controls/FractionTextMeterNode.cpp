/*
 * Shows a meter as "value/max" text through a child text sprite. The constructor creates and adds
 * that child. Every SetValue or SetMax rewrites the text and resizes this node to the text's local
 * bounds, so the layout follows the number of digits. The destructor frees the child only while it
 * is still listed and has no object key.
 */
#include "Scene/Controls/FractionTextMeterNode.h"

#include "Base/IAttributeContainer.h"
#include "Scene/Controls/ControlHelpers.h"
#include "Scene/Nodes/FontHandle.h"
#include "Scene/Nodes/TextSpriteNode.h"

#include <algorithm>
#include <string>

using namespace Tavrin;

FractionTextMeterNode::FractionTextMeterNode(Font* font, const ColorF& color, int justify, Label name) : SceneNode(name)
{
    textNode = new TextSpriteNode(Vector2<float>(0.0f, 0.0f), L"", font, color, 0.0f);
    textNode->SetJustify(justify);
    AddChild(textNode);
    Rewrite();
}

FractionTextMeterNode::~FractionTextMeterNode()
{
    // A child deleted first has left the list, so only a listed child is dereferenced.
    const auto& children = GetChildren();
    // A child that has an object key is not deleted here.
    if (std::find(children.begin(), children.end(), textNode) != children.end() && textNode->GetKey() == NoObjectKey)
        delete textNode;
}

void FractionTextMeterNode::SetValue(float newValue)
{
    MeterComponent::SetValue(newValue);
    Rewrite();
}

void FractionTextMeterNode::SetMax(float newMax)
{
    MeterComponent::SetMax(newMax);
    Rewrite();
}

const std::wstring& FractionTextMeterNode::GetText() const
{
    return textNode->GetText();
}

void FractionTextMeterNode::Rewrite()
{
    // The constructor of MeterComponent runs before the child exists.
    if (!textNode)
        return;
    // Both numbers are truncated toward zero: 7.9 of 10 reads "7/10", and -0.5 reads "0".
    textNode->SetText(std::to_wstring(int(value)) + L"/" + std::to_wstring(int(max)));
    const Rect<float>& textBounds = textNode->GetLocalBounds();
    SceneNode::SetWidth(textBounds.width);
    SceneNode::SetHeight(textBounds.height);
}

SceneNodeDescriptor* FractionTextMeterNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new FractionTextMeterNodeDescriptor;
    d->start = attributes.GetFloat(L"start", 0.0f);
    d->max = attributes.GetFloat(L"max", 0.0f);
    d->justify = ParseHAlign(attributes.GetStringCopy(L"textJustify"), 0);
    d->color = ParseColor(attributes.GetStringCopy(L"color"));
    d->font = AttributeLabel(attributes, L"font");
    return d;
}

SceneNode* FractionTextMeterNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const FractionTextMeterNodeDescriptor&>(descriptor);
    auto* node = new FractionTextMeterNode(FontHandle(d.font).Get(), d.color, d.justify);
    // Each setter rewrites the text, so the final text and size come from start and max together.
    node->SetMax(d.max);
    node->SetValue(d.start);
    return node;
}
