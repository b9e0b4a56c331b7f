/*
 * Direct3D 7 back end built on the Win32 platform and the display singleton. Construction
 * registers this object as the graphics platform and destruction unregisters it. Initialize sets
 * the display up windowed or full screen, then creates the device. A frame is BeginFrame, drawing
 * on the canvas, then EndFrame, which draws the software cursor, closes the canvas frame and
 * presents.
 */
#include "Shell/D3D7GraphicsPlatform.h"

#include "Platform/System/Clock.h"
#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Shell/D3DTexture.h"
#include "Shell/Display.h"
#include "Shell/GraphicsPlatformCommon.h"
#include "Shell/Win32Platform.h"

namespace Tavrin {

using namespace Host;

D3D7GraphicsPlatform::D3D7GraphicsPlatform()
{
    Internal::SetGraphicsPlatform(this);
}

D3D7GraphicsPlatform::~D3D7GraphicsPlatform()
{
    Internal::ClearGraphicsPlatform(this);
}

Label D3D7GraphicsPlatform::GetName()
{
    // Interned at each call: a label kept across calls would outlive a destroyed label pool.
    return Label("D3D7");
}

void D3D7GraphicsPlatform::Initialize(const WindowMode& mode)
{
    auto* platform = dynamic_cast<Win32Platform*>(GetPlatform());
    // Only a Win32 platform supplies the window the display needs; any other platform throws.
    if (!platform)
        throw engine_error("Source\\Platform\\Win32\\D3D7GraphicsPlatform", __LINE__,
                           "Using D3D7 Graphics platform on non-win32 platform.");
    if (!CDisplay::Exists())
        throw engine_error("Source\\Platform\\Win32\\D3D7GraphicsPlatform", __LINE__,
                           "No display for D3D7 graphics platform.");
    CDisplay& display = CDisplay::Get();
    // Mode 0 is windowed and 1 is full screen at 32 bits; other modes skip setup and meet the 3D
    // check below.
    if (mode.mode == 0)
        display.SetupWindowed(platform->GetWindow(), mode.width, mode.height);
    else if (mode.mode == 1)
        display.SetupFullScreen(platform->GetWindow(), mode.width, mode.height, 32);
    if (!display.GetUse3D())
        throw engine_error("Source\\Platform\\Win32\\D3D7GraphicsPlatform", __LINE__, "Could not initialize D3D7");
    display.SetupDevice();
}

void D3D7GraphicsPlatform::Shutdown()
{
    if (!CDisplay::Exists())
        throw TAVRIN_ERROR("No display for D3D graphics platform.");
    CDisplay::Get().ReleaseAll();
}

int D3D7GraphicsPlatform::BeginFrame()
{
    // The canvas frame begins only when the display frame returns 0; any other result is passed
    // back as it is.
    const int started = BeginDisplayFrame();
    if (started == 0)
        canvas.BeginFrame();
    return started;
}

int D3D7GraphicsPlatform::EndFrame()
{
    // The software cursor is drawn last, over everything else, before the canvas frame closes.
    if (customCursor)
        DrawSoftwareCursor(cursorImage, cursorHotSpot);
    canvas.EndFrame();
    // Without a display there is nothing to present, and -1 is returned.
    if (!CDisplay::Exists())
        return -1;
    try
    {
        // A result other than DD_OK becomes a com_error, so one handler covers it and any
        // com_error thrown by Present; the handler's return value becomes the frame's result.
        const HRESULT result = CDisplay::Get().Present();
        if (result != DD_OK)
            throw com_error(__FILE__, __LINE__, result, "EndScene failed");
        return 0;
    }
    catch (const com_error& error)
    {
        return HandleDisplayFrameError(error);
    }
}

ITexture* D3D7GraphicsPlatform::CreateTexture(Image* image)
{
    return new D3DTexture(image);
}

void D3D7GraphicsPlatform::SetCustomCursorEnabled(bool enabled)
{
    customCursor = enabled;
    // The system cursor is refreshed at once to match the new setting.
    RefreshSystemCursor();
}

void D3D7GraphicsPlatform::SetCursorImage(IImage* image, const Vector2<int>& hotSpot)
{
    // Only stored here; EndFrame draws it while the custom cursor is on.
    cursorImage = image;
    cursorHotSpot = hotSpot;
}

}
