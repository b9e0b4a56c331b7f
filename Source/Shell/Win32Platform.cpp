/*
 * Shared Win32 base for the platforms. It registers itself as the current platform for its
 * lifetime, builds a four-partition file system and the picture and font factories in Initialize,
 * and turns window messages into InputEvents. WindowProcedure finds the platform through the
 * window's user data and calls the virtual HandleMessage, so derived classes see each message
 * first. Input reaches the sink only while one is set, and mouse points are mapped from client
 * pixels to game pixels through windowMode. A full-screen change goes to a window-mode switch when
 * one exists; otherwise the window is destroyed and rebuilt.
 */
#include "Shell/Win32Platform.h"

#include "Audio/IAudioPlatform.h"
#include "Base/Errors.h"
#include "Platform/System/Folders.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Application/Application.h"
#include "Framework/InputEvent.h"
#include "Graphics/FontResourceFactory.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Graphics/ImageResourceFactories.h"
#include "Platform/IFileSystem.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

namespace Tavrin {

using namespace Host;

namespace {

// The picture and font factories: "image", "imagelist", "filmstrip" and "font".
void RegisterPictureAndFontFactories()
{
    RegisterImageResourceFactories();
    RegisterFontResourceFactory();
}

}

// The steady clock already counts in milliseconds here, so there is no timer resolution to raise.
Win32Platform::Win32Platform()
{
    Internal::SetPlatform(this);
    // No window exists yet, so SetCursor only stores the arrow for later use.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

Win32Platform::~Win32Platform()
{
    Internal::ClearPlatform(this);
}

const wchar_t* Win32Platform::GetProductName()
{
    // Before an application exists the defaults supply the name; a null name becomes an empty
    // string, so callers always get a valid pointer.
    const ApplicationInfo& info = HasApplication() ? GetApplication()->GetInfo() : GetDefaultApplicationInfo();
    return info.productName ? info.productName : L"";
}

void Win32Platform::Initialize()
{
    // Any earlier file system is deleted before the new one is made.
    if (HasFileSystem())
        delete &GetFileSystem();
    auto* fileSystem = new Win32FileSystem();
    const std::wstring executableFolder = GetExecutableFolder();
    // Partitions 0 and 1 both map the executable folder, 2 the user data folder and 3 the
    // documents folder; all are added before the file system's Initialize.
    fileSystem->AddPartition(0, new Win32FileSystemPartition(executableFolder));
    fileSystem->AddPartition(1, new Win32FileSystemPartition(executableFolder));
    fileSystem->AddPartition(2, new Win32FileSystemPartition(GetUserDataFolder()));
    fileSystem->AddPartition(3, new Win32FileSystemPartition(GetDocumentsFolder()));
    fileSystem->Initialize();

    RegisterPictureAndFontFactories();
}

void Win32Platform::Shutdown()
{
    // The file system is shut down before the window is destroyed.
    if (HasFileSystem())
        GetFileSystem().Shutdown();
    DestroyWindow();
}

void Win32Platform::DestroyWindow()
{
    if (window)
        Host::DestroyWindow(window);
    // Cleared even without a window, and mouse-leave tracking is reset, so the next window starts
    // tracking on its first mouse move.
    window = nullptr;
    trackingMouseLeave = false;
}

void Win32Platform::Restore()
{
    if (window && IsIconic(window))
        ShowWindow(window, SW_RESTORE);
}

void Win32Platform::OpenDocument(const std::wstring& path)
{
    // Drops to windowed mode (0) before handing the path to the shell.
    SetFullScreen(0);
    ShellOpen(path, std::wstring());
}

void Win32Platform::SetCapture()
{
    if (window)
        Host::SetCapture(window);
}

void Win32Platform::ReleaseCapture()
{
    Host::ReleaseCapture();
}

void Win32Platform::SetCursor(HCURSOR newCursor)
{
    // The new cursor is always stored; it is applied at once only when the pointer is over this
    // window.
    cursor = newCursor;
    POINT point;
    if (!window || !GetCursorPos(&point) || WindowFromPoint(point) != window)
        return;
    // Asks which part of the window lies under the pointer and replays WM_SETCURSOR with that
    // code, so the HTCLIENT branch of HandleMessage applies the stored cursor without waiting for
    // a mouse move.
    const LRESULT hit = SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                MAKELPARAM(static_cast<int>(hit), WM_MOUSEMOVE));
}

Vector2<int> Win32Platform::ClientToGame(HWND clientWindow, int x, int y) const
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(clientWindow, &client);
    // The host shows the game's picture letterboxed in the client area: undo that one scale.
    // A point on the bars lands on the nearest edge of the picture.
    const POINT point = ClientToPicture(x, y, client.right - client.left, client.bottom - client.top, windowMode.width,
                                        windowMode.height);
    return Vector2<int>(point.x, point.y);
}

void Win32Platform::SendInputEvent(int kind, int x, int y, int code)
{
    // Events are dropped while no sink is set, as happens outside ProcessMessage in the derived
    // platform.
    if (sink)
        sink->OnInputEvent(InputEvent{kind, x, y, code});
}

void Win32Platform::SetFullScreen(int mode)
{
    // A window-mode switch, when present, takes over entirely; otherwise the window is rebuilt
    // only when the mode actually changes.
    if (IWindowModeSwitch* modeSwitch = GetWindowModeSwitch())
        modeSwitch->SetFullScreen(mode);
    else if (window && windowMode.mode != mode)
        RebuildWindow(mode);
}

void Win32Platform::ToggleFullScreen()
{
    // Any mode other than 0 counts as full screen, so toggling from it goes to windowed.
    SetFullScreen(windowMode.mode == 0 ? 1 : 0);
}

void Win32Platform::RebuildWindow(int mode)
{
    // The old mode is kept so a failed change can bring back a window.
    const WindowMode previous = windowMode;
    WindowMode requested = windowMode;
    requested.mode = mode;
    try
    {
        // The resolution check runs before the destroy, so a screen too small for the request
        // leaves the current window untouched.
        CheckScreenResolution(requested);
        DestroyWindow();
        CreateWindow(requested);
    }
    catch (const engine_error& error)
    {
        Log("Could not change the window mode: %s\n", error.what());
        // The old mode is rebuilt only when the failure came after the destroy; an exception from
        // this retry propagates.
        if (!window)
            CreateWindow(previous);
    }
}

LRESULT Win32Platform::WindowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before the user data holds a platform go straight to the default
    // procedure.
    auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (platform)
        return platform->HandleMessage(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT Win32Platform::HandleMessage(HWND target, unsigned message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
        {
            flags |= FlagActive;
            SendInputEvent(InputEvent::Activated, 0, 0, 0);
        }
        else
        {
            // Losing activation clears the active flag and also asks for a repaint.
            flags &= ~static_cast<unsigned>(FlagActive);
            flags |= FlagRepaint;
            SendInputEvent(InputEvent::Deactivated, 0, 0, 0);
        }
        // DefWindowProc still does its default work, but 0 is returned whatever it gives.
        DefWindowProc(target, message, wParam, lParam);
        return 0;

    case WM_PAINT:
        flags |= FlagRepaint;
        DefWindowProc(target, message, wParam, lParam);
        return 0;

    case WM_ACTIVATEAPP:
        if (IAudioPlatform* audio = GetAudioPlatform())
            audio->SetActive(wParam != 0);
        SendInputEvent(wParam != 0 ? InputEvent::Activated : InputEvent::Deactivated, 0, 0, 0);
        DefWindowProc(target, message, wParam, lParam);
        return 0;

    case WM_SETCURSOR:
        // For WM_SETCURSOR the hit-test code sits in the low word of lParam.
        if (static_cast<int>(LOWORD(static_cast<WPARAM>(lParam))) == HTCLIENT)
        {
            HCURSOR chosen = cursor;
            IGraphicsPlatform* graphics = GetGraphicsPlatform();
            // While the graphics platform draws its own cursor and the window is active, the
            // system cursor is hidden by choosing null.
            if (graphics && graphics->IsCustomCursorEnabled() && IsActive())
                chosen = nullptr;
            // Skips the system call when the cursor would not change.
            if (chosen == cursor && Host::GetCursor() == cursor)
                return 1;
            Host::SetCursor(chosen);
            return 1;
        }
        // With a fixed size, the borders show the arrow instead of sizing cursors.
        if (windowMode.sizingPolicy == 2)
        {
            Host::SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return 1;
        }
        return DefWindowProc(target, message, wParam, lParam);

    case WM_KEYDOWN: SendInputEvent(InputEvent::KeyDown, 0, 0, static_cast<int>(wParam)); return 0;

    case WM_KEYUP: SendInputEvent(InputEvent::KeyUp, 0, 0, static_cast<int>(wParam)); return 0;

    case WM_SYSKEYDOWN:
        // Alt+Enter toggles full screen and is not sent as input; Alt+Space is neither sent nor
        // passed to DefWindowProc.
        if (wParam == static_cast<WPARAM>(VK_RETURN))
            ToggleFullScreen();
        else if (wParam != static_cast<WPARAM>(VK_SPACE))
        {
            SendInputEvent(InputEvent::KeyDown, 0, 0, static_cast<int>(wParam));
            DefWindowProc(target, message, wParam, lParam);
        }
        return 0;

    case WM_SYSKEYUP:
        SendInputEvent(InputEvent::KeyUp, 0, 0, static_cast<int>(wParam));
        DefWindowProc(target, message, wParam, lParam);
        return 0;

    case WM_MOUSEMOVE: {
        // Leave tracking ends after each WM_MOUSELEAVE, so it is re-armed on the next move.
        if (!trackingMouseLeave)
        {
            TRACKMOUSEEVENT request = {TME_LEAVE, target};
            Host::TrackMouseEvent(&request);
            trackingMouseLeave = true;
        }
        // The coordinate macros are signed, so points left of or above the client area stay
        // negative before mapping.
        const Vector2<int> position = ClientToGame(target, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        SendInputEvent(InputEvent::MouseMove, position.x, position.y, 0);
        return 0;
    }

    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
        // Button 0 is left and 1 is right; other buttons fall to the default case.
        const int button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) ? 0 : 1;
        const Vector2<int> position = ClientToGame(target, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        SendInputEvent(down ? InputEvent::MouseButtonDown : InputEvent::MouseButtonUp, position.x, position.y, button);
        return 0;
    }

    case WM_MOUSELEAVE:
        trackingMouseLeave = false;
        SendInputEvent(InputEvent::MouseLeave, 0, 0, 0);
        return 0;

    default: return DefWindowProc(target, message, wParam, lParam);
    }
}

}
