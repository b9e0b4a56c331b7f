/*
 * Implements the drawing functions. Each one checks its inputs for null, asks the canvas for a
 * capability through QueryCanvas, and either hands the call to that capability or falls back: a
 * software line on a pixel-setting canvas, one DrawImage per glyph for text, or one stretched
 * image per sprite. Text passes go through TextPass. For an exact image canvas that has a target
 * image, TextPass sends batches of glyphs straight to the blitter, reusing a GlyphRun that Prepare
 * fills. One shared ContextState holds the current DrawContext and a stack of saved contexts, and
 * it starts on the screen proxy with the default settings.
 */
#include "Graphics/Drawing.h"
#include "Graphics/Blitter.h"
#include "Graphics/Font.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/IImage.h"
#include "Graphics/IImageList.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/WordWrap.h"
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace Tavrin::Graphics {

namespace {

// Forwards the three canvas questions to the current platform's canvas.
class cScreenCanvasProxy : public ICanvas
{
public:
    Label GetName() override
    {
        ICanvas* canvas = Current();
        return canvas ? canvas->GetName() : Label();
    }
    Rect<int> GetBounds() override
    {
        ICanvas* canvas = Current();
        return canvas ? canvas->GetBounds() : Rect<int>(0, 0, 0, 0);
    }
    bool QueryInterface(Label name, void** out) override
    {
        ICanvas* canvas = Current();
        return canvas ? canvas->QueryInterface(name, out) : false;
    }

    // Null means the proxy asks the graphics platform; SetScreenCanvasSource sets this field.
    ScreenCanvasSource source = nullptr;

private:
    // Asks the source first and the platform second. If the answer is the proxy itself, it is
    // treated as no canvas, so a source that returns GetScreenCanvas() cannot make every forwarded
    // call recurse into itself.
    ICanvas* Current()
    {
        ICanvas* canvas = nullptr;
        if (source != nullptr)
            canvas = source();
        else if (IGraphicsPlatform* platform = GetGraphicsPlatform())
            canvas = platform->GetCanvas();
        return canvas == this ? nullptr : canvas;
    }
};

// The function-local static is built on first call, so it already exists when ContextState's
// initializer takes its address.
cScreenCanvasProxy& Proxy()
{
    static cScreenCanvasProxy proxy;
    return proxy;
}

struct ContextState
{
    // Contexts start on the screen proxy with a copy of the shared default settings.
    DrawContext current{&Proxy(), DrawSettings::Default()};
    // Saved contexts; 64 are reserved, and the stack grows past that rather than refuse a push.
    std::vector<DrawContext> stack;
    ContextState() { stack.reserve(64); }
};

ContextState& Contexts()
{
    static ContextState state;
    return state;
}

// Aligned position of something of the given size: centre subtracts half (integer division),
// right or bottom the whole.
float AlignOffset(int align, int size)
{
    // Size is divided as an int before the conversion, so align 1 with size 7 gives 3, not 3.5.
    // Any value other than 1 or 2 counts as left or top.
    if (align == 1)
        return float(size / 2);
    if (align == 2)
        return float(size);
    return 0.0f;
}

// Adds 0.5 and truncates toward zero: 2.4 gives 2 and 2.6 gives 3, but -2.6 gives -2 (from -2.1).
// NaN and infinity give 0. The ±2e9 clamp keeps the int conversion in range.
int RoundEnd(float value)
{
    const float v = value + 0.5f;
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, -2.0e9f, 2.0e9f));
}

// Bresenham line on a pixel-setting canvas. The endpoints are rounded, and each step moves one
// pixel along the longer axis. It also moves one pixel along the shorter axis once twice the
// summed error reaches the longer delta. Values are 64-bit so that x + width and endpoint deltas
// near ±2e9 cannot overflow.
int SoftwareLine(IPixelSettingCanvas* pixels, ICanvas* canvas, float fx1, float fy1, float fx2, float fy2,
                 const DrawSettings& settings)
{
    const int64_t x1 = RoundEnd(fx1), y1 = RoundEnd(fy1), x2 = RoundEnd(fx2), y2 = RoundEnd(fy2);
    const Rect<int> bounds = canvas->GetBounds();
    const Rect<int>& clipRect = settings.clipRect;
    // The drawable area is the canvas bounds intersected with the clip rectangle; right and bottom
    // are exclusive.
    const int64_t left = std::max<int64_t>(bounds.x, clipRect.x), top = std::max<int64_t>(bounds.y, clipRect.y);
    const int64_t right = std::min<int64_t>(int64_t(bounds.x) + bounds.width, int64_t(clipRect.x) + clipRect.width);
    const int64_t bottom = std::min<int64_t>(int64_t(bounds.y) + bounds.height, int64_t(clipRect.y) + clipRect.height);
    const uint32_t color = PackColor(settings.color);
    const bool blend = (settings.flags & DrawAlphaBlending) != 0;
    auto plot = [&](int64_t x, int64_t y) {
        if (x < left || x >= right || y < top || y >= bottom)
            return;
        // With alpha blending, the existing pixel is read and the packed colour is composited over
        // it by BlendPixel. Without it, the colour overwrites the pixel, alpha byte included.
        const uint32_t value = blend ? BlendPixel(color, pixels->GetPixel(float(x), float(y))) : color;
        pixels->SetPixel(float(x), float(y), value);
    };
    // Example (0,0) to (5,2): dx 5 and dy 2 pick the x-major loop, which plots (0,0) (1,0) (2,1)
    // (3,1) (4,2), and the final call adds (5,2). Equal deltas also take the x-major loop.
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const int64_t sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
    int64_t x = x1, y = y1, error = 0;
    // Only the stretch inside the clip area can plot; a line reaching far outside still ends.
    if (dx < dy)
    {
        for (; y != y2; y += sy)
        {
            plot(x, y);
            error += dx;
            if (2 * error >= dy)
            {
                x += sx;
                error -= dy;
            }
        }
    }
    else
    {
        for (; x != x2; x += sx)
        {
            plot(x, y);
            error += dy;
            if (2 * error >= dx)
            {
                y += sy;
                error -= dx;
            }
        }
    }
    // Both loops stop before the end point, so it is plotted here; a zero-length line plots
    // exactly this one pixel.
    plot(x2, y2);
    return DrawDone;
}

// The canvas's quad drawing; an exact image canvas is known without asking.
IQuadDrawingCanvas* QuadsOf(ICanvas* canvas)
{
    if (cImageCanvas* image = cImageCanvas::Exactly(canvas))
        return image;
    return QueryCanvas<IQuadDrawingCanvas>(canvas);
}

// Brings the run up to date for text in font: looked up again when the run was told the text
// changed, or the font, its glyphs or the text's length did. True when the glyphs are kept.
bool Prepare(GlyphRun& run, const std::wstring& text, Font* font)
{
    // TextChanged nulls run.font, which forces this check to fail. font must be non-null, because
    // its stamp is read here.
    if (run.font == font && run.stamp == font->GetGlyphStamp() && run.length == text.size())
        return run.kept;
    run.font = font;
    run.stamp = font->GetGlyphStamp();
    run.length = std::uint32_t(text.size());
    run.kept = false;
    // Any earlier spill is freed before the new lookup, so a run that shrinks below InPlace goes
    // back to the in-place entries.
    run.spilled.reset();
    // Texts longer than InPlace entries get a heap array of exactly their length.
    if (text.size() > GlyphRun::InPlace)
        run.spilled = std::make_unique<GlyphRun::Entry[]>(text.size());
    GlyphRun::Entry* out = run.spilled ? run.spilled.get() : run.inPlace;
    auto fits = [](int value) { return value >= INT16_MIN && value <= INT16_MAX; };
    for (size_t i = 0; i < text.size(); ++i)
    {
        Glyph glyph;
        font->GetGlyph(int(text[i]), glyph);
        // The last glyph's advance is stored as 0, because no pen step follows it.
        const int advance = i + 1 < text.size() ? font->GetAdvance(int(text[i]), int(text[i + 1])) : 0;
        if (i == 0)
            run.sheet = glyph.sheet;
        const Rect<int>& r = glyph.rect;
        // On a second sheet or a value outside int16, the run stays marked not kept with its font,
        // stamp and length recorded. Later calls with the same text length then return false at
        // once instead of looking the glyphs up again.
        if (glyph.sheet != run.sheet || !fits(r.x) || !fits(r.y) || !fits(r.width) || !fits(r.height) || !fits(advance))
        {
            run.spilled.reset();
            return false;
        }
        out[i] = {std::int16_t(r.x), std::int16_t(r.y), std::int16_t(r.width), std::int16_t(r.height),
                  std::int16_t(advance)};
    }
    run.kept = true;
    return true;
}

// Draws one pass of text with its pen starting at (x, y) in the given colour. Alignment has
// already been applied by the caller. The return value is the last batch's or last glyph's status.
int TextPass(const std::wstring& text, float x, float y, const ColorF& color, const DrawSettings& settings,
             ICanvas* canvas, GlyphRun* run)
{
    Font* font = settings.font;
    cImageCanvas* imageCanvas = cImageCanvas::Exactly(canvas);
    if (Image* target = imageCanvas != nullptr ? imageCanvas->GetTarget() : nullptr)
    {
        // Straight to the blitter, as the image canvas would draw each glyph, a run of glyphs
        // at a time: what the settings decide is worked out once a run. The settings are read
        // as they are, not copied: the caller has just written them.
        const BlitTarget blitTarget{target->GetPixels(), target->BaseImage::GetWidth(), target->BaseImage::GetHeight()};
        // BlitItems are placement-constructed into raw storage 64 at a time and sent to the
        // blitter whenever the buffer fills, so long texts need no heap.
        constexpr std::size_t Chunk = 64;
        alignas(BlitItem) unsigned char storage[Chunk * sizeof(BlitItem)];  // filled as it goes
        auto* items = reinterpret_cast<BlitItem*>(storage);
        std::size_t pending = 0;
        int result = DrawNothing;
        bool drawn = false;
        auto flush = [&] {
            bool any = false;
            // result keeps only the latest batch's status, while drawn accumulates across batches,
            // so the target is marked dirty once if any batch drew.
            result = BlitImageRun(items, pending, blitTarget, settings, color, any);
            drawn = drawn || any;
            pending = 0;
        };
        auto add = [&](const Image* sheet, const Rect<int>& rect) {
            // x and y are captured by reference, so each item takes the pen as advanced so far,
            // truncated to int.
            new (items + pending++) BlitItem{sheet, rect, int(x), int(y)};
            if (pending == Chunk)
                flush();
        };
        if (run != nullptr && Prepare(*run, text, font))
            for (const GlyphRun::Entry& glyph : *run)
            {
                add(run->Sheet(), Rect<int>(glyph.x, glyph.y, glyph.width, glyph.height));
                x += float(glyph.advance);
            }
        else
            for (size_t i = 0;; ++i)
            {
                const int code = int(text[i]);
                Glyph glyph;
                font->GetGlyph(code, glyph);
                add(glyph.sheet, glyph.rect);
                // The pen after the last glyph is not needed.
                if (i + 1 == text.size())
                    break;
                x += float(font->GetAdvance(code, int(text[i + 1])));
            }
        if (pending > 0)
            flush();
        if (drawn)
            target->SetDirty();
        return result;
    }
    // Alignment is cleared on the copy because DrawText already moved x and y for it.
    DrawSettings pass = settings;
    pass.hAlign = 0;
    pass.vAlign = 0;
    // The text-drawing capability is asked only of canvases that are not exact image canvases. An
    // image canvas without a target therefore always takes the per-glyph path.
    if (imageCanvas == nullptr)
        if (ITextDrawingCanvas* textCanvas = QueryCanvas<ITextDrawingCanvas>(canvas))
        {
            // A text canvas takes the pass colour as the main colour, while the glyph path below
            // passes it as the image tint.
            pass.color = color;
            return textCanvas->DrawText(text, x, y, pass);
        }
    pass.imageColor = color;
    // Each glyph as DrawImage would draw it (no alignment left to apply), the capability asked once.
    IQuadDrawingCanvas* quads = imageCanvas != nullptr ? imageCanvas : QueryCanvas<IQuadDrawingCanvas>(canvas);
    int result = DrawNothing;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const int code = int(text[i]);
        const int next = i + 1 < text.size() ? int(text[i + 1]) : 0;
        Glyph glyph;
        font->GetGlyph(code, glyph);
        // SetSourceRect also sets the source-rectangle flag, so each DrawImage draws only this
        // glyph's part of the sheet.
        pass.SetSourceRect(glyph.rect);
        if (glyph.sheet == nullptr)
            result = DrawNothing;
        else if (quads == nullptr)
            result = DrawNoCapability;
        else
            result = quads->DrawImage(glyph.sheet, x, y, pass);
        // A glyph with no sheet leaves the status at DrawNothing and drawing goes on. The first
        // negative status stops the text and is returned.
        if (result < 0)
            break;
        x += float(font->GetAdvance(code, next));
    }
    return result;
}

}

int DrawLine(float x1, float y1, float x2, float y2, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    // Native line drawing is preferred; the software line is used only when the canvas can set
    // pixels instead.
    if (ILineDrawingCanvas* lines = QueryCanvas<ILineDrawingCanvas>(canvas))
        return lines->DrawLine(x1, y1, x2, y2, settings);
    if (IPixelSettingCanvas* pixels = QueryCanvas<IPixelSettingCanvas>(canvas))
        return SoftwareLine(pixels, canvas, x1, y1, x2, y2, settings);
    return DrawNoCapability;
}

template <class T>
static int DrawRectEdges(const Rect<T>& r, const DrawSettings& settings, ICanvas* canvas)
{
    const float x = float(r.x), y = float(r.y);
    // Edges are inclusive: rect (10,20,5,3) gives right 14 and bottom 22. Only the last edge's
    // status is returned.
    const float right = float(r.x + r.width - 1), bottom = float(r.y + r.height - 1);
    DrawLine(x, y, right, y, settings, canvas);
    DrawLine(x, y, x, bottom, settings, canvas);
    DrawLine(x, bottom, right, bottom, settings, canvas);
    return DrawLine(right, y, right, bottom, settings, canvas);
}

int DrawRect(const Rect<int>& rect, const DrawSettings& settings, ICanvas* canvas)
{
    return DrawRectEdges(rect, settings, canvas);
}

int DrawRect(const Rect<float>& rect, const DrawSettings& settings, ICanvas* canvas)
{
    return DrawRectEdges(rect, settings, canvas);
}

int FillRect(const Rect<int>& rect, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IQuadDrawingCanvas* quads = QueryCanvas<IQuadDrawingCanvas>(canvas);
    return quads ? quads->DrawFilledRect(rect, settings) : DrawNoCapability;
}

int DrawFilledRectF(const Rect<float>& rect, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IQuadDrawingCanvas* quads = QueryCanvas<IQuadDrawingCanvas>(canvas);
    return quads ? quads->DrawFilledRect(rect, settings) : DrawNoCapability;
}

int DrawLineCircle(float x, float y, float radius, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IEllipseDrawingCanvas* ellipses = QueryCanvas<IEllipseDrawingCanvas>(canvas);
    return ellipses ? ellipses->DrawLineCircle(x, y, radius, settings) : DrawNoCapability;
}

int DrawFilledCircle(float x, float y, float radius, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IEllipseDrawingCanvas* ellipses = QueryCanvas<IEllipseDrawingCanvas>(canvas);
    return ellipses ? ellipses->DrawFilledCircle(x, y, radius, settings) : DrawNoCapability;
}

int DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IEllipseDrawingCanvas* ellipses = QueryCanvas<IEllipseDrawingCanvas>(canvas);
    return ellipses ? ellipses->DrawLineEllipse(box, settings) : DrawNoCapability;
}

int DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings, ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IEllipseDrawingCanvas* ellipses = QueryCanvas<IEllipseDrawingCanvas>(canvas);
    return ellipses ? ellipses->DrawFilledEllipse(box, settings) : DrawNoCapability;
}

int DrawImage(IImage* image, float x, float y, const DrawSettings& settings, ICanvas* canvas)
{
    if (image == nullptr || canvas == nullptr)
        return DrawNothing;
    // With no alignment, an exact image canvas draws any image itself, skipping the capability
    // query.
    if (settings.hAlign == 0 && settings.vAlign == 0)
        if (cImageCanvas* imageCanvas = cImageCanvas::Exactly(canvas))
            return imageCanvas->DrawAnyImage(image, x, y, settings);
    IQuadDrawingCanvas* quads = QuadsOf(canvas);
    if (quads == nullptr)
        return DrawNoCapability;
    if (settings.hAlign == 0 && settings.vAlign == 0)
        return quads->DrawImage(image, x, y, settings);
    const bool useSource = (settings.flags & DrawUseSourceRect) != 0;
    // Alignment uses the source rectangle's size when that flag is set. Example: hAlign 1, width
    // 32 and x 100 draw at 84.
    const int width = useSource ? settings.sourceRect.width : image->GetWidth();
    const int height = useSource ? settings.sourceRect.height : image->GetHeight();
    return quads->DrawImage(image, x - AlignOffset(settings.hAlign, width), y - AlignOffset(settings.vAlign, height),
                            settings);
}

int DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings, ICanvas* canvas)
{
    if (image == nullptr || canvas == nullptr)
        return DrawNothing;
    IQuadDrawingCanvas* quads = QueryCanvas<IQuadDrawingCanvas>(canvas);
    if (quads == nullptr)
        return DrawNoCapability;
    Rect<int> moved = rect;
    // The alignment offset is truncated to int before moving the rectangle.
    moved.x -= int(AlignOffset(settings.hAlign, rect.width));
    moved.y -= int(AlignOffset(settings.vAlign, rect.height));
    return quads->DrawStretchedImage(image, moved, settings);
}

int DrawScaledImage(IImage* image, float scaleX, float scaleY, float x, float y, const DrawSettings& settings,
                    ICanvas* canvas)
{
    if (image == nullptr)
        return DrawNothing;
    // Sizes truncate: width 10 scaled by 1.5 gives 15, and by 1.55 also gives 15. A null canvas is
    // left for DrawStretchedImage to report.
    const Rect<int> rect(int(x), int(y), int(float(image->GetWidth()) * scaleX),
                         int(float(image->GetHeight()) * scaleY));
    return DrawStretchedImage(image, rect, settings, canvas);
}

int DrawRotatedImage(IImage* image, float x, float y, Angle angle, const DrawSettings& settings, ICanvas* canvas)
{
    if (image == nullptr || canvas == nullptr)
        return DrawNothing;
    IQuadDrawingCanvas* quads = QueryCanvas<IQuadDrawingCanvas>(canvas);
    if (quads == nullptr)
        return DrawNoCapability;
    // When both alignments are centre, (x, y) is passed on unchanged. Otherwise the offset from
    // the aligned point to the image centre is rotated by the angle and added. That point stays
    // fixed while the image turns about the point given to the canvas.
    if (!(settings.hAlign == 1 && settings.vAlign == 1))
    {
        const bool useSource = (settings.flags & DrawUseSourceRect) != 0;
        const float width = float(useSource ? settings.sourceRect.width : image->GetWidth());
        const float height = float(useSource ? settings.sourceRect.height : image->GetHeight());
        // Left/top keeps +half, centre becomes 0, and right/bottom becomes -half. A 40x20 image
        // aligned top-left at angle 0 moves the point by (20,10).
        Vector2<float> half(width * 0.5f, height * 0.5f);
        if (settings.hAlign == 1)
            half.x = 0.0f;
        else if (settings.hAlign == 2)
            half.x = -half.x;
        if (settings.vAlign == 1)
            half.y = 0.0f;
        else if (settings.vAlign == 2)
            half.y = -half.y;
        angle.Rotate(half);
        x += half.x;
        y += half.y;
    }
    return quads->DrawRotatedImage(image, x, y, angle, settings);
}

int DrawVertices(int kind, IImage* image, int count, const DrawVertex* vertices, const DrawSettings& settings,
                 ICanvas* canvas)
{
    if (canvas == nullptr)
        return DrawNothing;
    IQuadDrawingCanvas* quads = QueryCanvas<IQuadDrawingCanvas>(canvas);
    return quads ? quads->DrawVertices(kind, image, count, vertices, settings) : DrawNoCapability;
}

int DrawText(const std::wstring& text, float x, float y, const DrawSettings& settings, ICanvas* canvas, GlyphRun* run)
{
    Font* font = settings.font;
    if (font == nullptr || text.empty() || canvas == nullptr)
        return DrawNothing;
    // The whole text is aligned once here, by its full width and one line height, before any pass
    // is drawn.
    if (settings.hAlign != 0)
        x -= AlignOffset(settings.hAlign, font->GetTextWidth(text));
    if (settings.vAlign != 0)
        y -= AlignOffset(settings.vAlign, font->GetLineHeight());
    ColorF effect = settings.effectColor;
    // The effect colour's alpha is scaled by the main colour's alpha, so 0.5 times 0.8 gives 0.4
    // and a fading text fades its outline too.
    effect.a *= settings.color.a;
    if (settings.textEffect == 1)
    {
        // The outline draws eight passes at every ±2 pixel offset except the centre. The effect
        // passes' statuses are ignored, and only the main pass's status is returned.
        static const int offsets[8][2] = {{-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}};
        for (const auto& offset : offsets)
            TextPass(text, x + float(offset[0]), y + float(offset[1]), effect, settings, canvas, run);
    }
    else if (settings.textEffect == 2)
        TextPass(text, x + 2.0f, y + 2.0f, effect, settings, canvas, run);
    return TextPass(text, x, y, settings.color, settings, canvas, run);
}

int DrawWrappedText(const std::wstring& text, float x, float y, int width, const DrawSettings& settings,
                    ICanvas* canvas, Rect<float>* extent)
{
    Font* font = settings.font;
    if (font == nullptr || text.empty())
        return DrawNothing;
    WordWrapResult wrap;
    WrapText(wrap, text, width, font);
    const int lineHeight = font->GetLineHeight();
    // The block height is line count times line height; vertical alignment moves the whole block,
    // by all of it or by half.
    const float blockHeight = float(wrap.GetLineCount()) * float(lineHeight);
    if (settings.vAlign == 2)
        y -= blockHeight;
    else if (settings.vAlign == 1)
        y -= blockHeight / 2;
    if (extent != nullptr)
    {
        float left = x;
        if (settings.hAlign == 2)
            left -= float(wrap.widestLine);
        else if (settings.hAlign == 1)
            left -= float(wrap.widestLine) / 2;
        *extent = Rect<float>(left, y, float(wrap.widestLine), blockHeight);
    }
    // Per-line alignment is worked out below, so DrawText must not align each line again.
    DrawSettings lineSettings = settings;
    lineSettings.hAlign = 0;
    lineSettings.vAlign = 0;
    int result = DrawNothing;
    for (int i = 0; i < wrap.GetLineCount(); ++i)
    {
        const size_t start = size_t(wrap.lineStarts[size_t(i)]), end = size_t(wrap.lineStarts[size_t(i) + 1]);
        // Each line runs from its start up to the next line's start. Trailing CR and LF characters
        // are stripped so they are not drawn as glyphs.
        std::wstring line = text.substr(start, end > start ? end - start : 0);
        while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
            line.pop_back();
        const float lineWidth = float(font->GetTextWidth(line));
        float lineX = x;
        if (settings.hAlign == 2)
            lineX -= lineWidth;
        else if (settings.hAlign == 1)
            lineX = std::floor(lineX - lineWidth / 2);
        const float lineY = settings.vAlign == 1 ? std::floor(y) : y;
        // Empty lines draw nothing but still move y down by one line height. The result is the
        // last drawn line's status, or DrawNothing when every line is empty.
        if (!line.empty())
            result = DrawText(line, lineX, lineY, lineSettings, canvas);
        y += float(lineHeight);
    }
    return result;
}

int DrawSprites(IImage* image, int count, const SpriteRecord* first, int stride, const DrawSettings& settings,
                ICanvas* canvas)
{
    if (image == nullptr || canvas == nullptr)
        return DrawNothing;
    // A canvas with native sprite drawing takes the whole array in one call.
    if (ISpriteDrawingCanvas* sprites = QueryCanvas<ISpriteDrawingCanvas>(canvas))
        return sprites->DrawSprites(image, count, first, stride, settings);
    if (QueryCanvas<IQuadDrawingCanvas>(canvas) == nullptr)
        return DrawNoCapability;
    // A null array returns DrawNothing, but only after the capability check, so a canvas without
    // quads still reports -2.
    int result = DrawNothing;
    if (first == nullptr)
        return result;
    const char* record = reinterpret_cast<const char*>(first);
    DrawSettings copy = settings;
    // stride is in bytes, so the records may sit inside larger caller structures.
    for (int i = 0; i < count; ++i, record += stride)
    {
        const SpriteRecord& sprite = *reinterpret_cast<const SpriteRecord*>(record);
        const float w = float(image->GetWidth()) * sprite.scale.x, h = float(image->GetHeight()) * sprite.scale.y;
        // Each rectangle is centred on the sprite's position, with its size and corner truncated
        // to int. Each sprite tints the image through imageColor.
        const Rect<int> rect(int(sprite.position.x - w / 2), int(sprite.position.y - h / 2), int(w), int(h));
        copy.imageColor = sprite.color;
        result = DrawStretchedImage(image, rect, copy, canvas);
    }
    return result;
}

int DrawImageListFrame(IImageList* list, int frame, float x, float y, const DrawSettings& settings, ICanvas* canvas)
{
    if (list == nullptr)
        return DrawNothing;
    return list->Draw(frame, x, y, settings, canvas);
}

DrawContext& GetDrawContext()
{
    return Contexts().current;
}

void PushDrawContext(const DrawContext& context)
{
    ContextState& state = Contexts();
    // The current context is copied onto the stack before it is replaced, so PopDrawContext
    // restores exactly what was current here.
    state.stack.push_back(state.current);
    state.current = context;
}

void PopDrawContext()
{
    ContextState& state = Contexts();
    if (state.stack.empty())
        return;
    state.current = state.stack.back();
    state.stack.pop_back();
}

int GetDrawContextDepth()
{
    return int(Contexts().stack.size());
}

ICanvas* GetCurrentCanvas()
{
    ICanvas* canvas = Contexts().current.canvas;
    // A null current canvas is reported as the screen proxy, never as null.
    return canvas ? canvas : &Proxy();
}

const DrawSettings& GetDrawSettings()
{
    return Contexts().current.settings;
}

DrawSettings CopyDrawSettings()
{
    return Contexts().current.settings;
}

void SetCurrentCanvas(ICanvas* canvas)
{
    Contexts().current.canvas = canvas;
}

void SetDrawSettings(const DrawSettings& settings)
{
    Contexts().current.settings = settings;
}

ICanvas* GetScreenCanvas()
{
    return &Proxy();
}

void SetScreenCanvasSource(ScreenCanvasSource source)
{
    Proxy().source = source;
}

int ReleaseCanvas(ICanvas* canvas)
{
    if (canvas == nullptr)
        return -1;
    // Image canvases are recognised by name: anything reporting cImageCanvas's name is handed to
    // DestroyImageCanvas.
    if (canvas->GetName() == cImageCanvas::CanvasName())
    {
        DestroyImageCanvas(canvas);
        return 0;
    }
    return 1;
}

}
