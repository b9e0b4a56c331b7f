// The display core that the DirectDraw and Direct3D stand-ins share: each window's context and
// renderer, the renderer's pick, pending whole-surface blits and the present of the back buffer.
#include "Platform/Host/HostDisplayShared.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Host {

std::atomic<int> offThreadRendererCalls{0};

DisplayState& TheDisplay()
{
    static DisplayState state;
    return state;
}

RendererChoice& TheRendererChoice()
{
    static RendererChoice choice;
    return choice;
}

namespace {

// A reset reported by the renderer itself: the textures are gone, surfaces count as lost.
int SDLCALL WatchResets(void*, SDL_Event* event)
{
    if (event->type != SDL_RENDER_DEVICE_RESET && event->type != SDL_RENDER_TARGETS_RESET)
        return 1;
    for (auto& entry : TheDisplay().contexts)
    {
        DisplayContext* context = entry.second;
        context->presentLost = true;
        if (event->type == SDL_RENDER_DEVICE_RESET)
            ++context->generation;
        for (IDirectDrawSurface7* surface : context->surfaces)
        {
            IDirectDrawSurface7::Data* data = SurfaceAccess::Of(surface);
            if (!(data->caps2 & DDSCAPS2_TEXTUREMANAGE))
                data->lost = true;
        }
    }
    return 1;
}

// The display window behind a host window.
SDL_Window* FindDisplayWindow(HWND window)
{
    const unsigned id = GetDisplayWindowId(window);
    return id ? SDL_GetWindowFromID(id) : nullptr;
}

// GL_RENDERER of an OpenGL renderer, whose context is current once it is made; empty for
// any other renderer.
std::string GLRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The window surface SDL's software renderer draws into is shown from memory (shared memory on
// X), not handed to an OpenGL renderer as a texture at every present.
void ShowWindowSurfaceFromMemory()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The window's renderer as SDL picks it, unless that is OpenGL rasterized on the processor:
// then SDL's software renderer, which draws into the window surface that the display shows
// from shared memory. OpenGL on the processor costs a whole-window copy through fresh memory
// at every present on top of its drawing. A renderer named in SDL_RENDER_DRIVER is kept; a
// named software renderer is shown from memory too.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window)
{
    RendererChoice& choice = TheRendererChoice();
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named && SDL_strcasecmp(named, "software") == 0)
        ShowWindowSurfaceFromMemory();
    if (!choice.softwareRasterizer || (named && *named))
    {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer)
            return nullptr;
        const std::string gl = GLRendererName(renderer);
        if (!gl.empty())
            choice.glRenderer = gl;
        if ((named && *named) || !IsSoftwareRasterizer(gl.c_str()))
            return renderer;
        SDL_DestroyRenderer(renderer);
        choice.softwareRasterizer = true;
    }
    ShowWindowSurfaceFromMemory();
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
        return renderer;
    return SDL_CreateRenderer(window, -1, 0);
}

// Everything the renderer draws into now (the picture texture, or the window), read back into
// a buffer of that size.
void CaptureTarget(SDL_Renderer* renderer, std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    width = height = 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    const SDL_Rect area = {0, 0, w, h};
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return;
    width = w;
    height = h;
}

// A picture in memory, as the software frame presents it.
void CaptureMemory(const IDirectDrawSurface7::Data& picture)
{
    DisplayState& state = TheDisplay();
    state.captured.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y)
        RowToArgb(picture, y, state.captured.data() + static_cast<size_t>(y) * picture.width);
    state.capturedWidth = picture.width;
    state.capturedHeight = picture.height;
}

// The window's size in pixels, whatever the renderer draws into now.
void WindowPixels(DisplayContext* context, int* width, int* height)
{
    *width = *height = 0;
    SDL_GetWindowSizeInPixels(context->sdlWindow, width, height);
}

// The format of the picture textures: the window's own when it is 32-bit RGB with the same byte
// order (alpha or none), so that the software renderer scales the picture with its plain
// stretch instead of converting each pixel on the way.
Uint32 PictureFormat(DisplayContext* context)
{
    const Uint32 window = SDL_GetWindowPixelFormat(context->sdlWindow);
    return window == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

// Copies the picture to the window once, scaled into its rectangle, and paints the bars around
// it black. The renderer draws into the window.
void ShowPicture(SDL_Renderer* renderer, SDL_Texture* picture, int pictureWidth, int pictureHeight, int windowWidth,
                 int windowHeight)
{
    const RECT shown = GetPictureRect(windowWidth, windowHeight, pictureWidth, pictureHeight);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Rect bars[4];
    int count = 0;
    const auto bar = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            bars[count++] = SDL_Rect{x, y, w, h};
    };
    bar(0, 0, windowWidth, shown.top);
    bar(0, shown.bottom, windowWidth, windowHeight - shown.bottom);
    bar(0, shown.top, shown.left, shown.bottom - shown.top);
    bar(shown.right, shown.top, windowWidth - shown.right, shown.bottom - shown.top);
    if (count > 0)
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRects(renderer, bars, count);
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const SDL_Rect where = {shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
    SDL_RenderCopy(renderer, picture, nullptr, &where);
}

}

bool MakeRenderer(DisplayContext* context)
{
    context->renderer = SDL_GetRenderer(context->sdlWindow);
    if (!context->renderer)
        context->renderer = CreateWindowRenderer(context->sdlWindow);
    if (!context->renderer)
        return false;
    context->rendererThread = std::this_thread::get_id();
    SDL_SetRenderDrawBlendMode(context->renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void DropDeviceTextures(DisplayContext* context)
{
    for (IDirectDrawSurface7* surface : context->surfaces)
    {
        IDirectDrawSurface7::Data* data = SurfaceAccess::Of(surface);
        if (data->texture && LiveRenderer(context))
            SDL_DestroyTexture(data->texture);
        data->texture = nullptr;
    }
    if (context->frameTexture && LiveRenderer(context))
        SDL_DestroyTexture(context->frameTexture);
    context->frameTexture = nullptr;
    if (SDL_Renderer* renderer = LiveRenderer(context); renderer && context->pictureTarget)
    {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(context->pictureTarget);
    }
    context->pictureTarget = nullptr;
}

DisplayContext* AcquireContext(HWND window)
{
    DisplayState& state = TheDisplay();
    auto found = state.contexts.find(window);
    if (found != state.contexts.end() && LiveRenderer(found->second))
    {
        ++found->second->references;
        return found->second;
    }
    SDL_Window* sdlWindow = FindDisplayWindow(window);
    if (!sdlWindow)
        return nullptr;
    if (!state.watching)
    {
        SDL_AddEventWatch(WatchResets, nullptr);
        state.watching = true;
    }
    auto* context = new DisplayContext();
    context->window = window;
    context->sdlWindow = sdlWindow;
    context->sdlWindowId = SDL_GetWindowID(sdlWindow);
    if (!MakeRenderer(context))
    {
        delete context;
        return nullptr;
    }
    context->references = 1;
    if (found != state.contexts.end())
        found->second->window = nullptr;  // a stale context of a window that was made again
    state.contexts[window] = context;
    return context;
}

DDPIXELFORMAT DisplayFormat()
{
    DDPIXELFORMAT format;
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 32;
    format.dwRBitMask = 0x00FF0000;
    format.dwGBitMask = 0x0000FF00;
    format.dwBBitMask = 0x000000FF;
    return format;
}

// Settles every pending blit that reads the surface, before it changes or goes.
void SettleReaders(IDirectDrawSurface7* source)
{
    IDirectDrawSurface7::Data* data = SurfaceAccess::Of(source);
    for (IDirectDrawSurface7* surface : data->context->surfaces)
    {
        IDirectDrawSurface7::Data* reader = SurfaceAccess::Of(surface);
        if (reader->shows != source)
            continue;
        if (reader->showsPresented)
            reader->shows = nullptr;
        else
            Settle(reader);
    }
}

void SelectPictureTarget(DisplayContext* context)
{
    SDL_Renderer* renderer = LiveRenderer(context);
    if (!renderer)
        return;
    int windowWidth = 0, windowHeight = 0;
    WindowPixels(context, &windowWidth, &windowHeight);
    const int width = context->logicalWidth > 0 ? context->logicalWidth : windowWidth;
    const int height = context->logicalWidth > 0 ? context->logicalHeight : windowHeight;
    if (context->pictureTarget && context->pictureGeneration != context->generation)
        context->pictureTarget = nullptr;  // belonged to a renderer that is gone
    SDL_Texture* wanted = nullptr;
    if (width > 0 && height > 0 && (width != windowWidth || height != windowHeight))
    {
        int w = 0, h = 0;
        if (context->pictureTarget &&
            (SDL_QueryTexture(context->pictureTarget, nullptr, nullptr, &w, &h) != 0 || w != width || h != height))
        {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_DestroyTexture(context->pictureTarget);
            context->pictureTarget = nullptr;
        }
        if (!context->pictureTarget)
        {
            context->pictureTarget =
                SDL_CreateTexture(renderer, PictureFormat(context), SDL_TEXTUREACCESS_TARGET, width, height);
            if (context->pictureTarget)
                SDL_SetTextureScaleMode(context->pictureTarget, SDL_ScaleModeNearest);
            context->pictureGeneration = context->generation;
        }
        // Without one (a renderer that has no targets) the picture is drawn unscaled.
        wanted = context->pictureTarget;
    }
    if (SDL_GetRenderTarget(renderer) != wanted)
        SDL_SetRenderTarget(renderer, wanted);
}

void Settle(IDirectDrawSurface7::Data* data)
{
    if (!data || !data->shows)
        return;
    const IDirectDrawSurface7::Data& from = *SurfaceAccess::Of(data->shows);
    data->shows = nullptr;
    for (int y = 0; y < data->height; ++y)
        std::memcpy(data->bits + static_cast<size_t>(y) * data->pitch, from.bits + static_cast<size_t>(y) * from.pitch,
                    static_cast<size_t>(data->width) * data->bytesPerPixel);
    data->copies = from.copies + 1;
    ++TheDisplay().counters.settledBlits;
}

SDL_Renderer* LiveRenderer(DisplayContext* context)
{
    if (!context || !context->renderer)
        return nullptr;
    // SDL renderers and their textures belong to the thread that made them: a call from any
    // other (a loading thread) is refused and counted rather than let into SDL.
    if (std::this_thread::get_id() != context->rendererThread)
    {
        offThreadRendererCalls.fetch_add(1);
        return nullptr;
    }
    SDL_Window* window = SDL_GetWindowFromID(context->sdlWindowId);
    if (window != context->sdlWindow || SDL_GetRenderer(window) != context->renderer)
        return nullptr;
    return context->renderer;
}

void ReleaseContext(DisplayContext* context)
{
    if (!context || --context->references > 0)
        return;
    DropDeviceTextures(context);
    if (SDL_Renderer* renderer = LiveRenderer(context))
        SDL_DestroyRenderer(renderer);
    DisplayState& state = TheDisplay();
    auto found = state.contexts.find(context->window);
    if (found != state.contexts.end() && found->second == context)
        state.contexts.erase(found);
    delete context;
}

HRESULT TakeInjected(DisplayCall call)
{
    Injection& slot = TheDisplay().injected[static_cast<int>(call)];
    if (slot.remaining <= 0)
        return DD_OK;
    --slot.remaining;
    return slot.code;
}

int MaxTextureSize(DisplayContext* context)
{
    if (TheDisplay().maxTextureOverride > 0)
        return TheDisplay().maxTextureOverride;
    SDL_RendererInfo info;
    SDL_Renderer* renderer = LiveRenderer(context);
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        return std::min(info.max_texture_width, info.max_texture_height);
    return 16384;  // the software renderer has no limit of its own
}

HRESULT PresentBackBuffer(DisplayContext* context, IDirectDrawSurface7* backBuffer)
{
    if (HRESULT injected = TakeInjected(DisplayCall::Present))
        return injected;
    if (context->presentLost)
    {
        context->presentLost = false;
        return DDERR_SURFACELOST;
    }
    SDL_Renderer* renderer = LiveRenderer(context);
    IDirectDrawSurface7::Data* back = SurfaceAccess::Of(backBuffer);
    if (!renderer || !back)
        return E_FAIL;
    if (back->lost)
        return DDERR_SURFACELOST;
    DisplayState& state = TheDisplay();
    int windowWidth = 0, windowHeight = 0;
    WindowPixels(context, &windowWidth, &windowHeight);
    SDL_Texture* drawnInto = nullptr;
    int copies = 0;
    if (!back->renderTarget)
    {
        // A pending whole-surface blit is presented straight from its source.
        const IDirectDrawSurface7::Data* picture = back->shows ? SurfaceAccess::Of(back->shows) : back;
        if (!context->frameTexture || context->frameWidth != back->width || context->frameHeight != back->height)
        {
            if (context->frameTexture)
                SDL_DestroyTexture(context->frameTexture);
            // The frame's rows are 0xAARRGGBB words; the texture's alpha (if any) is not used.
            context->frameTexture = SDL_CreateTexture(renderer, PictureFormat(context), SDL_TEXTUREACCESS_STREAMING,
                                                      back->width, back->height);
            context->frameWidth = back->width;
            context->frameHeight = back->height;
            if (!context->frameTexture)
                return DDERR_OUTOFVIDEOMEMORY;
        }
        if (IsPlainArgb(picture->format))
            SDL_UpdateTexture(context->frameTexture, nullptr, picture->bits, picture->pitch);
        else
        {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(context->frameTexture, nullptr, &pixels, &pitch) != 0)
                return E_FAIL;
            for (int y = 0; y < back->height; ++y)
                RowToArgb(*picture, y,
                          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch));
            SDL_UnlockTexture(context->frameTexture);
        }
        copies = picture->copies + 1;
        back->showsPresented = back->shows != nullptr;
        if (state.capture)
            CaptureMemory(*picture);
        if (SDL_GetRenderTarget(renderer))
            SDL_SetRenderTarget(renderer, nullptr);
        ShowPicture(renderer, context->frameTexture, back->width, back->height, windowWidth, windowHeight);
    }
    else
    {
        // The device drew the picture either straight into the window (1:1) or into the
        // picture texture, which goes to the window now in one scaled copy.
        drawnInto = SDL_GetRenderTarget(renderer);
        if (state.capture)
            CaptureTarget(renderer, state.captured, state.capturedWidth, state.capturedHeight);
        if (drawnInto)
        {
            int w = 0, h = 0;
            SDL_QueryTexture(drawnInto, nullptr, nullptr, &w, &h);
            SDL_SetRenderTarget(renderer, nullptr);
            ShowPicture(renderer, drawnInto, w, h, windowWidth, windowHeight);
        }
    }
    if (state.capture)
        CaptureTarget(renderer, state.capturedWindow, state.capturedWindowWidth, state.capturedWindowHeight);
    SDL_RenderPresent(renderer);
    if (drawnInto)
        SDL_SetRenderTarget(renderer, drawnInto);  // the next frame draws into the picture again
    ++state.counters.presents;
    if (state.presentHook)
        state.presentHook(PresentInfo{back->width, back->height, copies});
    return DD_OK;
}

}
