#pragma once
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Graphics/DrawSettings.h"
#include "Graphics/ImageListAnimation.h"
#include <cstdint>

namespace Tavrin {
class IImage;
class IImageList;
}

namespace Tavrin::Graphics {

class ICanvas;

// Three-brush from frame first: left cap, tiled middle (last tile cut by sourceRect), right cap.
// 1 for a null list; -1 when first < 0 or the list has fewer than first + 3 frames; else 0.
// Frames of zero size draw nothing (an empty middle tile is skipped).
int DrawThreeBrush(IImageList* list, int first, float x, float y, float width, const DrawSettings& settings,
                   ICanvas* canvas);
int DrawThreeBrushH(IImageList* list, float x, float y, float width, const DrawSettings& settings, ICanvas* canvas);
// Top cap, tiled middle and bottom cap down a height, from frame 0.
int DrawThreeBrushV(IImageList* list, float x, float y, float height, const DrawSettings& settings, ICanvas* canvas);
// Three rows of three-brushes from frames first, first + 3 and first + 6; the middle row repeats
// down the height, the last partial row clipped. -1 with fewer than first + 9 frames.
int DrawNineBrush(IImageList* list, int first, float x, float y, float width, float height,
                  const DrawSettings& settings, ICanvas* canvas);
int DrawNineBrushAt(IImageList* list, float x, float y, float width, float height, const DrawSettings& settings,
                    ICanvas* canvas);

// Alpha byte of the brush pixel at a local point; 0 outside or for a list that cannot form the brush.
int ThreeBrushHitTest(IImageList* list, int first, int x, int y, int width);
int NineBrushHitTest(IImageList* list, int first, int x, int y, int width, int height);

// The frame an animation shows at time seconds (0 for no frames).
int GetImageListAnimationFrame(const ImageListAnimation& animation, float time);
// 1 for no animation or no frames; else the list's Draw of the current frame.
int DrawImageListAnimation(const ImageListAnimation* animation, float time, float x, float y,
                           const DrawSettings& settings, ICanvas* canvas);

// Tiles image over area, starting inside the image at the offsets (wrapped into it).
// 1 for no image, an image of zero size or an empty area; else 0.
int DrawTiledImage(IImage* image, const Rect<float>& area, int offsetX, int offsetY, const DrawSettings& settings,
                   ICanvas* canvas);
int DrawHorizontalTiledImage(IImage* image, float x, float y, float width, int offset, const DrawSettings& settings,
                             ICanvas* canvas);
int DrawHorizontalTiledImage(IImage* image, float x, float y, float width, const DrawSettings& settings,
                             ICanvas* canvas);
int DrawVerticalTiledImage(IImage* image, float x, float y, float height, int offset, const DrawSettings& settings,
                           ICanvas* canvas);
int DrawVerticalTiledImage(IImage* image, float x, float y, float height, const DrawSettings& settings,
                           ICanvas* canvas);

// The pixel DrawTiledImage puts at a local point of an area of the given size: opaque white
// outside the area or with no image, transparent black for an image of zero size.
uint32_t GetTiledImagePixel(IImage* image, const Vector2<float>& areaSize, int offsetX, int offsetY, int x, int y);
// Its alpha byte (255 outside the area).
int GetTiledImageAlpha(IImage* image, const Vector2<float>& areaSize, int offsetX, int offsetY, int x, int y);
uint32_t GetHorizontalTiledImagePixel(IImage* image, float width, int offset, int x, int y);
int GetHorizontalTiledImageAlpha(IImage* image, float width, int offset, int x, int y);
uint32_t GetVerticalTiledImagePixel(IImage* image, float height, int offset, int x, int y);
int GetVerticalTiledImageAlpha(IImage* image, float height, int offset, int x, int y);

}
