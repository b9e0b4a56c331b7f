#pragma once
#include "Scene/UI/ControlObject.h"

namespace Tavrin {

class ButtonObject;
class SoundList;

// A vertical three-image channel with two arrow buttons (name + "ScrollUp" at the top,
// name + "ScrollDown" at the bottom), registered in the current mode's database by the
// constructor; add the scroll bar to that same database. It holds no value and handles no
// input; the arrows broadcast "ButtonClick". Its removal removes the arrows too.
class ScrollBarObject : public ControlObject
{
public:
    ScrollBarObject(const Label& name, float layer, const Vector2<float>& location, IImageList* channelImages,
                    IImageList* thumbImages, IImageList* upArrowImages, IImageList* downArrowImages, float height);

    // Gives the arrow buttons the same sound list.
    void SetSounds(SoundList* list);
    SoundList* GetSounds() const { return sounds; }
    ObjectKey GetUpArrowKey() const { return upKey; }
    ObjectKey GetDownArrowKey() const { return downKey; }

    void OnEvent(const Event& event) override;
    void Draw() override;

private:
    ButtonObject* FindArrow(ObjectKey key) const;

    IImageList* channelImages;
    Vector2<float> origin;
    [[maybe_unused]] IImageList* thumbImages;  // kept, never drawn
    SoundList* sounds = nullptr;
    ObjectDatabase* database;  // where the arrows live
    ObjectKey upKey = NoObjectKey;
    ObjectKey downKey = NoObjectKey;
};

}
