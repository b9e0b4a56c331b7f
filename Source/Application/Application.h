#pragma once
#include "Graphics/WindowMode.h"
#include "Platform/System/ApplicationInfo.h"

namespace Tavrin {

class IApplication : public IApplicationInfo
{
public:
    // True when only one instance of the program may run.
    virtual const bool& IsSingleInstance() = 0;
    // The display set up at start-up.
    virtual const WindowMode& GetDisplayMode() = 0;
    // End of the loop's start-up: the program registers its factories and pushes its first mode.
    virtual void Init() = 0;
    // Called by the loop's shut-down after every mode has been deleted.
    virtual void Shutdown() = 0;
    // Every frame, after all modes have drawn.
    virtual void Draw() = 0;
    // Every update, before the top mode's update; dt in seconds.
    virtual void Update(float dt) = 0;
    // After each batch of mode operations that leaves a mode on the stack.
    virtual void OnModeChanged() = 0;
};

// Defaults for every operation. Constructing one registers it as the process's application
// (replacing an earlier one); the destructor unregisters it if it is still the registered one.
class BaseApplication : public IApplication
{
public:
    BaseApplication();
    ~BaseApplication() override;
    BaseApplication(const BaseApplication&) = delete;
    BaseApplication& operator=(const BaseApplication&) = delete;

    const ApplicationInfo& GetInfo() override;
    const bool& IsSingleInstance() override;
    // Full screen, sizing policy 2, 800 x 600.
    const WindowMode& GetDisplayMode() override;
    void Init() override {}
    void Shutdown() override {}
    void Draw() override {}
    void Update(float) override {}
    void OnModeChanged() override {}

protected:
    ApplicationInfo info;
};

bool HasApplication();
// Null when no application object exists.
IApplication* GetApplication();

}
