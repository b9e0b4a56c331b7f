/*
 * Draws plain text in one font. Measure keeps the node's own size in step with the font, text and
 * wrap width, and it runs from the constructor, SetFont, SetText and SetWidth. Draw reads the
 * world rectangle and colour, places the text by justification and noBlur, and draws either one
 * line through the cached glyph run or wrapped text. The factory resolves the font by name and can
 * replace the inline text with a text resource.
 */
#include "Scene/Nodes/TextSpriteNode.h"

#include "Base/IAttributeContainer.h"
#include "Graphics/Drawing.h"
#include "Graphics/Font.h"
#include "Scene/Nodes/FontHandle.h"

#include <cmath>

using namespace Tavrin;

TextSpriteNode::TextSpriteNode(const Vector2<float>& position, const wchar_t* text, Font* font, const ColorF& color,
                               float wrapWidth)
    : TextSpriteNode(Label(), position, text, font, color, wrapWidth)
{
}

TextSpriteNode::TextSpriteNode(Label name, const Vector2<float>& position, const wchar_t* text, Font* font,
                               const ColorF& color, float wrapWidth)
    : SceneNode(name)
{
    SetPosition(position);
    SetColor(color);
    this->font = font;
    // A null text pointer is stored as empty, which Measure sizes to 0 x 0.
    this->text = text ? text : L"";
    width = wrapWidth;
    Measure();
}

void TextSpriteNode::Measure()
{
    // There are three cases: nothing to measure gives 0 x 0, a zero wrap width gives one line as
    // wide as the text and one line high, and any other width gives the wrapped block.
    if (!font || text.empty())
    {
        SceneNode::SetWidth(0.0f);
        SceneNode::SetHeight(0.0f);
    }
    else if (width == 0.0f)
    {
        SceneNode::SetWidth(float(font->GetTextWidth(text)));
        SceneNode::SetHeight(float(font->GetLineHeight()));
    }
    else
    {
        const Vector2<int> size = font->MeasureWrappedText(text, int(width));
        SceneNode::SetWidth(float(size.x));
        SceneNode::SetHeight(float(size.y));
    }
}

void TextSpriteNode::SetFont(Font* newFont)
{
    font = newFont;
    Measure();
}

void TextSpriteNode::SetText(const std::wstring& newText)
{
    text = newText;
    // The glyph run cached for one-line drawing is told that the text changed.
    glyphs.TextChanged();
    Measure();
}

void TextSpriteNode::SetWidth(float wrapWidth)
{
    width = wrapWidth;
    Measure();
}

void TextSpriteNode::Draw(const Vector2<float>& offset)
{
    if (!IsWorldVisible())
        return;
    // The bounds and colour flags match the two parts of the world state read below.
    const NodeState& state = GetWorldState(DirtyBounds | DirtyColor);
    float x = state.rect.x + offset.x, y = state.rect.y + offset.y;
    const Graphics::DrawContext& context = Graphics::GetDrawContext();
    Graphics::DrawSettings settings = context.settings;
    settings.color = state.color;
    settings.font = font;
    settings.hAlign = justify;
    if (IsClipEnabled())
        settings.clipRect = GetClipRect();
    // Justify 1 and 2 anchor at the centre or right edge of the measured size, floored; for
    // example, x 10 with width 75 gives 47 or 85.
    if (justify == 1)
        x = std::floor(x + SceneNode::GetWidth() * 0.5f);
    else if (justify == 2)
        x = std::floor(x + SceneNode::GetWidth());
    if (noBlur)
    {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    // A draw context without a canvas falls back to the screen canvas.
    Graphics::ICanvas* canvas = context.canvas ? context.canvas : Graphics::GetScreenCanvas();
    // Only one-line text uses the glyph cache; wrapped text is drawn without it.
    if (width == 0.0f)
        Graphics::DrawText(text, x, y, settings, canvas, &glyphs);
    else
        Graphics::DrawWrappedText(text, x, y, int(width), settings, canvas);
}

SceneNodeDescriptor* TextSpriteNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* d = new TextSpriteNodeDescriptor;
    if (attributes.Has(L"textResource"))
        d->textResource = Label(ToNarrow(attributes.GetStringCopy(L"textResource")));
    d->noBlur = attributes.GetBool(L"noBlur", false);
    d->justify = ParseHAlign(attributes.GetStringCopy(L"textJustify"), 0);
    d->width = attributes.GetFloat(L"width", 0.0f);
    d->font = Label(ToNarrow(attributes.GetStringCopy(L"font")));
    d->text = attributes.GetStringCopy(L"text");
    return d;
}

SceneNode* TextSpriteNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const TextSpriteNodeDescriptor&>(descriptor);
    // The font label is resolved once here, and a font that resolves to null gives a node that
    // measures 0 x 0; the colour starts opaque white.
    auto* node = new TextSpriteNode(Vector2<float>(), d.text.c_str(), FontHandle(d.font).Get(), OpaqueWhite(), d.width);
    node->SetJustify(d.justify);
    // A named text resource replaces the inline text through SetText, which measures the node
    // again.
    if (!d.textResource.IsEmpty())
        node->SetTextResource(d.textResource);
    node->SetNoBlur(d.noBlur);
    return node;
}
