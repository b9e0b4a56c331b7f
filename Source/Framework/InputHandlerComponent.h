#pragma once
#include "Framework/IInputHandler.h"

namespace Tavrin {

// Default input handler for objects to mix in: handles nothing, accepts focus.
class InputHandlerComponent : public IInputHandler
{
public:
    MessageResult OnKeyDown(int) override { return MessageNotHandled; }
    MessageResult OnKeyUp(int) override { return MessageNotHandled; }
    MessageResult OnMouseMove(int, int) override { return MessageNotHandled; }
    MessageResult OnMouseButtonDown(MouseButton, int, int) override { return MessageNotHandled; }
    MessageResult OnMouseButtonUp(MouseButton, int, int) override { return MessageNotHandled; }
    bool AcceptsFocus() override { return true; }
};

}
