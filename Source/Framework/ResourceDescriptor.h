#pragma once
#include "Base/AttributeContainer.h"
#include "Framework/IResourceDescriptor.h"

#include <utility>

namespace Tavrin {

// A resource that keeps a copy of every attribute of the element it came from.
class ResourceDescriptor : public IResourceDescriptor, public AttributeContainer
{
public:
    ResourceDescriptor(const std::wstring& fileName, const Label& name, const IAttributeContainer& attributes);

    std::wstring GetFileName() const override { return fileName; }
    Label GetName() const override { return name; }

private:
    std::wstring fileName;
    Label name;
};

// A resource whose payload is a class with virtual operations; reach the payload from the
// descriptor with a dynamic cast (ResourceHandle does).
template <typename T>
class ResourceWrapper : public ResourceDescriptor, public T
{
public:
    template <typename... Args>
    ResourceWrapper(const std::wstring& fileName, const Label& name, const IAttributeContainer& attributes,
                    Args&&... args)
        : ResourceDescriptor(fileName, name, attributes), T(std::forward<Args>(args)...)
    {
    }
};

}
