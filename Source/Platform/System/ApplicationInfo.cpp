/*
 * Keeps the running application in one file-level pointer and falls back to a fixed placeholder
 * record while none is set.
 */
#include "Platform/System/ApplicationInfo.h"

namespace Tavrin {

namespace {

IApplicationInfo* runningApplication = nullptr;

const ApplicationInfo defaultInfo = {
    L"[Company Name]", L"[Product Name]", L"[Legal Notice]", L"[User Version]", L"[Full Version]", 0, 0};

}

const ApplicationInfo& GetDefaultApplicationInfo()
{
    return defaultInfo;
}

void SetRunningApplication(IApplicationInfo* application)
{
    runningApplication = application;
}

IApplicationInfo* GetRunningApplication()
{
    return runningApplication;
}

const ApplicationInfo& GetRunningApplicationInfo()
{
    // GetInfo is called on every request, so a newly set application is seen at once.
    return runningApplication ? runningApplication->GetInfo() : defaultInfo;
}

}
