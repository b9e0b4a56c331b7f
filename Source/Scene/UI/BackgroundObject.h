/*
 * Declares a panel control that only draws and blocks input: key messages are passed on unhandled
 * while mouse messages stop here.
 */
#pragma once
#include "Scene/UI/ControlObject.h"

namespace Tavrin {

// A nine-image panel that absorbs every mouse message reaching it and never takes focus.
class BackgroundObject : public ControlObject
{
public:
    BackgroundObject(const Label& name, float layer, const Vector2<float>& location, IImageList* images, float width,
                     float height);

    Vector2<float> GetFrameSize(int frame) const;
    float GetFrameWidth(int frame) const;
    float GetFrameHeight(int frame) const;

    void Draw() override;
    // Returning not handled lets key messages go on to other handlers.
    MessageResult OnKeyDown(int) override { return MessageNotHandled; }
    MessageResult OnKeyUp(int) override { return MessageNotHandled; }
    MessageResult OnMouseMove(int, int) override { return MessageHandled; }
    MessageResult OnMouseButtonDown(MouseButton, int, int) override { return MessageHandled; }
    MessageResult OnMouseButtonUp(MouseButton, int, int) override { return MessageHandled; }
    bool AcceptsFocus() override { return false; }

private:
    // May be null; Draw then does nothing and frame sizes read 0.
    IImageList* images;
};

}
