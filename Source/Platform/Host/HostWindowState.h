#pragma once
// Private to the host layer: the window records and the queue that HostWindow.cpp,
// HostEvents.cpp and HostInput.cpp share. Never included outside Source/Platform/Host.
#include "Platform/Host/HostWindow.h"

#include <SDL.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Host {

struct WindowRecord
{
    std::wstring title;
    WNDPROC procedure = nullptr;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    HWND parent = nullptr;
    LONG_PTR userData = 0;
    SDL_Window* display = nullptr;  // null for child and message-only windows
    Uint32 displayId = 0;
    RECT bounds = {0, 0, 0, 0};  // of a window without display window
    int lastWidth = 0;  // client size last accepted after a user's resize
    int lastHeight = 0;
    // A size the window asks to keep (its smallest and largest sizes alike) while the window
    // manager may still maximise it; 0 when the window may be sized.
    int fixedWidth = 0;
    int fixedHeight = 0;
    bool visible = false;
    bool active = false;
    bool mouseInside = false;
    bool trackingLeave = false;
    bool paintPending = false;
};

// The key-down last taken from the queue and the character typed with it.
struct TypedKey
{
    int virtualKey = 0;
    bool fromKeyboard = false;
    std::uint16_t character = 0;  // 0: none
};

// A message in the queue; input came from the display's keyboard or pointer.
struct QueuedMessage
{
    MSG message;
    bool input;
};

struct WindowState
{
    std::recursive_mutex lock;  // guards windows and queue
    std::vector<WindowRecord*> windows;
    std::vector<WindowRecord*> destroyed;  // freed when no procedure runs
    std::deque<QueuedMessage> queue;
    bool quitPending = false;
    int quitCode = 0;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HCURSOR cursor = nullptr;
    bool videoReady = false;
    Uint32 wakeEvent = 0;
    int dispatchDepth = 0;
    unsigned long lastError = ERROR_SUCCESS;  // main thread
    std::uint8_t keys[256] = {};
    TypedKey typed;
    int desktopWidth = 0;  // SetDesktopSizeOverride; 0: the display's own
    int desktopHeight = 0;
};

WindowState& TheWindowState();

// Starts SDL video on first use; false when it cannot.
bool EnsureVideo();
bool IsLive(HWND window);
HWND FromDisplayId(Uint32 id);
bool HasDisplayWindow();
// Posts WM_ACTIVATEAPP and WM_ACTIVATE when the window's activation changes.
void SetActive(HWND window, bool active);
// Takes the caps, num and scroll lock states from SDL modifier bits into the key state.
void SetLockKeys(Uint16 modifiers);
void ApplyCursor();
// The pointer left the window: posts the WM_MOUSELEAVE TrackMouseEvent asked for.
void NotifyMouseLeft(HWND window);
// For the key being handled (the key-down last taken): true with the character the keyboard
// typed with it, or 0 when it typed none; false when the key came without that knowledge.
bool TypedCharacter(int virtualKey, std::uint16_t* character);
unsigned GetDisplayWindowId(HWND window);
// The desktop's size: the override a test set, else the first display's mode. False when
// neither is known.
bool GetDesktopSize(int* width, int* height);

// Queues a message of the display's keyboard or pointer, as PostMessage does. A pointer move
// replaces the window's move still queued unless a button message of the window lies behind
// that one; a wheel turn takes in the window's turn still queued when only the window's moves
// lie behind that one, its delta added (a sum beyond the 16-bit delta stays a turn of its own).
// So a burst of moves and turns leaves one move, with the latest position and state, and one
// turn, with the latest button state and position; a click keeps the moves and turns before and
// after it, and keys and clicks keep their order. False when the window does not exist.
bool PostInput(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
// Queues the desktop's request to close a window ahead of the keyboard and pointer input still
// queued (posted messages come before input, as on Windows). False when the window does not exist.
bool PostAheadOfInput(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

// Every display event becomes window messages here (HostEvents.cpp).
void TranslateEvent(const SDL_Event& event);
void PumpEvents();
// From now on a hang-up (SIGHUP) closes the windows as SDL's quit signals do, so that the
// program ends by its own quit and saves what it keeps; unless the signal is ignored or handled.
void CatchHangUp();
// Waits up to the timeout for a display event or a posted message.
void WaitForEvent(int milliseconds);
// Takes the requests of later instances (ShowLockHolder) and shows the window for them.
void TakeShowRequests();

}
