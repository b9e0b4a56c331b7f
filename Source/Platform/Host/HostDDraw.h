#pragma once
#include "Platform/Host/HostWindow.h"
#include <cstdint>

// The DirectDraw 7 stand-in: display modes of the host's display, plain surfaces in memory in
// 32-, 24- and 16-bit layouts with lock, unlock and fast blit, and a primary surface that
// presents the back buffer in the window. Calls answer with the DirectDraw result codes below;
// a lost device (a reset of the window's renderer) makes surfaces report DDERR_SURFACELOST
// until they are restored. Main thread only.
namespace Host {

using HRESULT = std::int32_t;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1u);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);
constexpr HRESULT DDERR_LOWCOLORSCREEN = static_cast<HRESULT>(0x8876023Cu);  // 8 bits or fewer
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = static_cast<HRESULT>(0x88760245u);
constexpr HRESULT DDERR_WRONGMODE = static_cast<HRESULT>(0x8876024Bu);
constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x887602A1u);

// Cooperative levels.
constexpr unsigned DDSCL_FULLSCREEN = 0x0001;
constexpr unsigned DDSCL_ALLOWREBOOT = 0x0002;
constexpr unsigned DDSCL_NORMAL = 0x0008;
constexpr unsigned DDSCL_EXCLUSIVE = 0x0010;
constexpr unsigned DDSCL_FPUSETUP = 0x0200;

// Surface capabilities.
constexpr unsigned DDSCAPS_COMPLEX = 0x0008;
constexpr unsigned DDSCAPS_FLIP = 0x0010;
constexpr unsigned DDSCAPS_OFFSCREENPLAIN = 0x0040;
constexpr unsigned DDSCAPS_PRIMARYSURFACE = 0x0200;
constexpr unsigned DDSCAPS_TEXTURE = 0x1000;
constexpr unsigned DDSCAPS_3DDEVICE = 0x2000;
constexpr unsigned DDSCAPS2_TEXTUREMANAGE = 0x0010;

// Pixel-format flags.
constexpr unsigned DDPF_ALPHAPIXELS = 0x0001;
constexpr unsigned DDPF_RGB = 0x0040;

// Lock and blit flags (waiting is what this host always does).
constexpr unsigned DDLOCK_WAIT = 0x0001;
constexpr unsigned DDLOCK_WRITEONLY = 0x0020;
constexpr unsigned DDBLT_WAIT = 0x01000000;
constexpr unsigned DDBLTFAST_NOCOLORKEY = 0x0000;
constexpr unsigned DDBLTFAST_WAIT = 0x0010;
constexpr unsigned DDFLIP_WAIT = 0x0001;

struct DDPIXELFORMAT
{
    std::uint32_t dwFlags = 0;
    std::uint32_t dwRGBBitCount = 0;
    std::uint32_t dwRBitMask = 0;
    std::uint32_t dwGBitMask = 0;
    std::uint32_t dwBBitMask = 0;
    std::uint32_t dwRGBAlphaBitMask = 0;
};

// A surface description: what CreateSurface asks for, what GetSurfaceDesc and Lock give.
struct DDSURFACEDESC2
{
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::int32_t lPitch = 0;  // bytes per row
    // Set by Lock. Given to CreateSurface (with lPitch) for a surface over the caller's memory,
    // which must outlive the surface; the caller may write it without locking.
    void* lpSurface = nullptr;
    std::uint32_t dwBackBufferCount = 0;
    std::uint32_t dwCaps = 0;
    std::uint32_t dwCaps2 = 0;
    bool hasPixelFormat = false;  // when false CreateSurface takes the display's format
    DDPIXELFORMAT ddpfPixelFormat;
};

class IDirectDrawSurface7;
class IDirect3DDevice7;
struct DisplayContext;

// The objects below start with one reference; Release deletes at 0 and gives the count left.
class RefCounted
{
public:
    unsigned long AddRef() { return ++count; }
    unsigned long Release()
    {
        const unsigned long left = --count;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

private:
    unsigned long count = 1;
};

class IDirectDraw7 : public RefCounted
{
public:
    // Binds the object to the window's display (creating its renderer); windowed or full screen.
    HRESULT SetCooperativeLevel(HWND window, unsigned flags);
    // The desktop mode: size and bit depth.
    HRESULT GetDisplayMode(DDSURFACEDESC2* desc);
    // Calls back once per display mode (width, height, bits) of the display; stops when the
    // callback gives false.
    HRESULT EnumDisplayModes(bool (*callback)(const DDSURFACEDESC2& mode, void* context), void* context);
    // Full screen only: the presented picture is scaled to the window at this size.
    HRESULT SetDisplayMode(int width, int height, int bits, int refresh, unsigned flags);
    HRESULT RestoreDisplayMode();
    // Windowed: the picture has this size and is scaled to the window's client area, however
    // the window is sized.
    HRESULT SetPresentSize(int width, int height);
    HRESULT CreateSurface(const DDSURFACEDESC2& desc, IDirectDrawSurface7** surface);
    // DD_OK, or the code a test injected.
    HRESULT TestCooperativeLevel();
    HRESULT RestoreAllSurfaces();
    // Creates the device that draws into the back buffer (the renderer of the window).
    HRESULT CreateDevice(IDirectDrawSurface7* renderTarget, IDirect3DDevice7** device);

private:
    friend HRESULT DirectDrawCreateEx(const void* driverGuid, IDirectDraw7** out);
    IDirectDraw7() = default;
    ~IDirectDraw7() override;
    DisplayContext* context = nullptr;
    unsigned level = 0;
};

// driverGuid: null for the primary display (the only driver of this host).
HRESULT DirectDrawCreateEx(const void* driverGuid, IDirectDraw7** out);

class IDirectDrawSurface7 : public RefCounted
{
public:
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc);
    // The whole surface; desc receives the pointer and the pitch.
    HRESULT Lock(const void* rect, DDSURFACEDESC2* desc, unsigned flags, void* event);
    HRESULT Unlock(const void* rect);
    // Copies the whole source to (x, y), converting between layouts when they differ.
    HRESULT BltFast(int x, int y, IDirectDrawSurface7* source, const void* sourceRect, unsigned flags);
    // On the primary: presents source (the back buffer) in the window.
    HRESULT Blt(const RECT* destination, IDirectDrawSurface7* source, const void* sourceRect, unsigned flags,
                void* effects);
    // On the primary of a full-screen chain: presents the back buffer.
    HRESULT Flip(IDirectDrawSurface7* target, unsigned flags);
    // The back buffer of a primary surface (with a reference added).
    HRESULT GetAttachedSurface(unsigned caps, IDirectDrawSurface7** out);
    HRESULT Restore();

    struct Data;  // the host's own record

private:
    friend class IDirectDraw7;
    friend struct SurfaceAccess;
    IDirectDrawSurface7() = default;
    ~IDirectDrawSurface7() override;
    Data* data = nullptr;
};

}
