#include "Platform/Host/HostWindow.h"

#include "Platform/Host/HostSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Host {

struct WindowRecord
{
    std::wstring className;
    std::wstring title;
    WNDPROC procedure = nullptr;
    HCURSOR classCursor = nullptr;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    HWND parent = nullptr;
    LONG_PTR userData = 0;
    SDL_Window* display = nullptr;   // null for child and message-only windows
    Uint32 displayId = 0;
    RECT bounds = {0, 0, 0, 0};      // of a window without display window
    int lastWidth = 0;               // client size last accepted after a user's resize
    int lastHeight = 0;
    bool visible = false;
    bool active = false;
    bool mouseInside = false;
    bool trackingLeave = false;
    bool paintPending = false;
};

struct CursorRecord
{
    int id;
    SDL_SystemCursor system;
    SDL_Cursor* cursor;
};

struct IconRecord
{
};

struct LockRecord
{
    int fd;
};

const HWND HWND_MESSAGE = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3));

namespace {

struct ClassRecord
{
    unsigned style;
    WNDPROC procedure;
    HCURSOR cursor;
};

struct State
{
    std::recursive_mutex lock;                 // guards windows and queue
    std::map<std::wstring, ClassRecord> classes;
    std::vector<WindowRecord*> windows;
    std::vector<WindowRecord*> destroyed;      // freed when no procedure runs
    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HCURSOR cursor = nullptr;
    int cursorCount = 0;
    bool videoReady = false;
    Uint32 wakeEvent = 0;
    int dispatchDepth = 0;
    std::uint8_t keys[256] = {};
};

State& TheState()
{
    static State state;
    return state;
}

thread_local unsigned long lastError = ERROR_SUCCESS;

CursorRecord systemCursors[] = {
    {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW, nullptr},
    {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM, nullptr},
    {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT, nullptr},
    {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR, nullptr},
    {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE, nullptr},
    {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW, nullptr},
    {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE, nullptr},
    {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS, nullptr},
    {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL, nullptr},
    {IDC_NO, SDL_SYSTEM_CURSOR_NO, nullptr},
    {IDC_HAND, SDL_SYSTEM_CURSOR_HAND, nullptr},
};

bool EnsureVideo()
{
    State& state = TheState();
    if (state.videoReady)
        return true;
    // The program decides when to end; the last window closing is only a WM_CLOSE.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "Could not start the video subsystem: %s\n", SDL_GetError());
        return false;
    }
    state.wakeEvent = SDL_RegisterEvents(1);
    state.videoReady = true;
    return true;
}

bool IsLive(HWND window)
{
    State& state = TheState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return window && std::find(state.windows.begin(), state.windows.end(), window) != state.windows.end();
}

HWND FromDisplayId(Uint32 id)
{
    State& state = TheState();
    for (WindowRecord* window : state.windows)
        if (window->display && window->displayId == id)
            return window;
    return nullptr;
}

bool HasDisplayWindow()
{
    State& state = TheState();
    for (WindowRecord* window : state.windows)
        if (window->display)
            return true;
    return false;
}

void FreeDestroyed()
{
    State& state = TheState();
    if (state.dispatchDepth > 0)
        return;
    for (WindowRecord* window : state.destroyed)
        delete window;
    state.destroyed.clear();
}

void ApplyCursor()
{
    State& state = TheState();
    if (!state.videoReady)
        return;
    CursorRecord* cursor = state.cursor;
    if (cursor)
    {
        if (!cursor->cursor)
            cursor->cursor = SDL_CreateSystemCursor(cursor->system);
        if (cursor->cursor)
            SDL_SetCursor(cursor->cursor);
    }
    SDL_ShowCursor(cursor && state.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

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

int VirtualKeyOf(const SDL_Keysym& key)
{
    const SDL_Keycode code = key.sym;
    if (code >= 'a' && code <= 'z')
        return static_cast<int>(code - 'a' + 'A');
    if (code >= '0' && code <= '9')
        return static_cast<int>(code);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return VK_F1 + static_cast<int>(code - SDLK_F1);
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<int>(code - SDLK_KP_1);
    switch (code)
    {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LGUI: return 91;
    case SDLK_RGUI: return 92;
    case SDLK_APPLICATION: return 93;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: break;
    }
    // Letters of other layouts: the key's place on the keyboard.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<int>(key.scancode - SDL_SCANCODE_A);
    return 0;
}

// Keeps the user's new size when the window asks for another one on WM_SIZING.
void ConstrainUserSize(HWND window, int width, int height)
{
    int x = 0, y = 0;
    SDL_GetWindowPosition(window->display, &x, &y);
    RECT rect = {x, y, x + width, y + height};
    const unsigned edge = (width == window->lastWidth && height != window->lastHeight) ? WMSZ_BOTTOM : WMSZ_RIGHT;
    SendMessage(window, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
    if (!IsLive(window))
        return;
    const int newWidth = rect.right - rect.left;
    const int newHeight = rect.bottom - rect.top;
    window->lastWidth = width;
    window->lastHeight = height;
    if (newWidth > 0 && newHeight > 0 && (newWidth != width || newHeight != height))
    {
        SDL_SetWindowSize(window->display, newWidth, newHeight);
        window->lastWidth = newWidth;
        window->lastHeight = newHeight;
    }
}

LPARAM MouseLParam(int x, int y)
{
    return MAKELPARAM(x, y);
}

unsigned MouseButtonBits()
{
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    unsigned bits = 0;
    if (buttons & SDL_BUTTON_LMASK)
        bits |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        bits |= MK_RBUTTON;
    return bits;
}

// Every display event becomes window messages here, and only here.
void TranslateEvent(const SDL_Event& event)
{
    State& state = TheState();
    switch (event.type)
    {
    case SDL_QUIT:
        // A signal asked the program to end: as if each window's close button was pressed.
        for (WindowRecord* window : std::vector<WindowRecord*>(state.windows))
            if (window->display)
                PostMessage(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT:
    {
        HWND window = FromDisplayId(event.window.windowID);
        if (!window)
            break;
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            window->paintPending = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetActive(window, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetActive(window, false);
            break;
        case SDL_WINDOWEVENT_ENTER:
            window->mouseInside = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (state.capture != window)
                NotifyMouseLeft(window);
            break;
        case SDL_WINDOWEVENT_RESIZED:
            ConstrainUserSize(window, event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            PostMessage(window, WM_SIZE,
                        (SDL_GetWindowFlags(window->display) & SDL_WINDOW_MAXIMIZED) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                        MAKELPARAM(event.window.data1, event.window.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            PostMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The window manager maximised it (its button or a caption double-click).
            PostMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        {
            int width = 0, height = 0;
            SDL_GetWindowSize(window->display, &width, &height);
            PostMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            PostMessage(window, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        HWND window = FromDisplayId(event.key.windowID);
        const int key = VirtualKeyOf(event.key.keysym);
        if (!window || key == 0)
            break;
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0 || key == VK_MENU;
        unsigned message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        std::uint32_t bits = 1u | ((static_cast<std::uint32_t>(event.key.keysym.scancode) & 0xFFu) << 16);
        if (alt)
            bits |= 1u << 29;
        if (!down)
            bits |= 3u << 30;
        else if (event.key.repeat)
            bits |= 1u << 30;
        PostMessage(window, message, static_cast<WPARAM>(key), static_cast<LPARAM>(bits));
        break;
    }
    case SDL_MOUSEMOTION:
    {
        HWND window = FromDisplayId(event.motion.windowID);
        if (!window)
            break;
        SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        PostMessage(window, WM_MOUSEMOVE, MouseButtonBits(), MouseLParam(event.motion.x, event.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        HWND window = FromDisplayId(event.button.windowID);
        if (!window)
            break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        unsigned message = 0;
        if (event.button.button == SDL_BUTTON_LEFT)
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        if (message)
            PostMessage(window, message, MouseButtonBits(), MouseLParam(event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        HWND window = FromDisplayId(event.wheel.windowID);
        if (window)
            PostMessage(window, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(event.wheel.y * 120)) << 16, 0);
        break;
    }
    default:
        break;
    }
}

void PumpEvents()
{
    if (!TheState().videoReady)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateEvent(event);
}

// Bookkeeping of a message leaving the queue.
void NoteTaken(const MSG& message)
{
    State& state = TheState();
    const unsigned key = static_cast<unsigned>(message.wParam) & 0xFF;
    switch (message.message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!(state.keys[key] & 0x80))
            state.keys[key] ^= 1;
        state.keys[key] |= 0x80;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        state.keys[key] &= 0x7F;
        break;
    case WM_LBUTTONDOWN: state.keys[1] |= 0x80; break;
    case WM_LBUTTONUP: state.keys[1] &= 0x7F; break;
    case WM_RBUTTONDOWN: state.keys[2] |= 0x80; break;
    case WM_RBUTTONUP: state.keys[2] &= 0x7F; break;
    case WM_MOUSEMOVE:
        if (IsLive(message.hwnd))
            message.hwnd->mouseInside = true;
        break;
    default:
        break;
    }
}

bool TakeMessage(MSG* message, bool remove)
{
    State& state = TheState();
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (!state.queue.empty())
        {
            *message = state.queue.front();
            if (remove)
                state.queue.pop_front();
        }
        else if (state.quitPending)
        {
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0};
            if (remove)
                state.quitPending = false;
            return true;
        }
        else
        {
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
    }
    if (remove)
        NoteTaken(*message);
    return true;
}

// Waits up to the timeout for a display event or a posted message.
void WaitForEvent(int milliseconds)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds))
        TranslateEvent(event);
}

}

unsigned long GetLastError()
{
    return lastError;
}

bool RegisterClassEx(const WNDCLASSEX& windowClass)
{
    State& state = TheState();
    if (!windowClass.lpszClassName || !windowClass.lpfnWndProc)
        return false;
    if (state.classes.count(windowClass.lpszClassName))
    {
        lastError = ERROR_CLASS_ALREADY_EXISTS;
        return false;
    }
    state.classes[windowClass.lpszClassName] = ClassRecord{windowClass.style, windowClass.lpfnWndProc, windowClass.hCursor};
    return true;
}

bool UnregisterClass(const wchar_t* className)
{
    if (!className)
        return false;
    return TheState().classes.erase(className) > 0;
}

HWND CreateWindowEx(unsigned long exStyle, const wchar_t* className, const wchar_t* title,
                    unsigned long style, int x, int y, int width, int height, HWND parent, void* param)
{
    State& state = TheState();
    auto found = className ? state.classes.find(className) : state.classes.end();
    if (found == state.classes.end())
    {
        lastError = ERROR_CANNOT_FIND_WND_CLASS;
        return nullptr;
    }
    if (parent && parent != HWND_MESSAGE && !IsLive(parent))
    {
        lastError = ERROR_INVALID_WINDOW_HANDLE;
        return nullptr;
    }

    auto* window = new WindowRecord;
    window->className = className;
    window->title = title ? title : L"";
    window->procedure = found->second.procedure;
    window->classCursor = found->second.cursor;
    window->style = style;
    window->exStyle = exStyle;
    window->parent = parent == HWND_MESSAGE ? nullptr : parent;
    const int left = x == CW_USEDEFAULT ? 0 : x;
    const int top = y == CW_USEDEFAULT ? 0 : y;
    window->bounds = RECT{left, top, left + std::max(width, 0), top + std::max(height, 0)};

    const bool ownDisplay = !(style & WS_CHILD) && parent != HWND_MESSAGE;
    if (ownDisplay)
    {
        if (!EnsureVideo())
        {
            delete window;
            lastError = ERROR_NOT_SUPPORTED;
            return nullptr;
        }
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if ((style & WS_POPUP) && !parent)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        else if (style & WS_THICKFRAME)
            flags |= SDL_WINDOW_RESIZABLE;
        const int displayX = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
        const int displayY = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
        window->display = SDL_CreateWindow(ToUtf8(window->title).c_str(), displayX, displayY,
                                           std::max(width, 1), std::max(height, 1), flags);
        if (!window->display)
        {
            std::fprintf(stderr, "Could not create a display window: %s\n", SDL_GetError());
            delete window;
            lastError = ERROR_NOT_SUPPORTED;
            return nullptr;
        }
        window->displayId = SDL_GetWindowID(window->display);
        SDL_GetWindowSize(window->display, &window->lastWidth, &window->lastHeight);
    }

    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        state.windows.push_back(window);
    }

    CREATESTRUCT create = {param, window->parent, height, width, y, x, style, title, className, exStyle};
    if (!SendMessage(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
        SendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1)
    {
        DestroyWindow(window);
        lastError = ERROR_INVALID_WINDOW_HANDLE;
        return nullptr;
    }
    if (!IsLive(window))
        return nullptr;

    // No limits unless the window sets them.
    MINMAXINFO limits = {};
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    if (window->display && IsLive(window))
    {
        const POINT& minimum = limits.ptMinTrackSize;
        const POINT& maximum = limits.ptMaxTrackSize;
        if (minimum.x > 0 && minimum.y > 0)
            SDL_SetWindowMinimumSize(window->display, minimum.x, minimum.y);
        if (maximum.x > 0 && maximum.y > 0)
            SDL_SetWindowMaximumSize(window->display, maximum.x, maximum.y);
        if (maximum.x > 0 && maximum.x == minimum.x && maximum.y == minimum.y)
            SDL_SetWindowResizable(window->display, SDL_FALSE);
    }
    return IsLive(window) ? window : nullptr;
}

unsigned GetDisplayWindowId(HWND window)
{
    return window ? window->displayId : 0;
}

bool DestroyWindow(HWND window)
{
    State& state = TheState();
    if (!IsLive(window))
    {
        lastError = ERROR_INVALID_WINDOW_HANDLE;
        return false;
    }
    // Children go first.
    for (WindowRecord* child : std::vector<WindowRecord*>(state.windows))
        if (child->parent == window)
            DestroyWindow(child);

    SendMessage(window, WM_DESTROY, 0, 0);
    SendMessage(window, WM_NCDESTROY, 0, 0);
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        state.windows.erase(std::find(state.windows.begin(), state.windows.end(), window));
        state.queue.erase(std::remove_if(state.queue.begin(), state.queue.end(),
                                         [window](const MSG& message) { return message.hwnd == window; }),
                          state.queue.end());
    }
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
    if (!IsLive(window) || !window->display)
        return false;
    return (SDL_GetWindowFlags(window->display) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SetForegroundWindow(HWND window)
{
    if (!IsLive(window))
        return false;
    if (window->display)
        SDL_RaiseWindow(window->display);
    return true;
}

HWND FindWindow(const wchar_t* className, const wchar_t* title)
{
    State& state = TheState();
    for (WindowRecord* window : state.windows)
    {
        if (className && window->className != className)
            continue;
        if (title && window->title != title)
            continue;
        return window;
    }
    return nullptr;
}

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
    }
    if (!(flags & SWP_NOSIZE))
        PostMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    return true;
}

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

bool AdjustWindowRectEx(RECT* rect, unsigned long, bool, unsigned long)
{
    return rect != nullptr;
}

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

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    if (!IsLive(window))
        return 0;
    LONG_PTR previous = GetWindowLongPtr(window, index);
    switch (index)
    {
    case GWLP_USERDATA: window->userData = value; break;
    case GWL_STYLE: window->style = static_cast<unsigned long>(value); break;
    case GWL_EXSTYLE: window->exStyle = static_cast<unsigned long>(value); break;
    default: break;
    }
    return previous;
}

int GetSystemMetrics(int index)
{
    if (!EnsureVideo())
        return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    switch (index)
    {
    case SM_CXSCREEN: return mode.w;
    case SM_CYSCREEN: return mode.h;
    default: return 0;
    }
}

LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLive(window))
        return 0;
    switch (message)
    {
    case WM_NCCREATE:
        return 1;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT:
        window->paintPending = false;
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0)
        {
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE:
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
    case WM_NCHITTEST:
    {
        RECT rect;
        GetWindowRect(window, &rect);
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        return (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) ? HTCLIENT : HTNOWHERE;
    }
    case WM_SETCURSOR:
        if (static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))) == HTCLIENT)
        {
            if (!window->classCursor)
                return 0;
            SetCursor(window->classCursor);
            return 1;
        }
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return 1;
    default:
        return 0;
    }
}

LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLive(window))
        return 0;
    State& state = TheState();
    ++state.dispatchDepth;
    const LRESULT result = window->procedure(window, message, wParam, lParam);
    --state.dispatchDepth;
    return result;
}

bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam)
{
    State& state = TheState();
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (!IsLive(window))
        {
            lastError = ERROR_INVALID_WINDOW_HANDLE;
            return false;
        }
        state.queue.push_back(MSG{window, message, wParam, lParam});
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

void PostQuitMessage(int exitCode)
{
    State& state = TheState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.quitPending = true;
    state.quitCode = exitCode;
}

bool PeekMessage(MSG* message, HWND, unsigned, unsigned, unsigned remove)
{
    if (!message)
        return false;
    FreeDestroyed();
    PumpEvents();
    return TakeMessage(message, (remove & PM_REMOVE) != 0);
}

int GetMessage(MSG* message, HWND, unsigned, unsigned)
{
    if (!message)
        return -1;
    FreeDestroyed();
    for (;;)
    {
        PumpEvents();
        if (TakeMessage(message, true))
            return message->message == WM_QUIT ? 0 : 1;
        if (!HasDisplayWindow())
        {
            lastError = ERROR_INVALID_WINDOW_HANDLE;
            return -1;
        }
        WaitForEvent(100);
    }
}

bool TranslateMessage(const MSG* message)
{
    return message != nullptr;
}

LRESULT DispatchMessage(const MSG* message)
{
    if (!message || !IsLive(message->hwnd))
        return 0;
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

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

void NotifyMouseLeft(HWND window)
{
    if (!IsLive(window))
        return;
    window->mouseInside = false;
    if (window->trackingLeave)
    {
        window->trackingLeave = false;
        PostMessage(window, WM_MOUSELEAVE, 0, 0);
    }
}

bool TrackMouseEvent(TRACKMOUSEEVENT* request)
{
    if (!request || !IsLive(request->hwndTrack))
        return false;
    HWND window = request->hwndTrack;
    if (request->flags & TME_LEAVE)
    {
        window->trackingLeave = true;
        if (!window->mouseInside)
            NotifyMouseLeft(window);
    }
    return true;
}

HCURSOR LoadCursor(void* instance, int cursorId)
{
    if (instance)
        return nullptr;
    for (CursorRecord& cursor : systemCursors)
        if (cursor.id == cursorId)
            return &cursor;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    State& state = TheState();
    HCURSOR previous = state.cursor;
    state.cursor = cursor;
    ApplyCursor();
    return previous;
}

HCURSOR GetCursor()
{
    return TheState().cursor;
}

int ShowCursor(bool show)
{
    State& state = TheState();
    state.cursorCount += show ? 1 : -1;
    ApplyCursor();
    return state.cursorCount;
}

bool GetCursorPos(POINT* point)
{
    if (!point || !TheState().videoReady)
        return false;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = POINT{x, y};
    return true;
}

HWND WindowFromPoint(POINT point)
{
    if (!TheState().videoReady)
        return nullptr;
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus)
        return nullptr;
    HWND window = FromDisplayId(SDL_GetWindowID(focus));
    RECT rect;
    if (!window || !GetWindowRect(window, &rect))
        return nullptr;
    if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom)
        return nullptr;
    return window;
}

HWND SetCapture(HWND window)
{
    State& state = TheState();
    HWND previous = state.capture;
    if (!IsLive(window))
        return previous;
    state.capture = window;
    if (window->display)
        SDL_CaptureMouse(SDL_TRUE);
    return previous;
}

bool ReleaseCapture()
{
    State& state = TheState();
    HWND previous = state.capture;
    state.capture = nullptr;
    if (previous && state.videoReady)
        SDL_CaptureMouse(SDL_FALSE);
    return true;
}

HWND GetCapture()
{
    return TheState().capture;
}

HWND SetFocus(HWND window)
{
    State& state = TheState();
    HWND previous = state.focus;
    if (window && !IsLive(window))
        return previous;
    state.focus = window;
    return previous;
}

HWND GetFocus()
{
    return TheState().focus;
}

bool GetKeyboardState(std::uint8_t state[256])
{
    if (!state)
        return false;
    std::memcpy(state, TheState().keys, 256);
    return true;
}

short GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const std::uint8_t value = TheState().keys[virtualKey];
    return static_cast<short>(((value & 0x80) ? 0x8000 : 0) | (value & 1));
}

unsigned ExtractIconEx(const wchar_t*, int, HICON* large, HICON* small, unsigned)
{
    if (large)
        *large = nullptr;
    if (small)
        *small = nullptr;
    return 0;
}

bool DestroyIcon(HICON icon)
{
    return icon != nullptr;
}

std::string GetInstanceLockPath(const wchar_t* name)
{
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        folder = runtime;
    else
        folder = "/tmp";
    std::string file;
    for (unsigned char c : ToUtf8(name ? name : L""))
        file += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
    if (file.empty() || file[0] == '.')
        file.insert(file.begin(), '_');
    // A shared folder holds every user's locks.
    if (!(runtime && *runtime))
        file += "-" + std::to_string(static_cast<unsigned long>(getuid()));
    return folder + "/" + file + ".lock";
}

HANDLE CreateMutex(void*, bool, const wchar_t* name)
{
    const std::string path = GetInstanceLockPath(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        lastError = static_cast<unsigned long>(errno);
        return nullptr;
    }
    auto* lock = new LockRecord{fd};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Another holder: the first instance. Any other failure cannot tell; run anyway.
        lastError = (errno == EWOULDBLOCK) ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
        return lock;
    }
    // The holder's process id, for a person looking at the file.
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) == 0)
    {
        const ssize_t written = write(fd, pid.data(), pid.size());
        (void)written;
    }
    lastError = ERROR_SUCCESS;
    return lock;
}

bool CloseHandle(HANDLE handle)
{
    if (!handle)
        return false;
    close(handle->fd);
    delete handle;
    return true;
}

}
