#pragma once
#include "Base/Rect.h"
#include "Graphics/DrawSettings.h"
#include <cstdint>

namespace Tavrin {
class Image;
}

namespace Tavrin::Graphics {

// A 32-bit 0xAARRGGBB pixel buffer, rows directly after each other; not owned.
struct BlitTarget
{
    uint32_t* pixels;
    int width;
    int height;
};

// Draws image at (x, y) 1:1, honouring clipRect, sourceRect (flags bit 0), imageColor tint and
// global alpha, per-pixel alpha (flags bit 1) and colour keys; mirror bits are ignored.
// 0 drawn, 1 nothing drawn.
int BlitImage(const Image* image, int x, int y, const BlitTarget& target, const DrawSettings& settings);

// Draws image (or its sourceRect) stretched into destination by nearest sampling, with tint,
// mirror bits and blending. Without scaling or mirroring it is BlitImage. 0 drawn, 1 nothing.
int BlitStretchedImage(const Image* image, const Rect<int>& destination, const BlitTarget& target,
                       const DrawSettings& settings);

// The inner loop BlitImage chose for its inputs (0..6), or -1 when it draws nothing.
int ChooseBlitMode(const Image* image, int x, int y, const BlitTarget& target, const DrawSettings& settings);

// Turns the SSE2 row loops on or off (on by default where the CPU has them); returns the old value.
// Both paths give the same pixels; tests compare them.
bool SetBlitVectorised(bool on);

}
