// The one translation of display events into window messages.
#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindowState.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Host {

namespace {

// The most notches one WM_MOUSEWHEEL's 16-bit delta holds.
constexpr int MaxWheelNotches = INT16_MAX / WHEEL_DELTA;

// Set by the hang-up signal (the terminal that started the program closed), read by PumpEvents.
volatile std::sig_atomic_t hangUpPending = 0;

// Keys by their place on the keyboard, for layouts whose key codes are not ASCII
// (the French "é" on the 2 key, the German "ß" on the minus key).
int VirtualKeyOfPlace(SDL_Scancode place)
{
    // Letters and the digits 1 to 9 are contiguous scan codes; SDL places the 0 key after 9, so it
    // has its own case below.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return 'A' + static_cast<int>(place - SDL_SCANCODE_A);
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9)
        return '1' + static_cast<int>(place - SDL_SCANCODE_1);
    switch (place)
    {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    // An unknown place gives 0, which TranslateEvent treats as no key.
    default: return 0;
    }
}

int VirtualKeyOf(const SDL_Keysym& key)
{
    const SDL_Keycode code = key.sym;
    // Lower-case key codes are raised to the upper-case letters that virtual keys use, for example
    // 'q' becomes 'Q'.
    if (code >= 'a' && code <= 'z')
        return static_cast<int>(code - 'a' + 'A');
    if (code >= '0' && code <= '9')
        return static_cast<int>(code);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return VK_F1 + static_cast<int>(code - SDLK_F1);
    // SDL's keypad 1 to 9 run together and keypad 0 comes after them, so 1 to 9 are offset from
    // VK_NUMPAD0 + 1 and keypad 0 is matched on its own.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<int>(code - SDLK_KP_1);
    switch (code)
    {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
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
    case SDLK_EQUALS:
    case SDLK_PLUS: return VK_OEM_PLUS;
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
    // A key code no case above knows, such as a layout's accented letter, falls back to the key's
    // physical place.
    return VirtualKeyOfPlace(key.scancode);
}

// Keeps the user's new size when the window asks for another one on WM_SIZING; a window of a
// fixed size gets that size back, unless the window manager maximised it.
void ConstrainUserSize(HWND window, int width, int height)
{
    // A fixed-size window sends no WM_SIZING. It is set back to its fixed size unless it is
    // maximised, and that fixed size is recorded as the last size either way.
    if (window->fixedWidth > 0)
    {
        if (!(SDL_GetWindowFlags(window->display) & SDL_WINDOW_MAXIMIZED) &&
            (width != window->fixedWidth || height != window->fixedHeight))
            SDL_SetWindowSize(window->display, window->fixedWidth, window->fixedHeight);
        window->lastWidth = window->fixedWidth;
        window->lastHeight = window->fixedHeight;
        return;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window->display, &x, &y);
    RECT rect = {x, y, x + width, y + height};
    // The dragged edge is guessed from the last size. For example, with a last size of 800 x 600,
    // a new size of 800 x 700 changed only the height and gives WMSZ_BOTTOM, while 900 x 600 or
    // 900 x 700 gives WMSZ_RIGHT.
    const unsigned edge = (width == window->lastWidth && height != window->lastHeight) ? WMSZ_BOTTOM : WMSZ_RIGHT;
    SendMessage(window, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
    // The WM_SIZING handler may have destroyed the window, so nothing more of it is touched.
    if (!IsLive(window))
        return;
    const int newWidth = rect.right - rect.left;
    const int newHeight = rect.bottom - rect.top;
    // The user's size is recorded first. When the handler changes the rectangle, the new size is
    // applied and recorded instead, so the next resize is compared with what the window really
    // has.
    window->lastWidth = width;
    window->lastHeight = height;
    // A rectangle the handler left unchanged, or made empty or inverted, leaves the window alone.
    if (newWidth > 0 && newHeight > 0 && (newWidth != width || newHeight != height))
    {
        SDL_SetWindowSize(window->display, newWidth, newHeight);
        window->lastWidth = newWidth;
        window->lastHeight = newHeight;
    }
}

unsigned MouseButtonBits()
{
    // Only the left and right buttons are reported in the bit mask; the middle button is not.
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    unsigned bits = 0;
    if (buttons & SDL_BUTTON_LMASK)
        bits |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        bits |= MK_RBUTTON;
    return bits;
}

// UTF-8 text of one input event as code points; a broken sequence ends the text.
std::vector<char32_t> CodePoints(const char* text)
{
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        // The length comes from the lead byte: below 0x80 gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3 and 11110xxx gives 4. A stray continuation byte or any other lead byte gives 0
        // and ends the text.
        const int length = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
        if (length == 0)
            break;
        // The mask 0x7F >> length keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For
        // example, C3 A9 gives (0xC3 & 0x1F) = 3, and (3 << 6) | 0x29 = 0xE9.
        char32_t value = length == 1 ? *p : (*p & (0x7F >> length));
        for (int i = 1; i < length; ++i)
        {
            // The terminating zero byte fails this test, so a sequence cut short stops here, never
            // reads past the string's end, and returns the code points decoded so far.
            if ((p[i] & 0xC0) != 0x80)
                return out;
            value = (value << 6) | (p[i] & 0x3F);
        }
        out.push_back(value);
        p += length;
    }
    return out;
}

void TranslateWindowEvent(const SDL_WindowEvent& event)
{
    // Events for display windows with no window record are dropped.
    HWND window = FromDisplayId(event.windowID);
    if (!window)
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
    // Showing and exposing only mark a paint as due; nothing is sent here.
    case SDL_WINDOWEVENT_EXPOSED: window->paintPending = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The lock keys may have changed while another program had the keyboard.
        SetLockKeys(static_cast<Uint16>(SDL_GetModState()));
        SetActive(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetActive(window, false); break;
    case SDL_WINDOWEVENT_ENTER: window->mouseInside = true; break;
    case SDL_WINDOWEVENT_LEAVE:
        // While this window holds the mouse capture, the pointer leaving it is not reported.
        if (TheWindowState().capture != window)
            NotifyMouseLeft(window);
        break;
    // RESIZED comes from the user dragging and goes through the WM_SIZING rules; SIZE_CHANGED,
    // which follows every size change, is what posts WM_SIZE.
    case SDL_WINDOWEVENT_RESIZED: ConstrainUserSize(window, event.data1, event.data2); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        PostMessage(window, WM_SIZE,
                    (SDL_GetWindowFlags(window->display) & SDL_WINDOW_MAXIMIZED) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MAKELPARAM(event.data1, event.data2));
        break;
    case SDL_WINDOWEVENT_MINIMIZED: PostMessage(window, WM_SIZE, SIZE_MINIMIZED, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // The window manager maximised it (its button or a caption double-click).
        PostMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED: {
        int width = 0, height = 0;
        // The restore event carries no size, so the current size is read.
        SDL_GetWindowSize(window->display, &width, &height);
        PostMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
        break;
    }
    // The close goes ahead of input already queued for the window.
    case SDL_WINDOWEVENT_CLOSE: PostAheadOfInput(window, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

}

void CatchHangUp()
{
    struct sigaction current = {};
    // The handler is installed only when SIGHUP still has its default action.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;  // ignored (nohup) or taken by someone else: left alone
    struct sigaction hangUp = {};
    // The handler only sets a sig_atomic_t flag; PumpEvents acts on it later, outside the signal.
    hangUp.sa_handler = [](int) { hangUpPending = 1; };
    sigemptyset(&hangUp.sa_mask);
    sigaction(SIGHUP, &hangUp, nullptr);
}

void TranslateEvent(const SDL_Event& event)
{
    WindowState& state = TheWindowState();
    switch (event.type)
    {
    case SDL_QUIT: {
        // The desktop or a signal asked the program to end: as if each window's close button was
        // pressed. With no window to close (none made yet, or none left) it ends at once.
        bool closing = false;
        // A copy of the window list is walked, so a change to state.windows while posting cannot
        // break the loop.
        for (WindowRecord* window : std::vector<WindowRecord*>(state.windows))
            if (window->display)
                closing = PostAheadOfInput(window, WM_CLOSE, 0, 0) || closing;
        if (!closing)
            PostQuitMessage(0);
        break;
    }
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Lock-key state is refreshed from every key event, including those dropped below.
        SetLockKeys(event.key.keysym.mod);
        HWND window = FromDisplayId(event.key.windowID);
        const int key = VirtualKeyOf(event.key.keysym);
        if (!window || key == 0)
            break;
        const bool down = event.type == SDL_KEYDOWN;
        // With Alt held, or for the Alt key itself, the system key messages are used.
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0 || key == VK_MENU;
        const unsigned message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        PostInput(window, message, static_cast<WPARAM>(key), KEY_FROM_KEYBOARD);
        break;
    }
    case SDL_TEXTINPUT: {
        // The desktop's layout, dead keys and lock keys already made these characters.
        HWND window = FromDisplayId(event.text.windowID);
        if (!window)
            break;
        for (char32_t character : CodePoints(event.text.text))
            if (character >= 32 && character <= 255 && character != 127)
                PostInput(window, WM_CHAR, static_cast<WPARAM>(character), 0);
        break;
    }
    case SDL_MOUSEMOTION: {
        HWND window = FromDisplayId(event.motion.windowID);
        if (!window)
            break;
        // WM_SETCURSOR is sent and handled before each move is queued.
        SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        PostInput(window, WM_MOUSEMOVE, MouseButtonBits(), MAKELPARAM(event.motion.x, event.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        HWND window = FromDisplayId(event.button.windowID);
        if (!window)
            break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        unsigned message = 0;
        // Buttons other than left, right and middle give no message.
        if (event.button.button == SDL_BUTTON_LEFT)
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        if (message)
            PostInput(window, message, MouseButtonBits(), MAKELPARAM(event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Vertical turns only (a sideways one is no WM_MOUSEWHEEL); as many notches as the
        // message's 16-bit delta holds.
        HWND window = FromDisplayId(event.wheel.windowID);
        if (!window || event.wheel.y == 0)
            break;
        // With WHEEL_DELTA at 120, the limit is 32767 / 120 = 273 notches, and 273 * 120 = 32760
        // still fits the signed 16-bit delta.
        const int notches = std::clamp(static_cast<int>(event.wheel.y), -MaxWheelNotches, MaxWheelNotches);
        int x = 0, y = 0;
        // The wheel message carries screen coordinates: the window position plus the pointer's
        // place in the window.
        SDL_GetWindowPosition(window->display, &x, &y);
        PostInput(window, WM_MOUSEWHEEL, MAKEWPARAM(MouseButtonBits(), notches * WHEEL_DELTA),
                  MAKELPARAM(x + event.wheel.mouseX, y + event.wheel.mouseY));
        break;
    }
    default: break;
    }
}

void PumpEvents()
{
    // SDL's own quit signals (SIGINT, SIGTERM) arrive in its event queue, which the sound opens
    // too: it is read also while no window was ever made.
    if (!TheWindowState().videoReady && !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event;
    // The flag is checked before polling, so the quit event pushed here is translated in this same
    // pump.
    if (hangUpPending)
    {
        // A hang-up ends the program the way SDL's own signals do, through its quit event.
        hangUpPending = 0;
        event = {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    while (SDL_PollEvent(&event))
        TranslateEvent(event);
    // Show requests from later instances are taken after the queued events.
    TakeShowRequests();
}

void WaitForEvent(int milliseconds)
{
    SDL_Event event;
    // At most one event is translated; a timeout or an error does nothing, and a pending hang-up
    // is not checked here.
    if (SDL_WaitEventTimeout(&event, milliseconds))
        TranslateEvent(event);
}

// Test hooks: the events the keyboard would send, through SDL's own queue.

bool SimulateKeyboardKey(HWND window, const SimulatedKey& key)
{
    if (!IsLive(window) || !window->display)
        return false;
    SDL_Event event = {};
    event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window->displayId;
    event.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
    // Without a key code, the code is derived from the physical place alone, the way SDL does it
    // with no keyboard layout.
    event.key.keysym.sym = key.keyCode ? static_cast<SDL_Keycode>(key.keyCode)
                                       : SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(key.place));
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key.place);
    Uint16 modifiers = 0;
    if (key.shift)
        modifiers |= KMOD_LSHIFT;
    if (key.capsLock)
        modifiers |= KMOD_CAPS;
    if (key.numLock)
        modifiers |= KMOD_NUM;
    if (key.alt)
        modifiers |= KMOD_LALT;
    event.key.keysym.mod = modifiers;
    // SDL_PushEvent returns 1 when the event was queued; a filtered event (0) or an error
    // (negative) gives false.
    return SDL_PushEvent(&event) == 1;
}

bool SimulateTextInput(HWND window, const char* utf8)
{
    // The text must fit SDL's fixed buffer together with its terminator, so its length must be
    // below SDL_TEXTINPUTEVENT_TEXT_SIZE.
    if (!IsLive(window) || !window->display || !utf8 || std::strlen(utf8) >= SDL_TEXTINPUTEVENT_TEXT_SIZE)
        return false;
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window->displayId;
    std::strcpy(event.text.text, utf8);
    return SDL_PushEvent(&event) == 1;
}

bool SimulateMouseMove(HWND window, int x, int y)
{
    if (!IsLive(window) || !window->display)
        return false;
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window->displayId;
    event.motion.x = x;
    event.motion.y = y;
    return SDL_PushEvent(&event) == 1;
}

bool SimulateMouseWheel(HWND window, int notches, int x, int y)
{
    if (!IsLive(window) || !window->display)
        return false;
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window->displayId;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return SDL_PushEvent(&event) == 1;
}

bool SimulateMouseButton(HWND window, int button, bool down, int x, int y)
{
    if (!IsLive(window) || !window->display || button < 0 || button > 2)
        return false;
    // Buttons are indexed 0 for left, 1 for right and 2 for middle.
    static const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window->displayId;
    event.button.button = buttons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return SDL_PushEvent(&event) == 1;
}

bool WindowManagerMaySize(HWND window)
{
    if (!IsLive(window) || !window->display)
        return false;
    int width = 0, height = 0;
    SDL_GetWindowMaximumSize(window->display, &width, &height);
    // The window manager may size the window only when it is resizable and has no maximum size
    // set, which SDL reports as 0 by 0.
    return (SDL_GetWindowFlags(window->display) & SDL_WINDOW_RESIZABLE) && width == 0 && height == 0;
}

namespace {

// A window event as the display reports it, for a window with a display window.
bool PushWindowEvent(HWND window, SDL_WindowEventID what, int data1 = 0, int data2 = 0)
{
    // When this check fails, nothing is pushed and the result is false.
    if (!IsLive(window) || !window->display)
        return false;
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window->displayId;
    event.window.event = static_cast<Uint8>(what);
    event.window.data1 = data1;
    event.window.data2 = data2;
    return SDL_PushEvent(&event) == 1;
}

}

bool SimulateUserSize(HWND window, int width, int height)
{
    // The display window's real size is set before the resize event is queued, so
    // ConstrainUserSize sees the display window already at that size.
    if (IsLive(window) && window->display)
        SDL_SetWindowSize(window->display, width, height);
    return PushWindowEvent(window, SDL_WINDOWEVENT_RESIZED, width, height);
}

bool SimulateMaximize(HWND window)
{
    return PushWindowEvent(window, SDL_WINDOWEVENT_MAXIMIZED);
}

bool SimulateFocusLoss(HWND window)
{
    return PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
}

bool SimulateCloseButton(HWND window)
{
    return PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

}
