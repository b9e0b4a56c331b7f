#pragma once
#include "Scene/Tree/EnableComponent.h"
#include "Scene/Nodes/FontComponent.h"
#include "Scene/Controls/PressableNode.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/TextComponent.h"

namespace Tavrin {
class IImageList;
class SoundList;
}

// A button that stays down once chosen. Radio buttons are filed under the database group
// "RadioButton"; checking one unchecks the others of its radio group (told apart by name) in
// the current mode. A press and release on it, or Enter/Space/GamePadA while focused and
// enabled, checks it and broadcasts "RadioButtonClick". Pictures as the button's; a checked
// radio button draws the down picture.
class RadioButtonNode : public SceneNode,
                        public TextComponent,
                        public Tavrin::FontComponent,
                        public Tavrin::EnableComponent,
                        public Pressable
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
    void Draw(const Tavrin::Vector2<float>& offset) override;
    // Disabled radio buttons take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;
    bool AcceptsFocus() override { return true; }
    void SetText(const std::wstring& newText) override;
    void SetFont(Tavrin::Font* newFont) override;

    // Checking clears the other members of the group; silent.
    void SetChecked(bool value);
    bool IsChecked() const { return checked; }
    // Checks and broadcasts "RadioButtonClick" (also when already checked); works when disabled.
    void Click();
    void SetImages(Tavrin::IImageList* newImages, float newWidth);
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    // 0 normal, 1 over, 2 down (or checked), 3 disabled, 4 focused.
    int GetState();

private:
    bool IsThreeBrush() const;
    bool HasFocusPicture() const;
    void Measure();

    Tavrin::Label group;
    bool checked = false;
    Tavrin::IImageList* images;
    float width;
    int alphaSensitivity = 25;
};

class RadioButtonNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label group;
    Tavrin::Label images;
    float width = 0.0f;
    std::wstring text;
    Tavrin::Label font;
    int alphaSensitivity = 25;
    Tavrin::Label sounds;
    Tavrin::Label textResource;
};

// "radiobuttonnode": group, images, width, text, font, alphaSensitivity, sounds, textResource.
class RadioButtonNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
