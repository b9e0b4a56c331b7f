/*
 * Runs the stand-alone program's window on top of the shared Win32Platform. Initialize adds a
 * product-named lock after the base setup, and ActivateOtherInstance acts on what that lock
 * reported. CreateWindow stores the mode and builds the window, handing this object along with the
 * shared window procedure. ProcessMessage sets the input sink only while one message is
 * dispatched, and the sizing handlers read the stored windowMode to hold the window to the game's
 * aspect ratio, to a fixed size, or to a minimum height of 100.
 */
#include "Shell/Win32ApplicationPlatform.h"

#include "Audio/IAudioPlatform.h"
#include "Base/Errors.h"
#include "Platform/System/Folders.h"
#include "Platform/System/Log.h"
#include "Application/Looper.h"
#include "Base/Utf8.h"
#include "Platform/Host/HostSystem.h"

#include <cstdio>

#include <unistd.h>

namespace Tavrin {

using namespace Host;

Win32ApplicationPlatform::Win32ApplicationPlatform()
{
    // An empty folder name skips the directory change; a failed chdir is only logged, so this
    // constructor does not throw for it.
    const std::string folder = WideToUtf8(GetExecutableFolder());
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        Log("Could not make %s the current folder.\n", folder.c_str());
}

void Win32ApplicationPlatform::Initialize()
{
    Win32Platform::Initialize();

    const wchar_t* product = GetProductName();
    // The mutex is named after the product, so every instance of the same product asks for the
    // same lock, and asks to own it at once.
    instanceMutex = Host::CreateMutex(nullptr, true, product);
    // The error code is read right after the creation call. A null handle also counts as first
    // instance, so failing to make the lock never reports another instance.
    isFirstInstance = !(instanceMutex && Host::GetLastError() == ERROR_ALREADY_EXISTS);
}

void Win32ApplicationPlatform::Shutdown()
{
    Win32Platform::Shutdown();
    // Runs after the base shutdown has destroyed the window; the handle is cleared so a second
    // Shutdown passes null.
    CloseHandle(instanceMutex);
    instanceMutex = nullptr;
}

bool Win32ApplicationPlatform::ActivateOtherInstance()
{
    // Only a process whose lock already existed reports another instance.
    if (isFirstInstance)
        return false;
    // Only a window of this process can be found here; the other instance's own is asked to
    // come forward through the lock it holds.
    const wchar_t* product = GetProductName();
    if (HWND other = FindWindow(product))
    {
        ShowWindow(other, SW_RESTORE);
        SetForegroundWindow(other);
    }
    else if (!Host::ShowLockHolder(instanceMutex))
        Log("The running instance of %s did not answer.\n", WideToUtf8(product).c_str());
    // Logged whether or not the other window came forward; true means another instance exists,
    // whatever happened to its window.
    Log("Another instance of %s is running.\n", WideToUtf8(product).c_str());
    return true;
}

void Win32ApplicationPlatform::CreateWindow(const WindowMode& mode)
{
    // Stored before creation, since the min-max, sizing and system-command handlers read it for
    // any message that arrives while the window is being made.
    windowMode = mode;
    // Mode 1 gets a bare popup with a system menu; any other value gets a normal framed window.
    const unsigned long style = mode.mode == 1 ? (WS_POPUP | WS_SYSMENU) : WS_OVERLAPPEDWINDOW;
    const unsigned long exStyle = WS_EX_APPWINDOW;
    const RECT rect = OuterRect(mode.width, mode.height);
    HWND created =
        CreateWindowEx(exStyle, GetProductName(), style, CW_USEDEFAULT, CW_USEDEFAULT, rect.right - rect.left,
                       rect.bottom - rect.top, nullptr, &Win32Platform::WindowProcedure, this);
    if (!created)
        throw win32_error(__FILE__, __LINE__, Host::GetLastError(), "Could not create a window.");
    // Assigned only after a successful creation, so window keeps its old value when this throws.
    window = created;
    ShowWindow(window, SW_SHOW);
}

void Win32ApplicationPlatform::CheckScreenResolution(const WindowMode& mode)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // No screen at all (no display could be opened): the window's creation tells that.
    if ((screenWidth >= mode.width && screenHeight >= mode.height) || (screenWidth == 0 && screenHeight == 0))
        return;
    // Example: an 800x600 mode on a 1024x576 screen fails on height and throws this message;
    // snprintf cuts it at 511 characters.
    char text[512];
    std::snprintf(text, sizeof(text), "%s requires a screen resolution of %dx%d.", WideToUtf8(GetProductName()).c_str(),
                  mode.width, mode.height);
    throw TAVRIN_ERROR(text);
}

bool Win32ApplicationPlatform::HasMessage()
{
    MSG message;
    // PM_NOREMOVE leaves the message queued for ProcessMessage; the copy here is discarded.
    return PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void Win32ApplicationPlatform::ProcessMessage(IInputEventSink* eventSink)
{
    // The sink is set only for one dispatch, so input events raised by handlers outside this call
    // are dropped by SendInputEvent.
    sink = eventSink;
    MSG message;
    const int result = GetMessage(&message, nullptr, 0, 0);
    // GetMessage gives -1 on error, 0 on the quit message, and nonzero otherwise; the sink is
    // cleared before throwing so it never outlives the call.
    if (result == -1)
    {
        sink = nullptr;
        throw win32_error(__FILE__, __LINE__, Host::GetLastError(), "Could not process messages for a window.");
    }
    // The quit message is not dispatched; only the flag records it.
    if (result == 0)
        flags |= FlagQuitRequested;
    else
    {
        DispatchMessage(&message);
    }
    sink = nullptr;
}

void Win32ApplicationPlatform::WaitMessage()
{
    Host::WaitMessage();
}

LRESULT Win32ApplicationPlatform::HandleMessage(HWND target, unsigned message, WPARAM wParam, LPARAM lParam)
{
    // The six sizing, closing and system-command messages go to the virtual handlers; everything
    // else goes to the base, which turns input into events.
    switch (message)
    {
    case WM_SIZE: return OnSize(target, wParam, lParam);
    case WM_CLOSE: return OnClose(target, wParam, lParam);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(target, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return OnNonClientDoubleClick(target, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(target, wParam, lParam);
    case WM_SIZING: return OnSizing(target, wParam, lParam);
    default: return Win32Platform::HandleMessage(target, message, wParam, lParam);
    }
}

// The screen-saver switch of the oldest systems, which blocked their task-switching keys in
// full screen, has no counterpart here.
LRESULT Win32ApplicationPlatform::OnSize(HWND target, WPARAM wParam, LPARAM lParam)
{
    // Restoring resumes audio and minimizing pauses it; a maximize leaves it as it is.
    IAudioPlatform* audio = GetAudioPlatform();
    if (audio && wParam == SIZE_RESTORED)
        audio->SetActive(true);
    else if (audio && wParam == SIZE_MINIMIZED)
        audio->SetActive(false);
    return DefWindowProc(target, WM_SIZE, wParam, lParam);
}

LRESULT Win32ApplicationPlatform::OnClose(HWND, WPARAM, LPARAM)
{
    // Closing only asks for a quit; returning 0 keeps the default close handling from destroying
    // the window.
    Tavrin::RequestQuit();
    return 0;
}

LRESULT Win32ApplicationPlatform::OnGetMinMaxInfo(HWND, WPARAM, LPARAM lParam)
{
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    // Policy 2 sets both the smallest and largest track size to the mode's outer size, so the
    // window cannot be resized.
    if (windowMode.sizingPolicy == 2)
    {
        const RECT outer = OuterRect(windowMode.width, windowMode.height);
        limits->ptMinTrackSize = POINT{outer.right - outer.left, outer.bottom - outer.top};
        limits->ptMaxTrackSize = limits->ptMinTrackSize;
    }
    else if (windowMode.height > 0)
    {
        // Other policies with a positive height get a minimum 100 pixels tall at the mode's aspect
        // ratio; for example 800x600 gives 800/600*100 = 133 by 100. A zero or negative height
        // leaves the limits as given.
        const int minimumWidth =
            static_cast<int>(static_cast<float>(windowMode.width) / static_cast<float>(windowMode.height) * 100.0f);
        const RECT outer = OuterRect(minimumWidth, 100);
        limits->ptMinTrackSize = POINT{outer.right - outer.left, outer.bottom - outer.top};
    }
    return 0;
}

LRESULT Win32ApplicationPlatform::OnNonClientDoubleClick(HWND target, WPARAM wParam, LPARAM lParam)
{
    const int hit = static_cast<int>(wParam);
    // A double click on any border or corner, HTLEFT through HTBOTTOMRIGHT, snaps the window back
    // to the mode's size unless the size is fixed.
    if (windowMode.sizingPolicy != 2 && hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
    {
        const RECT outer = OuterRect(windowMode.width, windowMode.height);
        SetWindowPos(target, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
        return 0;
    }
    // A double click on the caption asks for full screen instead of the default maximize.
    if (hit == HTCAPTION)
    {
        SetFullScreen(1);
        return 0;
    }
    return DefWindowProc(target, WM_NCLBUTTONDBLCLK, wParam, lParam);
}

LRESULT Win32ApplicationPlatform::OnSysCommand(HWND target, WPARAM wParam, LPARAM lParam)
{
    // The low four bits of a system command are used by the system, so they are masked off before
    // comparing.
    const unsigned command = static_cast<unsigned>(wParam) & 0xFFF0;
    // In full screen, sizing, moving, maximizing, the keyboard menu and monitor power commands are
    // swallowed by returning 0.
    if (windowMode.mode == 1)
    {
        if (command == SC_SIZE || command == SC_MOVE || command == SC_MAXIMIZE || command == SC_KEYMENU ||
            command == SC_MONITORPOWER)
            return 0;
    }
    else if (command == SC_MAXIMIZE)
    {
        // In a window, maximize becomes full screen.
        SetFullScreen(1);
        return 0;
    }
    return DefWindowProc(target, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT Win32ApplicationPlatform::OnSizing(HWND target, WPARAM wParam, LPARAM lParam)
{
    if (windowMode.sizingPolicy != 1)
        return DefWindowProc(target, WM_SIZING, wParam, lParam);
    const RECT nominal = OuterRect(windowMode.width, windowMode.height);
    const int nominalHeight = nominal.bottom - nominal.top;
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // An empty nominal size or a missing rectangle leaves the drag unchanged while still reporting
    // it handled.
    if (nominalHeight <= 0 || nominal.right <= nominal.left || !rect)
        return 1;
    // Example: an 800x600 mode gives a ratio of 4/3, so dragging the bottom edge to a height of
    // 450 sets the width to 600.
    const double ratio = static_cast<double>(nominal.right - nominal.left) / static_cast<double>(nominalHeight);
    switch (wParam)
    {
    case WMSZ_TOP:
    case WMSZ_TOPRIGHT:
    case WMSZ_BOTTOM:
        rect->right = rect->left + static_cast<int>(static_cast<double>(rect->bottom - rect->top) * ratio);
        break;
    // The top-left corner keeps the right edge and moves the left one, so that corner stays under
    // the pointer.
    case WMSZ_TOPLEFT:
        rect->left = rect->right - static_cast<int>(static_cast<double>(rect->bottom - rect->top) * ratio);
        break;
    case WMSZ_LEFT:
    case WMSZ_RIGHT:
    case WMSZ_BOTTOMLEFT:
    case WMSZ_BOTTOMRIGHT:
        // Side edges and the bottom corners derive height from width; truncation toward zero can
        // lose a pixel.
        rect->bottom = rect->top + static_cast<int>(static_cast<double>(rect->right - rect->left) / ratio);
        break;
    default: break;
    }
    return 1;
}

}
