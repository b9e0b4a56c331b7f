#pragma once
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Base/Vector2.h"

// The state of a node, relative to its parent (local) or on the screen (world).
struct NodeState
{
    Tavrin::Rect<float> rect;
    bool visible = true;
    Tavrin::ColorF color;  // opaque white
    Tavrin::Vector2<float> scale{1.0f, 1.0f};
    Tavrin::Angle orientation;  // radians
};

// Where a node sits on its parent: each value 0 left/top, 1 centre/middle, 2 right/bottom.
// parent* picks the point of the parent's box, self* the point of the node's own box.
struct NodeAlignment
{
    int parentHAlign = 0;
    int parentVAlign = 0;
    int selfHAlign = 0;
    int selfVAlign = 0;

    // All four centred.
    static const NodeAlignment CenterOnParent;
};

inline constexpr NodeAlignment NodeAlignment::CenterOnParent{1, 1, 1, 1};
