#include "Application/Application.h"

namespace Tavrin {

namespace {

IApplication* currentApplication = nullptr;

const ApplicationInfo defaultInfo = {
    L"[Company Name]", L"[Product Name]", L"[Legal Notice]", L"[User Version]", L"[Full Version]", 0, 0};

const bool singleInstance = true;

const WindowMode defaultDisplayMode = {1, 2, 800, 600};

}

const ApplicationInfo& GetDefaultApplicationInfo()
{
    return defaultInfo;
}

BaseApplication::BaseApplication()
    : info(defaultInfo)
{
    currentApplication = this;
}

BaseApplication::~BaseApplication()
{
    if (currentApplication == this)
        currentApplication = nullptr;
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
