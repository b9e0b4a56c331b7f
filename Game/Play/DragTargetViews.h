#pragma once

// The views' drag targets follow the drag mode: worn items and display figures take presses only
// while nothing is carried, the rooms' power-up targets only while a power-up is. The drag input
// calls DragTargetViews; the views implement IDragTargetViews and install it.
class IDragTargetViews
{
public:
    virtual ~IDragTargetViews() = default;
    // Every registered view of the current mode stops taking drops and presses.
    virtual void SwitchOff() = 0;
    // Switches on the views that the mode (a DragInputMode) lets take presses or drops.
    virtual void SwitchOn(int mode) = 0;
};

namespace DragTargetViews {

// The switch in use (not owned); without one nothing is switched.
void Install(IDragTargetViews* views);

void SwitchOff();
void SwitchOn(int mode);

}
