#pragma once
#include "Scene/UI/SpriteObject.h"

#include <string>

namespace Tavrin {

class Font;

// One line of text (wrap width 0) or text wrapped to a width, in its font (not owned; null
// draws nothing) and colour, with the text mode's outline or drop shadow in half-black.
class TextSpriteObject : public SpriteObject, public FontComponent
{
public:
    TextSpriteObject(const Label& name, float layer, const Vector2<float>& location, const wchar_t* text, Font* font,
                     const ColorF& color, float wrapWidth);

    const std::wstring& GetText() const { return text; }
    void SetText(const std::wstring& value) { text = value; }
    float GetWrapWidth() const { return wrapWidth; }
    void SetWrapWidth(float value) { wrapWidth = value; }

    void Draw() override;

private:
    std::wstring text;
    float wrapWidth;
};

}
