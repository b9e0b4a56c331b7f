/*
 * Forwards switch calls to the one installed IDragTargetViews; before an install, or after
 * installing null, calls do nothing.
 */
#include "Play/DragTargetViews.h"

namespace {

IDragTargetViews* installedSwitch = nullptr;

}

namespace DragTargetViews {

void Install(IDragTargetViews* views)
{
    // A later install replaces the earlier one; nothing is deleted.
    installedSwitch = views;
}

void SwitchOff()
{
    if (installedSwitch)
        installedSwitch->SwitchOff();
}

void SwitchOn(int mode)
{
    if (installedSwitch)
        installedSwitch->SwitchOn(mode);
}

}
