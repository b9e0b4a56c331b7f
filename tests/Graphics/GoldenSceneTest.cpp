// A small scene drawn through the software paths into an image canvas, compared exactly with
// tests/data/Graphics/golden_scene.png. Run with TAVRIN_WRITE_GOLDEN=1 to write the file afresh
// (then look at it before keeping it).
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/FilmStrip.h"
#include "Graphics/Image.h"
#include "GraphicsTestUtil.h"
#include "support/GoldenPicture.h"
#include "support/TestSupport.h"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Tavrin;
using namespace Tavrin::Graphics;

namespace {

// A 24 x 8 strip of three 8 x 8 frames for a brush: rounded caps and a striped middle.
Image* BrushStrip()
{
    Image* strip = new Image(24, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const int fx = x % 8;
            uint32_t p = 0xFF3060C0u;
            if (x < 8 && (fx + y < 2 || fx + (7 - y) < 2))
                p = 0;
            if (x >= 16 && ((7 - fx) + y < 2 || (7 - fx) + (7 - y) < 2))
                p = 0;
            if (x >= 8 && x < 16 && (fx & 2))
                p = 0xFF4080E0u;
            if (y == 0 || y == 7)
                p = p ? 0xFF102040u : 0;
            strip->SetPixel(x, y, p);
        }
    return strip;
}

std::unique_ptr<Image> DrawScene()
{
    auto scene = std::make_unique<Image>(64, 48);
    ICanvas* canvas = CreateImageCanvas(scene.get());
    DrawSettings s;

    s.SetColor(ColorF(0.9f, 0.88f, 0.8f, 1));
    FillRect(Rect<int>(0, 0, 64, 48), s, canvas);
    s.SetColor(ColorF(0.2f, 0.5f, 0.2f, 0.5f));
    FillRect(Rect<int>(4, 28, 30, 16), s, canvas);

    // Soft round sprite: alpha falls off from the centre (per-pixel alpha, mode 3).
    auto sprite = std::make_unique<Image>(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const int d2 = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
            const int a = std::max(0, 255 - d2 * 255 / 121);
            sprite->SetPixel(x, y, (uint32_t(a) << 24) | 0xE04020u);
        }
    DrawImage(sprite.get(), 2, 2, s, canvas);
    DrawSettings tinted = s;
    tinted.SetImageColor(ColorF(0.3f, 0.6f, 1.0f, 0.7f));
    DrawImage(sprite.get(), 10, 6, tinted, canvas);  // tint with global alpha (mode 6)
    DrawSettings mirrored = s;
    mirrored.SetMirror(1);
    DrawStretchedImage(sprite.get(), Rect<int>(40, 2, 20, 10), mirrored, canvas);

    DrawSettings lines;
    lines.SetColor(ColorF(0.1f, 0.1f, 0.4f, 1));
    DrawLine(2, 46, 62, 20, lines, canvas);
    DrawRect(Rect<int>(36, 14, 24, 12), lines, canvas);
    lines.SetColor(ColorF(0.8f, 0.1f, 0.1f, 1));
    DrawLineCircle(48, 36, 8, lines, canvas);
    DrawFilledEllipse(Rect<float>(40, 33, 16, 6), lines, canvas);

    FilmStrip strip(BrushStrip(), 3, 1);
    DrawThreeBrush(&strip, 0, 4, 18, 28, s, canvas);

    auto checker = std::make_unique<Image>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, ((x / 2 + y / 2) & 1) ? 0xFFFFFFFFu : 0xFF202020u);
    DrawTiledImage(checker.get(), Rect<float>(8, 31, 18, 9), 1, 3, s, canvas);

    DestroyImageCanvas(canvas);
    return scene;
}

TEST(GoldenSceneTest, SoftwareSceneMatchesThePicture)
{
    std::unique_ptr<Image> scene = DrawScene();
    EXPECT_TRUE(TestSupport::MatchesGoldenPicture(scene->GetPixels(), scene->GetWidth(), scene->GetHeight(),
                                                  "Graphics/golden_scene.png"));
}

}
