/*
 * Implements the DirectDraw 7 objects over a DisplayContext per window. The DirectDraw object
 * acquires the context in SetCooperativeLevel, and every surface and device made from it holds a
 * context reference that its destructor releases. Surfaces are memory pixel buffers, either their
 * own or memory the caller provides; display modes only set a logical picture size that is shown
 * scaled to the desktop. BltFast copies pixels, but a same-layout whole-surface copy is deferred
 * by recording the source in shows; Blt and Flip hand a back buffer to PresentBackBuffer. Lost
 * surfaces return DDERR_SURFACELOST until Restore or RestoreAllSurfaces clears the flag.
 */
#include "Platform/Host/HostDDraw.h"

#include "Platform/Host/HostDisplayShared.h"
#include "Platform/Host/HostWindowState.h"

#include <algorithm>
#include <cstring>

namespace Host {

// DirectDraw object.

HRESULT DirectDrawCreateEx(const void* driverGuid, IDirectDraw7** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (driverGuid)
        return E_INVALIDARG;  // only the primary display exists here
    // SDL video must already be initialised; this call does not initialise it.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return E_FAIL;
    *out = new IDirectDraw7();
    return DD_OK;
}

IDirectDraw7::~IDirectDraw7()
{
    ReleaseContext(context);
}

HRESULT IDirectDraw7::SetCooperativeLevel(HWND window, unsigned flags)
{
    if (!window)
        return E_INVALIDARG;
    // The flags are recorded even when the window stays the same.
    level = flags;
    if (context && context->window == window)
        return DD_OK;
    // The new context is acquired before the old one is released, so a failure keeps the old
    // context.
    DisplayContext* next = AcquireContext(window);
    if (!next)
        return E_FAIL;
    ReleaseContext(context);
    context = next;
    // Leaving fullscreen clears any logical size that SetDisplayMode set.
    if (!(flags & DDSCL_FULLSCREEN) && context->logicalWidth > 0)
        RestoreDisplayMode();
    return DD_OK;
}

HRESULT IDirectDraw7::GetDisplayMode(DDSURFACEDESC2* desc)
{
    if (!desc)
        return E_INVALIDARG;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || !GetDesktopSize(&mode.w, &mode.h))
        return E_FAIL;
    *desc = DDSURFACEDESC2();
    desc->dwWidth = static_cast<std::uint32_t>(mode.w);
    desc->dwHeight = static_cast<std::uint32_t>(mode.h);
    desc->hasPixelFormat = true;
    desc->ddpfPixelFormat = DisplayFormat();
    // A 4-byte SDL mode is reported as 32 bits; e.g. SDL_PIXELFORMAT_RGB888 has 24 bits in 4 bytes
    // and is reported as 32.
    desc->ddpfPixelFormat.dwRGBBitCount =
        SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : static_cast<std::uint32_t>(SDL_BITSPERPIXEL(mode.format));
    return DD_OK;
}

HRESULT IDirectDraw7::EnumDisplayModes(bool (*callback)(const DDSURFACEDESC2& mode, void* context), void* user)
{
    if (!callback)
        return E_INVALIDARG;
    // An overridden desktop has its own size as its only mode.
    const bool overridden = TheWindowState().desktopWidth > 0;
    const int count = overridden ? 1 : SDL_GetNumDisplayModes(0);
    // Modes that fail to query are skipped; the callback returns false to stop the listing.
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        if (overridden ? SDL_GetDesktopDisplayMode(0, &mode) != 0 || !GetDesktopSize(&mode.w, &mode.h)
                       : SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        DDSURFACEDESC2 desc;
        desc.dwWidth = static_cast<std::uint32_t>(mode.w);
        desc.dwHeight = static_cast<std::uint32_t>(mode.h);
        desc.hasPixelFormat = true;
        desc.ddpfPixelFormat = DisplayFormat();
        desc.ddpfPixelFormat.dwRGBBitCount =
            SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : static_cast<std::uint32_t>(SDL_BITSPERPIXEL(mode.format));
        if (!callback(desc, user))
            break;
    }
    return DD_OK;
}

HRESULT IDirectDraw7::SetDisplayMode(int width, int height, int bits, int, unsigned)
{
    // Depths of 8 bits or less are rejected; the refresh rate and flags are ignored.
    if (!context || width <= 0 || height <= 0 || bits <= 8)
        return E_INVALIDARG;
    // The desktop keeps its resolution: the picture of this size is shown scaled to it.
    context->logicalWidth = width;
    context->logicalHeight = height;
    return DD_OK;
}

HRESULT IDirectDraw7::SetPresentSize(int width, int height)
{
    if (!context || width <= 0 || height <= 0)
        return E_INVALIDARG;
    return SetDisplayMode(width, height, 32, 0, 0);
}

HRESULT IDirectDraw7::RestoreDisplayMode()
{
    if (!context)
        return DD_OK;
    // A zero logical size makes primary surfaces made afterwards take the window size.
    context->logicalWidth = 0;
    context->logicalHeight = 0;
    return DD_OK;
}

HRESULT IDirectDraw7::CreateSurface(const DDSURFACEDESC2& desc, IDirectDrawSurface7** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT injected = TakeInjected(DisplayCall::CreateSurface))
        return injected;
    if (!context)
        return E_FAIL;
    auto* data = new IDirectDrawSurface7::Data();
    data->context = context;
    data->caps = desc.dwCaps;
    data->caps2 = desc.dwCaps2;
    // Without a pixel format the surface takes the display format.
    data->format = desc.hasPixelFormat ? desc.ddpfPixelFormat : DisplayFormat();
    data->primary = (desc.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0;
    const int bits = static_cast<int>(data->format.dwRGBBitCount);
    if (bits != 16 && bits != 24 && bits != 32)
    {
        delete data;
        return E_INVALIDARG;
    }
    data->bytesPerPixel = bits / 8;
    if (data->primary)
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(context->sdlWindow, &w, &h);
        // A primary surface gets no pixel buffer here, only a size: the logical size when one is
        // set, otherwise the window size.
        data->width = context->logicalWidth > 0 ? context->logicalWidth : w;
        data->height = context->logicalWidth > 0 ? context->logicalHeight : h;
    }
    else
    {
        data->width = static_cast<int>(desc.dwWidth);
        data->height = static_cast<int>(desc.dwHeight);
        if (data->width <= 0 || data->height <= 0 || data->width > 16384 || data->height > 16384)
        {
            delete data;
            return E_INVALIDARG;
        }
        if (desc.lpSurface)
        {
            // Caller memory needs a pitch that covers at least one row. It stays owned by the
            // caller, and clientMemory makes Unlock count writes into it as drawing.
            if (desc.lPitch < data->width * data->bytesPerPixel)
            {
                delete data;
                return E_INVALIDARG;
            }
            data->pitch = desc.lPitch;
            data->bits = static_cast<std::uint8_t*>(desc.lpSurface);
            data->clientMemory = true;
        }
        else
        {
            // The pitch is rounded up to a multiple of 4, e.g. width 5 at 3 bytes is 15, which
            // becomes 16. The pixels start zeroed.
            data->pitch = (data->width * data->bytesPerPixel + 3) & ~3;
            data->memory.assign(static_cast<size_t>(data->pitch) * data->height, 0);
            data->bits = data->memory.data();
        }
    }
    auto* surface = new IDirectDrawSurface7();
    surface->data = data;
    // Listed in the context so RestoreAllSurfaces reaches it; the destructor removes it and
    // releases the reference.
    context->surfaces.push_back(surface);
    ++context->references;

    // One back buffer is made whatever the count, with the primary's size and the display format.
    // If that fails, the primary is released and the error is returned.
    if (data->primary && (desc.dwCaps & DDSCAPS_FLIP) && desc.dwBackBufferCount > 0)
    {
        DDSURFACEDESC2 backDesc;
        backDesc.dwWidth = static_cast<std::uint32_t>(data->width);
        backDesc.dwHeight = static_cast<std::uint32_t>(data->height);
        backDesc.dwCaps = DDSCAPS_3DDEVICE;
        IDirectDrawSurface7* back = nullptr;
        if (HRESULT result = CreateSurface(backDesc, &back); result != DD_OK)
        {
            surface->Release();
            return result;
        }
        data->backBuffer = back;
    }
    *out = surface;
    return DD_OK;
}

HRESULT IDirectDraw7::TestCooperativeLevel()
{
    if (HRESULT injected = TakeInjected(DisplayCall::TestCooperativeLevel))
        return injected;
    // No context, or a renderer that is gone, reports DDERR_NOEXCLUSIVEMODE.
    return context && LiveRenderer(context) ? DD_OK : DDERR_NOEXCLUSIVEMODE;
}

HRESULT IDirectDraw7::RestoreAllSurfaces()
{
    ++TheDisplay().counters.restoreAllSurfaces;
    if (!context)
        return DD_OK;
    for (IDirectDrawSurface7* surface : context->surfaces)
        SurfaceAccess::Of(surface)->lost = false;
    context->presentLost = false;
    return DD_OK;
}

// Surfaces.

IDirectDrawSurface7::~IDirectDrawSurface7()
{
    // Saved before data is deleted, because ReleaseContext needs it last.
    DisplayContext* context = data->context;
    SettleReaders(this);
    if (data->backBuffer)
        data->backBuffer->Release();
    if (data->texture && LiveRenderer(context))
        SDL_DestroyTexture(data->texture);
    auto& list = context->surfaces;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete data;
    ReleaseContext(context);
}

HRESULT IDirectDrawSurface7::GetSurfaceDesc(DDSURFACEDESC2* desc)
{
    if (!desc)
        return E_INVALIDARG;
    *desc = DDSURFACEDESC2();
    desc->dwWidth = static_cast<std::uint32_t>(data->width);
    desc->dwHeight = static_cast<std::uint32_t>(data->height);
    desc->lPitch = data->pitch;
    desc->dwCaps = data->caps;
    desc->dwCaps2 = data->caps2;
    desc->hasPixelFormat = true;
    desc->ddpfPixelFormat = data->format;
    return DD_OK;
}

// The rectangle and flags are ignored: the whole surface is always locked.
HRESULT IDirectDrawSurface7::Lock(const void*, DDSURFACEDESC2* desc, unsigned, void*)
{
    if (!desc)
        return E_INVALIDARG;
    if (HRESULT injected = TakeInjected(DisplayCall::Lock))
        return injected;
    if (data->lost)
        return DDERR_SURFACELOST;
    // A surface that is already locked cannot be locked again until Unlock.
    if (!data->bits || data->locked)
        return E_FAIL;
    Settle(data);
    SettleReaders(this);
    GetSurfaceDesc(desc);
    desc->lpSurface = data->bits;
    data->locked = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface7::Unlock(const void*)
{
    if (!data->locked)
        return E_FAIL;
    data->locked = false;
    // Whatever was written, the device texture is uploaded again on its next use.
    data->textureDirty = true;
    // Rows written into the caller's own memory are drawing, not a copy.
    data->copies = data->clientMemory ? 0 : 1;
    return DD_OK;
}

HRESULT IDirectDrawSurface7::BltFast(int x, int y, IDirectDrawSurface7* source, const void*, unsigned)
{
    if (HRESULT injected = TakeInjected(DisplayCall::BltFast))
        return injected;
    if (!source)
        return E_INVALIDARG;
    Data& from = *source->data;
    if (data->lost || from.lost)
        return DDERR_SURFACELOST;
    if (!data->bits || !from.bits || data->locked || from.locked || source == this)
        return E_FAIL;
    // A matching layout lets rows be copied with memcpy; otherwise each pixel is converted through
    // ARGB.
    const bool same = SameLayout(data->format, from.format);
    SettleReaders(this);
    Settle(&from);
    if (same && x == 0 && y == 0 && from.width == data->width && from.height == data->height && !data->renderTarget)
    {
        // The whole picture: copied only when it is used otherwise than presented.
        data->shows = source;
        data->showsPresented = false;
        data->textureDirty = true;
        return DD_OK;
    }
    Settle(data);
    // Clipped to the destination. Example: x -10, source width 50, destination width 40 gives left
    // 0, right 40, reading from source column 10.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + from.width, data->width), bottom = std::min(y + from.height, data->height);
    if (right <= left || bottom <= top)
        return DD_OK;
    for (int row = top; row < bottom; ++row)
    {
        const std::uint8_t* in =
            from.bits + static_cast<size_t>(row - y) * from.pitch + static_cast<size_t>(left - x) * from.bytesPerPixel;
        std::uint8_t* out =
            data->bits + static_cast<size_t>(row) * data->pitch + static_cast<size_t>(left) * data->bytesPerPixel;
        if (same)
        {
            std::memcpy(out, in, static_cast<size_t>(right - left) * data->bytesPerPixel);
            continue;
        }
        for (int col = left; col < right; ++col, in += from.bytesPerPixel, out += data->bytesPerPixel)
            WriteRaw(out, data->bytesPerPixel,
                     FromArgb(ToArgb(ReadRaw(in, from.bytesPerPixel), from.format), data->format));
    }
    // Counts how many copies the picture has passed through since it was drawn.
    data->copies = from.copies + 1;
    data->textureDirty = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface7::Blt(const RECT*, IDirectDrawSurface7* source, const void*, unsigned, void*)
{
    // The rectangle is ignored; the whole source is presented.
    if (!data->primary || !source)
        return E_INVALIDARG;
    if (data->lost)
        return DDERR_SURFACELOST;
    return PresentBackBuffer(data->context, source);
}

HRESULT IDirectDrawSurface7::Flip(IDirectDrawSurface7*, unsigned)
{
    if (!data->primary || !data->backBuffer)
        return E_INVALIDARG;
    if (data->lost)
        return DDERR_SURFACELOST;
    return PresentBackBuffer(data->context, data->backBuffer);
}

HRESULT IDirectDrawSurface7::GetAttachedSurface(unsigned, IDirectDrawSurface7** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = data->backBuffer;
    if (!data->backBuffer)
        return E_FAIL;
    data->backBuffer->AddRef();
    return DD_OK;
}

HRESULT IDirectDrawSurface7::Restore()
{
    // Only the flag is cleared; the pixels are left as they were.
    data->lost = false;
    return DD_OK;
}

}
