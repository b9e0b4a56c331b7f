#pragma once
#include "Base/ObjectID.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneNode.h"

// Finding a node by its path of child names or indexes, from a given node or from the root of
// the current scene mode: the one walk, for the engine and the game. SceneNode::GetDescendant
// and FindRootChild are its forms below a node and one step below the root.

// Null for null or a node of another type.
template <typename T>
T* NodeCast(SceneNode* node)
{
    return dynamic_cast<T*>(node);
}

namespace Tavrin {

using ::NodeCast;

// The node at the path below from. Every miss is null: a null start, a step that finds no
// child, or (typed) a node of another type.
inline SceneNode* FindNode(SceneNode* from, NodePath path)
{
    for (const ObjectID& step : path)
    {
        if (!from)
            return nullptr;
        from = from->GetChild(step);
    }
    return from;
}

template <typename T>
T* FindNode(SceneNode* from, NodePath path)
{
    return dynamic_cast<T*>(FindNode(from, path));
}

// The same below the root of the current scene mode; null without one.
inline SceneNode* FindNode(NodePath path)
{
    return FindNode(GetCurrentSceneRoot(), path);
}

template <typename T>
T* FindNode(NodePath path)
{
    return dynamic_cast<T*>(FindNode(path));
}

// The child of the current mode's root that one id selects; null without a root, for an
// empty id or on a miss.
inline SceneNode* FindRootChild(ObjectID id)
{
    return id.IsEmpty() ? nullptr : FindNode({id});
}

}
