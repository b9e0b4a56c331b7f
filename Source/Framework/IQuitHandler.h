#pragma once

namespace Tavrin {

// Asked by RequestQuit, in registration order; false keeps the program running.
class IQuitHandler
{
public:
    virtual ~IQuitHandler() = default;
    virtual bool CanQuit() = 0;
};

}
