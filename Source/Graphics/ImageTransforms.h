#pragma once
#include "Base/Angle.h"

namespace Tavrin {
class Image;
}

namespace Tavrin::Graphics {

// Whole-image transforms. Each returns a new image owned by the caller, keeping the source's
// hasAlpha and hasColorKey.

// Left-right mirror.
Image* MirrorImage(const Image& image);
// Turns the picture clockwise on screen by angle: exact quarter turns, else nearest-neighbour
// sampling in 16.16 fixed point into a box that holds the whole turned picture.
Image* RotateImage(const Image& image, Angle angle);
// Red, green and blue scaled by factor (0..1); alpha kept.
Image* BrightenImage(const Image& image, float factor);
// Each channel moves toward its target by f/256 of the way (f in 256ths); alpha kept.
Image* TintImage(const Image& image, int r, int g, int b, int fr, int fg, int fb);

}
