#pragma once
#include "Base/Angle.h"
#include "Base/Rect.h"
#include "Graphics/DrawSettings.h"
#include "Graphics/ICanvas.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tavrin {
class IImage;
class IImageList;
class Font;
class Image;
}

namespace Tavrin::Graphics {

// The drawing interface. Every function asks the canvas for the capability it needs and returns
// a DrawStatus: 0 drawn, 1 nothing to do (null canvas, image, font, text or list), -2 the canvas
// lacks the capability, other negatives the canvas's failures. Nothing here throws.

int DrawLine(float x1, float y1, float x2, float y2, const DrawSettings& settings, ICanvas* canvas);
int DrawRect(const Rect<int>& rect, const DrawSettings& settings, ICanvas* canvas);
int DrawRect(const Rect<float>& rect, const DrawSettings& settings, ICanvas* canvas);
int FillRect(const Rect<int>& rect, const DrawSettings& settings, ICanvas* canvas);
int DrawFilledRectF(const Rect<float>& rect, const DrawSettings& settings, ICanvas* canvas);
int DrawLineCircle(float x, float y, float radius, const DrawSettings& settings, ICanvas* canvas);
int DrawFilledCircle(float x, float y, float radius, const DrawSettings& settings, ICanvas* canvas);
int DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings, ICanvas* canvas);
int DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings, ICanvas* canvas);
int DrawImage(IImage* image, float x, float y, const DrawSettings& settings, ICanvas* canvas);
int DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings, ICanvas* canvas);
int DrawScaledImage(IImage* image, float scaleX, float scaleY, float x, float y, const DrawSettings& settings,
                    ICanvas* canvas);
// (x, y) names the aligned corner or edge of the image, which stays put while the image turns.
int DrawRotatedImage(IImage* image, float x, float y, Angle angle, const DrawSettings& settings, ICanvas* canvas);
int DrawVertices(int kind, IImage* image, int count, const DrawVertex* vertices, const DrawSettings& settings,
                 ICanvas* canvas);
// A text's glyphs in one font as DrawText lays them out, for a caller that draws the same
// text again and again: DrawText fills it, and looks the glyphs up again when the font or its
// glyphs change, or the text's length. Its keeper calls TextChanged whenever the text it passes
// changes.
struct GlyphRun
{
    // A glyph's place on the run's sheet and the pen's step to the next (0 after the last).
    struct Entry
    {
        std::int16_t x, y, width, height;
        std::int16_t advance;
    };
    static constexpr std::size_t InPlace = 8;  // glyphs kept in the run itself; longer texts spill

    GlyphRun() = default;
    GlyphRun(const GlyphRun&) = delete;
    GlyphRun& operator=(const GlyphRun&) = delete;

    void TextChanged() { font = nullptr; }
    const Image* Sheet() const { return sheet; }
    const Entry* begin() const { return spilled ? spilled.get() : inPlace; }
    const Entry* end() const { return begin() + length; }

    const Font* font = nullptr;
    unsigned stamp = 0;
    std::uint32_t length = 0;  // of the text the glyphs were looked up for
    // Whether the glyphs were kept: a text whose glyphs lie on several sheets, or outside 16-bit
    // coordinates, is drawn glyph by glyph instead.
    bool kept = false;
    const Image* sheet = nullptr;
    // Kept in the run itself for short texts: a frame that draws many texts reads fewer lines.
    Entry inPlace[InPlace] = {};
    std::unique_ptr<Entry[]> spilled;
};

// One line in the settings' font, with its outline or drop shadow first; glyph by glyph through
// DrawImage on canvases without text drawing. run, when given, keeps the glyphs between calls.
int DrawText(const std::wstring& text, float x, float y, const DrawSettings& settings, ICanvas* canvas,
             GlyphRun* run = nullptr);
// Text word-wrapped to width, line by line through DrawText, the block aligned as a whole;
// extent, when given, receives the block's rectangle.
int DrawWrappedText(const std::wstring& text, float x, float y, int width, const DrawSettings& settings,
                    ICanvas* canvas, Rect<float>* extent = nullptr);
// stride: bytes from one record to the next. Without sprite drawing, one stretched image each.
int DrawSprites(IImage* image, int count, const SpriteRecord* first, int stride, const DrawSettings& settings,
                ICanvas* canvas);
int DrawImageListFrame(IImageList* list, int frame, float x, float y, const DrawSettings& settings, ICanvas* canvas);

// The current draw context (canvas and settings) and a stack of saved ones.
DrawContext& GetDrawContext();
// Saves the current context on the stack and makes context current.
void PushDrawContext(const DrawContext& context);
// Restores the last saved context; nothing when none is saved.
void PopDrawContext();
int GetDrawContextDepth();
// The current canvas, or the screen proxy when it is null.
ICanvas* GetCurrentCanvas();
const DrawSettings& GetDrawSettings();
// A copy of the current settings, to change and pass on.
DrawSettings CopyDrawSettings();
void SetCurrentCanvas(ICanvas* canvas);
void SetDrawSettings(const DrawSettings& settings);

// The screen proxy: forwards every question to the canvas of the current graphics platform.
ICanvas* GetScreenCanvas();
// Replaces where the proxy finds the screen (the current graphics platform's canvas) until
// reset with null. With no canvas the proxy has no name, empty bounds and no capability.
using ScreenCanvasSource = ICanvas* (*)();
void SetScreenCanvasSource(ScreenCanvasSource source);

// A software canvas over image (null for a null image); delete it with DestroyImageCanvas.
ICanvas* CreateImageCanvas(Image* image);
// Deletes canvas when it is an image canvas; anything else is left alone.
void DestroyImageCanvas(ICanvas* canvas);
// -1 for null; an image canvas is destroyed and 0 returned; any other canvas is kept, 1.
int ReleaseCanvas(ICanvas* canvas);

}
