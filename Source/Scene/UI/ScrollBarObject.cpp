/*
 * Builds a vertical scroll bar from a drawn channel and two arrow buttons that live as separate
 * objects in the object database. The constructor registers the arrows and keeps only their keys.
 * SetSounds looks the arrows up again by those keys, and the remove event deletes them from the
 * same database. Draw paints only the channel; the thumb images are stored but never drawn.
 */
#include "Scene/UI/ScrollBarObject.h"

#include "Framework/ObjectDatabase.h"
#include "Graphics/Brushes.h"
#include "Graphics/Drawing.h"
#include "Scene/UI/ButtonObject.h"

#include <string>

namespace Tavrin {

ScrollBarObject::ScrollBarObject(const Label& name, float layer, const Vector2<float>& location,
                                 IImageList* channelImages, IImageList* thumbImages, IImageList* upArrowImages,
                                 IImageList* downArrowImages, float height)
    : ControlObject(name, layer),
      channelImages(channelImages),
      origin(location),
      thumbImages(thumbImages),
      database(GetObjectDatabase())
{
    // The width is frame 0 of the channel images and the height is the caller's; the down arrow is
    // placed against the bottom of this height.
    SetBounds(Rect<float>(location.x, location.y, float(UIFrames::Width(channelImages, 0)), height));
    // Without a database no arrows are made and both keys stay NoObjectKey, so FindArrow and the
    // remove handling do nothing.
    if (!database)
        return;
    const std::string prefix = name.GetText();
    // The arrows sit one layer above the bar and take its name as a prefix, so bars with different
    // names get different arrow names.
    upKey = database->Add(new ButtonObject(Label(prefix + "ScrollUp"), layer + 1, location, upArrowImages, 0.0f,
                                           nullptr, nullptr, ColorF()));
    // The down arrow's top is the bar's bottom minus that arrow's frame 0 height: y 100, height
    // 200 and a 16-pixel arrow put it at 284.
    const Vector2<float> downLocation(location.x, location.y + height - float(UIFrames::Height(downArrowImages, 0)));
    downKey = database->Add(new ButtonObject(Label(prefix + "ScrollDown"), layer + 1, downLocation, downArrowImages,
                                             0.0f, nullptr, nullptr, ColorF()));
}

ButtonObject* ScrollBarObject::FindArrow(ObjectKey key) const
{
    // Looks the key up on every call instead of holding pointers; it gives null when the object is
    // gone or is not a ButtonObject.
    return database ? dynamic_cast<ButtonObject*>(database->Find(key)) : nullptr;
}

void ScrollBarObject::SetSounds(SoundList* list)
{
    sounds = list;
    if (ButtonObject* up = FindArrow(upKey))
        up->SetSounds(list);
    if (ButtonObject* down = FindArrow(downKey))
        down->SetSounds(list);
}

void ScrollBarObject::OnEvent(const Event& event)
{
    if (event.name != ObjectDatabase::RemoveEventName || !database)
        return;
    // The arrows are not among a layout's keys: without this they would stay live and clickable.
    database->Remove(upKey);
    database->Remove(downKey);
    // Clearing the keys keeps later SetSounds calls from looking up keys that were removed.
    upKey = downKey = NoObjectKey;
}

void ScrollBarObject::Draw()
{
    if (!IsVisible())
        return;
    // Only the channel is drawn, stretched over the bounds' height; the arrows are separate
    // database objects and are not drawn here.
    Graphics::DrawThreeBrushV(channelImages, bounds.x, bounds.y, bounds.height, Graphics::GetDrawSettings(),
                              Graphics::GetCurrentCanvas());
}

}
