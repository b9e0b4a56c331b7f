#pragma once
#include "Base/Vector2.h"
#include "Graphics/WindowMode.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/IPlatform.h"

namespace Tavrin {

// What the stand-alone program and the plug-in share: the file system and the resource
// factories, the window procedure that turns window messages into input events for the loop,
// the activation and repaint flags, the cursor and the mouse capture. Constructing one makes it
// the process's platform. Main thread only.
class Win32Platform : public IPlatform
{
public:
    enum Flags : unsigned
    {
        FlagActive = 1,
        FlagQuitRequested = 2,
        FlagRepaint = 4
    };

    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // Creates the file system with its four partitions, then registers the picture and font
    // resource factories.
    void Initialize() override;
    void Shutdown() override;
    bool ActivateOtherInstance() override { return false; }
    void DestroyWindow() override;
    void Restore() override;
    // Switches to windowed mode first, so that the opened document can be seen.
    void OpenDocument(const std::wstring& path) override;
    bool IsActive() override { return (flags & FlagActive) != 0; }
    bool IsQuitRequested() override { return (flags & FlagQuitRequested) != 0; }
    bool NeedsRepaint() override { return (flags & FlagRepaint) != 0; }
    void ClearRepaint() override { flags &= ~static_cast<unsigned>(FlagRepaint); }
    void SetCapture() override;
    void ReleaseCapture() override;

    // The window procedure of the platform; input events go to the sink while one is set.
    virtual Host::LRESULT HandleMessage(Host::HWND window, unsigned message, Host::WPARAM wParam, Host::LPARAM lParam);

    Host::HWND GetWindow() const { return window; }
    // The cursor over the client area; takes effect at once when the pointer is over the window.
    void SetCursor(Host::HCURSOR cursor);
    // The display mode the window was last made for ({-1, 1, 800, 600} before the first).
    const WindowMode& GetWindowMode() const { return windowMode; }
    // Client coordinates of the window to game coordinates, through the letterbox the host
    // shows the picture in; points on the bars clamp to the nearest edge of the picture.
    Vector2<int> ClientToGame(Host::HWND clientWindow, int x, int y) const;

    // The procedure of the platform's window: routes to the platform given to CreateWindowEx.
    static Host::LRESULT WindowProcedure(Host::HWND window, unsigned message, Host::WPARAM wParam, Host::LPARAM lParam);

protected:
    void SendInputEvent(int kind, int x, int y, int code);
    // Through the installed window-mode switch, else RebuildWindow.
    void SetFullScreen(int mode);
    void ToggleFullScreen();
    // Destroys the window and makes it again in the mode; on failure the old mode is restored.
    void RebuildWindow(int mode);
    static const wchar_t* GetProductName();

    Host::HWND window = nullptr;
    unsigned flags = 0;
    IInputEventSink* sink = nullptr;
    bool trackingMouseLeave = false;
    Host::HCURSOR cursor = nullptr;
    WindowMode windowMode = {-1, 1, 800, 600};
};

}
