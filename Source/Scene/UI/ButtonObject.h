#pragma once
#include "Scene/UI/PressableObject.h"

namespace Tavrin {

// Push button: states as PressableObject's, the focus frame with 5 frames (15 as brushes),
// brushes past 5 frames. Broadcasts "ButtonClick"; plays "Hot" and "Down".
class ButtonObject : public PressableObject
{
public:
    // text may be null. Without images the size comes from the font and location becomes the
    // text's centre.
    ButtonObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
                 const wchar_t* text, Font* font, const ColorF& textColor);

    // -1 for no key.
    void SetKeyCode(int code) { keyCode = code; }
    int GetKeyCode() const { return keyCode; }
    void Click();
    int GetState() override;
    void Activate() override { Click(); }

    // Also true with an empty image list.
    bool HitTest(int x, int y) override;
    // Its own key clicks it, focused or not.
    MessageResult OnKeyDown(int key) override;

private:
    int keyCode = -1;
};

}
