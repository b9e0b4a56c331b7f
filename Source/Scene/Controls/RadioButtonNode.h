#pragma once
#include "Scene/Controls/PressableNode.h"

namespace Tavrin {
class IImageList;
class SoundList;
}

// A button that stays down once chosen. Radio buttons are filed under the database group
// "RadioButton"; checking one unchecks the others of its radio group (told apart by name) in
// the current mode. A press and release on it, or Enter/Space/GamePadA while focused and
// enabled, checks it and broadcasts "RadioButtonClick". Pictures as the button's; a checked
// radio button draws the down picture.
class RadioButtonNode : public PressableNode
{
public:
    // images, font: not owned, may be null. text may be null.
    RadioButtonNode(Tavrin::Label group, Tavrin::Label name, const Tavrin::Vector2<float>& position,
                    Tavrin::IImageList* images, float width, const wchar_t* text, Tavrin::Font* font,
                    const Tavrin::ColorF& color);
    ~RadioButtonNode() override = default;

    // "RadioButton": the database group every radio button is filed under.
    Tavrin::Label GetGroup() const override;
    virtual Tavrin::Label GetRadioGroup() const { return group; }
    bool HitTest(const Tavrin::Vector2<float>& point) override;
    // Disabled radio buttons take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;

    // Checking clears the other members of the group; silent.
    void SetChecked(bool value);
    bool IsChecked() const { return checked; }
    // Checks and broadcasts "RadioButtonClick" (also when already checked); works when disabled.
    void Click();
    // 0 normal, 1 over, 2 down (or checked), 3 disabled, 4 focused.
    int GetState();

protected:
    void Measure() override { MeasurePicture(); }
    int GetPictureIndex() override { return StateImage(GetState()); }
    // On a three-brush, else to the right of the picture.
    bool IsLabelCentred() const override { return IsThreeBrush(); }

private:
    Tavrin::Label group;
    bool checked = false;
};

class RadioButtonNodeDescriptor : public PressableNodeDescriptor
{
public:
    Tavrin::Label group;
};

// "radiobuttonnode": group, images, width, text, font, alphaSensitivity, sounds, textResource.
class RadioButtonNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
