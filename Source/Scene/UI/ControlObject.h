#pragma once
#include "Base/Label.h"
#include "Framework/InputHandlerComponent.h"
#include "Framework/Object.h"
#include "Scene/UI/UIComponents.h"

namespace Tavrin {

class IImageList;
class ObjectDatabase;

// Base of the interactive UI objects: drawn through IDrawable at its layer, hit through
// IBounds (the bounds and then HitTest), driven by the object database through IInputHandler.
// Focus, capture and events go through the current mode's object database, so add a control
// to the mode that is current while it is used.
class ControlObject : public Object,
                      public DrawableComponent,
                      public BoundsComponent,
                      public ColorComponent,
                      public EnableComponent,
                      public FontComponent,
                      public VisibleComponent,
                      public InputHandlerComponent
{
public:
    ControlObject(const Label& name, float layer);

    Label GetName() const override { return name; }
    // x and y are integer screen coordinates; true everywhere by default.
    virtual bool HitTest(int x, int y);

    float GetDepth() override { return layer; }
    bool Contains(float x, float y) override;

    bool IsFocused() const;
    void TakeFocus();
    void DropFocus();
    bool HasCapture() const;
    void Capture();
    void ReleaseCapture();
    void SetWidth(float width);
    void SetHeight(float height);

protected:
    // Broadcasts an event with this control as subject; nothing without a current mode.
    void BroadcastEvent(const Label& eventName);

    Label name;
    float layer;
};

// Null-safe image-list questions: a missing list counts as zero frames of size 0.
namespace UIFrames {
int Count(IImageList* list);
int Width(IImageList* list, int frame);
int Height(IImageList* list, int frame);
// Frame `frame` at (x, y), or with brushes the three-image brush starting at `frame` over width;
// current draw settings and canvas.
void DrawState(IImageList* list, bool brushes, int frame, float x, float y, float width);
// Alpha of the normal state's pixel at a local point (frame 0, or brush frames 0-2 over width).
int StateAlpha(IImageList* list, bool brushes, int px, int py, float width);
}

}
