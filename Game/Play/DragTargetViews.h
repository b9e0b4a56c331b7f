#pragma once

// The views' drag targets follow the drag mode: worn items and display figures take presses only
// while nothing is carried, the rooms' power-up targets only while a power-up is. Declared here
// for the drag input, defined with the views.
namespace DragTargetViews {

// Every registered view of the current mode stops taking drops and presses.
void SwitchOff();
// Switches on the views that the mode (a DragInputMode) lets take presses or drops.
void SwitchOn(int mode);

}
