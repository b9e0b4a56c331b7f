#pragma once

namespace Tavrin {

// Told before and after the current account changes.
class IAccountChangeHandler
{
public:
    virtual ~IAccountChangeHandler() = default;
    virtual void OnAccountChanging() = 0;
    virtual void OnAccountChanged() = 0;
};

}
