#pragma once
// Private to the host layer: what the DirectDraw and Direct3D stand-ins (HostDDraw.cpp,
// HostD3D.cpp) share, the display core that holds it (HostDisplayShared.cpp) and the display's
// test hooks (HostDisplayTestHooks.cpp). Never included outside Source/Platform/Host.
#include "Platform/Host/HostD3D.h"
#include "Platform/Host/HostDDraw.h"
#include "Platform/Host/HostTestHooks.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Host {

// The display of one window: its renderer and every surface made for it. Reference counted by
// the DirectDraw objects and surfaces bound to it.
struct DisplayContext
{
    HWND window = nullptr;
    SDL_Window* sdlWindow = nullptr;
    Uint32 sdlWindowId = 0;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTexture = nullptr;  // the software frame, shown by present
    int frameWidth = 0;
    int frameHeight = 0;
    // The device's picture while it is shown scaled: drawn here at the picture's size, then
    // copied once to the window by present.
    SDL_Texture* pictureTarget = nullptr;
    unsigned pictureGeneration = 0;
    int logicalWidth = 0;  // the picture's fixed size (the full-screen mode's); 0: the window's
    int logicalHeight = 0;
    bool presentLost = false;  // the next present reports a lost surface
    unsigned generation = 1;  // grows with every renderer rebuild
    std::thread::id rendererThread;  // the only thread that may use the renderer
    std::vector<IDirectDrawSurface7*> surfaces;
    int references = 0;
};

struct IDirectDrawSurface7::Data
{
    DisplayContext* context = nullptr;
    bool primary = false;
    std::uint32_t caps = 0;
    std::uint32_t caps2 = 0;
    int width = 0;
    int height = 0;
    DDPIXELFORMAT format;
    int bytesPerPixel = 4;
    int pitch = 0;
    std::vector<std::uint8_t> memory;  // the surface's own pixels, unless the caller gave some
    std::uint8_t* bits = nullptr;  // the pixels: memory's, or the caller's
    bool clientMemory = false;
    // A whole-surface blit not yet made: the surface shows this source's pixels until either is
    // locked, blitted into or destroyed, and a present uploads straight from the source.
    IDirectDrawSurface7* shows = nullptr;
    // The pending blit has been presented: when its source changes it is dropped, not made, as
    // a back buffer's pixels are not kept past a present (a flip leaves an older picture there).
    bool showsPresented = false;
    int copies = 0;  // copies the picture went through; see PresentInfo
    bool lost = false;
    bool locked = false;
    bool renderTarget = false;  // a device draws into the renderer for it
    IDirectDrawSurface7* backBuffer = nullptr;  // of a full-screen primary
    SDL_Texture* texture = nullptr;  // device copy of a texture surface
    unsigned textureGeneration = 0;
    bool textureDirty = true;
    int textureScaleMode = -1;  // 1 linear, 0 nearest
    // The texture's blend mode and colour and alpha modulation as last set (-1: not known), so
    // that a draw sets only what changes.
    int textureBlendMode = -1;
    std::int64_t textureModulation = -1;  // 0xAARRGGBB
    bool textureOpaque = false;  // every pixel of the last upload had alpha 255 (or no alpha)
};

struct SurfaceAccess
{
    static IDirectDrawSurface7::Data* Of(IDirectDrawSurface7* surface) { return surface ? surface->data : nullptr; }
};

struct Injection
{
    HRESULT code = DD_OK;
    int remaining = 0;
};

// Every window's display context, and what the test hooks inject, count and capture.
struct DisplayState
{
    std::map<HWND, DisplayContext*> contexts;
    Injection injected[static_cast<int>(DisplayCall::Count)];
    DisplayCounters counters = {};
    bool capture = false;
    std::vector<std::uint32_t> captured;  // the picture
    int capturedWidth = 0;
    int capturedHeight = 0;
    std::vector<std::uint32_t> capturedWindow;  // the whole window, bars included
    int capturedWindowWidth = 0;
    int capturedWindowHeight = 0;
    int maxTextureOverride = 0;
    bool watching = false;
    std::function<void(const PresentInfo&)> presentHook;
};

DisplayState& TheDisplay();
// Renderer uses refused because they came from another thread than the renderer's.
extern std::atomic<int> offThreadRendererCalls;

// What the window renderers of this process turned out to be.
struct RendererChoice
{
    bool softwareRasterizer = false;  // SDL's OpenGL is a rasterizer on the processor: not used
    std::string glRenderer;  // GL_RENDERER of the last OpenGL renderer seen
};

RendererChoice& TheRendererChoice();

// The window's renderer (made when the window has none yet); false when none can be made.
bool MakeRenderer(DisplayContext* context);
// Destroys the device textures, the frame texture and the picture texture of a context.
void DropDeviceTextures(DisplayContext* context);
// The window's context with a reference added, made with its renderer when it has none; null
// without a display window.
DisplayContext* AcquireContext(HWND window);
// The 32-bit layout of the display: 0x00RRGGBB.
DDPIXELFORMAT DisplayFormat();
// Settles every pending blit that reads the surface, before it changes or goes.
void SettleReaders(IDirectDrawSurface7* source);

// Pixel layouts (HostPixelLayout.cpp): a pixel of 1 to 4 bytes, and conversions to and from
// 0xAARRGGBB through the masks of a format.
std::uint32_t ReadRaw(const std::uint8_t* p, int bytes);
void WriteRaw(std::uint8_t* p, int bytes, std::uint32_t value);
std::uint32_t ToArgb(std::uint32_t raw, const DDPIXELFORMAT& format);
std::uint32_t FromArgb(std::uint32_t argb, const DDPIXELFORMAT& format);
bool SameLayout(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b);
bool IsPlainArgb(const DDPIXELFORMAT& format);
// One row of a surface as 0xAARRGGBB words (alpha forced opaque for display).
void RowToArgb(const IDirectDrawSurface7::Data& data, int y, std::uint32_t* out);

// The id of the SDL window that shows a window on screen; 0 for child and message-only windows.
unsigned GetDisplayWindowId(HWND window);
// Makes a pending whole-surface blit into the surface now.
void Settle(IDirectDrawSurface7::Data* data);
// The renderer of a context when its window still lives; null otherwise.
SDL_Renderer* LiveRenderer(DisplayContext* context);
// An injected result for the call, or DD_OK (consumes one).
HRESULT TakeInjected(DisplayCall call);
// The device copy of a texture surface, made or refilled from memory when needed; null when
// the surface is not a texture or the renderer refuses it. Its scale mode, blend mode and
// modulation are set by each draw as far as the draw needs them.
SDL_Texture* DeviceTexture(IDirectDrawSurface7* surface);
// Points the renderer at where the device draws: the window when the picture fills it 1:1,
// else the picture texture. Called as a device frame starts.
void SelectPictureTarget(DisplayContext* context);
// Shows the back buffer (a render target or a memory surface) in the context's window.
HRESULT PresentBackBuffer(DisplayContext* context, IDirectDrawSurface7* backBuffer);
int MaxTextureSize(DisplayContext* context);
void CountTextureUpload();
void CountTextureStateCall();
// Drops one reference; the last one destroys the renderer and the context.
void ReleaseContext(DisplayContext* context);

}
