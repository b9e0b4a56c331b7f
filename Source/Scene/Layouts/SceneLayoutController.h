#pragma once
#include "Framework/Object.h"
#include "Scene/Tree/SceneNode.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>

class SceneNode;

namespace Tavrin {
class ObjectDatabase;
}

// Base of every view: an object that owns one subtree of the mode's scene. Attaching puts the
// controller and its tree into a database; removing either the controller or its root node
// takes both out, running OnDetach and firing Detached once.
class SceneLayoutController : public Tavrin::Object, public ISceneNodeController
{
public:
    using DetachedHandler = void(SceneLayoutController*);

    SceneLayoutController() = default;
    ~SceneLayoutController() override = default;

    // "Remove" detaches; every event then gets the object's own handling.
    void OnEvent(const Tavrin::Event& event) override;
    // The root of the tree the view built; the same node on every call, never null.
    virtual SceneNode* GetRootNode() = 0;
    virtual void OnDetach() {}
    virtual void OnAttach() {}

    // AttachTo with the current mode's database.
    void Attach(SceneNode* parent);
    // Adds the controller, links and registers its tree, then hangs it under parent (may be
    // null). Called once.
    void AttachTo(Tavrin::ObjectDatabase* database, SceneNode* parent);
    void Detach();

    // The attached root, null before Attach and after Detach.
    SceneNode* GetNode() const { return node; }
    // For the node's "Remove" handling: forget the node without touching it.
    void ForgetNode() { node = nullptr; }
    // The node's removal: forgets the node and removes the controller.
    void OnNodeRemoved() override;

    boost::signals2::connection ConnectDetached(const boost::function<DetachedHandler>& slot)
    {
        return detached.connect(slot);
    }

private:
    SceneNode* node = nullptr;
    boost::signals2::signal<DetachedHandler> detached;
};
