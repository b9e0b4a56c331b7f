#pragma once
// What tests (and benchmarks) may do to the host besides the calls the engine makes: feed it the
// events a person would cause, make display calls fail, and watch what reaches the screen.
#include "Platform/Host/HostDDraw.h"
#include "Platform/Host/HostWindow.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Host {

// Keyboard and pointer, through the same event translation as the real ones.
struct SimulatedKey
{
    int keyCode;  // what the layout gives the key: its character (lower case); 0 for a key
        // that is no character (Caps Lock, the keypad)
    int place;  // the key's place on the keyboard as a USB usage id (4 = A, 31 = 2, 45 = -)
    bool down;
    bool shift = false;
    bool capsLock = false;
    bool numLock = false;
    bool alt = false;
};
// False for a window without a display window. The messages follow on the next queue read.
bool SimulateKeyboardKey(HWND window, const SimulatedKey& key);
// Text the desktop's input method typed (UTF-8), as it follows the key that typed it.
bool SimulateTextInput(HWND window, const char* utf8);
// The pointer as the display reports it, at window coordinates (pixels of the whole window,
// bars included): moved there, or a button (0 left, 1 right, 2 middle) pressed or released
// there. False for a window without a display window.
bool SimulateMouseMove(HWND window, int x, int y);
bool SimulateMouseButton(HWND window, int button, bool down, int x, int y);
// The wheel turned by notches (positive away from the user) with the pointer at (x, y).
bool SimulateMouseWheel(HWND window, int notches, int x, int y);
// The pointer left the window (as the display reports it).
void SimulateMouseLeft(HWND window);
// What a window manager does to a window: whether it may size (and so maximise) it; sizing it
// to a client size as a user's drag would; maximising it. False for a window without a display
// window. The messages follow on the next queue read.
bool WindowManagerMaySize(HWND window);
bool SimulateUserSize(HWND window, int width, int height);
bool SimulateMaximize(HWND window);
// Another window takes the keyboard focus, as the window manager reports it.
bool SimulateFocusLoss(HWND window);
// The window manager's close button pressed.
bool SimulateCloseButton(HWND window);
// Replaces the state ReadKeyboardState gives; null returns to the live state. Copied.
void SetKeyboardStateOverride(const std::uint8_t* state);

// Makes the desktop this size for windows made from then on, as a display of that size would:
// full-screen windows cover it, and the desktop mode reports it. For headless runs, whose dummy
// display is 1024 x 768 only. 0, 0 returns to the display's own size.
void SetDesktopSizeOverride(int width, int height);

// Path of the lock file CreateMutex uses for a name; makes its folder when that is missing. Empty
// when no private folder can be had.
std::string GetInstanceLockPath(const wchar_t* name);

// Display calls that can be made to fail with an injected result code.
enum class DisplayCall
{
    TestCooperativeLevel,
    Lock,
    BltFast,
    Present,  // Blt or Flip on the primary
    BeginScene,
    CreateSurface,
    CreateDevice,
    Count
};
// The next count calls of the kind answer code (they do nothing else).
void InjectDisplayResult(DisplayCall call, HRESULT code, int count = 1);
void ClearInjectedDisplayResults();
// Drops and rebuilds the window's renderer as a lost device would: device textures are gone,
// every surface reports DDERR_SURFACELOST until restored. False without a display.
bool SimulateDeviceReset();

// Counters since the process started.
struct DisplayCounters
{
    int presents;  // pictures shown in a window
    int restoreAllSurfaces;
    int textureUploads;  // device textures made or refilled from memory
    int offThreadRendererCalls;  // renderer uses refused: another thread than the one that made it
    int textureStateCalls;  // blend mode, colour and alpha modulation and scale mode set on device textures
    int settledBlits;  // whole-surface blits made into memory after the fact (a source or target changed)
};
DisplayCounters GetDisplayCounters();

// One picture shown in a window.
struct PresentInfo
{
    int width;
    int height;
    // How often its pixels were copied on the way from the memory they were drawn into to the
    // screen: rows written into a surface's own memory through Lock, blits, the device upload.
    // 0 for a picture the device drew.
    int copies;
};
// Called at every present; an empty function removes the hook.
void SetPresentHook(std::function<void(const PresentInfo&)> hook);
// While on, every present keeps a copy of the picture at its own size (ReadLastPresented) and of
// the whole window as shown, scaled picture and bars (ReadLastShownWindow); 0xAARRGGBB rows.
// Off by default.
void SetPresentCapture(bool on);
// Width and height receive the size (pixels may be null to ask for it first). False when
// nothing has been captured, or when pixels is given and capacity (in pixels) is too small.
bool ReadLastPresented(std::uint32_t* pixels, int capacity, int* width, int* height);
bool ReadLastShownWindow(std::uint32_t* pixels, int capacity, int* width, int* height);
// The largest device texture; 0 restores the renderer's own limit. For tests of big images.
void SetMaxTextureSizeOverride(int size);

// Whether an OpenGL renderer of this name (GL_RENDERER) rasterizes on the processor: Mesa's
// llvmpipe, softpipe and swrast. The display then draws with SDL's software renderer instead.
bool IsSoftwareRasterizer(const char* glRenderer);
// Whether a window's display is shown from the window surface in memory: SDL's software
// renderer draws into it, and SDL's framebuffer acceleration, which would hand the surface to an
// OpenGL renderer as a texture at every present, is off (on X the surface is shown through
// shared memory). False without a display or with a renderer on the device.
bool IsDisplayShownFromMemory();
// The SDL renderer a window's display uses, by SDL's name; for OpenGL with its GL renderer's
// name, and when an OpenGL rasterized on the processor was passed over, that one's; then
// whether the window is shown from memory. "none" without a display.
std::string DescribeDisplayRenderer();

}
