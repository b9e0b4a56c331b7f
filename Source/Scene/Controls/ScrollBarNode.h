#pragma once
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImageList;
class SoundList;
}

class ButtonNode;

// A vertical channel (three-brush over the height) with two arrow buttons as children, named
// <name>ScrollUp and <name>ScrollDown after the bar's name at construction ("ScrollUp" and
// "ScrollDown" when built by a layout). A click on an arrow broadcasts the arrow's
// "ButtonClick"; the bar keeps no value and broadcasts nothing itself.
class ScrollBarNode : public SceneNode
{
public:
    // The lists are not owned and may be null. The arrows are added to the current mode's
    // database when one is current.
    ScrollBarNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* channelImages,
                  Tavrin::IImageList* thumbImages, Tavrin::IImageList* upArrowImages,
                  Tavrin::IImageList* downArrowImages, float height);
    // Deletes the arrows that no database took.
    ~ScrollBarNode() override;

    void Draw(const Tavrin::Vector2<float>& offset) override;

    // Stores the list and hands it to both arrows.
    void SetSounds(Tavrin::SoundList* list);
    ButtonNode* GetUpArrow() const { return upArrow; }
    ButtonNode* GetDownArrow() const { return downArrow; }

private:
    void OnArrowRemoved(SceneNode* arrow);

    Tavrin::IImageList* channelImages;
    [[maybe_unused]] Tavrin::IImageList* thumbImages;  // kept, never drawn
    Tavrin::SoundList* sounds = nullptr;
    ButtonNode* upArrow = nullptr;
    ButtonNode* downArrow = nullptr;
    // Dropped with the bar, so an arrow that outlives it never calls back.
    boost::signals2::scoped_connection upRemoved;
    boost::signals2::scoped_connection downRemoved;
};

class ScrollBarNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label channelImages;
    Tavrin::Label thumbImages;
    Tavrin::Label upArrowImages;
    Tavrin::Label downArrowImages;
    float height = 0.0f;
};

// "scrollbarnode": channelImages, thumbImages, upArrowImages, downArrowImages, height.
class ScrollBarNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
