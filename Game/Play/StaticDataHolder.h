#pragma once
#include "Framework/ObjectDatabase.h"

// Remembers the mode (object database) a registered view belongs to.
template <typename T>
class StaticDataHolder
{
public:
    // attach: belong to the current mode's database at once.
    explicit StaticDataHolder(bool attach)
    {
        if (attach)
            StaticDataHolder::AttachToCurrentMode();
    }
    virtual ~StaticDataHolder() = default;
    StaticDataHolder(const StaticDataHolder&) = delete;
    StaticDataHolder& operator=(const StaticDataHolder&) = delete;

    virtual void AttachToCurrentMode()
    {
        context = Tavrin::GetObjectDatabase();
        active = true;
    }

    bool IsActive() const { return active; }
    Tavrin::ObjectDatabase* GetContext() const { return context; }

protected:
    bool active = false;
    Tavrin::ObjectDatabase* context = nullptr;
};
