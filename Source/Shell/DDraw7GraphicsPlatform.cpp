/*
 * Draws each frame in software into a 32-bit frame buffer and shows it through DirectDraw.
 * Initialize sets up the display, allocates the buffer and creates an off-screen surface; the
 * surface's bit depth decides how ConvertRow packs rows. BeginFrame clears FlagDrawn and starts a
 * scene, and the drawing methods write straight into the buffer and set FlagDrawn on success.
 * EndFrame then converts the buffer into the surface, blits it to the back buffer and presents it.
 * Frame errors pass through HandleDisplayFrameError, which returns 1 for losses it recovered from
 * and -1 otherwise.
 */
#include "Shell/DDraw7GraphicsPlatform.h"

#include "Platform/System/Clock.h"
#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Application/Looper.h"
#include "Graphics/Blitter.h"
#include "Graphics/CirclePoints.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageTransforms.h"
#include "Graphics/Window.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformCommon.h"
#include "Shell/Win32Platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tavrin {

using namespace Host;
using namespace Tavrin::Graphics;

namespace {

// Overlap of two rectangles, computed in 64 bits so x+width cannot overflow; no overlap gives an
// empty rect at the origin. Example: (0,0,100,50) and (80,40,30,30) give left 80, top 40, right
// min(100,110)=100 and bottom min(50,70)=50, so the result is (80,40,20,10).
Rect<int> Intersect(const Rect<int>& a, const Rect<int>& b)
{
    const long long left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const long long right = std::min(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
    const long long bottom = std::min(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
    if (right <= left || bottom <= top)
        return Rect<int>(0, 0, 0, 0);
    return Rect<int>(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top));
}

// Set after the first slow-rotation warning, so DrawRotatedImage logs it once per process.
bool rotationWarningLogged = false;

}

// Makes the window choose its cursor again at once rather than on the next mouse move. It asks the
// window for the hit-test code at the cursor position, then sends WM_SETCURSOR with that code. It
// does nothing unless the platform is Win32 and the cursor is over its window.
void RefreshSystemCursor()
{
    auto* platform = dynamic_cast<Win32Platform*>(GetPlatform());
    HWND window = platform ? platform->GetWindow() : nullptr;
    POINT point;
    if (!window || !GetCursorPos(&point) || WindowFromPoint(point) != window)
        return;
    const LRESULT hit = SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                MAKELPARAM(static_cast<int>(hit), WM_MOUSEMOVE));
}

// Draws the cursor image into the current canvas so its hot spot lands on the mouse position. It
// is skipped while the platform is inactive or either mouse coordinate is negative.
void DrawSoftwareCursor(IImage* cursorImage, const Vector2<int>& hotSpot)
{
    IPlatform* platform = GetPlatform();
    if (!platform || !platform->IsActive())
        return;
    const Vector2<int> mouse = GetMousePosition();
    if (mouse.x < 0 || mouse.y < 0)
        return;
    Graphics::DrawImage(cursorImage, static_cast<float>(mouse.x - hotSpot.x), static_cast<float>(mouse.y - hotSpot.y),
                        GetDrawSettings(), GetCurrentCanvas());
}

// Logs the error and maps it to a frame result. A lost surface restores all DirectDraw surfaces
// and a wrong mode resets the window mode; both return 1 so the caller skips the frame and tries
// again. Any other result returns -1.
int HandleDisplayFrameError(const com_error& error)
{
    Log("Exception\n");
    Log("\tFile:\t%s\n", error.GetFile().c_str());
    Log("\tLine:\t%d\n", error.GetLine());
    Log("\tMessage:\t%s\n", error.what());
    if (error.GetResult() == DDERR_SURFACELOST)
    {
        if (CDisplay::Exists() && CDisplay::Get().GetDirectDraw())
            CDisplay::Get().GetDirectDraw()->RestoreAllSurfaces();
        return 1;
    }
    if (error.GetResult() == DDERR_WRONGMODE)
    {
        // May delete the calling platform: nothing may touch it afterwards.
        Window::ResetMode();
        return 1;
    }
    return -1;
}

// Returns 0 when the display was cleared and a scene begun. Returns 1 to skip this frame: window
// minimized, exclusive mode held elsewhere, or a recovered error. Returns -1 when there is no
// display or DirectDraw, or the error cannot be handled.
int BeginDisplayFrame()
{
    if (!CDisplay::Exists())
        return -1;
    CDisplay& display = CDisplay::Get();
    if (IsIconic(display.GetWindow()))
        return 1;
    try
    {
        IDirectDraw7* directDraw = display.GetDirectDraw();
        if (!directDraw)
            return -1;
        const HRESULT result = directDraw->TestCooperativeLevel();
        if (result == DDERR_EXCLUSIVEMODEALREADYSET || result == DDERR_NOEXCLUSIVEMODE)
        {
            // The wait keeps the frame loop from polling the cooperative level at full speed while
            // another program owns the screen.
            Sleep(50);
            return 1;
        }
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "TestCooperativeLevel failed");
        // Failures from here on are thrown as com_error, so one handler sorts them all.
        display.Clear();
        const HRESULT scene = display.BeginScene();
        if (scene != DD_OK)
            throw com_error(__FILE__, __LINE__, scene, "BeginScene failed");
        return 0;
    }
    catch (const com_error& error)
    {
        return HandleDisplayFrameError(error);
    }
}

// Registers itself as the graphics platform; the destructor clears that registration before
// releasing the surface.
DDraw7GraphicsPlatform::DDraw7GraphicsPlatform()
{
    Internal::SetGraphicsPlatform(this);
}

DDraw7GraphicsPlatform::~DDraw7GraphicsPlatform()
{
    Internal::ClearGraphicsPlatform(this);
    if (surface)
        surface->Release();
}

Label DDraw7GraphicsPlatform::GetName()
{
    // Interned at each call: a label kept across calls would outlive a destroyed label pool.
    return Label("DDraw7");
}

void DDraw7GraphicsPlatform::Initialize(const WindowMode& mode)
{
    auto* platform = dynamic_cast<Win32Platform*>(GetPlatform());
    if (!platform)
        throw engine_error("Source\\Platform\\Win32\\DDraw7GraphicsPlatform", __LINE__,
                           "Using DDraw7 Graphics platform on non-win32 platform.");
    if (!CDisplay::Exists())
        throw engine_error("Source\\Platform\\Win32\\DDraw7GraphicsPlatform", __LINE__,
                           "No display for DDraw7 graphics platform.");
    CDisplay& display = CDisplay::Get();
    display.SetUse3D(false);
    // Mode 0 is windowed and mode 1 is full screen at 32 bits. Any other value skips both setups
    // but still creates the device.
    if (mode.mode == 0)
        display.SetupWindowed(platform->GetWindow(), mode.width, mode.height);
    else if (mode.mode == 1)
        display.SetupFullScreen(platform->GetWindow(), mode.width, mode.height, 32);
    display.SetupDevice();

    // Released before pixels.reset frees the old buffer, because on a 32-bit display the surface
    // was created over that buffer.
    if (surface)
    {
        surface->Release();
        surface = nullptr;
    }
    frameRect = Rect<int>(0, 0, mode.width, mode.height);
    // Negative sizes count as 0, so the buffer may be empty.
    const size_t count = static_cast<size_t>(std::max(mode.width, 0)) * static_cast<size_t>(std::max(mode.height, 0));
    pixels.reset(new std::uint32_t[count]);
    // Starting contents: every pixel is opaque with fixed red and green, and a blue level that
    // steps along the diagonal as (i + 2j + 2) mod 256.
    for (int i = 0; i < mode.height; ++i)
        for (int j = 0; j < mode.width; ++j)
            pixels[static_cast<size_t>(i) * mode.width + j] =
                0xFF000000u | (25u << 16) | (88u << 8) | static_cast<std::uint32_t>((i + 2 * j + 2) % 256);

    // On a 32-bit display the surface is made over the frame buffer itself, so the frame
    // reaches the screen with one copy (the upload) instead of row copy, blit and upload.
    DDSURFACEDESC2 desktop;
    const bool display32 = display.GetDirectDraw() && display.GetDirectDraw()->GetDisplayMode(&desktop) == DD_OK &&
                           desktop.ddpfPixelFormat.dwRGBBitCount == 32;
    DDSURFACEDESC2 desc;
    desc.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = static_cast<std::uint32_t>(std::max(mode.width, 0));
    desc.dwHeight = static_cast<std::uint32_t>(std::max(mode.height, 0));
    if (display32)
    {
        desc.lpSurface = pixels.get();
        // The pitch equals the frame buffer's row length in bytes, so surface rows line up with
        // buffer rows.
        desc.lPitch = std::max(mode.width, 0) * 4;
    }
    // Without DirectDraw or after a failed creation this throws, and the platform keeps no
    // surface.
    if (!display.GetDirectDraw() || display.GetDirectDraw()->CreateSurface(desc, &surface) != DD_OK || !surface)
        throw TAVRIN_ERROR("Could not create screen surface.");

    DDSURFACEDESC2 actual;
    surface->GetSurfaceDesc(&actual);
    // The depth actually obtained decides how EndFrame converts rows. format16 stays -1 unless a
    // 16-bit surface matches a known layout; with -1, or any depth other than 32, 24 or 16,
    // ConvertRow leaves rows unconverted.
    surfaceBitCount = static_cast<int>(actual.ddpfPixelFormat.dwRGBBitCount);
    Log("Canvas2d: %dx%dx%d - ", mode.width, mode.height, surfaceBitCount);
    format16 = -1;
    if (surfaceBitCount == 32 || surfaceBitCount == 24)
        Log("OK\n");
    else if (surfaceBitCount == 16)
    {
        const DDPIXELFORMAT& f = actual.ddpfPixelFormat;
        Log("Red:0x%.4x Green:0x%.4x Blue:0x%.4x - ", f.dwRBitMask, f.dwGBitMask, f.dwBBitMask);
        format16 = FindFormat16(f.dwRBitMask, f.dwGBitMask, f.dwBBitMask);
        Log(format16 >= 0 ? "OK\n" : "Invalid Mode\n");
    }
    else
        Log("Invalid Mode\n");
}

void DDraw7GraphicsPlatform::Shutdown()
{
    if (CDisplay::Exists())
        CDisplay::Get().ReleaseAll();
}

// Scans codes 3 down to 0 and returns the first whose three masks all equal the given ones.
// Example: red 0xF800, green 0x07E0 and blue 0x001F match code 2.
int DDraw7GraphicsPlatform::FindFormat16(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    static const std::uint32_t layouts[4][3] = {
        {0x7C00, 0x03E0, 0x001F}, {0xFC00, 0x03E0, 0x001F}, {0xF800, 0x07E0, 0x001F}, {0xF800, 0x07C0, 0x003F}};
    for (int code = 3; code >= 0; --code)
        if (layouts[code][0] == red && layouts[code][1] == green && layouts[code][2] == blue)
            return code;
    return -1;
}

void DDraw7GraphicsPlatform::ConvertRow(const std::uint32_t* from, void* to, int width, int bitCount, int format16)
{
    if (bitCount == 32)
    {
        if (to != from)  // a surface over the frame buffer holds the row already
            std::memcpy(to, from, static_cast<size_t>(width) * 4);
        return;
    }
    if (bitCount == 24)
    {
        // Bytes go low first: blue, green, red; alpha is dropped.
        auto* out = static_cast<std::uint8_t*>(to);
        for (int x = 0; x < width; ++x, out += 3)
        {
            const std::uint32_t v = from[x];
            out[0] = static_cast<std::uint8_t>(v);
            out[1] = static_cast<std::uint8_t>(v >> 8);
            out[2] = static_cast<std::uint8_t>(v >> 16);
        }
        return;
    }
    if (bitCount != 16)
        return;
    // Each layout keeps the top bits of every channel and drops alpha. A format16 outside 0 to 3
    // writes nothing.
    auto* out = static_cast<std::uint16_t*>(to);
    switch (format16)
    {
    case 0:
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t v = from[x];
            // Red bits 23-19 move to 14-10, green 15-11 to 9-5 and blue 7-3 to 4-0. Example:
            // 0xFFFF8000 gives 0x7C00 | 0x0200 = 0x7E00.
            out[x] = static_cast<std::uint16_t>(((v & 0xF80000) >> 9) | ((v & 0xF800) >> 6) | ((v & 0xF8) >> 3));
        }
        break;
    case 1:
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t v = from[x];
            // Red keeps 6 bits (23-18 to 15-10); green and blue are placed as in layout 0.
            out[x] = static_cast<std::uint16_t>(((v & 0xFC0000) >> 8) | ((v & 0xF800) >> 6) | ((v & 0xF8) >> 3));
        }
        break;
    case 2:
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t v = from[x];
            // Green keeps 6 bits (15-10 to 10-5), and red moves to 15-11.
            out[x] = static_cast<std::uint16_t>(((v & 0xF80000) >> 8) | ((v & 0xFC00) >> 5) | ((v & 0xF8) >> 3));
        }
        break;
    case 3:
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t v = from[x];
            // Blue keeps 6 bits (7-2 to 5-0), and green moves to 10-6.
            out[x] = static_cast<std::uint16_t>(((v & 0xF80000) >> 8) | ((v & 0xF800) >> 5) | ((v & 0xFC) >> 2));
        }
        break;
    default: break;
    }
}

int DDraw7GraphicsPlatform::BeginFrame()
{
    // FlagDrawn is cleared here and set by each successful draw, so EndFrame can tell whether this
    // frame changed.
    flags &= ~static_cast<std::uint32_t>(FlagDrawn);
    return BeginDisplayFrame();
}

int DDraw7GraphicsPlatform::EndFrame()
{
    // With nothing drawn and no software cursor, the frame is neither uploaded nor presented, and
    // 0 is returned.
    if (!(flags & (FlagCustomCursor | FlagDrawn)))
        return 0;
    // The cursor goes into the frame buffer before the upload, so it lands on top of everything
    // drawn this frame.
    if (flags & FlagCustomCursor)
        DrawSoftwareCursor(cursorImage, cursorHotSpot);
    if (!CDisplay::Exists() || !surface || !pixels)
        return -1;
    try
    {
        DDSURFACEDESC2 desc;
        HRESULT result = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
        if (result != DD_OK || !desc.lpSurface)
        {
            if (result == DDERR_CANTCREATEDC)
                Log("Lock() can't create dc\n");
            // A lock that reports success but gives no pointer is passed on as E_FAIL, so the
            // handler still sees a failure code.
            throw com_error(__FILE__, __LINE__, result != DD_OK ? result : E_FAIL, "Lock failed");
        }
        auto* row = static_cast<std::uint8_t*>(desc.lpSurface);
        const std::uint32_t* frame = pixels.get();
        // Rows and width are limited to the smaller of frame and surface. Each step advances the
        // surface by lPitch bytes and the frame by w words.
        const int w = frameRect.width, h = std::min(frameRect.height, static_cast<int>(desc.dwHeight));
        const int rowWidth = std::min(w, static_cast<int>(desc.dwWidth));
        for (int y = 0; y < h; ++y, row += desc.lPitch, frame += w)
            ConvertRow(frame, row, rowWidth, surfaceBitCount, format16);
        surface->Unlock(nullptr);

        CDisplay& display = CDisplay::Get();
        if (!display.GetBackBuffer())
            throw com_error(__FILE__, __LINE__, E_FAIL, "Blit failed");
        // The whole surface is copied to the back buffer at the origin without colour keying, then
        // Present shows it.
        result = display.GetBackBuffer()->BltFast(0, 0, surface, nullptr, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "Blit failed");
        result = display.Present();
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "EndScene failed");
        return 0;
    }
    catch (const com_error& error)
    {
        return HandleDisplayFrameError(error);
    }
}

void DDraw7GraphicsPlatform::SetCustomCursorEnabled(bool enabled)
{
    if (enabled)
        flags |= FlagCustomCursor;
    else
        flags &= ~static_cast<std::uint32_t>(FlagCustomCursor);
    // The window is asked to set its cursor again right away, so the change shows without a mouse
    // move.
    RefreshSystemCursor();
}

void DDraw7GraphicsPlatform::SetCursorImage(IImage* image, const Vector2<int>& hotSpot)
{
    // Only the pointer is kept and the platform never releases it, so the caller must keep the
    // image alive while it is the cursor.
    cursorImage = image;
    cursorHotSpot = hotSpot;
}

bool DDraw7GraphicsPlatform::QueryInterface(Label name, void** out)
{
    // out is written only when the name matches; on false it is left as it was.
    if (name == ICanvas::InterfaceName())
        *out = static_cast<ICanvas*>(this);
    else if (name == IQuadDrawingCanvas::InterfaceName())
        *out = static_cast<IQuadDrawingCanvas*>(this);
    else if (name == IPixelSettingCanvas::InterfaceName())
        *out = static_cast<IPixelSettingCanvas*>(this);
    else if (name == IEllipseDrawingCanvas::InterfaceName())
        *out = static_cast<IEllipseDrawingCanvas*>(this);
    else
        return false;
    return true;
}

int DDraw7GraphicsPlatform::DrawFilledRect(const Rect<float>& rect, const DrawSettings& settings)
{
    // Each field is truncated toward zero: (1.7, 2.2, 3.9, 4.0) becomes (1, 2, 3, 4).
    return DrawFilledRect(Rect<int>(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                                    static_cast<int>(rect.height)),
                          settings);
}

int DDraw7GraphicsPlatform::DrawFilledRect(const Rect<int>& rect, const DrawSettings& settings)
{
    const Rect<int> clip = Intersect(Intersect(rect, frameRect), settings.clipRect);
    if (clip.IsEmpty() || !pixels)
        return DrawNothing;
    const std::uint32_t color = PackColor(settings.color);
    // No blending: a colour with alpha below 128 draws nothing, and any other overwrites the
    // pixels with the packed colour as is.
    if ((color >> 24) < 128)
        return DrawNothing;
    for (int y = clip.y; y < clip.GetBottom(); ++y)
        std::fill_n(pixels.get() + static_cast<size_t>(y) * frameRect.width + clip.x, clip.width, color);
    flags |= FlagDrawn;
    return DrawDone;
}

int DDraw7GraphicsPlatform::DrawImage(IImage* image, float x, float y, const DrawSettings& settings)
{
    auto* source = dynamic_cast<Image*>(image);
    if (!source || !pixels)
        return DrawNothing;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const BlitTarget target = {pixels.get(), frameRect.width, frameRect.height};
    int result;
    // Top-bottom mirroring goes through the stretched blitter at the image's own size, or at the
    // source rectangle's size when DrawUseSourceRect is set.
    if (settings.flags & DrawMirrorTopBottom)
    {
        const bool useSource = (settings.flags & DrawUseSourceRect) != 0;
        const int w = useSource ? settings.sourceRect.width : source->GetWidth();
        const int h = useSource ? settings.sourceRect.height : source->GetHeight();
        result = BlitStretchedImage(source, Rect<int>(ix, iy, w, h), target, settings);
    }
    else if (settings.flags & DrawMirrorLeftRight)
    {
        // Left-right mirroring builds a mirrored copy on every call, freed when this block ends.
        std::unique_ptr<Image> mirrored(MirrorImage(*source));
        result = BlitImage(mirrored.get(), ix, iy, target, settings);
    }
    else
        result = BlitImage(source, ix, iy, target, settings);
    // Only DrawDone sets FlagDrawn; any other result leaves the flag as it was.
    if (result == DrawDone)
        flags |= FlagDrawn;
    return result;
}

int DDraw7GraphicsPlatform::DrawStretchedImage(IImage* image, const Rect<int>& rect, const DrawSettings& settings)
{
    auto* source = dynamic_cast<Image*>(image);
    if (!source || !pixels)
        return DrawNothing;
    const int result =
        BlitStretchedImage(source, rect, BlitTarget{pixels.get(), frameRect.width, frameRect.height}, settings);
    if (result == DrawDone)
        flags |= FlagDrawn;
    return result;
}

int DDraw7GraphicsPlatform::DrawRotatedImage(IImage* image, float x, float y, Angle angle, const DrawSettings& settings)
{
    auto* source = dynamic_cast<Image*>(image);
    if (!source)
        return DrawNothing;
    // A pre-made rotation from the image is used when there is one. The image is placed so its
    // centre sits at (x, y): a 40x30 rotation at (100, 100) is drawn from (80, 85).
    if (Image* rotated = source->GetRotated(angle))
        return DrawImage(rotated, x - rotated->GetWidth() * 0.5f, y - rotated->GetHeight() * 0.5f, settings);
    if (!rotationWarningLogged)
    {
        rotationWarningLogged = true;
        Log("Performance warning: DDraw7GraphicsPlatform::DrawRotatedImage() is manually creating rotated Images every "
            "frame! Specify a default number of rotations in the Image resource.\r\n");
    }
    // Otherwise a rotation is made and freed on every call, and -2 reports that it could not be
    // made.
    std::unique_ptr<Image> rotated(RotateImage(*source, angle));
    if (!rotated)
        return -2;
    return DrawImage(rotated.get(), x - rotated->GetWidth() * 0.5f, y - rotated->GetHeight() * 0.5f, settings);
}

void DDraw7GraphicsPlatform::SetPixel(float x, float y, std::uint32_t color)
{
    // Truncation toward zero maps -0.5 to 0, so points just left of or above the frame still hit
    // its first column or row.
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (pixels && frameRect.Contains(ix, iy))
        pixels[static_cast<size_t>(iy) * frameRect.width + ix] = color;
}

std::uint32_t DDraw7GraphicsPlatform::GetPixel(float x, float y)
{
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (pixels && frameRect.Contains(ix, iy))
        return pixels[static_cast<size_t>(iy) * frameRect.width + ix];
    return 0;
}

Rect<int> DDraw7GraphicsPlatform::ShapeClip(const DrawSettings& settings) const
{
    return Intersect(frameRect, settings.clipRect);
}

void DDraw7GraphicsPlatform::Plot(int x, int y, std::uint32_t color, const Rect<int>& clip)
{
    // Does not check pixels; the shape methods check it before calling.
    if (clip.Contains(x, y))
        pixels[static_cast<size_t>(y) * frameRect.width + x] = color;
}

void DDraw7GraphicsPlatform::Span(int x1, int x2, int y, std::uint32_t color, const Rect<int>& clip)
{
    // Draws the inclusive run x1..x2 on row y, trimmed to the clip. Example: a clip at x 10 with
    // width 20 trims 5..40 to 10..29, which is 20 pixels.
    if (y < clip.y || y >= clip.GetBottom())
        return;
    x1 = std::max(x1, clip.x);
    x2 = std::min(x2, clip.GetRight() - 1);
    if (x1 > x2)
        return;
    std::fill_n(pixels.get() + static_cast<size_t>(y) * frameRect.width + x1, x2 - x1 + 1, color);
}

// Opaque circle: the integer quarter-circle points mirrored into four quadrants (outline) or
// spans between the mirrored points (fill), inside frame ∩ clipRect.
int DDraw7GraphicsPlatform::DrawCircleShape(float x, float y, float radius, bool filled, const DrawSettings& settings)
{
    // Rejects a missing buffer, alpha below 0.5, radii above 1e6, and any radius that is zero,
    // negative or NaN; the negated test is what catches NaN.
    if (!pixels || settings.color.a < 0.5f || !(radius > 0.0f) || radius > 1.0e6f)
        return DrawNothing;
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    // The radius is rounded: 2.4 gives 2 and 2.5 gives 3. Below 0.5 it gives 0 and nothing is
    // drawn, while exactly 0.5 gives a single pixel at the centre.
    const int r = static_cast<int>(std::floor(radius + 0.5f));
    const Rect<int> clip = ShapeClip(settings);
    if (r <= 0 && radius != 0.5f)
        return DrawNothing;
    // The box cx±reach, cy±reach is tested against the clip, so circles wholly outside it are
    // skipped.
    const int reach = std::max(r, 1);
    if (clip.IsEmpty() || cx + reach < clip.x || cx - reach >= clip.GetRight() || cy + reach < clip.y ||
        cy - reach >= clip.GetBottom())
        return DrawNothing;
    const std::uint32_t color = PackColor(settings.color);
    if (radius == 0.5f)
        Plot(cx, cy, color, clip);
    else
        for (const Vector2<int>& p : GetCirclePoints(radius))
        {
            // Each point fills rows cy+p.y and cy-p.y between the mirrored x values; rows written
            // twice just get the same colour again.
            if (filled)
            {
                Span(cx - p.x, cx + p.x, cy + p.y, color, clip);
                Span(cx - p.x, cx + p.x, cy - p.y, color, clip);
            }
            else
            {
                Plot(cx + p.x, cy + p.y, color, clip);
                Plot(cx - p.x, cy + p.y, color, clip);
                Plot(cx - p.x, cy - p.y, color, clip);
                Plot(cx + p.x, cy - p.y, color, clip);
            }
        }
    flags |= FlagDrawn;
    return DrawDone;
}

int DDraw7GraphicsPlatform::DrawEllipseShape(const Rect<float>& box, bool filled, const DrawSettings& settings)
{
    // Boxes whose sides differ by under half a pixel are drawn as a circle at the box centre, with
    // radius width/2.
    if (std::fabs(box.width - box.height) < 0.5f)
        return DrawCircleShape(box.x + box.width / 2, box.y + box.height / 2, box.width / 2, filled, settings);
    if (!pixels || settings.color.a < 0.5f || !(box.width > 0.0f) || !(box.height > 0.0f) || box.width > 2.0e6f ||
        box.height > 2.0e6f)
        return DrawNothing;
    const int bx = static_cast<int>(box.x), by = static_cast<int>(box.y);
    const int bw = static_cast<int>(box.width), bh = static_cast<int>(box.height);
    const Rect<int> clip = ShapeClip(settings);
    // Skips a box that lies wholly outside the clip.
    if (clip.IsEmpty() || bx > clip.GetRight() || by > clip.GetBottom() || bx + bw < clip.x || by + bh < clip.y)
        return DrawNothing;
    const int cx = static_cast<int>(box.x + box.width / 2), cy = static_cast<int>(box.y + box.height / 2);
    const bool wide = box.width > box.height;
    // Points come from a circle with the larger semi-axis as radius, and the other coordinate is
    // scaled by smaller/larger. Example: a 100x50 box gives radius 50 and ratio 0.5, so point (30,
    // 40) becomes (30, 20).
    const float larger = (wide ? box.width : box.height) / 2, smaller = (wide ? box.height : box.width) / 2;
    const float ratio = smaller / larger;
    const std::uint32_t color = PackColor(settings.color);
    Vector2<int> previous(0, 0);
    for (const Vector2<int>& p : GetCirclePoints(larger))
    {
        const int px = wide ? p.x : static_cast<int>(p.x * ratio);
        const int py = wide ? static_cast<int>(p.y * ratio) : p.y;
        // Scaling can make neighbouring points land on one pixel. Only a repeat of the immediately
        // preceding point is skipped.
        if (px == previous.x && py == previous.y)
            continue;
        previous = Vector2<int>(px, py);
        if (filled)
        {
            Span(cx - px, cx + px, cy + py, color, clip);
            Span(cx - px, cx + px, cy - py, color, clip);
        }
        else
        {
            Plot(cx + px, cy + py, color, clip);
            Plot(cx - px, cy + py, color, clip);
            Plot(cx - px, cy - py, color, clip);
            Plot(cx + px, cy - py, color, clip);
        }
    }
    flags |= FlagDrawn;
    return DrawDone;
}

int DDraw7GraphicsPlatform::DrawLineCircle(float x, float y, float radius, const DrawSettings& settings)
{
    return DrawCircleShape(x, y, radius, false, settings);
}

int DDraw7GraphicsPlatform::DrawFilledCircle(float x, float y, float radius, const DrawSettings& settings)
{
    return DrawCircleShape(x, y, radius, true, settings);
}

int DDraw7GraphicsPlatform::DrawLineEllipse(const Rect<float>& box, const DrawSettings& settings)
{
    return DrawEllipseShape(box, false, settings);
}

int DDraw7GraphicsPlatform::DrawFilledEllipse(const Rect<float>& box, const DrawSettings& settings)
{
    return DrawEllipseShape(box, true, settings);
}

}
