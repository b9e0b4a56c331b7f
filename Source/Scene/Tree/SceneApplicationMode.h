#pragma once
#include "Application/ApplicationMode.h"
#include "Framework/ObjectKey.h"
#include "Scene/Tree/SceneNode.h"

// A mode with a scene tree: the root node is created on Enter as an object of the mode's own
// database; input goes to the node holding the mouse capture or the keyboard focus, then
// through the tree from the last child to the first, each subtree before its parent.
class SceneApplicationMode : public Tavrin::ApplicationMode, public ISceneNodeHolder
{
public:
    SceneApplicationMode() = default;
    ~SceneApplicationMode() override = default;

    Tavrin::MessageResult OnKeyDown(int key) override;
    Tavrin::MessageResult OnKeyUp(int key) override;
    Tavrin::MessageResult OnMouseMove(int x, int y) override;
    Tavrin::MessageResult OnMouseButtonDown(Tavrin::MouseButton button, int x, int y) override;
    Tavrin::MessageResult OnMouseButtonUp(Tavrin::MouseButton button, int x, int y) override;
    void Update(float dt) override;
    void Draw() override;
    void Enter() override;

    SceneNode* GetRootNode() const { return root; }

    // The nodes are kept by key; the getters return null once the node is gone.
    SceneNode* GetCapturedNode() override;
    void SetCapturedNode(SceneNode* node) override;
    SceneNode* GetFocusedNode() override;
    void SetFocusedNode(SceneNode* node) override;
    SceneNode* GetHoveredNode();

protected:
    // Offers an input operation to the target's handler; with exclusive the target swallows
    // it even when not handled. Then, unless taken, to the scene tree.
    template <typename Operation>
    Tavrin::MessageResult Dispatch(Tavrin::ObjectKey target, bool exclusive, Operation operation);
    template <typename Operation>
    Tavrin::MessageResult DispatchToTree(Operation operation);

    // Makes node the hovered node (leave for the old, enter for the new) unless it already is.
    void SetHoveredNode(SceneNode* node);
    // Mouse-leave for the hovered node, when it still exists; then none is hovered.
    void ClearHover();

    SceneNode* root = nullptr;  // owned by the database
    Tavrin::ObjectKey capturedNode = Tavrin::NoObjectKey;
    Tavrin::ObjectKey hoveredNode = Tavrin::NoObjectKey;
    Tavrin::ObjectKey focusedNode = Tavrin::NoObjectKey;
};

namespace Tavrin {

// The root of the current mode when it is a scene mode, else null.
SceneNode* GetCurrentSceneRoot();

}
