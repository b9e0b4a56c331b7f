/*
 * Exercises the free drawing functions against two kinds of canvas: an image canvas that writes
 * pixels into an Image, and FakeCanvas, which records each call it receives. Most tests switch
 * FakeCanvas capabilities on or off and check which fallback the drawing code takes: lines plotted
 * pixel by pixel, text split into glyph images, sprites into stretched images, rectangles into
 * lines. Others check alignment arithmetic, text effects, kept glyph runs, wrapped text, and the
 * draw context stack with its screen proxy. The context stack and screen source are shared state,
 * so the test that changes them puts them back before it ends.
 */
#include "Graphics/Drawing.h"
#include "FakeCanvas.h"
#include "Graphics/Font.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "GraphicsTestUtil.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>

using namespace Tavrin;
using namespace Tavrin::Graphics;
using GraphicsTest::DrawCall;
using GraphicsTest::FakeCanvas;

namespace {

// Collects every pixel whose value is not zero, so the line tests compare which pixels were
// touched whatever colour was written.
std::set<std::pair<int, int>> SetPixels(const Image& image)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetPixel(x, y) != 0)
                out.insert({x, y});
    return out;
}

TEST(DrawingTest, ImageCanvasOffersExactlyItsCapabilities)
{
    Image image(4, 4);
    // The QueryInterface checks below show this canvas answers four names and refuses line, text
    // and sprite drawing, so drawing on it takes the software fallbacks.
    ICanvas* canvas = CreateImageCanvas(&image);
    EXPECT_EQ(Label("ImageCanvas"), canvas->GetName());
    EXPECT_EQ(Rect<int>(0, 0, 4, 4), canvas->GetBounds());
    for (const char* name : {"ICanvas", "IQuadDrawingCanvas", "IPixelSettingCanvas", "IEllipseDrawingCanvas"})
    {
        void* out = nullptr;
        EXPECT_TRUE(canvas->QueryInterface(Label(name), &out)) << name;
        EXPECT_NE(nullptr, out) << name;
    }
    for (const char* name : {"ILineDrawingCanvas", "ITextDrawingCanvas", "ISpriteDrawingCanvas", "IScreen", "Other"})
    {
        void* out = nullptr;
        EXPECT_FALSE(canvas->QueryInterface(Label(name), &out)) << name;
    }
    // ReleaseCanvas reports what it did: 0 after destroying an image canvas, 1 for a canvas of
    // another kind (here one on the stack), -1 for null.
    EXPECT_EQ(0, ReleaseCanvas(canvas)) << "an image canvas is destroyed";
    FakeCanvas other;
    EXPECT_EQ(1, ReleaseCanvas(&other));
    EXPECT_EQ(-1, ReleaseCanvas(nullptr));
}

// One parameterised line case: float endpoints, the clip rectangle given to the settings, and the
// exact set of pixels expected in the 8x8 image.
struct LineCase
{
    const char* what;
    float x1, y1, x2, y2;
    Rect<int> clip;
    std::set<std::pair<int, int>> pixels;
};

// Lets gtest name a failing parameter by its description alone.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.what;
}

class SoftwareLineTest : public ::testing::TestWithParam<LineCase>
{};

// Lines on a canvas without line drawing go through SetPixel with the stepping rule.
TEST_P(SoftwareLineTest, PlotsTheRulesPixels)
{
    const LineCase c = GetParam();
    Image image(8, 8);
    ICanvas* canvas = CreateImageCanvas(&image);
    DrawSettings settings;
    // Blending is off so that the value written does not depend on the pixel below.
    settings.SetAlphaBlending(false);
    settings.SetClipRect(c.clip);
    EXPECT_EQ(0, DrawLine(c.x1, c.y1, c.x2, c.y2, settings, canvas));
    EXPECT_EQ(c.pixels, SetPixels(image));
    DestroyImageCanvas(canvas);
}

// Starts at -1073741824 on both axes with the largest int width and height, so it covers the whole
// 8x8 image while x + width (1073741823) stays in int range; only the image edge limits plotting.
const Rect<int> all(-1073741824, -1073741824, 2147483647, 2147483647);

INSTANTIATE_TEST_SUITE_P(
    Lines, SoftwareLineTest,
    ::testing::Values(
        LineCase{"shallow", 0, 0, 5, 2, all, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{"steep", 0, 0, 1, 3, all, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        LineCase{"backwards", 5, 2, 0, 0, all, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{"one point", 3, 3, 3, 3, all, {{3, 3}}},
        LineCase{"ends rounded by + 0.5", 0.4f, 0.6f, 2.6f, 0.6f, all, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        LineCase{"clipped", 0, 0, 5, 0, Rect<int>(2, 0, 2, 8), {{2, 0}, {3, 0}}},
        LineCase{
            "off the canvas", -3, 1, 10, 1, all, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}}));

TEST(DrawingTest, LineAndRectCapabilities)
{
    // Line drawing on and quad drawing off, so DrawRect must fall back to four line calls.
    FakeCanvas lines;
    lines.quads = false;
    lines.lines = true;
    DrawSettings settings;
    EXPECT_EQ(0, DrawRect(Rect<int>(10, 20, 5, 3), settings, &lines));
    ASSERT_EQ(4u, lines.calls.size());
    EXPECT_EQ(14.0f, lines.calls[3].x) << "the right edge lies at x + w - 1";

    FakeCanvas none;
    none.quads = false;
    // With neither quads nor lines these calls give -2; a null canvas or null image gives 1
    // instead.
    EXPECT_EQ(-2, DrawLine(0, 0, 1, 1, settings, &none));
    EXPECT_EQ(-2, FillRect(Rect<int>(0, 0, 1, 1), settings, &none));
    EXPECT_EQ(-2, DrawLineCircle(0, 0, 1, settings, &none));
    EXPECT_EQ(1, DrawLine(0, 0, 1, 1, settings, nullptr));
    Image image(2, 2);
    EXPECT_EQ(1, DrawImage(nullptr, 0, 0, settings, &lines));
    EXPECT_EQ(-2, DrawImage(&image, 0, 0, settings, &none));
    EXPECT_EQ(1, DrawScaledImage(nullptr, 1, 1, 0, 0, settings, &lines));
}

TEST(DrawingTest, BlendedSoftwareLineMixesWithThePixelBelow)
{
    Image image(3, 1);
    for (int x = 0; x < 3; ++x)
        image.SetPixel(x, 0, 0xFF000000u);
    ICanvas* canvas = CreateImageCanvas(&image);
    DrawSettings settings;
    settings.SetColor(ColorF(1, 1, 1, 0.5f));
    DrawLine(0, 0, 2, 0, settings, canvas);
    // The expected value passes the line colour as 0x7FFFFFFF, alpha 0.5 taken as 0x7F, blended
    // over the opaque black already there.
    EXPECT_EQ(BlendPixel(0x7FFFFFFFu, 0xFF000000u), image.GetPixel(1, 0));
    DestroyImageCanvas(canvas);
}

TEST(DrawingTest, AlignmentMovesImagesBySize)
{
    FakeCanvas canvas;
    Image image(7, 5);
    DrawSettings settings;
    // hAlign and vAlign 1 subtract half the size, 2 the whole size; for 7x5: x = 100 - 7 / 2 = 97,
    // y = 100 - 5 = 95.
    settings.hAlign = 1;
    settings.vAlign = 2;
    DrawImage(&image, 100, 100, settings, &canvas);
    EXPECT_EQ(97.0f, canvas.calls.back().x) << "half of 7 by integer division";
    EXPECT_EQ(95.0f, canvas.calls.back().y);
    // Alignment now uses the 4x2 source rectangle: x = 100 - 4 / 2 = 98.
    settings.SetSourceRect(Rect<int>(0, 0, 4, 2));
    DrawImage(&image, 100, 100, settings, &canvas);
    EXPECT_EQ(98.0f, canvas.calls.back().x) << "source rectangle size";
    DrawSettings stretched;
    stretched.hAlign = 2;
    stretched.vAlign = 1;
    // Stretched images align by the target rectangle: x = 10 - 9 = 1, y = 10 - 9 / 2 = 6, size
    // unchanged.
    DrawStretchedImage(&image, Rect<int>(10, 10, 9, 9), stretched, &canvas);
    EXPECT_EQ(Rect<int>(1, 6, 9, 9), canvas.calls.back().rect);
    // 7x5 scaled by 2 and 0.5 is 14 by 2.5, truncated to 2; the position 3.7, 4.2 truncates to (3,
    // 4).
    DrawScaledImage(&image, 2.0f, 0.5f, 3.7f, 4.2f, DrawSettings(), &canvas);
    EXPECT_EQ(Rect<int>(3, 4, 14, 2), canvas.calls.back().rect);
}

TEST(DrawingTest, RotatedImageTurnsAboutItsAlignedCorner)
{
    FakeCanvas canvas;
    Image image(10, 4);
    const float quarter = float(std::acos(-1.0) / 2);
    // Default alignment anchors the top-left corner; the point the canvas receives is the image
    // centre after its offset from that corner is turned.
    DrawRotatedImage(&image, 50, 50, Angle(quarter), DrawSettings(), &canvas);
    // Offset to the centre (5, 2) turned a quarter: (-2, 5).
    EXPECT_NEAR(48.0f, canvas.calls.back().x, 1e-4f);
    EXPECT_NEAR(55.0f, canvas.calls.back().y, 1e-4f);
    DrawSettings centred;
    centred.hAlign = centred.vAlign = 1;
    // Centred alignment anchors the centre, so the turned offset is zero and the centre stays at
    // (50, 50).
    DrawRotatedImage(&image, 50, 50, Angle(quarter), centred, &canvas);
    EXPECT_EQ(50.0f, canvas.calls.back().x);
    EXPECT_EQ(50.0f, canvas.calls.back().y);
}

// A font of fixed 10-pixel advances (+1 kerning after 'A'), line height 12, glyphs for 'A'
// and 'B' only.
class TestFont : public Font
{
public:
    Image sheet{20, 12};
    // Any code other than 'A' or 'B' gets an empty Glyph, which the test below shows is drawn as
    // nothing while the pen still advances.
    void GetGlyph(int code, Glyph& glyph) override
    {
        glyph = Glyph();
        if (code == 'A')
            glyph = Glyph{&sheet, Rect<int>(0, 0, 10, 12)};
        if (code == 'B')
            glyph = Glyph{&sheet, Rect<int>(10, 0, 10, 12)};
    }
    int GetLineHeight() override { return 12; }
    // Codes from 256 advance 0; otherwise 10, plus 1 when 'A' has a following character, next
    // being 0 after the last one, as the width 11 + 10 + 10 below shows.
    int GetAdvance(int code, int next) override
    {
        if (code >= 256 || next >= 256)
            return 0;
        return 10 + (code == 'A' && next != 0 ? 1 : 0);
    }
};

TEST(DrawingTest, TextFallsBackToGlyphImages)
{
    TestFont font;
    FakeCanvas canvas;
    DrawSettings settings;
    settings.font = &font;
    settings.SetColor(ColorF(1, 0, 0, 1));
    settings.hAlign = 2;
    settings.vAlign = 1;
    EXPECT_EQ(0, DrawText(L"AxB", 100, 100, settings, &canvas)) << "the last glyph draws";
    // width = 11 + 10 + 10 = 31; line height 12 -> half 6
    ASSERT_EQ(2u, canvas.calls.size()) << "the missing glyph draws nothing";
    // Right alignment gives x = 100 - 31, vertical centring y = 100 - 6.
    EXPECT_EQ(69.0f, canvas.calls[0].x);
    EXPECT_EQ(94.0f, canvas.calls[0].y);
    EXPECT_EQ(Rect<int>(0, 0, 10, 12), canvas.calls[0].settings.sourceRect);
    EXPECT_EQ(ColorF(1, 0, 0, 1), canvas.calls[0].settings.imageColor);
    // Each glyph is drawn as an image at its own pen position, so the alignment already applied to
    // the whole text is cleared for it.
    EXPECT_EQ(0, canvas.calls[0].settings.hAlign);
    // B's pen: 69 + 11 (A kerned) + 10 (x) = 90.
    EXPECT_EQ(90.0f, canvas.calls[1].x) << "'x' still advanced the pen";
    EXPECT_EQ(Rect<int>(10, 0, 10, 12), canvas.calls[1].settings.sourceRect);
}

// Glyphs a kept run cannot hold compactly: 'C' on a sheet of its own, 'W' beyond 16-bit
// coordinates on a wide sheet, 'x' none at all.
class SpreadFont : public TestFont
{
public:
    Image other{10, 12};
    Image wide{40010, 12};
    SpreadFont()
    {
        // Each sheet gets its own opaque colour, and the wide sheet only at the glyph's columns,
        // so a glyph read from the wrong sheet or place changes the picture.
        std::fill(sheet.GetPixels(), sheet.GetPixels() + 20 * 12, 0xFF0000FFu);
        std::fill(other.GetPixels(), other.GetPixels() + 10 * 12, 0xFF00FF00u);
        for (int y = 0; y < 12; ++y)
            for (int x = 40000; x < 40010; ++x)
                wide.SetPixel(x, y, 0xFFFF0000u);
    }
    // Only 'C' and 'W' are replaced; 'A' and 'B' keep their rectangles on the base sheet.
    void GetGlyph(int code, Glyph& glyph) override
    {
        TestFont::GetGlyph(code, glyph);
        if (code == 'C')
            glyph = Glyph{&other, Rect<int>(0, 0, 10, 12)};
        if (code == 'W')
            glyph = Glyph{&wide, Rect<int>(40000, 0, 10, 12)};
    }
};

TEST(DrawingTest, AKeptGlyphRunDrawsEveryTextAsDrawingWithoutOneDoes)
{
    SpreadFont font;
    // Renders the text at (1, 2) into a fresh 200x16 picture, with or without a kept run, and
    // returns its pixels.
    auto draw = [&](const std::wstring& text, GlyphRun* run) {
        Image picture(200, 16);
        ICanvas* canvas = CreateImageCanvas(&picture);
        DrawSettings settings;
        settings.font = &font;
        DrawText(text, 1, 2, settings, canvas, run);
        DestroyImageCanvas(canvas);
        return std::vector<uint32_t>(picture.GetPixels(), picture.GetPixels() + 200 * 16);
    };
    // One sheet, short and long (past what the run keeps in place); then each kind it cannot keep.
    for (const std::wstring text : {L"AB", L"ABBABBABBABBAB", L"ACB", L"AWB", L"AxB", L"CCC"})
    {
        GlyphRun run;
        // The drawing without a run is the reference; the run must reproduce it when first filled
        // and again when reused.
        const std::vector<uint32_t> expected = draw(text, nullptr);
        EXPECT_NE(std::vector<uint32_t>(200 * 16), expected) << "something is drawn";
        EXPECT_EQ(expected, draw(text, &run)) << std::string(text.begin(), text.end());
        EXPECT_EQ(expected, draw(text, &run)) << "again from the run";
    }
}

TEST(DrawingTest, TextOutlineDrawsEightPassesAtScaledAlpha)
{
    TestFont font;
    FakeCanvas canvas;
    canvas.text = true;
    DrawSettings settings;
    settings.font = &font;
    settings.SetColor(ColorF(1, 1, 1, 0.5f));
    settings.SetEffectColor(ColorF(0, 0, 1, 0.8f));
    settings.SetTextEffect(1);
    DrawText(L"AB", 10, 10, settings, &canvas);
    // The outline is eight passes in the effect colour around the text, then the text itself: nine
    // calls.
    ASSERT_EQ(9u, canvas.calls.size());
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ("text", canvas.calls[size_t(i)].what);
        EXPECT_FLOAT_EQ(0.4f, canvas.calls[size_t(i)].settings.color.a) << "effect alpha x colour alpha";
    }
    // The recorded positions put the first pass at (-2, -2) from the text and the eighth at x + 2.
    EXPECT_EQ(8.0f, canvas.calls[0].x);
    EXPECT_EQ(8.0f, canvas.calls[0].y);
    EXPECT_EQ(12.0f, canvas.calls[7].x);
    EXPECT_EQ(ColorF(1, 1, 1, 0.5f), canvas.calls[8].settings.color);
    EXPECT_EQ(10.0f, canvas.calls[8].x);

    canvas.calls.clear();
    // Effect 2 is one shadow pass before the text.
    settings.SetTextEffect(2);
    DrawText(L"A", 10, 10, settings, &canvas);
    ASSERT_EQ(2u, canvas.calls.size());
    EXPECT_EQ(12.0f, canvas.calls[0].y) << "drop shadow at (+2, +2)";
    DrawSettings noFont;
    // Without a font DrawText returns 1.
    EXPECT_EQ(1, DrawText(L"A", 0, 0, noFont, &canvas));
}

TEST(DrawingTest, SpritesFallBackToStretchedImages)
{
    Image image(10, 6);
    // Each SpriteRecord is followed by an extra int and the stride passed is sizeof(Padded), so
    // the second sprite is read correctly only if DrawSprites steps by that stride.
    struct Padded
    {
        SpriteRecord sprite;
        int extra;
    } records[2] = {{{Vector2<float>(50, 50), ColorF(1, 0, 0, 1), Vector2<float>(2, 1)}, 0},
                    {{Vector2<float>(10, 10), ColorF(0, 1, 0, 1), Vector2<float>(1, 0.5f)}, 0}};
    FakeCanvas canvas;
    EXPECT_EQ(0, DrawSprites(&image, 2, &records[0].sprite, int(sizeof(Padded)), DrawSettings(), &canvas));
    ASSERT_EQ(2u, canvas.calls.size());
    // Sprites are centred on their position and scaled from 10x6: 20x6 at (50 - 10, 50 - 3); the
    // second is 10x3 at (10 - 5, 10 - 1.5 truncated to 8).
    EXPECT_EQ(Rect<int>(40, 47, 20, 6), canvas.calls[0].rect);
    EXPECT_EQ(ColorF(1, 0, 0, 1), canvas.calls[0].settings.imageColor);
    EXPECT_EQ(Rect<int>(5, 8, 10, 3), canvas.calls[1].rect);
    // A count of 0 returns 1.
    EXPECT_EQ(1, DrawSprites(&image, 0, &records[0].sprite, int(sizeof(Padded)), DrawSettings(), &canvas));
    // With sprite drawing on, the whole batch reaches the canvas as one call.
    canvas.sprites = true;
    canvas.calls.clear();
    DrawSprites(&image, 2, &records[0].sprite, int(sizeof(Padded)), DrawSettings(), &canvas);
    ASSERT_EQ(1u, canvas.calls.size());
    EXPECT_EQ("sprites", canvas.calls[0].what);
}

// Reached from the captureless lambda given to SetScreenCanvasSource, which cannot capture a
// local.
ICanvas* fakeScreen = nullptr;

TEST(DrawingTest, ContextStackAndScreenProxy)
{
    // The context stack outlives this test, so its starting depth is recorded and checked after
    // the pop.
    const int depth = GetDrawContextDepth();
    FakeCanvas canvas;
    DrawSettings settings = CopyDrawSettings();
    // The change is made to a copy; the check on DrawSettings::Default below shows pushing it
    // leaves the default record alone.
    settings.SetImageAlpha(0.25f);
    PushDrawContext(DrawContext{&canvas, settings});
    EXPECT_EQ(&canvas, GetCurrentCanvas());
    EXPECT_FLOAT_EQ(0.25f, GetDrawSettings().imageColor.a);
    EXPECT_EQ(ColorF(1, 1, 1, 1), DrawSettings::Default().imageColor) << "the default record is untouched";
    PopDrawContext();
    EXPECT_EQ(depth, GetDrawContextDepth());
    // Emptying the stack lets the test show that a pop with nothing pushed leaves the current
    // context as it was.
    while (GetDrawContextDepth() > 0)
        PopDrawContext();
    const DrawContext before = GetDrawContext();
    PopDrawContext();
    EXPECT_EQ(before.canvas, GetDrawContext().canvas) << "pop on an empty stack changes nothing";

    // More than 64 pushes are kept and unwound in order.
    std::vector<FakeCanvas> many(70);
    for (FakeCanvas& c : many)
        PushDrawContext(DrawContext{&c, DrawSettings()});
    for (int i = 69; i >= 0; --i)
    {
        EXPECT_EQ(&many[size_t(i)], GetCurrentCanvas());
        PopDrawContext();
    }

    SetCurrentCanvas(nullptr);
    EXPECT_EQ(GetScreenCanvas(), GetCurrentCanvas()) << "a null canvas means the screen";
    EXPECT_TRUE(GetScreenCanvas()->GetBounds().IsEmpty()) << "no platform: nothing behind the proxy";
    fakeScreen = &canvas;
    // With a source set, the proxy takes its name from, and forwards drawing to, whatever canvas
    // the source returns.
    SetScreenCanvasSource([] { return fakeScreen; });
    EXPECT_EQ(Label("FakeCanvas"), GetScreenCanvas()->GetName());
    Image image(2, 2);
    EXPECT_EQ(0, DrawImage(&image, 1, 2, DrawSettings(), GetScreenCanvas()));
    EXPECT_EQ(1u, canvas.calls.size()) << "forwarded to the current screen canvas";
    // The source and current canvas are put back so later tests find the state this test found.
    SetScreenCanvasSource(nullptr);
    SetCurrentCanvas(before.canvas);
}

}

namespace {

TEST(DrawingTest, WrappedTextDrawsLineByLineAsOneBlock)
{
    TestFont font;
    FakeCanvas canvas;
    canvas.text = true;
    DrawSettings settings;
    settings.font = &font;
    settings.vAlign = 2;
    settings.hAlign = 2;
    Rect<float> extent;
    // "AB" is 21 wide: width 25 takes one "AB" per line.
    EXPECT_EQ(0, DrawWrappedText(L"AB AB", 100, 100, 25, settings, &canvas, &extent));
    ASSERT_EQ(2u, canvas.calls.size());
    // Bottom alignment ends the two-line block at y: top = 100 - 2 * 12 = 76, second line at 88.
    EXPECT_EQ(76.0f, canvas.calls[0].y) << "block of two 12-pixel lines ends at y";
    EXPECT_EQ(88.0f, canvas.calls[1].y);
    // Each line reaches the canvas with hAlign 0, moved left by its own measured width instead.
    EXPECT_EQ(0, canvas.calls[0].settings.hAlign);
    EXPECT_FLOAT_EQ(100.0f - float(font.GetTextWidth(canvas.calls[1].text)), canvas.calls[1].x);
    // extent receives the block's rectangle: top 76, height 24.
    EXPECT_FLOAT_EQ(76.0f, extent.y);
    EXPECT_FLOAT_EQ(24.0f, extent.height);
    // Empty text draws nothing and returns 1.
    EXPECT_EQ(1, DrawWrappedText(L"", 0, 0, 25, settings, &canvas));
}

}

namespace {

// Pictures whose Image part sits at different places in the object, and one with none.
struct Padding
{
    virtual ~Padding() = default;
    // As a polymorphic first base with 24 bytes of data, Padding places the Image base after
    // itself within WrappedImage.
    char bytes[24] = {};
};
struct WrappedImage : Padding, Image
{
    WrappedImage(uint32_t color) : Image(2, 2)
    {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                SetPixel(x, y, color);
    }
};
struct MorePadding
{
    virtual ~MorePadding() = default;
    char bytes[40] = {};
};
// Another polymorphic base ahead of WrappedImage moves Image to a different offset again.
struct OtherWrappedImage : MorePadding, WrappedImage
{
    using WrappedImage::WrappedImage;
};
// Derives from BaseImage but not Image; every pixel reads white, so drawing it at (0, 0) would
// overwrite the red there.
struct NotAnImage : BaseImage
{
    NotAnImage() : BaseImage(2, 2) {}
    uint32_t GetPixel(int, int) const override { return 0xFFFFFFFFu; }
};

}

TEST(DrawingTest, ImageCanvasDrawsEveryKindOfImageItIsHandedInTurn)
{
    Image target(8, 2);
    // The concrete canvas is drawn on both through the free DrawImage and through the
    // IQuadDrawingCanvas interface directly.
    cImageCanvas canvas(&target);
    WrappedImage red(0xFFFF0000u), blue(0xFF0000FFu);
    OtherWrappedImage green(0xFF00FF00u);
    Image white(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            white.SetPixel(x, y, 0xFFFFFFFFu);
    NotAnImage none;
    const DrawSettings settings;
    // Twice over, so that each kind follows each other kind.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(DrawDone, DrawImage(&red, 0, 0, settings, &canvas));
        EXPECT_EQ(DrawNothing, DrawImage(&none, 0, 0, settings, &canvas)) << "no Image: nothing drawn";
        EXPECT_EQ(DrawDone, DrawImage(&green, 2, 0, settings, &canvas));
        EXPECT_EQ(DrawDone, static_cast<IQuadDrawingCanvas&>(canvas).DrawImage(&blue, 4, 0, settings));
        EXPECT_EQ(DrawDone, DrawImage(&white, 6, 0, settings, &canvas));
        EXPECT_EQ(DrawNothing, static_cast<IQuadDrawingCanvas&>(canvas).DrawImage(&none, 0, 0, settings));
    }
    // Each 2x2 picture covers two columns; columns 0 and 1 stay red only if NotAnImage, drawn
    // after red at (0, 0), drew nothing.
    const uint32_t expected[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(expected[x / 2], target.GetPixel(x, 1)) << "column " << x;
}
