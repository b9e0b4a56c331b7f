#pragma once
#include "Base/Rect.h"
#include "Base/Vector2.h"
#include "Platform/Host/HostD3D.h"
#include "Platform/Host/HostDDraw.h"
#include "Platform/Host/HostWindow.h"

namespace Tavrin {

// The single owner of the DirectDraw and Direct3D objects of the process: the DirectDraw
// object, the primary surface and its back buffer, and while 3D is in use the device with its
// render states. Both graphics platforms drive the one instance; it lives from the first
// CreateGraphicsPlatform until exit. Main thread only.
class CDisplay
{
public:
    CDisplay();
    ~CDisplay();
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    static bool Exists();
    static CDisplay& Get();

    // flags bit 0: full screen (mode required). Throws after releasing what was made.
    void Initialize(Host::HWND window, const void* driverGuid, int device, const Host::DDSURFACEDESC2* mode,
                    unsigned flags);
    void SetupFullScreen(Host::HWND window, int width, int height, int bits);
    void SetupWindowed(Host::HWND window, int width, int height);
    // Render states when 3D is on, then RestoreResource on every display resource.
    void SetupDevice();

    void SetUse3D(bool on) { use3D = on; }
    bool GetUse3D() const { return use3D; }

    Host::HRESULT Clear();
    Host::HRESULT BeginScene();
    // EndScene (3D), then flip or blit; a lost surface is restored and still reported.
    Host::HRESULT Present();
    // 0x8200000C when the device or DirectDraw kept other references, else 0.
    Host::HRESULT ReleaseAll();
    // Texture filter and clip planes, when they differ from what the device has.
    void UpdateFilterAndClip();
    // The texture size the device needs for an image of w x h.
    Vector2<int> GetTextureSize(int width, int height);

    Host::IDirectDraw7* GetDirectDraw() const { return directDraw; }
    Host::IDirect3DDevice7* GetDevice() const { return device; }
    Host::IDirectDrawSurface7* GetBackBuffer() const { return backBuffer; }
    Host::HWND GetWindow() const { return window; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsFullScreen() const { return fullScreen != 0; }
    void SetRequestedClip(const Rect<int>& clip) { requestedClip = clip; }
    const Rect<int>& GetRequestedClip() const { return requestedClip; }
    int GetRequestedFilter() const { return requestedFilter; }
    const Host::DDPIXELFORMAT& GetOpaqueTextureFormat() const { return opaqueTextureFormat; }
    const Host::DDPIXELFORMAT& GetAlphaTextureFormat() const { return alphaTextureFormat; }
    bool HasOpaqueTextureFormat() const { return opaqueTextureFormat.dwRGBBitCount != 0; }

    // The clip rectangle that means "no clipping".
    static Rect<int> NoClip() { return Rect<int>(-1, -1, 2147483647, 2147483647); }

private:
    void SetInitialDeviceState();
    void FindTextureFormats();

    Host::HWND window = nullptr;
    int fullScreen = 0;
    int width = 0;
    int height = 0;
    Host::IDirectDraw7* directDraw = nullptr;
    Host::IDirect3DDevice7* device = nullptr;
    Host::IDirectDrawSurface7* primary = nullptr;
    Host::IDirectDrawSurface7* backBuffer = nullptr;
    int appliedFilter = -1;
    int requestedFilter = 0;
    Rect<int> appliedClip = Rect<int>(0, 0, 0, 0);
    Rect<int> requestedClip = NoClip();
    Host::DDPIXELFORMAT opaqueTextureFormat;
    Host::DDPIXELFORMAT alphaTextureFormat;
    bool use3D = true;
    int windowedWidth = 0;  // the mode's size for a windowed set-up
    int windowedHeight = 0;
};

}
