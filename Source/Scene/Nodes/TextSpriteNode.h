#pragma once
#include "Graphics/Drawing.h"
#include "Scene/Nodes/FontComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/TextSpriteComponent.h"

// Plain text in one font and the node's world colour, one line or word-wrapped, sized to the
// text it draws. World scale and orientation are not applied to text.
// SetWidth and GetWidth are the wrap width here; the node's own size is SceneNode's.
class TextSpriteNode : public SceneNode, public Tavrin::FontComponent, public TextSpriteComponent
{
public:
    TextSpriteNode(const Tavrin::Vector2<float>& position, const wchar_t* text, Tavrin::Font* font,
                   const Tavrin::ColorF& color, float wrapWidth);
    TextSpriteNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, const wchar_t* text, Tavrin::Font* font,
                   const Tavrin::ColorF& color, float wrapWidth);
    ~TextSpriteNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;
    void SetFont(Tavrin::Font* newFont) override;
    void SetText(const std::wstring& newText) override;
    void SetWidth(float wrapWidth) override;
    float GetWidth() override { return width; }
    void SetNoBlur(bool value) { noBlur = value; }

private:
    void Measure();

    bool noBlur = false;
    Tavrin::Graphics::GlyphRun glyphs;  // the one-line text's glyphs, kept between frames
};

class TextSpriteNodeDescriptor : public SceneNodeDescriptor
{
public:
    std::wstring text;
    Tavrin::Label font;
    float width = 0.0f;
    int justify = 0;
    Tavrin::Label textResource;
    bool noBlur = false;
};

// "textspritenode": text, font, width, textJustify, textResource, noBlur.
class TextSpriteNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
