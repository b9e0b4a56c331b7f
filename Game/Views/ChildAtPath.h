#pragma once
#include "Base/Label.h"
#include "Scene/Tree/SceneNode.h"

#include <string>

// The node at a path written "a/b/c" below from; null when a step is missing.
inline SceneNode* ChildAtPath(SceneNode* from, const char* path)
{
    SceneNode* node = from;
    std::string rest(path);
    while (node && !rest.empty())
    {
        const size_t slash = rest.find('/');
        node = node->GetChild(Tavrin::Label(rest.substr(0, slash)));
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    }
    return node;
}
