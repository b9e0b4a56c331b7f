#pragma once
#include "Base/Rect.h"
#include "Graphics/DrawSettings.h"
#include <cstddef>
#include <cstdint>

namespace Tavrin {
class Image;
class ProfileCounter;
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

// One picture of a run: the source rectangle of image drawn at (x, y).
struct BlitItem
{
    const Image* image;
    Rect<int> source;
    int x, y;
};

// Draws each item in order as BlitImage would with settings whose source rectangle is the item's
// and whose image colour is tint, working out once what they share (the glyphs of a text).
// Returns the last item's result (a null image draws nothing); anyDrawn tells whether any item
// drew.
int BlitImageRun(const BlitItem* items, std::size_t count, const BlitTarget& target, const DrawSettings& settings,
                 const ColorF& tint, bool& anyDrawn);

// Draws image (or its sourceRect) stretched into destination by nearest sampling, with tint,
// mirror bits and blending. Without scaling or mirroring it is BlitImage. 0 drawn, 1 nothing.
int BlitStretchedImage(const Image* image, const Rect<int>& destination, const BlitTarget& target,
                       const DrawSettings& settings);

// The counter of BlitImage's profiled section: each picture of a run counts as a call too.
const ProfileCounter& GetBlitImageProfileCounter();

// The inner loop BlitImage chose for its inputs (0..6), or -1 when it draws nothing.
int ChooseBlitMode(const Image* image, int x, int y, const BlitTarget& target, const DrawSettings& settings);

// The row loops BlitImage and BlitStretchedImage run. Every path gives the same pixels; tests compare
// them. By default the best one the CPU has.
enum class BlitPath
{
    Portable,
    SSE2,
    AVX2,  // the per-pixel and global-alpha blends and the stretched blit; the other loops run as SSE2
};

bool BlitPathSupported(BlitPath path);

// Selects path when the CPU has it, else the best supported one below it; returns the old path.
BlitPath SetBlitPath(BlitPath path);

// On: the best supported path; off: the portable one. Returns whether a vector path was active.
bool SetBlitVectorised(bool on);

}
