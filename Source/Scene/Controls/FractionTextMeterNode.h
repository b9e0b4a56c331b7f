#pragma once
#include "Scene/Controls/MeterComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class Font;
}

class TextSpriteNode;

// A meter shown as the text "value/max" (both truncated to whole numbers) by a text sprite
// child it creates; the node takes the text's size. It draws nothing itself.
class FractionTextMeterNode : public SceneNode, public MeterComponent
{
public:
    // font: not owned, may be null (the text is then empty-sized).
    FractionTextMeterNode(Tavrin::Font* font, const Tavrin::ColorF& color, int justify,
                          Tavrin::Label name = Tavrin::Label());
    // Deletes the text child when no database took it (the meter was never registered as a tree).
    ~FractionTextMeterNode() override;

    void SetValue(float newValue) override;
    void SetMax(float newMax) override;

    // The child drawing the text; owned through the tree.
    TextSpriteNode* GetTextNode() const { return textNode; }
    const std::wstring& GetText() const;

private:
    void Rewrite();

    TextSpriteNode* textNode = nullptr;
};

class FractionTextMeterNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label font;
    Tavrin::ColorF color;
    int justify = 0;
    float max = 0.0f;
    float start = 0.0f;
};

// "fractiontextmeternode": font, color (black when absent), textJustify, max, start.
class FractionTextMeterNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
