#pragma once
#include "Base/Label.h"

#include <string>

namespace Tavrin {

class IResourceDescriptor;
class XMLElement;
class XMLElementReader;

// Makes resources from the elements of one element name. Registered with, and owned by,
// the resource manager.
class IResourceFactory
{
public:
    virtual ~IResourceFactory() = default;
    // element is the current start tag; reader's first Next() returns it again and later
    // calls walk its descendants. Returns a new resource for the caller, or null for none.
    virtual IResourceDescriptor* Create(const std::wstring& fileName, const Label& name, const XMLElement& element,
                                        XMLElementReader& reader) = 0;
};

}
