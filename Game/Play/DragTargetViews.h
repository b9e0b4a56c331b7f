#pragma once

// The views' drag targets follow the drag mode: worn items and display figures take presses only
// while nothing is carried, the rooms' power-up targets only while a power-up is. The drag input
// switches them through the IDragTargetViews its screen hands it.
class IDragTargetViews
{
public:
    virtual ~IDragTargetViews() = default;
    // Every registered view of the current mode stops taking drops and presses.
    virtual void SwitchOff() = 0;
    // Switches on the views that the mode (a DragInputMode) lets take presses or drops.
    virtual void SwitchOn(int mode) = 0;
};

// Nothing is switched.
class NullDragTargetViews : public IDragTargetViews
{
public:
    void SwitchOff() override {}
    void SwitchOn(int) override {}
};
