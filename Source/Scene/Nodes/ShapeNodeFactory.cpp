/*
 * Fills a shape descriptor from markup attributes: a missing width or height becomes 0, and a
 * missing fill flag becomes true.
 */
#include "Scene/Nodes/ShapeNodeFactory.h"

#include "Base/IAttributeContainer.h"

void ReadShapeDescriptor(const Tavrin::IAttributeContainer& attributes, ShapeNodeDescriptor& d)
{
    d.filled = attributes.GetBool(L"filled", true);
    d.height = attributes.GetFloat(L"height", 0.0f);
    d.width = attributes.GetFloat(L"width", 0.0f);
}
