// The cursor, the mouse capture, the keyboard focus and the key state.
#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindowState.h"

#include <cstring>

namespace Host {

// The id is what LoadCursor matches; the SDL cursor is made only when first applied and is then
// kept.
struct CursorRecord
{
    int id;
    SDL_SystemCursor system;
    SDL_Cursor* cursor;
};

namespace {

// An HCURSOR is a pointer to one of these entries, so each cursor id has exactly one record.
CursorRecord systemCursors[] = {
    {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW, nullptr},       {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM, nullptr},
    {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT, nullptr},         {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR, nullptr},
    {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE, nullptr}, {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW, nullptr},
    {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE, nullptr},     {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS, nullptr},
    {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL, nullptr},   {IDC_NO, SDL_SYSTEM_CURSOR_NO, nullptr},
    {IDC_HAND, SDL_SYSTEM_CURSOR_HAND, nullptr},
};

void SetToggled(std::uint8_t& key, bool on)
{
    // Bit 0 of a key's state is its toggle (lock) state; the other bits are kept.
    key = static_cast<std::uint8_t>(on ? (key | 1) : (key & ~1));
}

}

void ApplyCursor()
{
    WindowState& state = TheWindowState();
    // Before video is ready, the chosen cursor is only remembered; SetCursor stores it first
    // either way.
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
    // A null cursor hides the pointer. If the SDL cursor cannot be made, the pointer stays visible
    // with the previous shape.
    SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
}

void SetLockKeys(Uint16 modifiers)
{
    std::uint8_t* keys = TheWindowState().keys;
    SetToggled(keys[VK_CAPITAL], (modifiers & KMOD_CAPS) != 0);
    SetToggled(keys[VK_NUMLOCK], (modifiers & KMOD_NUM) != 0);
    SetToggled(keys[VK_SCROLL], (modifiers & KMOD_SCROLL) != 0);
}

void NotifyMouseLeft(HWND window)
{
    if (!IsLive(window))
        return;
    window->mouseInside = false;
    // WM_MOUSELEAVE is posted once per TrackMouseEvent request, because the request is cleared as
    // the message is posted.
    if (window->trackingLeave)
    {
        window->trackingLeave = false;
        PostMessage(window, WM_MOUSELEAVE, 0, 0);
    }
}

void SimulateMouseLeft(HWND window)
{
    NotifyMouseLeft(window);
}

bool TrackMouseEvent(TRACKMOUSEEVENT* request)
{
    if (!request || !IsLive(request->hwndTrack))
        return false;
    HWND window = request->hwndTrack;
    if (request->flags & TME_LEAVE)
    {
        window->trackingLeave = true;
        // When the pointer is already outside, the leave is reported at once.
        if (!window->mouseInside)
            NotifyMouseLeft(window);
    }
    return true;
}

HCURSOR LoadCursor(void* instance, int cursorId)
{
    // Only the system cursors with a null instance exist; any other instance or unknown id gives
    // null.
    if (instance)
        return nullptr;
    for (CursorRecord& cursor : systemCursors)
        if (cursor.id == cursorId)
            return &cursor;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    WindowState& state = TheWindowState();
    HCURSOR previous = state.cursor;
    state.cursor = cursor;
    ApplyCursor();
    return previous;
}

HCURSOR GetCursor()
{
    return TheWindowState().cursor;
}

bool GetCursorPos(POINT* point)
{
    if (!point || !TheWindowState().videoReady)
        return false;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = POINT{x, y};
    return true;
}

HWND WindowFromPoint(POINT point)
{
    if (!TheWindowState().videoReady)
        return nullptr;
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus)
        return nullptr;
    HWND window = FromDisplayId(SDL_GetWindowID(focus));
    RECT rect;
    if (!window || !GetWindowRect(window, &rect))
        return nullptr;
    // Only the window under the mouse focus is tested; the right and bottom edges of its rectangle
    // are outside.
    if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom)
        return nullptr;
    return window;
}

HWND SetCapture(HWND window)
{
    WindowState& state = TheWindowState();
    HWND previous = state.capture;
    // A window that is not live leaves the capture as it is.
    if (!IsLive(window))
        return previous;
    state.capture = window;
    if (window->display)
        SDL_CaptureMouse(SDL_TRUE);
    return previous;
}

bool ReleaseCapture()
{
    WindowState& state = TheWindowState();
    HWND previous = state.capture;
    state.capture = nullptr;
    if (previous && state.videoReady)
        SDL_CaptureMouse(SDL_FALSE);
    // The result is always true, even when nothing held the capture.
    return true;
}

HWND GetCapture()
{
    return TheWindowState().capture;
}

HWND SetFocus(HWND window)
{
    WindowState& state = TheWindowState();
    HWND previous = state.focus;
    // A null window clears the focus; a window that is not live leaves it unchanged.
    if (window && !IsLive(window))
        return previous;
    state.focus = window;
    return previous;
}

HWND GetFocus()
{
    return TheWindowState().focus;
}

bool GetKeyboardState(std::uint8_t state[256])
{
    if (!state)
        return false;
    std::memcpy(state, TheWindowState().keys, 256);
    return true;
}

short GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const std::uint8_t value = TheWindowState().keys[virtualKey];
    // Bit 0x80 (key down) becomes 0x8000 and bit 0 (toggled) stays. For example, 0x81 gives
    // 0x8001, which is negative as a short.
    return static_cast<short>(((value & 0x80) ? 0x8000 : 0) | (value & 1));
}

bool TypedCharacter(int virtualKey, std::uint16_t* character)
{
    const TypedKey& typed = TheWindowState().typed;
    // The key must be the last one typed. It fails for key 0, and when the key came from no
    // keyboard and has no character.
    if (typed.virtualKey != virtualKey || virtualKey == 0 || (!typed.fromKeyboard && !typed.character))
        return false;
    *character = typed.character;
    return true;
}

}
