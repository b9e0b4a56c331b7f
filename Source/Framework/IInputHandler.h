#pragma once

namespace Tavrin {

enum MouseButton
{
    MouseButtonLeft = 0,
    MouseButtonRight = 1,
};

enum MessageResult
{
    MessageNotHandled = 0,
    MessageHandled = 1,
};

// Input of objects and nodes. Keys are virtual-key codes (plus the engine's codes from 256);
// positions are game coordinates.
class IInputHandler
{
public:
    virtual ~IInputHandler() = default;
    virtual MessageResult OnKeyDown(int key) = 0;
    virtual MessageResult OnKeyUp(int key) = 0;
    virtual MessageResult OnMouseMove(int x, int y) = 0;
    virtual MessageResult OnMouseButtonDown(MouseButton button, int x, int y) = 0;
    virtual MessageResult OnMouseButtonUp(MouseButton button, int x, int y) = 0;
    virtual bool AcceptsFocus() = 0;
};

}
