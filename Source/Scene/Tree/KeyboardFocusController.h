#pragma once
#include "Framework/InputHandlerComponent.h"
#include "Framework/Object.h"

namespace Tavrin {

// Moves the current mode's keyboard focus: Left and Up backwards, Right, Down and Tab forwards
// (Shift is not consulted). Filed under the name "KeyboardFocusController".
class KeyboardFocusController : public Object, public InputHandlerComponent
{
public:
    Label GetName() const override;
    MessageResult OnKeyDown(int key) override;
};

}
