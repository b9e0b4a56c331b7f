#pragma once

namespace Tavrin {

// Implemented by the caller of a resource load; called on the loading thread.
class IResourceLoadProgress
{
public:
    virtual ~IResourceLoadProgress() = default;
    // fraction: 0..1 of the current file.
    virtual void SetProgress(float fraction) = 0;
    virtual bool IsCancelled() = 0;
};

}
