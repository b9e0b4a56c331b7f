#pragma once
#include "Scene/Controls/PressableNode.h"

#include <cstdint>

namespace Tavrin {
class IImageList;
class SoundList;
}

// A push button: one picture per state from an image list (one image per state up to five
// images, else a horizontal three-brush per state) and an optional centred label. A press and
// a release on it, its own key, or Enter/Space/GamePadA while focused click it: "ButtonClick"
// is broadcast, then Clicked fires. Plays "Down", "Release" and "Hot" from its sound list.
class ButtonNode : public PressableNode
{
public:
    enum State
    {
        StateNormal = 0,
        StateOver = 1,
        StateDown = 2,
        StateDisabled = 3,
        StateFocused = 4,
    };

    // images, font: not owned, may be null. text may be null.
    ButtonNode(Tavrin::Label name, Tavrin::IImageList* images, float width, const wchar_t* text, Tavrin::Font* font,
               const Tavrin::ColorF& color);
    ~ButtonNode() override = default;

    bool HitTest(const Tavrin::Vector2<float>& point) override;
    // Disabled buttons take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;

    void SetKeyCode(std::uint16_t code) { keyCode = code; }
    std::uint16_t GetKeyCode() const { return keyCode; }
    int GetState();

    // Broadcasts "ButtonClick" to the current mode, then fires Clicked. Works when disabled.
    void Click();
    boost::signals2::connection ConnectClicked(const boost::function<void(ButtonNode*)>& slot)
    {
        return clicked.connect(slot);
    }

protected:
    // Without pictures the label's size.
    void Measure() override;
    int GetPictureIndex() override { return StateImage(GetState()); }
    bool IsLabelCentred() const override { return true; }

private:
    std::uint16_t keyCode = 0;
    NodeSignal<void(ButtonNode*)> clicked;
};

class ButtonNodeDescriptor : public PressableNodeDescriptor
{
public:
    std::uint16_t keyCode = 0;
};

// "buttonnode": images, width, text, font, keyCode, alphaSensitivity, sounds, textResource.
class ButtonNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
