#pragma once
#include "Scene/Tree/EnableComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImageList;
class SoundList;
}

// A horizontal slider for a value from 0 to 1: the thumb is dragged, jumps to a press on the
// channel, or moves with Left/Right in keyboard mode (keys 512 on, 512/513 off). The value
// may snap to evenly spaced positions. User changes broadcast "SliderValueChange"; letting go
// of a dragged thumb broadcasts "SliderReleased". Sounds "Down", "Release", "Hot", "Snap".
// travel = width - thumb width; a travel of 0 or less pins the thumb at 0 (value 0).
class SliderNode : public SceneNode, public Tavrin::EnableComponent
{
public:
    // The lists are not owned and may be null; thumbOffset.y is the thumb's drawing offset.
    SliderNode(Tavrin::Label name, const Tavrin::Vector2<float>& thumbOffset, Tavrin::IImageList* channelImages,
               Tavrin::IImageList* thumbImages, Tavrin::IImageList* disabledChannelImages, float width,
               float initialValue);
    ~SliderNode() override = default;

    void OnEvent(const Tavrin::Event& event) override;
    bool HitTest(const Tavrin::Vector2<float>& point) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    // Disabled sliders take no keys.
    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnMouseMove(int x, int y) override;
    bool AcceptsFocus() override;

    float GetValue();
    void SetValue(float value, bool notify = false);
    // snapCount = trunc(1 / step) + 1; a step <= 0 (or NaN) is ignored.
    void SetSnapInterval(float step);
    void SetSnapping(bool on);
    bool IsSnapping() const { return snapping; }
    int GetSnapCount() const { return snapCount; }
    float GetStepSize() const;
    void MoveBy(float delta);
    void StepDown();
    void StepUp();
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetSounds(Tavrin::SoundList* list) { sounds = list; }
    bool IsHot() const { return hot; }
    bool IsKeyboardMode() const { return keyboardMode; }
    const Tavrin::Vector2<float>& GetThumbPosition() const { return thumbPosition; }
    // The thumb picture drawn now: 0 normal, 1 over, 2 down, 3 disabled, 4 focused.
    int GetThumbState();
    float GetTravel() const;

private:
    Tavrin::Vector2<int> LocalPoint(int x, int y);
    bool ThumbHit(const Tavrin::Vector2<int>& q);
    bool ChannelHit(const Tavrin::Vector2<int>& q);
    void ThumbEnter();
    void ThumbLeave();
    void OnPressed(SceneNode*, Tavrin::MouseButton, int x, int y);
    void OnReleased(SceneNode*, Tavrin::MouseButton, int, int);
    void OnReleasedOutside(SceneNode*, Tavrin::MouseButton, int, int);

    Tavrin::IImageList* channelImages;
    Tavrin::IImageList* disabledChannelImages;
    Tavrin::Vector2<float> thumbPosition;
    Tavrin::IImageList* thumbImages;
    float grabOffset = 0.0f;
    bool hot = false;
    int alphaSensitivity = 25;
    int snapCount = 0;
    bool snapping = false;
    bool keyboardMode = false;
    Tavrin::SoundList* sounds = nullptr;
};

class SliderNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label channelImages;
    Tavrin::Label thumbImages;
    Tavrin::Label disableImages;
    float width = 0.0f;
    float thumbOffsetY = 0.0f;
    float initialValue = 0.0f;
    int alphaSensitivity = 25;
    Tavrin::Label sounds;
};

// "slidernode": channelImages, disableImages, thumbImages, width, thumbOffsetY, initialValue,
// alphaSensitivity, sounds.
class SliderNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
