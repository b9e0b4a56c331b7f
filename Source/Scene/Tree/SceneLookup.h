#pragma once
#include "Base/ObjectID.h"
#include "Scene/Tree/SceneApplicationMode.h"
#include "Scene/Tree/SceneNode.h"

// Look-ups under the root of the current scene mode. Every miss is null: no scene mode, an
// unknown name, an index out of range, a broken path or a node of another type.

template <typename T>
T* NodeCast(SceneNode* node)
{
    return dynamic_cast<T*>(node);
}

namespace Tavrin {

using ::NodeCast;

inline SceneNode* FindRootChild(ObjectID id)
{
    SceneNode* root = GetCurrentSceneRoot();
    return root ? root->GetChild(id) : nullptr;
}

inline SceneNode* FindNode(NodePath path)
{
    SceneNode* root = GetCurrentSceneRoot();
    return root ? root->GetDescendant(path) : nullptr;
}

template <typename T>
T* FindNode(NodePath path)
{
    return dynamic_cast<T*>(FindNode(path));
}

}
