/*
 * Turns arrow and Tab key presses into focus moves in the mode's object database and lets every
 * other key pass on unhandled.
 */
#include "Scene/Tree/KeyboardFocusController.h"

#include "Framework/ObjectDatabase.h"

namespace Tavrin {

Label KeyboardFocusController::GetName() const
{
    static const Label name("KeyboardFocusController");
    return name;
}

MessageResult KeyboardFocusController::OnKeyDown(int key)
{
    bool backwards;
    switch (key)
    {
    case 37:  // left
    case 38:  // up
        backwards = true;
        break;
    case 39:  // right
    case 40:  // down
    case 9:  // tab
        backwards = false;
        break;
    default: return MessageNotHandled;
    }
    // The five keys are reported handled even when there is no database.
    if (ObjectDatabase* database = GetObjectDatabase())
        database->MoveFocus(backwards);
    return MessageHandled;
}

}
