#include "Framework/ResourceDescriptor.h"

namespace Tavrin {

namespace {

const AttributeContainer::Map& AttributesOf(const IAttributeContainer& attributes)
{
    static const AttributeContainer::Map none;
    auto* container = dynamic_cast<const AttributeContainer*>(&attributes);
    return container ? container->GetAttributes() : none;
}

}

ResourceDescriptor::ResourceDescriptor(const std::wstring& fileName, const Label& name,
                                       const IAttributeContainer& attributes)
    : AttributeContainer(AttributesOf(attributes)), fileName(fileName), name(name)
{
}

}
