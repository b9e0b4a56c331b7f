/*
 * Tests the three-brush, nine-brush, animation and tiled-image helpers from Graphics/Brushes by
 * drawing onto a FakeCanvas and checking the calls it records: positions, source rectangles, clip
 * rectangles and flag bit 1, which is set when only part of a frame is drawn. Frames builds image
 * lists whose alpha values encode each frame's index, so hit tests and pixel lookups show which
 * frame or pixel answered. Further tests pin the results for null, empty and out-of-range inputs,
 * including frames of zero size, which must not hang or divide by zero.
 */
#include "Graphics/Brushes.h"
#include "FakeCanvas.h"
#include "Graphics/FilmStrip.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "GraphicsTestUtil.h"
#include <gtest/gtest.h>

using namespace Tavrin;
using namespace Tavrin::Graphics;
using GraphicsTest::FakeCanvas;

namespace {

// A list of frames of the given sizes; every pixel's alpha is its frame number x 10 + 10, so a
// hit test tells which frame answered.
struct Frames
{
    // Frames are added in the order of sizes, so list index i always holds sizes[i].
    ImageList list;
    explicit Frames(const std::vector<std::pair<int, int>>& sizes)
    {
        for (size_t i = 0; i < sizes.size(); ++i)
        {
            const int w = sizes[i].first, h = sizes[i].second;
            // A zero or negative size yields an empty Image; the zero-size tests use these for
            // frames that have no picture.
            if (w <= 0 || h <= 0)
                list.AdoptImage(new Image());
            else
                list.AdoptImage(GraphicsTest::FilledImage(w, h, uint32_t(i * 10 + 10) << 24).release());
        }
    }
};

TEST(ThreeBrushTest, CapsAndTiledMiddleWithCutLastTile)
{
    // Left cap 4 wide, middle tile 10, right cap 3, all 6 high.
    Frames frames({{4, 6}, {10, 6}, {3, 6}});
    FakeCanvas canvas;
    // middle span: 32 - 4 - 3 = 25 = 2.5 tiles
    EXPECT_EQ(0, DrawThreeBrush(&frames.list, 0, 100, 50, 32, DrawSettings(), &canvas));
    // Both caps are drawn first, then the middle tiles from left to right.
    ASSERT_EQ(5u, canvas.calls.size());
    EXPECT_EQ(100.0f, canvas.calls[0].x);
    // 100 + 32 - 3 = 129.
    EXPECT_EQ(129.0f, canvas.calls[1].x) << "right cap ends at x + width";
    EXPECT_EQ(104.0f, canvas.calls[2].x);
    EXPECT_EQ(0, canvas.calls[2].settings.flags & 1) << "whole tiles are drawn whole";
    EXPECT_EQ(114.0f, canvas.calls[3].x);
    // The middle ends at 129, so the third tile at 124 keeps only 5 of its 10 columns and is drawn
    // partially.
    EXPECT_EQ(124.0f, canvas.calls[4].x);
    EXPECT_EQ(Rect<int>(0, 0, 5, 6), canvas.calls[4].settings.sourceRect);
    EXPECT_EQ(1, canvas.calls[4].settings.flags & 1);

    canvas.calls.clear();
    DrawThreeBrush(&frames.list, 0, 0, 0, 7, DrawSettings(), &canvas);
    EXPECT_EQ(2u, canvas.calls.size()) << "width = left + right: no middle tile";

    canvas.calls.clear();
    // Vertical layout from heights: 20 - 6 puts the bottom cap at 14, leaving 8 rows from 6 to 14.
    // That is one whole tile at 6 and a tile at 12 cut to 2 rows of the 10-wide middle frame.
    DrawThreeBrushV(&frames.list, 0, 0, 20, DrawSettings(), &canvas);
    ASSERT_EQ(4u, canvas.calls.size());
    EXPECT_EQ(14.0f, canvas.calls[1].y) << "bottom cap";
    EXPECT_EQ(6.0f, canvas.calls[2].y);
    EXPECT_EQ(12.0f, canvas.calls[3].y);
    EXPECT_EQ(Rect<int>(0, 0, 10, 2), canvas.calls[3].settings.sourceRect);

    // A null list returns 1. Start index 1 would need frames 1 to 3 but only 0 to 2 exist, so it
    // returns -1, as does -1.
    EXPECT_EQ(1, DrawThreeBrush(nullptr, 0, 0, 0, 10, DrawSettings(), &canvas));
    EXPECT_EQ(-1, DrawThreeBrush(&frames.list, 1, 0, 0, 10, DrawSettings(), &canvas));
    EXPECT_EQ(-1, DrawThreeBrush(&frames.list, -1, 0, 0, 10, DrawSettings(), &canvas));
}

TEST(NineBrushTest, RowsAndClippedLastRow)
{
    // 18 frames; drawn from frame 9, so heights come from frames 9, 12 and 15.
    std::vector<std::pair<int, int>> sizes(18, {4, 99});
    // Frames 0 to 8 are 99 high, so reading heights from them instead of from the start index
    // would break every row position below.
    sizes[9] = sizes[10] = sizes[11] = {4, 5};
    sizes[12] = sizes[13] = sizes[14] = {4, 8};
    sizes[15] = sizes[16] = sizes[17] = {4, 7};
    Frames frames(sizes);
    FakeCanvas canvas;
    EXPECT_EQ(0, DrawNineBrush(&frames.list, 9, 0, 0, 8, 32, DrawSettings(), &canvas));
    // rows of two caps each (width 8 = 4 + 4): top, bottom, then middle rows at 5, 13, 21 (last 4 high)
    ASSERT_EQ(10u, canvas.calls.size());
    EXPECT_EQ(25.0f, canvas.calls[2].y) << "bottom row at y + height - height of frame 15";
    // Middle rows start after the 5-high top row and step by 8 (5, 13, 21). The middle ends at the
    // bottom row's 25, so the last row gets 25 - 21 = 4 lines.
    EXPECT_EQ(5.0f, canvas.calls[4].y);
    EXPECT_EQ(13.0f, canvas.calls[6].y);
    EXPECT_EQ(21.0f, canvas.calls[8].y);
    EXPECT_EQ(Rect<int>(0, 21, 8, 4), canvas.calls[8].settings.clipRect) << "last row clipped to what is left";
    // Start index 10 needs frames 10 to 18, one past the 18 frames.
    EXPECT_EQ(-1, DrawNineBrush(&frames.list, 10, 0, 0, 8, 32, DrawSettings(), &canvas));
}

TEST(BrushHitTest, ReadsTheFrameUnderThePoint)
{
    Frames three({{4, 6}, {10, 6}, {3, 6}});
    const int width = 32;
    struct Case
    {
        int x, y, alpha;
    } cases[] = {
        {0, 0, 10},  {3, 5, 10},  {4, 0, 20}, {29, 0, 20},  // x = width - right width reads the middle
        {30, 0, 30}, {31, 5, 30}, {-1, 0, 0}, {32, 0, 0},  {0, 6, 0}, {0, -1, 0},
    };
    // Points left of, right of, below or above the 32 x 6 strip read alpha 0.
    for (const Case& c : cases)
        EXPECT_EQ(c.alpha, ThreeBrushHitTest(&three.list, 0, c.x, c.y, width)) << c.x << "," << c.y;
    EXPECT_EQ(0, ThreeBrushHitTest(nullptr, 0, 0, 0, width));
    // Start index 1 needs frames 1 to 3, one past the end, so the hit test reads 0.
    EXPECT_EQ(0, ThreeBrushHitTest(&three.list, 1, 0, 0, width));

    std::vector<std::pair<int, int>> sizes(9, {4, 5});
    // Top frames 0 to 2 and bottom frames 6 to 8 are 5 high; middle frames 3 to 5 are 3 high.
    sizes[3] = sizes[4] = sizes[5] = {4, 3};
    Frames nine(sizes);
    // rows: top 0-4, middle repeats from 5 every 3, bottom from height - 5
    EXPECT_EQ(10, NineBrushHitTest(&nine.list, 0, 0, 4, 8, 30));
    EXPECT_EQ(40, NineBrushHitTest(&nine.list, 0, 0, 5, 8, 30));
    // Middle rows begin at 5 and repeat every 3. Here (12 - 5) mod 3 = 1 falls inside a middle
    // row, and x 4 is the middle column, frame 4.
    EXPECT_EQ(50, NineBrushHitTest(&nine.list, 0, 4, 12, 8, 30)) << "middle frame of a repeated middle row";
    // The bottom row starts at 30 - 5 = 25, so y 29 reads frame 6.
    EXPECT_EQ(70, NineBrushHitTest(&nine.list, 0, 0, 29, 8, 30));
    EXPECT_EQ(0, NineBrushHitTest(&nine.list, 0, 0, 30, 8, 30));
}

TEST(BrushZeroSizeTest, MissingPicturesNeverHangOrDivideByZero)
{
    // Nine empty frames cover both the three-brush and the nine-brush, which read frames 0 to 2
    // and 0 to 8.
    Frames empty({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    FakeCanvas canvas;
    EXPECT_EQ(0, DrawThreeBrush(&empty.list, 0, 0, 0, 100, DrawSettings(), &canvas));
    EXPECT_EQ(0, DrawThreeBrushV(&empty.list, 0, 0, 100, DrawSettings(), &canvas));
    EXPECT_EQ(0, DrawNineBrush(&empty.list, 0, 0, 0, 100, 100, DrawSettings(), &canvas));
    EXPECT_EQ(0, ThreeBrushHitTest(&empty.list, 0, 5, 0, 100));
    EXPECT_EQ(0, NineBrushHitTest(&empty.list, 0, 5, 50, 100, 100));
    // Caps present, middle missing.
    Frames holed({{4, 6}, {0, 0}, {3, 6}, {4, 6}, {0, 0}, {3, 6}, {4, 6}, {0, 0}, {3, 6}});
    EXPECT_EQ(0, ThreeBrushHitTest(&holed.list, 0, 10, 2, 100));
    EXPECT_EQ(0, DrawNineBrush(&holed.list, 0, 0, 0, 100, 100, DrawSettings(), &canvas));
    Image nothing;
    // An empty image returns 1 from DrawTiledImage, whereas the brushes above return 0 for empty
    // frames.
    EXPECT_EQ(1, DrawTiledImage(&nothing, Rect<float>(0, 0, 100, 100), 3, 3, DrawSettings(), &canvas));
    EXPECT_EQ(0, GetTiledImageAlpha(&nothing, Vector2<float>(100, 100), 3, 3, 5, 5));
    // A strip with no image reports width 0, and drawing it directly returns 1. Used as a
    // three-brush source, it still returns 0.
    FilmStrip strip(nullptr, 4, 2);
    EXPECT_EQ(0, strip.GetWidth(0));
    EXPECT_EQ(1, strip.Draw(0, 0, 0, DrawSettings(), &canvas));
    EXPECT_EQ(0, DrawThreeBrush(&strip, 0, 0, 0, 100, DrawSettings(), &canvas));
}

struct AnimationCase
{
    const char* what;
    int frames, flags;
    float fps;
    // Each pair's float is a time in seconds, multiplied by fps to count frame steps.
    std::vector<std::pair<float, int>> times;  // time -> frame
};

// Puts the case name into gtest's parameter output so that failures are readable.
void PrintTo(const AnimationCase& c, std::ostream* os)
{
    *os << c.what;
}

class AnimationFrameTest : public ::testing::TestWithParam<AnimationCase>
{};

TEST_P(AnimationFrameTest, PicksTheFrame)
{
    const AnimationCase c = GetParam();
    Frames frames(std::vector<std::pair<int, int>>(size_t(c.frames), {2, 2}));
    ImageListAnimation animation{&frames.list, c.flags, c.fps};
    for (const auto& [time, frame] : c.times)
        EXPECT_EQ(frame, GetImageListAnimationFrame(animation, time)) << c.what << " at t = " << time;
}

// At 10 fps, t = 0.35 is step 3 and stays on frame 3. Plain playback holds the last frame and
// gives frame 0 for negative times. Ping-pong shows frame 3 for steps 3 and 4, walks back, then
// holds frame 0 from step 7. Looping ping-pong at 4 fps repeats every 8 steps, so t = 2.25 is
// frame 1. A plain loop at t = 10.15 is step 101, and 101 mod 4 = 1.
INSTANTIATE_TEST_SUITE_P(
    Animations, AnimationFrameTest,
    ::testing::Values(AnimationCase{"plain, held on the last frame",
                                    4,
                                    0,
                                    10,
                                    {{0.0f, 0}, {0.1f, 1}, {0.3f, 3}, {0.35f, 3}, {5.0f, 3}, {-1.0f, 0}}},
                      AnimationCase{
                          "ping-pong, back on frame 0 after", 4, 1, 10, {{0.45f, 3}, {0.55f, 2}, {0.8f, 0}, {3.0f, 0}}},
                      AnimationCase{"loop", 4, 2, 10, {{0.4f, 0}, {0.65f, 2}, {10.15f, 1}}},
                      AnimationCase{"looping ping-pong",
                                    4,
                                    3,
                                    4,
                                    {{0.0f, 0},
                                     {0.25f, 1},
                                     {0.5f, 2},
                                     {0.75f, 3},
                                     {1.0f, 3},
                                     {1.25f, 2},
                                     {1.5f, 1},
                                     {1.75f, 0},
                                     {2.0f, 0},
                                     {2.25f, 1}}}));

TEST(AnimationTest, DrawsTheCurrentFrame)
{
    // A 40 x 10 image as a strip of 4 frames, each 10 x 10.
    FilmStrip strip(GraphicsTest::FilledImage(40, 10, 0xFF000000u).release(), 4, 1);
    ImageListAnimation animation{&strip, ImageListAnimation::Loop, 10};
    FakeCanvas canvas;
    // 0.25 s at 10 fps is step 2, so frame 2's source starts at x 20.
    EXPECT_EQ(0, DrawImageListAnimation(&animation, 0.25f, 5, 6, DrawSettings(), &canvas));
    EXPECT_EQ(Rect<int>(20, 0, 10, 10), canvas.calls.back().settings.sourceRect);
    EXPECT_EQ(1, DrawImageListAnimation(nullptr, 0, 0, 0, DrawSettings(), &canvas));
    ImageList none;
    ImageListAnimation empty{&none, 0, 1};
    EXPECT_EQ(1, DrawImageListAnimation(&empty, 0, 0, 0, DrawSettings(), &canvas));
}

TEST(TiledImageTest, TilesFromTheWrappedOffset)
{
    Image image(32, 16);
    FakeCanvas canvas;
    // Offset -1 wraps to image column 31, so the first column is 1 wide. Then come 32, 32 and 70 -
    // 65 = 5. Offset 4 leaves 16 - 4 = 12 rows, then 8, for 4 x 2 = 8 calls.
    EXPECT_EQ(0, DrawTiledImage(&image, Rect<float>(10, 20, 70, 20), -1, 4, DrawSettings(), &canvas));
    // Columns: 1 (image x 31), 32, 32, 5; rows: 12 (from image y 4), then 8.
    ASSERT_EQ(8u, canvas.calls.size());
    EXPECT_EQ(10.0f, canvas.calls[0].x);
    EXPECT_EQ(Rect<int>(31, 4, 1, 12), canvas.calls[0].settings.sourceRect);
    EXPECT_EQ(11.0f, canvas.calls[1].x);
    EXPECT_EQ(Rect<int>(0, 4, 32, 12), canvas.calls[1].settings.sourceRect);
    EXPECT_EQ(Rect<int>(0, 4, 5, 12), canvas.calls[3].settings.sourceRect);
    // 10 + 1 + 32 + 32 = 75.
    EXPECT_EQ(75.0f, canvas.calls[3].x);
    EXPECT_EQ(32.0f, canvas.calls[4].y);
    EXPECT_EQ(Rect<int>(31, 0, 1, 8), canvas.calls[4].settings.sourceRect);
    // A zero-width area returns 1, as does a null image.
    EXPECT_EQ(1, DrawTiledImage(&image, Rect<float>(0, 0, 0, 5), 0, 0, DrawSettings(), &canvas));
    EXPECT_EQ(1, DrawTiledImage(nullptr, Rect<float>(0, 0, 5, 5), 0, 0, DrawSettings(), &canvas));

    canvas.calls.clear();
    // 64 is exactly two tiles of 32, so no tile is cut.
    DrawHorizontalTiledImage(&image, 0, 0, 64, DrawSettings(), &canvas);
    ASSERT_EQ(2u, canvas.calls.size());
    EXPECT_EQ(0, canvas.calls[0].settings.flags & 1) << "a whole tile is drawn without a source rectangle";
}

TEST(TiledImageTest, TilingStaysInsideTheCanvas)
{
    // A huge area of a 1 x 1 image only walks the tiles the canvas can show.
    Image image(1, 1);
    FakeCanvas canvas;
    // Only the 4 x 3 canvas bounds are walked, giving one call per visible 1 x 1 tile.
    canvas.bounds = Rect<int>(0, 0, 4, 3);
    EXPECT_EQ(0, DrawTiledImage(&image, Rect<float>(-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f), 0, 0, DrawSettings(), &canvas));
    EXPECT_EQ(12u, canvas.calls.size());
}

TEST(TiledImageTest, PixelLookupMatchesTheDrawing)
{
    // Row-major pixels with alpha 1 to 8, so each lookup names a single pixel.
    std::vector<uint32_t> pixels(4 * 2);
    for (int i = 0; i < 8; ++i)
        pixels[size_t(i)] = uint32_t(i + 1) << 24;
    auto image = GraphicsTest::MakeImage(4, 2, pixels);
    const Vector2<float> area(10.5f, 5);
    // Offset -1 wraps to column 3 and offset 1 to row 1, so point (0, 0) reads pixel (3, 1),
    // matching the drawing above.
    EXPECT_EQ(image->GetPixel(3, 1), GetTiledImagePixel(image.get(), area, -1, 1, 0, 0));
    // 9 mod 4 = 1 and 4 mod 2 = 0.
    EXPECT_EQ(image->GetPixel(1, 0), GetTiledImagePixel(image.get(), area, 0, 0, 9, 4));
    EXPECT_EQ(0xFFFFFFFFu, GetTiledImagePixel(image.get(), area, 0, 0, 10, 0)) << "outside int(10.5)";
    EXPECT_EQ(255, GetTiledImageAlpha(image.get(), area, 0, 0, -1, 0)) << "255 outside the area";
    // The offset 1 moves x 5 to column 6 mod 4 = 2, while y 1 stays on row 1.
    EXPECT_EQ(int(image->GetPixel(2, 1) >> 24), GetHorizontalTiledImageAlpha(image.get(), 20, 1, 5, 1));
    // Here the offset moves y 5 to row 6 mod 2 = 0, with x 1 unchanged.
    EXPECT_EQ(int(image->GetPixel(1, 0) >> 24), GetVerticalTiledImageAlpha(image.get(), 20, 1, 1, 5));
}

}
