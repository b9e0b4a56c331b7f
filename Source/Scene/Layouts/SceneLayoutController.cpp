/*
 * Links a view object to its scene subtree: AttachTo adds both to one database, and removal from
 * either side unlinks them.
 */
#include "Scene/Layouts/SceneLayoutController.h"

#include "Framework/ObjectDatabase.h"
#include "Scene/Tree/SceneNode.h"

using namespace Tavrin;

void SceneLayoutController::OnEvent(const Event& event)
{
    if (event.name == ObjectDatabase::RemoveEventName)
        Detach();
    Object::OnEvent(event);
}

void SceneLayoutController::Attach(SceneNode* parent)
{
    AttachTo(GetObjectDatabase(), parent);
}

void SceneLayoutController::AttachTo(ObjectDatabase* database, SceneNode* parent)
{
    database->Add(this);
    node = GetRootNode();
    node->SetController(this, this);
    node->RegisterTree(database);
    if (parent)
        parent->AddChild(node);
    OnAttach();
}

void SceneLayoutController::OnNodeRemoved()
{
    // The node is forgotten first, so Detach, reached through the controller's "Remove" event,
    // skips the node.
    ForgetNode();
    RemoveSelf();
}

void SceneLayoutController::Detach()
{
    // OnDetach runs while the node is still linked. Clearing node makes a repeated Detach skip the
    // node, but detached fires on every call.
    OnDetach();
    if (node)
    {
        node->SetController(nullptr, nullptr);
        node->RemoveSelf();
        node = nullptr;
    }
    detached(this);
}
