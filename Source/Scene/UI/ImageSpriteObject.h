#pragma once
#include "Scene/UI/SpriteObject.h"

namespace Tavrin {

class IImage;

// Draws one image (not owned) at its location, tinted by its colour, stretched when the scale
// is not (1, 1).
class ImageSpriteObject : public SpriteObject, public ScaleComponent
{
public:
    ImageSpriteObject(const Label& name, float layer, const Vector2<float>& location, IImage* image);

    IImage* GetImage() const { return image; }
    void SetImage(IImage* value) { image = value; }
    void SetSourceRect(const Rect<int>& rect)
    {
        sourceRect = rect;
        hasSourceRect = true;
    }
    void SetClipRect(const Rect<int>& rect)
    {
        clipRect = rect;
        hasClipRect = true;
    }

    void Draw() override;

private:
    IImage* image;
    bool hasSourceRect = false;
    Rect<int> sourceRect;
    bool hasClipRect = false;
    Rect<int> clipRect;
};

}
