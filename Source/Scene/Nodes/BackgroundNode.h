#pragma once
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

namespace Tavrin {
class IImageList;
}

// A resizable panel: the nine-brush of images 0-8 (corners, edges, middle; not owned) over
// the node's rectangle. Takes no focus.
class BackgroundNode : public SceneNode
{
public:
    BackgroundNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* images, float width,
                   float height);
    ~BackgroundNode() override = default;

    void Draw(const Tavrin::Vector2<float>& offset) override;
    bool AcceptsFocus() override { return false; }

    // The float setters of SceneNode stay as they are.
    using SceneNode::SetHeight;
    using SceneNode::SetWidth;
    // Round the middle up to whole tiles; a middle already whole still grows by one tile.
    void SetWidth(int width);
    void SetHeight(int height);

    Tavrin::Vector2<float> GetImageSize(int index) const;
    float GetImageWidth(int index) const;
    float GetImageHeight(int index) const;

private:
    Tavrin::IImageList* images;
};

class BackgroundNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label images;
    float width = 0.0f;
    float height = 0.0f;
};

// "backgroundnode": images, width, height (taken as they are).
class BackgroundNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
