#pragma once

namespace Tavrin {

// One input event handed by the platform to the loop while it dispatches a window message.
struct InputEvent
{
    enum Kind
    {
        MouseMove = 0,
        MouseButtonUp = 1,
        MouseButtonDown = 2,
        KeyUp = 3,
        KeyDown = 4,
        MouseLeave = 5,
        Activated = 6,
        Deactivated = 7
    };

    int kind;
    int x;  // game coordinates
    int y;
    int code;  // mouse button (0 left, 1 right) or virtual-key code
};

class IInputEventSink
{
public:
    virtual ~IInputEventSink() = default;
    virtual void OnInputEvent(const InputEvent& event) = 0;
};

}
