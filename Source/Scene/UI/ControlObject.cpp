/*
 * Supplies the shared control behaviour. Hit testing checks the bounds before the per-control
 * HitTest. Focus, capture and event broadcasts are routed to the object database, and each is a
 * no-op or false when there is none. The UIFrames helpers turn a missing image list into zero
 * frames, zero sizes, no drawing and zero alpha.
 */
#include "Scene/UI/ControlObject.h"

#include "Framework/Event.h"
#include "Framework/ObjectDatabase.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Graphics/IImageList.h"

namespace Tavrin {

ControlObject::ControlObject(const Label& name, float layer) : name(name), layer(layer)
{
}

bool ControlObject::HitTest(int, int)
{
    return true;
}

bool ControlObject::Contains(float x, float y)
{
    // HitTest runs only inside the bounds and gets truncated coordinates, so 12.7 becomes 12.
    return bounds.Contains(x, y) && HitTest(static_cast<int>(x), static_cast<int>(y));
}

bool ControlObject::IsFocused() const
{
    ObjectDatabase* database = GetObjectDatabase();
    return database && database->GetFocus() == this;
}

void ControlObject::TakeFocus()
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->SetFocus(this);
}

void ControlObject::DropFocus()
{
    // Clears whichever control holds focus, not only this one.
    if (ObjectDatabase* database = GetObjectDatabase())
        database->SetFocus(nullptr);
}

bool ControlObject::HasCapture() const
{
    ObjectDatabase* database = GetObjectDatabase();
    return database && database->GetCapture() == this;
}

void ControlObject::Capture()
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->SetCapture(this);
}

void ControlObject::ReleaseCapture()
{
    // Likewise clears any capture, whoever holds it.
    if (ObjectDatabase* database = GetObjectDatabase())
        database->SetCapture(nullptr);
}

void ControlObject::SetWidth(float width)
{
    // Changes a copy and goes through SetBounds, like every other bounds change here.
    Rect<float> rect = bounds;
    rect.width = width;
    SetBounds(rect);
}

void ControlObject::SetHeight(float height)
{
    Rect<float> rect = bounds;
    rect.height = height;
    SetBounds(rect);
}

void ControlObject::BroadcastEvent(const Label& eventName)
{
    if (ObjectDatabase* database = GetObjectDatabase())
        database->Broadcast(Event(GetKey(), eventName));
}

namespace UIFrames {

int Count(IImageList* list)
{
    return list ? list->GetCount() : 0;
}

int Width(IImageList* list, int frame)
{
    return list ? list->GetWidth(frame) : 0;
}

int Height(IImageList* list, int frame)
{
    return list ? list->GetHeight(frame) : 0;
}

void DrawState(IImageList* list, bool brushes, int frame, float x, float y, float width)
{
    if (!list)
        return;
    if (brushes)
        Graphics::DrawThreeBrush(list, frame, x, y, width, Graphics::GetDrawSettings(), Graphics::GetCurrentCanvas());
    else
        Graphics::DrawImageListFrame(list, frame, x, y, Graphics::GetDrawSettings(), Graphics::GetCurrentCanvas());
}

int StateAlpha(IImageList* list, bool brushes, int px, int py, float width)
{
    if (!list)
        return 0;
    // The brush test gets the width truncated to an integer. Like the plain test, it looks only at
    // the normal state's images.
    if (brushes)
        return Graphics::ThreeBrushHitTest(list, 0, px, py, static_cast<int>(width));
    return list->GetAlpha(0, px, py);
}

}

}
