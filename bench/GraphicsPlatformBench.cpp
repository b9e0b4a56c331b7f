// A frame of 500 alpha-blended 64 x 64 sprites in an 800 x 600 window, drawn through the
// hardware platform, through the software platform (draw, convert, present), and by
// SDL_Renderer directly with the same picture, in the same run. Prints each platform's frame
// time as a ratio to the direct path (platform / direct: 1.0 is as fast, above is slower).
// Runs headless under SDL's dummy video driver unless another is chosen. A platform that does not
// start or a frame that does not begin makes the run fail (exit status 1): its time would be the
// time of drawing nothing.
#include "Graphics/DrawSettings.h"
#include "Graphics/Drawing.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Image.h"
#include "Graphics/Window.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"

#include <SDL.h>

#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;
using namespace Tavrin::Graphics;

namespace {

constexpr int Width = 800, Height = 600, Size = 64, Count = 500;

struct Placement
{
    int x, y;
};

std::vector<Placement> Placements()
{
    std::vector<Placement> out;
    unsigned seed = 12345;
    for (int i = 0; i < Count; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % (Width - Size));
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % (Height - Size));
        out.push_back({x, y});
    }
    return out;
}

std::vector<std::uint32_t> SpritePixels()
{
    std::vector<std::uint32_t> pixels(Size * Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            const int d2 = (2 * x - Size + 1) * (2 * x - Size + 1) + (2 * y - Size + 1) * (2 * y - Size + 1);
            const int a = std::max(0, 255 - d2 * 255 / (Size * Size));
            pixels[static_cast<size_t>(y) * Size + x] = (static_cast<std::uint32_t>(a) << 24) | 0x3070E0u;
        }
    return pixels;
}

// Median frame time in microseconds over several rounds.
double Time(const std::function<void()>& frame)
{
    for (int i = 0; i < 5; ++i)
        frame();
    std::vector<double> rounds;
    for (int r = 0; r < 7; ++r)
    {
        const int frames = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            frame();
        const auto end = std::chrono::steady_clock::now();
        rounds.push_back(std::chrono::duration<double, std::micro>(end - start).count() / frames);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

double DirectFrame(const std::vector<Placement>& places, const std::vector<std::uint32_t>& pixels)
{
    SDL_Window* window = SDL_CreateWindow("direct", 0, 0, Width, Height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Size, Size);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), Size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const double time = Time([&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : places)
        {
            const SDL_Rect dst = {p.x, p.y, Size, Size};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
    });
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return time;
}

// Frames whose BeginFrame failed, per platform kind.
int missedFrames[3] = {};

double PlatformFrame(unsigned kind, const std::vector<Placement>& places, Image* sprite)
{
    static unsigned chosenKind = 0;
    chosenKind = kind;
    Window::SetPlatformFactory([](unsigned) { return CreateDisplayGraphicsPlatform(chosenKind); });
    if (CDisplay::Exists())
        CDisplay::Get().SetUse3D(true);
    Window::ResetState();
    Window::SetMode(WindowMode{0, 1, Width, Height});
    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    if (!graphics || graphics->GetKind() != static_cast<int>(kind))
    {
        std::fprintf(stderr, "FAILED: graphics platform %u did not start\n", kind);
        return -1;
    }
    graphics->SetCustomCursorEnabled(false);
    DrawSettings settings;
    const double time = Time([&] {
        if (const int result = graphics->BeginFrame(); result != 0)
        {
            if (missedFrames[kind]++ == 0)
                std::fprintf(stderr, "FAILED: platform %u: BeginFrame returned %d; the frame was not drawn\n", kind,
                             result);
            return;
        }
        ICanvas* canvas = graphics->GetCanvas();
        for (const Placement& p : places)
            DrawImage(sprite, static_cast<float>(p.x), static_cast<float>(p.y), settings, canvas);
        graphics->EndFrame();
    });
    graphics->Shutdown();
    delete graphics;
    return time;
}

}

int main()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto platform = std::make_unique<Win32ApplicationPlatform>();
    platform->Initialize();

    const std::vector<Placement> places = Placements();
    const std::vector<std::uint32_t> pixels = SpritePixels();
    auto* copy = new std::uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), copy);
    Image sprite(copy, Size, Size, true, false);

    const double hardware = PlatformFrame(2, places, &sprite);
    const double software = PlatformFrame(1, places, &sprite);
    const double direct = DirectFrame(places, pixels);
    std::printf("direct SDL_Renderer frame: %.1f us\n", direct);
    std::printf("hardware platform frame:   %.1f us\n", hardware);
    std::printf("software platform frame:   %.1f us (draw, convert, present)\n", software);
    std::printf("hardware ratio: %.3f (target at most 1.2)\n", hardware / direct);
    std::printf("software ratio: %.3f\n", software / direct);
    std::printf("ratio: %.3f\n", hardware / direct);
    BenchTiming::Report("hardware platform frame vs direct SDL_Renderer", hardware / direct, false, 1.2);
    BenchTiming::ReportInfo("software platform frame vs direct SDL_Renderer", software / direct);
    for (unsigned kind : {1u, 2u})
    {
        const bool started = (kind == 1 ? software : hardware) >= 0;
        BenchTiming::ReportCheck(std::string(kind == 1 ? "software" : "hardware") +
                                     " platform: started and began every frame",
                                 started && missedFrames[kind] == 0);
        if (missedFrames[kind] > 0)
            std::fprintf(stderr, "FAILED: platform %u: %d frames did not begin\n", kind, missedFrames[kind]);
    }

    platform->Shutdown();
    return BenchTiming::ExitStatus();
}
