/*
 * Holds the single platform pointer and the optional window-mode switch in file-level pointers.
 * Platforms register and unregister themselves through Internal, and a static destructor object
 * deletes whichever platform is current at shut-down.
 */
#include "Platform/IPlatform.h"

#include "Base/Singleton.h"

namespace Tavrin {

namespace {
IPlatform* currentPlatform = nullptr;
IWindowModeSwitch* installedModeSwitch = nullptr;
}

void SetWindowModeSwitch(IWindowModeSwitch* modeSwitch)
{
    installedModeSwitch = modeSwitch;
}

IWindowModeSwitch* GetWindowModeSwitch()
{
    return installedModeSwitch;
}

bool HasPlatform()
{
    return currentPlatform != nullptr;
}

IPlatform* GetPlatform()
{
    return currentPlatform;
}

namespace Internal {

void SetPlatform(IPlatform* platform)
{
    currentPlatform = platform;
}

void ClearPlatform(IPlatform* platform)
{
    // Comparing first means a platform that a later one has replaced leaves the newer pointer in
    // place when it is destroyed.
    if (currentPlatform == platform)
        currentPlatform = nullptr;
}

}

// Deletes the platform at shut-down.
class PlatformSingletonDestructor : public Internal::SingletonDestructor
{
public:
    PlatformSingletonDestructor() : SingletonDestructor(SingletonOrderPlatform) {}
    void DestroySingleton() override
    {
        IPlatform* instance = GetPlatform();
        // Clearing before the delete makes GetPlatform give null during the destructor; with no
        // platform, deleting null does nothing.
        Internal::ClearPlatform(instance);
        delete instance;
    }
};

static PlatformSingletonDestructor platformSingletonDestructor;

}
