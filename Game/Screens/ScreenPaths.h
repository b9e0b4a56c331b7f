#pragma once
// Short look-ups of layout nodes by a list of node names, for the screens of the level journey.
#include "Base/ObjectID.h"
#include "Scene/Tree/SceneNode.h"

#include <initializer_list>
#include <vector>

// The node at the path below from; null for a null start or a broken path.
inline SceneNode* NodeAt(SceneNode* from, std::initializer_list<const char*> names)
{
    if (!from)
        return nullptr;
    std::vector<Tavrin::ObjectID> path;
    for (const char* name : names)
        path.push_back(Tavrin::ObjectID(Tavrin::Label(name)));
    return from->GetDescendant(path);
}

template <typename T>
T* NodeAt(SceneNode* from, std::initializer_list<const char*> names)
{
    return dynamic_cast<T*>(NodeAt(from, names));
}

inline void ShowNode(SceneNode* node, bool visible)
{
    if (node)
        node->SetVisible(visible);
}
