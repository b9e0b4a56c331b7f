/*
 * Draws into an Image's pixel array in software. Filled rectangles, single pixels, circles and
 * ellipses are written here directly, while plain and stretched image draws go to the blitter
 * functions through a BlitTarget built from the target. Each direct write first intersects the
 * canvas bounds with the settings' clip rectangle into an inclusive ClipArea. The Plotter then
 * writes circle and ellipse points by mirroring a quarter list. Picture arguments are turned into
 * Image through ToImage, which remembers its last dynamic-type result through ConvertImage.
 */
#include "Graphics/ImageCanvas.h"
#include "Graphics/Blitter.h"
#include "Graphics/CirclePoints.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Tavrin::Graphics {

namespace {

// Inclusive clip area: the bounds intersected with clipRect.
struct ClipArea
{
    // Held as 64-bit so that sums such as x plus width cannot overflow int. Right and bottom are
    // the last covered pixel, so an empty intersection has right < left or bottom < top.
    int64_t left, top, right, bottom;

    // Example: bounds 0,0,100,50 and clip 10,10,200,20 give left 10, top 10, right min(100, 210) -
    // 1 = 99 and bottom min(50, 30) - 1 = 29.
    ClipArea(const Rect<int>& bounds, const Rect<int>& clip)
        : left(std::max<int64_t>(bounds.x, clip.x)),
          top(std::max<int64_t>(bounds.y, clip.y)),
          right(std::min<int64_t>(int64_t(bounds.x) + bounds.width, int64_t(clip.x) + clip.width) - 1),
          bottom(std::min<int64_t>(int64_t(bounds.y) + bounds.height, int64_t(clip.y) + clip.height) - 1)
    {
    }
    bool Contains(int64_t x, int64_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool Misses(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
    {
        return x1 < left || x0 > right || y1 < top || y0 > bottom;
    }
};

// Writes quarter-list points mirrored into four quadrants (outline) or as two spans (fill).
class Plotter
{
public:
    Plotter(Image& image, const ClipArea& clip, uint32_t color) : image(image), clip(clip), color(color) {}

    // Sets the four mirror images of the offset around the centre, each clipped on its own; with
    // px or py zero, some land on the same pixel twice.
    void Points(int64_t cx, int64_t cy, int64_t px, int64_t py)
    {
        Plot(cx + px, cy + py);
        Plot(cx - px, cy + py);
        Plot(cx + px, cy - py);
        Plot(cx - px, cy - py);
    }
    // Fills rows cy + py and cy - py from cx - px to cx + px; running this over every quarter
    // point fills the whole shape.
    void Spans(int64_t cx, int64_t cy, int64_t px, int64_t py)
    {
        Span(cx - px, cx + px, cy + py);
        Span(cx - px, cx + px, cy - py);
    }

private:
    void Plot(int64_t x, int64_t y)
    {
        if (clip.Contains(x, y))
            image.GetPixels()[y * image.GetWidth() + x] = color;
    }
    // Clamps the span to the clip columns; a span wholly left or right of them ends with x0 above
    // x1, and the loop writes nothing.
    void Span(int64_t x0, int64_t x1, int64_t y)
    {
        if (y < clip.top || y > clip.bottom)
            return;
        x0 = std::max(x0, clip.left);
        x1 = std::min(x1, clip.right);
        uint32_t* row = image.GetPixels() + y * image.GetWidth();
        for (int64_t x = x0; x <= x1; ++x)
            row[x] = color;
    }

    Image& image;
    const ClipArea& clip;
    uint32_t color;
};

BlitTarget TargetOf(Image* image)
{
    return BlitTarget{image->GetPixels(), image->GetWidth(), image->GetHeight()};
}

}

cImageCanvas::cImageCanvas(Image* target)
    : target(target),
      bounds(0, 0, target ? target->GetWidth() : 0, target ? target->GetHeight() : 0)
{
}

Label cImageCanvas::CanvasName()
{
    static const Label name("ImageCanvas");
    return name;
}

Label cImageCanvas::GetName()
{
    return CanvasName();
}

// Stores in out the pointer cast to the requested base, which may differ in address per base; out
// is untouched for an unknown name, and a null out still gets the answer.
bool cImageCanvas::QueryInterface(Label name, void** out)
{
    void* found = nullptr;
    if (name == ICanvas::InterfaceName())
        found = static_cast<ICanvas*>(this);
    else if (name == IQuadDrawingCanvas::InterfaceName())
        found = static_cast<IQuadDrawingCanvas*>(this);
    else if (name == IPixelSettingCanvas::InterfaceName())
        found = static_cast<IPixelSettingCanvas*>(this);
    else if (name == IEllipseDrawingCanvas::InterfaceName())
        found = static_cast<IEllipseDrawingCanvas*>(this);
    if (found != nullptr && out != nullptr)
        *out = found;
    return found != nullptr;
}

int cImageCanvas::DrawFilledRect(const Rect<float>& rect, const DrawSettings& settings)
{
    return DrawFilledRect(Rect<int>(int(rect.x), int(rect.y), int(rect.width), int(rect.height)), settings);
}

int cImageCanvas::DrawFilledRect(const Rect<int>& rect, const DrawSettings& settings)
{
    if (target == nullptr || target->GetPixels() == nullptr)
        return DrawNothing;
    // Intersects the rect with the clip area; a zero or negative width or height puts right below
    // left and returns DrawNothing. Example: rect 95,0,20,10 on a 100-wide canvas gives left 95,
    // right min(114, 99) = 99.
    const ClipArea clip(bounds, settings.clipRect);
    const int64_t left = std::max<int64_t>(rect.x, clip.left);
    const int64_t top = std::max<int64_t>(rect.y, clip.top);
    const int64_t right = std::min<int64_t>(int64_t(rect.x) + rect.width - 1, clip.right);
    const int64_t bottom = std::min<int64_t>(int64_t(rect.y) + rect.height - 1, clip.bottom);
    if (right < left || bottom < top)
        return DrawNothing;
    const uint32_t color = PackColor(settings.color);
    const bool blend = (settings.flags & DrawAlphaBlending) != 0;
    for (int64_t y = top; y <= bottom; ++y)
    {
        uint32_t* row = target->GetPixels() + y * bounds.width;
        for (int64_t x = left; x <= right; ++x)
            row[x] = blend ? BlendPixel(color, row[x]) : color;
    }
    target->SetDirty();
    return DrawDone;
}

// Slow path of ToImage: does the dynamic_cast and records the type, the picture's offset in its
// object and the byte step to its Image (or NotAnImage), so the next picture of the same type and
// offset needs only pointer arithmetic.
Image* cImageCanvas::ConvertImage(IImage* image, const std::type_info* type, std::ptrdiff_t fromTop)
{
    if (*type == typeid(Image))
        return static_cast<Image*>(image);
    Image* found = dynamic_cast<Image*>(image);
    lastType = type;
    lastFromTop = fromTop;
    lastStep = found != nullptr ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(image) : NotAnImage;
    return found;
}

int cImageCanvas::DrawImage(IImage* image, float x, float y, const DrawSettings& settings)
{
    return DrawAnyImage(image, x, y, settings);
}

int cImageCanvas::DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings)
{
    Image* source = ToImage(image);
    if (source == nullptr || target == nullptr)
        return DrawNothing;
    const int result = BlitStretchedImage(source, rect, TargetOf(target), settings);
    if (result == DrawDone)
        target->SetDirty();
    return result;
}

int cImageCanvas::DrawRotatedImage(IImage* image, float centreX, float centreY, Angle angle,
                                   const DrawSettings& settings)
{
    Image* source = ToImage(image);
    if (source == nullptr)
        return DrawNothing;
    // The rotated copy belongs to the source's rotation cache, so nothing is freed here; without a
    // cache the result is DrawNoCapability.
    Image* rotated = source->GetRotated(angle);
    if (rotated == nullptr)
        return DrawNoCapability;
    // Centres the copy on the point: a 40 x 20 copy at (100, 100) is drawn at (80, 90).
    return DrawImage(rotated, centreX - float(rotated->GetWidth()) * 0.5f, centreY - float(rotated->GetHeight()) * 0.5f,
                     settings);
}

int cImageCanvas::DrawVertices(int, IImage*, int, const DrawVertex*, const DrawSettings&)
{
    return DrawNoCapability;
}

void cImageCanvas::SetPixel(float x, float y, uint32_t color)
{
    // Non-finite values and magnitudes of 1e9 or more are dropped before the int conversion, which
    // would be undefined behaviour for them.
    if (target != nullptr && std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e9f && std::fabs(y) < 1e9f)
        target->SetPixel(int(x), int(y), color);
}

uint32_t cImageCanvas::GetPixel(float x, float y)
{
    if (target == nullptr || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) >= 1e9f || std::fabs(y) >= 1e9f)
        return 0;
    return target->GetPixel(int(x), int(y));
}

int cImageCanvas::DrawCircle(float centreX, float centreY, float radius, const DrawSettings& settings, bool fill)
{
    if (target == nullptr || target->GetPixels() == nullptr || !std::isfinite(radius) || !std::isfinite(centreX) ||
        !std::isfinite(centreY) || std::fabs(centreX) > 1e9f || std::fabs(centreY) > 1e9f)
        return DrawNothing;
    const int64_t cx = int64_t(centreX), cy = int64_t(centreY);
    // Rounds half up and caps at 1e9: 3.4 gives 3, 3.5 gives 4.
    const int64_t r = int64_t(std::floor(std::min(radius, 1e9f) + 0.5f));
    const ClipArea clip(bounds, settings.clipRect);
    // Points are written without blending, and a colour with alpha below 0.5 draws nothing; a
    // negative radius or a box wholly outside the clip area also gives DrawNothing.
    if (settings.color.a < 0.5f || r < 0 || clip.Misses(cx - r, cy - r, cx + r, cy + r))
        return DrawNothing;
    const uint32_t color = PackColor(settings.color);
    if (radius == 0.5f)
    {
        SetPixel(float(cx), float(cy), color);
        return DrawDone;
    }
    // Radii from just above 0.5 to below 1.5 round to 1 and become a 3 x 3 square for outline and
    // fill alike. DrawFilledRect honours the alpha blending flag.
    if (r == 1)
        return DrawFilledRect(Rect<int>(int(cx) - 1, int(cy) - 1, 3, 3), settings);
    Plotter plotter(*target, clip, color);
    for (const Vector2<int>& point : GetCirclePoints(radius))
    {
        if (fill)
            plotter.Spans(cx, cy, point.x, point.y);
        else
            plotter.Points(cx, cy, point.x, point.y);
    }
    target->SetDirty();
    return DrawDone;
}

int cImageCanvas::DrawEllipse(const Rect<float>& box, const DrawSettings& settings, bool fill)
{
    if (std::fabs(box.width - box.height) < 0.5f)
        return DrawCircle(box.x + box.width / 2, box.y + box.width / 2, box.width / 2, settings, fill);
    if (target == nullptr || target->GetPixels() == nullptr)
        return DrawNothing;
    for (float v : {box.x, box.y, box.width, box.height})
        if (!std::isfinite(v) || std::fabs(v) > 1e9f)
            return DrawNothing;
    const int64_t x = int64_t(box.x), y = int64_t(box.y), w = int64_t(box.width), h = int64_t(box.height);
    const ClipArea clip(bounds, settings.clipRect);
    if (settings.color.a < 0.5f || w <= 0 || h <= 0 || clip.Misses(x, y, x + w - 1, y + h - 1))
        return DrawNothing;
    const int64_t cx = int64_t(box.x + box.width / 2), cy = int64_t(box.y + box.height / 2);
    const float larger = std::max(box.width, box.height) / 2;
    Plotter plotter(*target, clip, PackColor(settings.color));
    bool first = true;
    int64_t lastX = 0, lastY = 0;
    for (const Vector2<int>& point : GetCirclePoints(larger))
    {
        int64_t px = point.x, py = point.y;
        // Scales the shorter axis of the larger circle's points. Example: a 40 x 20 box has larger
        // 20, and the point (0, 20) becomes (0, 20 * 20 / 40) = (0, 10); the division truncates
        // toward zero.
        if (w > h)
            py = py * h / w;
        else
            px = px * w / h;
        // Scaling can map neighbouring points to the same offset; such repeats are skipped so the
        // same pixels are not written again.
        if (!first && px == lastX && py == lastY)
            continue;
        first = false;
        lastX = px;
        lastY = py;
        if (fill)
            plotter.Spans(cx, cy, px, py);
        else
            plotter.Points(cx, cy, px, py);
    }
    target->SetDirty();
    return DrawDone;
}

int cImageCanvas::DrawLineCircle(float centreX, float centreY, float radius, const DrawSettings& settings)
{
    return DrawCircle(centreX, centreY, radius, settings, false);
}

int cImageCanvas::DrawFilledCircle(float centreX, float centreY, float radius, const DrawSettings& settings)
{
    return DrawCircle(centreX, centreY, radius, settings, true);
}

int cImageCanvas::DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings)
{
    return DrawEllipse(box, settings, false);
}

int cImageCanvas::DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings)
{
    return DrawEllipse(box, settings, true);
}

ICanvas* CreateImageCanvas(Image* image)
{
    return image ? new cImageCanvas(image) : nullptr;
}

void DestroyImageCanvas(ICanvas* canvas)
{
    // The dynamic_cast yields null for a canvas of another type, and deleting null does nothing,
    // so such a canvas is not freed.
    delete dynamic_cast<cImageCanvas*>(canvas);
}

}
