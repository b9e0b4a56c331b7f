#pragma once
#include "Application/Application.h"
#include "Framework/IAccountChangeHandler.h"

#include <cstdint>
#include <vector>

class LoadingMode;

namespace Tavrin {
class IAudioPlatform;
}

// The game's application: its record, the display mode of the current profile, the start-up
// that registers every factory the data needs and opens the loading screen, and the window and
// audio settings carried from profile to profile (saved at exit too).
class Application : public Tavrin::BaseApplication, public Tavrin::IAccountChangeHandler
{
public:
    // One group the loading screen loads on its worker, with its share of the meter.
    struct LoadingGroup
    {
        const wchar_t* name;
        std::uint64_t weight;
    };

    Application();

    const Tavrin::ApplicationInfo& GetInfo() override;
    // Full screen 800 x 600 at first; the window mode then follows the current profile's
    // "Tavrin::Window::Mode" on every call, unless the profile holds a mode the window-mode
    // table does not know: then it is the default's (full screen).
    const Tavrin::WindowMode& GetDisplayMode() override;
    void Init() override;
    // Saves the settings into the current profile, then stops listening to profile changes.
    void Shutdown() override;

    // Window settings, then audio settings, into the profile that is current now.
    void OnAccountChanging() override;
    // The same settings read from the new current profile and applied.
    void OnAccountChanged() override;

    // The worker's groups, in loading order.
    static const std::vector<LoadingGroup>& GetLoadingGroups();
    // A loading screen with one load task per group, handed the shell's arrow cursor.
    static LoadingMode* CreateLoadingMode();
    // Every factory of the engine and the game, in start-up order; then the level's views.
    static void RegisterFactories();
    // Deletes the game's managers, then the profiles and the resources, for a process that
    // starts the game again (the loop's shut-down leaves the game's managers to the process's
    // end). audio, when given, shuts down once the game's channels are gone and before the
    // sounds go with the resources.
    static void DeleteGameSingletons(Tavrin::IAudioPlatform* audio = nullptr);

private:
    Tavrin::WindowMode displayMode = {};
    bool hasDisplayMode = false;
};
