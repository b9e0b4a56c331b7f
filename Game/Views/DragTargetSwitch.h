#pragma once
#include "Play/DragTargetViews.h"

// Switches the registered worn items, display figures and dressing rooms of the current mode.
class DragTargetSwitch : public IDragTargetViews
{
public:
    void SwitchOff() override;
    void SwitchOn(int mode) override;
};
