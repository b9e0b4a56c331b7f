// Software blitter speed: every BlitImage mode and the stretched blit drawing 256 x 256 sprites
// into an 800 x 600 target, side by side with SDL_BlitSurface (copy and blend), pixman's OVER and
// SRC composites on the same buffers and a plain memcpy of the same bytes, measured in the same run. Prints ratios (reference time / our time, so
// above 1 means faster than the reference).
#include "Graphics/Blitter.h"
#include "Graphics/Image.h"
#include <SDL.h>
#include <pixman.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Tavrin;
using namespace Tavrin::Graphics;

namespace {

constexpr int TargetW = 800, TargetH = 600, Sprite = 256;

double Batch(const std::function<void()>& call, int batch)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / batch;
}

// Best time of one call in nanoseconds over several timed batches.
double Measure(const std::function<void()>& call)
{
    Batch(call, 20);
    double best = 1e30;
    for (int rep = 0; rep < 15; ++rep)
        best = std::min(best, Batch(call, 40));
    return best;
}

// Best times of two calls measured in alternating batches, so that load on the machine falls
// on both alike.
std::pair<double, double> MeasurePair(const std::function<void()>& reference, const std::function<void()>& ours)
{
    Batch(reference, 20);
    Batch(ours, 20);
    double bestReference = 1e30, bestOurs = 1e30;
    for (int rep = 0; rep < 25; ++rep)
    {
        bestReference = std::min(bestReference, Batch(reference, 30));
        bestOurs = std::min(bestOurs, Batch(ours, 30));
    }
    return {bestReference, bestOurs};
}

Image* MakeSprite(int w, int h, bool hasAlpha, bool hasColorKey, bool keyed)
{
    uint32_t* pixels = new uint32_t[size_t(w) * h];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint32_t a = uint32_t((x + y) & 0xFF);
            if (keyed)
                a = ((x / 8 + y / 8) & 1) ? 255u : 0u;
            pixels[size_t(y) * w + x] = (a << 24) | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 |
                                        uint32_t((x ^ y) & 0xFF);
        }
    return new Image(pixels, w, h, hasAlpha, hasColorKey);
}

}

int main()
{
    std::vector<uint32_t> target(size_t(TargetW) * TargetH, 0xFF204060u);
    const BlitTarget blitTarget{target.data(), TargetW, TargetH};

    // References.
    std::vector<uint32_t> copySource(size_t(Sprite) * Sprite, 0x80FFFFFFu);
    std::vector<uint32_t> copyDest(size_t(Sprite) * Sprite);
    const auto memcpySpriteCall = [&] { std::memcpy(copyDest.data(), copySource.data(), copySource.size() * 4); };
    const double memcpySprite = Measure(memcpySpriteCall);
    std::vector<uint32_t> frameSource(target.size(), 0xFF112233u), frameDest(target.size());
    const double memcpyFrame = Measure([&] { std::memcpy(frameDest.data(), frameSource.data(), frameSource.size() * 4); });

    SDL_Surface* sdlTarget = SDL_CreateRGBSurfaceWithFormat(0, TargetW, TargetH, 32, SDL_PIXELFORMAT_ARGB8888);
    Image* alphaSprite = MakeSprite(Sprite, Sprite, true, false, false);
    SDL_Surface* sdlSprite = SDL_CreateRGBSurfaceWithFormatFrom(alphaSprite->GetPixels(), Sprite, Sprite, 32,
                                                                Sprite * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect where{100, 100, Sprite, Sprite};
    SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_NONE);
    const double sdlCopy = Measure([&] {
        SDL_Rect r = where;
        SDL_BlitSurface(sdlSprite, nullptr, sdlTarget, &r);
    });
    SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_BLEND);
    const double sdlBlend = Measure([&] {
        SDL_Rect r = where;
        SDL_BlitSurface(sdlSprite, nullptr, sdlTarget, &r);
    });

    std::printf("reference                      ns/call   ns/pixel\n");
    std::printf("memcpy 256x256                 %8.0f   %6.3f\n", memcpySprite, memcpySprite / (Sprite * Sprite));
    std::printf("memcpy 800x600                 %8.0f   %6.3f\n", memcpyFrame, memcpyFrame / (TargetW * TargetH));
    std::printf("SDL_BlitSurface copy 256x256   %8.0f   %6.3f\n", sdlCopy, sdlCopy / (Sprite * Sprite));
    std::printf("SDL_BlitSurface blend 256x256  %8.0f   %6.3f\n", sdlBlend, sdlBlend / (Sprite * Sprite));
    const double memcpyRows = Measure([&] {
        for (int y = 0; y < Sprite; ++y)
            std::memcpy(target.data() + size_t(100 + y) * TargetW + 100, copySource.data() + size_t(y) * Sprite, Sprite * 4);
    });
    std::printf("memcpy 256 rows into the frame %8.0f   %6.3f\n", memcpyRows, memcpyRows / (Sprite * Sprite));

    Image* opaqueSprite = MakeSprite(Sprite, Sprite, false, false, false);
    Image* keyedSprite = MakeSprite(Sprite, Sprite, true, true, true);
    Image* frame = MakeSprite(TargetW, TargetH, false, false, false);

    // pixman images over the very buffers our blits read and write (a8r8g8b8 is 0xAARRGGBB).
    pixman_image_t* pixTarget = pixman_image_create_bits(PIXMAN_a8r8g8b8, TargetW, TargetH, target.data(), TargetW * 4);
    pixman_image_t* pixAlpha = pixman_image_create_bits(PIXMAN_a8r8g8b8, Sprite, Sprite, alphaSprite->GetPixels(), Sprite * 4);
    pixman_image_t* pixOpaque = pixman_image_create_bits(PIXMAN_a8r8g8b8, Sprite, Sprite, opaqueSprite->GetPixels(), Sprite * 4);
    pixman_image_t* pixFrame = pixman_image_create_bits(PIXMAN_a8r8g8b8, TargetW, TargetH, frame->GetPixels(), TargetW * 4);
    const auto pixmanOver = [&] { pixman_image_composite32(PIXMAN_OP_OVER, pixAlpha, nullptr, pixTarget, 0, 0, 0, 0, 100, 100, Sprite, Sprite); };
    const auto pixmanSrc = [&] { pixman_image_composite32(PIXMAN_OP_SRC, pixOpaque, nullptr, pixTarget, 0, 0, 0, 0, 100, 100, Sprite, Sprite); };
    const auto pixmanFrame = [&] { pixman_image_composite32(PIXMAN_OP_SRC, pixFrame, nullptr, pixTarget, 0, 0, 0, 0, 0, 0, TargetW, TargetH); };
    const double pixOver = Measure(pixmanOver), pixSrc = Measure(pixmanSrc), pixFrameSrc = Measure(pixmanFrame);
    std::printf("pixman OVER 256x256            %8.0f   %6.3f\n", pixOver, pixOver / (Sprite * Sprite));
    std::printf("pixman SRC 256x256             %8.0f   %6.3f\n", pixSrc, pixSrc / (Sprite * Sprite));
    std::printf("pixman SRC 800x600             %8.0f   %6.3f\n\n", pixFrameSrc, pixFrameSrc / (TargetW * TargetH));
    const ColorF tint(0.75f, 0.5f, 1.0f, 1.0f);

    struct Row
    {
        const char* name;
        Image* image;
        ColorF color;
        int x, y;
        bool stretched;
        Rect<int> dest;
        int mirror;
        int reference;  // 0 memcpy of the frame, 1 memcpy of a sprite, 2 SDL blend, 3 pixman OVER,
                        // 4 pixman SRC of a sprite, 5 pixman SRC of the frame
        const char* referenceName;
        double pixels;
    };
    const double spritePixels = double(Sprite) * Sprite;
    const Row rows[] = {
        {"mode 0 whole-frame copy", frame, ColorF(1, 1, 1, 1), 0, 0, false, {}, 0, 0, "memcpy", double(TargetW) * TargetH},
        {"mode 0 whole-frame copy", frame, ColorF(1, 1, 1, 1), 0, 0, false, {}, 0, 5, "pixman SRC", double(TargetW) * TargetH},
        {"mode 1 row copy", opaqueSprite, ColorF(1, 1, 1, 1), 100, 100, false, {}, 0, 1, "memcpy", spritePixels},
        {"mode 1 row copy", opaqueSprite, ColorF(1, 1, 1, 1), 100, 100, false, {}, 0, 4, "pixman SRC", spritePixels},
        {"mode 1 global alpha", opaqueSprite, ColorF(1, 1, 1, 0.5f), 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 2 colour key", keyedSprite, ColorF(1, 1, 1, 1), 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 3 per-pixel alpha", alphaSprite, ColorF(1, 1, 1, 1), 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 3 per-pixel alpha", alphaSprite, ColorF(1, 1, 1, 1), 100, 100, false, {}, 0, 3, "pixman OVER", spritePixels},
        {"mode 3 global alpha", alphaSprite, ColorF(1, 1, 1, 0.5f), 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 4 tint", opaqueSprite, tint, 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 5 tint, colour key", keyedSprite, tint, 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 6 tint, per-pixel alpha", alphaSprite, tint, 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"mode 6 global alpha", alphaSprite, ColorF(0.75f, 0.5f, 1.0f, 0.5f), 100, 100, false, {}, 0, 2, "SDL blend", spritePixels},
        {"stretched 256->256 mirrored", alphaSprite, ColorF(1, 1, 1, 1), 0, 0, true, {100, 100, 256, 256}, 1, 2, "SDL blend", spritePixels},
        {"stretched 256->320 blend", alphaSprite, ColorF(1, 1, 1, 1), 0, 0, true, {100, 100, 320, 320}, 0, 2, "SDL blend", 320.0 * 320},
        {"stretched 256->320 tinted", alphaSprite, tint, 0, 0, true, {100, 100, 320, 320}, 0, 2, "SDL blend", 320.0 * 320},
        {"stretched 256->192 copy", opaqueSprite, ColorF(1, 1, 1, 1), 0, 0, true, {100, 100, 192, 192}, 0, 2, "SDL blend", 192.0 * 192},
    };

    std::printf("%-32s %9s %9s   %s\n", "ours", "ns/call", "ns/pixel", "ratio (reference per pixel / ours)");
    for (const Row& row : rows)
    {
        DrawSettings settings;
        settings.SetImageColor(row.color);
        settings.SetMirror(row.mirror);
        const std::function<void()> references[] = {
            [&] { std::memcpy(frameDest.data(), frameSource.data(), frameSource.size() * 4); },
            memcpySpriteCall,
            [&] {
                SDL_Rect r = where;
                SDL_BlitSurface(sdlSprite, nullptr, sdlTarget, &r);
            },
            pixmanOver,
            pixmanSrc,
            pixmanFrame,
        };
        const auto [reference, ours] = MeasurePair(references[row.reference], [&] {
            if (row.stretched)
                BlitStretchedImage(row.image, row.dest, blitTarget, settings);
            else
                BlitImage(row.image, row.x, row.y, blitTarget, settings);
        });
        const double referencePixels = (row.reference == 0 || row.reference == 5) ? double(TargetW) * TargetH : spritePixels;
        const double ratio = (reference / referencePixels) / (ours / row.pixels);
        std::printf("%-32s %9.0f %9.3f   ratio: %.2f vs %s\n", row.name, ours, ours / row.pixels, ratio, row.referenceName);
    }

    if (BlitPathSupported(BlitPath::AVX2))
    {
        // The path machines without AVX2 take.
        SetBlitPath(BlitPath::SSE2);
        DrawSettings settings;
        const auto [over, ours] = MeasurePair(pixmanOver, [&] { BlitImage(alphaSprite, 100, 100, blitTarget, settings); });
        std::printf("%-32s %9.0f %9.3f   ratio: %.2f vs pixman OVER\n", "mode 3 SSE2 path", ours,
                    ours / spritePixels, over / ours);
        const auto [copy, oursCopy] =
            MeasurePair(memcpySpriteCall, [&] { BlitImage(opaqueSprite, 100, 100, blitTarget, settings); });
        std::printf("%-32s %9.0f %9.3f   ratio: %.2f vs memcpy\n", "mode 1 SSE2 path", oursCopy,
                    oursCopy / spritePixels, copy / oursCopy);
        SetBlitPath(BlitPath::AVX2);
    }
    SetBlitVectorised(false);
    {
        DrawSettings settings;
        const double portable = Measure([&] { BlitImage(alphaSprite, 100, 100, blitTarget, settings); });
        std::printf("%-32s %9.0f %9.3f   ratio: %.2f vs SDL blend\n", "mode 3 portable path", portable,
                    portable / spritePixels, (sdlBlend / spritePixels) / (portable / spritePixels));
        const auto [over, ours] = MeasurePair(pixmanOver, [&] { BlitImage(alphaSprite, 100, 100, blitTarget, settings); });
        std::printf("%-32s %9.0f %9.3f   ratio: %.2f vs pixman OVER\n", "mode 3 portable path", ours,
                    ours / spritePixels, over / ours);
    }
    SetBlitVectorised(true);

    pixman_image_unref(pixFrame);
    pixman_image_unref(pixOpaque);
    pixman_image_unref(pixAlpha);
    pixman_image_unref(pixTarget);
    SDL_FreeSurface(sdlSprite);
    SDL_FreeSurface(sdlTarget);
    delete alphaSprite;
    delete opaqueSprite;
    delete keyedSprite;
    delete frame;
    return 0;
}
