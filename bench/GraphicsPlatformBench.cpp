// A frame of 500 alpha-blended 64 x 64 sprites in an 800 x 600 window, drawn through the
// hardware platform, through the software platform (draw, convert, present), and by
// SDL_Renderer directly with the same picture, in the same run: each platform's frames alternate
// in batches with the direct ones and the ratio is platform / direct (1.0 is as fast, above is
// slower). The direct drawing has the renderer the game's display picks on the video driver, and
// is shown the same way (SDL's software renderer shown from memory where the display passes
// OpenGL on the processor over): the engine against plain SDL calls doing the same work, each line
// named by that renderer. Runs twice: headless under SDL's dummy video driver, then on a virtual X
// display of 1920 x 1080 (Xvfb, started here), skipped with the reason printed where Xvfb is
// missing. On the X display the ratios are of processor time, every thread of the process, as
// OpenGL on the processor draws on several threads at once, which the wall clock hides (its ratio
// is printed beside, as information).
// On the X display also the present path, as a player's frames take it: each platform full
// screen, as the game starts, presenting its 800 x 600 picture scaled to the whole 1920 x 1080
// window with nothing drawn but one pixel, against SDL alone presenting the same pixels in the
// same window with the same renderer (the calls a minimal program makes: the picture uploaded to
// a texture, or for the hardware platform drawn into a target texture, the bars filled, the
// picture copied scaled between them, presented), in alternating batches, each side counted as
// the processor time of this process and of the X server (target: PresentTarget). The frames of
// LevelBench and StartupBench are judged against presenting alone through the platform, which a
// slower present path moves on both sides; this line judges that path.
// TAVRIN_BENCH_DISPLAY names an X display to use instead of starting one. A platform that does
// not start or a frame that does not begin makes the run fail (exit status 1): its time would be
// the time of drawing nothing. TAVRIN_BENCH_DOUBLE=present adds one scaled copy of the picture to
// the window at each of the platform's presents, =sprites draws the sprites twice a frame
// (DoubleWork.h).
#include "Application/Looper.h"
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
#include "DoubleWork.h"
#include "PresentAgain.h"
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
// The platform presenting its full-screen frame at most this many times SDL alone presenting the
// same pixels, the X server's processor time on both sides. On an AMD EPYC Zen 5 under KVM it
// read 0.97-1.06 in thirteen runs (both platforms), and 1.49-1.67 with one more scaled copy of the
// picture at each present (TAVRIN_BENCH_DOUBLE=present, or that copy added to the host's
// present: 1.58-1.60).
constexpr double PresentTarget = 1.2;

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

// The platform of the kind in an 800 x 600 window, or full screen as the game starts.
IGraphicsPlatform* StartPlatform(unsigned kind, bool fullScreen = false)
{
    static unsigned chosenKind = 0;
    chosenKind = kind;
    Window::SetPlatformFactory([](unsigned) { return CreateDisplayGraphicsPlatform(chosenKind); });
    if (CDisplay::Exists())
        CDisplay::Get().SetUse3D(true);
    Window::ResetState();
    Window::SetMode(fullScreen ? WindowMode{1, 2, Width, Height} : WindowMode{0, 1, Width, Height});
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
    static const bool twice = DoubleWork::Doubled("sprites");
    for (int pass = 0; pass < (twice ? 2 : 1); ++pass)
        for (const Placement& p : places)
            DrawImage(sprite, static_cast<float>(p.x), static_cast<float>(p.y), settings, canvas);
    graphics->EndFrame();
}

// Both platforms against the direct drawing on the current video driver, timed by clock; the
// labels end in suffix. Returns false when the direct drawing could not start.
bool Compare(const std::string& suffix, double target, BenchTiming::Clock clock)
{
    DoubleWork::Announce("sprites", "the platforms draw their 500 sprites twice a frame");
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

// The window the platform shows its frames in: the one window with a renderer.
SDL_Window* PlatformWindow()
{
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            if (SDL_GetRenderer(window))
                return window;
    return nullptr;
}

// Where a picture of width x height shows in a window of windowWidth x windowHeight: as large as
// it fits, centred, bars left and right or above and below.
SDL_Rect Letterbox(int windowWidth, int windowHeight, int width, int height)
{
    SDL_Rect shown = {0, 0, windowWidth, windowHeight};
    if (windowWidth * height > windowHeight * width)
        shown.w = (width * windowHeight + height / 2) / height;
    else
        shown.h = (height * windowWidth + width / 2) / width;
    shown.x = (windowWidth - shown.w) / 2;
    shown.y = (windowHeight - shown.h) / 2;
    return shown;
}

// SDL alone showing an 800 x 600 picture scaled to a full-screen window with the window's own
// renderer, as a minimal program does: the picture uploaded to a texture at each frame (what the
// software platform presents), or drawn into a target texture at each frame, cleared and one
// pixel filled (what the hardware platform presents); then the bars filled black, the picture
// copied once between them, presented. It leaves the renderer drawing into the window.
class PlainPresent
{
public:
    // picture: 0xAARRGGBB rows of Width x Height; upload: the software platform's way.
    PlainPresent(SDL_Window* window, bool upload, const std::vector<std::uint32_t>& picture)
        : renderer(window ? SDL_GetRenderer(window) : nullptr),
          upload(upload),
          picture(picture)
    {
        if (!renderer || picture.size() != size_t(Width) * Height)
            return;
        const Uint32 format = SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                         : SDL_PIXELFORMAT_ARGB8888;
        texture = SDL_CreateTexture(renderer, format, upload ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                    Width, Height);
        if (!texture)
            return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSizeInPixels(window, &windowWidth, &windowHeight);
        shown = Letterbox(windowWidth, windowHeight, Width, Height);
        const auto bar = [&](int x, int y, int w, int h) {
            if (w > 0 && h > 0)
                bars.push_back(SDL_Rect{x, y, w, h});
        };
        bar(0, 0, windowWidth, shown.y);
        bar(0, shown.y + shown.h, windowWidth, windowHeight - shown.y - shown.h);
        bar(0, shown.y, shown.x, shown.h);
        bar(shown.x + shown.w, shown.y, windowWidth - shown.x - shown.w, shown.h);
        sdlWindow = window;
    }
    ~PlainPresent()
    {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    PlainPresent(const PlainPresent&) = delete;
    PlainPresent& operator=(const PlainPresent&) = delete;

    bool Ready() const { return texture != nullptr; }

    // One frame; shown, when given, receives the whole window as presented.
    bool Frame(std::vector<std::uint32_t>* shownWindow = nullptr)
    {
        bool ok = true;
        if (upload)
            ok = SDL_UpdateTexture(texture, nullptr, picture.data(), Width * 4) == 0;
        else
        {
            ok = SDL_SetRenderTarget(renderer, texture) == 0;
            const std::uint32_t clear = picture.back(), pixel = picture.front();
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, Uint8(clear >> 16), Uint8(clear >> 8), Uint8(clear), 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255);
            const SDL_Rect corner = {0, 0, 1, 1};
            SDL_RenderFillRect(renderer, &corner);
            SDL_SetRenderTarget(renderer, nullptr);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRects(renderer, bars.data(), int(bars.size()));
        ok = SDL_RenderCopy(renderer, texture, nullptr, &shown) == 0 && ok;
        if (shownWindow)
        {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(sdlWindow, &w, &h);
            shownWindow->assign(size_t(w) * h, 0);
            ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shownWindow->data(), w * 4) == 0 &&
                 ok;
        }
        SDL_RenderPresent(renderer);
        return ok;
    }

    // One more copy of the picture scaled into the window, not presented (the doubled work of
    // the present line, made at each of the platform's presents).
    void ExtraCopy()
    {
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        if (target)
            SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, texture, nullptr, &shown);
        SDL_RenderFlush(renderer);
        if (target)
            SDL_SetRenderTarget(renderer, target);
    }

private:
    SDL_Renderer* renderer = nullptr;
    SDL_Window* sdlWindow = nullptr;
    bool upload;
    const std::vector<std::uint32_t>& picture;
    SDL_Texture* texture = nullptr;
    SDL_Rect shown = {};
    std::vector<SDL_Rect> bars;
};

// Each platform full screen presenting its frame again against SDL alone presenting the same
// pixels in the same window, on the X display: processor time of this process and of the X
// server in alternating batches, the median of the rounds' ratios.
void ComparePresent(Win32ApplicationPlatform& platform, const std::string& suffix)
{
    const std::vector<Placement> places = Placements();
    const std::vector<std::uint32_t> pixels = SpritePixels();
    auto* copy = new std::uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), copy);
    Image sprite(copy, Size, Size, true, false);
    const char* display = std::getenv("DISPLAY");
    const pid_t server = display ? VirtualDisplay::ServerProcess(display) : -1;
    const bool extraCopy =
        DoubleWork::Announce("present", "one more scaled copy of the picture at each of the platform's presents");
    for (unsigned kind : {1u, 2u})
    {
        const std::string name = kind == 2 ? "hardware" : "software";
        const std::string line = name + " platform full-screen 1920x1080 present";
        IGraphicsPlatform* graphics = StartPlatform(kind, true);
        while (platform.HasMessage())
            platform.ProcessMessage(&GetLooper());
        SDL_Window* window = PlatformWindow();
        int windowWidth = 0, windowHeight = 0;
        if (window)
            SDL_GetWindowSizeInPixels(window, &windowWidth, &windowHeight);
        BenchTiming::ReportCheck(line + ": platform started full screen" + suffix,
                                 graphics && window && windowWidth == 1920 && windowHeight == 1080);
        if (!graphics || !window)
            continue;
        // A picture in the frame (the software platform keeps it; the hardware one clears it at
        // each frame's start), then the picture as the platform presents it again.
        PlatformFrame(graphics, kind, places, &sprite);
        Host::SetPresentCapture(true);
        PresentAgain::Frame();
        std::vector<std::uint32_t> picture(size_t(Width) * Height), platformWindow(size_t(1920) * 1080);
        int w = 0, h = 0, ww = 0, wh = 0;
        const bool captured = Host::ReadLastPresented(picture.data(), int(picture.size()), &w, &h) && w == Width &&
                              h == Height &&
                              Host::ReadLastShownWindow(platformWindow.data(), int(platformWindow.size()), &ww, &wh);
        Host::SetPresentCapture(false);
        PlainPresent plain(window, kind == 1, picture);
        std::vector<std::uint32_t> plainWindow;
        const bool same = captured && plain.Ready() && plain.Frame(&plainWindow) && plainWindow == platformWindow;
        BenchTiming::ReportCheck(line + ": SDL alone showed the same window" + suffix, same);
        if (!plain.Ready())
        {
            graphics->Shutdown();
            delete graphics;
            continue;
        }
        if (extraCopy)
            Host::SetPresentHook([&plain](const Host::PresentInfo&) { plain.ExtraCopy(); });
        int missed = 0;
        const auto batch = [&](bool platformSide) {
            const VirtualDisplay::Usage start = VirtualDisplay::ReadUsage(server);
            for (int i = 0; i < 10; ++i)
                missed += (platformSide ? PresentAgain::Frame() : plain.Frame()) ? 0 : 1;
            return VirtualDisplay::UsageSince(start, server);
        };
        batch(true);
        batch(false);
        std::vector<double> ratios, ours, reference, oursServer, referenceServer;
        bool serverRead = true;
        for (int round = 0; round < 21; ++round)
        {
            VirtualDisplay::Usage platformSide, plainSide;
            if (round % 2)
            {
                plainSide = batch(false);
                platformSide = batch(true);
            }
            else
            {
                platformSide = batch(true);
                plainSide = batch(false);
            }
            serverRead = serverRead && platformSide.server >= 0.0 && plainSide.server >= 0.0;
            ratios.push_back(platformSide.WithServer() / plainSide.WithServer());
            ours.push_back(platformSide.process * 1e5);
            reference.push_back(plainSide.process * 1e5);
            oursServer.push_back(std::max(platformSide.server, 0.0) * 1e5);
            referenceServer.push_back(std::max(plainSide.server, 0.0) * 1e5);
        }
        Host::SetPresentHook(nullptr);
        std::printf("%s platform, full-screen present: processor time of the process %.1f us, of the X server %.1f us; "
                    "SDL alone %.1f us, X server %.1f us; ratio %.3f\n",
                    name.c_str(), BenchTiming::Median(ours), BenchTiming::Median(oursServer),
                    BenchTiming::Median(reference), BenchTiming::Median(referenceServer), BenchTiming::Median(ratios));
        BenchTiming::ReportCheck(line + ": every frame presented" + suffix, missed == 0);
        BenchTiming::ReportCheck(line + ": X server's processor time read" + suffix, serverRead);
        BenchTiming::Report(line + " + X server vs SDL alone + X server" + suffix, BenchTiming::Median(ratios), false,
                            PresentTarget);
        BenchTiming::ReportInfo(line + ", process + X server, us" + suffix,
                                BenchTiming::Median(ours) + BenchTiming::Median(oursServer));
        graphics->Shutdown();
        delete graphics;
    }
}

// onDisplay: on the X display, timed by processor time.
int RunHere(const std::string& suffix, bool onDisplay)
{
    auto platform = std::make_unique<Win32ApplicationPlatform>();
    platform->Initialize();
    Compare(suffix, 1.2, onDisplay ? BenchTiming::Clock::Processor : BenchTiming::Clock::Wall);
    if (onDisplay)
        ComparePresent(*platform, suffix);
    platform->Shutdown();
    return BenchTiming::ExitStatus();
}

// The X display's run in a child process on a virtual display.
void RunOnVirtualDisplay()
{
    const std::string suffix = ", X display";
    const VirtualDisplay::Display display("1920x1080x24");
    if (display.Name().empty())
    {
        BenchTiming::ReportSkipped("hardware platform frame vs direct SDL" + suffix,
                                   VirtualDisplay::Display::MissingReason());
        for (const char* kind : {"software", "hardware"})
            BenchTiming::ReportSkipped(std::string(kind) + " platform full-screen 1920x1080 present" + suffix,
                                       VirtualDisplay::Display::MissingReason());
        return;
    }
    std::printf("X display %s, 1920 x 1080, %s\n", display.Name().c_str(), display.DescribePlacement().c_str());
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
