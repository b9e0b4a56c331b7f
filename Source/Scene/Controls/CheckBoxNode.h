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

// An on/off box with an optional label to its right. The image list's first half holds the
// unchecked pictures, the second half the checked ones (one image per state up to ten images,
// else a three-brush per state). A press and release on the box or label, or Enter/Space/
// GamePadA while focused and enabled, toggles it: "Checked"/"Unchecked" is played and
// "CheckBoxClick" broadcast. SetChecked is silent.
class CheckBoxNode : public SceneNode,
                     public TextComponent,
                     public Tavrin::FontComponent,
                     public Tavrin::EnableComponent,
                     public Pressable
{
public:
    // images, font: not owned, may be null. text may be null.
    CheckBoxNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* images, float width,
                 const wchar_t* text, Tavrin::Font* font, const Tavrin::ColorF& color);
    ~CheckBoxNode() override = default;

    bool HitTest(const Tavrin::Vector2<float>& point) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    // Disabled check boxes take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;
    bool AcceptsFocus() override { return true; }
    void SetText(const std::wstring& newText) override;
    void SetFont(Tavrin::Font* newFont) override;

    void SetChecked(bool value) { checked = value; }
    bool IsChecked() const { return checked; }
    // The click action; works when disabled.
    void Toggle();
    void SetImages(Tavrin::IImageList* newImages, float newWidth);
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    // 0 normal, 1 over, 2 down, 3 disabled, 4 focused.
    int GetState();
    // The image (single-image mode) or first three-brush image drawn now.
    int GetPictureIndex();
    // The label's area relative to the node's top-left corner.
    const Tavrin::Rect<float>& GetTextArea() const { return textArea; }

private:
    bool IsThreeBrush() const;
    bool HasFocusPicture() const;
    int CheckedOffset() const;
    void Measure();

    bool checked = false;
    Tavrin::IImageList* images;
    Tavrin::Rect<float> textArea;
    int alphaSensitivity = 25;
    float width;
};

class CheckBoxNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label images;
    float width = 0.0f;
    std::wstring text;
    Tavrin::Label font;
    int alphaSensitivity = 25;
    Tavrin::Label sounds;
    Tavrin::Label textResource;
};

// "checkboxnode": images, width, text, font, alphaSensitivity, sounds, textResource.
class CheckBoxNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
