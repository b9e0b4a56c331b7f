#pragma once
#include "Scene/UI/ControlObject.h"

namespace Tavrin {

class SoundList;

// Horizontal slider: a three-image channel and a thumb dragged by the mouse or, in keyboard
// mode (key 512 on, 512 or 513 off), nudged by Left and Right. Value 0 puts the thumb's left
// edge at x, 1 at x + width - thumb width. Broadcasts "SliderValueChange" and "SliderReleased";
// plays "Hot", "Down" and "Snap".
class SliderObject : public ControlObject
{
public:
    SliderObject(const Label& name, float layer, const Vector2<float>& location, IImageList* channelImages,
                 IImageList* thumbImages, float width, float initialValue);

    float GetValue();
    // No sound, no event.
    void SetValue(float value) { SetValueInternal(value, false); }
    void SetValueInternal(float value, bool notify);
    void SetNumSteps(int count) { numSteps = count; }
    int GetNumSteps() const { return numSteps; }
    void SetStepSize(float size);
    float GetStepSize() const;
    void SetSnap(bool on);
    void Nudge(float delta);
    void StepDown();
    void StepUp();
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }
    void SetSounds(SoundList* list) { sounds = list; }
    float GetThumbX() const { return thumbX; }
    bool IsKeyboardActive() const { return keyboardActive; }

    void OnEvent(const Event& event) override;
    bool HitTest(int x, int y) override;
    void Draw() override;
    MessageResult OnKeyDown(int key) override;
    MessageResult OnMouseMove(int x, int y) override;
    MessageResult OnMouseButtonDown(MouseButton button, int x, int y) override;
    MessageResult OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool AcceptsFocus() override;

private:
    float ThumbWidth() const;
    // Thumb travel; 0 when the thumb is as wide as the slider (the value is then 0).
    float Travel() const;
    float ValueAt(float x) const;

    IImageList* channelImages;
    float thumbX;
    IImageList* thumbImages;
    float dragOffset = 0.0f;
    bool hot = false;
    int alphaSensitivity = 25;
    int numSteps = 0;
    bool snap = false;
    bool keyboardActive = false;
    SoundList* sounds = nullptr;
};

}
