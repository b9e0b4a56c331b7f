/*
 * Routes input for a scene mode. Target nodes are held as object keys and resolved through the
 * current mode's database on every use, so a destroyed node simply stops being found. Key and
 * button events go first to the focused or captured object through Dispatch, then through the tree
 * with WalkTree. Mouse moves also track which node is hovered and send enter and leave
 * notifications to it. Update runs the mode's objects before rebuilding world state, and Draw
 * renders from the root.
 */
#include "Scene/Tree/SceneApplicationMode.h"

#include "Framework/IInputHandler.h"
#include "Application/Looper.h"
#include "Framework/Object.h"
#include "Scene/Tree/SceneNode.h"

#include <vector>

using namespace Tavrin;

namespace {

// The object of the key in the current mode's database, as an input handler.
IInputHandler* FindInputHandler(ObjectKey key)
{
    // The key is looked up in the database of whichever mode is current, through GetCurrentMode,
    // not through this object directly.
    if (key == NoObjectKey)
        return nullptr;
    ApplicationMode* mode = GetCurrentMode();
    if (!mode)
        return nullptr;
    return dynamic_cast<IInputHandler*>(mode->GetObjectDatabase()->Find(key));
}

SceneNode* FindNode(ObjectKey key)
{
    if (key == NoObjectKey)
        return nullptr;
    ApplicationMode* mode = GetCurrentMode();
    if (!mode)
        return nullptr;
    return dynamic_cast<SceneNode*>(mode->GetObjectDatabase()->Find(key));
}

// Children from the last to the first, each subtree whole, then the node itself, until one
// answers true. The child list is copied per level: a handler may change the tree.
template <typename Visit>
bool WalkTree(SceneNode* node, Visit& visit)
{
    const auto& children = node->GetChildren();
    if (!children.empty())
    {
        const std::vector<SceneNode*> snapshot(children.rbegin(), children.rend());
        for (SceneNode* child : snapshot)
            if (WalkTree(child, visit))
                return true;
    }
    return visit(*node);
}

}

template <typename Operation>
MessageResult SceneApplicationMode::Dispatch(ObjectKey target, bool exclusive, Operation operation)
{
    if (IInputHandler* handler = FindInputHandler(target))
    {
        // Mouse buttons pass exclusive as true, so a captured object ends dispatch whatever it
        // returns. Keys pass false, so a key the focused object leaves unhandled still reaches the
        // tree.
        if (operation(*handler) == MessageHandled || exclusive)
            return MessageHandled;
    }
    return DispatchToTree(operation);
}

template <typename Operation>
MessageResult SceneApplicationMode::DispatchToTree(Operation operation)
{
    if (!root)
        return MessageNotHandled;
    auto visit = [&operation](SceneNode& node) { return operation(node) == MessageHandled; };
    return WalkTree(root, visit) ? MessageHandled : MessageNotHandled;
}

MessageResult SceneApplicationMode::OnKeyDown(int key)
{
    return Dispatch(focusedNode, false, [key](IInputHandler& handler) { return handler.OnKeyDown(key); });
}

MessageResult SceneApplicationMode::OnKeyUp(int key)
{
    return Dispatch(focusedNode, false, [key](IInputHandler& handler) { return handler.OnKeyUp(key); });
}

MessageResult SceneApplicationMode::OnMouseButtonDown(MouseButton button, int x, int y)
{
    return Dispatch(capturedNode, true,
                    [=](IInputHandler& handler) { return handler.OnMouseButtonDown(button, x, y); });
}

MessageResult SceneApplicationMode::OnMouseButtonUp(MouseButton button, int x, int y)
{
    return Dispatch(capturedNode, true, [=](IInputHandler& handler) { return handler.OnMouseButtonUp(button, x, y); });
}

MessageResult SceneApplicationMode::OnMouseMove(int x, int y)
{
    bool hoverTaken = false;
    const Vector2<float> point{float(x), float(y)};
    // Walk order decides hover. The first visited node that wants hover and for which FindNodeAt
    // returns a node wins, and every later node still gets the move.
    auto visit = [&](SceneNode& node) {
        if (!hoverTaken && node.WantsHover() && node.FindNodeAt(point))
        {
            SetHoveredNode(&node);
            hoverTaken = true;
        }
        return node.OnMouseMove(x, y) == MessageHandled;
    };

    MessageResult result = MessageNotHandled;
    if (SceneNode* captured = FindNode(capturedNode))
    {
        // With a captured node, only that node is visited, not its subtree, and the move counts as
        // handled whatever the node returns.
        visit(*captured);
        result = MessageHandled;
    }
    else if (IInputHandler* handler = FindInputHandler(capturedNode))
    {
        // A captured object that is no node only takes the move.
        handler->OnMouseMove(x, y);
        result = MessageHandled;
    }
    else if (root && WalkTree(root, visit))
    {
        result = MessageHandled;
    }
    // Hover is dropped when no visited node took it during this move.
    if (!hoverTaken && hoveredNode != NoObjectKey)
        ClearHover();
    return result;
}

void SceneApplicationMode::SetHoveredNode(SceneNode* node)
{
    // Hovering the same node again sends neither a leave nor an enter.
    if (node->GetKey() == hoveredNode && hoveredNode != NoObjectKey)
        return;
    ClearHover();
    hoveredNode = node->GetKey();
    node->OnMouseEnter();
}

void SceneApplicationMode::ClearHover()
{
    SceneNode* old = FindNode(hoveredNode);
    // The key is cleared before OnMouseLeave runs, so during its leave handler the old node is no
    // longer the hovered node.
    hoveredNode = NoObjectKey;
    if (old)
        old->OnMouseLeave();
}

SceneNode* SceneApplicationMode::GetHoveredNode()
{
    return FindNode(hoveredNode);
}

SceneNode* SceneApplicationMode::GetCapturedNode()
{
    return FindNode(capturedNode);
}

void SceneApplicationMode::SetCapturedNode(SceneNode* node)
{
    capturedNode = node ? node->GetKey() : NoObjectKey;
}

SceneNode* SceneApplicationMode::GetFocusedNode()
{
    return FindNode(focusedNode);
}

void SceneApplicationMode::SetFocusedNode(SceneNode* node)
{
    focusedNode = node ? node->GetKey() : NoObjectKey;
}

void SceneApplicationMode::Update(float dt)
{
    UpdateAll(dt);
    // The world tree is rebuilt after UpdateAll, so changes made during it are in place before the
    // next Draw.
    if (root)
        root->UpdateWorldTree();
}

void SceneApplicationMode::Draw()
{
    if (root)
        SceneNode::DrawTree(root);
}

void SceneApplicationMode::Enter()
{
    ApplicationMode::Enter();
    // The base Enter runs first. The root is then created with an empty label and added to the
    // mode.
    root = new SceneNode(Label());
    Add(root);
}

SceneNode* Tavrin::GetCurrentSceneRoot()
{
    auto* mode = dynamic_cast<SceneApplicationMode*>(GetCurrentMode());
    return mode ? mode->GetRootNode() : nullptr;
}
