// Windows and the message queue.
#include "Platform/Host/HostWindowState.h"

#include "Platform/Host/HostSystem.h"
#include "Platform/Host/HostWindowIcon.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

namespace Host {

// Parent that marks a window with neither a display window nor a parent. It is never a live
// record, so IsLive rejects it as a window.
const HWND HWND_MESSAGE = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3));

// One process-wide state, made on first use (a function-local static, so its construction is
// thread-safe) and shared by every function here.
WindowState& TheWindowState()
{
    static WindowState state;
    return state;
}

// Starts SDL video once; later calls return true at once. A dummy driver that SDL fell back on is
// shut down again and refused.
bool EnsureVideo()
{
    WindowState& state = TheWindowState();
    if (state.videoReady)
        return true;
    // The program decides when to end; the last window closing is only a WM_CLOSE.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings the window to the front also reaches it, as a player expects.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "Could not start the video subsystem: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back on drawing into memory, where nobody sees the game; that
    // is for runs that ask for it by name (tests, benchmarks).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The driver is kept only when the video driver hint names it, found as a case-insensitive
    // substring. A refusal leaves videoReady false, so the next call tries again.
    if (IsDummyDriver(driver) && !(asked && SDL_strcasestr(asked, driver)))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Reported only at the first refusal: std::exchange sets told and returns its old value.
        static bool told = false;
        const char* display = std::getenv("DISPLAY");
        if (!std::exchange(told, true))
            std::fprintf(stderr, "Could not open a display (DISPLAY is %s%s%s).\n", display ? "\"" : "",
                         display ? display : "not set", display ? "\"" : "");
        return false;
    }
    // A user event type of its own, which Enqueue pushes to wake a thread waiting for display
    // events.
    state.wakeEvent = SDL_RegisterEvents(1);
    state.videoReady = true;
    CatchHangUp();
    SDL_StartTextInput();
    // Hands the display's current modifier state, lock keys included, to SetLockKeys before any
    // key event arrives.
    SetLockKeys(static_cast<Uint16>(SDL_GetModState()));
    return true;
}

// A handle is live from CreateWindowEx's push into the list until DestroyWindow erases it. A null
// handle is never live.
bool IsLive(HWND window)
{
    WindowState& state = TheWindowState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return window && std::find(state.windows.begin(), state.windows.end(), window) != state.windows.end();
}

// Maps an SDL window id back to its record by a linear search. Windows without a display window
// never match, and null means no such window.
HWND FromDisplayId(Uint32 id)
{
    for (WindowRecord* window : TheWindowState().windows)
        if (window->display && window->displayId == id)
            return window;
    return nullptr;
}

// GetMessage and WaitMessage use this to tell whether display events can still arrive.
bool HasDisplayWindow()
{
    for (WindowRecord* window : TheWindowState().windows)
        if (window->display)
            return true;
    return false;
}

// Returns 0 for a null handle. The handle is not checked for being live.
unsigned GetDisplayWindowId(HWND window)
{
    return window ? window->displayId : 0;
}

// Posts only on a change, so a focus event confirming an activation that ShowWindow already made
// posts nothing. Activating posts WM_ACTIVATEAPP then WM_ACTIVATE; deactivating posts them in
// reverse order.
void SetActive(HWND window, bool active)
{
    if (window->active == active)
        return;
    window->active = active;
    if (active)
    {
        PostMessage(window, WM_ACTIVATEAPP, 1, 0);
        PostMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    else
    {
        PostMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
        PostMessage(window, WM_ACTIVATEAPP, 0, 0);
    }
}

namespace {

// Deletes the records DestroyWindow retired, but never while a window procedure runs
// (dispatchDepth above 0). A procedure on the stack, such as one destroying its own window from
// WM_CLOSE, may still use its handle.
void FreeDestroyed()
{
    WindowState& state = TheWindowState();
    if (state.dispatchDepth > 0)
        return;
    for (WindowRecord* window : state.destroyed)
        delete window;
    state.destroyed.clear();
}

// Bookkeeping of a message leaving the queue; next is the message behind it, or null.
void NoteTaken(const MSG& message, const MSG* next)
{
    WindowState& state = TheWindowState();
    // The key table is indexed by the low byte of wParam, and bit 0x80 means down. Slots 1 and 2
    // hold the left and right mouse buttons.
    const unsigned key = static_cast<unsigned>(message.wParam) & 0xFF;
    // Reset for every message taken, so typed describes only the last message, and only a key down
    // fills it.
    state.typed = TypedKey();
    switch (message.message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        state.keys[key] |= 0x80;
        state.typed.virtualKey = static_cast<int>(key);
        // Holds only when lParam equals KEY_FROM_KEYBOARD exactly.
        state.typed.fromKeyboard = message.lParam == KEY_FROM_KEYBOARD;
        // The character comes right behind its key, as the desktop typed it.
        if (next && next->message == WM_CHAR && next->hwnd == message.hwnd)
            state.typed.character = static_cast<std::uint16_t>(next->wParam);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: state.keys[key] &= 0x7F; break;
    case WM_LBUTTONDOWN: state.keys[1] |= 0x80; break;
    case WM_LBUTTONUP: state.keys[1] &= 0x7F; break;
    case WM_RBUTTONDOWN: state.keys[2] |= 0x80; break;
    case WM_RBUTTONUP: state.keys[2] &= 0x7F; break;
    case WM_MOUSEMOVE:
        // IsLive guards against a null or retired handle before the record is written.
        if (IsLive(message.hwnd))
            message.hwnd->mouseInside = true;
        break;
    default: break;
    }
}

// Order of priority: queued messages, then a pending WM_QUIT, then a WM_PAINT made for the first
// visible window with paintPending, in list order. With remove false nothing changes, so a peek
// and the following take return the same message unless something is posted in between.
bool TakeMessage(MSG* message, bool remove)
{
    WindowState& state = TheWindowState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (!state.queue.empty())
    {
        *message = state.queue.front().message;
        if (remove)
        {
            state.queue.pop_front();
            // Runs under the lock with the new front of the queue, so a WM_KEYDOWN picks up the
            // WM_CHAR queued right behind it.
            NoteTaken(*message, state.queue.empty() ? nullptr : &state.queue.front().message);
        }
        return true;
    }
    if (state.quitPending)
    {
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0};
        if (remove)
            state.quitPending = false;
        return true;
    }
    for (WindowRecord* window : state.windows)
    {
        if (window->paintPending && window->visible)
        {
            *message = MSG{window, WM_PAINT, 0, 0};
            if (remove)
                window->paintPending = false;
            return true;
        }
    }
    return false;
}

bool IsActivation(unsigned message)
{
    return message == WM_ACTIVATEAPP || message == WM_ACTIVATE;
}

// Windows sends activation instead of posting it: it reaches the window inside the call that
// takes the next message. So an activation with a message queued behind it is dispatched here
// and that message taken, and the click that brings the window back arrives in the same pass
// as the activation, before the loop has applied what the activation asked for.
bool TakeMessageAfterActivation(MSG* message)
{
    WindowState& state = TheWindowState();
    for (;;)
    {
        if (!TakeMessage(message, true))
            return false;
        bool more = false;
        {
            std::lock_guard<std::recursive_mutex> guard(state.lock);
            // Checked under the lock, since another thread may post between the take and this
            // check.
            more = !state.queue.empty();
        }
        // Example: the queue holds WM_ACTIVATEAPP, WM_ACTIVATE and WM_LBUTTONDOWN. Both
        // activations are dispatched here and the click is returned. A last activation with
        // nothing behind it is returned as it is.
        if (!IsActivation(message->message) || !more)
            return true;
        DispatchMessage(message);
    }
}

}

// Holds the error of the last call here that set one; successful calls do not clear it.
unsigned long GetLastError()
{
    return TheWindowState().lastError;
}

HWND CreateWindowEx(unsigned long exStyle, const wchar_t* title, unsigned long style, int x, int y, int width,
                    int height, HWND parent, WNDPROC procedure, void* param)
{
    WindowState& state = TheWindowState();
    // Refuses a missing procedure, and a parent that is neither HWND_MESSAGE nor live, before
    // anything is allocated.
    if (!procedure || (parent && parent != HWND_MESSAGE && !IsLive(parent)))
    {
        state.lastError = ERROR_INVALID_WINDOW_HANDLE;
        return nullptr;
    }

    auto* window = new WindowRecord;
    window->title = title ? title : L"";
    window->procedure = procedure;
    window->userData = reinterpret_cast<LONG_PTR>(param);
    window->style = style;
    window->exStyle = exStyle;
    // HWND_MESSAGE only chooses a window without a display window. The record keeps no parent, so
    // destroying another window never cascades to it.
    window->parent = parent == HWND_MESSAGE ? nullptr : parent;
    // Negative sizes give an empty rectangle: x 10 with width -5 gives left 10 and right 10.
    const int left = x == CW_USEDEFAULT ? 0 : x;
    const int top = y == CW_USEDEFAULT ? 0 : y;
    window->bounds = RECT{left, top, left + std::max(width, 0), top + std::max(height, 0)};

    // Top-level windows (neither WS_CHILD nor message-only) get an SDL window; child windows have
    // only their bounds.
    const bool ownDisplay = !(style & WS_CHILD) && parent != HWND_MESSAGE;
    if (ownDisplay)
    {
        if (!EnsureVideo())
        {
            delete window;
            state.lastError = ERROR_NOT_SUPPORTED;
            return nullptr;
        }
        // Created hidden; only ShowWindow shows it.
        Uint32 flags = SDL_WINDOW_HIDDEN;
        int displayX = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
        int displayY = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
        int displayWidth = std::max(width, 1);
        int displayHeight = std::max(height, 1);
        if ((style & WS_POPUP) && !parent)
        {
            // Made over the whole display from the start: without a window manager nobody
            // else moves and sizes a full-screen window there.
            SDL_Rect bounds = {0, 0, 0, 0};
            // With a desktop size override, the window is a borderless window of exactly that size
            // and not full-screen. Otherwise it is full-screen over display 0, sized from that
            // display's bounds, or the asked size when those cannot be read.
            if (state.desktopWidth > 0)
            {
                flags |= SDL_WINDOW_BORDERLESS;
                bounds = SDL_Rect{0, 0, state.desktopWidth, state.desktopHeight};
            }
            else
            {
                flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
                if (SDL_GetDisplayBounds(0, &bounds) != 0)
                    bounds = SDL_Rect{0, 0, displayWidth, displayHeight};
            }
            displayX = bounds.x;
            displayY = bounds.y;
            displayWidth = std::max(bounds.w, 1);
            displayHeight = std::max(bounds.h, 1);
        }
        else if (style & WS_THICKFRAME)
            flags |= SDL_WINDOW_RESIZABLE;
        window->display =
            SDL_CreateWindow(ToUtf8(window->title).c_str(), displayX, displayY, displayWidth, displayHeight, flags);
        if (!window->display)
        {
            std::fprintf(stderr, "Could not create a display window: %s\n", SDL_GetError());
            delete window;
            state.lastError = ERROR_NOT_SUPPORTED;
            return nullptr;
        }
        window->displayId = SDL_GetWindowID(window->display);
        ApplyWindowIcon(window->displayId);
        // Records the size SDL actually gave, which may differ from the size asked for.
        SDL_GetWindowSize(window->display, &window->lastWidth, &window->lastHeight);
    }

    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        // The window joins the list only once its display window exists, so a failed creation has
        // only the record to delete.
        state.windows.push_back(window);
    }

    // No limits unless the window sets them.
    MINMAXINFO limits = {};
    // The procedure runs for the first time here, with the window already live. If it destroys the
    // window, the IsLive checks below catch it.
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // A full-screen window covers the desktop whatever its limits say.
    const bool fullScreen = (style & WS_POPUP) && !parent;
    if (window->display && IsLive(window) && !fullScreen)
    {
        const POINT& minimum = limits.ptMinTrackSize;
        const POINT& maximum = limits.ptMaxTrackSize;
        // Equal positive limits mean a fixed size, for example 640 x 480 as both minimum and
        // maximum.
        const bool fixed = maximum.x > 0 && maximum.x == minimum.x && maximum.y == minimum.y;
        // Each limit is applied only when both its sides are positive; a zero left in MINMAXINFO
        // means no limit.
        if (minimum.x > 0 && minimum.y > 0)
            SDL_SetWindowMinimumSize(window->display, minimum.x, minimum.y);
        if (fixed && (style & WS_MAXIMIZEBOX))
        {
            // A window manager offers to maximise only a window it may size, so the size stays
            // open to it: a size the user drags is put back (ConstrainUserSize), and maximising
            // reaches the window as SC_MAXIMIZE.
            window->fixedWidth = maximum.x;
            window->fixedHeight = maximum.y;
        }
        else
        {
            if (maximum.x > 0 && maximum.y > 0)
                SDL_SetWindowMaximumSize(window->display, maximum.x, maximum.y);
            // A fixed window without a maximise box is simply made not resizable.
            if (fixed)
                SDL_SetWindowResizable(window->display, SDL_FALSE);
        }
    }
    // Null when the procedure destroyed the window during WM_GETMINMAXINFO; lastError is not set
    // in that case.
    return IsLive(window) ? window : nullptr;
}

// Destroys children first, depth first, then removes the window and every message queued for it,
// so nothing more reaches it. No message is sent to the window. The record is only retired:
// FreeDestroyed deletes it once no procedure runs.
bool DestroyWindow(HWND window)
{
    WindowState& state = TheWindowState();
    if (!IsLive(window))
        return false;
    // Iterates a copy, since each nested DestroyWindow erases from state.windows.
    for (WindowRecord* child : std::vector<WindowRecord*>(state.windows))
        if (child->parent == window)
            DestroyWindow(child);
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        state.windows.erase(std::find(state.windows.begin(), state.windows.end(), window));
        state.queue.erase(
            std::remove_if(state.queue.begin(), state.queue.end(),
                           [window](const QueuedMessage& queued) { return queued.message.hwnd == window; }),
            state.queue.end());
    }
    // Capture and focus are cleared, so neither refers to the retired record.
    if (state.capture == window)
        ReleaseCapture();
    if (state.focus == window)
        state.focus = nullptr;
    if (window->display)
        SDL_DestroyWindow(window->display);
    window->display = nullptr;
    state.destroyed.push_back(window);
    FreeDestroyed();
    return true;
}

bool IsWindow(HWND window)
{
    return IsLive(window);
}

bool ShowWindow(HWND window, int command)
{
    if (!IsLive(window))
        return false;
    // The return value is whether the window was visible before the call.
    const bool wasVisible = window->visible;
    SDL_Window* display = window->display;
    switch (command)
    {
    case SW_HIDE:
        window->visible = false;
        if (display)
            SDL_HideWindow(display);
        break;
    case SW_MINIMIZE:
        if (display)
            SDL_MinimizeWindow(display);
        break;
    case SW_MAXIMIZE:
        window->visible = true;
        if (display)
        {
            // Shown before being maximised or restored, since the display window starts hidden.
            SDL_ShowWindow(display);
            SDL_MaximizeWindow(display);
        }
        break;
    case SW_RESTORE:
        window->visible = true;
        if (display)
        {
            SDL_ShowWindow(display);
            SDL_RestoreWindow(display);
        }
        break;
    default:
        window->visible = true;
        if (display)
            SDL_ShowWindow(display);
        break;
    }
    // SW_MINIMIZE leaves visible as it was, and SW_HIDE clears it. Any window left visible gets
    // paintPending, so TakeMessage makes a WM_PAINT once the queue is empty.
    if (window->visible)
    {
        window->paintPending = true;
        // Showing a top-level window activates it, as on the original system; the display's
        // own focus events then only confirm it.
        if (display && command != SW_MINIMIZE)
            SetActive(window, true);
    }
    return wasVisible;
}

bool IsIconic(HWND window)
{
    // Only display windows can be minimised; other windows are never iconic.
    if (!IsLive(window) || !window->display)
        return false;
    return (SDL_GetWindowFlags(window->display) & SDL_WINDOW_MINIMIZED) != 0;
}

// Only raises the display window; SetActive is not called here.
bool SetForegroundWindow(HWND window)
{
    if (!IsLive(window))
        return false;
    if (window->display)
        SDL_RaiseWindow(window->display);
    return true;
}

// Returns the first live window, in creation order, whose title matches exactly. A null title
// matches the first window of all.
HWND FindWindow(const wchar_t* title)
{
    for (WindowRecord* window : TheWindowState().windows)
        if (!title || window->title == title)
            return window;
    return nullptr;
}

// A display window is moved and sized through SDL. A window without one has its bounds changed
// here and a WM_SIZE posted. Moving keeps the size: bounds 10,10..110,60 moved to 0,0 become
// 0,0..100,50.
bool SetWindowPos(HWND window, int x, int y, int width, int height, unsigned flags)
{
    if (!IsLive(window))
        return false;
    if (window->display)
    {
        if (!(flags & SWP_NOMOVE))
            SDL_SetWindowPosition(window->display, x, y);
        if (!(flags & SWP_NOSIZE))
        {
            SDL_SetWindowSize(window->display, std::max(width, 1), std::max(height, 1));
            // Read back, because SDL may settle on a size other than the one asked for.
            SDL_GetWindowSize(window->display, &window->lastWidth, &window->lastHeight);
        }
        return true;
    }
    RECT& bounds = window->bounds;
    if (!(flags & SWP_NOMOVE))
    {
        bounds.right += x - bounds.left;
        bounds.bottom += y - bounds.top;
        bounds.left = x;
        bounds.top = y;
    }
    if (!(flags & SWP_NOSIZE))
    {
        bounds.right = bounds.left + std::max(width, 0);
        bounds.bottom = bounds.top + std::max(height, 0);
        PostMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    }
    return true;
}

// The whole display window counts as client area: no frame is subtracted, and the rectangle starts
// at 0,0.
bool GetClientRect(HWND window, RECT* rect)
{
    if (!IsLive(window) || !rect)
        return false;
    if (window->display)
    {
        int width = 0, height = 0;
        SDL_GetWindowSize(window->display, &width, &height);
        *rect = RECT{0, 0, width, height};
    }
    else
        *rect = RECT{0, 0, window->bounds.right - window->bounds.left, window->bounds.bottom - window->bounds.top};
    return true;
}

// Display windows report their screen position from SDL; other windows report their stored bounds
// as given to CreateWindowEx or SetWindowPos.
bool GetWindowRect(HWND window, RECT* rect)
{
    if (!IsLive(window) || !rect)
        return false;
    if (window->display)
    {
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window->display, &x, &y);
        SDL_GetWindowSize(window->display, &width, &height);
        *rect = RECT{x, y, x + width, y + height};
    }
    else
        *rect = window->bounds;
    return true;
}

// Only user data, style and extended style are kept; other indexes and dead handles give 0.
// GWLP_USERDATA starts as the param passed to CreateWindowEx.
LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    if (!IsLive(window))
        return 0;
    switch (index)
    {
    case GWLP_USERDATA: return window->userData;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    default: return 0;
    }
}

// The override wins; otherwise display 0's desktop mode is read, which needs video started. On
// false, width and height are left untouched.
bool GetDesktopSize(int* width, int* height)
{
    const WindowState& state = TheWindowState();
    if (state.desktopWidth > 0)
    {
        *width = state.desktopWidth;
        *height = state.desktopHeight;
        return true;
    }
    SDL_DisplayMode mode;
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

// A non-positive side clears both, returning to the display's own size.
void SetDesktopSizeOverride(int width, int height)
{
    WindowState& state = TheWindowState();
    const bool valid = width > 0 && height > 0;
    state.desktopWidth = valid ? width : 0;
    state.desktopHeight = valid ? height : 0;
}

// Returns 0 both for an unknown index and when no desktop size can be had.
int GetSystemMetrics(int index)
{
    int width = 0, height = 0;
    if (!GetDesktopSize(&width, &height))
        return 0;
    switch (index)
    {
    case SM_CXSCREEN: return width;
    case SM_CYSCREEN: return height;
    default: return 0;
    }
}

// Fits the picture into the client area at its aspect ratio, rounded to the nearest pixel, and
// centres it; the rest is bars. Example: client 1920 x 1080 and picture 640 x 480. Since 1920*480
// > 1080*640, w = (640*1080+240)/480 = 1440 and left = 240, giving 240,0..1680,1080. The products
// are computed in 64 bits.
RECT GetPictureRect(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    // Any non-positive size gives the whole client area, clamped at 0.
    if (clientWidth <= 0 || clientHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return RECT{0, 0, std::max(clientWidth, 0), std::max(clientHeight, 0)};
    const long long cw = clientWidth, ch = clientHeight, pw = pictureWidth, ph = pictureHeight;
    long long w = cw, h = ch;
    if (cw * ph > ch * pw)
        w = std::max((pw * ch + ph / 2) / ph, 1LL);  // bars left and right
    else
        h = std::max((ph * cw + pw / 2) / pw, 1LL);  // bars above and below
    const auto left = static_cast<std::int32_t>((cw - w) / 2);
    const auto top = static_cast<std::int32_t>((ch - h) / 2);
    return RECT{left, top, left + static_cast<std::int32_t>(w), top + static_cast<std::int32_t>(h)};
}

POINT ClientToPicture(int x, int y, int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    // Without usable sizes the point passes through unchanged.
    if (clientWidth <= 0 || clientHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return POINT{x, y};
    const RECT shown = GetPictureRect(clientWidth, clientHeight, pictureWidth, pictureHeight);
    // The picture pixel whose scaled area holds the client pixel's centre. Points on the bars
    // clamp to the nearest edge of the picture; points outside the client area (the mouse
    // captured) follow the same scale on, past the picture's edges.
    const auto axis = [](int at, int client, std::int32_t start, std::int32_t end, int size) {
        // Works in half pixels, so a client pixel's centre is 2*offset+1. Example: client width
        // 1920, picture shown at 240..1680 and 640 wide. x 240 gives 640/2880 = 0, x 1679 gives
        // 1842560/2880 = 639, and x 0 on the bar gives -107, clamped to 0.
        const long long span = 2LL * (end - start);
        const long long scaled = (2LL * (static_cast<long long>(at) - start) + 1) * size;
        // Rounds toward minus infinity, since C++ division truncates toward zero. x -10, outside
        // the client area, gives -319360/2880 = -111 rather than -110.
        const long long picture = scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span);
        if (at < 0 || at >= client)
            return static_cast<int>(std::clamp<long long>(picture, INT32_MIN, INT32_MAX));
        return static_cast<int>(std::clamp<long long>(picture, 0, size - 1));
    };
    return POINT{axis(x, clientWidth, shown.left, shown.right, pictureWidth),
                 axis(y, clientHeight, shown.top, shown.bottom, pictureHeight)};
}

LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLive(window))
        return 0;
    switch (message)
    {
    case WM_CLOSE: DestroyWindow(window); return 0;
    // Clears the pending paint for a WM_PAINT sent directly; a WM_PAINT taken from the queue has
    // already cleared it.
    case WM_PAINT: window->paintPending = false; return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before comparing.
        switch (wParam & 0xFFF0)
        {
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE:
            // Maximises through SDL directly, bypassing ShowWindow, so visible, paintPending and
            // activation are left as they are.
            if (window->display && !(SDL_GetWindowFlags(window->display) & SDL_WINDOW_MAXIMIZED))
                SDL_MaximizeWindow(window->display);
            break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
        default: break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == static_cast<WPARAM>(VK_F4))
            SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_NCHITTEST: {
        RECT rect;
        GetWindowRect(window, &rect);
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        // Takes screen coordinates and reports only client or nowhere: these windows have no
        // caption or border areas.
        return (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) ? HTCLIENT : HTNOWHERE;
    }
    case WM_SETCURSOR:
        // In the client area the window chooses its own cursor.
        if (static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))) == HTCLIENT)
            return 0;
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return 1;
    default: return 0;
    }
}

// Calls the procedure directly on the calling thread. dispatchDepth counts the nesting, so
// FreeDestroyed keeps retired records while any procedure runs.
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLive(window))
        return 0;
    WindowState& state = TheWindowState();
    ++state.dispatchDepth;
    const LRESULT result = window->procedure(window, message, wParam, lParam);
    --state.dispatchDepth;
    return result;
}

namespace {

// Where Enqueue inserts: at the back, or ahead of the oldest queued input so that a post overtakes
// pending input.
enum class Placement
{
    Back,
    AheadOfInput,
};

bool IsPointerButton(unsigned message)
{
    // The button messages lie from WM_LBUTTONDOWN up to just below WM_MOUSEWHEEL; WM_MOUSEMOVE is
    // below that range.
    return message >= WM_LBUTTONDOWN && message < WM_MOUSEWHEEL;
}

// Drops the window's move from the display still queued, unless a button message of the
// window lies behind it (keys and wheel turns do not keep it).
void DropPendingMove(std::deque<QueuedMessage>& queue, HWND window)
{
    // Scans from the newest message back. Because every input move drops the one before it, a
    // window has at most one such move after its last button message, at the newest position.
    for (auto at = queue.end(); at != queue.begin();)
    {
        --at;
        if (at->message.hwnd != window)
            continue;
        if (IsPointerButton(at->message.message))
            return;
        // Only moves from the display, marked input, are dropped; a move posted with PostMessage
        // stays.
        if (at->input && at->message.message == WM_MOUSEMOVE)
        {
            queue.erase(at);
            return;
        }
    }
}

// Adds the window's wheel turn still queued into turn and drops it from the queue, when nothing
// but moves of the window from the display lies behind it and the sum fits the 16-bit delta.
void TakePendingTurn(std::deque<QueuedMessage>& queue, MSG& turn)
{
    // Stops at the first message from the back that is not input or belongs to another window;
    // moves are passed over. Example: a queued turn of +120, then a move, then a new turn of +120.
    // The queued turn is removed and the new one carries +240 with its own position and key state.
    for (auto at = queue.end(); at != queue.begin();)
    {
        --at;
        if (!at->input || at->message.hwnd != turn.hwnd)
            return;
        if (at->message.message == WM_MOUSEMOVE)
            continue;
        if (at->message.message != WM_MOUSEWHEEL)
            return;
        const int sum = GET_WHEEL_DELTA_WPARAM(at->message.wParam) + GET_WHEEL_DELTA_WPARAM(turn.wParam);
        // Turns whose sum leaves the signed 16-bit range stay separate, for example 32760 and 120.
        if (sum < INT16_MIN || sum > INT16_MAX)
            return;
        turn.wParam = MAKEWPARAM(LOWORD(turn.wParam), sum);
        queue.erase(at);
        return;
    }
}

// Coalesces display input, inserts the message under the lock, then wakes any waiter after the
// lock is released. The wake event is pushed only once video is up; otherwise a waiting thread
// sees the message only when its wait ends.
bool Enqueue(const MSG& message, bool input, Placement placement)
{
    WindowState& state = TheWindowState();
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        // Checked under the same lock DestroyWindow takes, so the window cannot be removed between
        // the check and the insert.
        if (!IsLive(message.hwnd))
            return false;
        std::deque<QueuedMessage>& queue = state.queue;
        MSG posted = message;
        if (input && message.message == WM_MOUSEMOVE)
            DropPendingMove(queue, message.hwnd);
        else if (input && message.message == WM_MOUSEWHEEL)
            TakePendingTurn(queue, posted);
        auto at = queue.end();
        if (placement == Placement::AheadOfInput)
            at = std::find_if(queue.begin(), queue.end(), [](const QueuedMessage& queued) { return queued.input; });
        queue.insert(at, QueuedMessage{posted, input});
    }
    if (state.videoReady)
    {
        // Wakes a thread waiting in GetMessage or WaitMessage.
        SDL_Event wake = {};
        wake.type = state.wakeEvent;
        SDL_PushEvent(&wake);
    }
    return true;
}

}

bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return Enqueue(MSG{window, message, wParam, lParam}, false, Placement::Back);
}

// Marked as display input, which later input may merge with and PostAheadOfInput messages
// overtake.
bool PostInput(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return Enqueue(MSG{window, message, wParam, lParam}, true, Placement::Back);
}

bool PostAheadOfInput(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    return Enqueue(MSG{window, message, wParam, lParam}, false, Placement::AheadOfInput);
}

// Only sets a flag, so WM_QUIT comes once the queue is empty. A second call before it is taken
// replaces the code.
void PostQuitMessage(int exitCode)
{
    WindowState& state = TheWindowState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.quitPending = true;
    state.quitCode = exitCode;
}

// The filter arguments are ignored, and any window's message is returned. Only a removing peek
// dispatches activations ahead of the message behind them.
bool PeekMessage(MSG* message, HWND, unsigned, unsigned, unsigned remove)
{
    if (!message)
        return false;
    FreeDestroyed();
    PumpEvents();
    return (remove & PM_REMOVE) != 0 ? TakeMessageAfterActivation(message) : TakeMessage(message, false);
}

// Returns 0 for WM_QUIT and 1 for other messages. Returns -1 for a null pointer, or when nothing
// is queued and no display window is left to produce events. Between pumps it waits up to 100 ms
// at a time.
int GetMessage(MSG* message, HWND, unsigned, unsigned)
{
    if (!message)
        return -1;
    FreeDestroyed();
    for (;;)
    {
        PumpEvents();
        if (TakeMessageAfterActivation(message))
            return message->message == WM_QUIT ? 0 : 1;
        if (!HasDisplayWindow())
        {
            TheWindowState().lastError = ERROR_INVALID_WINDOW_HANDLE;
            return -1;
        }
        WaitForEvent(100);
    }
}

// Delivers through SendMessage, so dispatchDepth covers the procedure. Messages for windows
// destroyed since then give 0.
LRESULT DispatchMessage(const MSG* message)
{
    if (!message || !IsLive(message->hwnd))
        return 0;
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

// Returns true once a message can be taken, without taking it.
bool WaitMessage()
{
    MSG message;
    for (;;)
    {
        PumpEvents();
        if (TakeMessage(&message, false))
            return true;
        if (!HasDisplayWindow())
        {
            // Nothing can arrive but a message posted by another thread: do not spin.
            SDL_Delay(10);
            return true;
        }
        WaitForEvent(100);
    }
}

}
