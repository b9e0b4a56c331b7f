/*
 * Exercises the Image pixel buffer and the code built on it. It covers bounds and size limits, the
 * texture that is refreshed only while the pixels are dirty, and the rotation cache that hands out
 * a precomputed copy for the nearest angle step. It also covers the free transforms (rotate,
 * mirror, brighten, tint) and the image canvas through which the Drawing helpers fill, blend, clip
 * and draw circles. Each test builds its own images, and canvases from CreateImageCanvas are
 * released with DestroyImageCanvas before the test ends. Pixels are written and compared as packed
 * 32-bit values whose top byte is alpha.
 */
#include "Graphics/Image.h"
#include "Graphics/CirclePoints.h"
#include "Graphics/Drawing.h"
#include "Graphics/ImageCanvas.h"
#include "Graphics/ImageTransforms.h"
#include "GraphicsTestUtil.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace Tavrin;
using namespace Tavrin::Graphics;

namespace {

// std::acos(-1.0) gives pi in double precision without the non-standard M_PI macro; it is narrowed
// once to float for the Angle values below.
const float pi = float(std::acos(-1.0));

TEST(ImageTest, ConstructionAndPixels)
{
    Image image(3, 2);
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_FALSE(image.HasColorKey());
    EXPECT_EQ(0u, image.GetPixel(2, 1)) << "starts transparent black";
    // Reads past either edge, whether negative or equal to the width, return 0 instead of a pixel.
    EXPECT_EQ(0u, image.GetPixel(-1, 0));
    EXPECT_EQ(0u, image.GetPixel(3, 0));
    image.SetPixel(2, 1, 0x11223344u);
    EXPECT_EQ(0x11223344u, image.GetPixel(2, 1));
    // Clone hands back a new image that the unique_ptr owns and frees; its pixels match the
    // source's, including the write at (2, 1).
    std::unique_ptr<Image> copy(image.Clone());
    EXPECT_EQ(GraphicsTest::Pixels(image), GraphicsTest::Pixels(*copy));

    Image empty;
    EXPECT_EQ(0, empty.GetWidth());
    EXPECT_FALSE(empty.HasAlpha());
    Image bad(-3, 5);
    EXPECT_EQ(0, bad.GetWidth());
    EXPECT_EQ(nullptr, bad.GetPixels());
    Image huge(1 << 20, 1 << 20);
    EXPECT_EQ(0, huge.GetWidth()) << "a size past the limit gives an empty image, not a huge allocation";
}

// Lets the tests watch what Image does with its texture: AddRef and Release move a single
// reference count, and Refresh is counted on its own.
struct CountingTexture : ITexture
{
    int refs = 0, refreshes = 0;
    void AddRef() override { ++refs; }
    void Release() override { --refs; }
    void Refresh() override { ++refreshes; }
};

TEST(ImageTest, TextureRefreshedOnlyAfterChanges)
{
    CountingTexture texture;
    {
        // The image lives only inside this block, so its destructor has run before the reference
        // count is checked at the end.
        Image image(2, 2);
        EXPECT_EQ(nullptr, image.GetTexture());
        // Attaching the texture takes one reference at once; only GetTexture refreshes, and only
        // when pixels changed since the last refresh.
        image.SetTexture(&texture);
        EXPECT_EQ(1, texture.refs);
        EXPECT_EQ(&texture, image.GetTexture());
        EXPECT_EQ(1, texture.refreshes) << "new images are dirty";
        image.GetTexture();
        EXPECT_EQ(1, texture.refreshes);
        image.SetPixel(0, 0, 1);
        image.GetTexture();
        EXPECT_EQ(2, texture.refreshes);
    }
    EXPECT_EQ(0, texture.refs) << "released with the image";
}

TEST(ImageTest, RotationCacheByNearestStep)
{
    Image image(4, 2);
    EXPECT_EQ(nullptr, image.GetRotated(Angle(1.0f))) << "no cache";
    EXPECT_FALSE(image.HasRotation(Angle(0.0f)));
    // Eight steps of 2 pi / 8, about 0.785 rad each, and an angle picks the nearest step. 0.39 is
    // under half a step (0.3927), so it gives index 0, which is the image itself. 0.40 is over it,
    // so it gives index 1, a separate 45 degree copy.
    image.SetRotationCache(new ImageRotationCache(8));
    EXPECT_EQ(&image, image.GetRotated(Angle(0.39f)));
    EXPECT_EQ(&image, image.GetRotated(Angle(2 * pi))) << "2 pi is index 0";
    Image* turned = image.GetRotated(Angle(0.40f));
    ASSERT_NE(nullptr, turned);
    EXPECT_NE(&image, turned);
    EXPECT_EQ(5, turned->GetWidth()) << "the 45 degree copy: int(4 x 0.707 + 2 x 0.707 + 0.99)";
    EXPECT_EQ(1, image.GetRotationCache()->IndexOf(Angle(pi / 4)));
    // -0.3 is within half a step of 0 and stays at index 0; -0.5 is past it and wraps round to the
    // last index, 7.
    EXPECT_EQ(0, image.GetRotationCache()->IndexOf(Angle(-0.3f)));
    EXPECT_EQ(7, image.GetRotationCache()->IndexOf(Angle(-0.5f)));
    // FromStep derives the count from the step size: 2 pi divided by pi / 2 gives 4 steps.
    std::unique_ptr<ImageRotationCache> cache(ImageRotationCache::FromStep(Angle(pi / 2)));
    EXPECT_EQ(4, cache->GetCount());
}

// Without a texture nothing clears the dirty flag: the copies must still be kept while the pixels
// stay the same, and be made again once they change.
TEST(ImageTest, RotatedCopiesKeptUntilThePixelsChange)
{
    Image image(4, 4);
    image.SetRotationCache(new ImageRotationCache(4));
    Image* turned = image.GetRotated(Angle(pi / 2));
    ASSERT_NE(nullptr, turned);
    turned->SetPixel(0, 0, 0x12345678u);  // a mark only the kept copy carries
    EXPECT_EQ(turned, image.GetRotated(Angle(pi / 2)));
    EXPECT_EQ(0x12345678u, image.GetRotated(Angle(pi / 2))->GetPixel(0, 0)) << "rotated again although unchanged";
    // A pixel write marks the image dirty, so the next request must rebuild the quarter-turn copy
    // from the new pixels.
    image.SetPixel(0, 3, 0xFF00FF00u);
    Image* again = image.GetRotated(Angle(pi / 2));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(0xFF00FF00u, again->GetPixel(0, 0)) << "a quarter turn clockwise puts the bottom-left pixel top-left";
    image.SetDirty();  // what a canvas does after drawing into the image
    // A fresh mark in the rebuilt copy is gone after SetDirty alone, with no pixel write, so
    // SetDirty by itself discards the kept copies.
    again->SetPixel(1, 1, 0x12345678u);
    EXPECT_NE(0x12345678u, image.GetRotated(Angle(pi / 2))->GetPixel(1, 1));
}

TEST(ImageTransformTest, QuarterTurnsMirrorAndColour)
{
    // 3 x 2: a b c / d e f
    auto image = GraphicsTest::MakeImage(3, 2, {1, 2, 3, 4, 5, 6}, true, true);
    // A quarter turn clockwise swaps width and height and reads each source column from bottom to
    // top, so the first output row is d a, that is 4 1. By the same rule, -pi / 2 turns
    // anticlockwise and starts with c f, that is 3 6.
    std::unique_ptr<Image> r90(RotateImage(*image, Angle(pi / 2)));
    ASSERT_EQ(2, r90->GetWidth());
    ASSERT_EQ(3, r90->GetHeight());
    EXPECT_EQ((std::vector<uint32_t>{4, 1, 5, 2, 6, 3}), GraphicsTest::Pixels(*r90)) << "clockwise";
    EXPECT_TRUE(r90->HasColorKey());
    std::unique_ptr<Image> r180(RotateImage(*image, Angle(pi)));
    EXPECT_EQ((std::vector<uint32_t>{6, 5, 4, 3, 2, 1}), GraphicsTest::Pixels(*r180));
    std::unique_ptr<Image> r270(RotateImage(*image, Angle(-pi / 2)));
    EXPECT_EQ((std::vector<uint32_t>{3, 6, 2, 5, 1, 4}), GraphicsTest::Pixels(*r270));
    std::unique_ptr<Image> r0(RotateImage(*image, Angle(2 * pi)));
    EXPECT_EQ(GraphicsTest::Pixels(*image), GraphicsTest::Pixels(*r0));
    std::unique_ptr<Image> mirrored(MirrorImage(*image));
    EXPECT_EQ((std::vector<uint32_t>{3, 2, 1, 6, 5, 4}), GraphicsTest::Pixels(*mirrored));

    auto grey = GraphicsTest::FilledImage(1, 1, 0x80C86432u);
    // Brightening by 0.5 halves each colour byte and keeps alpha: 0xC8 becomes 0x64, 0x64 becomes
    // 0x32, 0x32 becomes 0x19, and alpha 0x80 is unchanged.
    std::unique_ptr<Image> dark(BrightenImage(*grey, 0.5f));
    EXPECT_EQ(0x80643219u, dark->GetPixel(0, 0));
    std::unique_ptr<Image> tinted(TintImage(*grey, 0, 255, 50, 128, 256, 0));
    // red 200 + (128 x -200 >> 8) = 100; green 100 + 155 = 255; blue unchanged
    EXPECT_EQ(0x8064FF32u, tinted->GetPixel(0, 0));
    Image empty;
    std::unique_ptr<Image> emptyTurned(RotateImage(empty, Angle(0.3f)));
    EXPECT_EQ(0, emptyTurned->GetWidth());
}

TEST(ImageCanvasTest, FillsBlendOrReplaceInsideTheClip)
{
    Image image(4, 4);
    ICanvas* canvas = CreateImageCanvas(&image);
    DrawSettings settings;
    settings.SetColor(ColorF(1, 0, 0, 1));
    // The clip covers columns and rows 1 to 2: (1, 1) and (2, 2) get filled below, while (0, 0)
    // and (3, 3) do not.
    settings.SetClipRect(Rect<int>(1, 1, 2, 2));
    // FillRect returns 0 when it drew something; a rect that misses the clip returns 1 further
    // down.
    EXPECT_EQ(0, FillRect(Rect<int>(0, 0, 4, 4), settings, canvas));
    EXPECT_EQ(0u, image.GetPixel(0, 0));
    EXPECT_EQ(0xFFFF0000u, image.GetPixel(1, 1));
    EXPECT_EQ(0u, image.GetPixel(3, 3));
    EXPECT_EQ(1, FillRect(Rect<int>(3, 3, 5, 5), settings, canvas)) << "wholly outside the clip";
    DrawSettings half;
    half.SetColor(ColorF(0, 0, 1, 0.5f));
    // Alpha 0.5 packs to 0x7F, and with blending on, the blue is mixed over the red at (1, 1) by
    // BlendPixel.
    DrawFilledRectF(Rect<float>(1.9f, 1.9f, 1.5f, 1.5f), half, canvas);
    EXPECT_EQ(BlendPixel(0x7F0000FFu, 0xFFFF0000u), image.GetPixel(1, 1));
    EXPECT_EQ(0xFFFF0000u, image.GetPixel(2, 2)) << "truncated to (1, 1, 1, 1)";
    // With blending off, the packed colour, alpha included, replaces the pixel. half has no clip
    // rect, so (0, 0) is reachable although the first fill's clip left it empty.
    half.SetAlphaBlending(false);
    FillRect(Rect<int>(0, 0, 1, 1), half, canvas);
    EXPECT_EQ(0x7F0000FFu, image.GetPixel(0, 0));
    DestroyImageCanvas(canvas);
}

TEST(ImageCanvasTest, CirclesAreOpaqueAndShareQuantisedLists)
{
    // GetCirclePoints hands out one shared list per quantised radius. 2.1 and 2.2 get the same
    // list and 2.3 and 2.5 another, so a step boundary lies between 2.2 and 2.3. A tiny radius and
    // NaN both give an empty list.
    EXPECT_EQ(&GetCirclePoints(2.1f), &GetCirclePoints(2.2f));
    EXPECT_EQ(&GetCirclePoints(2.3f), &GetCirclePoints(2.5f));
    EXPECT_NE(&GetCirclePoints(2.2f), &GetCirclePoints(2.3f));
    EXPECT_TRUE(GetCirclePoints(0.1f).empty());
    EXPECT_TRUE(GetCirclePoints(std::nanf("")).empty());
    EXPECT_EQ(Vector2<int>(3, 0), GetCirclePoints(3.0f).front());
    EXPECT_EQ(Vector2<int>(0, 3), GetCirclePoints(3.0f).back());

    Image image(11, 11);
    ICanvas* canvas = CreateImageCanvas(&image);
    DrawSettings faint;
    faint.SetColor(ColorF(1, 1, 1, 0.4f));
    // At alpha 0.4 the circle is not drawn at all (return 1) and the centre stays 0. At 0.6 below
    // it is drawn, so the cut-off lies between the two.
    EXPECT_EQ(1, DrawFilledCircle(5, 5, 3, faint, canvas));
    EXPECT_EQ(0u, image.GetPixel(5, 5));
    DrawSettings solid;
    solid.SetColor(ColorF(1, 1, 1, 0.6f));
    // Pixels 2 and 8 are set on row 5 while 1 stays clear. This shows the fractional centre (5.7,
    // 5.2) is truncated to (5, 5) and the radius of 3 spans 2 to 8.
    EXPECT_EQ(0, DrawFilledCircle(5.7f, 5.2f, 3, solid, canvas));
    EXPECT_EQ(PackColor(ColorF(1, 1, 1, 0.6f)), image.GetPixel(5, 5)) << "written, not blended";
    EXPECT_NE(0u, image.GetPixel(2, 5));
    EXPECT_NE(0u, image.GetPixel(8, 5));
    EXPECT_EQ(0u, image.GetPixel(1, 5));
    EXPECT_EQ(0u, image.GetPixel(2, 2)) << "corner of the box stays empty";
    EXPECT_EQ(1, DrawLineCircle(50, 50, 3, solid, canvas)) << "box wholly outside";
    EXPECT_EQ(0, DrawLineEllipse(Rect<float>(0, 0, 10, 4), solid, canvas));
    EXPECT_EQ(0, DrawFilledEllipse(Rect<float>(-5, -5, 30, 9), solid, canvas)) << "clipped at the edges";
    DestroyImageCanvas(canvas);
}

TEST(ImageCanvasTest, ImagesAndPixels)
{
    Image image(4, 4);
    cImageCanvas canvas(&image);
    auto red = GraphicsTest::FilledImage(2, 2, 0xFFFF0000u);
    EXPECT_EQ(0, canvas.DrawImage(red.get(), 1.9f, 1.2f, DrawSettings()));
    EXPECT_EQ(0xFFFF0000u, image.GetPixel(1, 1)) << "position truncated";
    EXPECT_EQ(-2, canvas.DrawRotatedImage(red.get(), 2, 2, Angle(1.0f), DrawSettings())) << "no rotation cache";
    // Once the source has a rotation cache, angle 0 draws its index 0, the image itself.
    red->SetRotationCache(new ImageRotationCache(4));
    EXPECT_EQ(0, canvas.DrawRotatedImage(red.get(), 2, 2, Angle(0.0f), DrawSettings()));
    EXPECT_EQ(-2, canvas.DrawVertices(0, red.get(), 0, nullptr, DrawSettings()));
    canvas.SetPixel(3.9f, 0, 0x12345678u);
    EXPECT_EQ(0x12345678u, canvas.GetPixel(3, 0));
    canvas.SetPixel(4, 0, 1);  // outside: ignored
    EXPECT_EQ(0u, canvas.GetPixel(-1, 0));
}

}
