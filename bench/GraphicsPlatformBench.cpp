// A frame of 500 alpha-blended 64 x 64 sprites in an 800 x 600 window, drawn through the
// hardware platform, through the software platform (draw, convert, present), and by
// SDL_Renderer directly with the same picture, in the same run: each platform's frames alternate
// in batches with the direct ones and the ratio is platform / direct (1.0 is as fast, above is
// slower). The direct drawing has the renderer the game's display picks on the video driver, and
// is shown the same way (SDL's software renderer shown from memory where the display passes
// OpenGL on the processor over): the engine against plain SDL calls doing the same work, each line
// named by that renderer. Runs twice: headless under SDL's dummy video driver, then on a virtual X
// display (Xvfb, started here), skipped with the reason printed where Xvfb is missing. On the X
// display the ratios are of processor time, every thread of the process, as OpenGL on the
// processor draws on several threads at once, which the wall clock hides (its ratio is printed
// beside, as information).
// TAVRIN_BENCH_DISPLAY names an X display to use instead of starting one. A platform that does
// not start or a frame that does not begin makes the run fail (exit status 1): its time would be
// the time of drawing nothing.
#include "Graphics/DrawSettings.h"
#include "Graphics/Drawing.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/Image.h"
#include "Graphics/Window.h"
#include "Platform/Host/HostTestHooks.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformFactory.h"
#include "Shell/Win32ApplicationPlatform.h"

#include <SDL.h>

#include "BenchTiming.h"
#include "VirtualDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// SDL_Renderer drawing the sprites straight into a window of its own, with the renderer of that
// name (SDL's pick when empty), its window surface shown from memory when asked.
class DirectDrawing
{
public:
    DirectDrawing(const std::vector<Placement>& places, const std::vector<std::uint32_t>& pixels,
                  const std::string& rendererName, bool fromMemory)
        : places(places)
    {
        if (fromMemory)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
        {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && rendererName == info.name)
                index = i;
        }
        window = SDL_CreateWindow("direct", 0, 0, Width, Height, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, index, 0) : nullptr;
        texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Size, Size)
                           : nullptr;
        if (!texture)
            return;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), Size * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~DirectDrawing()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }
    bool Ready() const { return texture != nullptr; }
    // SDL's software renderer with its window surface not handed to another renderer.
    bool ShownFromMemory() const
    {
        SDL_RendererInfo info;
        return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
               !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE) &&
               !SDL_GetWindowData(window, "_SDL_WindowTextureData");
    }
    std::string RendererName() const
    {
        SDL_RendererInfo info;
        return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
    }
    void Frame()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : places)
        {
            const SDL_Rect dst = {p.x, p.y, Size, Size};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
    }

private:
    const std::vector<Placement>& places;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

// Frames whose BeginFrame failed, per platform kind.
int missedFrames[3] = {};

IGraphicsPlatform* StartPlatform(unsigned kind)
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
        return nullptr;
    }
    graphics->SetCustomCursorEnabled(false);
    return graphics;
}

void PlatformFrame(IGraphicsPlatform* graphics, unsigned kind, const std::vector<Placement>& places, Image* sprite)
{
    if (const int result = graphics->BeginFrame(); result != 0)
    {
        if (missedFrames[kind]++ == 0)
            std::fprintf(stderr, "FAILED: platform %u: BeginFrame returned %d; the frame was not drawn\n", kind,
                         result);
        return;
    }
    ICanvas* canvas = graphics->GetCanvas();
    const DrawSettings settings;
    for (const Placement& p : places)
        DrawImage(sprite, static_cast<float>(p.x), static_cast<float>(p.y), settings, canvas);
    graphics->EndFrame();
}

// Both platforms against the direct drawing on the current video driver, timed by clock; the
// labels end in suffix. Returns false when the direct drawing could not start.
bool Compare(const std::string& suffix, double target, BenchTiming::Clock clock)
{
    const std::vector<Placement> places = Placements();
    const std::vector<std::uint32_t> pixels = SpritePixels();
    auto* copy = new std::uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), copy);
    Image sprite(copy, Size, Size, true, false);
    std::unique_ptr<DirectDrawing> direct;
    std::string directName;

    for (unsigned kind : {2u, 1u})
    {
        const std::string name = kind == 2 ? "hardware" : "software";
        IGraphicsPlatform* graphics = StartPlatform(kind);
        const std::string described = Host::DescribeDisplayRenderer();
        std::printf("%s platform's renderer: %s\n", name.c_str(), described.c_str());
        if (!direct)
        {
            // The renderer the game's display picked here, shown as it shows it.
            direct = std::make_unique<DirectDrawing>(places, pixels, described.substr(0, described.find(' ')),
                                                     Host::IsDisplayShownFromMemory());
            if (!direct->Ready())
            {
                std::fprintf(stderr, "FAILED: SDL_Renderer did not start: %s\n", SDL_GetError());
                BenchTiming::ReportCheck("direct SDL_Renderer started" + suffix, false);
                if (graphics)
                {
                    graphics->Shutdown();
                    delete graphics;
                }
                return false;
            }
            directName = direct->RendererName();
            std::printf("direct SDL_Renderer: %s%s\n", directName.c_str(),
                        direct->ShownFromMemory() ? ", window shown from memory" : "");
        }
        const std::string versus = name + " platform frame vs direct SDL " + directName + suffix;
        double ratio = -1;
        Host::DisplayCounters before{}, after{};
        std::vector<Host::PresentInfo> shown;
        if (graphics)
        {
            const auto platformFrame = [&] { PlatformFrame(graphics, kind, places, &sprite); };
            const auto directFrame = [&] { direct->Frame(); };
            const BenchTiming::Pair pair = BenchTiming::MeasurePair(directFrame, platformFrame, 5, 15, clock);
            const bool processor = clock == BenchTiming::Clock::Processor;
            std::printf("%s platform frame%s: %.1f us, direct %.1f us%s\n", name.c_str(), suffix.c_str(), pair.ours,
                        pair.reference, processor ? " of processor time" : "");
            ratio = pair.ratio;
            if (processor)
            {
                const BenchTiming::Pair wall = BenchTiming::MeasurePair(directFrame, platformFrame, 5, 15);
                std::printf("%s platform frame%s: %.1f us, direct %.1f us by the wall clock\n", name.c_str(),
                            suffix.c_str(), wall.ours, wall.reference);
                BenchTiming::ReportInfo(versus + ", wall clock", wall.ratio);
            }
            // What the platform does on frames of sprites it has drawn before.
            before = Host::GetDisplayCounters();
            Host::SetPresentHook([&](const Host::PresentInfo& info) { shown.push_back(info); });
            for (int i = 0; i < 5; ++i)
                platformFrame();
            Host::SetPresentHook(nullptr);
            after = Host::GetDisplayCounters();
            graphics->Shutdown();
            delete graphics;
        }
        if (kind == 2)
        {
            BenchTiming::Report(versus, ratio, false, target);
            BenchTiming::ReportCheck("hardware: no texture state set on repeated frames" + suffix,
                                     graphics && after.textureStateCalls == before.textureStateCalls);
        }
        else
        {
            BenchTiming::ReportInfo(versus, ratio);
            // The frame reaches the screen by its upload alone: no copy into the back buffer, now
            // or at the next frame.
            const bool oneCopy = !shown.empty() && std::all_of(shown.begin(), shown.end(), [](const auto& info) {
                return info.copies == 1;
            }) && after.settledBlits == before.settledBlits;
            BenchTiming::ReportCheck("software: one whole-frame copy per frame" + suffix, graphics && oneCopy);
        }
        BenchTiming::ReportCheck(name + " platform: started and began every frame" + suffix,
                                 graphics && missedFrames[kind] == 0);
        if (missedFrames[kind] > 0)
            std::fprintf(stderr, "FAILED: platform %u: %d frames did not begin\n", kind, missedFrames[kind]);
        missedFrames[kind] = 0;
    }
    return true;
}

// onDisplay: on the X display, timed by processor time.
int RunHere(const std::string& suffix, bool onDisplay)
{
    auto platform = std::make_unique<Win32ApplicationPlatform>();
    platform->Initialize();
    Compare(suffix, 1.2, onDisplay ? BenchTiming::Clock::Processor : BenchTiming::Clock::Wall);
    platform->Shutdown();
    return BenchTiming::ExitStatus();
}

// The X display's run in a child process on a virtual display.
void RunOnVirtualDisplay()
{
    const std::string suffix = ", X display";
    const VirtualDisplay::Display display("1024x768x24");
    if (display.Name().empty())
    {
        BenchTiming::ReportSkipped("hardware platform frame vs direct SDL" + suffix,
                                   VirtualDisplay::Display::MissingReason());
        return;
    }
    std::fflush(stdout);
    const int status = display.Run("--x-display");
    // Exit status 1 is a failed check the child printed itself.
    if (status == 1)
        ++BenchTiming::Failures();
    else if (status != 0)
        BenchTiming::ReportCheck("the run finished" + suffix, false);
}

}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--x-display") == 0)
        return RunHere(", X display", true);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RunHere("", false);
    RunOnVirtualDisplay();
    return BenchTiming::ExitStatus();
}
