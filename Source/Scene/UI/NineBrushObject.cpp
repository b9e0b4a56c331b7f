/*
 * Draws a framed panel from a nine-image list stretched over its bounds, using the object's alpha
 * as image alpha; it is skipped when hidden, without images, or fully transparent.
 */
#include "Scene/UI/NineBrushObject.h"

#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"

namespace Tavrin {

NineBrushObject::NineBrushObject(const Label& name, float layer, const Vector2<float>& location, float width,
                                 float height, IImageList* images)
    : BoundsComponent(location.x, location.y, width, height),
      name(name),
      images(images),
      layer(layer)
{
}

void NineBrushObject::Draw()
{
    if (!IsVisible() || !images || alpha == 0.0f)
        return;
    Graphics::DrawSettings settings = Graphics::CopyDrawSettings();
    settings.SetImageAlpha(alpha);
    Graphics::DrawNineBrushAt(images, bounds.x, bounds.y, bounds.width, bounds.height, settings,
                              Graphics::GetCurrentCanvas());
}

}
