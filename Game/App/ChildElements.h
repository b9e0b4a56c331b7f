#pragma once
#include "Base/XMLReader.h"

// Calls handle(child) for each direct child start tag of the element a resource factory
// reads; the reader yields the element's own start tag first, which is skipped.
template <class Handler>
void ForEachChildElement(Tavrin::XMLElementReader& reader, Handler handle)
{
    reader.Next();
    while (!reader.AtEnd())
    {
        const Tavrin::XMLElement* child = reader.Next();
        if (child && child->IsStart() && reader.GetDepth() == 2)
            handle(*child);
    }
}
