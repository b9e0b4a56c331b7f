/*
 * Turns the click and drop targets of the drag system's views on and off by drag mode. Each call
 * walks every live view of one family through its HeldObject registry. SwitchOff disables worn
 * items, display figures and dressing-room power-up targets together. SwitchOn enables only the
 * families that the given mode uses.
 */
#include "Views/DragTargetSwitch.h"

#include "App/GameConstants.h"
#include "Play/DragInputManager.h"
#include "Play/HeldObject.h"
#include "Views/DressingRoomView.h"
#include "Views/NonGameOnBodyView.h"
#include "Views/OnBodyItemView.h"

namespace {

// Every registered view of the family, in the registry's order.
template <typename T, typename Action>
void ForEachHeld(Action action)
{
    // A copy: a view may come or go while the family is switched.
    const typename HeldObject<T>::Instances held = HeldObject<T>::GetInstances();
    // Each registry entry hands its view to the action through GetHeld, so the lambdas below get
    // the concrete view type.
    for (HeldObject<T>* view : held)
        action(view->GetHeld());
}

}

// Switches all three families off at once, whatever mode was active before.
void DragTargetSwitch::SwitchOff()
{
    ForEachHeld<OnBodyItemView>([](OnBodyItemView* view) { view->SetClickable(false); });
    ForEachHeld<NonGameOnBodyView>([](NonGameOnBodyView* view) { view->SetClickable(false); });
    ForEachHeld<DressingRoomView>([](DressingRoomView* view) { view->SetPowerUpTargetEnabled(false); });
}

// Only the idle and power-up modes enable anything; any other mode value leaves every family as
// SwitchOff left it.
void DragTargetSwitch::SwitchOn(int mode)
{
    if (mode == DragModeIdle)
    {
        ForEachHeld<OnBodyItemView>([](OnBodyItemView* view) { view->SetClickable(true); });
        ForEachHeld<NonGameOnBodyView>([](NonGameOnBodyView* view) { view->SetClickable(true); });
    }
    else if (mode == DragModePowerUp)
    {
        ForEachHeld<DressingRoomView>([](DressingRoomView* view) { view->SetPowerUpTargetEnabled(true); });
    }
}
