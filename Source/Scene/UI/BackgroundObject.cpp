/*
 * Builds a nine-image panel whose bounds come straight from the given location and size.
 * Frame-size questions go through the null-safe UIFrames helpers, so they read 0 without an image
 * list. It draws the nine-image brush starting at frame 0, stretched over its current bounds.
 */
#include "Scene/UI/BackgroundObject.h"

#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"

namespace Tavrin {

BackgroundObject::BackgroundObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images,
                                   float width, float height)
    : ControlObject(name, layer),
      images(images)
{
    SetBounds(Rect<float>(location.x, location.y, width, height));
}

Vector2<float> BackgroundObject::GetFrameSize(int frame) const
{
    return Vector2<float>(GetFrameWidth(frame), GetFrameHeight(frame));
}

float BackgroundObject::GetFrameWidth(int frame) const
{
    return float(UIFrames::Width(images, frame));
}

float BackgroundObject::GetFrameHeight(int frame) const
{
    return float(UIFrames::Height(images, frame));
}

void BackgroundObject::Draw()
{
    if (!IsVisible() || !images)
        return;
    // Uses the current bounds, so SetWidth or SetHeight also resize the drawing.
    Graphics::DrawNineBrush(images, 0, bounds.x, bounds.y, bounds.width, bounds.height, Graphics::GetDrawSettings(),
                            Graphics::GetCurrentCanvas());
}

}
