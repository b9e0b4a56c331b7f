// Software blitter speed: every BlitImage mode and the stretched blit drawing 256 x 256 sprites
// into one 800 x 600 frame, each against the matching operation of another library on the same
// pixels and the same frame, measured in the same run: memcpy of the same rows for the copies,
// SDL's colour-key blit, colour-modulated copy, alpha blend and scaled blit, pixman's OVER (plain
// and through a solid mask for the global-alpha blends) and SRC. Ratios are reference time / our
// time (above 1 is faster than the reference). Where both sides follow the same formula, the frames
// they leave are compared pixel for pixel. The data set's own pictures (a mostly transparent
// figure, an opaque background, a glow and a small sprite, read from the built data set) are
// blended on each vector path against pixman OVER on the same pixels.
#include "Base/MemoryStream.h"
#include "Graphics/Blitter.h"
#include "Graphics/Image.h"
#include "Graphics/ImageLoader.h"
#include <SDL.h>
#include <pixman.h>

#include "BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;
using namespace Tavrin::Graphics;
using BenchTiming::MeasurePair;

namespace {

constexpr int TargetW = 800, TargetH = 600, Sprite = 256, At = 100;
constexpr uint32_t Key = 0x00FF00FFu;

enum class Kind
{
    Alpha,  // alpha (x + y) & 0xFF
    Opaque,  // alpha 0xFF
    Keyed,  // alpha 0 or 0xFF in 8 x 8 checks
};

std::vector<uint32_t> SpritePixels(int w, int h, Kind kind)
{
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint32_t a = kind == Kind::Alpha ? uint32_t((x + y) & 0xFF) : 0xFFu;
            if (kind == Kind::Keyed)
                a = ((x / 8 + y / 8) & 1) ? 0xFFu : 0u;
            pixels[size_t(y) * w + x] =
                (a << 24) | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | uint32_t((x ^ y) & 0xFF);
        }
    return pixels;
}

Image* MakeImage(const std::vector<uint32_t>& pixels, int w, int h, bool hasAlpha, bool hasColorKey)
{
    auto* copy = new uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), copy);
    return new Image(copy, w, h, hasAlpha, hasColorKey);
}

struct SurfaceDeleter
{
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Wrap(uint32_t* pixels, int w, int h)
{
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
}

// A picture of the built data set, found by file name anywhere below its folder; null when missing.
std::unique_ptr<Image> LoadDataPicture(const std::string& fileName)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::path(TAVRIN_GAME_DIR) / "Data";
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    {
        if (it->path().filename() != fileName)
            continue;
        std::ifstream file(it->path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        MemoryStream stream;
        stream.Write(bytes.data(), unsigned(bytes.size()));
        stream.Seek(SeekBegin, 0);
        int w = 0, h = 0;
        std::unique_ptr<uint32_t[]> pixels = ReadPNG(stream, w, h);
        if (!pixels)
            return nullptr;
        return std::make_unique<Image>(pixels.release(), w, h, true, false);
    }
    return nullptr;
}

// The share of a picture's pixels that the per-pixel blend keeps (alpha below 16), copies (240 and
// up) and mixes.
std::string AlphaShares(const Image& image)
{
    const size_t count = size_t(image.GetWidth()) * size_t(image.GetHeight());
    size_t kept = 0, copied = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t a = image.GetPixels()[i] >> 24;
        kept += a < 16;
        copied += a >= 240;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%d x %d, %.0f %% kept, %.0f %% copied, %.0f %% mixed", image.GetWidth(),
                  image.GetHeight(), 100.0 * double(kept) / double(count), 100.0 * double(copied) / double(count),
                  100.0 * double(count - kept - copied) / double(count));
    return text;
}

// One comparison: our call and the reference, on the same frame.
struct Row
{
    std::string name;
    std::function<void()> ours;
    std::string referenceName;
    std::function<void()> reference;
    double target;  // at least this ratio
    bool samePixels;  // both sides follow one formula: their frames must be equal
    int batch = 20;  // calls per timed batch
};

}

int main()
{
    std::vector<uint32_t> target(size_t(TargetW) * TargetH);
    // The frame every row starts from when pixels are compared: a pattern with varied alpha.
    std::vector<uint32_t> background(target.size());
    for (size_t i = 0; i < background.size(); ++i)
        background[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    target = background;
    const BlitTarget blitTarget{target.data(), TargetW, TargetH};

    const std::vector<uint32_t> alphaPixels = SpritePixels(Sprite, Sprite, Kind::Alpha);
    const std::vector<uint32_t> opaquePixels = SpritePixels(Sprite, Sprite, Kind::Opaque);
    const std::vector<uint32_t> keyedPixels = SpritePixels(Sprite, Sprite, Kind::Keyed);
    const std::vector<uint32_t> framePixels = SpritePixels(TargetW, TargetH, Kind::Opaque);
    std::unique_ptr<Image> alphaSprite(MakeImage(alphaPixels, Sprite, Sprite, true, false));
    std::unique_ptr<Image> opaqueSprite(MakeImage(opaquePixels, Sprite, Sprite, false, false));
    std::unique_ptr<Image> keyedSprite(MakeImage(keyedPixels, Sprite, Sprite, true, true));
    std::unique_ptr<Image> frame(MakeImage(framePixels, TargetW, TargetH, false, false));

    // SDL's view of the same frame and sprites; the colour-key source has the key where ours is
    // transparent.
    std::vector<uint32_t> sdlKeyedPixels = keyedPixels;
    for (uint32_t& p : sdlKeyedPixels)
        if ((p >> 24) == 0)
            p = Key;
    std::vector<uint32_t> sdlAlphaPixels = alphaPixels, sdlOpaquePixels = opaquePixels;
    Surface sdlTarget = Wrap(target.data(), TargetW, TargetH);
    Surface sdlAlpha = Wrap(sdlAlphaPixels.data(), Sprite, Sprite);
    Surface sdlOpaque = Wrap(sdlOpaquePixels.data(), Sprite, Sprite);
    Surface sdlKeyed = Wrap(sdlKeyedPixels.data(), Sprite, Sprite);
    const ColorF tint(0.75f, 0.5f, 1.0f, 1.0f);
    const Uint8 tintR = 191, tintG = 127, tintB = 255, half = 127;  // what the blitter makes of tint and 0.5
    // SDL keeps its blit set-up while the settings stay the same, so setting them on every call
    // costs a few stores.
    auto sdlBlit = [&](SDL_Surface* source, SDL_BlendMode blend, Uint8 r, Uint8 g, Uint8 b, Uint8 a, bool key) {
        return [&sdlTarget, source, r, g, b, a, blend, key] {
            SDL_SetSurfaceBlendMode(source, blend);
            SDL_SetSurfaceColorMod(source, r, g, b);
            SDL_SetSurfaceAlphaMod(source, a);
            SDL_SetColorKey(source, key ? SDL_TRUE : SDL_FALSE, Key);
            SDL_Rect where{At, At, Sprite, Sprite};
            SDL_BlitSurface(source, nullptr, sdlTarget.get(), &where);
        };
    };
    auto sdlScaled = [&](SDL_Surface* source, SDL_BlendMode blend, Uint8 r, Uint8 g, Uint8 b, int size) {
        return [&sdlTarget, source, blend, r, g, b, size] {
            SDL_SetSurfaceBlendMode(source, blend);
            SDL_SetSurfaceColorMod(source, r, g, b);
            SDL_SetSurfaceAlphaMod(source, 255);
            SDL_SetColorKey(source, SDL_FALSE, Key);
            SDL_Rect where{At, At, size, size};
            SDL_BlitScaled(source, nullptr, sdlTarget.get(), &where);
        };
    };

    // pixman over the very buffers our blits read and write (a8r8g8b8 is 0xAARRGGBB).
    pixman_image_t* pixTarget = pixman_image_create_bits(PIXMAN_a8r8g8b8, TargetW, TargetH, target.data(), TargetW * 4);
    pixman_image_t* pixAlpha =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, Sprite, Sprite, alphaSprite->GetPixels(), Sprite * 4);
    pixman_image_t* pixOpaque =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, Sprite, Sprite, opaqueSprite->GetPixels(), Sprite * 4);
    pixman_image_t* pixFrame =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, TargetW, TargetH, frame->GetPixels(), TargetW * 4);
    // OVER through a solid mask of the global alpha: pixman's form of a blend under a global alpha
    // (the opaque sprite as x8r8g8b8, which its fast paths treat as opaque).
    pixman_image_t* pixOpaqueX =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, Sprite, Sprite, opaqueSprite->GetPixels(), Sprite * 4);
    const pixman_color_t halfColor = {0, 0, 0, 127 * 257};
    pixman_image_t* halfMask = pixman_image_create_solid_fill(&halfColor);
    const auto pixmanOverMasked = [&](pixman_image_t* source) {
        return [&pixTarget, &halfMask, source] {
            pixman_image_composite32(PIXMAN_OP_OVER, source, halfMask, pixTarget, 0, 0, 0, 0, At, At, Sprite, Sprite);
        };
    };
    const auto pixmanOver = [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, pixAlpha, nullptr, pixTarget, 0, 0, 0, 0, At, At, Sprite, Sprite);
    };
    const auto pixmanSrc = [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, pixOpaque, nullptr, pixTarget, 0, 0, 0, 0, At, At, Sprite, Sprite);
    };
    const auto pixmanFrame = [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, pixFrame, nullptr, pixTarget, 0, 0, 0, 0, 0, 0, TargetW, TargetH);
    };

    // The like-for-like copies: the same bytes into the same frame; the contiguous copy of as many
    // bytes from one block to another is printed beside them for information.
    const auto memcpyRows = [&] {
        const uint32_t* from = opaqueSprite->GetPixels();
        for (int y = 0; y < Sprite; ++y)
            std::memcpy(target.data() + size_t(At + y) * TargetW + At, from + size_t(y) * Sprite, Sprite * 4);
    };
    const auto memcpyFrame = [&] { std::memcpy(target.data(), frame->GetPixels(), target.size() * 4); };
    std::vector<uint32_t> contiguousFrom(size_t(Sprite) * Sprite, 0xFF112233u), contiguousTo(contiguousFrom.size());
    const auto memcpyContiguous = [&] {
        std::memcpy(contiguousTo.data(), contiguousFrom.data(), contiguousFrom.size() * 4);
    };

    auto blit = [&](Image* image, ColorF color, int at = At) {
        DrawSettings settings;
        settings.SetImageColor(color);
        return [&blitTarget, image, settings, at] { BlitImage(image, at, at, blitTarget, settings); };
    };
    // mirror: SetMirror's mode (1 left-right, 2 top-bottom).
    auto stretch = [&](Image* image, ColorF color, int size, int mirror) {
        DrawSettings settings;
        settings.SetImageColor(color);
        settings.SetMirror(mirror);
        const Rect<int> dest(At, At, size, size);
        return [&blitTarget, image, settings, dest] { BlitStretchedImage(image, dest, blitTarget, settings); };
    };

    const ColorF white(1, 1, 1, 1), halfWhite(1, 1, 1, 0.5f), halfTint(0.75f, 0.5f, 1.0f, 0.5f);
    std::vector<Row> rows = {
        // A copy of the whole frame is memcpy's own work, bound by memory: ten runs read 0.938-1.062.
        {"mode 0 whole-frame copy", blit(frame.get(), white, 0), "memcpy of the frame", memcpyFrame, 0.85, true},
        {"mode 1 row copy", blit(opaqueSprite.get(), white), "memcpy of the same rows", memcpyRows, 0.9, true},
        {"mode 1 global alpha", blit(opaqueSprite.get(), halfWhite), "pixman OVER, solid mask",
         pixmanOverMasked(pixOpaqueX), 0.9, false},
        {"mode 2 colour key", blit(keyedSprite.get(), white), "SDL colour-key blit",
         sdlBlit(sdlKeyed.get(), SDL_BLENDMODE_NONE, 255, 255, 255, 255, true), 1.0, true},
        {"mode 3 per-pixel alpha", blit(alphaSprite.get(), white), "pixman OVER", pixmanOver, 1.0, false},
        {"mode 3 global alpha", blit(alphaSprite.get(), halfWhite), "pixman OVER, solid mask",
         pixmanOverMasked(pixAlpha), 0.9, false},
        {"mode 4 tint", blit(opaqueSprite.get(), tint), "SDL colour-modulated copy",
         sdlBlit(sdlOpaque.get(), SDL_BLENDMODE_NONE, tintR, tintG, tintB, 255, false), 1.0, true},
        {"mode 5 tint, colour key", blit(keyedSprite.get(), tint), "SDL colour-modulated key blit",
         sdlBlit(sdlKeyed.get(), SDL_BLENDMODE_NONE, tintR, tintG, tintB, 255, true), 1.0, true},
        {"mode 6 tint, per-pixel alpha", blit(alphaSprite.get(), tint), "SDL colour-modulated blend",
         sdlBlit(sdlAlpha.get(), SDL_BLENDMODE_BLEND, tintR, tintG, tintB, 255, false), 1.0, false},
        {"mode 6 global alpha", blit(alphaSprite.get(), halfTint), "SDL modulated blend, alpha mod",
         sdlBlit(sdlAlpha.get(), SDL_BLENDMODE_BLEND, tintR, tintG, tintB, half, false), 1.0, false},
        {"stretched 256->256 mirrored blend", stretch(alphaSprite.get(), white, 256, 1), "SDL scaled blend 256->256",
         sdlScaled(sdlAlpha.get(), SDL_BLENDMODE_BLEND, 255, 255, 255, 256), 1.0, false},
        {"stretched 256->320 blend", stretch(alphaSprite.get(), white, 320, 0), "SDL scaled blend",
         sdlScaled(sdlAlpha.get(), SDL_BLENDMODE_BLEND, 255, 255, 255, 320), 1.0, false},
        {"stretched 256->320 tinted", stretch(alphaSprite.get(), tint, 320, 0), "SDL scaled modulated blend",
         sdlScaled(sdlAlpha.get(), SDL_BLENDMODE_BLEND, tintR, tintG, tintB, 320), 1.0, false},
        // SDL samples the middle of each target pixel, we sample its left edge: other pixels.
        {"stretched 256->192 copy", stretch(opaqueSprite.get(), white, 192, 0), "SDL scaled copy",
         sdlScaled(sdlOpaque.get(), SDL_BLENDMODE_NONE, 255, 255, 255, 192), 1.0, false},
    };

    // The frame one call leaves, starting from the background.
    auto frameAfter = [&](const std::function<void()>& call) {
        target = background;
        call();
        return target;
    };

    std::printf("%-36s %-32s %10s %10s  %s\n", "ours", "against", "ours us", "theirs us", "ratio (theirs / ours)");
    auto runRow = [&](const Row& row, const std::string& label, double target) {
        const auto [reference, ours, ratio] = MeasurePair(row.reference, row.ours, row.batch, 21);
        std::printf("%-36s %-32s %10.1f %10.1f  %.2f\n", label.c_str(), row.referenceName.c_str(), ours, reference,
                    1 / ratio);
        BenchTiming::Report(label + " vs " + row.referenceName, 1 / ratio, true, target);
        if (row.samePixels)
            BenchTiming::ReportCheck(label + ": same pixels as " + row.referenceName,
                                     frameAfter(row.ours) == frameAfter(row.reference));
    };
    for (const Row& row : rows)
    {
        runRow(row, row.name, row.target);
        if (row.name == "mode 0 whole-frame copy")
        {
            BenchTiming::ReportInfo("mode 0 vs pixman SRC of the frame",
                                    1 / MeasurePair(pixmanFrame, row.ours, 20, 21).ratio);
        }
        if (row.name == "mode 1 row copy")
        {
            // The same bytes as one contiguous block, and pixman's and SDL's copies of the rows.
            BenchTiming::ReportInfo("mode 1 vs contiguous memcpy of as many bytes",
                                    1 / MeasurePair(memcpyContiguous, row.ours, 20, 21).ratio);
            BenchTiming::ReportInfo("mode 1 vs pixman SRC", 1 / MeasurePair(pixmanSrc, row.ours, 20, 21).ratio);
            const auto sdlCopy = sdlBlit(sdlOpaque.get(), SDL_BLENDMODE_NONE, 255, 255, 255, 255, false);
            BenchTiming::ReportInfo("mode 1 vs SDL copy", 1 / MeasurePair(sdlCopy, row.ours, 20, 21).ratio);
            BenchTiming::ReportCheck("mode 1: same pixels as SDL copy", frameAfter(row.ours) == frameAfter(sdlCopy));
        }
        if (row.name == "mode 3 per-pixel alpha")
        {
            const auto blend = sdlBlit(sdlAlpha.get(), SDL_BLENDMODE_BLEND, 255, 255, 255, 255, false);
            BenchTiming::ReportInfo("mode 3 vs SDL blend", 1 / MeasurePair(blend, row.ours, 20, 21).ratio);
        }
    }

    // The paths other machines take.
    if (BlitPathSupported(BlitPath::AVX2))
    {
        SetBlitPath(BlitPath::SSE2);
        runRow(rows[4], "mode 3 SSE2 path", 0.95);
        runRow(rows[1], "mode 1 SSE2 path", 0.9);
        runRow(rows[2], "mode 1 global alpha SSE2 path", 0.9);
        // Even with pixman's own SSE2 loop: ten runs read 0.907-1.025.
        runRow(rows[5], "mode 3 global alpha SSE2 path", 0.8);
        SetBlitPath(BlitPath::AVX2);
    }

    // The data set's pictures, per-pixel alpha on each vector path against pixman OVER. Small
    // pictures run in longer batches, so that a batch stays well above the clock's resolution.
    struct Picture
    {
        const char* file;
        const char* what;
    };
    const Picture pictures[] = {{"DressUpModel_Body_A.png", "dress-up figure"},
                                {"RunwayBG_Lit.png", "runway background"},
                                {"MainMenuGlow.png", "main menu glow"},
                                {"AudienceMember_00.png", "audience sprite"}};
    for (const Picture& picture : pictures)
    {
        const std::unique_ptr<Image> image = LoadDataPicture(picture.file);
        if (!image || image->GetWidth() > TargetW - At || image->GetHeight() > TargetH - At)
        {
            BenchTiming::ReportSkipped(std::string("data picture ") + picture.file, "not in the built data set");
            continue;
        }
        std::printf("%s (%s): %s\n", picture.what, picture.file, AlphaShares(*image).c_str());
        pixman_image_t* pixPicture = pixman_image_create_bits(PIXMAN_a8r8g8b8, image->GetWidth(), image->GetHeight(),
                                                              image->GetPixels(), image->GetWidth() * 4);
        const int w = image->GetWidth(), h = image->GetHeight();
        Row row{std::string(picture.what),
                blit(image.get(), white),
                "pixman OVER",
                [&pixTarget, pixPicture, w, h] {
                    pixman_image_composite32(PIXMAN_OP_OVER, pixPicture, nullptr, pixTarget, 0, 0, 0, 0, At, At, w, h);
                },
                1.0,
                false,
                std::max(20, 2000000 / (w * h))};
        for (BlitPath path : {BlitPath::AVX2, BlitPath::SSE2})
        {
            if (!BlitPathSupported(path))
                continue;
            const BlitPath old = SetBlitPath(path);
            runRow(row, row.name + (path == BlitPath::AVX2 ? " AVX2 path" : " SSE2 path"),
                   path == BlitPath::AVX2 ? 1.0 : 0.95);
            SetBlitPath(old);
        }
        pixman_image_unref(pixPicture);
    }
    SetBlitVectorised(false);
    {
        BenchTiming::ReportInfo("mode 3 portable path vs pixman OVER",
                                1 / MeasurePair(pixmanOver, rows[4].ours, 5, 11).ratio);
    }
    SetBlitVectorised(true);

    pixman_image_unref(halfMask);
    pixman_image_unref(pixOpaqueX);
    pixman_image_unref(pixFrame);
    pixman_image_unref(pixOpaque);
    pixman_image_unref(pixAlpha);
    pixman_image_unref(pixTarget);
    return BenchTiming::ExitStatus();
}
