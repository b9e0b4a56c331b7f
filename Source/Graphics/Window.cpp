/*
 * Holds the current display mode and rebuilds the graphics platform and window on every change.
 * ApplyMode saves the cursor, then walks fallbackTable from the first row whose mode equals the
 * request, skipping hardware rows when "-software" is given, and calls TryMode for each row.
 * TryMode shuts down and deletes the old platform, destroys the window, makes a platform through
 * the factories, then prepares it, creates the window and initializes it. After a success, the
 * mode-change listeners are told. The setters for full screen, resolution and toggling copy
 * currentMode, change a field, and go through ApplyMode. All state lives in file-level variables.
 */
#include "Graphics/Window.h"

#include "Base/Errors.h"
#include "Platform/System/Log.h"
#include "Framework/Account.h"
#include "Framework/AccountManager.h"
#include "Graphics/IGraphicsPlatform.h"
#include "Platform/IPlatform.h"

#include <algorithm>
#include <cwchar>
#include <exception>
#include <vector>

namespace Tavrin {

namespace {

// kind is handed to the platform factory, with 2 treated as hardware; mode is the WindowMode mode
// the row sets.
struct FallbackRow
{
    unsigned kind;
    int mode;
};

// Hardware full screen, software full screen, hardware windowed, software windowed.
const FallbackRow fallbackTable[4] = {{2, 1}, {1, 1}, {2, 0}, {1, 0}};

// Mode -1 matches no fallback row.
WindowMode currentMode = {-1, 1, 800, 600};
std::vector<IWindowModeChangeHandler*> listeners;
Window::PlatformFactory platformFactory = nullptr;
Window::PlatformFactory defaultPlatformFactory = nullptr;
Window::CommandLineSource commandLineSource = nullptr;

// The window's full-screen key and commands come here.
class ModeSwitch : public IWindowModeSwitch
{
public:
    void SetFullScreen(int mode) override { Window::SetFullScreen(mode); }
};

// Registered on each ApplyMode so the window's full-screen requests come back through
// Window::SetFullScreen.
ModeSwitch modeSwitch;

bool SameMode(const WindowMode& a, const WindowMode& b)
{
    return a.mode == b.mode && a.width == b.width && a.height == b.height;
}

IGraphicsPlatform* MakePlatform(unsigned kind)
{
    if (platformFactory)
        return platformFactory(kind);
    return defaultPlatformFactory ? defaultPlatformFactory(kind) : nullptr;
}

// The old platform is shut down and deleted before the window is destroyed, and the new platform
// is made only after both are gone. currentMode is set before CreateWindow so the window is built
// from this record.
bool TryMode(const WindowMode& record, unsigned kind, bool rethrow)
{
    if (IGraphicsPlatform* old = GetGraphicsPlatform())
    {
        old->Shutdown();
        delete old;
    }
    IPlatform* platform = GetPlatform();
    if (platform)
        platform->DestroyWindow();
    try
    {
        IGraphicsPlatform* graphics = MakePlatform(kind);
        if (!graphics)
            throw TAVRIN_ERROR("No graphics platform of this kind.");
        if (platform)
            platform->CheckScreenResolution(record);
        graphics->PrepareMode(record);
        currentMode = record;
        if (platform)
            platform->CreateWindow(currentMode);
        graphics->Initialize(currentMode);
        return true;
    }
    catch (const engine_error& error)
    {
        Log("Error initializing IGraphicsPlatform!\n");
        Log("\tFile:\t%s\n", error.GetFile().c_str());
        Log("\tLine:\t%d\n", error.GetLine());
        if (error.GetWideMessage().empty())
            Log("\tMessage:\t%s\n", error.what());
        else
            Log("\tMessage:\t%ls\n", error.GetWideMessage().c_str());
        // Only the caller's last candidate rethrows; any earlier failure returns false so the next
        // row is tried.
        if (rethrow)
            throw;
        return false;
    }
    catch (const std::exception& error)
    {
        Log("Error initializing IGraphicsPlatform!\n");
        Log("\tMessage:\t%s\n", error.what());
        if (rethrow)
            throw;
        return false;
    }
}

// Captures the cursor state of the platform present before the change and, on destruction, puts it
// on whatever platform exists afterwards.
struct SavedCursor
{
    bool existed = false;
    bool enabled = false;
    IImage* image = nullptr;
    Vector2<int> hotSpot = Vector2<int>(0, 0);

    SavedCursor()
    {
        if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        {
            existed = true;
            enabled = graphics->IsCustomCursorEnabled();
            image = graphics->GetCursorImage();
            hotSpot = graphics->GetCursorHotSpot();
        }
    }

    // Also when an exception leaves the change.
    ~SavedCursor()
    {
        IGraphicsPlatform* graphics = GetGraphicsPlatform();
        // Nothing is restored when there was no platform before or none after.
        if (!existed || !graphics)
            return;
        graphics->SetCustomCursorEnabled(enabled);
        graphics->SetCursorImage(image, hotSpot);
    }
};

bool SoftwareOnly()
{
    // A plain substring search, so any argument containing "-software" matches.
    const wchar_t* line = commandLineSource ? commandLineSource() : nullptr;
    return line && std::wcsstr(line, L"-software") != nullptr;
}

}

namespace Window {

const WindowMode& GetMode()
{
    return currentMode;
}

void SetMode(WindowMode mode)
{
    ApplyMode(mode, false);
}

void ApplyMode(WindowMode requested, bool force)
{
    // Constructed before the early return, so the cursor state is set again even when the mode is
    // unchanged.
    SavedCursor saved;
    if (!force && SameMode(requested, currentMode))
        return;
    SetWindowModeSwitch(&modeSwitch);
    const bool allowDirect3D = !SoftwareOnly();
    bool reached = false;
    // For example, a windowed request (mode 0) skips rows 0 and 1 and starts at hardware windowed.
    // With "-software", it goes straight to row 3, whose failure is rethrown. A full-screen
    // request can fall all the way back to windowed.
    for (int row = 0; row < 4; ++row)
    {
        const FallbackRow& candidate = fallbackTable[row];
        if (!reached && candidate.mode != requested.mode)
            continue;
        reached = true;
        if (candidate.kind == 2 && !allowDirect3D)
            continue;
        // The row's mode replaces the request's, so a windowed fallback is recorded as mode 0.
        requested.mode = candidate.mode;
        if (TryMode(requested, candidate.kind, row == 3))
        {
            // Listeners are iterated over a copy, so handlers may add or remove listeners while
            // being told.
            const std::vector<IWindowModeChangeHandler*> told = listeners;
            for (IWindowModeChangeHandler* handler : told)
                handler->OnWindowModeChanged();
            break;
        }
    }
}

void ResetMode()
{
    ApplyMode(currentMode, true);
}

void SetFullScreen(int mode)
{
    WindowMode next = currentMode;
    next.mode = mode;
    ApplyMode(next, false);
}

void SetResolution(int width, int height)
{
    WindowMode next = currentMode;
    next.width = width;
    next.height = height;
    ApplyMode(next, false);
}

void ToggleFullScreen()
{
    // Any mode other than 0, including -1, toggles to windowed.
    SetFullScreen(currentMode.mode == 0 ? 1 : 0);
}

bool IsCustomCursorEnabled()
{
    IGraphicsPlatform* graphics = GetGraphicsPlatform();
    return graphics && graphics->IsCustomCursorEnabled();
}

void SetCustomCursorEnabled(bool enabled)
{
    if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        graphics->SetCustomCursorEnabled(enabled);
}

void SetCursorImage(IImage* image, const Vector2<int>& hotSpot)
{
    if (IGraphicsPlatform* graphics = GetGraphicsPlatform())
        graphics->SetCursorImage(image, hotSpot);
}

void AddModeChangeHandler(IWindowModeChangeHandler* handler)
{
    listeners.push_back(handler);
}

void RemoveModeChangeHandler(IWindowModeChangeHandler* handler)
{
    // Removes every registration of the handler.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), handler), listeners.end());
}

void LoadSettings()
{
    Account* account = AccountManager::Instance().GetCurrentAccount();
    if (!account)
        return;
    // The current values serve as defaults, so absent keys keep the present state. SetFullScreen
    // may rebuild the platform.
    SetFullScreen(account->GetInt(L"Tavrin::Window::Mode", currentMode.mode));
    SetCustomCursorEnabled(account->GetBool(L"Tavrin::Window::IsCustomCursorEnabled", IsCustomCursorEnabled()));
}

void SaveSettings()
{
    Account* account = AccountManager::Instance().GetCurrentAccount();
    if (!account)
        return;
    account->SetInt(L"Tavrin::Window::Mode", currentMode.mode);
    account->SetBool(L"Tavrin::Window::IsCustomCursorEnabled", IsCustomCursorEnabled());
}

void SetPlatformFactory(PlatformFactory factory)
{
    platformFactory = factory;
}

void SetDefaultPlatformFactory(PlatformFactory factory)
{
    defaultPlatformFactory = factory;
}

void SetCommandLineSource(CommandLineSource source)
{
    commandLineSource = source;
}

void ResetState()
{
    // The factories and command-line source are left as they are.
    currentMode = {-1, 1, 800, 600};
    listeners.clear();
}

}

int GetWindowMode()
{
    return currentMode.mode;
}

}
