#pragma once
#include "Graphics/StyledText.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/TextSpriteComponent.h"

// Styled-text markup over a base style, word-wrapped to the wrap width (<= 0: no wrapping) and
// justified; the node takes the laid-out block's size. SetMarkup takes markup as it is;
// IText::SetText (and so SetTextResource) escapes, so plain text displays literally.
// Only the alpha of the node's world colour applies to the text.
class StyledTextSpriteNode : public SceneNode, public TextSpriteComponent
{
public:
    StyledTextSpriteNode(const Tavrin::Vector2<float>& position, const wchar_t* markup,
                         const Tavrin::Graphics::TextStyle& style, float wrapWidth);
    StyledTextSpriteNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, const wchar_t* markup,
                         const Tavrin::Graphics::TextStyle& style, float wrapWidth);
    ~StyledTextSpriteNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;

    // Plain text: escaped, stored and laid out.
    void SetText(const std::wstring& plainText) override;
    void SetMarkup(const std::wstring& markup);
    // Lays out again only when the width changes.
    void SetWidth(float wrapWidth) override;
    float GetWidth() override { return width; }
    void SetTextStyle(const Tavrin::Graphics::TextStyle& newStyle);
    const Tavrin::Graphics::TextStyle& GetTextStyle() const { return style; }
    void SetNoBlur(bool value) { noBlur = value; }
    // Balanced: a paragraph that would end on one word alone is wrapped narrower (down to 70 % of
    // the wrap width, in as many lines) where that brings a second word down with it.
    void SetBalanced(bool value);

    const Tavrin::Graphics::StyledRunList& GetRuns() const { return runs; }
    const Tavrin::Graphics::StyledLayout& GetLayout() const { return layout; }
    // How often the text was laid out, for callers that watch the cost.
    int GetLayoutCount() const { return layoutCount; }

private:
    void Layout();

    Tavrin::Graphics::TextStyle style;
    Tavrin::Graphics::StyledRunList runs;
    Tavrin::Graphics::StyledLayout layout;
    bool noBlur = false;
    bool balanced = false;
    int layoutCount = 0;
};

class StyledTextSpriteNodeDescriptor : public SceneNodeDescriptor
{
public:
    std::wstring text;
    float width = 0.0f;
    Tavrin::Graphics::TextStyle style;
    int justify = 0;
    Tavrin::Label textResource;
    bool noBlur = false;
};

// "styledtextspritenode": text (markup), width, textJustify, font, color, bgColor, textMode,
// textResource (escaped), noBlur.
class StyledTextSpriteNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
