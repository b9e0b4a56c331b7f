/*
 * Keeps one process-wide record of the running application and supplies the defaults it reports.
 * Each BaseApplication records itself when constructed, and only the one still recorded clears the
 * record.
 */
#include "Application/Application.h"

namespace Tavrin {

namespace {

IApplication* currentApplication = nullptr;

const bool singleInstance = true;

const WindowMode defaultDisplayMode = {1, 2, 800, 600};

}

BaseApplication::BaseApplication() : info(GetDefaultApplicationInfo())
{
    currentApplication = this;
    SetRunningApplication(this);
}

BaseApplication::~BaseApplication()
{
    // If an older application is destroyed after a newer one has registered, the newer one stays
    // registered.
    if (currentApplication == this)
    {
        currentApplication = nullptr;
        SetRunningApplication(nullptr);
    }
}

const ApplicationInfo& BaseApplication::GetInfo()
{
    return info;
}

const bool& BaseApplication::IsSingleInstance()
{
    return singleInstance;
}

const WindowMode& BaseApplication::GetDisplayMode()
{
    return defaultDisplayMode;
}

bool HasApplication()
{
    return currentApplication != nullptr;
}

IApplication* GetApplication()
{
    return currentApplication;
}

}
