#pragma once

namespace Tavrin {

// Told after every successful display-mode change. Not owned by the list it is added to; it
// must remove itself before it is destroyed.
class IWindowModeChangeHandler
{
public:
    virtual ~IWindowModeChangeHandler() = default;
    virtual void OnWindowModeChanged() = 0;
};

}
