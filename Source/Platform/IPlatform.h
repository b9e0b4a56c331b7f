#pragma once
#include <string>

namespace Tavrin {

class IInputEventSink;
struct WindowMode;

// The engine's view of the operating system: window, messages, input, cursor capture,
// single-instance check and the start-up of the file system. One per process.
class IPlatform
{
public:
    virtual ~IPlatform() = default;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    // True when another instance of the program runs (and has been brought to the front).
    virtual bool ActivateOtherInstance() = 0;
    virtual void CreateWindow(const WindowMode& mode) = 0;
    virtual void DestroyWindow() = 0;
    // Un-minimises the window.
    virtual void Restore() = 0;
    virtual void OpenDocument(const std::wstring& path) = 0;
    // Throws engine_error when the screen is smaller than the mode.
    virtual void CheckScreenResolution(const WindowMode& mode) = 0;
    virtual bool IsActive() = 0;
    virtual bool IsQuitRequested() = 0;
    virtual bool HasMessage() = 0;
    virtual bool NeedsRepaint() = 0;
    virtual void ClearRepaint() = 0;
    // Takes exactly one message and dispatches it; input events go to the sink meanwhile.
    virtual void ProcessMessage(IInputEventSink* sink) = 0;
    // Blocks until a message arrives.
    virtual void WaitMessage() = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
};

// What the window asks of the display mode: full screen on (1) or off (0), for Alt+Enter, the
// maximise command, a caption double-click and OpenDocument. The window-mode module installs
// its own switch; without one the platform rebuilds its window in the new mode itself.
class IWindowModeSwitch
{
public:
    virtual ~IWindowModeSwitch() = default;
    virtual void SetFullScreen(int mode) = 0;
};

// Not owned; null restores the platform's own switch.
void SetWindowModeSwitch(IWindowModeSwitch* modeSwitch);
IWindowModeSwitch* GetWindowModeSwitch();

bool HasPlatform();
// Null when no platform exists.
IPlatform* GetPlatform();

namespace Internal {
// Called by a platform's constructor; a later platform replaces an earlier one.
void SetPlatform(IPlatform* platform);
// Called by a platform's destructor; clears the pointer only if it still points to it.
void ClearPlatform(IPlatform* platform);
}

}
