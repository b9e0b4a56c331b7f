/*
 * Draws a text string at the sprite location with its font, colour, alignment and text-mode
 * effect, either on one line or wrapped to a width. The constructor copies the text and treats
 * null as empty.
 */
#include "Scene/UI/TextSpriteObject.h"

#include "Graphics/Drawing.h"

namespace Tavrin {

TextSpriteObject::TextSpriteObject(const Label& name, float layer, const Vector2<float>& location, const wchar_t* text,
                                   Font* font, const ColorF& color, float wrapWidth)
    : SpriteObject(name, layer),
      text(text ? text : L""),
      wrapWidth(wrapWidth)
{
    SetLocation(location);
    SetFont(font);
    SetColor(color);
}

void TextSpriteObject::Draw()
{
    if (!IsVisible())
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetFont(GetFont())
        .SetColor(GetColor())
        .SetEffectColor(ColorF(0.0f, 0.0f, 0.0f, 0.5f))
        .SetLeftAligned(hAlign)
        .SetTopAligned(vAlign)
        .SetTextEffect(GetTextMode());
    // Only a wrap width of exactly 0 draws unwrapped; any other value is truncated to whole
    // pixels, so 120.7 wraps at 120.
    if (wrapWidth == 0.0f)
        Graphics::DrawText(text, location.x, location.y, settings, Graphics::GetCurrentCanvas());
    else
        Graphics::DrawWrappedText(text, location.x, location.y, static_cast<int>(wrapWidth), settings,
                                  Graphics::GetCurrentCanvas());
}

}
