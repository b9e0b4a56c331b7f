/*
 * Draws one image with settings built from its components: optional source and clip rectangles,
 * colour tint, alignment, mirroring and scale.
 */
#include "Scene/UI/ImageSpriteObject.h"

#include "Graphics/Drawing.h"
#include "Graphics/IImage.h"

namespace Tavrin {

ImageSpriteObject::ImageSpriteObject(const Label& name, float layer, const Vector2<float>& location, IImage* image)
    : SpriteObject(name, layer),
      image(image)
{
    SetLocation(location);
}

void ImageSpriteObject::Draw()
{
    if (!IsVisible() || !image)
        return;
    // Works on a copy, so per-sprite settings do not change the shared draw settings.
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    if (hasSourceRect)
        settings.SetSourceRect(sourceRect);
    if (hasClipRect)
        settings.SetClipRect(clipRect);
    settings.SetImageColor(GetColor()).SetLeftAligned(hAlign).SetTopAligned(vAlign);
    // Only the two low bits of flip reach the mirror setting.
    settings.SetMirror(flip & 3);
    if (scale.x != 1.0f || scale.y != 1.0f)
    {
        // The scaled size is the image size times the scale, truncated: 64 x 32 at (1.5, 0.5)
        // gives 96 x 16. The location is truncated too.
        const Rect<int> rect(static_cast<int>(location.x), static_cast<int>(location.y),
                             static_cast<int>(float(image->GetWidth()) * scale.x),
                             static_cast<int>(float(image->GetHeight()) * scale.y));
        Graphics::DrawStretchedImage(image, rect, settings, Graphics::GetCurrentCanvas());
    }
    else
    {
        Graphics::DrawImage(image, location.x, location.y, settings, Graphics::GetCurrentCanvas());
    }
}

}
