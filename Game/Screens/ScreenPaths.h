#pragma once
// Look-ups of layout nodes and a null-safe show, for the screens of the level journey.
#include "Scene/Tree/SceneLookup.h"

inline void ShowNode(SceneNode* node, bool visible)
{
    if (node)
        node->SetVisible(visible);
}
