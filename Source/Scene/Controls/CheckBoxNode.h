#pragma once
#include "Scene/Controls/PressableNode.h"

namespace Tavrin {
class IImageList;
class SoundList;
}

// An on/off box with an optional label to its right. The image list's first half holds the
// unchecked pictures, the second half the checked ones (one image per state up to ten images,
// else a three-brush per state). A press and release on the box or label, or Enter/Space/
// GamePadA while focused and enabled, toggles it: "Checked"/"Unchecked" is played and
// "CheckBoxClick" broadcast. SetChecked is silent.
class CheckBoxNode : public PressableNode
{
public:
    // images, font: not owned, may be null. text may be null.
    CheckBoxNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* images, float width,
                 const wchar_t* text, Tavrin::Font* font, const Tavrin::ColorF& color);
    ~CheckBoxNode() override = default;

    bool HitTest(const Tavrin::Vector2<float>& point) override;
    // Disabled check boxes take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;

    void SetChecked(bool value) { checked = value; }
    bool IsChecked() const { return checked; }
    // The click action; works when disabled.
    void Toggle();
    // 0 normal, 1 over, 2 down, 3 disabled, 4 focused.
    int GetState();
    // The image (single-image mode) or first three-brush image drawn now.
    int GetPictureIndex() override;
    // The label's area relative to the node's top-left corner.
    const Tavrin::Rect<float>& GetTextArea() const { return textArea; }

protected:
    // The picture, then the label's area to its right.
    void Measure() override;
    bool IsLabelCentred() const override { return false; }

private:
    bool checked = false;
    Tavrin::Rect<float> textArea;
};

// "checkboxnode": images, width, text, font, alphaSensitivity, sounds, textResource.
class CheckBoxNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
