#pragma once
#include "Base/Vector2.h"
#include "Graphics/IWindowModeChangeHandler.h"
#include "Graphics/WindowMode.h"

namespace Tavrin {

class IImage;
class IGraphicsPlatform;

// The current display mode and the only place graphics platforms are made: a change tears the
// platform and the window down and builds them again, falling back through hardware full
// screen, software full screen, hardware windowed, software windowed ("-software" on the
// command line leaves the hardware rows out). Main thread only, between frames.
namespace Window {

// {-1, 1, 800, 600} until the first successful change.
const WindowMode& GetMode();
void SetMode(WindowMode mode);
// The change with fallback. Only the last candidate's failure escapes.
void ApplyMode(WindowMode mode, bool force);
void ResetMode();
void SetFullScreen(int mode);
void SetResolution(int width, int height);
void ToggleFullScreen();

// These need a graphics platform.
bool IsCustomCursorEnabled();
void SetCustomCursorEnabled(bool enabled);
void SetCursorImage(IImage* image, const Vector2<int>& hotSpot);

void AddModeChangeHandler(IWindowModeChangeHandler* handler);
void RemoveModeChangeHandler(IWindowModeChangeHandler* handler);

// The current account's "Tavrin::Window::Mode" and "Tavrin::Window::IsCustomCursorEnabled".
void LoadSettings();
void SaveSettings();

// Where platforms come from: the default factory unless replaced (tests); null restores it.
// The application shell hands the default in (its CreateGraphicsPlatform); without one no
// platform is made.
using PlatformFactory = IGraphicsPlatform* (*)(unsigned kind);
void SetPlatformFactory(PlatformFactory factory);
void SetDefaultPlatformFactory(PlatformFactory factory);
// Where the command line comes from (a "-software" in it keeps to the software platform);
// the application shell hands its own in. Without one there is no command line.
using CommandLineSource = const wchar_t* (*)();
void SetCommandLineSource(CommandLineSource source);
// Forgets the current mode ({-1, 1, 800, 600}) and the listeners; for tests.
void ResetState();

}

// The current record's mode field.
int GetWindowMode();

}
