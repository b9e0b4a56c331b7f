#pragma once
#include "Scene/Tree/EnableComponent.h"
#include "Scene/Nodes/FontComponent.h"
#include "Scene/Controls/PressableNode.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/TextComponent.h"

#include <cstdint>

namespace Tavrin {
class IImageList;
class SoundList;
}

// A push button: one picture per state from an image list (one image per state up to five
// images, else a horizontal three-brush per state) and an optional centred label. A press and
// a release on it, its own key, or Enter/Space/GamePadA while focused click it: "ButtonClick"
// is broadcast, then Clicked fires. Plays "Down", "Release" and "Hot" from its sound list.
class ButtonNode : public SceneNode,
                   public TextComponent,
                   public Tavrin::EnableComponent,
                   public Tavrin::FontComponent,
                   public Pressable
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
    void Draw(const Tavrin::Vector2<float>& offset) override;
    // Disabled buttons take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;
    bool AcceptsFocus() override { return true; }
    void SetText(const std::wstring& newText) override;
    void SetFont(Tavrin::Font* newFont) override;

    void SetImages(Tavrin::IImageList* newImages, float newWidth);
    Tavrin::IImageList* GetImages() const { return images; }
    void SetKeyCode(std::uint16_t code) { keyCode = code; }
    std::uint16_t GetKeyCode() const { return keyCode; }
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    int GetState();

    // Broadcasts "ButtonClick" to the current mode, then fires Clicked. Works when disabled.
    void Click();
    boost::signals2::connection ConnectClicked(const boost::function<void(ButtonNode*)>& slot)
    {
        return clicked.connect(slot);
    }

private:
    bool IsThreeBrush() const;
    bool HasFocusPicture() const;
    void Measure();

    std::uint16_t keyCode = 0;
    Tavrin::IImageList* images;
    int alphaSensitivity = 25;
    float width;
    NodeSignal<void(ButtonNode*)> clicked;
};

class ButtonNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label images;
    float width = 0.0f;
    std::wstring text;
    Tavrin::Label font;
    std::uint16_t keyCode = 0;
    int alphaSensitivity = 25;
    Tavrin::Label sounds;
    Tavrin::Label textResource;
};

// "buttonnode": images, width, text, font, keyCode, alphaSensitivity, sounds, textResource.
class ButtonNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
