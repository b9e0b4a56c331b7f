/*
 * Draws and hit-tests pictures made from the frames of an image list or from one repeated image:
 * three-brushes (two caps around a tiled middle), nine-brushes (three stacked three-brushes whose
 * middle row repeats), frame animations and tiled areas. Each drawing path ends in the list's Draw
 * or in DrawImage. A partial tile is drawn through a copied DrawSettings whose sourceRect or
 * clipRect is narrowed, so the caller's settings stay as they were. The hit tests and tiled-pixel
 * readers repeat the drawing geometry in integers, using the shared Modulo, to find which frame
 * pixel lies at a local point.
 */
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImage.h"
#include "Graphics/IImageList.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::Graphics {

namespace {

// Longest span a brush or tiling walks (keeps absurd sizes from running for ever).
constexpr float MaxSpan = 1.0e7f;

// True when frames first through first + needed - 1 all exist in the list.
bool HasFrames(IImageList* list, int first, int needed)
{
    return first >= 0 && list->GetCount() >= first + needed && first <= std::numeric_limits<int>::max() - needed;
}

// Draws the middle of a brush along one axis: whole tiles, then the last one cut to what is left.
void DrawMiddle(IImageList* list, int frame, float x, float y, float span, bool vertical, const DrawSettings& settings,
                ICanvas* canvas)
{
    const int tileWidth = list->GetWidth(frame), tileHeight = list->GetHeight(frame);
    const int tile = vertical ? tileHeight : tileWidth;
    // Zero or negative frame sizes draw nothing. So does a span that is not positive (NaN fails
    // the comparison too) or one longer than MaxSpan.
    if (tile <= 0 || tileWidth <= 0 || tileHeight <= 0 || !(span > 0.0f) || span > MaxSpan)
        return;
    // position refers to whichever coordinate advances, so one loop serves both axes. Example:
    // span 25 with a tile of 10 draws whole tiles at +0 and +10, then a 5-pixel cut at +20.
    float& position = vertical ? y : x;
    float rest = span;
    while (rest > 0.0f)
    {
        if (rest >= float(tile))
            list->Draw(frame, x, y, settings, canvas);
        else
        {
            // The cut keeps the tile's origin and shortens it to the truncated rest; a rest below
            // one pixel gives a zero-size source.
            DrawSettings cut = settings;
            cut.SetSourceRect(vertical ? Rect<int>(0, 0, tileWidth, int(rest))
                                       : Rect<int>(0, 0, int(rest), tileHeight));
            list->Draw(frame, x, y, cut, canvas);
        }
        position += float(tile);
        rest -= float(tile);
    }
}

int ThreeBrush(IImageList* list, int first, float x, float y, float length, bool vertical, const DrawSettings& settings,
               ICanvas* canvas)
{
    if (list == nullptr)
        return DrawNothing;
    if (!HasFrames(list, first, 3))
        return -1;
    auto size = [&](int frame) { return vertical ? list->GetHeight(frame) : list->GetWidth(frame); };
    // Both caps are drawn first, the end cap flush with the far edge. Example: length 100 with
    // caps 8 and 12 puts the end cap at +88 and a middle span of 80 at +8. A length shorter than
    // both caps leaves a negative span, so the caps overlap and no middle is drawn.
    const int start = size(first), end = size(first + 2);
    list->Draw(first, x, y, settings, canvas);
    if (vertical)
        list->Draw(first + 2, x, y + length - float(end), settings, canvas);
    else
        list->Draw(first + 2, x + length - float(end), y, settings, canvas);
    const float span = length - float(start) - float(end);
    if (vertical)
        DrawMiddle(list, first + 1, x, y + float(start), span, true, settings, canvas);
    else
        DrawMiddle(list, first + 1, x + float(start), y, span, false, settings, canvas);
    return DrawDone;
}

// Folds the remainder into 0..size-1 even for negative values: -3 with size 10 gives 7. size must
// not be 0, and every caller checks that first.
int Modulo(int64_t value, int64_t size)
{
    const int64_t r = value % size;
    return int(r < 0 ? r + size : r);
}

}

int DrawThreeBrush(IImageList* list, int first, float x, float y, float width, const DrawSettings& settings,
                   ICanvas* canvas)
{
    return ThreeBrush(list, first, x, y, width, false, settings, canvas);
}

int DrawThreeBrushH(IImageList* list, float x, float y, float width, const DrawSettings& settings, ICanvas* canvas)
{
    return ThreeBrush(list, 0, x, y, width, false, settings, canvas);
}

int DrawThreeBrushV(IImageList* list, float x, float y, float height, const DrawSettings& settings, ICanvas* canvas)
{
    return ThreeBrush(list, 0, x, y, height, true, settings, canvas);
}

int DrawNineBrush(IImageList* list, int first, float x, float y, float width, float height,
                  const DrawSettings& settings, ICanvas* canvas)
{
    if (list == nullptr)
        return DrawNothing;
    if (!HasFrames(list, first, 9))
        return -1;
    // Row heights are taken from the left-cap frame of each row (first, first + 3, first + 6).
    const int topHeight = list->GetHeight(first), bottomHeight = list->GetHeight(first + 6);
    const int rowHeight = list->GetHeight(first + 3);
    // The top and bottom rows are drawn before the span checks, so they appear even when no middle
    // row does.
    DrawThreeBrush(list, first, x, y, width, settings, canvas);
    DrawThreeBrush(list, first + 6, x, y + height - float(bottomHeight), width, settings, canvas);
    // Example: height 50, top and bottom 10, middle row 12: rest 30 gives full rows at +10 and
    // +22, then a row at +34 clipped to 6 pixels.
    float rowY = y + float(topHeight);
    float rest = height - float(topHeight) - float(bottomHeight);
    if (rowHeight <= 0 || rest > MaxSpan)
        return DrawDone;
    while (rest > 0.0f)
    {
        if (rest >= float(rowHeight))
            DrawThreeBrush(list, first + 3, x, rowY, width, settings, canvas);
        else
        {
            DrawSettings clipped = settings;
            // The last row is a whole three-brush, so it is limited by clipRect rather than
            // sourceRect. This clip replaces the caller's clipRect, and the float position is
            // truncated to int.
            clipped.SetClipRect(Rect<int>(int(x), int(rowY), int(width), int(rest)));
            DrawThreeBrush(list, first + 3, x, rowY, width, clipped, canvas);
        }
        rowY += float(rowHeight);
        rest -= float(rowHeight);
    }
    return DrawDone;
}

int DrawNineBrushAt(IImageList* list, float x, float y, float width, float height, const DrawSettings& settings,
                    ICanvas* canvas)
{
    return DrawNineBrush(list, 0, x, y, width, height, settings, canvas);
}

int ThreeBrushHitTest(IImageList* list, int first, int x, int y, int width)
{
    // Only rows within the first frame's height count. Points outside them, or a list too short
    // for the brush, give 0.
    if (list == nullptr || !HasFrames(list, first, 3) || x < 0 || x >= width || y < 0 || y >= list->GetHeight(first))
        return 0;
    const int left = list->GetWidth(first), right = list->GetWidth(first + 2);
    if (x < left)
        return list->GetAlpha(first, x, y);
    // Past width - right the point lies on the right cap, shifted into that frame: with width 100
    // and right 12, x 95 reads column 7.
    if (x > width - right)
        return list->GetAlpha(first + 2, x + right - width, y);
    const int middle = list->GetWidth(first + 1);
    if (middle <= 0)
        return 0;
    // The middle repeats from the left cap's edge, so the column wraps by the middle frame's
    // width.
    return list->GetAlpha(first + 1, Modulo(int64_t(x) - left, middle), y);
}

int NineBrushHitTest(IImageList* list, int first, int x, int y, int width, int height)
{
    if (list == nullptr || !HasFrames(list, first, 9) || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    // Here the top and bottom heights come from the middle frames of those rows (first + 1 and
    // first + 7).
    const int topHeight = list->GetHeight(first + 1), bottomHeight = list->GetHeight(first + 7);
    if (y < topHeight)
        return ThreeBrushHitTest(list, first, x, y, width);
    // A bottom-row point is moved into that row's local y before the three-brush test.
    if (y > height - bottomHeight)
        return ThreeBrushHitTest(list, first + 6, x, y + bottomHeight - height, width);
    const int rowHeight = list->GetHeight(first + 4);
    if (rowHeight <= 0)
        return 0;
    // Middle rows repeat from below the top row, so y wraps by the middle row's height.
    return ThreeBrushHitTest(list, first + 3, x, Modulo(int64_t(y) - topHeight, rowHeight), width);
}

int GetImageListAnimationFrame(const ImageListAnimation& animation, float time)
{
    const int n = animation.frames ? animation.frames->GetCount() : 0;
    if (n <= 0)
        return 0;
    const float steps = animation.fps * time;
    // Frame steps so far, clamped to a range int64 holds and truncated toward zero; a non-finite
    // product counts as step 0.
    const int64_t k = std::isfinite(steps) ? int64_t(std::clamp(steps, -1.0e15f, 1.0e15f)) : 0;
    // d counts whole passes over the n frames; c is the place inside the current pass, folded to
    // be non-negative.
    const int64_t d = k / n;
    int64_t c = k % n;
    if (c < 0)
        c += n;
    const bool pingPong = (animation.flags & ImageListAnimation::PingPong) != 0;
    // Without Loop the animation stops after its first pass (for ping-pong, after a forward and a
    // backward pass). It then rests on the last frame, or on frame 0 for ping-pong. A negative
    // pass count gives frame 0. Example: n 4, step 5, no flags: d 1, so frame 3.
    if (!(animation.flags & ImageListAnimation::Loop))
    {
        const int64_t cycle = pingPong ? d / 2 : d;
        if (cycle > 0)
            return pingPong ? 0 : n - 1;
        if (cycle < 0)
            return 0;
    }
    // Odd passes of a ping-pong run backwards: n 4, step 5 gives d 1, c 1, so frame 2. With Loop
    // alone the same step gives frame 1.
    if (pingPong && d % 2 == 1)
        return int(n - 1 - c);
    return int(c);
}

int DrawImageListAnimation(const ImageListAnimation* animation, float time, float x, float y,
                           const DrawSettings& settings, ICanvas* canvas)
{
    if (animation == nullptr || animation->frames == nullptr || animation->frames->GetCount() <= 0)
        return DrawNothing;
    return animation->frames->Draw(GetImageListAnimationFrame(*animation, time), x, y, settings, canvas);
}

int DrawTiledImage(IImage* image, const Rect<float>& area, int offsetX, int offsetY, const DrawSettings& settings,
                   ICanvas* canvas)
{
    if (image == nullptr)
        return DrawNothing;
    const int imageW = image->GetWidth(), imageH = image->GetHeight();
    // Non-finite or oversized area values draw nothing; the rest are truncated to whole pixels.
    for (float v : {area.x, area.y, area.width, area.height})
        if (!std::isfinite(v) || std::fabs(v) > MaxSpan)
            return DrawNothing;
    int areaX = int(area.x), areaY = int(area.y), areaW = int(area.width), areaH = int(area.height);
    if (imageW <= 0 || imageH <= 0 || areaW <= 0 || areaH <= 0 || canvas == nullptr)
        return DrawNothing;
    // Only the part inside the canvas and clipRect is walked; the tiles there land where they would.
    const Rect<int> bounds = canvas->GetBounds();
    const Rect<int>& clip = settings.clipRect;
    // The area is intersected with the canvas bounds and clipRect in 64-bit, so edges that sum
    // past the int range do not wrap.
    const int64_t left = std::max<int64_t>({areaX, bounds.x, clip.x});
    const int64_t top = std::max<int64_t>({areaY, bounds.y, clip.y});
    const int64_t right =
        std::min<int64_t>({int64_t(areaX) + areaW, int64_t(bounds.x) + bounds.width, int64_t(clip.x) + clip.width});
    const int64_t bottom =
        std::min<int64_t>({int64_t(areaY) + areaH, int64_t(bounds.y) + bounds.height, int64_t(clip.y) + clip.height});
    // With empty canvas bounds no intersection is applied and the whole area is walked.
    if (bounds.width > 0 && bounds.height > 0)
    {
        // An area wholly outside the visible part returns DrawDone, not DrawNothing.
        if (right <= left || bottom <= top)
            return DrawDone;
        // The offsets advance by the distance from the area's corner to the start of the visible
        // part, keeping tiles where they would fall. Example: an image 16 wide, area at 0, clip
        // starting at 40, offset 0: the new offset is 8, so image column 8 lands at 40.
        offsetX = Modulo(int64_t(offsetX) % imageW + (left - areaX) % imageW, imageW);
        offsetY = Modulo(int64_t(offsetY) % imageH + (top - areaY) % imageH, imageH);
        areaX = int(left);
        areaY = int(top);
        areaW = int(right - left);
        areaH = int(bottom - top);
    }
    // Only the first row and the first column start inside the image; later ones start at 0, hence
    // the resets after each step.
    int sourceY = Modulo(offsetY, imageH);
    const int firstX = Modulo(offsetX, imageW);
    for (int top = 0; top < areaH;)
    {
        const int rowH = std::min(imageH - sourceY, areaH - top);
        int sourceX = firstX;
        for (int left = 0; left < areaW;)
        {
            const int tileW = std::min(imageW - sourceX, areaW - left);
            const float px = float(areaX + left), py = float(areaY + top);
            // Whole tiles are drawn with the caller's settings; partial ones go through a copy
            // with a sourceRect.
            if (sourceX == 0 && sourceY == 0 && tileW == imageW && rowH == imageH)
                DrawImage(image, px, py, settings, canvas);
            else
            {
                DrawSettings part = settings;
                part.SetSourceRect(Rect<int>(sourceX, sourceY, tileW, rowH));
                DrawImage(image, px, py, part, canvas);
            }
            left += tileW;
            sourceX = 0;
        }
        top += rowH;
        sourceY = 0;
    }
    return DrawDone;
}

int DrawHorizontalTiledImage(IImage* image, float x, float y, float width, int offset, const DrawSettings& settings,
                             ICanvas* canvas)
{
    if (image == nullptr)
        return DrawNothing;
    // The strip is exactly one image tall, and offset shifts the tiles along x only.
    return DrawTiledImage(image, Rect<float>(x, y, width, float(image->GetHeight())), offset, 0, settings, canvas);
}

int DrawHorizontalTiledImage(IImage* image, float x, float y, float width, const DrawSettings& settings,
                             ICanvas* canvas)
{
    return DrawHorizontalTiledImage(image, x, y, width, 0, settings, canvas);
}

int DrawVerticalTiledImage(IImage* image, float x, float y, float height, int offset, const DrawSettings& settings,
                           ICanvas* canvas)
{
    if (image == nullptr)
        return DrawNothing;
    return DrawTiledImage(image, Rect<float>(x, y, float(image->GetWidth()), height), 0, offset, settings, canvas);
}

int DrawVerticalTiledImage(IImage* image, float x, float y, float height, const DrawSettings& settings, ICanvas* canvas)
{
    return DrawVerticalTiledImage(image, x, y, height, 0, settings, canvas);
}

uint32_t GetTiledImagePixel(IImage* image, const Vector2<float>& areaSize, int offsetX, int offsetY, int x, int y)
{
    // The area size is truncated as DrawTiledImage truncates it. Points outside the area, a
    // non-finite size or a null image give opaque white.
    if (image == nullptr || !std::isfinite(areaSize.x) || !std::isfinite(areaSize.y) || x < 0 || y < 0 ||
        float(x) >= std::trunc(areaSize.x) || float(y) >= std::trunc(areaSize.y))
        return 0xFFFFFFFFu;
    const int imageW = image->GetWidth(), imageH = image->GetHeight();
    if (imageW <= 0 || imageH <= 0)
        return 0;
    // Wraps the point plus offset into the image: an image 16 wide with offset 5 reads column 9 at
    // x 20.
    return image->GetPixel(Modulo(int64_t(x) + offsetX, imageW), Modulo(int64_t(y) + offsetY, imageH));
}

int GetTiledImageAlpha(IImage* image, const Vector2<float>& areaSize, int offsetX, int offsetY, int x, int y)
{
    // The alpha is the top byte of the 0xAARRGGBB pixel.
    return int(GetTiledImagePixel(image, areaSize, offsetX, offsetY, x, y) >> 24);
}

uint32_t GetHorizontalTiledImagePixel(IImage* image, float width, int offset, int x, int y)
{
    const float height = image ? float(image->GetHeight()) : 0.0f;
    return GetTiledImagePixel(image, Vector2<float>(width, height), offset, 0, x, y);
}

int GetHorizontalTiledImageAlpha(IImage* image, float width, int offset, int x, int y)
{
    return int(GetHorizontalTiledImagePixel(image, width, offset, x, y) >> 24);
}

uint32_t GetVerticalTiledImagePixel(IImage* image, float height, int offset, int x, int y)
{
    const float width = image ? float(image->GetWidth()) : 0.0f;
    return GetTiledImagePixel(image, Vector2<float>(width, height), 0, offset, x, y);
}

int GetVerticalTiledImageAlpha(IImage* image, float height, int offset, int x, int y)
{
    return int(GetVerticalTiledImagePixel(image, height, offset, x, y) >> 24);
}

}
