#pragma once
#include "Graphics/ImageList.h"
#include "Graphics/ImageListAnimation.h"
#include "Scene/UI/ControlObject.h"

#include <string>

namespace Tavrin {

class Image;

// One-line text field: nine-image frame, text clipped to the text area and scrolled so the
// caret stays visible, a caret blinking at 2 frames per second while focused. A press inside
// takes the focus; while focused, keys edit the text (characters through the host keyboard
// translation) and each accepted key broadcasts "TextEditChange". The limits (-1 none) refuse
// insertions only, so an over-long text can still be shortened.
class TextEditObject : public ControlObject
{
public:
    // The cursor image is not owned; a null font means no text and a line height of 0.
    TextEditObject(const Label& name, float layer, const Vector2<float>& location, IImageList* fieldImages,
                   Image* cursorImage, float width, Font* font, const ColorF& textColor);

    void SetText(const std::wstring& value);
    const std::wstring& GetText() const { return text; }
    void SetCaret(int index);
    int GetCaret() const { return caret; }
    void SetMaxCharacters(int count);
    int GetMaxCharacters() const { return maxCharacters; }
    void SetMaxStringWidth(int pixels) { maxStringWidth = pixels; }
    int GetMaxStringWidth() const { return maxStringWidth; }
    float GetScrollX() const { return scrollX; }
    const Vector2<float>& GetTextOrigin() const { return textOrigin; }
    float GetTextAreaWidth() const { return textAreaWidth; }
    float GetTextAreaHeight() const { return textAreaHeight; }

    void OnUpdate(float dt) override;
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;

private:
    int TextWidth(const std::wstring& value);
    // The typed character of a key through the host translation; false unless exactly one.
    bool Translate(int key, wchar_t& character);

    IImageList* fieldImages;
    Vector2<float> textOrigin;
    float textAreaWidth;
    float textAreaHeight = 0.0f;
    ImageList cursorFrames;
    ImageListAnimation cursorAnimation;
    float blinkTime = 0.0f;
    Vector2<float> caretPos;
    float scrollX = 0.0f;
    int caret = 0;
    std::wstring text;
    int maxCharacters = -1;
    int maxStringWidth = -1;
};

}
