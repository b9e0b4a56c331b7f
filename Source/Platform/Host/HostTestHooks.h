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
};
// False for a window without a display window. The messages follow on the next queue read.
bool SimulateKeyboardKey(HWND window, const SimulatedKey& key);
// Text the desktop's input method typed (UTF-8), as it follows the key that typed it.
bool SimulateTextInput(HWND window, const char* utf8);
// The pointer left the window (as the display reports it).
void SimulateMouseLeft(HWND window);
// Replaces the state ReadKeyboardState gives; null returns to the live state. Copied.
void SetKeyboardStateOverride(const std::uint8_t* state);

// Path of the lock file CreateMutex uses for a name.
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
// While on, every present first copies the picture into a buffer that ReadLastPresented gives
// (0xAARRGGBB rows). Off by default.
void SetPresentCapture(bool on);
// False when nothing has been captured; width and height receive the size.
bool ReadLastPresented(std::uint32_t* pixels, int capacity, int* width, int* height);
// The largest device texture; 0 restores the renderer's own limit. For tests of big images.
void SetMaxTextureSizeOverride(int size);

}
