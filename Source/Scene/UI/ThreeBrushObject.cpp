/*
 * A horizontal three-frame bar stretched over its width and tinted by its colour; it has zero
 * height and takes no input.
 */
#include "Scene/UI/ThreeBrushObject.h"

#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"

namespace Tavrin {

ThreeBrushObject::ThreeBrushObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images,
                                   float width)
    : BoundsComponent(location.x, location.y, width, 0.0f),
      name(name),
      images(images),
      layer(layer)
{
}

void ThreeBrushObject::Draw()
{
    // Nothing is drawn when the bar is hidden, has no images or its colour is fully transparent.
    if (!IsVisible() || !images || color.a == 0.0f)
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetImageColor(color);
    Graphics::DrawThreeBrushH(images, bounds.x, bounds.y, bounds.width, settings, Graphics::GetCurrentCanvas());
}

}
