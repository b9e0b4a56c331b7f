#pragma once
#include "Framework/IEnable.h"

namespace Tavrin {

// The enabled flag behind IEnable; enabled at construction. Controls test it themselves.
class EnableComponent : public IEnable
{
public:
    ~EnableComponent() override = default;
    bool IsEnabled() override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }

protected:
    bool enabled = true;
};

}
