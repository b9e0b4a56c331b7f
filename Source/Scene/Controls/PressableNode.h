#pragma once
#include "Base/KeyCodes.h"
#include "Scene/Tree/EnableComponent.h"
#include "Scene/Nodes/FontComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Nodes/TextComponent.h"

#include <boost/function.hpp>

namespace Tavrin {
class IImageList;
class SoundList;
}

// What the push-like controls (button, check box, radio button) share: the pictures from an
// image list (one image per state, or past threeBrushAbove images a horizontal three-brush per
// state), the state by enable, press, hover and focus, the press and release handling with its
// sounds, the hit test on the picture's alpha, and the label beside or on the picture.
class PressableNode : public SceneNode,
                      public TextComponent,
                      public Tavrin::EnableComponent,
                      public Tavrin::FontComponent
{
public:
    bool IsHot() const { return hot; }
    void SetSounds(Tavrin::SoundList* list) { sounds = list; }
    void SetImages(Tavrin::IImageList* newImages, float newWidth);
    Tavrin::IImageList* GetImages() const { return images; }
    void SetAlphaSensitivity(int value) { alphaSensitivity = value; }

    bool AcceptsFocus() override { return true; }
    void SetText(const std::wstring& newText) override;
    void SetFont(Tavrin::Font* newFont) override;
    // The picture of GetPictureIndex, then the label when there are text and a font.
    void Draw(const Tavrin::Vector2<float>& offset) override;

    // Enter, Space and GamePadA: the keys that click a focused control.
    static bool IsActivateKey(int key)
    {
        return key == Tavrin::KeyCodes::VK_RETURN || key == Tavrin::KeyCodes::VK_SPACE ||
               key == Tavrin::KeyCodes::PAD_A;
    }

protected:
    // images, font: not owned, may be null. text may be null. focusImages: the image count (and
    // three times it, as three-brushes) that has a focused picture.
    PressableNode(Tavrin::Label name, Tavrin::IImageList* images, float width, const wchar_t* text, Tavrin::Font* font,
                  int threeBrushAbove, int focusImages);

    // Wires the mouse: a press while enabled makes it hot, takes the capture and plays "Down"; a
    // release of that press while enabled runs click; the capture is let go on any release;
    // entering while enabled makes it hot and plays "Hot"; leaving clears hot (only while
    // enabled when leaveNeedsEnabled).
    void ConnectPress(const boost::function<void()>& click, bool leaveNeedsEnabled);

    bool IsThreeBrush() const;
    bool HasFocusPicture() const;
    // 0 normal, 1 over, 2 down (also whenever shownDown), 3 disabled, 4 focused (1 without a
    // focused picture).
    int PressState(bool shownDown);
    // The first image of a state's picture.
    int StateImage(int state) const { return IsThreeBrush() ? 3 * state : state; }
    // Sizes the node to the picture (three-brushes take the width field); nothing without images.
    void MeasurePicture();
    // A hit on the bounds that the picture's alpha there exceeds the sensitivity (always when the
    // sensitivity is 0 or there are no images).
    bool PictureHit(const Tavrin::Vector2<float>& point);

    // Re-sizes after a change of text, font or images.
    virtual void Measure() = 0;
    virtual int GetPictureIndex() = 0;
    // Centred on the picture, else to its right, centred vertically.
    virtual bool IsLabelCentred() const = 0;

    bool hot = false;
    Tavrin::SoundList* sounds = nullptr;
    Tavrin::IImageList* images;
    float width;
    int alphaSensitivity = 25;

private:
    int threeBrushAbove;
    int focusImages;
};

// The attributes every push-like control reads: images, width, text, font, alphaSensitivity,
// sounds and textResource.
class PressableNodeDescriptor : public SceneNodeDescriptor
{
public:
    void Read(const Tavrin::IAttributeContainer& attributes);
    // Sensitivity, sounds and text resource onto a new node.
    void ApplyTo(PressableNode& node) const;

    Tavrin::Label images;
    float width = 0.0f;
    std::wstring text;
    Tavrin::Label font;
    int alphaSensitivity = 25;
    Tavrin::Label sounds;
    Tavrin::Label textResource;
};
