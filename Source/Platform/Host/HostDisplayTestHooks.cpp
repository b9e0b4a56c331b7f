// The display's test hooks: injected results, a simulated device reset, the counters, the
// captured pictures and the renderer's pick.
#include "Platform/Host/HostTestHooks.h"

#include "Platform/Host/HostDisplayShared.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace Host {

// A later call for the same display call replaces the slot's code and count; DisplayCall::Count is
// the size of the slot table rather than a real call, so it is ignored.
void InjectDisplayResult(DisplayCall call, HRESULT code, int count)
{
    if (call == DisplayCall::Count)
        return;
    Injection& slot = TheDisplay().injected[static_cast<int>(call)];
    slot.code = code;
    slot.remaining = count;
}

void ClearInjectedDisplayResults()
{
    // Each slot is reset to a default-constructed Injection, which drops every pending injected
    // result at once.
    for (Injection& slot : TheDisplay().injected)
        slot = Injection();
}

// Only contexts whose renderer still lives take part. A context whose replacement renderer cannot
// be made is left with a null renderer and does not count. The result is true when at least one
// context got a new renderer.
bool SimulateDeviceReset()
{
    bool any = false;
    for (auto& entry : TheDisplay().contexts)
    {
        DisplayContext* context = entry.second;
        if (!LiveRenderer(context))
            continue;
        // Device textures are dropped while their renderer still exists, before it is destroyed.
        DropDeviceTextures(context);
        SDL_DestroyRenderer(context->renderer);
        context->renderer = nullptr;
        if (!MakeRenderer(context))
            continue;
        // The generation bump and presentLost mark the context as reset for code that checks them
        // later.
        ++context->generation;
        context->presentLost = true;
        for (IDirectDrawSurface7* surface : context->surfaces)
        {
            IDirectDrawSurface7::Data* data = SurfaceAccess::Of(surface);
            // Surfaces with DDSCAPS2_TEXTUREMANAGE keep their contents across the reset; every
            // other surface of the context is marked lost.
            if (!(data->caps2 & DDSCAPS2_TEXTUREMANAGE))
                data->lost = true;
        }
        any = true;
    }
    return any;
}

void SetPresentHook(std::function<void(const PresentInfo&)> hook)
{
    TheDisplay().presentHook = std::move(hook);
}

DisplayCounters GetDisplayCounters()
{
    // A copy of the counters, with offThreadRendererCalls taken from the atomic counter at this
    // moment.
    DisplayCounters counters = TheDisplay().counters;
    counters.offThreadRendererCalls = offThreadRendererCalls.load();
    return counters;
}

void SetPresentCapture(bool on)
{
    DisplayState& state = TheDisplay();
    state.capture = on;
    // Turning capture off discards both captured pictures and their sizes; turning it on keeps
    // whatever was captured before.
    if (!on)
    {
        state.captured.clear();
        state.capturedWidth = state.capturedHeight = 0;
        state.capturedWindow.clear();
        state.capturedWindowWidth = state.capturedWindowHeight = 0;
    }
}

namespace {

bool ReadCaptured(const std::vector<std::uint32_t>& captured, int capturedWidth, int capturedHeight,
                  std::uint32_t* pixels, int capacity, int* width, int* height)
{
    // A width of zero or less means nothing was captured yet.
    if (capturedWidth <= 0)
        return false;
    if (width)
        *width = capturedWidth;
    if (height)
        *height = capturedHeight;
    const size_t count = static_cast<size_t>(capturedWidth) * capturedHeight;
    // A null buffer is a size query: the sizes are written and the call succeeds.
    if (!pixels)
        return true;
    // The sizes are already written when this fails. For example, a 4 x 3 capture needs a capacity
    // of at least 12, so a capacity of 10 returns false but still reports 4 and 3.
    if (capacity < 0 || static_cast<size_t>(capacity) < count || captured.size() < count)
        return false;
    std::copy(captured.begin(), captured.begin() + static_cast<std::ptrdiff_t>(count), pixels);
    return true;
}

}

bool ReadLastPresented(std::uint32_t* pixels, int capacity, int* width, int* height)
{
    const DisplayState& state = TheDisplay();
    return ReadCaptured(state.captured, state.capturedWidth, state.capturedHeight, pixels, capacity, width, height);
}

bool ReadLastShownWindow(std::uint32_t* pixels, int capacity, int* width, int* height)
{
    const DisplayState& state = TheDisplay();
    return ReadCaptured(state.capturedWindow, state.capturedWindowWidth, state.capturedWindowHeight, pixels, capacity,
                        width, height);
}

void SetMaxTextureSizeOverride(int size)
{
    // A negative size is stored as 0.
    TheDisplay().maxTextureOverride = std::max(size, 0);
}

// Counted here so that both stand-ins share one set of counters.
void CountTextureUpload()
{
    ++TheDisplay().counters.textureUploads;
}

void CountTextureStateCall()
{
    ++TheDisplay().counters.textureStateCalls;
}

bool IsSoftwareRasterizer(const char* glRenderer)
{
    if (!glRenderer)
        return false;
    std::string name(glRenderer);
    // The match is case-insensitive: the name is lowered first, so "Mesa LLVMPIPE" matches
    // "llvmpipe".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

namespace {

// The first window's display whose renderer still lives.
DisplayContext* FirstLiveContext()
{
    for (const auto& entry : TheDisplay().contexts)
        if (LiveRenderer(entry.second))
            return entry.second;
    return nullptr;
}

}

bool IsDisplayShownFromMemory()
{
    DisplayContext* context = FirstLiveContext();
    SDL_RendererInfo info;
    // True only for a software renderer on the first live context, with the
    // framebuffer-acceleration hint off (an unset hint counts as on).
    if (!context || SDL_GetRendererInfo(context->renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return false;
    // SDL keeps the texture it shows an accelerated window surface through under this name.
    return !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE) &&
           !SDL_GetWindowData(context->sdlWindow, "_SDL_WindowTextureData");
}

std::string DescribeDisplayRenderer()
{
    DisplayContext* context = FirstLiveContext();
    SDL_RendererInfo info;
    // "none" is returned when no context has a live renderer, when SDL cannot describe it, or when
    // it has no name.
    if (!context || SDL_GetRendererInfo(context->renderer, &info) != 0 || !info.name)
        return "none";
    std::string text = info.name;
    const RendererChoice& choice = TheRendererChoice();
    // Comparing only the first six characters lets every renderer name that begins with "opengl"
    // take this branch.
    if (text.compare(0, 6, "opengl") == 0)
        text += " (GL renderer " + choice.glRenderer + ")";
    else if (choice.softwareRasterizer)
        text += " (OpenGL here is " + choice.glRenderer + ", rasterized on the processor: not used)";
    if (IsDisplayShownFromMemory())
        text += ", window shown from memory";
    return text;
}

}
