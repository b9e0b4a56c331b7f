/*
 * Tests the two image-list kinds: ImageList, which holds frames either borrowed by pointer or
 * adopted, and FilmStrip, which cuts one picture into a grid of equal frames. Both are checked for
 * frame sizes, per-pixel alpha and pixel lookups, out-of-range indices, and drawing onto a
 * FakeCanvas that records each draw call with its position and settings.
 */
#include "Graphics/FilmStrip.h"
#include "FakeCanvas.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageList.h"
#include "GraphicsTestUtil.h"
#include <gtest/gtest.h>

using namespace Tavrin;
using namespace Tavrin::Graphics;
using GraphicsTest::FakeCanvas;

namespace {

TEST(ImageListTest, FramesOwnedOrBorrowed)
{
    // Declared outside the list's block so the final check can read it after the list is
    // destroyed.
    Image borrowed(3, 2);
    borrowed.SetPixel(1, 1, 0x40FFFFFFu);
    {
        ImageList list;
        list.AddImage(&borrowed);
        list.AdoptImage(new Image(5, 4));
        EXPECT_EQ(2, list.GetCount());
        EXPECT_EQ(&borrowed, list.GetImage(0));
        EXPECT_EQ(5, list.GetWidth(1));
        EXPECT_EQ(4, list.GetHeight(1));
        EXPECT_EQ(0x40, list.GetAlpha(0, 1, 1));
        EXPECT_EQ(0, list.GetAlpha(0, 0, 0)) << "transparent pixel";
        for (int invalid : {-1, 2})
        {
            EXPECT_EQ(nullptr, list.GetImage(invalid));
            EXPECT_EQ(0, list.GetWidth(invalid));
            EXPECT_EQ(0u, list.GetPixel(invalid, 0, 0));
        }
        FakeCanvas canvas;
        // An out-of-range index, below or above the count, returns 1 and records no canvas call; a
        // valid draw returns 0.
        EXPECT_EQ(1, list.Draw(-1, 0, 0, DrawSettings(), &canvas));
        EXPECT_EQ(1, list.Draw(2, 0, 0, DrawSettings(), &canvas));
        EXPECT_TRUE(canvas.calls.empty());
        EXPECT_EQ(0, DrawImageListFrame(&list, 1, 7, 8, DrawSettings(), &canvas));
        EXPECT_EQ(7.0f, canvas.calls.back().x);
        EXPECT_EQ(1, DrawImageListFrame(nullptr, 0, 0, 0, DrawSettings(), &canvas));
    }
    EXPECT_EQ(0x40FFFFFFu, borrowed.GetPixel(1, 1)) << "a borrowed frame outlives the list";
}

TEST(FilmStripTest, GridFramesAndReversedColumns)
{
    std::vector<uint32_t> pixels(200 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[size_t(y) * 200 + x] = (uint32_t(x / 50 + 4 * (y / 50) + 1) << 24) | uint32_t(y * 256 + x);
    FilmStrip strip(GraphicsTest::MakeImage(200, 100, pixels).release(), 4, 2);
    EXPECT_EQ(8, strip.GetCount());
    EXPECT_EQ(50, strip.GetWidth(3));
    EXPECT_EQ(50, strip.GetHeight(3));
    EXPECT_EQ(Rect<int>(50, 50, 50, 50), strip.GetFrameRect(5));
    EXPECT_EQ(6, strip.GetAlpha(5, 0, 0));
    // Frame 5 starts at (50, 50), so local (3, 10) reads picture pixel (53, 60).
    EXPECT_EQ(uint32_t(60 * 256 + 53) | (6u << 24), strip.GetPixel(5, 3, 10));
    EXPECT_EQ(0, strip.GetAlpha(8, 0, 0)) << "beyond the grid";
    EXPECT_EQ(0, strip.GetAlpha(5, 50, 0)) << "outside the frame";
    strip.SetReversed(true);
    // Reversed mirrors the column within the row: column 1 of 4 becomes column 2, so x moves from
    // 50 to 100 while y stays 50.
    EXPECT_EQ(Rect<int>(100, 50, 50, 50), strip.GetFrameRect(5));

    FakeCanvas canvas;
    EXPECT_EQ(0, strip.Draw(1, 3, 4, DrawSettings(), &canvas));
    // Frame 1 (column 1, row 0) is drawn from mirrored column 2, and bit 1 of the flags passed to
    // the canvas is set.
    EXPECT_EQ(Rect<int>(100, 0, 50, 50), canvas.calls.back().settings.sourceRect);
    EXPECT_EQ(1, canvas.calls.back().settings.flags & 1);
    EXPECT_EQ(1, strip.Draw(8, 0, 0, DrawSettings(), &canvas));

    FilmStrip whole(new Image(30, 20), 0, 0);
    EXPECT_EQ(1, whole.GetCount()) << "cols and rows of 0 mean 1";
    EXPECT_EQ(Rect<int>(0, 0, 30, 20), whole.GetFrameRect(0));
}

}
