#pragma once
#include <vector>

namespace Tavrin {

// An object holding device memory: the display releases it before the device goes away and
// asks it to restore itself after the next set-up. Construction enters the process-wide set,
// destruction leaves it. Main thread only.
class DisplayResource
{
public:
    virtual void ReleaseResource() = 0;
    virtual void RestoreResource() = 0;
    virtual ~DisplayResource();

    // Every live resource, oldest first.
    static const std::vector<DisplayResource*>& GetAll();

protected:
    DisplayResource();
    DisplayResource(const DisplayResource&) = delete;
    DisplayResource& operator=(const DisplayResource&) = delete;
};

}
