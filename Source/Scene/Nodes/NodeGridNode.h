#pragma once
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

// An invisible container that lays its children out in rows wrapping at maxWidth (or columns
// wrapping at maxHeight) whenever a child comes or goes, and takes the size of the layout.
// Children are measured by their tree bounds at that moment. A row is never lower than the
// rows above it.
class NodeGridNode : public SceneNode
{
public:
    enum GrowBehavior
    {
        HorizontalFirst = 0,
        VerticalFirst = 1,
    };

    NodeGridNode() : NodeGridNode(0.0f, 0.0f, -1.0f, -1.0f, HorizontalFirst) {}
    // A negative maximum never wraps; a behavior other than the two lays nothing out.
    NodeGridNode(float hSpacing, float vSpacing, float maxWidth, float maxHeight, int growBehavior);
    ~NodeGridNode() override = default;

    // Take effect at the next addition or removal.
    void SetSpacing(float h, float v) { hSpacing = h, vSpacing = v; }
    void SetMaxSize(float width, float height) { maxWidth = width, maxHeight = height; }
    void SetGrowBehavior(int behavior) { growBehavior = behavior; }

    void OnChildAdded(SceneNode* child) override;
    void OnChildRemoved(SceneNode* child) override;
    void Layout();

private:
    float hSpacing;
    float vSpacing;
    float maxWidth;
    float maxHeight;
    int growBehavior;
};

class NodeGridNodeDescriptor : public SceneNodeDescriptor
{
public:
    float hSpacing = 0.0f;
    float vSpacing = 0.0f;
    float maxWidth = -1.0f;
    float maxHeight = -1.0f;
    int growBehavior = 0;
};

// "nodegridnode": hSpacing, vSpacing, maxWidth, maxHeight, gridGrowBehavior
// ("horizontalFirst" / "verticalFirst").
class NodeGridNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
