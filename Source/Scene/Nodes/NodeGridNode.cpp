/*
 * Lays out the grid's children each time one is added or removed. Layout walks the children in
 * order, puts each one along the current line and wraps to a new line when it would pass the
 * limit. It then sizes the node to the lines' extent. The factory maps attribute strings to a grow
 * behavior.
 */
#include "Scene/Nodes/NodeGridNode.h"

#include "Base/IAttributeContainer.h"

#include <algorithm>

using namespace Tavrin;

NodeGridNode::NodeGridNode(float hSpacing, float vSpacing, float maxWidth, float maxHeight, int growBehavior)
    : SceneNode(Label()),
      hSpacing(hSpacing),
      vSpacing(vSpacing),
      maxWidth(maxWidth),
      maxHeight(maxHeight),
      growBehavior(growBehavior)
{
}

void NodeGridNode::OnChildAdded(SceneNode*)
{
    Layout();
}

void NodeGridNode::OnChildRemoved(SceneNode*)
{
    Layout();
}

void NodeGridNode::Layout()
{
    if (growBehavior != HorizontalFirst && growBehavior != VerticalFirst)
        return;
    const bool rows = growBehavior == HorizontalFirst;
    // Along: the axis a row (or column) grows on; across: the axis rows stack on.
    const float limit = rows ? maxWidth : maxHeight;
    const float alongGap = rows ? hSpacing : vSpacing;
    const float acrossGap = rows ? vSpacing : hSpacing;
    float along = 0.0f, across = 0.0f, lineEnd = 0.0f, lineSize = 0.0f, totalAlong = 0.0f, totalAcross = 0.0f;
    for (SceneNode* child : GetChildren())
    {
        const Rect<float> bounds = child->GetTreeBounds();
        const float size = rows ? bounds.width : bounds.height;
        const float thickness = rows ? bounds.height : bounds.width;
        // For example, with a limit of 100, a gap of 10 and widths of 40, the first two children
        // go at 0 and 50, and the third (100 + 40 > 100) starts the next line.
        if (along + size > limit && limit >= 0.0f)
        {
            along = 0.0f;
            // The next line starts below the thickest child so far plus the gap, because lineSize
            // is never reset.
            across += lineSize + acrossGap;
            totalAlong = std::max(totalAlong, lineEnd);
            totalAcross += lineSize + acrossGap;
        }
        child->SetPosition(rows ? Vector2<float>(along, across) : Vector2<float>(across, along));
        // The line end leaves out the trailing gap, so the width does not count it.
        lineEnd = along + size;
        lineSize = std::max(lineSize, thickness);
        along += size + alongGap;
    }
    // Closes the last line, which adds no gap after it.
    totalAlong = std::max(totalAlong, lineEnd);
    totalAcross += lineSize;
    // In column mode, along is the height and across is the width.
    SetWidth(rows ? totalAlong : totalAcross);
    SetHeight(rows ? totalAcross : totalAlong);
}

SceneNodeDescriptor* NodeGridNodeFactory::CreateDescriptor(const IAttributeContainer& attributes)
{
    auto* descriptor = new NodeGridNodeDescriptor;
    // Any other value, including a missing attribute, gives horizontal first.
    descriptor->growBehavior = attributes.GetStringCopy(L"gridGrowBehavior") == L"verticalFirst" ? 1 : 0;
    descriptor->maxHeight = attributes.GetFloat(L"maxHeight", -1.0f);
    descriptor->maxWidth = attributes.GetFloat(L"maxWidth", -1.0f);
    descriptor->vSpacing = attributes.GetFloat(L"vSpacing", 0.0f);
    descriptor->hSpacing = attributes.GetFloat(L"hSpacing", 0.0f);
    return descriptor;
}

SceneNode* NodeGridNodeFactory::CreateNode(const SceneNodeDescriptor& descriptor)
{
    const auto& d = dynamic_cast<const NodeGridNodeDescriptor&>(descriptor);
    return new NodeGridNode(d.hSpacing, d.vSpacing, d.maxWidth, d.maxHeight, d.growBehavior);
}
