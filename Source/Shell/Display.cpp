/*
 * Keeps the process's one display. The constructor records the new instance in theDisplay, the
 * destructor or the shutdown singleton destructor clears it, and Exists and Get read it.
 * SetupFullScreen and SetupWindowed first release everything, then Initialize makes the DirectDraw
 * object, sets the cooperative level and builds the primary surface and back buffer. With 3D on it
 * also makes the device, and SetInitialDeviceState then sets render state. A frame runs Clear,
 * BeginScene, drawing, then Present. ReleaseAll has every DisplayResource drop its device memory
 * before the COM objects go, SetupDevice asks them to restore, and requested filter and clip reach
 * the device only through UpdateFilterAndClip.
 */
#include "Shell/Display.h"

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Base/Singleton.h"
#include "Shell/DisplayResource.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tavrin {

using namespace Host;

namespace {

// The live display, or null. The constructor sets it and the destructor clears it, so Exists and
// Get depend on it.
CDisplay* theDisplay = nullptr;

// The only device of this host: the window's renderer, taken as the hardware device.
constexpr int HardwareDevice = 1;

// Has every registered resource give up its device memory. ReleaseAll calls this before the device
// and surfaces are released, while they still exist.
void ReleaseResources()
{
    // A copy of the registry, so a resource created or destroyed during ReleaseResource changes
    // the registry and not the list being walked.
    const std::vector<DisplayResource*> resources = DisplayResource::GetAll();
    for (DisplayResource* resource : resources)
        resource->ReleaseResource();
}

// One enumerated display mode: size in pixels and colour depth in bits.
struct DisplayMode
{
    int width;
    int height;
    int bits;
};

// Enumeration callback: context must point to a std::vector<DisplayMode>, which receives each
// reported mode. It returns true for every mode.
bool CollectMode(const DDSURFACEDESC2& mode, void* context)
{
    static_cast<std::vector<DisplayMode>*>(context)->push_back({static_cast<int>(mode.dwWidth),
                                                                static_cast<int>(mode.dwHeight),
                                                                static_cast<int>(mode.ddpfPixelFormat.dwRGBBitCount)});
    return true;
}

// Names the set pixel-format flags for the log, each followed by ", ", so non-empty text ends with
// a separator. It is empty when neither flag is set.
std::string FormatFlags(const DDPIXELFORMAT& format)
{
    std::string text;
    if (format.dwFlags & DDPF_ALPHAPIXELS)
        text += "DDPF_ALPHAPIXELS, ";
    if (format.dwFlags & DDPF_RGB)
        text += "DDPF_RGB, ";
    return text;
}

std::string MaskDigits(const DDPIXELFORMAT& format)
{
    std::string text;
    // Appends the bit count of each non-zero mask in alpha, red, green, blue order; masks with no
    // bits add nothing. For the alpha format built below this gives "8888".
    for (std::uint32_t mask : {format.dwRGBAlphaBitMask, format.dwRBitMask, format.dwGBitMask, format.dwBBitMask})
    {
        int bits = 0;
        // Counts set bits by clearing the lowest one each pass, so 0x00FF0000 takes eight passes.
        for (; mask; mask &= mask - 1)
            ++bits;
        if (bits)
            text += std::to_string(bits);
    }
    return text;
}

}

// Registered with the order SingletonOrderDisplay. Its DestroySingleton deletes the display the
// factory made with new.
class CDisplaySingletonDestructor : public Internal::SingletonDestructor
{
public:
    CDisplaySingletonDestructor() : SingletonDestructor(SingletonOrderDisplay) {}
    // Deleting null does nothing when no display was made. Otherwise the destructor releases
    // everything and clears theDisplay.
    void DestroySingleton() override { delete theDisplay; }
};

static CDisplaySingletonDestructor displaySingletonDestructor;

CDisplay::CDisplay()
{
    // A second instance would replace the first here; the factory only makes one when Exists is
    // false.
    theDisplay = this;
}

CDisplay::~CDisplay()
{
    // Releases resources and COM objects before the pointer is cleared. The check keeps a replaced
    // older instance from clearing a newer one's entry.
    ReleaseAll();
    if (theDisplay == this)
        theDisplay = nullptr;
}

bool CDisplay::Exists()
{
    return theDisplay != nullptr;
}

// Dereferences without a check, so callers test Exists first, as the canvas and the factory do.
CDisplay& CDisplay::Get()
{
    return *theDisplay;
}

void CDisplay::Initialize(HWND newWindow, const void* driverGuid, int deviceKind, const DDSURFACEDESC2* mode,
                          unsigned flags)
{
    // A window and a nonzero device kind are required, and full screen (bit 0 of flags) also needs
    // a mode. This throw comes before the try, so nothing is released for it.
    if (!newWindow || !deviceKind || ((flags & 1) && !mode))
        throw TAVRIN_ERROR("Invalid arguments passed to CDisplay::Initialize");
    window = newWindow;
    // Stored as 0 or 1 from bit 0; IsFullScreen and Present branch on it.
    fullScreen = static_cast<int>(flags & 1);
    try
    {
        // 3D is kept only for the hardware device kind. Once cleared, use3D stays false until
        // SetUse3D turns it on again, so later set-ups are 2D as well.
        if (use3D && deviceKind != HardwareDevice)
            use3D = false;

        HRESULT result = DirectDrawCreateEx(driverGuid, &directDraw);
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "Could not create DirectDraw");
        // Full screen takes exclusive control of the display, while windowed shares it.
        // DDSCL_FPUSETUP is added in both cases.
        const unsigned level = fullScreen ? (DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE) : DDSCL_NORMAL;
        result = directDraw->SetCooperativeLevel(window, level | DDSCL_FPUSETUP);
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "Could not set cooperative level");
        DDSURFACEDESC2 desktop;
        result = directDraw->GetDisplayMode(&desktop);
        // Desktops of 8 bits or fewer are refused. If the desktop mode cannot be read, this check
        // is skipped.
        if (result == DD_OK && desktop.ddpfPixelFormat.dwRGBBitCount <= 8)
            throw com_error(__FILE__, __LINE__, static_cast<long>(DDERR_LOWCOLORSCREEN),
                            "Screen is in 256 color or less mode.");

        if (fullScreen)
        {
            // In full screen the mode's size becomes the picture size that GetWidth and GetHeight
            // report.
            width = static_cast<int>(mode->dwWidth);
            height = static_cast<int>(mode->dwHeight);
            result =
                directDraw->SetDisplayMode(width, height, static_cast<int>(mode->ddpfPixelFormat.dwRGBBitCount), 0, 0);
            if (result != DD_OK)
                throw com_error(__FILE__, __LINE__, result, "Could not set display mode.");
            DDSURFACEDESC2 desc;
            // A flipping chain of the primary plus two back buffers, usable as a 3D target, which
            // Present cycles with Flip.
            desc.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
            desc.dwBackBufferCount = 2;
            result = directDraw->CreateSurface(desc, &primary);
            if (result == DDERR_OUTOFVIDEOMEMORY)
                throw com_error(__FILE__, __LINE__, result, "Out of video memory creating primary fullscreen surface");
            if (result != DD_OK)
                throw com_error(__FILE__, __LINE__, result, "Could not create primary fullscreen surface");
            // The back buffer is found through its 3D-device capability and becomes the target for
            // the device and the canvases.
            result = primary->GetAttachedSurface(DDSCAPS_3DDEVICE, &backBuffer);
            if (result != DD_OK)
                throw com_error(__FILE__, __LINE__, result, "Could not get the fullscreen backbuffer");
        }
        else
        {
            // The picture keeps the mode's size and the host scales it to the client area
            // (the window may be larger than asked, or resized); the client size stands in
            // when no size was given.
            RECT client = {0, 0, 0, 0};
            GetClientRect(window, &client);
            // Example: SetupWindowed with 640x480 gives a 640x480 picture whatever the client
            // size, while SetupWindowed with 0x0 takes the client area's size instead.
            width = windowedWidth > 0 ? windowedWidth : client.right - client.left;
            height = windowedHeight > 0 ? windowedHeight : client.bottom - client.top;
            directDraw->SetPresentSize(width, height);
            DDSURFACEDESC2 desc;
            desc.dwCaps = DDSCAPS_PRIMARYSURFACE;
            result = directDraw->CreateSurface(desc, &primary);
            if (result == DDERR_OUTOFVIDEOMEMORY)
                throw com_error(__FILE__, __LINE__, result, "Out of video memory creating primary windowed surface");
            if (result != DD_OK)
                throw com_error(__FILE__, __LINE__, result, "Could not create primary windowed surface");
            // The window itself clips what the primary shows here: no clipper object is needed.
            DDSURFACEDESC2 backDesc;
            // The off-screen back buffer has the picture's size; Present copies it to the primary
            // with Blt.
            backDesc.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
            backDesc.dwWidth = static_cast<std::uint32_t>(width);
            backDesc.dwHeight = static_cast<std::uint32_t>(height);
            result = directDraw->CreateSurface(backDesc, &backBuffer);
            if (result == DDERR_OUTOFVIDEOMEMORY)
                throw com_error(__FILE__, __LINE__, result, "Out of video memory creating windowed backbuffer surface");
            if (result != DD_OK)
                throw com_error(__FILE__, __LINE__, result, "Could not create windowed backbuffer surface");
        }

        // Without 3D the set-up ends with the surfaces: no device, no texture formats and no size
        // check.
        if (!use3D)
            return;

        result = directDraw->CreateDevice(backBuffer, &device);
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "Could not create the Direct3D device");
        // appliedFilter of -1 differs from the requested filter, so the next UpdateFilterAndClip
        // sends the filter, and the clip too unless the request is the empty rectangle. The old
        // values described the released device.
        appliedFilter = -1;
        appliedClip = Rect<int>(0, 0, 0, 0);
        // The device draws over its whole target in pixels: there is no viewport to set.

        FindTextureFormats();
        // The alpha format is required; the opaque one may be missing, which
        // HasOpaqueTextureFormat reports.
        if (alphaTextureFormat.dwRGBBitCount == 0)
            throw TAVRIN_ERROR("Could not find acceptable texture format.");
        // Asks what a 1024x1024 image would need. A device whose caps cut that down is refused,
        // and the catch below releases everything.
        const Vector2<int> size = GetTextureSize(1024, 1024);
        if (size.x < 1024 || size.y < 1024)
            throw TAVRIN_ERROR("3D Mode requires a minimum texture size of 1024x1024");
    }
    catch (...)
    {
        // Anything thrown after the arguments were accepted, including the TAVRIN_ERROR cases,
        // releases what was already made before the exception is passed on. A failed Initialize
        // therefore leaves no half-made objects.
        ReleaseAll();
        throw;
    }
}

// The renderer offers 32-bit textures with and without alpha; they are listed as the device's
// texture formats would be.
void CDisplay::FindTextureFormats()
{
    // Both formats are cleared first, so a format not produced below keeps dwRGBBitCount 0.
    Log("Texture Formats:\n");
    opaqueTextureFormat = DDPIXELFORMAT();
    alphaTextureFormat = DDPIXELFORMAT();
    DDPIXELFORMAT formats[2];
    formats[0].dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
    formats[0].dwRGBAlphaBitMask = 0xFF000000u;
    formats[1].dwFlags = DDPF_RGB;
    // Both formats share 32 bits and 8-bit red, green and blue masks; only the first has an alpha
    // mask and DDPF_ALPHAPIXELS.
    for (DDPIXELFORMAT& format : formats)
    {
        format.dwRGBBitCount = 32;
        format.dwRBitMask = 0x00FF0000u;
        format.dwGBitMask = 0x0000FF00u;
        format.dwBBitMask = 0x000000FFu;
        Log("\t%d bit %s - %s- ", static_cast<int>(format.dwRGBBitCount), MaskDigits(format).c_str(),
            FormatFlags(format).c_str());
        Log("Good Format\n");
        // The alpha flag decides the slot: the alpha format goes to alphaTextureFormat and the
        // other to opaqueTextureFormat.
        if (format.dwFlags & DDPF_ALPHAPIXELS)
            alphaTextureFormat = format;
        else
            opaqueTextureFormat = format;
    }
}

// Needs the device and throws without one, or if its caps cannot be read. Example with
// power-of-two caps and a 2048 maximum: 300x200 becomes 512x256, and with square-only textures
// 512x512.
Vector2<int> CDisplay::GetTextureSize(int w, int h)
{
    D3DDEVICEDESC7 caps;
    if (!device)
        throw com_error(__FILE__, __LINE__, static_cast<long>(E_FAIL),
                        "Unable to determine required texture size for an image.");
    HRESULT result = device->GetCaps(&caps);
    if (result != D3D_OK)
        throw com_error(__FILE__, __LINE__, result, "Unable to determine required texture size for an image.");
    if (caps.powerOfTwoTextures)
    {
        int pw = 1, ph = 1;
        // Doubling stops at 1 << 30 so a huge request cannot overflow int.
        while (pw < w && pw < (1 << 30))
            pw <<= 1;
        while (ph < h && ph < (1 << 30))
            ph <<= 1;
        w = pw;
        h = ph;
    }
    // A cap of 0 is read as 256.
    const int maxW = caps.dwMaxTextureWidth ? static_cast<int>(caps.dwMaxTextureWidth) : 256;
    const int maxH = caps.dwMaxTextureHeight ? static_cast<int>(caps.dwMaxTextureHeight) : 256;
    w = std::min(w, maxW);
    h = std::min(h, maxH);
    // Square-only devices take the larger side, after the clamping above.
    if (caps.squareOnlyTextures)
        w = h = std::max(w, h);
    return Vector2<int>(w, h);
}

void CDisplay::SetupFullScreen(HWND newWindow, int w, int h, int bits)
{
    // Releases the current set-up first, so on any failure below the display is left empty.
    ReleaseAll();
    if (bits != 32 && bits != 24 && bits != 16 && bits != 8)
        throw TAVRIN_ERROR("Unexpected bit depth in full screen.");

    IDirectDraw7* probe = nullptr;
    std::vector<DisplayMode> modes;
    // A separate temporary DirectDraw object lists the modes, since directDraw was just released.
    // If it cannot be made, the list stays empty and the search fails.
    if (DirectDrawCreateEx(nullptr, &probe) == DD_OK)
    {
        probe->EnumDisplayModes(CollectMode, &modes);
        probe->Release();
    }
    // Sorted ascending by width, then height, then bits, so the first match below is the smallest
    // mode that fits.
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (a.width != b.width)
            return a.width < b.width;
        if (a.height != b.height)
            return a.height < b.height;
        return a.bits < b.bits;
    });
    const DisplayMode* chosen = nullptr;
    // Example: with modes 640x480x32, 800x600x16 and 800x600x32, a request for 700x500 at 32 bits
    // skips the first (too small) and the second (wrong depth) and accepts 800x600x32.
    for (const DisplayMode& mode : modes)
    {
        // Depths other than 16, 24 and 32 are not considered.
        if (mode.bits != 16 && mode.bits != 24 && mode.bits != 32)
            continue;
        Log("Exploring mode %dx%dx%d\n", mode.width, mode.height, mode.bits);
        if (mode.width >= w && mode.height >= h && mode.bits == bits)
        {
            chosen = &mode;
            break;
        }
    }
    if (!chosen)
        throw TAVRIN_ERROR("Could not find a compatible full screen display mode.");
    Log("Accepting mode %dx%dx%d\n", chosen->width, chosen->height, chosen->bits);

    // The display mode keeps the desktop's resolution: the requested size is drawn and scaled
    // to the screen, which is what the chosen mode at least as large as it stands for.
    DDSURFACEDESC2 mode;
    mode.dwWidth = static_cast<std::uint32_t>(w);
    mode.dwHeight = static_cast<std::uint32_t>(h);
    mode.hasPixelFormat = true;
    mode.ddpfPixelFormat.dwRGBBitCount = static_cast<std::uint32_t>(chosen->bits);
    // Flags 1 asks for full screen on the hardware device with the mode just filled in.
    Initialize(newWindow, nullptr, HardwareDevice, &mode, 1);
    // Has effect only when 3D survived Initialize.
    SetInitialDeviceState();
}

void CDisplay::SetupWindowed(HWND newWindow, int w, int h)
{
    ReleaseAll();
    // Initialize uses these as the picture size when they are positive. They stay set for later
    // windowed set-ups.
    windowedWidth = w;
    windowedHeight = h;
    Initialize(newWindow, nullptr, HardwareDevice, nullptr, 0);
    SetInitialDeviceState();
}

void CDisplay::SetInitialDeviceState()
{
    // There is nothing to set without a device, which is the case after a 2D set-up.
    if (!use3D || !device)
        return;
    // Textures modulated by the vertex colour, blended source alpha over inverse source alpha,
    // and vertices in pixels, y downward: the device's own ways here, so only blending is set.
    UpdateFilterAndClip();
    // Blending is enabled after the filter and clip are sent.
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
}

void CDisplay::SetupDevice()
{
    // Re-enables blending and brings filter and clip up to date on the device. The resources below
    // are restored whether or not 3D is on.
    if (use3D && device)
    {
        device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        UpdateFilterAndClip();
    }
    // A copy, as in ReleaseResources, so registry changes during a restore do not disturb the
    // loop.
    const std::vector<DisplayResource*> resources = DisplayResource::GetAll();
    for (DisplayResource* resource : resources)
        resource->RestoreResource();
}

HRESULT CDisplay::Clear()
{
    // Without a device there is nothing to clear and DD_OK is returned. The fill value is passed
    // to the device as it stands.
    if (use3D && device)
        return device->Clear(0xFF0000FFu);
    return DD_OK;
}

HRESULT CDisplay::BeginScene()
{
    // Succeeds with nothing to do in 2D, so the same frame sequence works for both platforms.
    if (use3D && device)
        return device->BeginScene();
    return DD_OK;
}

HRESULT CDisplay::Present()
{
    // Fails with E_FAIL when no surfaces exist, for example before set-up or after ReleaseAll.
    if (!primary || !backBuffer)
        return E_FAIL;
    if (use3D && device)
    {
        // An EndScene failure is returned without presenting.
        const HRESULT result = device->EndScene();
        if (result != D3D_OK)
            return result;
    }
    HRESULT result;
    do
    {
        // Full screen flips the chain; windowed copies the back buffer into the rectangle (0, 0,
        // width, height) of the primary.
        if (fullScreen)
            result = primary->Flip(nullptr, DDFLIP_WAIT);
        else
        {
            RECT client = {0, 0, width, height};
            result = primary->Blt(&client, backBuffer, nullptr, DDBLT_WAIT, nullptr);
        }
        // Both surfaces are restored, but the loop still ends and DDERR_SURFACELOST is returned,
        // so the caller can treat the frame as lost.
        if (result == DDERR_SURFACELOST)
        {
            primary->Restore();
            backBuffer->Restore();
        }
    } while (result == DDERR_WASSTILLDRAWING);
    return result;
}

HRESULT CDisplay::ReleaseAll()
{
    // Resources go first, while the device they were made for still exists.
    ReleaseResources();
    // Leaves exclusive mode before the objects are released.
    if (directDraw && window)
        directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
    bool referencesLeft = false;
    // Device, back buffer, primary, then DirectDraw: each object is released before the one it was
    // made from. Only the device's and DirectDraw's remaining counts are checked; the surfaces'
    // counts are ignored.
    if (device)
        referencesLeft |= device->Release() != 0;
    if (backBuffer)
        backBuffer->Release();
    if (primary)
        primary->Release();
    if (directDraw)
        referencesLeft |= directDraw->Release() != 0;
    // Cleared so that a second ReleaseAll, such as the destructor's, releases nothing twice.
    device = nullptr;
    backBuffer = nullptr;
    primary = nullptr;
    directDraw = nullptr;
    return referencesLeft ? static_cast<HRESULT>(0x8200000Cu) : DD_OK;
}

void CDisplay::UpdateFilterAndClip()
{
    if (!device)
        return;
    // Filter request 0 selects linear filtering and any other value point filtering, for both
    // minification and magnification.
    if (requestedFilter != appliedFilter)
    {
        const std::uint32_t filter = requestedFilter == 0 ? D3DTFG_LINEAR : D3DTFG_POINT;
        device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
        appliedFilter = requestedFilter;
    }
    // Example on a 640x480 picture: NoClip (-1, -1, 2147483647, 2147483647) has no edge strictly
    // inside, so every edge opens and SetClipRect gets null. A request (100, 0, 200, 480) gives
    // left 100 and right 300, with top and bottom open.
    if (requestedClip != appliedClip)
    {
        // The device's own coordinates (the mode's size) stand for the client rectangle, so
        // that full screen, scaled to the screen, clips the same. An edge clips only when it
        // lies inside the picture.
        const long long right = width, bottom = height;
        const Rect<int>& c = requestedClip;
        // The sums are taken in 64 bits because NoClip's x + width is 2147483646, and other
        // requests could go past the int range.
        const long long cr = static_cast<long long>(c.x) + c.width, cb = static_cast<long long>(c.y) + c.height;
        // An edge outside the picture becomes ±(1 << 24), far beyond any picture, which leaves
        // that side unclipped.
        const std::int32_t open = 1 << 24;
        const RECT clip = {0 < c.x && c.x < right ? c.x : -open, 0 < c.y && c.y < bottom ? c.y : -open,
                           0 < cr && cr < right ? static_cast<std::int32_t>(cr) : open,
                           0 < cb && cb < bottom ? static_cast<std::int32_t>(cb) : open};
        // If no edge clips, the device clip is removed with null rather than set to the open
        // rectangle.
        const bool any = clip.left != -open || clip.top != -open || clip.right != open || clip.bottom != open;
        device->SetClipRect(any ? &clip : nullptr);
        // Records the request, not the computed rectangle, so later comparisons are against what
        // callers set.
        appliedClip = requestedClip;
    }
}

}
