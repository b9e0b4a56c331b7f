/*
 * Routes a scene mode's input messages to object input handlers. Key messages go first to the
 * focused node's handler and mouse messages to the captured node's, each found by key in the
 * current mode's object database. A key message the focused handler does not handle passes on to
 * the tree dispatch, while a captured node keeps mouse buttons from the tree whatever it answers.
 * A mouse move reaches the tree only when nothing is captured.
 */
#include "Framework/SceneApplicationMode.h"

#include "Framework/IInputHandler.h"
#include "Framework/Looper.h"
#include "Framework/Object.h"

using namespace Tavrin;

namespace {

// The object of the key in the current mode's database, as an input handler.
IInputHandler* FindInputHandler(ObjectKey key)
{
    // NoObjectKey means no target, so no mode or database is consulted.
    if (key == NoObjectKey)
        return nullptr;
    ApplicationMode* mode = GetCurrentMode();
    if (!mode)
        return nullptr;
    // The dynamic_cast gives null for an object that is not an IInputHandler, and the caller then
    // treats it like having no target.
    return dynamic_cast<IInputHandler*>(mode->GetObjectDatabase()->Find(key));
}

}

// The target's handler answers first. With exclusive set, its answer ends the dispatch even when
// it did not handle the message. Otherwise a not-handled answer sends the same operation on to
// DispatchToTree. For example, a key down the focused node ignores still reaches the tree, but a
// button press the captured node ignores does not.
template <typename Operation>
MessageResult SceneApplicationMode::Dispatch(ObjectKey target, bool exclusive, Operation operation)
{
    if (IInputHandler* handler = FindInputHandler(target))
    {
        if (operation(*handler) == MessageHandled || exclusive)
            return MessageHandled;
    }
    return DispatchToTree(operation);
}

template <typename Operation>
MessageResult SceneApplicationMode::DispatchToTree(Operation)
{
    if (!root)
        return MessageNotHandled;
    return MessageNotHandled;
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
    return Dispatch(capturedNode, true,
                    [=](IInputHandler& handler) { return handler.OnMouseButtonUp(button, x, y); });
}

MessageResult SceneApplicationMode::OnMouseMove(int x, int y)
{
    // A captured node takes every move, and the move counts as handled whatever the node answers.
    if (IInputHandler* captured = FindInputHandler(capturedNode))
    {
        captured->OnMouseMove(x, y);
        return MessageHandled;
    }
    return DispatchToTree([=](IInputHandler& handler) { return handler.OnMouseMove(x, y); });
}

void SceneApplicationMode::Update(float dt)
{
    UpdateAll(dt);
}

void SceneApplicationMode::Draw()
{
}

void SceneApplicationMode::Enter()
{
    ApplicationMode::Enter();
}

// Null when the current mode is not a scene mode.
SceneNode* Tavrin::GetCurrentSceneRoot()
{
    auto* mode = dynamic_cast<SceneApplicationMode*>(GetCurrentMode());
    return mode ? mode->GetRootNode() : nullptr;
}
