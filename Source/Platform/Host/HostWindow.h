#pragma once
#include "Base/KeyCodes.h"

#include <cstdint>

// Windows, the message queue, the cursor, the mouse capture, the keyboard state and the
// single-instance lock of the host: the calls the platform classes make, with the messages and
// constants they branch on. Window messages are queued, taken with PeekMessage or GetMessage and
// dispatched to the window's procedure. Events of the host's display become these messages in
// one place (HostEvents.cpp), when the queue is read. A child window (WS_CHILD) or one made with
// the parent HWND_MESSAGE has no display window: it only receives what is sent or posted to it.
// Windows are a main-thread affair; only PostMessage may be called from any thread.
namespace Host {

struct WindowRecord;
struct CursorRecord;
struct LockRecord;
using HWND = WindowRecord*;
using HCURSOR = CursorRecord*;
using HANDLE = LockRecord*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, unsigned, WPARAM, LPARAM);

// Parent of a window that has no display window: it only takes sent and posted messages.
extern const HWND HWND_MESSAGE;

struct POINT
{
    std::int32_t x;
    std::int32_t y;
};

struct RECT
{
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct MSG
{
    HWND hwnd;
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct TRACKMOUSEEVENT
{
    unsigned flags;
    HWND hwndTrack;
};

// Window messages.
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_ACTIVATEAPP = 0x001C;
constexpr unsigned WM_SETCURSOR = 0x0020;
constexpr unsigned WM_GETMINMAXINFO = 0x0024;
constexpr unsigned WM_NCHITTEST = 0x0084;
constexpr unsigned WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;  // wParam: a Latin-1 character typed
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;
constexpr unsigned WM_SIZING = 0x0214;
constexpr unsigned WM_MOUSELEAVE = 0x02A3;

// WM_ACTIVATE low word.
constexpr unsigned WA_INACTIVE = 0;
constexpr unsigned WA_ACTIVE = 1;
// WM_SIZE wParam.
constexpr unsigned SIZE_RESTORED = 0;
constexpr unsigned SIZE_MINIMIZED = 1;
constexpr unsigned SIZE_MAXIMIZED = 2;
// WM_SIZING wParam: the dragged edge.
constexpr unsigned WMSZ_LEFT = 1;
constexpr unsigned WMSZ_RIGHT = 2;
constexpr unsigned WMSZ_TOP = 3;
constexpr unsigned WMSZ_TOPLEFT = 4;
constexpr unsigned WMSZ_TOPRIGHT = 5;
constexpr unsigned WMSZ_BOTTOM = 6;
constexpr unsigned WMSZ_BOTTOMLEFT = 7;
constexpr unsigned WMSZ_BOTTOMRIGHT = 8;
// Hit-test codes.
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTLEFT = 10;
constexpr int HTBOTTOMRIGHT = 17;
// WM_SYSCOMMAND wParam (the low four bits are the system's own).
constexpr unsigned SC_SIZE = 0xF000;
constexpr unsigned SC_MOVE = 0xF010;
constexpr unsigned SC_MINIMIZE = 0xF020;
constexpr unsigned SC_MAXIMIZE = 0xF030;
constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SC_KEYMENU = 0xF100;
constexpr unsigned SC_RESTORE = 0xF120;
constexpr unsigned SC_MONITORPOWER = 0xF170;
// Mouse-message wParam bits.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;

// Window styles. The host reduces them to what its display offers: WS_POPUP without a parent
// is full screen; WS_THICKFRAME is a resizable window; WS_CHILD has no display window.
constexpr unsigned long WS_OVERLAPPED = 0x00000000;
constexpr unsigned long WS_POPUP = 0x80000000;
constexpr unsigned long WS_CHILD = 0x40000000;
constexpr unsigned long WS_CAPTION = 0x00C00000;
constexpr unsigned long WS_SYSMENU = 0x00080000;
constexpr unsigned long WS_THICKFRAME = 0x00040000;
constexpr unsigned long WS_MINIMIZEBOX = 0x00020000;
constexpr unsigned long WS_MAXIMIZEBOX = 0x00010000;
constexpr unsigned long WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr unsigned long WS_EX_APPWINDOW = 0x00040000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;
// SetWindowPos flags.
constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_NOOWNERZORDER = 0x0200;
// GetWindowLongPtr / SetWindowLongPtr.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
// PeekMessage.
constexpr unsigned PM_NOREMOVE = 0;
constexpr unsigned PM_REMOVE = 1;
// TrackMouseEvent.
constexpr unsigned TME_LEAVE = 0x0002;
// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// System cursors.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;

// Virtual keys the host produces besides letters ('A'-'Z') and digits ('0'-'9').
using namespace Tavrin::KeyCodes;

// Error codes of GetLastError.
constexpr unsigned long ERROR_SUCCESS = 0;
constexpr unsigned long ERROR_NOT_SUPPORTED = 50;  // the display could not be opened
constexpr unsigned long ERROR_ALREADY_EXISTS = 183;
constexpr unsigned long ERROR_INVALID_WINDOW_HANDLE = 1400;

// lParam of key messages made from the keyboard (posted ones may carry 0): the character typed
// with the key follows as WM_CHAR, and such a key without a WM_CHAR types nothing.
constexpr LPARAM KEY_FROM_KEYBOARD = 1;

inline unsigned LOWORD(std::uintptr_t value)
{
    return static_cast<unsigned>(value & 0xFFFF);
}
inline unsigned HIWORD(std::uintptr_t value)
{
    return static_cast<unsigned>((value >> 16) & 0xFFFF);
}
inline WPARAM MAKEWPARAM(unsigned low, int high)
{
    return static_cast<WPARAM>((low & 0xFFFF) | ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}
// WM_MOUSEWHEEL: wParam's high word is the turn, signed, WHEEL_DELTA a notch away from the user;
// its low word the button state (MK_*); lParam is the pointer in screen coordinates.
constexpr int WHEEL_DELTA = 120;
inline int GET_WHEEL_DELTA_WPARAM(WPARAM value)
{
    return static_cast<std::int16_t>(HIWORD(value));
}
// Signed 16-bit coordinates of a mouse message.
inline int GET_X_LPARAM(LPARAM value)
{
    return static_cast<std::int16_t>(value & 0xFFFF);
}
inline int GET_Y_LPARAM(LPARAM value)
{
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
inline LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(low) & 0xFFFF) |
                               ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}

// Why the last CreateWindowEx, GetMessage or CreateMutex call failed (CreateMutex: or found
// the lock held). Main thread.
unsigned long GetLastError();

// Stores param as the window's GWLP_USERDATA, then sends WM_GETMINMAXINFO (whose tracking sizes
// become the window's minimum and maximum size). The window is hidden until ShowWindow. Null on
// failure (GetLastError tells why).
HWND CreateWindowEx(unsigned long exStyle, const wchar_t* title, unsigned long style, int x, int y, int width,
                    int height, HWND parent, WNDPROC procedure, void* param);
// Children first; the window's queued messages are dropped, capture and focus released.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool ShowWindow(HWND window, int command);
bool IsIconic(HWND window);
bool SetForegroundWindow(HWND window);
// Among this process's windows, by title.
HWND FindWindow(const wchar_t* title);
// Sizes are outer sizes; on this host the outer size is the client size (window borders belong
// to the window manager).
bool SetWindowPos(HWND window, int x, int y, int width, int height, unsigned flags);
bool GetClientRect(HWND window, RECT* rect);
// Screen coordinates.
bool GetWindowRect(HWND window, RECT* rect);
LONG_PTR GetWindowLongPtr(HWND window, int index);
int GetSystemMetrics(int index);

// Where a picture of pictureWidth x pictureHeight is shown in a client area: scaled by one factor
// on both axes, as large as it fits, centred; the rest of the area is black bars. The whole area
// when a size is not positive. Presents and mouse coordinates both go through this.
RECT GetPictureRect(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);
// The picture pixel shown at client point (x, y), the inverse of that scale (pixel centres).
// A point on a bar maps to the nearest edge pixel of the picture (clamped), so that a pointer
// pushed against the screen's edge still reaches the picture's edge. A point outside the client
// area (the mouse captured) follows the same scale on, past the picture's edges.
POINT ClientToPicture(int x, int y, int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);

// WM_CLOSE destroys the window; WM_SYSCOMMAND minimises, maximises, restores or closes;
// WM_SYSKEYDOWN with F4 sends SC_CLOSE; WM_NCHITTEST answers HTCLIENT inside the window;
// WM_SETCURSOR outside the client area sets the arrow; every other message gives 0.
LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once; 0 when the window does not exist.
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window (thread-safe); false when the window does not exist.
bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Posted messages first, in order; then WM_QUIT; then WM_PAINT of a window that needs one.
// A window filter or message range is not supported: pass null and 0, 0.
bool PeekMessage(MSG* message, HWND window, unsigned first, unsigned last, unsigned remove);
// Waits for a message. 1 for a message, 0 for WM_QUIT, -1 on error.
int GetMessage(MSG* message, HWND window, unsigned first, unsigned last);
LRESULT DispatchMessage(const MSG* message);
// Blocks until a message can be taken. When no display window exists (so that only another
// thread could post one) it returns after a short pause instead.
bool WaitMessage();

// Requests one WM_MOUSELEAVE for the next time the pointer leaves (posted at once when the
// pointer is not over the window).
bool TrackMouseEvent(TRACKMOUSEEVENT* request);

// Null instance: a system cursor (IDC_*); null for other identifiers.
HCURSOR LoadCursor(void* instance, int cursorId);
// Null hides the cursor. Returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
bool GetCursorPos(POINT* point);
// The window under a screen point, or null.
HWND WindowFromPoint(POINT point);

// The window gets the mouse messages while the pointer is outside it too. Returns the
// previous capture.
HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND window);
HWND GetFocus();

// 256 virtual keys; bit 7 down, bit 0 toggled. Keys go down and up as their messages are taken
// from the queue; Caps Lock, Num Lock and Scroll Lock are toggled as the keyboard reports them.
bool GetKeyboardState(std::uint8_t state[256]);
short GetKeyState(int virtualKey);

// The single-instance lock: a lock file named from the name, in $XDG_RUNTIME_DIR when that is a
// folder of the user's own with mode 700, else in such a folder made below $TMPDIR (else /tmp),
// held with flock while the handle lives. When another process holds it, the handle is still
// returned and GetLastError gives ERROR_ALREADY_EXISTS. Null when there is no private folder or
// the name holds anything but a regular file of the user's with one link (left as it is).
HANDLE CreateMutex(void* security, bool initialOwner, const wchar_t* name);
bool CloseHandle(HANDLE handle);
// Asks the process that holds the lock behind the handle to restore its window and bring it to
// the front, through the socket that holder listens on beside the lock file. False when no
// holder answers.
bool ShowLockHolder(HANDLE handle);

}
