#pragma once
#include "Shell/Win32Platform.h"

namespace Tavrin {

// The platform of the stand-alone program: the single-instance lock, the window, the message pump of the loop, and the sizing rules that keep the window at the
// game's aspect ratio (sizing policy 1) or at a fixed size (policy 2). Construction makes the
// executable's folder the current directory.
class Win32ApplicationPlatform : public Win32Platform
{
public:
    Win32ApplicationPlatform();

    // After the base: the single-instance lock.
    void Initialize() override;
    void Shutdown() override;
    // True when another instance holds the lock; its window is brought to the front when
    // it can be found.
    bool ActivateOtherInstance() override;
    // Windowed (mode 0) or full screen (1) at the mode's size; win32_error
    // "Could not create a window." on failure.
    void CreateWindow(const WindowMode& mode) override;
    void CheckScreenResolution(const WindowMode& mode) override;
    bool HasMessage() override;
    void ProcessMessage(IInputEventSink* eventSink) override;
    void WaitMessage() override;

    Host::LRESULT HandleMessage(Host::HWND window, unsigned message, Host::WPARAM wParam, Host::LPARAM lParam) override;

    bool IsFirstInstance() const { return isFirstInstance; }

protected:
    virtual Host::LRESULT OnSize(Host::HWND window, Host::WPARAM wParam, Host::LPARAM lParam);
    virtual Host::LRESULT OnSizing(Host::HWND window, Host::WPARAM wParam, Host::LPARAM lParam);
    virtual Host::LRESULT OnGetMinMaxInfo(Host::HWND window, Host::WPARAM wParam, Host::LPARAM lParam);
    virtual Host::LRESULT OnNonClientDoubleClick(Host::HWND window, Host::WPARAM wParam, Host::LPARAM lParam);
    virtual Host::LRESULT OnSysCommand(Host::HWND window, Host::WPARAM wParam, Host::LPARAM lParam);
    virtual Host::LRESULT OnClose(Host::HWND window, Host::WPARAM wParam, Host::LPARAM lParam);

    // The outer size of a client area of the game's size: the same here, as window borders
    // belong to the window manager.
    static Host::RECT OuterRect(int width, int height) { return Host::RECT{0, 0, width, height}; }

    Host::HANDLE instanceMutex = nullptr;
    bool isFirstInstance = true;
};

}
